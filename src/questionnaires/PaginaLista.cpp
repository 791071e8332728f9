/*
 * Runs the questionnaire pages that consist of one editable grid, each shaped by a row of the
 * PaginasLista table. The constructor wires data set, grid, buttons and key filter together;
 * Carrega binds the current question's keys and opens the list, and Grava stores the pending edit
 * when the question is left. Incluir raises the window's PermiteInclusao flag around its append,
 * and the beforeInsert hook refuses an insert that comes without it. The beforePost hook checks
 * the document while conferir_ is true. Hooks and signals point back at the page, so the
 * destructor has to detach them.
 */
#include "questionnaires/PaginaLista.h"

#include "frame/BotaoExclusao.h"
#include "frame/Global.h"
#include "frame/KERVODBGrid.h"
#include "platform/core/Exception.h"
#include "platform/core/ExceptionHandler.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Dialogs.h"
#include "questionnaires/IncluiCGC.h"
#include "questionnaires/ListasTrimestrais.h"
#include "questionnaires/Questionario.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace paginalista_detail {

// The keys with which a data grid adds or deletes rows by itself: the down
// arrow on the last row and Insert add one (which the list refuses unless
// "Incluir" is adding it), Ctrl+Delete deletes the current row after asking.
class TeclasGrade : public QObject {
public:
    TeclasGrade(QObject *pai, std::function<bool(QKeyEvent *)> tecla) : QObject(pai), tecla_(std::move(tecla)) {}
    std::function<bool(QKeyEvent *)> tecla_;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Returning true keeps the key press from the grid; once the page's destructor has emptied
        // tecla_, keys take the ordinary path.
        if (e->type() == QEvent::KeyPress && tecla_)
            return tecla_(static_cast<QKeyEvent *>(e));
        return QObject::eventFilter(o, e);
    }
};

QString Texto(const char *s)
{
    return s ? QString::fromUtf8(s) : QString();
}

} // namespace paginalista_detail

// Pages and their factories hold references into this table, so it is a static that stays in place
// once built.
const std::vector<TPaginaListaDef> &PaginasLista()
{
    // Values go in by position, so the flags must follow the struct's order. Q13, for instance,
    // reads: not per question, title shown, numbered within acjCPFCGCReclamante, document shown
    // through the calculated column, rows not checked together, list closed on leaving.
    static const std::vector<TPaginaListaDef> paginas = {
        {"Q05", "grdEmp", "TrimEmprestimosConcedidos", "epcCGCEmpresa, epcSeq", true, true, TInclusaoLista::CNPJ,
         "epcCGCEmpresa", "epcSeq", false, &FalhaCNPJ, false, false, false, "btnIncluiEmpresaQ05",
         "Inclui empresa/acionista", "btnExcluiEmpresaQ05", "Exclui empresa/acionista",
         {{"epcCGCEmpresa", "CNPJ da Empresa", nullptr, nullptr, 130},
          {"epcValor", "Valor (R$)", "#,##0.00", "#0.00", 120},
          {"epcTaxaJuros", "Taxa de Juros", "#0.00000", "#0.00000", 100},
          {"epcPeriodoAmort", "Período de Amortização", ",#0", nullptr, 140}}},
        {"Q13", "grdAcoes", "TrimAcoesJudiciais", "acjCPFCGCReclamante", false, true, TInclusaoLista::CNPJCPF,
         "acjCPFCGCReclamante", "acjSeq", true, &FalhaReclamante, true, false, true, "btnIncluiReclamante",
         "Inclui ação judicial", "btnExcluiReclamante", "Exclui ação judicial",
         {{"CGCCPFformatado", "Reclamante", nullptr, nullptr, 130},
          {"acjRazaoSocial", "Razão social / Nome", nullptr, nullptr, 200},
          {"acjValorReclamado", "Valor reclamado", "#,##0.00", "#0.00", 110},
          {"acjValorProvisionado", "Valor provisionado", "#,##0.00", "#,##0.00", 110}}},
        {"Q6p", "grdInvestimentos", "TrimInvestimentos", "invCNPJAdministradora, invSeq", true, true,
         TInclusaoLista::CNPJ, "invCNPJAdministradora", "invSeq", false, &FalhaCNPJ, false, false, false,
         "btnIncInvestimento", "Inclui instituição administradora da carteira de investimentos",
         "btnExcInvestimentos", "Excluir instituição",
         {{"invCNPJAdministradora", "CNPJ da Instituição Adm.", nullptr, nullptr, 128},
          {"invNomeAdm", "Nome da Instituição Administradora", nullptr, nullptr, 230},
          {"invValor", "Valor de Mercado da carteira (R$)", "#,##0.00", "#0.00", 190}}},
        {"Q11p", "grdQ11p", "TrimCredTrib", "ctrSeq", false, false, TInclusaoLista::Vazia, nullptr, "ctrSeq", false,
         nullptr, false, true, false, "btnInsCredTrib", "Inclui crédito", "btnDelCredTrib", "Exclui crédito",
         {{"ctrDataConst", "Data da Constituição", "dd/mm/yyyy", nullptr, 110},
          {"ctrOrigem", "Origem", nullptr, nullptr, 150},
          {"ctrValorConst", "Valor Constituído (R$)", "#,##0.00", "#0.00", 130},
          {"ctrValorExistente", "Valor existente na data do balancete (R$)", "#,##0.00", "#0.00", 130},
          {"ctrAmortizacao", "Perspectiva de amortização do saldo", "#,##0.00", "#0.00", 130}}},
    };
    return paginas;
}

TPaginaLista::TPaginaLista(TfrmQuestionario &janela, QWidget *pagina, const TPaginaListaDef &def)
    : janela_(janela), pagina_(pagina), def_(def)
{
    namespace d = paginalista_detail;
    const QString tabela = QString::fromLatin1(def.Tabela);
    // Table and sort order are pasted in from the constant table; the keys stay parameters for
    // Carrega to bind. Q05 gets the qstCodigo condition and ORDER BY epcCGCEmpresa, epcSeq, while
    // Q13 is limited by company and quarter alone.
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE entCodigo = :entCodigo AND dtrTrimestre = :dtrTrimestre")
                      .arg(tabela);
    if (def.PorQuestao)
        sql += QStringLiteral(" AND qstCodigo = :qstCodigo");
    sql += QStringLiteral(" ORDER BY ") + QString::fromLatin1(def.Ordem);
    lista_ = new vek::data::DataSet(*ConexaoBase, sql, pagina);
    lista_->setObjectName(QStringLiteral("sql") + tabela);
    lista_->onNewRecord = [this](vek::data::DataSet &ds) { janela_.TabelasNewRecord(ds); };
    lista_->beforeInsert = [this](vek::data::DataSet &) { ImpedeInclusaoDireta(janela_.PermiteInclusao); };
    // Checks the document against the answer as it stands at the moment of the post. A non-empty
    // text is the reason for refusal and is thrown before the row is stored; Q11p has no check
    // function and passes straight through.
    lista_->beforePost = [this](vek::data::DataSet &ds) {
        if (!conferir_ || !def_.FalhaDocumento)
            return;
        const QString falha = def_.FalhaDocumento(janela_.QuestaoAtual().Resposta,
                                                  ds.fieldByName(QString::fromLatin1(def_.CampoDocumento)).asString());
        if (!falha.isEmpty())
            throw EVekError(falha);
    };
    if (def.DocumentoFormatado) {
        // Eighteen characters hold the longer mask, the CNPJ's 00.000.000/0000-00; a masked CPF
        // takes fourteen.
        lista_->addCalculatedField(QStringLiteral("CGCCPFformatado"), vek::FieldType::String, 18);
        lista_->onCalcFields = [campo = QString::fromLatin1(def.CampoDocumento)](vek::data::DataSet &ds) {
            ds.fieldByName(QStringLiteral("CGCCPFformatado")).setValue(FormataCPFCNPJ(ds.fieldByName(campo).asString()));
        };
    }
    src_ = new vek::data::DataSource(lista_, pagina);

    auto *raiz = new QVBoxLayout(pagina);
    raiz->setContentsMargins(0, 0, 0, 0);
    lblTitulo_ = new QLabel(pagina);
    lblTitulo_->setObjectName(QStringLiteral("lblTitulo") + QLatin1String(def.Pagina));
    lblTitulo_->setWordWrap(true);
    lblTitulo_->setVisible(def.MostraTitulo);
    raiz->addWidget(lblTitulo_);
    grd_ = new TKERVODBGrid(pagina);
    grd_->setObjectName(QString::fromLatin1(def.Grade));
    grd_->SetDataSource(src_);
    grd_->TitulosInteiros = true; // no column title is cut
    QList<TKERVODBColumn> colunas;
    for (const TColunaLista &c : def.Colunas) {
        TKERVODBColumn col;
        col.FieldName = QString::fromLatin1(c.Campo);
        col.Caption = QString::fromUtf8(c.Titulo);
        col.Width = c.Largura;
        colunas << col;
    }
    grd_->SetColumns(colunas);
    if (def.DocumentoFormatado)
        grd_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // The filter belongs to the grid but calls into the page, which is freed first.
    filtro_ = new d::TeclasGrade(grd_, [this](QKeyEvent *e) { return TeclaGrade(e); });
    grd_->installEventFilter(filtro_);
    raiz->addWidget(grd_, 1);

    auto *botoes = new QHBoxLayout;
    btnIncluir_ = new QPushButton(QStringLiteral("Incluir"), pagina);
    btnIncluir_->setObjectName(QString::fromLatin1(def.BotaoIncluir));
    btnIncluir_->setToolTip(d::Texto(def.DicaIncluir));
    btnExcluir_ = new QPushButton(QStringLiteral("Excluir"), pagina);
    btnExcluir_->setObjectName(QString::fromLatin1(def.BotaoExcluir));
    btnExcluir_->setToolTip(d::Texto(def.DicaExcluir));
    btnExcluir_->setEnabled(false);
    botoes->addStretch();
    botoes->addWidget(btnIncluir_);
    botoes->addWidget(btnExcluir_);
    raiz->addLayout(botoes);
    vek::ui::connectGuarded(btnIncluir_, &QPushButton::clicked, pagina, [this] { Incluir(); });
    MarcaBotaoExclusao(btnExcluir_);
    vek::ui::connectGuarded(btnExcluir_, &QPushButton::clicked, pagina, [this] { Exclui(); });

    // The exclude button follows every change of the list's rows or current row.
    for (auto sinal : {&vek::data::DataSet::dataSetChanged, &vek::data::DataSet::stateChanged})
        QObject::connect(lista_, sinal, pagina, [this] { AtualizaBotoes(); });
    QObject::connect(lista_, &vek::data::DataSet::rowInserted, pagina, [this] { AtualizaBotoes(); });
    QObject::connect(lista_, &vek::data::DataSet::rowRemoved, pagina, [this] { AtualizaBotoes(); });
    QObject::connect(lista_, &vek::data::DataSet::currentChanged, pagina, [this] { AtualizaBotoes(); });
}

// The window frees its pages before its widgets: nothing may call back.
TPaginaLista::~TPaginaLista()
{
    grd_->removeEventFilter(filtro_);
    static_cast<paginalista_detail::TeclasGrade *>(filtro_)->tecla_ = nullptr;
    // Naming pagina_ as receiver drops the page's own lambdas and leaves links from other objects
    // to the list alone.
    QObject::disconnect(lista_, nullptr, pagina_, nullptr);
    QObject::disconnect(btnIncluir_, nullptr, pagina_, nullptr);
    QObject::disconnect(btnExcluir_, nullptr, pagina_, nullptr);
    // The data set lives on with the widgets, so a hook left in place could run with a captured
    // page that is gone.
    lista_->onNewRecord = nullptr;
    lista_->beforeInsert = nullptr;
    lista_->beforePost = nullptr;
    lista_->onCalcFields = nullptr;
}

void TPaginaLista::Carrega(const TQuestaoAtual &questao)
{
    lblTitulo_->setText(questao.JustTitulo);
    // The parameters change between close and open, so one page object serves one question after
    // another.
    lista_->close();
    DefineParametro(*lista_, QStringLiteral("entCodigo"), questao.Empresa, vek::FieldType::String);
    DefineParametro(*lista_, QStringLiteral("dtrTrimestre"), questao.Trimestre, vek::FieldType::Integer);
    if (def_.PorQuestao)
        DefineParametro(*lista_, QStringLiteral("qstCodigo"), questao.Codigo, vek::FieldType::String);
    lista_->open();
    for (const TColunaLista &c : def_.Colunas) {
        // Formats are laid on the fields after each open. Q05's epcValor is shown with thousands
        // grouping (#,##0.00) and edited without it (#0.00).
        vek::data::Field &f = lista_->fieldByName(QString::fromLatin1(c.Campo));
        if (c.FormatoExibicao)
            f.setDisplayFormat(QString::fromLatin1(c.FormatoExibicao));
        if (c.FormatoEdicao)
            f.setEditFormat(QString::fromLatin1(c.FormatoEdicao));
    }
    if (def_.CampoDocumento && !def_.DocumentoFormatado) {
        // The document is shown with its mask and typed back to its digits.
        vek::data::Field &f = lista_->fieldByName(QString::fromLatin1(def_.CampoDocumento));
        f.onGetText = [](vek::data::Field &campo, bool exibicao) {
            return exibicao ? FormataCPFCNPJ(campo.asString()) : campo.asString();
        };
        // A typed 11.222.333/0001-81 is stored as 11222333000181, so the check in beforePost gets
        // bare digits.
        f.onSetText = [](vek::data::Field &campo, const QString &texto) { campo.setAsString(SoDigitos(texto).trimmed()); };
    }
    grd_->AtualizaColunas();
    AtualizaBotoes();
}

// When checked, Q11p goes through all its rows in ConfereLinhas; otherwise only a row still in
// edit is posted, and an untouched list writes nothing.
void TPaginaLista::Grava(const TQuestaoAtual &questao, bool confere)
{
    Q_UNUSED(questao)
    if (!lista_->isActive())
        return;
    if (confere && def_.ConfereTodasAoSair) {
        ConfereLinhas();
    } else if (lista_->isEditing()) {
        // A change of reference stores what was typed without the checks.
        conferir_ = confere;
        // Puts the checks back on even when post throws; otherwise one failed store during a
        // change of reference would leave later posts unchecked.
        struct Restaura {
            bool &f;
            ~Restaura() { f = true; }
        } restaura{conferir_};
        lista_->post();
    }
    // A refused row leaves by exception before this point, so the list stays open for the user to
    // correct it.
    if (def_.FechaAoSair)
        lista_->close();
}

void TPaginaLista::ConfereLinhas()
{
    lista_->first();
    while (!lista_->eof()) {
        const QString falha = FalhaCreditoTributario(*lista_);
        if (!falha.isEmpty()) {
            // The cursor is not moved back, so the focus lands on the incomplete row.
            grd_->setFocus();
            throw EVekError(falha);
        }
        lista_->next();
    }
    // Grava does no post of its own after this call, so a row still in edit is stored here.
    if (lista_->isEditing())
        lista_->post();
}

// The dialog comes first, so cancelling it changes nothing. After that the order matters: a row
// being typed is stored with its checks, and if it is refused no new row is begun; then the number
// is taken, and the row is appended, filled and posted.
void TPaginaLista::Incluir()
{
    QString documento;
    if (def_.Inclusao == TInclusaoLista::CNPJ && !TfrmIncluiCGC::ExecutaCNPJ(documento))
        return;
    if (def_.Inclusao == TInclusaoLista::CNPJCPF && !TfrmIncluiCGC::ExecutaCNPJCPF(documento))
        return;
    if (!lista_->isActive())
        return;
    if (lista_->isEditing())
        lista_->post();
    const TQuestaoAtual q = janela_.QuestaoAtual();
    // These are the rows the new number is counted among. On Q05 that is company, quarter and
    // question, so a second loan to the same CNPJ carries on the question's count; on Q13 the
    // claimant joins company and quarter, so each claimant has a separate count.
    QList<QPair<QString, QVariant>> chave = {{QStringLiteral("entCodigo"), q.Empresa},
                                             {QStringLiteral("dtrTrimestre"), q.Trimestre}};
    if (def_.PorQuestao)
        chave << qMakePair(QStringLiteral("qstCodigo"), QVariant(q.Codigo));
    if (def_.SeqPorDocumento)
        chave << qMakePair(QString::fromLatin1(def_.CampoDocumento), QVariant(documento));
    const int seq =
        ProximaSequencia(*ConexaoBase, QString::fromLatin1(def_.Tabela), QString::fromLatin1(def_.CampoSeq), chave);

    // Must be alive when append runs, or beforeInsert would refuse the row.
    TInclusaoPermitida permite(janela_.PermiteInclusao);
    // Only the document and the number are set here; the other columns of the new row are left to
    // TabelasNewRecord, through onNewRecord.
    lista_->append();
    if (def_.CampoDocumento)
        lista_->fieldByName(QString::fromLatin1(def_.CampoDocumento)).setValue(documento);
    lista_->fieldByName(QString::fromLatin1(def_.CampoSeq)).setValue(seq);
    // Stored at once, so the amounts are typed afterwards into an existing row.
    lista_->post();
}

void TPaginaLista::Exclui()
{
    if (!lista_->isActive() || lista_->isEmpty())
        return;
    if (vek::ui::askYesNo(QStringLiteral("Deseja mesmo excluir esse registro?"), pagina_))
        lista_->deleteRecord();
}

void TPaginaLista::AtualizaBotoes()
{
    btnExcluir_->setEnabled(lista_->isActive() && !lista_->isEmpty());
}

// The result goes back to the event filter: true means the key is used up, false lets the grid
// have it.
bool TPaginaLista::TeclaGrade(QKeyEvent *e)
{
    // While a cell is edited its editor has the keys; the grid sees only its own.
    if (!lista_->isActive())
        return false;
    // With three rows, Down on row 3 asks for a new row, while on row 2 it just moves. An empty
    // list counts as standing on its last row.
    const bool ultima = lista_->isEmpty() || lista_->recNo() == lista_->recordCount();
    if ((e->key() == Qt::Key_Down && e->modifiers() == Qt::NoModifier && ultima && !lista_->isEditing())
        || (e->key() == Qt::Key_Insert && e->modifiers() == Qt::NoModifier)) {
        // Exceptions must not travel through Qt's event delivery, and the refusal from
        // beforeInsert is one to expect here.
        vek::guarded([this, e] {
            if (e->key() == Qt::Key_Insert)
                lista_->insert();
            else
                lista_->append();
        });
        // Used up even when the insert was refused, so the grid does not act on the same key
        // again.
        return true;
    }
    if (e->key() == Qt::Key_Delete && e->modifiers() == Qt::ControlModifier && !lista_->isEmpty()) {
        vek::guarded([this] {
            if (vek::ui::askYesNo(QStringLiteral("Excluir registro?"), pagina_))
                lista_->deleteRecord();
        });
        return true;
    }
    return false;
}

void RegistraPaginasLista()
{
    // Registering builds no page; the factory does that when called. def names an element of the
    // static table, not a loop copy, so the captured reference outlives the loop.
    for (const TPaginaListaDef &def : PaginasLista())
        RegistraPaginaQuestao(QString::fromLatin1(def.Pagina), [&def](TfrmQuestionario &janela, QWidget *pagina) {
            return std::make_unique<TPaginaLista>(janela, pagina, def);
        });
}
