/*
 * Runs the window where a company's balance sheet, statements and related lists are filled for one
 * reference month. The constructor builds an outline beside a notebook, and page objects
 * registered under the notebook's page names load and save the data. Choosing an outline item goes
 * through outPaginasClick, which checks whether the item applies to the month and market, saves
 * the grid of the old quadro, then loads and shows the new one. quadroAtual_ says which quadro the
 * grids hold, so saving must come before it changes. A change of company or month runs the same
 * path again, and closing saves without loading.
 */
#include "operations/Balanco.h"

#include "frame/Caderno.h"
#include "frame/ConfigValidacao.h"
#include "frame/Controles.h"
#include "frame/Esboco.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "frame/GradeCatalogo.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/KERVODBGrid.h"
#include "frame/Principal.h"
#include "frame/QuadrosVigentes.h"
#include "operations/BalancoLigadas.h"
#include "operations/BalancoPaginas.h"
#include "operations/BalancoRegras.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Both are static, so every instance of the window shares them and itemAnterior_ outlives a closed
// window. The start value -1 means nothing was chosen yet; it fails the 1 to ItensBalanco test in
// outPaginasClick, so no item is restored from it.
int TfrmBalanco::itemAnterior_ = -1;
bool TfrmBalanco::tratandoSelecao_ = false;

namespace balanco_detail {

// The quadro ids handed to the validation as one comma-separated list. The validate button passes
// the whole list, whatever item is shown, so a quadro absent from it is not asked for there.
const QString Quadros = QStringLiteral("140,6,34,128,7,35,129,8,36,130,37,38,66,40,41,44,222,223,338");

} // namespace balanco_detail

TfrmBalanco::TfrmBalanco(QWidget *owner) : TFormVEKMDI(owner)
{
    using namespace balanco_detail;
    setObjectName(QStringLiteral("frmBalanco"));
    setWindowTitle(QStringLiteral("Balanços / Demonstrações"));
    QuadroBase = 140;
    ValidaQuadros = Quadros;

    vek::sql::Connection &db = *ConexaoBase;
    // The datasets are children of the window, which destroys them. They are only created here;
    // the lists are opened by their pages and sqlItensMut by CarregaItensMutacoes, once its
    // parameters are set.
    auto consulta = [this, &db](const char *nome, const QString &sql) {
        auto *d = new vek::data::DataSet(db, sql, this);
        d->setObjectName(QLatin1String(nome));
        return d;
    };
    TGradeCatalogo itensMutacoes; // the fields alone, those that are items
    itensMutacoes.FiltroSuperNormal = true;
    sqlItensMut = consulta("sqlItensMut", SqlGradeCatalogo(itensMutacoes).Fonte);
    sqlItensMut->setReadOnly(true);
    dtsItensMut = new vek::data::DataSource(sqlItensMut, this);
    // Pessoas is matched on month and entity as well as on pesID. With pesID alone, a person
    // registered in several months would give one line per month.
    cdsLigadas = consulta("cdsLigadas",
                          QStringLiteral("SELECT LI.entCodigo, LI.mrfMesAno, LI.pesID, P.pesCPFCGC, P.pesRazaoSocial, "
                                         "LI.entlGrauRel, LI.entlDireitos, LI.entlObrigacoes, LI.entlReceitas, "
                                         "LI.entlDespesas, LI.entlTotal "
                                         "FROM EntidadesLigadas LI INNER JOIN Pessoas P ON P.pesID = LI.pesID "
                                         "  AND P.mrfMesAno = LI.mrfMesAno AND P.entCodigo = LI.entCodigo "
                                         "WHERE LI.entCodigo = :entCodigo AND LI.mrfMesAno = :mrfMesAno "
                                         "ORDER BY P.pesCPFCGC, P.pesRazaoSocial, LI.entlGrauRel"));
    // Acoes is matched by its code alone, unlike Pessoas above. The same share can appear in
    // several lines of a company's portfolio, told apart by carSeq, which is why carSeq is read
    // though the grid has no column for it.
    cdsCartAcoes = consulta("cdsCartAcoes",
                            QStringLiteral("SELECT C.entCodigo, C.mrfMesAno, C.acCodigo, A.acBolsa, A.acNomeFantasia, C.carSeq, "
                                           "C.carEstadoDireito, C.carQtdAcPossuidas, C.carCustoContabil, C.carCustoMedio, "
                                           "C.carValorCotMedia, C.carDataCotMedia, C.carValorMercado, C.carValorLucroPerda "
                                           "FROM CarteirasAcoes C INNER JOIN Acoes A ON A.acCodigo = C.acCodigo "
                                           "WHERE C.entCodigo = :entCodigo AND C.mrfMesAno = :mrfMesAno "
                                           "ORDER BY C.acCodigo, A.acBolsa, A.acNomeFantasia, C.carQtdAcPossuidas, "
                                           "C.carCustoContabil"));

    // --- the outline: two headings with their quadros below them
    std::vector<TEntradaEsboco> entradas;
    // Outline items count from 1, so the loop runs to ItensBalanco inclusive. Headings go in at
    // level 1 and quadros at level 2, which puts each quadro under the heading before it.
    for (int i = 1; i <= ItensBalanco; ++i)
        entradas.push_back({QString::fromUtf8(ItemBalanco(i).Texto), ItemTitulo(i) ? 1 : 2});
    TEsboco esboco = MontaEsboco(this, entradas, {275, 26, true});
    outPaginas = esboco.outPaginas;
    pnlNomePagina = esboco.pnlNomePagina;
    bokDados = esboco.bokDados;
    std::copy(esboco.Itens.begin(), esboco.Itens.end(), itens_.begin());

    // --- the pages
    grpQBalPatri = new TKERVODBCtrlGridVEKTipo1(this);
    grpQBalPatri->setObjectName(QStringLiteral("grpQBalPatri"));
    btnDesfazer = controles::Botao(this, "btnDesfazer", QStringLiteral("&Desfazer"),
                                   QStringLiteral("Desfaz as alterações não gravadas"));
    PaginaGrade(PaginasBalanco::Balanco, grpQBalPatri, btnDesfazer,
                {QStringLiteral("Nome da Conta"), QStringLiteral("Societária")});

    pnlMutacoes = new QGroupBox(QStringLiteral("Item:  "), this);
    pnlMutacoes->setObjectName(QStringLiteral("pnlMutacoes"));
    cmbItemMut = new vek::data::DBLookupComboBox(pnlMutacoes);
    cmbItemMut->setObjectName(QStringLiteral("cmbItemMut"));
    cmbItemMut->setListSource(dtsItensMut);
    cmbItemMut->setKeyField(QStringLiteral("cmpID"));
    cmbItemMut->setListField(QStringLiteral("cmpTitulo"));
    (new QHBoxLayout(pnlMutacoes))->addWidget(cmbItemMut);
    grpQMutacoes = new TKERVODBCtrlGridVEKTipo1(this);
    grpQMutacoes->setObjectName(QStringLiteral("grpQMutacoes"));
    btnApaga = controles::Botao(this, "btnApaga", QStringLiteral("Apagar"), QStringLiteral("Apaga os valores do item"));
    PaginaGrade(PaginasBalanco::Mutacoes, grpQMutacoes, btnApaga,
                {QStringLiteral("Nome da Conta"), QStringLiteral("Societária")}, pnlMutacoes);

    grpQDemonst = new TKERVODBCtrlGridVEKTipo1(this);
    grpQDemonst->setObjectName(QStringLiteral("grpQDemonst"));
    btnDesfazer1 = controles::Botao(this, "btnDesfazer1", QStringLiteral("&Desfazer"),
                                    QStringLiteral("Desfaz as alterações não gravadas"));
    PaginaGrade(PaginasBalanco::Solvencia, grpQDemonst, btnDesfazer1,
                {QStringLiteral("Nome da Conta"), QStringLiteral("Societária")});

    // The balance sheet's grid takes the source of its quadro (or model) at
    // each load; the others are the catalogue's source as it stands.
    TGradeCatalogo balanco;
    // One setting serves both the balance sheet and the solvency grid: the two store their values
    // in the same table under the same keys. A change here therefore affects both.
    balanco.Tabela = QStringLiteral("ValoresBalanDemon");
    balanco.Chaves = {QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno"), QStringLiteral("valSituPlano")};
    balanco.Numerar = true;
    ConfiguraGradeCatalogo(*this, grpQBalPatri, balanco);
    // Runs for a control of the grid and looks at the cmpID on which the grid's source stands at
    // that moment. If that field is a read-only one of the statement, its number box is locked;
    // controls of other kinds are left alone.
    ConfiguraGradeCatalogo(*this, grpQDemonst, balanco, [this](QWidget *controle) {
        if (CampoSomenteLeituraDemonstrativo(
                int(grpQDemonst->ParamSQLSource()->fieldByName(QStringLiteral("cmpID")).asInteger())))
            if (auto *e = qobject_cast<TKERVOFloatEdit *>(controle))
                e->setReadOnly(true);
    });
    TGradeCatalogo mutacoes;
    mutacoes.Tabela = QStringLiteral("ValoresMutacoes");
    mutacoes.Chaves = {QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno"), QStringLiteral("cmpIDMutacoes")};
    mutacoes.FiltroSuperNormal = true;
    mutacoes.Numerar = true;
    ConfiguraGradeCatalogo(*this, grpQMutacoes, mutacoes);
    // These are the grids' own queries, not copies. Setting the SQL of sqlSourceBalanco in
    // CarregaGrade therefore changes what grpQBalPatri loads.
    sqlSourceBalanco = grpQBalPatri->ParamSQLSource();
    sqlSourceSolvencia = grpQDemonst->ParamSQLSource();
    sqlSourceMutacoes = grpQMutacoes->ParamSQLSource();
    sqlExcluiBalanco = grpQBalPatri->ParamSQLDelete();
    sqlInsereBalanco = grpQBalPatri->ParamSQLInsert();
    sqlExcluiMutacoes = grpQMutacoes->ParamSQLDelete();
    sqlInsereMutacoes = grpQMutacoes->ParamSQLInsert();
    // The undo buttons follow the edits: a change in the grid enables its button, and undoing or
    // changing quadro disables it. The changes grid has no undo; its button clears the values
    // instead.
    grpQBalPatri->OnChange = [this](QObject *) { btnDesfazer->setEnabled(true); };
    grpQDemonst->OnChange = [this](QObject *) { btnDesfazer1->setEnabled(true); };

    {
        QWidget *p = CriaPagina(PaginasBalanco::PassivoNaoOperacional);
        auto *lay = new QVBoxLayout(p);
        lay->addWidget(CabecalhoColunas(
            p, {QStringLiteral("Nome da Conta"), QStringLiteral("Societária"), QStringLiteral("Justificativa")}));
        // Left empty here. The page's lines are built by its page object each time the item is
        // chosen, see outPaginasClick.
        Panel2 = new QWidget(p);
        Panel2->setObjectName(QStringLiteral("Panel2"));
        auto *layPainel = new QVBoxLayout(Panel2);
        layPainel->setContentsMargins(0, 0, 0, 0);
        lay->addWidget(Panel2, 1);
        btnIncluiContador = new QToolButton(p);
        btnIncluiContador->setObjectName(QStringLiteral("btnIncluiContador"));
        btnIncluiContador->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        btnIncluiContador->setToolTip(QStringLiteral("Justificativa"));
        btnIncluiContador->hide();
    }
    popMn = new QMenu(this);
    popMn->setObjectName(QStringLiteral("popMn"));
    Regrasassociadas1 = popMn->addAction(QStringLiteral("Regras associadas"));
    Regrasassociadas1->setObjectName(QStringLiteral("Regrasassociadas1"));
    connect(Regrasassociadas1, &QAction::triggered, this,
            [this] { vek::ui::runGuarded([this] { Regrasassociadas1Click(); }, this); });

    PaginaTexto(PaginasBalanco::Semestral, QStringLiteral("Esta tela somente está disponível para os meses de junho e dezembro"));
    PaginaTexto(PaginasBalanco::Vigencia, QStringLiteral("O quadro não está disponível para o mercado ressegurador."));
    PaginaTexto(PaginasBalanco::SomenteSeguro,
                QStringLiteral("Este quadro encontra-se disponível somente para o mercado de Seguros"));
    PaginaTexto(PaginasBalanco::NoHabCap, QStringLiteral("Este quadro está habilitado somente para o mercado de Capitalização"));
    PaginaTexto(PaginasBalanco::NoHabPrev, QStringLiteral("Este quadro está habilitado somente para o mercado de Previdência"));
    PaginaTexto(PaginasBalanco::NoHabSeg, QStringLiteral("Este quadro está habilitado somente para o mercado de Seguros"));
    PaginaTexto(PaginasBalanco::NoHabSegPrev,
                QStringLiteral("Este quadro está habilitado somente para o mercado de Seguros ou Previdência"));
    PaginaTexto(PaginasBalanco::NoHabResseg,
                QStringLiteral("Este quadro está habilitado somente para o mercado de Resseguradoras"));

    FrameFiltroCadastro1 = new TFrameFiltroCadastro(this);
    FrameFiltroCadastro1->setObjectName(QStringLiteral("FrameFiltroCadastro1"));
    FrameFiltroCadastro2 = new TFrameFiltroCadastro(this);
    FrameFiltroCadastro2->setObjectName(QStringLiteral("FrameFiltroCadastro2"));
    // Both frames are created as children of the window and then moved into a notebook page of
    // their own, with no margins so that they fill it.
    for (auto [nome, frame] : {std::pair{&PaginasBalanco::EmpresasLigadas, FrameFiltroCadastro1},
                               std::pair{&PaginasBalanco::CarteiraAcoes, FrameFiltroCadastro2}}) {
        QWidget *p = CriaPagina(*nome);
        auto *lay = new QVBoxLayout(p);
        lay->setContentsMargins(0, 0, 0, 0);
        frame->setParent(p);
        lay->addWidget(frame);
    }

    // --- the data pages, by their notebook names
    {
        using namespace PaginasBalanco;
        // Each name must be the one its notebook page was created with: Situacao returns a single
        // name, used both to find the page object here and to show the page in bokDados. The pages
        // that only show a text have no object, so a lookup of their name must allow for null.
        paginas_.Registra(Balanco, std::make_unique<TPaginaBalanco>(*this, grpQBalPatri));
        paginas_.Registra(Mutacoes, std::make_unique<TPaginaMutacoes>(*this, grpQMutacoes));
        paginas_.Registra(Solvencia, std::make_unique<TPaginaGradeBalanco>(*this, grpQDemonst));
        paginas_.Registra(PassivoNaoOperacional, std::make_unique<TPaginaPassivoNaoOperacional>(*this));
        paginas_.Registra(EmpresasLigadas, std::make_unique<TPaginaListaBalanco>(cdsLigadas));
        paginas_.Registra(CarteiraAcoes, std::make_unique<TPaginaListaBalanco>(cdsCartAcoes));
    }
    // Has to come after the registrations and the creation of the two frames, because it takes the
    // list pages from paginas_ and sets up the frames' grids.
    ConfiguraListas();

    // --- the window
    FechaEsboco(this, esboco, QStringLiteral("Grava e valida os quadros do balanço"), QStringLiteral("Fecha a janela"),
                {780, 440}, {[this] { outPaginasClick(); }, [this] { btnValidarClick(); }, [this] { btnSairClick(); }});
    // FechaEsboco creates these two buttons, so they can only be copied after it; the outline and
    // the notebook were copied earlier, from what MontaEsboco returned.
    btnValidar = esboco.btnValidar;
    btnSair = esboco.btnSair;
    vek::ui::connectGuarded(btnDesfazer, &QPushButton::clicked, this, [this] { btnDesfazerClick(); });
    vek::ui::connectGuarded(btnDesfazer1, &QPushButton::clicked, this, [this] { btnDesfazer1Click(); });
    vek::ui::connectGuarded(btnApaga, &QPushButton::clicked, this, [this] { LimpaGrade(); });
    vek::ui::connectGuarded(cmbItemMut, &vek::data::DBLookupComboBox::keyValueChanged, this,
                            [this] { cmbItemMutClick(); });
    // Esc undoes on the page whose button it is.
    for (QPushButton *b : {btnDesfazer, btnDesfazer1}) {
        // The shortcut belongs to the page, since PaginaGrade made the page the button's parent,
        // and it acts only while the focus is inside that page. That keeps the two Esc shortcuts
        // from competing for the same key.
        auto *atalho = new QShortcut(QKeySequence(Qt::Key_Escape), b->parentWidget(), nullptr, nullptr,
                                     Qt::WidgetWithChildrenShortcut);
        connect(atalho, &QShortcut::activated, b, [b] {
            if (b->isEnabled())
                b->click();
        });
    }
    // Nothing has been edited yet. This stands after the grids are set up, and from here on
    // OnChange decides.
    btnDesfazer->setEnabled(false);
    btnDesfazer1->setEnabled(false);
    MostraPagina(PaginasBalanco::Balanco);
}

TfrmBalanco::~TfrmBalanco() = default;

QWidget *TfrmBalanco::CriaPagina(const QString &nome)
{
    return bokDados->CriaPagina(nome);
}

QWidget *TfrmBalanco::PaginaTexto(const QString &nome, const QString &texto)
{
    return bokDados->PaginaAviso(nome, texto);
}

// Stacks the page from top to bottom: the optional panel, the column captions, the grid taking all
// spare height, and the button line. The grid, the button and the panel become children of the
// page, whatever parent they were created with.
QWidget *TfrmBalanco::PaginaGrade(const QString &nome, TKERVODBCtrlGridVEKTipo1 *grade, QPushButton *botao,
                                  const QStringList &titulos, QWidget *acima)
{
    QWidget *p = CriaPagina(nome);
    auto *lay = new QVBoxLayout(p);
    if (acima) {
        acima->setParent(p);
        lay->addWidget(acima);
    }
    lay->addWidget(CabecalhoColunas(p, titulos));
    grade->setParent(p);
    lay->addWidget(grade, 1);
    botao->setParent(p);
    lay->addLayout(controles::LinhaBotoes({}, {botao}));
    return p;
}

void TfrmBalanco::MostraPagina(const QString &nome)
{
    bokDados->Mostra(nome);
}

QString TfrmBalanco::PaginaAtual() const
{
    return bokDados->Mostrada();
}

// The item's number is kept in the UserRole data of its outline node. Numbers start at 1, so 0 can
// mean that nothing is selected, and callers test for it.
int TfrmBalanco::ItemSelecionado() const
{
    const QTreeWidgetItem *it = outPaginas->currentItem();
    return it ? it->data(0, Qt::UserRole).toInt() : 0;
}

// Signals are blocked, so selecting from code does not start the click handling. A caller that
// wants the quadro loaded must call outPaginasClick itself, as DoChangeFilter and
// VerificaDisponibilidade do.
void TfrmBalanco::Seleciona(int item)
{
    const QSignalBlocker bloqueio(outPaginas);
    outPaginas->setCurrentItem(ItemOutline(item));
}

// --- loading -----------------------------------------------------------------------------

void TfrmBalanco::FormShow()
{
    fechando_ = false;
    FrameFiltroCadastro1->SpeedButton1->hide();
    FrameFiltroCadastro2->SpeedButton1->hide();
    outPaginas->expandAll();
}

void TfrmBalanco::DoChangeFilter()
{
    const AmpulhetaEscopo ampulheta;
    // The ids depend on the market, so they are looked up first: the changes items, the outline
    // and the quadro change below all work with them.
    CarregaIdsQuadros();
    if (TServicosPrincipal *principal = Principal())
        principal->AtualizaMesAnoSQL();
    const QString fins = vek::sql::toText(ConexaoBase->scalar(
        QStringLiteral("SELECT entFinsLucrativos FROM Entidades WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno"),
        {{QStringLiteral("entCodigo"), EmpresaAtual}, {QStringLiteral("mrfMesAno"), MesAnoAtual}}));
    // Needed before DefineTextosItens and CarregaItensMutacoes, which choose texts and quadro by
    // it.
    semFinsLucrativos_ = EntidadeSemFinsLucrativos(MercadoAtual, fins);
    DefineTextosItens();
    mesReferencia_ = MesAnoAtual.month();
    CarregaItensMutacoes();
    MarcaCamposObrigatorios(*cdsCartAcoes, QuadroCarteiraAcoes);
    CarregaCarteira();
    MarcaCamposObrigatorios(*cdsLigadas, QuadroEmpresasLigadas);
    CarregaLigadas();
    if (ItemSelecionado() == 0) {
        // The first time: the balance sheet's heading, which selects the assets.
        quadroAtual_ = IdItem(2);
        // Item 1 is a heading, so this click moves on to its first quadro. When that quadro is
        // available, TrocaQuadro only notes the first selection and returns without loading. The
        // click after this block then passes that test and does the first real load, so both calls
        // are needed on opening.
        Seleciona(1);
        outPaginasClick();
    }
    // Handled again: the grid of the previous reference is saved under it
    // (its parameters are those it was loaded with), then loaded anew.
    outPaginasClick();
}

void TfrmBalanco::CarregaIdsQuadros()
{
    for (int i = 1; i <= ItensBalanco; ++i) {
        const QString numero = QString::fromLatin1(ItemBalanco(i).Numero);
        // Items count from 1 and the array from 0: item 1 is kept at index 0, item 2 at index 1.
        // An item without a quadro number gets id 0, which CarregaGrade takes as nothing to load.
        idsItens_[size_t(i - 1)] = numero.isEmpty() ? 0 : BuscaIdQuadro(*ConexaoBase, numero, MercadoAtual);
    }
}

void TfrmBalanco::DefineTextosItens()
{
    // Only items whose caption can vary with the month or the kind of entity are rewritten. The
    // caption is worked out afresh each time, so going back to an earlier month also brings back
    // its text.
    for (int item = 1; item <= ItensBalanco; ++item)
        if (ItemBalanco(item).TextoSemFinsLucrativos || ItemBalanco(item).TextoDesde)
            ItemOutline(item)->setText(0, TextoItemBalanco(item, MesAnoAtual, semFinsLucrativos_));
}

void TfrmBalanco::CarregaItensMutacoes()
{
    sqlItensMut->close();
    // Entities without profit aims have a changes quadro of their own, so the combo must list the
    // fields of that one. The query is closed before its parameters change and opened again with
    // all three set.
    DefineParametro(*sqlItensMut, QStringLiteral("QUAID"),
                    semFinsLucrativos_ ? QuadroMutacoesSemFins : IdItem(ItemBalancoNomeado::Mutacoes),
                    vek::FieldType::Integer);
    DefineParametro(*sqlItensMut, QStringLiteral("CMPFILTROSUPERNORMAL"), true, vek::FieldType::Boolean);
    DefineParametro(*sqlItensMut, QStringLiteral("MRFMESANO"), MesAnoAtual, vek::FieldType::Date);
    sqlItensMut->open();
    const bool temItens = !sqlItensMut->isEmpty();
    if (temItens) {
        sqlItensMut->first();
        itemMutacoes_ = int(sqlItensMut->fieldByName(QStringLiteral("cmpID")).asInteger());
        cmbItemMut->setKeyValue(itemMutacoes_);
    } else {
        // Without items in the month the item id is 0, the combo is emptied, and both it and its
        // panel are disabled, so no item can be picked.
        itemMutacoes_ = 0;
        cmbItemMut->setKeyValue(QVariant());
    }
    cmbItemMut->setEnabled(temItens);
    pnlMutacoes->setEnabled(temItens);
}

// --- choosing an item --------------------------------------------------------------------

bool TfrmBalanco::VerificaDisponibilidade()
{
    // The nested outPaginasClick does the complete work for the first quadro of the heading.
    // redirecionado_ is set only after it returns, because the nested call resets the flag at its
    // start; the outer call then sees it and stops, so the quadro is not saved and loaded twice.
    if (ItemTitulo(ItemSelecionado())) {
        // A heading is never shown: its first quadro is chosen, in full.
        Seleciona(PrimeiroItemDe(ItemSelecionado()));
        outPaginasClick();
        redirecionado_ = true;
    }
    const TSituacaoItem s = Situacao(ItemSelecionado());
    // An item that does not apply gets its notice page here and disables validation. Its quadro is
    // not changed: quadroAtual_ and the loaded grid stay those of the last available item.
    if (!s.Tratado)
        MostraPagina(s.Pagina);
    btnValidar->setEnabled(s.Tratado);
    return s.Tratado;
}

TSituacaoItem TfrmBalanco::Situacao(int item) const
{
    // The rules by month, market and kind of entity decide first. The page object can then still
    // turn an available item into the notice page, but it never makes an unavailable one
    // available.
    TSituacaoItem s = SituacaoItemBalanco(item, MesAnoAtual, MercadoAtual, semFinsLucrativos_, QuadrosValidos);
    // A page without data in the month for the market says so.
    if (TPaginaEsboco *p = paginas_.Pagina(s.Pagina); p && !p->Disponivel(MesAnoAtual, MercadoAtual)) {
        s.Tratado = false;
        s.Pagina = PaginasBalanco::Vigencia;
    }
    return s;
}

void TfrmBalanco::outPaginasClick()
{
    // Stops a second run while a quadro is being changed. The flag is set only after
    // VerificaDisponibilidade; set earlier, it would also block the nested call that moves from a
    // heading to its first quadro.
    if (tratandoSelecao_ || ItemSelecionado() == 0)
        return;
    redirecionado_ = false;
    // This page is saved on its own before anything else is decided, even when the same item is
    // chosen again, because choosing it rebuilds its lines below. Before the page was first built
    // there is nothing to save.
    if (passivoMontado_)
        paginas_.Pagina(PaginasBalanco::PassivoNaoOperacional)->Grava();
    const bool tratado = VerificaDisponibilidade();
    if (tratado && redirecionado_)
        return;
    const int item = ItemSelecionado();
    if (tratado) {
        const AmpulhetaEscopo ampulheta;
        tratandoSelecao_ = true;
        // Clears the flag on leaving the block, also by an exception. Left set, it would make the
        // window ignore every later choice.
        const auto libera = qScopeGuard([] { tratandoSelecao_ = false; });
        try {
            TrocaQuadro();
        } catch (...) {
            // The outline has already moved to the new item when the change fails, so the
            // selection goes back to the last item that was completed. Seleciona blocks the
            // signals, so this does not start another change; the error still reaches the caller.
            if (itemAnterior_ >= 1 && itemAnterior_ <= ItensBalanco)
                Seleciona(itemAnterior_);
            throw;
        }
        itemAnterior_ = item;
        MostraPagina(Situacao(item).Pagina);
        // The Quadro 22PN page is built each time it is chosen.
        if (ItemBalanco(item).Pagina == &PaginasBalanco::PassivoNaoOperacional)
            paginas_.Pagina(PaginasBalanco::PassivoNaoOperacional)->Carrega();
        contextoAjuda_ = ItemBalanco(item).Ajuda;
    }
    pnlNomePagina->setText(QLatin1Char(' ') + ItemOutline(item)->text(0));
    // Comes last because it overrides the page chosen above: the caption stays that of the item,
    // but the notice for insurers covers its page.
    if (SoSeguradorasNoMes(item, MesAnoAtual, MercadoAtual))
        MostraPagina(PaginasBalanco::SomenteSeguro);
    CarregaLigadas();
}

// --- the grids ---------------------------------------------------------------------------

void TfrmBalanco::TrocaQuadro()
{
    // The first selection has no earlier grid to save. It only sets the flag, leaving quadroAtual_
    // as DoChangeFilter set it; the following call does the loading.
    if (!primeiraSelecao_) {
        primeiraSelecao_ = true;
        return;
    }
    // Must run before quadroAtual_ changes, since SalvaGrade finds the page by it. If saving
    // fails, the exception leaves quadroAtual_ on the old quadro, with the typed values still in
    // its grid.
    SalvaGrade();
    const int item = ItemSelecionado();
    // An entity without profit aims fills its own forms (24A, 25A).
    const bool formaPropria = semFinsLucrativos_ && ItemBalanco(item).IdSemFinsLucrativos;
    quadroAtual_ = formaPropria ? ItemBalanco(item).IdSemFinsLucrativos : IdItem(item);
    btnDesfazer->setEnabled(false);
    btnDesfazer1->setEnabled(false);
    // The publication models only show the income statement.
    grpQBalPatri->SetEnableCtrls(!ModeloDoQuadro(quadroAtual_));
    // While closing, only the saving above is wanted, so the load is skipped.
    if (!fechando_)
        CarregaGrade();
}

// Goes from the quadro to its grid, from the grid to the page name, and from there to the page
// object. The result is null for a quadro shown in no grid, and then SalvaGrade and CarregaGrade
// touch no page.
TPaginaEsboco *TfrmBalanco::PaginaDoQuadro(int quaID) const
{
    const QString pagina = PaginaDaGrade(GradeDoQuadro(quaID));
    return pagina.isEmpty() ? nullptr : paginas_.Pagina(pagina);
}

void TfrmBalanco::SalvaGrade()
{
    if (TPaginaEsboco *pagina = PaginaDoQuadro(quadroAtual_))
        pagina->Grava();
}

void TfrmBalanco::CarregaGrade()
{
    if (quadroAtual_ == 0)
        return;
    // Set at each load because the balance sheet's grid serves several quadros and the publication
    // models, each with its own source. It has to precede Carrega, which reads through it.
    sqlSourceBalanco->setSql(SqlFonteBalanco(quadroAtual_));
    if (TPaginaEsboco *pagina = PaginaDoQuadro(quadroAtual_))
        pagina->Carrega();
}

// --- buttons -----------------------------------------------------------------------------

void TfrmBalanco::btnValidarClick()
{
    // With the same item still selected, this saves the grid and loads it again, so the validation
    // reads the values just typed from the database. If saving fails, the exception prevents the
    // validation window from opening.
    TrocaQuadro();
    TfrmConfigValidacao::Executa(ValidaQuadros);
}

void TfrmBalanco::btnSairClick()
{
    Fecha();
}

void TfrmBalanco::btnDesfazerClick()
{
    // Undoing is loading again without saving: the stored values replace the typed ones. If the
    // load fails, the button stays enabled and can be pressed again.
    CarregaGrade();
    btnDesfazer->setEnabled(false);
}

void TfrmBalanco::btnDesfazer1Click()
{
    CarregaGrade();
    btnDesfazer1->setEnabled(false);
}

void TfrmBalanco::LimpaGrade()
{
    grpQMutacoes->ClearAll();
}

void TfrmBalanco::cmbItemMutClick()
{
    const QVariant item = cmbItemMut->keyValue();
    // An empty combo, as left by a month without items, changes nothing.
    if (!item.isValid())
        return;
    SalvaGrade(); // under the item the values were typed for
    // The new item takes effect only between saving and loading. Assigned before SalvaGrade, it
    // would put the old item's values under the new one.
    itemMutacoes_ = int(vek::sql::toInt(item));
    CarregaGrade();
}

void TfrmBalanco::FormClose(AcaoFechamento &Acao)
{
    // Makes TrocaQuadro save the current grid without loading it again. The datasets are closed
    // only after both saves, so an error while saving leaves the lists open along with the window.
    fechando_ = true;
    try {
        TrocaQuadro();
    } catch (...) {
        fechando_ = false; // still open: the next choice loads again
        throw;
    }
    paginas_.Pagina(PaginasBalanco::PassivoNaoOperacional)->Grava();
    sqlItensMut->close();
    cdsLigadas->close();
    cdsCartAcoes->close();
    TFormVEKMDI::FormClose(Acao);
}

// --- the lists of Quadros 26 and 29 ------------------------------------------------------

void TfrmBalanco::ConfiguraListas()
{
    cdsLigadas->setUpdateTable(QStringLiteral("EntidadesLigadas"));
    // These keys identify the line to change in the update table. The queries also read columns
    // from Pessoas and Acoes, which do not belong to that table.
    cdsLigadas->setKeyFields(QStringLiteral("entCodigo;mrfMesAno;pesID"));
    cdsCartAcoes->setUpdateTable(QStringLiteral("CarteirasAcoes"));
    cdsCartAcoes->setKeyFields(QStringLiteral("entCodigo;mrfMesAno;carSeq"));
    const auto formatos = [](vek::data::DataSet &d, const QStringList &campos) {
        for (const QString &c : campos)
            if (vek::data::Field *f = d.findField(c))
                f->setDisplayFormat(QStringLiteral(",#0.00"));
    };
    // Set in afterOpen so that the formats are applied again at each opening. The amounts get a
    // thousands separator and two decimals; a field missing from the dataset is passed over.
    cdsLigadas->afterOpen = [formatos](vek::data::DataSet &d) {
        formatos(d, {QStringLiteral("entlDireitos"), QStringLiteral("entlObrigacoes"), QStringLiteral("entlReceitas"),
                     QStringLiteral("entlDespesas"), QStringLiteral("entlTotal")});
        d.fieldByName(QStringLiteral("pesCPFCGC")).onGetText = [](vek::data::Field &f, bool exibicao) {
            // Only the displayed text is formatted as CPF or CNPJ; any other reader of the text
            // gets the number as stored.
            return exibicao ? FormataCPFCNPJ(f.asString()) : f.asString();
        };
    };
    cdsCartAcoes->afterOpen = [formatos](vek::data::DataSet &d) {
        formatos(d, {QStringLiteral("carCustoContabil"), QStringLiteral("carCustoMedio"),
                     QStringLiteral("carValorCotMedia"), QStringLiteral("carValorMercado"),
                     QStringLiteral("carValorLucroPerda")});
    };

    FrameFiltroCadastro1->dtsCadastro->setDataSet(cdsLigadas);
    FrameFiltroCadastro1->grdCadastro->SetColumns(
        {{QStringLiteral("pesCPFCGC"), QStringLiteral("CNPJ"), true, stNone, 140},
         {QStringLiteral("pesRazaoSocial"), QStringLiteral("Razão Social"), true, stNone, 300},
         {QStringLiteral("entlGrauRel"), QStringLiteral("Relacionamento"), true, stNone, 120}});
    FrameFiltroCadastro1->ClasseDetalhe = ClasseDetalheDe<TfrmBalancoEmpLigDet>();
    FrameFiltroCadastro1->QuadrosValidar = QString::number(QuadroEmpresasLigadas);
    // The statement names the entity and the month besides the person, so deleting a line leaves
    // the same person's lines in other months untouched.
    FrameFiltroCadastro1->SQLExclusao = QStringLiteral("DELETE FROM EntidadesLigadas WHERE entCodigo = :entCodigo "
                                                       "AND pesID = :pesID AND mrfMesAno = :mrfMesAno");
    FrameFiltroCadastro2->dtsCadastro->setDataSet(cdsCartAcoes);
    FrameFiltroCadastro2->grdCadastro->SetColumns(
        {{QStringLiteral("acCodigo"), QStringLiteral("Ação"), true, stNone, 80},
         {QStringLiteral("acBolsa"), QStringLiteral("Bolsa"), true, stNone, 80},
         {QStringLiteral("acNomeFantasia"), QStringLiteral("Empresa"), true, stNone, 200},
         {QStringLiteral("carQtdAcPossuidas"), QStringLiteral("Quantidade Possuída"), true, stNone, 130},
         {QStringLiteral("carCustoContabil"), QStringLiteral("Custo Contábil"), true, stNone, 120}});
    FrameFiltroCadastro2->ClasseDetalhe = ClasseDetalheDe<TfrmBalancoAcoesDet>();
    FrameFiltroCadastro2->QuadrosValidar = QString::number(QuadroCarteiraAcoes);
    FrameFiltroCadastro2->SQLExclusao = QStringLiteral("DELETE FROM CarteirasAcoes WHERE entCodigo = :entCodigo "
                                                       "AND acCodigo = :acCodigo AND carSeq = :carSeq "
                                                       "AND mrfMesAno = :mrfMesAno");

    // Insert and delete read the list again, also when the detail window was
    // cancelled or failed.
    for (auto [frame, pagina] : {std::pair{FrameFiltroCadastro1, paginas_.Pagina(PaginasBalanco::EmpresasLigadas)},
                                 std::pair{FrameFiltroCadastro2, paginas_.Pagina(PaginasBalanco::CarteiraAcoes)}}) {
        // The page pointer is copied into the commands and stays owned by paginas_, so a page must
        // not be registered anew after this. On an error the list is read first and the error
        // passed on afterwards.
        const auto recarregando = [pagina](const std::function<void()> &comando) {
            try {
                comando();
            } catch (...) {
                pagina->Carrega();
                throw;
            }
            pagina->Carrega();
        };
        frame->OnInsereClick = [frame, recarregando] { recarregando([frame] { frame->btnInsereClick(); }); };
        frame->OnDeletaClick = [frame, recarregando] { recarregando([frame] { frame->btnDeletaClick(); }); };
    }
    CarregaCarteira();
    CarregaLigadas();
}

void TfrmBalanco::CarregaLigadas()
{
    paginas_.Pagina(PaginasBalanco::EmpresasLigadas)->Carrega();
}

void TfrmBalanco::CarregaCarteira()
{
    paginas_.Pagina(PaginasBalanco::CarteiraAcoes)->Carrega();
}

// --- show procedure ----------------------------------------------------------------------

void AbreBalanco()
{
    // Checked before the window is created: a month missing from MesesReferencia ends in a message
    // and no window is opened.
    if (ConexaoBase->scalar(QStringLiteral("SELECT COUNT(*) FROM MesesReferencia WHERE mrfMesAno = :mrfMesAno"),
                            {{QStringLiteral("mrfMesAno"), MesAnoAtual}})
            .toInt()
        == 0)
        throw EVekError(QStringLiteral("Não há itens de balanço configurados para o mês de competência selecionado"));
    TfrmBalanco *frm = nullptr;
    AbreFormulario(frm);
    MostraMDI(frm);
}
