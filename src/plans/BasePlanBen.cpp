/*
 * Builds and runs the windows that edit a plan's values for the month: contributions, benefits
 * paid and redemptions, all on one base form. The base creates the data object Dados, the chain of
 * combos, a stack with a value page and a notice, and the buttons; a derived class fills the value
 * page. A choice in a combo goes through Escolhe to the chain in Dados, and Sincroniza then brings
 * the widgets in line with the state that results. The derived constructors must finish with
 * ConcluiMontagem. The functions at the end check for plans, obtain the window for a kind and
 * state, adapt its labels or page to the kind and show it.
 */
#include "plans/BasePlanBen.h"

#include "frame/BotaoExclusao.h"
#include "frame/ConfigValidacao.h"
#include "frame/Controles.h"
#include "frame/Global.h"
#include "frame/Principal.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

TfrmBasePlanBen::TfrmBasePlanBen(const TTabelaPlanoBen &tabela, int tipo, const QString &situacao, QWidget *owner)
    : TFormVEKMDI(owner)
{
    // Shown only until Abre sets the title that fits the table, kind and state.
    setWindowTitle(QStringLiteral("Formulário base dos quadros de plano/benefício"));
    // Created before the controls, because Edit binds them to Dados->dtsValores and the quadro
    // number is worked out from Dados->Tipo.
    Dados = new TPlanoBen(*ConexaoBase, tabela, tipo, situacao, this);
    QuadroBase = QuadroPlanoBen(tabela, Dados->Tipo);
    ValidaQuadros = QString::number(QuadroBase);

    combos_ = std::make_unique<TCombosCadeia>(this);
    QGridLayout *escolhas = combos_->Grade;

    grpProcesso = new QGroupBox(QStringLiteral("Processo:"), this);
    grpProcesso->setObjectName(QStringLiteral("grpProcesso"));
    pilhaValores = new QStackedWidget(grpProcesso);
    auto *area = new QWidget(pilhaValores);
    area->setObjectName(QStringLiteral("pnlValores"));
    pnlSemPlano = new QLabel(
        QStringLiteral("Não é possível preencher para Processo sem informação de plano e/ou regime."), pilhaValores);
    pnlSemPlano->setObjectName(QStringLiteral("pnlSemPlano"));
    static_cast<QLabel *>(pnlSemPlano)->setAlignment(Qt::AlignCenter);
    static_cast<QLabel *>(pnlSemPlano)->setWordWrap(true);
    // The order matters: ConcluiMontagem and Sincroniza reach the value page as widget(0), so it
    // has to be added before the notice.
    pilhaValores->addWidget(area);
    pilhaValores->addWidget(pnlSemPlano);
    (new QVBoxLayout(grpProcesso))->addWidget(pilhaValores);

    QHBoxLayout *botoes = BotoesCadeia(this, btnValidar, btnApagar, btnSair);

    auto *principal = new QVBoxLayout(this);
    principal->addLayout(escolhas);
    principal->addWidget(grpProcesso, 1);
    principal->addLayout(botoes);

    // All combos of the chain report through this one callback, with the step they stand for and
    // the row chosen.
    combos_->Conecta(this, [this](int passo, int linha) { Escolhe(passo, linha); });
    MarcaBotaoExclusao(btnApagar);
    vek::ui::connectGuarded(btnApagar, &QPushButton::clicked, this, [this] { btnApagarClick(); });
    vek::ui::connectGuarded(btnValidar, &QPushButton::clicked, this, [this] { btnValidarClick(); });
    vek::ui::connectGuarded(btnSair, &QPushButton::clicked, this, [this] { Fecha(); });
}

TfrmBasePlanBen::~TfrmBasePlanBen() = default;

// Second half of the construction, called from each derived constructor. MontaValores is virtual,
// and during the base constructor a call to it would not reach the derived class; by the time a
// derived constructor's body runs, it does.
void TfrmBasePlanBen::ConcluiMontagem()
{
    MontaValores(pilhaValores->widget(0));
    // The plan's state only means something for the traditional plans.
    combos_->lblPlano->setVisible(Dados->Tipo == 1);
    combos_->lblEstado->setVisible(Dados->Tipo == 1);
    // The index is tested before it is used, since a negative result cast to size_t would become a
    // huge position in RegistraPorTipo.
    const int i = IndiceTipoPlano(Dados->Tipo);
    // The table decides per kind whether its field is registered at all. The title is decoded as
    // UTF-8, so it can hold accented letters, while control and column names are read as Latin-1.
    if (i >= 0 && Dados->Tabela.RegistraPorTipo[size_t(i)])
        RegistraCampo(QString::fromLatin1(Dados->Tabela.ControleCatalogo), TabelaValores(),
                      QString::fromLatin1(Dados->Tabela.CampoCatalogo),
                      QString::fromUtf8(Dados->Tabela.TituloCatalogo), Dados->Tipo == 2 ? 1 : 0);
    resize(620, 460);
}

vek::data::DBEdit *TfrmBasePlanBen::Edit(QWidget *pai, const QString &nome, const QString &coluna, int maxChars)
{
    // The control is bound to a column of the shared data source, so no code here copies values
    // between the row and the controls. A column name that does not exist in the table would only
    // show up at run time.
    auto *e = vek::data::createBound<vek::data::DBEdit>(pai, nome, Dados->dtsValores, coluna);
    // With 0 no limit is set here, and the control keeps its own.
    if (maxChars > 0)
        e->setMaxChars(maxChars);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QList<QLabel *> TfrmBasePlanBen::MontaFaixas(QWidget *area, QGridLayout *grade, const QList<TColunaFaixas> &colunas)
{
    // Lays out a grid of four bands, with the titles in row 0 and the band labels in column 0,
    // which is why column c lands at c + 1. The band number is appended to the column and control
    // names: "ctaIdade" stands for ctaIdade1 to ctaIdade4. The title labels are returned in the
    // order of colunas, so a caller can find one by position.
    QList<QLabel *> titulos;
    for (int c = 0; c < colunas.size(); ++c) {
        auto *l = new QLabel(colunas[c].Titulo, area);
        l->setAlignment(Qt::AlignCenter);
        grade->addWidget(l, 0, c + 1);
        titulos << l;
    }
    for (int faixa = 1; faixa <= 4; ++faixa) {
        grade->addWidget(new QLabel(QStringLiteral("Faixa %1").arg(faixa), area), faixa, 0);
        for (int c = 0; c < colunas.size(); ++c)
            grade->addWidget(Edit(area, colunas[c].Controle + QString::number(faixa),
                                  colunas[c].Coluna + QString::number(faixa), colunas[c].MaxChars),
                             faixa, c + 1);
    }
    return titulos;
}

QGroupBox *TfrmBasePlanBen::MontaGrupo(QWidget *area, const QString &titulo,
                                       const QList<std::array<QString, 3>> &campos)
{
    auto *g = new QGroupBox(titulo, area);
    auto *f = new QFormLayout(g);
    // Each triple holds the caption, the column and the control's name in that order; Edit takes
    // the name before the column, hence c[2] before c[1].
    for (const auto &c : campos) {
        vek::data::DBEdit *e = Edit(g, c[2], c[1]);
        e->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); // as wide as its widest value
        f->addRow(c[0], e);
    }
    return g;
}

void TfrmBasePlanBen::FormShow()
{
    // The form can be shown more than once, but the required fields need marking only the first
    // time. The flag is set before the work, so a later show does not repeat it.
    if (!obrigatoriosMarcados_) {
        obrigatoriosMarcados_ = true;
        // Comes before the marking, which works on the fields of tblValores.
        Dados->Prepara();
        MarcaCamposObrigatorios(*Dados->tblValores, QuadroBase);
    }
}

void TfrmBasePlanBen::DoChangeFilter()
{
    // After a refusal the window is only waiting to close, so further changes of company or month
    // must neither load data nor repeat the message.
    if (recusada_)
        return;
    {
        // The inner block ends the hourglass before the message box below can open.
        const AmpulhetaEscopo ampulheta;
        Dados->Carrega(EmpresaAtual, MesAnoAtual);
        Sincroniza();
    }
    // Kind 7 needs the bit of value 8 in OperacoesEmpresa: 12 & 8 gives 8 and the window stays, 4
    // & 8 gives 0 and it is refused.
    if (Dados->Tipo == 7 && !(OperacoesEmpresa & 8)) {
        recusada_ = true;
        vek::ui::messageBox(QStringLiteral("Este formulário está vigente somente para Seguradoras que operam com Vida."),
                            vek::ui::MessageType::Information, vek::ui::Buttons::Ok, windowTitle(), this);
        // Queued so that the window closes from the event loop, after this method and its callers
        // have returned, and not while they are still using it. If the window is destroyed
        // earlier, Qt drops the call.
        QMetaObject::invokeMethod(this, [this] { Fecha(); }, Qt::QueuedConnection);
    }
}

void TfrmBasePlanBen::Sincroniza()
{
    // Copies the state of Dados into the widgets and never the other way round, so it can be
    // called after any change, including a failed one.
    combos_->Sincroniza(*Dados->Cadeia);
    // Without a plan there is no row to edit: the notice replaces the value page and deletion is
    // disabled.
    const bool ha = Dados->Plano() > 0;
    pilhaValores->setCurrentWidget(ha ? pilhaValores->widget(0) : pnlSemPlano);
    btnApagar->setEnabled(ha);
}

void TfrmBasePlanBen::Escolhe(int passo, int linha)
{
    vek::ui::runGuarded(
        [this, passo, linha] {
            // Lives inside the lambda, so the hourglass is already over when an exception reaches
            // runGuarded.
            const AmpulhetaEscopo ampulheta;
            // A refused saving point leaves the row in editing and the combos
            // on the choice it was made for.
            try {
                EscolhePasso(*Dados->Cadeia, passo, linha);
            } catch (...) {
                // The user has already moved the combo, so it is put back on the choice that the
                // chain still holds; otherwise the values on screen would seem to belong to
                // another plan. The exception is then passed on to runGuarded.
                Sincroniza();
                throw;
            }
            // Needed on success too, as a choice at one step can change what the later combos
            // offer and whether there is a plan at all.
            Sincroniza();
        },
        this);
}

void TfrmBasePlanBen::btnApagarClick()
{
    // The test for values comes first, so the question is not asked when there is nothing to
    // delete.
    if (!Dados->TemValores()
        || !ConfirmaExclusao(QStringLiteral("Os valores deste plano no mês serão apagados. Deseja prosseguir?"), this))
        return;
    Dados->Apaga();
    Sincroniza();
}

void TfrmBasePlanBen::btnValidarClick()
{
    // A value just typed may still be only in its control; this moves it into the record. It must
    // come before TemAlteracoes, or that last entry could be missed and not saved.
    if (Dados->tblValores->isEditing())
        Dados->tblValores->updateRecord();
    if (Dados->TemAlteracoes())
        Dados->Grava();
    // Runs after the save, so the checks are made with the new values stored. If Grava throws, the
    // validation is not reached.
    TfrmConfigValidacao::Executa(ValidaQuadros);
}

void TfrmBasePlanBen::FormClose(AcaoFechamento &Acao)
{
    // Done before the base class handles the closing; an exception from it keeps that handling
    // from running.
    Dados->Fecha();
    TFormVEKMDI::FormClose(Acao);
}

// --- the three windows --------------------------------------------------------------------

TfrmContribuicoes::TfrmContribuicoes(int tipo, const QString &situacao, QWidget *owner)
    : TfrmBasePlanBen(PlanoBenContribuicoes, tipo, situacao, owner)
{
    setObjectName(QStringLiteral("frmContribuicoes"));
    ConcluiMontagem();
}

void TfrmContribuicoes::MontaValores(QWidget *area)
{
    auto *v = new QVBoxLayout(area);
    auto *grade = new QGridLayout;
    const QList<QLabel *> titulos =
        MontaFaixas(area, grade,
                    {{QStringLiteral("Valor de contribuição"), QStringLiteral("ctaContribuicao"),
                      QStringLiteral("txtContribuicao"), 10},
                     {QStringLiteral("Idade"), QStringLiteral("ctaIdade"), QStringLiteral("txtIdade"), 10},
                     {QStringLiteral("Freqüência"), QStringLiteral("ctaFrequencia"), QStringLiteral("txtFrequencia"), 10},
                     {QStringLiteral("Tempo de contribuição"), QStringLiteral("ctaTempoCont"),
                      QStringLiteral("txtTempoCont"), 10}});
    // Positions 0 and 3 are the first and last columns of the list above. AjustaTipo rewords these
    // two labels, so reordering the list means changing the indexes as well.
    lblValor = titulos[0];
    lblValor->setObjectName(QStringLiteral("lblValor"));
    lblTempo = titulos[3];
    lblTempo->setObjectName(QStringLiteral("lblTempo"));
    v->addLayout(grade);
    auto *carregamento = new QFormLayout;
    // A single value for the whole plan, so it stands outside the band grid and its column has no
    // number.
    vek::data::DBEdit *txtCarregamento = Edit(area, QStringLiteral("txtCarregamento"), QStringLiteral("ctaCarregamento"));
    txtCarregamento->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    carregamento->addRow(QStringLiteral("Carregamento:"), txtCarregamento);
    v->addLayout(carregamento);
    v->addWidget(MontaGrupo(area, QStringLiteral("Número de participantes"),
                            {{QStringLiteral("Anterior:"), QStringLiteral("ctaQtdPartAnterior"),
                              QStringLiteral("txtQtdPartAnterior")},
                             {QStringLiteral("Inclusões:"), QStringLiteral("ctaQtdPartInclusos"),
                              QStringLiteral("txtQtdPartInclusos")},
                             {QStringLiteral("Exclusões:"), QStringLiteral("ctaQtdPartExclusos"),
                              QStringLiteral("txtQtdPartExclusos")},
                             {QStringLiteral("Cancelamentos:"), QStringLiteral("ctaQtdPartCancelados"),
                              QStringLiteral("txtQtdPartCancelados")}}));
}

void TfrmContribuicoes::AjustaTipo()
{
    // Kind 2 speaks of retained premiums, the other kinds of contributions. Both wordings are set
    // explicitly, so the result does not depend on what the labels showed before.
    const bool vida = TipoPlano() == 2;
    lblValor->setText(vida ? QStringLiteral("Valor de prêmios retidos") : QStringLiteral("Valor de contribuição"));
    lblTempo->setText(vida ? QStringLiteral("Tempo") : QStringLiteral("Tempo de contribuição"));
}

TfrmBeneficiosPagos::TfrmBeneficiosPagos(int tipo, const QString &situacao, QWidget *owner)
    : TfrmBasePlanBen(PlanoBenBeneficios, tipo, situacao, owner)
{
    setObjectName(QStringLiteral("frmBeneficiosPagos"));
    ConcluiMontagem();
}

void TfrmBeneficiosPagos::MontaValores(QWidget *area)
{
    auto *v = new QVBoxLayout(area);
    auto *grade = new QGridLayout;
    // The returned titles are not kept, because these captions are the same for every kind. The
    // benefit column accepts 40 characters, the other three 10.
    MontaFaixas(area, grade,
                {{QStringLiteral("Benefício"), QStringLiteral("benBeneficio"), QStringLiteral("txtBeneficio"), 40},
                 {QStringLiteral("Idade"), QStringLiteral("benIdade"), QStringLiteral("txtIdade"), 10},
                 {QStringLiteral("Freqüência"), QStringLiteral("benFrequencia"), QStringLiteral("txtFrequencia"), 10},
                 {QStringLiteral("Permanência"), QStringLiteral("benTempoPerm"), QStringLiteral("txtTempoPerm"), 10}});
    v->addLayout(grade);
    v->addWidget(MontaGrupo(area, QStringLiteral("Quantidade de Beneficiários"),
                            {{QStringLiteral("Anterior"), QStringLiteral("benQtdBeneAnterior"),
                              QStringLiteral("txtQtdBeneAnterior")},
                             {QStringLiteral("Inclusos"), QStringLiteral("benQtdBeneInclusos"),
                              QStringLiteral("txtQtdBeneInclusos")},
                             {QStringLiteral("Inclusões/Part."), QStringLiteral("benQtdBeneInclusosPart"),
                              QStringLiteral("txtQtdBeneInclusosPart")},
                             {QStringLiteral("Exclusos"), QStringLiteral("benQtdBeneExclusos"),
                              QStringLiteral("txtQtdBeneExclusos")}}));
}

TfrmResgatesPagos::TfrmResgatesPagos(int tipo, const QString &situacao, QWidget *owner)
    : TfrmBasePlanBen(PlanoBenResgates, tipo, situacao, owner)
{
    setObjectName(QStringLiteral("frmResgatesPagos"));
    ConcluiMontagem();
}

void TfrmResgatesPagos::MontaValores(QWidget *area)
{
    // Two pages without tabs: values and numbers of redeemers (kinds 1, 2
    // and 4), or the parcels of premiums and of capital gain (kind 7).
    pgcResgates = new QStackedWidget(area);
    // Both pages are built whatever the kind is, and AjustaTipo later picks the one to show.
    pgcResgates->setObjectName(QStringLiteral("pgcResgates"));
    (new QVBoxLayout(area))->addWidget(pgcResgates);

    tbsValores = new QWidget(pgcResgates);
    tbsValores->setObjectName(QStringLiteral("tbsValores"));
    auto *g1 = new QGridLayout(tbsValores);
    g1->addWidget(new QLabel(QStringLiteral("Valor"), tbsValores), 0, 1);
    g1->addWidget(new QLabel(QStringLiteral("Quantidade de resgatantes"), tbsValores), 0, 2);
    g1->addWidget(new QLabel(QStringLiteral("Total"), tbsValores), 1, 0);
    g1->addWidget(Edit(tbsValores, QStringLiteral("txtResgateTotal"), QStringLiteral("rgtTotalValor")), 1, 1);
    g1->addWidget(Edit(tbsValores, QStringLiteral("txtQtdTotal"), QStringLiteral("rgtQtdTotal")), 1, 2);
    g1->addWidget(new QLabel(QStringLiteral("Parcial"), tbsValores), 2, 0);
    g1->addWidget(Edit(tbsValores, QStringLiteral("txtResgateParcial"), QStringLiteral("rgtParcialValor")), 2, 1);
    g1->addWidget(Edit(tbsValores, QStringLiteral("txtQtdParcial"), QStringLiteral("rgtQtdParcial")), 2, 2);
    g1->addWidget(new QLabel(QStringLiteral("Carregamento :"), tbsValores), 3, 0);
    // The same column rgtCarregPost is bound again on the other page, under another control name.
    // Both controls edit one value, and just one of them is on the visible page.
    g1->addWidget(Edit(tbsValores, QStringLiteral("txtCarregPost"), QStringLiteral("rgtCarregPost"), 0), 3, 1);
    // Row 4 is empty and takes the spare height, which keeps the filled rows together at the top.
    g1->setRowStretch(4, 1);

    tbsParcelas = new QWidget(pgcResgates);
    tbsParcelas->setObjectName(QStringLiteral("tbsParcelas"));
    auto *g2 = new QGridLayout(tbsParcelas);
    // Each heading spans two columns, a value and its number of redeemers: premiums over columns 1
    // and 2, capital gain over 3 and 4. The loop below labels these pairs, starting at 1 and at 3.
    g2->addWidget(new QLabel(QStringLiteral("Parcela referente a prêmios pagos:"), tbsParcelas), 0, 1, 1, 2);
    g2->addWidget(new QLabel(QStringLiteral("Parcela referente a ganho de capital:"), tbsParcelas), 0, 3, 1, 2);
    for (int c : {1, 3}) {
        g2->addWidget(new QLabel(QStringLiteral("Valor"), tbsParcelas), 1, c);
        g2->addWidget(new QLabel(QStringLiteral("Resgatantes"), tbsParcelas), 1, c + 1);
    }
    // The caption is shown, while the suffix completes control and column names: "Parcial" gives
    // txtPremiosParcial bound to rgtPremiosParcial. The two texts are equal here, but only the
    // caption can be reworded freely.
    const struct {
        const char *titulo, *sufixo;
    } linhas[] = {{"Total", "Total"}, {"Parcial", "Parcial"}};
    // Rows 0 and 1 hold the headings. The two lines take rows 2 and 3, so r is 4 for the loading
    // field and the stretch goes to row 5.
    int r = 2;
    for (const auto &l : linhas) {
        const QString s = QString::fromLatin1(l.sufixo);
        g2->addWidget(new QLabel(QString::fromLatin1(l.titulo), tbsParcelas), r, 0);
        g2->addWidget(Edit(tbsParcelas, QStringLiteral("txtPremios") + s, QStringLiteral("rgtPremios") + s), r, 1);
        g2->addWidget(Edit(tbsParcelas, QStringLiteral("txtQuantPremios") + s,
                           QStringLiteral("rgtQuantResgatantesPremios") + s),
                      r, 2);
        g2->addWidget(Edit(tbsParcelas, QStringLiteral("txtGanhos") + s, QStringLiteral("rgtGanhos") + s), r, 3);
        g2->addWidget(Edit(tbsParcelas, QStringLiteral("txtQuantGanhos") + s,
                           QStringLiteral("rgtQuantResgatantesGanhos") + s),
                      r, 4);
        ++r;
    }
    g2->addWidget(new QLabel(QStringLiteral("Carregamento :"), tbsParcelas), r, 0);
    g2->addWidget(Edit(tbsParcelas, QStringLiteral("txtCarregPostParcelas"), QStringLiteral("rgtCarregPost"), 0), r, 1);
    g2->setRowStretch(r + 1, 1);

    // A stacked widget shows the first page added, so this one is visible until AjustaTipo has
    // run.
    pgcResgates->addWidget(tbsValores);
    pgcResgates->addWidget(tbsParcelas);
}

void TfrmResgatesPagos::AjustaTipo()
{
    // Kind 7 gets the page of parcels, and any other kind the page of totals and partials.
    pgcResgates->setCurrentWidget(TipoPlano() == 7 ? tbsParcelas : tbsValores);
}

// --- the show procedures -------------------------------------------------------------------

namespace baseplanben_detail {

// Common path of the procedures below. T is the window class, and tabela must be the table its
// constructor uses, since here it serves only for the title.
template <class T>
void Abre(const TTabelaPlanoBen &tabela, int tipo, const QString &situacao, bool novos)
{
    // Checked before a window is made, so nothing opens if this raises an error.
    VerificaPlanosCadastrados(tipo);
    T *frm = nullptr;
    // The key is built from kind and state, so the windows for "N" and "B" of the same kind are
    // told apart.
    AbreFormulario(frm, ChaveTipoPlano(tipo, situacao), tipo, situacao);
    frm->setWindowTitle(TituloPlanoBen(tabela, tipo, situacao, novos));
    // Called after the constructor has built the labels or pages that it changes, and before the
    // window is shown.
    frm->AjustaTipo();
    MostraMDI(frm);
}

// The kind-parameter procedures serve the kinds 2, 4 and 7 only.
template <class T>
void AbreTipo(const TTabelaPlanoBen &tabela, int tipo)
{
    // State and title flag are fixed for these kinds. Any other kind, including 1, gets just the
    // check for plans and no window.
    if (tipo == 2 || tipo == 4 || tipo == 7) {
        Abre<T>(tabela, tipo, QStringLiteral("N"), false);
        return;
    }
    VerificaPlanosCadastrados(tipo);
}

} // namespace baseplanben_detail

void AbreContribuicoes(bool novos)
{
    // The flag novos reaches only the title. Kind, state and window key are the same for both of
    // its values, so it does not select other data.
    baseplanben_detail::Abre<TfrmContribuicoes>(PlanoBenContribuicoes, 1, QStringLiteral("N"), novos);
}

void AbreContribuicoesBloqueados()
{
    // Differs from the procedure above in the state "B", which gives it a window key and a title
    // of its own.
    baseplanben_detail::Abre<TfrmContribuicoes>(PlanoBenContribuicoes, 1, QStringLiteral("B"), false);
}

void AbreContribuicoesTipoPlano(int tipo)
{
    baseplanben_detail::AbreTipo<TfrmContribuicoes>(PlanoBenContribuicoes, tipo);
}

void AbreBeneficiosPagos(bool novos)
{
    baseplanben_detail::Abre<TfrmBeneficiosPagos>(PlanoBenBeneficios, 1, QStringLiteral("N"), novos);
}

void AbreBeneficiosPagosBloqueados()
{
    baseplanben_detail::Abre<TfrmBeneficiosPagos>(PlanoBenBeneficios, 1, QStringLiteral("B"), false);
}

void AbreBeneficiosPagosTipoPlano(int tipo)
{
    baseplanben_detail::AbreTipo<TfrmBeneficiosPagos>(PlanoBenBeneficios, tipo);
}

void AbreResgatesPagos(bool novos)
{
    // Kind 1 shows the page of totals and partials, as AjustaTipo reserves the parcels for kind 7.
    baseplanben_detail::Abre<TfrmResgatesPagos>(PlanoBenResgates, 1, QStringLiteral("N"), novos);
}

void AbreResgatesPagosBloqueados()
{
    baseplanben_detail::Abre<TfrmResgatesPagos>(PlanoBenResgates, 1, QStringLiteral("B"), false);
}

void AbreResgatesPagosTipoPlano(int tipo)
{
    // The one route here to the page of parcels, taken with kind 7; kinds 2 and 4 open the same
    // window class on its other page.
    baseplanben_detail::AbreTipo<TfrmResgatesPagos>(PlanoBenResgates, tipo);
}
