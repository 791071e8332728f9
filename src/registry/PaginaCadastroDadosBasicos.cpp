/*
 * Builds the page for the company row of the month and decides which of its boxes can be used, by
 * market and company type. The constructor creates the widgets, ties edits, dates and lookups to
 * columns through srcEntidades and connects the clicks; Carrega, Prepara and HabilitaResponsaveis
 * later fit them to the current company. The three plain combo boxes have no column of their own,
 * so their handlers put tblEntidades in edit state and write a one-letter answer. Desfaz cancels
 * what is pending in that row.
 */
#include "registry/PaginaCadastroDadosBasicos.h"

#include "frame/Controles.h"
#include "frame/FormVEK.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "frame/KERVOEdits.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Dialogs.h"
#include "registry/CadPessoas.h"
#include "registry/DMCad.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace paginadadosbasicos_detail {

// Item 0 for "S", 1 for "N", none otherwise.
void MostraSimNao(QComboBox *caixa, const QString &valor)
{
    caixa->setCurrentIndex(valor == QLatin1String("S") ? 0 : valor == QLatin1String("N") ? 1 : -1);
}

} // namespace paginadadosbasicos_detail

// Market and row are not looked at here. Enabling and the choice of the capital box are left to
// Prepara and HabilitaResponsaveis, which use the members set below and so must run after this.
TPaginaDadosBasicos::TPaginaDadosBasicos(TJanelaCadastro &janela)
    : TPaginaCadastro(janela, PaginasCadastro::DadosBasicos)
{
    QWidget *p = pagina_;
    vek::data::DataSource *src = dm_.srcEntidades;
    // The source is captured by value and the parent is a parameter, so the same helper serves the
    // page itself and the group boxes.
    auto texto = [src](QWidget *pai, const char *nome, const char *campo) {
        return vek::data::createBound<vek::data::DBEdit>(pai, QLatin1String(nome), src, QLatin1String(campo));
    };

    auto *ato = new QGroupBox(QStringLiteral("Ato governamental de autorização"), p);
    // The row keeps the key atnID in EatnID, while the list shows atnDescricao.
    txtAtoNormativo = ListaVinculada(ato, "txtAtoNormativo", src, "EatnID", dm_.srcAtosNormativos, "atnID", "atnDescricao");
    txtCartaPatente = texto(ato, "txtCartaPatente", "pdeCartaPatente");
    auto *layAto = new QHBoxLayout(ato);
    layAto->addWidget(txtAtoNormativo, 2);
    layAto->addWidget(new QLabel(QStringLiteral("Nº:"), ato));
    layAto->addWidget(txtCartaPatente, 1);

    txtDataFundacao = vek::data::createBound<TKERVODBDateEdit>(p, QStringLiteral("txtDataFundacao"), src, QStringLiteral("pdeDataFundacao"));
    txtDataAssembleia = vek::data::createBound<TKERVODBDateEdit>(p, QStringLiteral("txtDataAssembleia"), src, QStringLiteral("pdeDataAssembleia"));
    for (QWidget *data : std::initializer_list<QWidget *>{txtDataFundacao, txtDataAssembleia})
        data->setMinimumWidth(110);
    cmbTipoCapital = new QComboBox(p);
    cmbTipoCapital->setObjectName(QStringLiteral("cmbTipoCapital"));
    // TipoCapitalClick stores the first letter of the item, so these texts are data as well as
    // captions: "Aberto" gives "A" and "Fechado" gives "F". Rewording an item can change what is
    // stored.
    cmbTipoCapital->addItems({QStringLiteral("Aberto"), QStringLiteral("Fechado")});
    // Qt selects the first item when an empty box is filled; -1 takes that back, so an unanswered
    // row does not look like "Aberto".
    cmbTipoCapital->setCurrentIndex(-1);
    txtQtdFuncionarios = texto(p, "txtQtdFuncionarios", "pdeQtdFuncionarios");
    // This box and txtFundoConst share the column pdeValorCapitalSocial in turns; Prepara gives it
    // to one of them and takes it from the other.
    txtCapitalSocial = texto(p, "txtCapitalSocial", "pdeValorCapitalSocial");
    txtFundoConst = texto(p, "txtFundoConst", "");
    txtCapitalSocialAprov = texto(p, "txtCapitalSocialAprov", "pdeValorCapitalSocialAprov");
    // Created without a parent; it gets its owner when the page layout takes it in with addLayout
    // below.
    auto *basicos = new QGridLayout;
    const std::initializer_list<std::pair<const char *, QWidget *>> campos = {
        {"Fundação", txtDataFundacao},
        {"Publicação", txtDataAssembleia},
        {"Tipo capital", cmbTipoCapital},
        {"Qtd. funcionários", txtQtdFuncionarios},
        {"Capital social Aprovado", txtCapitalSocial},
        {"Capital social (em Aprovação)", txtCapitalSocialAprov},
        {"Fundo de constituição", txtFundoConst}};
    // Two label and control pairs to a grid row. The fourth pair has n = 3: row 3 / 2 = 1, label
    // in column 2, control in column 3. The seventh, n = 6, stands alone in row 3.
    int n = 0;
    for (const auto &[rotulo, controle] : campos) {
        basicos->addWidget(new QLabel(QString::fromUtf8(rotulo), p), n / 2, (n % 2) * 2);
        basicos->addWidget(controle, n / 2, (n % 2) * 2 + 1);
        ++n;
    }
    basicos->setColumnStretch(1, 1);
    basicos->setColumnStretch(3, 1);

    grpResponsaveis = new QGroupBox(QStringLiteral("Responsáveis"), p);
    grpResponsaveis->setObjectName(QStringLiteral("grpResponsaveis"));
    auto *layResp = new QGridLayout(grpResponsaveis);
    // Makes one line of the group. The last three parameters are references to pointers, so the
    // widgets end up in the page's members, where HabilitaResponsaveis and the click handlers find
    // them.
    auto responsavel = [&](int linha, const QString &rotulo, const char *nomeCaixa, const char *campo,
                           const QString &rotuloRegistro, const char *nomeRegistro, const char *campoRegistro,
                           const char *nomeBotao, vek::data::DBLookupComboBox *&caixa, vek::data::DBEdit *&registro,
                           QToolButton *&botao) {
        caixa = ListaVinculada(grpResponsaveis, nomeCaixa, src, campo, dm_.srcPessoas, "pesID", "pesRazaoSocial");
        registro = texto(grpResponsaveis, nomeRegistro, campoRegistro);
        botao = new QToolButton(grpResponsaveis);
        botao->setObjectName(QLatin1String(nomeBotao));
        botao->setText(QStringLiteral("+"));
        botao->setToolTip(QStringLiteral("Inclui uma nova pessoa física/jurídica"));
        layResp->addWidget(new QLabel(rotulo, grpResponsaveis), linha, 0);
        layResp->addWidget(caixa, linha, 1);
        layResp->addWidget(botao, linha, 2);
        layResp->addWidget(new QLabel(rotuloRegistro, grpResponsaveis), linha, 3);
        layResp->addWidget(registro, linha, 4);
    };
    // These calls must come before the connections below, which need the three "+" buttons to
    // exist.
    responsavel(0, QStringLiteral("Contador:"), "cmbContador", "pesIDContador", QStringLiteral("Registro:"),
                "txtContadorReg", "pdeNumRegContador", "btnIncluiContador", cmbContador, txtContadorReg,
                btnIncluiContador);
    responsavel(1, QStringLiteral("Atuário:"), "cmbAtuario", "pesIDAtuario", QStringLiteral("Nr MIBA:"),
                "txtAtuarioReg", "pdeNumRegAtuario", "btnIncluiAtuario", cmbAtuario, txtAtuarioReg, btnIncluiAtuario);
    responsavel(2, QStringLiteral("Auditor:"), "cmbAuditor", "pesIDAuditor", QStringLiteral("Registro:"),
                "txtAuditorReg", "pdeNumRegAudiInde", "btnIncluiAuditor", cmbAuditor, txtAuditorReg, btnIncluiAuditor);
    layResp->setColumnStretch(1, 1);

    pnlAcoes = new QGroupBox(QStringLiteral("Composição do capital"), p);
    pnlAcoes->setObjectName(QStringLiteral("pnlAcoes"));
    // A line per origin of the capital, the two kinds of shares side by
    // side: four boxes of figures of up to 15 digits across the page.
    auto *layAcoes = new QGridLayout(pnlAcoes);
    const char *const origens[] = {"Nac. privada", "Nac. estatal", "Estrangeira"};
    const char *const sufixos[] = {"EmpNacPri", "EmpNacEst", "EmpEstr"};
    const char *const titulos[] = {"Qtd. ordinárias", "Perc. ordinárias", "Qtd. preferenciais", "Perc. preferenciais"};
    for (int t = 0; t < 4; ++t)
        layAcoes->addWidget(new QLabel(QString::fromUtf8(titulos[t]), pnlAcoes), 0, 1 + t);
    // One grid row for each origin, below the titles in row 0. The inner loops run over ordinary
    // and preferred shares, then quantity and percentage, in the order of the titles.
    for (int c = 0; c < 3; ++c) {
        layAcoes->addWidget(new QLabel(QString::fromUtf8(origens[c]), pnlAcoes), 1 + c, 0);
        for (int linha = 0; linha < 2; ++linha)
            for (int k = 0; k < 2; ++k) {
                const bool quantidade = k == 0;
                // The column name is put together from kind of figure, kind of share and origin.
                // Percentage, preferred and foreign give pdePerAcPrefEmpEstr; the control takes
                // the same name with "pde" replaced by "txt".
                const QString campo = QStringLiteral("pde%1%2%3")
                                          .arg(quantidade ? QStringLiteral("Qtd") : QStringLiteral("Per"),
                                               linha == 0 ? QStringLiteral("AcOrd") : QStringLiteral("AcPref"),
                                               QLatin1String(sufixos[c]));
                auto *e = vek::data::createBound<vek::data::DBEdit>(pnlAcoes, QStringLiteral("txt") + campo.mid(3), src,
                                                                    campo);
                e->setAlignment(Qt::AlignRight);
                // Six boxes for each kind of share, two for each origin. Preferred, foreign,
                // percentage is 1 * 6 + 2 * 2 + 1 = 11, the last place of the array; its grid cell
                // is row 3, column 4.
                edtAcoes[size_t(linha * 6 + c * 2 + k)] = e;
                layAcoes->addWidget(e, 1 + c, 1 + linha * 2 + k);
            }
    }

    auto *abertura = new QGroupBox(QStringLiteral("Premios Sinistros Retidos - Abertura por"), p);
    CbRamo = new QComboBox(abertura);
    CbRamo->setObjectName(QStringLiteral("CbRamo"));
    CbRegiao = new QComboBox(abertura);
    CbRegiao->setObjectName(QStringLiteral("CbRegiao"));
    for (QComboBox *c : {CbRamo, CbRegiao}) {
        // The order of the items matters: AberturaClick and MostraSimNao take index 0 as "S" and
        // index 1 as "N".
        c->addItems({QStringLiteral("1. Sim"), QStringLiteral("2. Não")});
        c->setCurrentIndex(-1);
    }
    auto *layAbertura = new QHBoxLayout(abertura);
    layAbertura->addWidget(new QLabel(QStringLiteral("Ramo"), abertura));
    layAbertura->addWidget(CbRamo);
    layAbertura->addWidget(new QLabel(QStringLiteral("Região"), abertura));
    layAbertura->addWidget(CbRegiao);
    layAbertura->addStretch(1);

    btnCancel3 = controles::Botao(p, "btnCancel3", QStringLiteral("&Desfazer"),
                                  QStringLiteral("Voltar a última ação feita na tela"));
    auto *lay = new QVBoxLayout(p);
    lay->addWidget(ato);
    lay->addLayout(basicos);
    lay->addWidget(grpResponsaveis);
    lay->addWidget(pnlAcoes);
    lay->addWidget(abertura);
    lay->addStretch(1);
    lay->addLayout(controles::LinhaBotoes({}, {btnCancel3}));

    // QComboBox::activated comes from the user's choice and not from setCurrentIndex, so filling
    // these boxes from code does not write to the row.
    vek::ui::connectGuarded(cmbTipoCapital, &QComboBox::activated, Janela(), [this] { TipoCapitalClick(); });
    vek::ui::connectGuarded(CbRamo, &QComboBox::activated, Janela(), [this] { AberturaClick(CbRamo, "entAbRamo"); });
    vek::ui::connectGuarded(CbRegiao, &QComboBox::activated, Janela(),
                            [this] { AberturaClick(CbRegiao, "entAbRegiao"); });
    vek::ui::connectGuarded(btnCancel3, &QPushButton::clicked, Janela(), [this] { Desfaz(); });
    controles::HabilitaComAlteracoes(btnCancel3, {dm_.tblEntidades}, p);
    vek::ui::connectGuarded(btnIncluiContador, &QToolButton::clicked, Janela(),
                            [this] { IncluiResponsavel(cmbContador, QStringLiteral("pesIdContador")); });
    vek::ui::connectGuarded(btnIncluiAtuario, &QToolButton::clicked, Janela(),
                            [this] { IncluiResponsavel(cmbAtuario, QStringLiteral("pesIdAtuario")); });
    vek::ui::connectGuarded(btnIncluiAuditor, &QToolButton::clicked, Janela(),
                            [this] { IncluiResponsavel(cmbAuditor, QStringLiteral("pesIdAuditor")); });

    // The data module gets the same widgets, not copies; they still belong to their Qt parents on
    // this page.
    dm_.cmbTipoCapital = cmbTipoCapital;
    dm_.CbRamo = CbRamo;
    dm_.CbRegiao = CbRegiao;
}

void TPaginaDadosBasicos::Carrega()
{
    // Closed before it is opened, so that the list is read anew.
    dm_.sqlAtosNormativos->close();
    dm_.sqlAtosNormativos->open();
    HabilitaResponsaveis();
}

// Works from the global market and the row's entFinsLucrativos. With no row open the type is an
// empty text, which counts as a company with profit: shares enabled and capital in
// txtCapitalSocial.
void TPaginaDadosBasicos::Prepara()
{
    const int m = MercadoAtual;
    const vek::data::DataSet &e = *dm_.tblEntidades;
    const QString fins = LinhaAberta(e) ? e.fieldByName(QStringLiteral("entFinsLucrativos")).asString() : QString();
    CbRamo->setEnabled(m == 3);
    CbRegiao->setEnabled(m == 3);

    // Both conditions are needed to switch the shares off: market 1 with "S" disables the panel,
    // while market 1 with "C" or market 2 with "S" leaves it enabled.
    const bool acoes = !(m == 1 && fins == QLatin1String("S"));
    pnlAcoes->setEnabled(acoes);
    // The colour is set box by box, and a read-only box keeps the look of one that cannot be
    // edited even when the panel is enabled.
    for (vek::data::DBEdit *c : edtAcoes)
        AplicaCorEdicao(c, acoes && !c->isReadOnly());

    // For "S" the amount is edited in txtFundoConst, otherwise in txtCapitalSocial. Unlike the
    // shares, this does not depend on the market.
    const bool capital = fins != QLatin1String("S");
    vek::data::DBEdit *ligado = capital ? txtCapitalSocial : txtFundoConst;
    vek::data::DBEdit *livre = capital ? txtFundoConst : txtCapitalSocial;
    // The unused box loses its column before it is cleared, so emptying it does not empty the
    // amount in the row. It also comes before the other box is bound, so the two do not hold the
    // column together.
    livre->setDataField(QString());
    livre->clear();
    LiberaEdicao(livre, false);
    // A box that already has its column is left as it is; binding and release happen just when the
    // company type has swapped the two.
    if (ligado->dataField().isEmpty()) {
        ligado->setDataField(QStringLiteral("pdeValorCapitalSocial"));
        LiberaEdicao(ligado, true);
    }
}

// Called by Carrega and again when the reference changes, as the market may then be another one.
void TPaginaDadosBasicos::HabilitaResponsaveis()
{
    const bool livre = MercadoAtual != 4 && MercadoAtual != 8;
    // Qt disables the children along with the group, which covers the "+" buttons too. The loop
    // below adds the colours.
    grpResponsaveis->setEnabled(livre);
    for (QWidget *c : std::initializer_list<QWidget *>{cmbContador, cmbAtuario, cmbAuditor, txtContadorReg, txtAtuarioReg,
                                                       txtAuditorReg, txtCapitalSocialAprov})
        AplicaCorEdicao(c, livre);
    // This box is a child of the page and not of the group, so it needs its own call.
    txtCapitalSocialAprov->setEnabled(livre);
}

void TPaginaDadosBasicos::TipoCapitalClick()
{
    // While the data module is loading, a change of the box is not an answer of the user and must
    // not put the row in edit state.
    if (dm_.Carregando)
        return;
    vek::data::DataSet &e = *dm_.tblEntidades;
    if (!LinhaAberta(e) || cmbTipoCapital->currentIndex() < 0)
        return;
    e.edit();
    e.fieldByName(QStringLiteral("pdeTipoCapital")).setValue(cmbTipoCapital->currentText().left(1));
}

// Quadro 91 depends on the breakdown: its rows go when the user agrees;
// otherwise both boxes show the row's answers again. Then the box's answer
// goes to the row.
void TPaginaDadosBasicos::AberturaClick(QComboBox *caixa, const char *coluna)
{
    using paginadadosbasicos_detail::MostraSimNao;
    vek::data::DataSet &e = *dm_.tblEntidades;
    if (!LinhaAberta(e))
        return;
    vek::sql::Connection &db = *e.connection();
    // The question is asked when there are rows to lose; without them the answer goes straight to
    // the row.
    if (ExistemPremiosRetidos(db, EmpresaAtual, MesAnoAtual)) {
        if (vek::ui::messageBox(MsgExclusaoPremiosRetidos, vek::ui::MessageType::Confirmation, vek::ui::Buttons::YesNo,
                                {}, Janela())
            == vek::ui::Answer::Yes) {
            ExcluiPremiosRetidos(db, EmpresaAtual, MesAnoAtual);
        } else {
            // The clicked box goes back too, and the lines below read it afterwards. If the row
            // holds "S" and the user picks "2. Não" but refuses, the box returns to item 0 and "S"
            // is written again.
            MostraSimNao(CbRamo, e.fieldByName(QStringLiteral("entAbRamo")).asString());
            MostraSimNao(CbRegiao, e.fieldByName(QStringLiteral("entAbRegiao")).asString());
        }
    }
    e.edit();
    e.fieldByName(QLatin1String(coluna)).setValue(caixa->currentIndex() == 0 ? QStringLiteral("S") : QStringLiteral("N"));
}

void TPaginaDadosBasicos::Desfaz()
{
    // Cancelling drops the pending changes of the whole row, not just the field last touched.
    if (dm_.tblEntidades->isEditing())
        dm_.tblEntidades->cancel();
}

void TPaginaDadosBasicos::IncluiResponsavel(vek::data::DBLookupComboBox *caixa, const QString &coluna)
{
    // Local copies are handed over, so the global company and month stay as they are whatever the
    // call does with its arguments.
    QString empresa = EmpresaAtual;
    QDate mes = MesAnoAtual;
    qint64 pesID = 0;
    if (!IncluiNovaPessoa(empresa, mes, pesID, QStringLiteral("F")))
        return;
    // The list of people is read again first, so that the new person is in it when the box is
    // given the key.
    AbreDoMes(dm_.sqlPessoas);
    caixa->setKeyValue(pesID);
    vek::data::DataSet &e = *dm_.tblEntidades;
    // The column is written here as well, after edit(), so the row receives the new pesID without
    // relying on the box.
    e.edit();
    e.fieldByName(coluna).setValue(pesID);
}
