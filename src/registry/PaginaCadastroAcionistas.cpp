/*
 * Shows and edits the shareholdings of a company month: its shareholders under entry 9, the
 * companies it holds under entry 10. Carrega points srcParticipacoes at the dataset of the entry
 * and chooses the form by month: a grid with process and share quantities before
 * InicioArvoresParticipacao, a tree from that month on. CarregaParticipacoes then fills the person
 * box, and cmbAcionistasClick reads the grid, the stored marks and the quantities of the chosen
 * person, after which MostraPaginaParticipacao picks the notebook page. ModoParticipadas drives
 * the grid side and TipoOrganograma the tree side, so both must be set before their handlers run.
 * Quantities being typed are stored as a side effect of reopening their datasets.
 */
#include "registry/PaginaCadastroAcionistas.h"

#include "frame/BotaoExclusao.h"
#include "frame/Caderno.h"
#include "frame/FormVEK.h"
#include "frame/Global.h"
#include "frame/KERVODBGrid.h"
#include "frame/KERVOEdits.h"
#include "frame/Principal.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "registry/ArvoresCadastro.h"
#include "registry/CadAcionistaParticipada.h"
#include "registry/DMCad.h"
#include "registry/EdicaoArvores.h"
#include "registry/IncluiPessoa.h"
#include "registry/PaginaCadastroArvores.h"
#include "registry/ParticipacoesCadastro.h"
#include "registry/RelOrganogramas.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace paginaacionistas_detail {

// The three classes of shares: the panel, the names of its boxes and the
// columns of the totals (the held company's person row) and quantities.
struct ClasseAcoes {
    // UTF-8 text, hence read with fromUtf8; the other members are plain ASCII names.
    const char *titulo;
    // Appended to the fixed prefixes, so "ON" gives pnlAcoesON, txtTotalAcoesON, txtQtdAcoesON and
    // txtPercAcoesON. RegistraCamposAcoes builds the same names again, so a change here reaches
    // both.
    const char *sufixo;
    // A field of srcTotaisParticip's dataset, registered as a column of Pessoas.
    const char *total;
    // A field of srcDadosParticip's dataset, registered as a column of ParticipacoesAcionarias.
    const char *quantidade;
};
// The position here is the index of the four control arrays and the argument of AcoesChange, so
// the order and the size of three go together with them.
const ClasseAcoes Classes[3] = {
    {"Ações ON", "ON", "pesQtdTotalOrdinaria", "prtQtdAcaoON"},
    {"Ações PN sem direito a voto", "PNSV", "pesQtdTotalPreferencialSDV", "prtQtdAcaoPreferencialSDV"},
    {"Ações PN com direito a voto", "PNCV", "pesQtdTotalPreferencialCDV", "prtQtdAcaoPreferencialCDV"},
};

// An explanatory page: its title and its text.
void PaginaExplicativa(TCaderno *caderno, const QString &nome, const QString &titulo, const QString &texto)
{
    QWidget *p = caderno->CriaPagina(nome);
    auto *lay = new QVBoxLayout(p);
    auto *t = new QLabel(titulo, p);
    QFont f = t->font();
    f.setBold(true);
    t->setFont(f);
    auto *x = new QLabel(texto, p);
    x->setWordWrap(true);
    lay->addWidget(t);
    lay->addWidget(x);
    lay->addStretch();
}

// A tree page: the hint, the tree with its menu, the print button.
QTreeWidget *PaginaArvore(TCaderno *caderno, const QString &nome, const char *nomeArvore, const QString &dica,
                          QPushButton *&imprime, const char *nomeImprime)
{
    QWidget *p = caderno->CriaPagina(nome);
    auto *arvore = new QTreeWidget(p);
    arvore->setObjectName(QLatin1String(nomeArvore));
    arvore->setHeaderHidden(true);
    // With this policy Qt emits customContextMenuRequested instead of handling the menu itself;
    // the constructor connects that signal to the menu of each tree.
    arvore->setContextMenuPolicy(Qt::CustomContextMenu);
    // Node texts cannot be changed in place: the data behind them change only through the menu's
    // handlers.
    arvore->setEditTriggers(QAbstractItemView::NoEditTriggers);
    imprime = new QPushButton(QStringLiteral("Imprimir"), p);
    imprime->setObjectName(QLatin1String(nomeImprime));
    auto *lay = new QVBoxLayout(p);
    auto *texto = new QLabel(dica, p);
    texto->setWordWrap(true);
    lay->addWidget(texto);
    lay->addWidget(arvore, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(imprime);
    lay->addLayout(botoes);
    return arvore;
}

// Stores what is being typed, or drops an untouched edit.
void PostaOuCancela(vek::data::DataSet *d)
{
    if (d->isActive() && d->isEditing()) {
        d->updateRecord(); // what the focused box shows is not in the row yet
        // Tested only after updateRecord: before it, text still in the focused box would not count
        // as a change and cancel would drop it.
        if (d->isModified())
            d->post();
        else
            d->cancel();
    }
}

// Reopens the dataset for the holding's pair (-1 when the grid has none).
void Reabre(vek::data::DataSet *d, const vek::sql::Params &parametros)
{
    // Must come before the close and the new parameters: the pending edit belongs to the row of
    // the old parameters and would be lost with it.
    PostaOuCancela(d);
    d->close();
    // The field type follows the variant: the company code goes as String, the month as Date, and
    // a qint64 id, -1 included, as Integer.
    for (const auto &p : parametros)
        DefineParametro(*d, p.first, p.second,
                        p.second.typeId() == QMetaType::QString ? vek::FieldType::String
                        : p.second.typeId() == QMetaType::QDate ? vek::FieldType::Date
                                                                : vek::FieldType::Integer);
    // Opened even when the ids are -1, so the bound boxes have an open dataset behind them that
    // shows no holding.
    d->open();
}

} // namespace paginaacionistas_detail

namespace PA = paginaacionistas_detail;

// Builds the controls first and connects the handlers that read or store data last, so that
// setting up the boxes does not run them against controls still to be created.
TPaginaAcionistas::TPaginaAcionistas(TJanelaCadastro &janela) : TPaginaCadastro(janela, PaginasCadastro::Acionistas)
{
    namespace PP = PaginasParticipacao;
    QWidget *pg = pagina_;

    cmbAcionistas = new vek::data::DBLookupComboBox(pg);
    cmbAcionistas->setObjectName(QStringLiteral("cmbAcionistas"));
    cmbAcionistas->setList(dm_.srcEmpresas, QStringLiteral("pesID"), QStringLiteral("CPFCGC;pesRazaoSocial"));
    // Not bound to a field: cmbAcionistasClick writes the name it reads with the marks of the
    // person.
    txtNomePessoa = new QLineEdit(pg);
    txtNomePessoa->setObjectName(QStringLiteral("txtNomePessoa"));
    txtNomePessoa->setReadOnly(true);
    AplicaCorEdicao(txtNomePessoa, false);

    bokPulverizado = new QStackedWidget(pg);
    bokPulverizado->setObjectName(QStringLiteral("bokPulverizado"));
    // Builds one page of the stack with its pair of boxes and hands the boxes back through the
    // reference parameters, which are the page's own members.
    auto caixas = [this](const char *pagina, QCheckBox *&pulverizado, const char *nomeP, QCheckBox *&na,
                         const char *nomeNA, const QString &textoNA) {
        auto *p = new QWidget(bokPulverizado);
        p->setObjectName(QLatin1String(pagina));
        pulverizado = new QCheckBox(QStringLiteral("Pulverizado"), p);
        pulverizado->setObjectName(QLatin1String(nomeP));
        na = new QCheckBox(textoNA, p);
        na->setObjectName(QLatin1String(nomeNA));
        auto *l = new QHBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(pulverizado);
        l->addWidget(na);
        l->addStretch();
        bokPulverizado->addWidget(p);
    };
    // Added first, so it is index 0 of the stack and the participations' pair is index 1;
    // CarregaParticipacoes selects them by these numbers.
    caixas("Acionistas", chkPulverizadoAcionistas, "chkPulverizadoAcionistas", chkNAAcionistas, "chkNAAcionistas",
           QStringLiteral("Preenchimento não aplicável"));
    caixas("Participadas", chkPulverizadoParticipadas, "chkPulverizadoParticipadas", chkNAParticipadas,
           "chkNAParticipadas", QStringLiteral("Sem participação"));
    // Taken once both pages are in, so the hint covers the taller one; fixed, the strip leaves the
    // spare height to the notebook below.
    bokPulverizado->setFixedHeight(bokPulverizado->sizeHint().height());

    bokPreenchimento = new TCaderno(pg);
    bokPreenchimento->setObjectName(QStringLiteral("bokPreenchimento"));

    // --- the grid form
    QWidget *grade = bokPreenchimento->CriaPagina(PP::Grade);
    lblTipoParticipacao = new QLabel(QStringLiteral("Acionistas"), grade);
    lblTipoParticipacao->setObjectName(QStringLiteral("lblTipoParticipacao"));
    btnIncluiAcionista = new QPushButton(QStringLiteral("Incluir"), grade);
    btnIncluiAcionista->setObjectName(QStringLiteral("btnIncluiAcionista"));
    btnIncluiAcionista->setToolTip(QStringLiteral("Inclui uma participação da pessoa escolhida"));
    btnExcluiAcionista = new QPushButton(QStringLiteral("Excluir"), grade);
    btnExcluiAcionista->setObjectName(QStringLiteral("btnExcluiAcionista"));
    btnExcluiAcionista->setToolTip(QStringLiteral("Exclui a participação selecionada"));
    grdAcionistas = new TKERVODBGrid(grade);
    grdAcionistas->setObjectName(QStringLiteral("grdAcionistas"));
    grdAcionistas->SetDataSource(dm_.srcParticipacoes);
    // Rows come and go only through the two buttons, which also take care of the quantities being
    // edited.
    grdAcionistas->SetReadOnly(true);
    grdAcionistas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdAcionistas->SetColumns({{QStringLiteral("CPFCGC"), QStringLiteral("CPF/CNPJ"), true, stNone, 140},
                               {QStringLiteral("pesRazaoSocial"), QStringLiteral("Nome"), true, stNone, 420}});

    auto *processo = new QWidget(grade);
    processo->setObjectName(QStringLiteral("pnlProcesso"));
    lblProcesso = new QLabel(QStringLiteral("Processo:"), processo);
    lblProcesso->setObjectName(QStringLiteral("lblProcesso"));
    // Not bound: choosing a process writes it to the holding (dbProcessoClick).
    dbProcesso = new vek::data::DBLookupComboBox(processo);
    dbProcesso->setObjectName(QStringLiteral("dbProcesso"));
    dbProcesso->setList(dm_.dsAtoProcesso, QStringLiteral("ATSID"), QStringLiteral("ATSNUMPROCESSO"));
    // Shows the description of the process; srcParticipacoesDataChange fills it from
    // qryAtoProcesso for the current row.
    edtProcesso = new QLineEdit(processo);
    edtProcesso->setObjectName(QStringLiteral("edtProcesso"));
    edtProcesso->setReadOnly(true);
    auto *layProcesso = new QHBoxLayout(processo);
    layProcesso->setContentsMargins(0, 0, 0, 0);
    layProcesso->addWidget(lblProcesso);
    layProcesso->addWidget(dbProcesso);
    layProcesso->addWidget(edtProcesso, 1);

    auto *acoes = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        const PA::ClasseAcoes &c = PA::Classes[i];
        auto *grupo = new QGroupBox(QString::fromUtf8(c.titulo), grade);
        grupo->setObjectName(QStringLiteral("pnlAcoes") + QLatin1String(c.sufixo));
        // The tag counts from 1 (ON is 1, PNCV is 3), while the arrays and AcoesChange count from
        // 0.
        grupo->setProperty("tag", i + 1);
        auto *total = vek::data::createBound<vek::data::DBEdit>(
            grupo, QStringLiteral("txtTotalAcoes") + QLatin1String(c.sufixo), dm_.srcTotaisParticip, QLatin1String(c.total));
        auto *quantidade = vek::data::createBound<vek::data::DBEdit>(
            grupo, QStringLiteral("txtQtdAcoes") + QLatin1String(c.sufixo), dm_.srcDadosParticip,
            QLatin1String(c.quantidade));
        // What is typed takes at most 14 characters; a wider stored quantity shows whole.
        total->setMaxChars(14);
        quantidade->setMaxChars(14);
        // Calculated, not stored: it has no field behind it and AcoesChange rewrites it whenever
        // the total or the quantity changes.
        auto *percentual = new TKERVOFloatEdit(grupo);
        percentual->setObjectName(QStringLiteral("txtPercAcoes") + QLatin1String(c.sufixo));
        percentual->SetDecimalPlaces(4);
        percentual->setReadOnly(true);
        percentual->setText(QStringLiteral("0"));
        auto *g = new QFormLayout(grupo);
        g->addRow(QStringLiteral("Total"), total);
        g->addRow(QStringLiteral("Quantidade"), quantidade);
        g->addRow(QStringLiteral("Percentual"), percentual);
        // The percentage depends on both boxes, so both report. The index is captured by value
        // because the loop variable is gone when the signal arrives.
        for (QLineEdit *e : {static_cast<QLineEdit *>(total), static_cast<QLineEdit *>(quantidade)})
            QObject::connect(e, &QLineEdit::textChanged, Janela(), [this, i] { AcoesChange(i); });
        pnlClassesAcoes[size_t(i)] = grupo;
        txtTotalAcoes[size_t(i)] = total;
        txtQtdAcoes[size_t(i)] = quantidade;
        txtPercAcoes[size_t(i)] = percentual;
        acoes->addWidget(grupo);
    }
    auto *layGrade = new QVBoxLayout(grade);
    auto *cabecalho = new QHBoxLayout;
    cabecalho->addWidget(lblTipoParticipacao, 1);
    cabecalho->addWidget(btnIncluiAcionista);
    cabecalho->addWidget(btnExcluiAcionista);
    layGrade->addLayout(cabecalho);
    layGrade->addWidget(grdAcionistas, 1);
    layGrade->addWidget(processo);
    layGrade->addLayout(acoes);

    // --- the explanatory pages
    PA::PaginaExplicativa(bokPreenchimento, PP::AcionistasPulverizado, QStringLiteral("Acionistas: Pulverizado"),
                         QStringLiteral("A empresa selecionada não tem qualquer acionista que possua 5% ou mais do "
                                        "capital social"));
    PA::PaginaExplicativa(bokPreenchimento, PP::ParticipadasPulverizado, QStringLiteral("Participadas: Pulverizado"),
                         QStringLiteral("A empresa selecionada não possui 5% ou mais do capital social de qualquer "
                                        "outra empresa"));
    PA::PaginaExplicativa(bokPreenchimento, PP::AcionistasNA, QStringLiteral("Acionistas: Preenchimento não aplicável"),
                         QStringLiteral("Devido à natureza jurídica da empresa selecionada, não é possível informar "
                                        "seus acionistas"));
    PA::PaginaExplicativa(bokPreenchimento, PP::ParticipadasNA, QStringLiteral("Participadas: Sem participação"),
                         QStringLiteral("A empresa não possui participação acionária permanente em qualquer empresa."));

    // --- the trees
    TRVAcionista = PA::PaginaArvore(bokPreenchimento, PP::OrgAcionista, "TRVAcionista",
                                   QStringLiteral("Para inserir, alterar ou excluir um acionista, utilizar o botão "
                                                  "direito do mouse."),
                                   bbtnImprimeOrgAcion, "bbtnImprimeOrgAcion");
    TRVParticipada = PA::PaginaArvore(bokPreenchimento, PP::OrgParticipada, "TRVParticipada",
                                     QStringLiteral("Para inserir, alterar ou excluir uma participada, utilizando o "
                                                    "botão direito do mouse."),
                                     bbtnImprimeOrgPartic, "bbtnImprimeOrgPartic");
    // The order insert, edit, delete is relied on below, where the handlers are connected to the
    // actions by position; both menus must keep it.
    PPMAcionista = MenuArvore(Janela(), "PPMAcionista",
                           {{"IncluirAcionista1", "Incluir Acionista..."},
                            {"EditarAcionista1", "Editar Acionista..."},
                            {"ExcluirAcionista", "Excluir Acionista..."}});
    PPMParticipada = MenuArvore(Janela(), "PPMParticipada",
                             {{"InserirParticipada1", "Inserir Participada..."},
                              {"AlterarParticipada1", "Alterar Participada..."},
                              {"ExcluirParticipada1", "Excluir Participada..."}});

    auto *layPessoa = new QHBoxLayout;
    layPessoa->addWidget(cmbAcionistas, 1);
    layPessoa->addWidget(txtNomePessoa, 2);
    auto *lay = new QVBoxLayout(pg);
    lay->addLayout(layPessoa);
    lay->addWidget(bokPulverizado);
    lay->addWidget(bokPreenchimento, 1);

    // --- handlers
    vek::ui::connectGuarded(cmbAcionistas, &vek::data::DBLookupComboBox::keyValueChanged, Janela(),
                            [this] { cmbAcionistasClick(); });
    // The four boxes share one handler, which tells the side and the kind of mark from the pointer
    // it is given.
    for (QCheckBox *c : {chkPulverizadoAcionistas, chkNAAcionistas, chkPulverizadoParticipadas, chkNAParticipadas})
        vek::ui::connectGuarded(c, &QCheckBox::toggled, Janela(), [this, c] { chkMarcaClick(c); });
    vek::ui::connectGuarded(btnIncluiAcionista, &QPushButton::clicked, Janela(), [this] { btnIncluiAcionistaClick(); });
    MarcaBotaoExclusao(btnExcluiAcionista);
    vek::ui::connectGuarded(btnExcluiAcionista, &QPushButton::clicked, Janela(), [this] { btnExcluiAcionistaClick(); });
    vek::ui::connectGuarded(dbProcesso, &vek::data::DBLookupComboBox::keyValueChanged, Janela(),
                            [this] { dbProcessoClick(); });
    // Only a notification without a field refreshes the process and the quantities; one that names
    // a field is ignored, so a change to a single value does not reopen their datasets.
    dm_.srcParticipacoes->onDataChange = [this](vek::data::DataSource &, vek::data::Field *campo) {
        if (!campo)
            srcParticipacoesDataChange();
    };
    for (QTreeWidget *a : {TRVAcionista, TRVParticipada}) {
        vek::ui::connectGuarded(a, &QTreeWidget::currentItemChanged, Janela(), [this, a] { TRVParticipacaoChange(a); });
        QMenu *menu = a == TRVAcionista ? PPMAcionista : PPMParticipada;
        // The position arrives in viewport coordinates, which is what itemAt expects and why the
        // viewport, not the tree, maps it to the screen.
        QObject::connect(a, &QWidget::customContextMenuRequested, Janela(), [a, menu](const QPoint &pos) {
            // The item under the pointer becomes current first: TRVParticipacaoChange then updates
            // the index and the menu's entries before the menu opens. A click on the empty area
            // keeps the earlier selection.
            if (QTreeWidgetItem *item = a->itemAt(pos))
                a->setCurrentItem(item);
            menu->exec(a->viewport()->mapToGlobal(pos));
        });
    }
    for (QMenu *menu : {PPMAcionista, PPMParticipada}) {
        // Both menus lead to the same three handlers, which learn from TipoOrganograma which tree
        // they work on.
        const QList<QAction *> a = menu->actions();
        vek::ui::connectGuarded(a.at(0), &QAction::triggered, Janela(), [this] { IncluirParticipacaoClick(); });
        vek::ui::connectGuarded(a.at(1), &QAction::triggered, Janela(), [this] { EditarParticipacaoClick(); });
        vek::ui::connectGuarded(a.at(2), &QAction::triggered, Janela(), [this] { ExcluirParticipacaoClick(); });
    }
    vek::ui::connectGuarded(bbtnImprimeOrgAcion, &QPushButton::clicked, Janela(), [this] { bbtnImprimeOrgClick(); });
    vek::ui::connectGuarded(bbtnImprimeOrgPartic, &QPushButton::clicked, Janela(), [this] { bbtnImprimeOrgClick(); });
}

// While the participations are not open yet, the preparation page stands in for this one until the
// load is done.
void TPaginaAcionistas::AoEntrar()
{
    if (!dm_.srcParticipacoes->dataSet()->isActive()) {
        janela_.MostraPagina(PaginasCadastro::PreparacaoDados);
        // Lets the page just chosen be painted; the load that follows keeps the event loop busy
        // and the old page would stay on the screen.
        QCoreApplication::processEvents();
    }
}

// Reopening the quantities posts the totals and quantities still being typed. The test keeps a
// dataset that was not open from being opened just by leaving the entry.
void TPaginaAcionistas::AoSair()
{
    if (dm_.tblQtdAcoes->isActive())
        AbreQtdAcoes();
}

void TPaginaAcionistas::AoExibir()
{
    cmbAcionistas->setEnabled(true);
}

// One number for each node in the order of ItensOrganograma, so a person who stands in two places
// of the tree comes twice; without a tree the result is empty.
std::vector<qint64> TPaginaAcionistas::PessoasDaArvore() const
{
    std::vector<qint64> r;
    for (const TItemOrganograma &i : ItensOrganograma)
        r.push_back(i.PessoaNo);
    return r;
}

// Returns 0 when nobody is chosen, whether the key is invalid, null or an empty text; callers pass
// that 0 on as a person id.
qint64 TPaginaAcionistas::PessoaEscolhida() const
{
    const QVariant k = cmbAcionistas->keyValue();
    return k.isValid() && !k.isNull() && !k.toString().isEmpty() ? k.toLongLong() : 0;
}

// Undoes what DesabilitaPessoa set. The grid page is provisional: MostraPaginaParticipacao
// replaces it when a mark of the chosen person is checked.
void TPaginaAcionistas::MostraGradeParticipacoes(bool participadas)
{
    lblTipoParticipacao->setText(participadas ? QStringLiteral("Participadas") : QStringLiteral("Acionistas"));
    bokPreenchimento->Mostra(PaginasParticipacao::Grade);
    // The person box is locked by the trees of a later month.
    cmbAcionistas->setEnabled(true);
    cmbAcionistas->setReadOnly(false);
    AplicaCorEdicao(cmbAcionistas, true);
}

void TPaginaAcionistas::MostraArvoreParticipacoes(bool participadas)
{
    // Set before the tree is built, since montaOrganogramaAcioPart derives TipoOrganograma from
    // it.
    ModoParticipadas = participadas;
    DesabilitaPessoa();
    montaOrganogramaAcioPart();
}

// The three settings go together and MostraGradeParticipacoes reverts all three; changing one here
// means changing it there.
void TPaginaAcionistas::DesabilitaPessoa()
{
    cmbAcionistas->setEnabled(false);
    cmbAcionistas->setReadOnly(true);
    AplicaCorEdicao(cmbAcionistas, false);
}

// Rebuilds the person list and everything hanging on the chosen person. It also serves as the
// refresh after an inclusion or a removal, so it tries to keep the person who was chosen.
void TPaginaAcionistas::CarregaParticipacoes(bool participadas)
{
    PessoasLigadas.clear();
    bokPulverizado->setCurrentIndex(participadas ? 1 : 0);
    ModoParticipadas = participadas;
    ColetaPessoasLigadas(*ConexaoBase, EmpresaAtual, MesAnoAtual, 0, participadas, PessoasLigadas);
    // Read before the list is closed and its rows replaced; locate looks for this person in the
    // new list.
    const qint64 lembrada = PessoaEscolhida();

    // The box lists the connected persons (ids read from the table, never typed).
    vek::data::DataSet *e = dm_.sqlEmpresas;
    e->close();
    // The statement's layout is part of the contract: its fourth line must be the person filter.
    // The whole line is replaced, so it can be done at each load; persons 3 and 17 give "  pesID
    // IN (3,17) AND".
    QStringList linhas = e->sql().split(QLatin1Char('\n'));
    linhas[3] = QStringLiteral("  pesID IN (") + PessoasLigadas.join(QLatin1Char(',')) + QStringLiteral(") AND");
    e->setSql(linhas.join(QLatin1Char('\n')));
    DefineParametro(*e, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(*e, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    // A natural person has no shareholders; "X" leaves nobody out.
    DefineParametro(*e, QStringLiteral("Excluir"), participadas ? QStringLiteral("X") : QStringLiteral("F"),
                    vek::FieldType::String);
    e->open();
    // The remembered person may no longer be connected, or none was chosen and the id is 0; the
    // first of the list is taken then.
    if (!e->locate(QStringLiteral("pesID"), lembrada))
        e->first();
    // An empty list leaves an invalid key, which PessoaEscolhida turns into 0.
    cmbAcionistas->setKeyValue(e->isEmpty() ? QVariant() : e->fieldByName(QStringLiteral("pesID")).value());
    // Called directly, so the grid, the marks and the quantities are read again even when the same
    // person stays chosen.
    cmbAcionistasClick();
    // Needs the grid just opened for the person: the process shows only when there is a
    // shareholder row to link it to. For participations Carrega has hidden it already.
    if (!participadas)
        MostraCamposProcesso(!dm_.srcParticipacoes->dataSet()->isEmpty());
}

// Reads everything that depends on the chosen person: the grid, the name and the four marks, then
// the quantities and totals of the grid's row, and last the page to show.
void TPaginaAcionistas::cmbAcionistasClick()
{
    const qint64 pessoa = PessoaEscolhida();
    vek::data::DataSet *grade = dm_.srcParticipacoes->dataSet();
    // Either dataset of the source, shareholders or participations, takes the same three
    // parameters, so this code does not ask for the mode.
    grade->close();
    DefineParametro(*grade, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(*grade, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    DefineParametro(*grade, QStringLiteral("pesID"), pessoa, vek::FieldType::Integer);
    grade->open();

    // The flags as stored (setting the boxes stores nothing).
    vek::sql::Query q(*ConexaoBase, QStringLiteral("SELECT pesRazaoSocial, pesAcionistaPulverizada, "
                                                   "pesAcionistaNaoPreenchida, pesParticipPulverizada, "
                                                   "pesParticipNaoPreenchida FROM Pessoas WHERE entCodigo = :entCodigo "
                                                   "AND mrfMesAno = :mrfMesAno AND pesID = :pesID"));
    q.bind({{QStringLiteral("entCodigo"), EmpresaAtual},
            {QStringLiteral("mrfMesAno"), MesAnoAtual},
            {QStringLiteral("pesID"), pessoa}});
    q.exec();
    // Without a row for the person the name is blank and the four boxes are unchecked; no value is
    // read from the query then.
    const bool achou = q.next();
    txtNomePessoa->setText(achou ? q.value(0).toString() : QString());
    // In the order of the selected columns after the name: box 0 takes column 1,
    // pesAcionistaPulverizada, and box 3 takes column 4, pesParticipNaoPreenchida.
    QCheckBox *const caixas[] = {chkPulverizadoAcionistas, chkNAAcionistas, chkPulverizadoParticipadas,
                                 chkNAParticipadas};
    for (int i = 0; i < 4; ++i) {
        QCheckBox *c = caixas[i];
        // Keeps chkMarcaClick from running, which would query the mark again and could change the
        // page halfway through the loop.
        const QSignalBlocker bloqueio(c);
        c->setChecked(achou && vek::sql::toBool(q.value(i + 1)));
    }
    AbreQtdAcoes();
    AbreTotaisParticipada();
    // Comes last because it decides by the boxes set above.
    MostraPaginaParticipacao();
}

// The page follows from the side, the two marks of that side and the month. The person box is only
// locked here, when a tree is shown; MostraGradeParticipacoes unlocks it.
void TPaginaAcionistas::MostraPaginaParticipacao()
{
    const bool p = ModoParticipadas;
    const QString pagina = PaginaParticipacao(p, (p ? chkPulverizadoParticipadas : chkPulverizadoAcionistas)->isChecked(),
                                              (p ? chkNAParticipadas : chkNAAcionistas)->isChecked(), MesAnoAtual);
    bokPreenchimento->Mostra(pagina);
    if (pagina == PaginasParticipacao::OrgAcionista || pagina == PaginasParticipacao::OrgParticipada)
        DesabilitaPessoa();
}

void TPaginaAcionistas::chkMarcaClick(QCheckBox *caixa)
{
    const bool participacoes = caixa == chkPulverizadoParticipadas || caixa == chkNAParticipadas;
    const bool pulverizado = caixa == chkPulverizadoAcionistas || caixa == chkPulverizadoParticipadas;
    const int tipo = participacoes ? ArvoreParticipadas : ArvoreAcionistas;
    const qint64 pessoa = PessoaEscolhida();
    const char *coluna = participacoes ? (pulverizado ? "pesParticipPulverizada" : "pesParticipNaoPreenchida")
                                       : (pulverizado ? "pesAcionistaPulverizada" : "pesAcionistaNaoPreenchida");
    // The stored mark is compared with the box, so a toggle that brings no change writes nothing.
    const bool gravada = vek::sql::toBool(ConexaoBase->scalar(
        QStringLiteral("SELECT %1 FROM Pessoas WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                       "AND pesID = :pesID")
            .arg(QLatin1String(coluna)),
        {{QStringLiteral("entCodigo"), EmpresaAtual},
         {QStringLiteral("mrfMesAno"), MesAnoAtual},
         {QStringLiteral("pesID"), pessoa}}));
    const bool marcada = caixa->isChecked();
    if (marcada == gravada)
        return;
    // Only checking can be refused: a mark saying there is nothing to list contradicts holdings
    // that exist. Unchecking goes straight to the write.
    if (marcada) {
        vek::data::DataSet *grade = dm_.srcParticipacoes->dataSet();
        // Rows of the grid count only in months before the trees; a stored tree of this kind
        // counts in any month and is read only when the first test fails.
        const bool existem = (MesAnoAtual < InicioArvoresParticipacao && grade->isActive() && !grade->isEmpty())
                             || CarregaArvoreParticipacoes(*ConexaoBase, EmpresaAtual, MesAnoAtual, tipo).has_value();
        if (existem) {
            {
                // The box goes back without calling this handler again. The inner block ends the
                // silence before the message is shown.
                const QSignalBlocker bloqueio(caixa);
                caixa->setChecked(false);
            }
            vek::ui::showError(MensagemMarcaRecusada(tipo, pulverizado), Janela());
            return;
        }
    }
    GravaMarcaParticipacao(*ConexaoBase, EmpresaAtual, MesAnoAtual, pessoa, tipo, pulverizado, marcada);
    // The two marks of a side exclude each other: checking "Pulverizado" unchecks the
    // not-applicable box and the reverse. The signal is blocked so the other box does not start a
    // write of its own.
    if (marcada) {
        QCheckBox *outra = participacoes ? (pulverizado ? chkNAParticipadas : chkPulverizadoParticipadas)
                                         : (pulverizado ? chkNAAcionistas : chkPulverizadoAcionistas);
        const QSignalBlocker bloqueio(outra);
        outra->setChecked(false);
    }
    MostraPaginaParticipacao();
}

// Follows the current row of the grid: panels, process, quantities and, for participations, the
// totals.
void TPaginaAcionistas::srcParticipacoesDataChange()
{
    vek::data::DataSet *grade = dm_.srcParticipacoes->dataSet();
    if (!grade || !grade->isActive())
        return;
    // Without a holding there is no row the quantities could belong to.
    for (QGroupBox *p : pnlClassesAcoes)
        p->setEnabled(!grade->isEmpty());
    // An empty grid gives an invalid value, which clears both the process box and its description,
    // just as a holding without a process does.
    const QVariant ats = grade->isEmpty() ? QVariant() : grade->fieldByName(QStringLiteral("atsid")).value();
    dbProcesso->setKeyValue(ats);
    if (vek::sql::isNull(ats))
        edtProcesso->clear();
    else
        edtProcesso->setText(dm_.qryAtoProcesso->isActive()
                                 ? dm_.qryAtoProcesso->lookup(QStringLiteral("ATSID"), ats, QStringLiteral("ATODESCRICAO"))
                                       .toString()
                                 : QString());
    AbreQtdAcoes();
    // Among participations each row is another held company with its own totals. Among
    // shareholders the held company is the chosen person, the same for all rows, so the totals
    // opened by cmbAcionistasClick still hold.
    if (ModoParticipadas)
        AbreTotaisParticipada();
}



void TPaginaAcionistas::AbreQtdAcoes()
{
    vek::data::DataSet *grade = dm_.srcParticipacoes->dataSet();
    // A missing, closed or empty grid counts as having no holding, and both ids below become -1.
    const bool tem = grade && grade->isActive() && !grade->isEmpty();
    // The totals typed with the quantities are stored with them.
    PA::PostaOuCancela(dm_.tblTotaisParticip);
    // The quantities belong to the pair: shareholder 17 of company 3 is opened with 17 and 3. An
    // edit pending for the previous pair is stored before the parameters change.
    PA::Reabre(dm_.tblQtdAcoes,
              {{QStringLiteral("entCodigo"), EmpresaAtual},
               {QStringLiteral("mrfMesAno"), MesAnoAtual},
               {QStringLiteral("PesIDAcionista"),
                tem ? grade->fieldByName(QStringLiteral("pesIDAcionista")).asInteger() : qint64(-1)},
               {QStringLiteral("PesIDParticipada"),
                tem ? grade->fieldByName(QStringLiteral("pesIDParticipada")).asInteger() : qint64(-1)}});
}

void TPaginaAcionistas::AbreTotaisParticipada()
{
    vek::data::DataSet *grade = dm_.srcParticipacoes->dataSet();
    const bool tem = grade && grade->isActive() && !grade->isEmpty();
    // The totals hang on the held company alone, so the shareholder is no parameter here.
    PA::Reabre(dm_.tblTotaisParticip,
              {{QStringLiteral("entCodigo"), EmpresaAtual},
               {QStringLiteral("mrfMesAno"), MesAnoAtual},
               {QStringLiteral("PesIDParticipada"),
                tem ? grade->fieldByName(QStringLiteral("pesIDParticipada")).asInteger() : qint64(-1)}});
}

// The argument is the position in PA::Classes, 0 to 2. It runs for values loaded from the datasets
// as well as for typed ones, since textChanged reports both.
void TPaginaAcionistas::AcoesChange(int classe)
{
    const size_t i = size_t(classe);
    MostraPercentualAcoes(txtPercAcoes[i], txtTotalAcoes[i], txtQtdAcoes[i]);
}

void TPaginaAcionistas::btnIncluiAcionistaClick()
{
    const qint64 pessoa = PessoaEscolhida();
    // A result of 0 or less includes nobody; the lists are read again all the same.
    const qint64 escolhida = TfrmIncluiPessoa::EscolhePessoa(EmpresaAtual, pessoa, ModoParticipadas, MesAnoAtual);
    const AmpulhetaEscopo ampulheta;
    // Reopening both datasets stores what was being typed before the new holding is written and
    // the grid is reloaded.
    AbreTotaisParticipada();
    AbreQtdAcoes();
    if (escolhida > 0) {
        // The shareholder goes first and the held company second: with person 3 on the screen and
        // 17 picked, participations pass 3 and 17, shareholders 17 and 3.
        if (ModoParticipadas)
            IncluiParticipacaoGrade(*ConexaoBase, EmpresaAtual, MesAnoAtual, pessoa, escolhida);
        else
            IncluiParticipacaoGrade(*ConexaoBase, EmpresaAtual, MesAnoAtual, escolhida, pessoa);
    }
    CarregaParticipacoes(ModoParticipadas);
}

void TPaginaAcionistas::btnExcluiAcionistaClick()
{
    vek::data::DataSet *grade = dm_.srcParticipacoes->dataSet();
    if (!grade->isActive() || grade->isEmpty())
        return;
    // Dropped rather than stored: the edits belong to the holding about to go, and reopening the
    // datasets later would post them.
    for (vek::data::DataSet *d : {dm_.tblQtdAcoes, dm_.tblTotaisParticip})
        if (d->isActive() && d->isEditing())
            d->cancel();
    // The person listed in the row, at the other end of the holding from the one in the person
    // box.
    const qint64 excluida =
        grade->fieldByName(ModoParticipadas ? QStringLiteral("pesIDParticipada") : QStringLiteral("pesIDAcionista"))
            .asInteger();
    // Worked out before asking, because the result decides which question is put and which
    // holdings stay.
    const TRemocaoParticipacao r = PreparaRemocaoParticipacao(*ConexaoBase, EmpresaAtual, MesAnoAtual, excluida);
    // Only the holding shown goes: still asked, as every delete is.
    if (r.Pergunta() ? vek::ui::askYesNo(MsgRemocaoParticipacao, Janela())
                     : ConfirmaExclusao(QStringLiteral("Confirma a exclusão do registro ?"), Janela())) {
        // Closed first, so no row of the removed holding is left open and the reload finds nothing
        // of it to post.
        dm_.tblQtdAcoes->close();
        // Receives the holdings to keep, not those to remove, so the list must come from the same
        // company and month.
        ExcluiParticipacoesForaDe(*ConexaoBase, EmpresaAtual, MesAnoAtual, r.Mantidas);
    }
    // Runs after a refusal too, which reopens the datasets whose edits were cancelled above.
    CarregaParticipacoes(ModoParticipadas);
}

void TPaginaAcionistas::dbProcessoClick()
{
    vek::data::DataSet *grade = dm_.srcParticipacoes->dataSet();
    const QVariant ats = dbProcesso->keyValue();
    // An empty key also arrives when a row without a process is shown; it writes nothing, so the
    // stored link is not touched.
    if (vek::sql::isNull(ats) || !grade->isActive() || grade->isEmpty())
        return;
    VinculaProcesso(*ConexaoBase, EmpresaAtual, MesAnoAtual, grade->fieldByName(QStringLiteral("pesIDAcionista")).asInteger(),
                    grade->fieldByName(QStringLiteral("pesIDParticipada")).asInteger(), ats.toLongLong());
    // The grid is read again so its row carries the new process, from which
    // srcParticipacoesDataChange fills the description.
    cmbAcionistasClick();
}

// Registers the total and quantity boxes under section 1 for participations and 0 for
// shareholders. The names must equal the object names given in the constructor, such as
// txtQtdAcoesPNSV.
void TPaginaAcionistas::RegistraCamposAcoes(bool participadas)
{
    const int secao = participadas ? 1 : 0;
    for (const PA::ClasseAcoes &c : PA::Classes) {
        janela_.Janela().RegistraCampo(QStringLiteral("txtTotalAcoes") + QLatin1String(c.sufixo), QStringLiteral("Pessoas"),
                      QLatin1String(c.total), QString(), secao);
        janela_.Janela().RegistraCampo(QStringLiteral("txtQtdAcoes") + QLatin1String(c.sufixo), QStringLiteral("ParticipacoesAcionarias"),
                      QLatin1String(c.quantidade), QString(), secao);
    }
    // Without a main window the fields stay registered and only the decoration is left out.
    if (TServicosPrincipal *principal = Principal())
        principal->DecoraCampos(Janela(), &janela_.Janela());
}

// --- the shareholder and participation trees -------------------------------------------------

QTreeWidget *TPaginaAcionistas::ArvoreParticipacao() const
{
    return TipoOrganograma == ArvoreParticipadas ? TRVParticipada : TRVAcionista;
}

// "Pulverizado" or the not-applicable box of the tree's kind is checked.
bool TPaginaAcionistas::MarcaDaArvore() const
{
    if (TipoOrganograma == ArvoreParticipadas)
        return chkPulverizadoParticipadas->isChecked() || chkNAParticipadas->isChecked();
    return chkPulverizadoAcionistas->isChecked() || chkNAAcionistas->isChecked();
}

// Rebuilds the tree of the current side together with ItensOrganograma, the list by which the menu
// handlers find the persons of a node.
void TPaginaAcionistas::montaOrganogramaAcioPart()
{
    // From here on the tree handlers go by TipoOrganograma, not by ModoParticipadas.
    TipoOrganograma = ModoParticipadas ? ArvoreParticipadas : ArvoreAcionistas;
    QTreeWidget *arvore = ArvoreParticipacao();
    // Clearing and filling would otherwise report changes of the current item while the list does
    // not match the tree yet.
    const QSignalBlocker bloqueio(arvore);
    arvore->clear();
    // Reset by hand, since the blocked signal does not do it; an index of the old tree could point
    // to another node of the new one.
    IndiceSelecionado = 0;
    ItensOrganograma.clear();
    // No stored tree gives no value: the tree and the list stay empty, and the menu is still
    // prepared for a first inclusion.
    const std::optional<TNoArvore> raiz = CarregaArvoreParticipacoes(*ConexaoBase, EmpresaAtual, MesAnoAtual,
                                                                     TipoOrganograma);
    // Each node is appended as it is numbered. The handlers use the node's number as a subscript
    // of the list, so the numbers must start at 0 and follow the order of the calls.
    if (raiz)
        PreencheArvore(arvore, *raiz, [this](const TNoArvore &no, int indice) {
            ItensOrganograma.push_back({indice, no.Unoid, no.PessoaNo, no.PessoaLigada});
        });
    // Needed here because the blocked signal does not bring the menu up to date.
    MontaPopupParticipacao();
}

// The number comes from the node's user data. No current item gives 0, the same as the first node,
// and the edit and delete handlers refuse 0.
void TPaginaAcionistas::TRVParticipacaoChange(QTreeWidget *arvore)
{
    QTreeWidgetItem *item = arvore->currentItem();
    IndiceSelecionado = item ? item->data(0, Qt::UserRole).toInt() : 0;
    SiglaSelecionada = item ? item->text(0) : QString();
    if (arvore == TRVParticipada)
        QtdRelacionamentos = 1;
    MontaPopupParticipacao();
}

void TPaginaAcionistas::MontaPopupParticipacao()
{
    const size_t i = size_t(IndiceSelecionado);
    // The tests run from left to right: the person is looked up only for a node other than the
    // first that is in the list, which spares a query and keeps the subscript in range.
    const bool fisica = IndiceSelecionado != 0 && i < ItensOrganograma.size()
                        && IsPesFisica(*ConexaoBase, EmpresaAtual, MesAnoAtual, ItensOrganograma[i].PessoaNo);
    MostraMenuArvore(TipoOrganograma == ArvoreParticipadas ? PPMParticipada : PPMAcionista,
                  MenuArvoreParticipacao(IndiceSelecionado, MarcaDaArvore(), fisica));
}

void TPaginaAcionistas::IncluirParticipacaoClick()
{
    const size_t i = size_t(IndiceSelecionado);
    // With an empty tree a blank item is passed, so the first person can be included without a
    // node to hang on.
    const TItemOrganograma item = i < ItensOrganograma.size() ? ItensOrganograma[i] : TItemOrganograma{};
    AbreCadAcionistaParticipada(TipoOrganograma, QStringLiteral("inserir"), item.PessoaNo, item.Unoid, 0);
    // The tree is read again because the inclusion may have added nodes, which changes the numbers
    // of the others.
    montaOrganogramaAcioPart();
}

void TPaginaAcionistas::EditarParticipacaoClick()
{
    const size_t i = size_t(IndiceSelecionado);
    // The first node, which is also what no selection gives, cannot be edited; the second test
    // covers an empty list.
    if (IndiceSelecionado == 0 || i >= ItensOrganograma.size())
        return;
    const TItemOrganograma item = ItensOrganograma[i];
    // The linked person goes first and the node's own person last, the reverse of an inclusion,
    // which passes the node's person first and 0 last.
    AbreCadAcionistaParticipada(TipoOrganograma, QStringLiteral("alterar"), item.PessoaLigada, 0, item.PessoaNo);
}

void TPaginaAcionistas::ExcluirParticipacaoClick()
{
    const size_t i = size_t(IndiceSelecionado);
    if (IndiceSelecionado == 0 || i >= ItensOrganograma.size())
        return;
    if (vek::ui::messageBox(MsgExclusaoPessoaArvore(SiglaSelecionada), vek::ui::MessageType::Confirmation,
                            vek::ui::Buttons::OkCancel, CaptionAtencao, Janela())
        != vek::ui::Answer::Ok)
        return;
    // A copy, since rebuilding the tree below clears the list it comes from.
    const TItemOrganograma item = ItensOrganograma[i];
    const bool acionistas = TipoOrganograma == ArvoreAcionistas;
    // Shareholder first, held company second in both trees: node 17 linked to 3 goes as 17 and 3
    // among shareholders, as 3 and 17 among participations.
    ExcluiNoParticipacao(*ConexaoBase, {EmpresaAtual, MesAnoAtual, TipoOrganograma}, item.Unoid,
                         acionistas ? item.PessoaNo : item.PessoaLigada, acionistas ? item.PessoaLigada : item.PessoaNo);
    montaOrganogramaAcioPart();
    QtdRelacionamentos = 1;
    MontaPopupParticipacao();
}

void TPaginaAcionistas::bbtnImprimeOrgClick()
{
    // Both print buttons come here; the kind of the tree last built decides which one is printed.
    if (TipoOrganograma == ArvoreParticipadas)
        ImprimeOrgParticipada(janela_.TituloPagina(), true);
    else
        ImprimeOrgAcionista(janela_.TituloPagina(), true);
}


void TPaginaAcionistas::MostraCamposProcesso(bool mostra)
{
    lblProcesso->setVisible(mostra);
    dbProcesso->setVisible(mostra);
    edtProcesso->setVisible(mostra);
    // The description is not bound, so a text left from an earlier holding has to be cleared when
    // no process is chosen.
    if (mostra && !dbProcesso->keyValue().isValid())
        edtProcesso->clear();
}

// Does nothing unless entry 9 or 10 is the current one, so the number is one of the two when the
// side is derived from it.
void TPaginaAcionistas::Carrega()
{
    // The entry is the current one: the page loads once its check passed.
    if (janela_.EntradaAtual() != 9 && janela_.EntradaAtual() != 10)
        return;
    const bool participadas = janela_.EntradaAtual() == 10;
    // Exchanged before anything else, since the methods below reach the participations through
    // this source.
    dm_.srcParticipacoes->setDataSet(participadas ? dm_.sqlParticipadas : dm_.sqlAcionistas);
    // The month decides the form: any month before InicioArvoresParticipacao has the grid, that
    // month itself and later ones the tree.
    if (MesAnoAtual < InicioArvoresParticipacao) {
        if (participadas)
            MostraCamposProcesso(false);
        MostraGradeParticipacoes(participadas);
        RegistraCamposAcoes(participadas);
    } else {
        MostraArvoreParticipacoes(participadas);
    }
    // Last in both forms: it loads the marks of the person, and these may replace the grid or the
    // tree with an explanatory page.
    CarregaParticipacoes(participadas);
}
