/*
 * Builds the movement pages and drives a chain of choices on them: a contract fills the list of
 * its reinsurers, and a reinsurer fills the grid. EntraPagina starts the chain by closing what was
 * open, checking the contracts and opening their list, or it shows a notice. Pages of one kind
 * share three data sets, so a contract chosen on one page resets the reinsurer choosers of its
 * siblings. Missing rows are inserted just before the grid opens and noted in criadas_;
 * FechaValores later posts, closes and deletes those still empty, in that order.
 */
#include "operations/MovimentoContratos.h"

#include "frame/Caderno.h"
#include "frame/Global.h"
#include "frame/JanelaListaQuadros.h"
#include "frame/KERVODBGrid.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Refusal.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace movimentomapa_detail {

const QString Formato = QStringLiteral("#,#0.00");
const QString FormatoEdicao = QStringLiteral("#0.00");
const QString Total = QStringLiteral("Total");
// The title comes from the table that SqlMovimentos joins, not from the movement table itself.
const QString Modalidade = QStringLiteral("cmpTitulo");

bool Enter(const QEvent *e)
{
    // The type is tested before the cast, since the filters pass in events of other types too.
    if (e->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<const QKeyEvent *>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

// The cells of a movement grid: Enter in an editor moves on as Tab does (the
// value is committed and the next cell edited), the kind's column is painted
// as a fixed column and the total in bold.
class DelegadoMovimento : public QStyledItemDelegate {
public:
    DelegadoMovimento(TKERVODBGrid *grade) : QStyledItemDelegate(grade), grade_(grade) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (Enter(e)) {
            // The base delegate answers Tab by committing the editor and asking to edit the next
            // item, so it gets a made-up Tab in place of the Enter. Modifiers are dropped, so
            // Shift+Enter moves forward as well.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            return QStyledItemDelegate::eventFilter(o, &tab);
        }
        return QStyledItemDelegate::eventFilter(o, e);
    }
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base fills the option from the model and must run first, or it would overwrite the
        // brush and font set below.
        QStyledItemDelegate::initStyleOption(option, index);
        // The model's column number is translated to the grid's visible column; a negative result
        // leaves no column to look up, and the default look stays.
        const int i = grade_->VisibleColumnIndex(index.column());
        if (i < 0)
            return;
        const QString campo = grade_->Column(i).FieldName;
        if (campo.compare(Modalidade, Qt::CaseInsensitive) == 0)
            option->backgroundBrush = grade_->palette().button();
        else if (campo == Total)
            option->font.setBold(true);
    }

private:
    TKERVODBGrid *grade_;
};

// Enter on a cell that is not being edited moves on as Tab does.
class EnterComoTabGrade : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (!Enter(e))
            return false;
        // Modifiers held with Enter go along here. The made-up Tab passes this filter again but is
        // no Enter, so it reaches the grid; returning true then keeps the original Enter away from
        // it.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, static_cast<QKeyEvent *>(e)->modifiers());
        QApplication::sendEvent(o, &tab);
        return true;
    }
};

// Leaving a contract chooser chooses as a click does.
class SaidaEscolhe : public QObject {
public:
    // The owner both deletes the filter as its parent and is the window handed to runGuarded.
    SaidaEscolhe(QObject *dono, std::function<void()> f) : QObject(dono), f_(std::move(f)) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Its own list opening, a menu, or another window taking the focus is no exit.
        if (e->type() == QEvent::FocusOut && o->isWidgetType()) {
            const auto *saida = static_cast<QFocusEvent *>(e);
            if (saida->reason() != Qt::ActiveWindowFocusReason && vek::ui::isLeave(static_cast<QWidget *>(o), saida))
                vek::ui::runGuarded(f_, qobject_cast<QWidget *>(parent()));
        }
        return false;
    }

private:
    std::function<void()> f_;
};

} // namespace movimentomapa_detail

// g is kept by reference and the elements of paginas by address, so both must outlive this object.
// The lists are created before the pages because CriaPagina binds choosers and grid to their data
// sources.
TMovimentosMapa::TMovimentosMapa(TfrmListaQuadros *janela, const TGeracaoContratos &g,
                                 const std::vector<TPaginaMovimento> &paginas, std::function<TItemMovimento()> item)
    : QObject(janela), janela_(janela), g_(g), item_(std::move(item))
{
    CriaListas(cessoes_, false, "C");
    CriaListas(aceites_, true, "A");
    // emUso_ and the result of Controles point at elements of this vector, so it must not grow
    // once the constructor has finished.
    controles_.reserve(paginas.size());
    for (const TPaginaMovimento &p : paginas)
        CriaPagina(p);
    janela_->bokDados->PaginaAviso(PaginaIncompletos, MsgContratosIncompletos(g_));
    janela_->bokDados->PaginaAviso(PaginaSemContratos, MsgSemContratos(g_));
}

TMovimentosMapa::~TMovimentosMapa() = default;

// Prepares the three data sets of one kind without opening them; they open once a choice supplies
// their parameters. The suffix keeps the object names apart, as in qryContratosC and
// qryContratosA.
void TMovimentosMapa::CriaListas(TListas &l, bool aceite, const char *sufixo)
{
    using namespace movimentomapa_detail;
    vek::sql::Connection &db = *ConexaoBase;
    const QString s = QLatin1String(sufixo);
    l.Contratos = new vek::data::DataSet(db, SqlContratosDoItem(g_), this);
    l.Contratos->setObjectName(QStringLiteral("qryContratos") + s);
    l.Contratos->setReadOnly(true);
    l.Resseguradoras = new vek::data::DataSet(db, SqlResseguradorasMovimento(g_), this);
    l.Resseguradoras->setObjectName(QStringLiteral("qryResseguradora") + s);
    l.Resseguradoras->setReadOnly(true);
    l.Valores = new vek::data::DataSet(db, SqlMovimentos(g_, aceite), this);
    l.Valores->setObjectName(QStringLiteral("qryValoresContratos") + s);
    // The statement joins a second table, so the table to update and the fields that identify a
    // row are named explicitly.
    l.Valores->setUpdateTable(QString::fromLatin1(aceite ? g_.Aceites : g_.Cessoes));
    l.Valores->setKeyFields(ChaveMovimentos(g_));
    l.Valores->addCalculatedField(Total, vek::FieldType::Float);
    // Copied into the handlers below, which run long after this function has returned.
    const QStringList valores = CamposValorMovimento(aceite);
    // The total covers the kind's six value fields, also on the page whose grid shows only three
    // of them.
    l.Valores->onCalcFields = [valores](vek::data::DataSet &d) {
        QVariantList v;
        for (const QString &c : valores)
            v << d.fieldByName(c).value();
        d.fieldByName(Total).setValue(QVariant::fromValue(TotalMovimento(v)));
    };
    // After the list opens and after every post the footers are summed again.
    auto rodapes = [this, aceite] {
        // controles_ is read when the handler runs, so pages created after the lists are included.
        for (const TControles &c : controles_)
            if (c.Membro->Aceite == aceite)
                c.Grade->RecalculaRodape();
    };
    l.Valores->afterOpen = [valores, rodapes](vek::data::DataSet &d) {
        // Only the value fields can be edited. For example, cesLucro is editable and formatted,
        // crsID is read-only, and Total is formatted but read-only because it is calculated.
        for (vek::data::Field *f : d.fields()) {
            const bool valor = valores.contains(f->fieldName(), Qt::CaseInsensitive) || f->fieldName() == Total;
            f->setReadOnly(!valor || f->fieldName() == Total);
            if (valor) {
                f->setDisplayFormat(Formato);
                f->setEditFormat(FormatoEdicao);
            }
        }
        rodapes();
    };
    l.Valores->afterPost = [rodapes](vek::data::DataSet &) { rodapes(); };
    l.dtsContratos = new vek::data::DataSource(l.Contratos, this);
    l.dtsResseguradoras = new vek::data::DataSource(l.Resseguradoras, this);
    l.dtsValores = new vek::data::DataSource(l.Valores, this);
    // The kind's title follows the current row.
    connect(l.Valores, &vek::data::DataSet::currentChanged, this, [this, aceite] { MostraModalidade(aceite); });
    connect(l.Valores, &vek::data::DataSet::dataSetChanged, this, [this, aceite] { MostraModalidade(aceite); });
}

void TMovimentosMapa::CriaPagina(const TPaginaMovimento &p)
{
    using namespace movimentomapa_detail;
    const TListas &l = Listas(p.Aceite);
    QWidget *pagina = janela_->bokDados->CriaPagina(QString::fromLatin1(p.Pagina));
    TControles c{&p, nullptr, nullptr, nullptr, nullptr};

    auto *caixaContratos = new QGroupBox(QStringLiteral("Contratos"), pagina);
    c.Contratos = new vek::data::DBLookupComboBox(caixaContratos);
    c.Contratos->setObjectName(QString::fromLatin1(p.Contratos));
    c.Contratos->setList(l.dtsContratos, QStringLiteral("crsID"), QStringLiteral("crsNumero"));
    (new QHBoxLayout(caixaContratos))->addWidget(c.Contratos);
    auto *caixaResseg = new QGroupBox(QString::fromUtf8(p.RotuloResseguradoras), pagina);
    c.Resseguradoras = new vek::data::DBLookupComboBox(caixaResseg);
    c.Resseguradoras->setObjectName(QString::fromLatin1(p.Resseguradoras));
    c.Resseguradoras->setList(l.dtsResseguradoras, QStringLiteral("rsgID"), QStringLiteral("rsgNome"));
    (new QHBoxLayout(caixaResseg))->addWidget(c.Resseguradoras);

    c.Grade = new TKERVODBGrid(pagina);
    c.Grade->setObjectName(QString::fromLatin1(p.Grade));
    c.Grade->SetDataSource(l.dtsValores);
    QList<TKERVODBColumn> colunas{{Modalidade, QStringLiteral("Modalidade")}};
    const auto &valores = ColunasMovContrato(p.Aceite);
    // The admitted market's grid shows the premiums, claims and commissions, and the total.
    const size_t mostradas = p.Total ? 3 : valores.size();
    for (size_t i = 0; i < mostradas; ++i)
        colunas << TKERVODBColumn{QLatin1String(valores[i].Campo), QString::fromUtf8(valores[i].Titulo), true, stNone,
                                  0, fkSum};
    if (p.Total)
        colunas << TKERVODBColumn{Total, Total, true, stNone, 0, fkSum};
    c.Grade->SetColumns(colunas);
    c.Grade->SetFooter(true);
    c.Grade->SetColunasFixas(1);
    c.Grade->SetReadOnly(false);
    c.Grade->setItemDelegate(new DelegadoMovimento(c.Grade));
    c.Grade->installEventFilter(new EnterComoTabGrade(c.Grade));
    // What was typed in a cell is stored when the cell is left (Enter included).
    connect(c.Grade, &TKERVODBGrid::EdicaoEncerrada, this,
            [this, aceite = p.Aceite] { vek::ui::runGuarded([&] { PostaLista(Listas(aceite)); }, janela_); });

    auto *lay = new QVBoxLayout(pagina);
    auto *escolhas = new QHBoxLayout;
    escolhas->addWidget(caixaContratos, 1);
    escolhas->addWidget(caixaResseg, 2);
    lay->addLayout(escolhas);
    lay->addWidget(c.Grade, 1);
    // A null name means a page without the title label; c.Texto then stays null, and later uses
    // test for that.
    if (p.Texto) {
        c.Texto = new QLabel(pagina);
        c.Texto->setObjectName(QString::fromLatin1(p.Texto));
        c.Texto->setWordWrap(true);
        c.Texto->setFrameShape(QFrame::Panel);
        c.Texto->setFrameShadow(QFrame::Sunken);
        lay->addWidget(c.Texto);
    }

    // The handlers carry the quadro's number and look the controls up when they run, because c is
    // a local that enters controles_ only at the end.
    const int id = p.QuaID;
    vek::ui::connectGuarded(c.Contratos, &vek::data::DBLookupComboBox::keyValueChanged, janela_,
                            [this, id] { ContratoEscolhido(id); });
    vek::ui::connectGuarded(c.Resseguradoras, &vek::data::DBLookupComboBox::keyValueChanged, janela_,
                            [this, id] { ResseguradoraEscolhida(id); });
    // Leaving the chooser runs the same handler as a changed key, so the contract already shown
    // can be chosen without picking another.
    if (p.SaidaEscolhe)
        c.Contratos->installEventFilter(new SaidaEscolhe(janela_, [this, id] { ContratoEscolhido(id); }));
    controles_.push_back(c);
}

const TMovimentosMapa::TControles *TMovimentosMapa::Controles(int quaID) const
{
    for (const TControles &c : controles_)
        if (c.Membro->QuaID == quaID)
            return &c;
    return nullptr;
}

// --- entering a page -------------------------------------------------------------------------

bool TMovimentosMapa::EntraPagina(int quaID)
{
    const TControles *c = Controles(quaID);
    if (!c)
        return false;
    // Set before the checks, because ExistemContratos reads the kind from it.
    entrada_ = c->Membro;
    janela_->btnApaga->hide();
    janela_->btnDesfaz->hide();
    // Stores and closes what the previous page left open before the shared lists are used again.
    FechaContratos();
    // A month without contracts passes the first test, as nothing in it is incomplete, and gets
    // the second notice. The result is true even when a notice is shown, since the quadro was
    // handled.
    if (!ContratosCompletos())
        MostraAviso(PaginaIncompletos);
    else if (!ExistemContratos())
        MostraAviso(PaginaSemContratos);
    else if (entrada_->Aceite)
        AbreContratosAceite();
    else
        AbreContratosCessao();
    return true;
}

// Prepara also comes here, when the chosen contract turns out to have no kinds.
void TMovimentosMapa::MostraAviso(const QString &pagina)
{
    janela_->bokDados->Mostra(pagina);
    janela_->btnApaga->setEnabled(false);
    janela_->btnDesfaz->setEnabled(false);
}

bool TMovimentosMapa::ContratosCompletos() const
{
    return ::ContratosCompletos(*ConexaoBase, g_, EmpresaAtual, MesAnoAtual);
}

bool TMovimentosMapa::ExistemContratos() const
{
    // Until a page has been entered, the ceded kind is assumed.
    return ::ExistemContratos(*ConexaoBase, g_, EmpresaAtual, MesAnoAtual, item_(), entrada_ && entrada_->Aceite);
}

void TMovimentosMapa::AbreContratos(bool aceite)
{
    const TListas &l = Listas(aceite);
    l.Contratos->close();
    DefineParametro(*l.Contratos, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(*l.Contratos, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    DefineParametro(*l.Contratos, QStringLiteral("crsCessaoAceite"), aceite ? 1 : 0, vek::FieldType::Integer);
    // The item is asked for anew at each opening. Its parts are paired with ColunasItem by
    // position, so both must keep the same order.
    const TItemMovimento item = item_();
    for (int i = 0; i < g_.ColunasItem.size(); ++i)
        DefineParametro(*l.Contratos, g_.ColunasItem.at(i), item.value(i), vek::FieldType::String);
    l.Contratos->open();
    // No contract chosen on any page of the kind.
    for (const TControles &c : controles_)
        if (c.Membro->Aceite == aceite) {
            // Zero and null stand for no choice. ContratoEscolhido and ResseguradoraEscolhida
            // return at once on them, so this reset starts no query.
            c.Contratos->setKeyValue(QStringLiteral("0"));
            c.Resseguradoras->setKeyValue(QVariant());
        }
}

void TMovimentosMapa::AbreContratosCessao()
{
    AbreContratos(false);
}

void TMovimentosMapa::AbreContratosAceite()
{
    AbreContratos(true);
}

void TMovimentosMapa::PostaLista(const TListas &l)
{
    if (l.Valores->isEditing())
        l.Valores->post();
}

void TMovimentosMapa::PostaPendente()
{
    PostaLista(cessoes_);
    PostaLista(aceites_);
}

void TMovimentosMapa::FechaValores(const TListas &l)
{
    // The order matters: a value still being typed has to reach the table before the search for
    // empty rows, or its row would be deleted as empty.
    PostaLista(l);
    l.Valores->close();
    // The kind is found by comparing addresses, so l must be cessoes_ or aceites_ itself, not a
    // copy. Index 0 holds the ceded rows and 1 the accepted ones.
    TCriadas &criadas = criadas_[&l == &aceites_ ? 1 : 0];
    DescartaMovimentosVazios(*ConexaoBase, g_, &l == &aceites_, criadas.Chave, criadas.Tipos);
    criadas.Tipos.clear();
    for (const TControles &c : controles_)
        if (&Listas(c.Membro->Aceite) == &l)
            c.Grade->RecalculaRodape();
}

void TMovimentosMapa::FechaContratos()
{
    for (const TListas *l : {&cessoes_, &aceites_}) {
        l->Contratos->close();
        l->Resseguradoras->close();
    }
    // What is being typed is stored before the rows go.
    PostaPendente();
    FechaValores(cessoes_);
    FechaValores(aceites_);
    // With no page in use, Prepara refuses until a reinsurer is chosen again.
    emUso_ = nullptr;
}

// --- choosing ----------------------------------------------------------------------------------

void TMovimentosMapa::ContratoEscolhido(int quaID)
{
    const TControles *c = Controles(quaID);
    if (!c)
        return;
    const QString contrato = vek::sql::toText(c->Contratos->keyValue());
    if (contrato.isEmpty() || contrato == QLatin1String("0"))
        return;
    const TListas &l = Listas(c->Membro->Aceite);
    // The reinsurer list is about to change to another contract for the whole kind, so a reinsurer
    // still chosen on a sibling page would no longer belong to it.
    for (const TControles &o : controles_)
        if (o.Membro->Aceite == c->Membro->Aceite)
            o.Resseguradoras->setKeyValue(QVariant());
    l.Resseguradoras->close();
    DefineParametro(*l.Resseguradoras, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(*l.Resseguradoras, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    DefineParametro(*l.Resseguradoras, QStringLiteral("crsID"), contrato.toInt(), vek::FieldType::Integer);
    l.Resseguradoras->open();
    // The grid stays empty until a reinsurer is chosen.
    FechaValores(l);
}

TChaveMovimento TMovimentosMapa::ChaveEscolhida(const TControles &c) const
{
    // Read from the controls at the moment of the call. Text that is not a number, empty text
    // included, turns into 0.
    return {EmpresaAtual, MesAnoAtual, item_(), vek::sql::toText(c.Contratos->keyValue()).toInt(),
            vek::sql::toText(c.Resseguradoras->keyValue()).toInt()};
}

void TMovimentosMapa::ResseguradoraEscolhida(int quaID)
{
    const TControles *c = Controles(quaID);
    if (!c || vek::sql::toText(c->Resseguradoras->keyValue()).isEmpty())
        return;
    const bool aceite = c->Membro->Aceite;
    c->Grade->setToolTip(DicaGradeMovimento(*c->Membro));
    if (c->Texto)
        c->Texto->setToolTip(DicaModalidade);
    // Prepara takes the page and its key from here, so this has to come before that call.
    emUso_ = c;
    const TListas &l = Listas(aceite);
    // Finishes the previous choice while criadas_ still holds its key: the edit is posted and the
    // empty rows are deleted. Prepara then stores the new key.
    FechaValores(l);
    // The rows are inserted before the list opens, so the grid can offer a line for each kind of
    // the contract.
    if (!Prepara(aceite))
        return;
    const TChaveMovimento k = ChaveEscolhida(*c);
    DefineParametro(*l.Valores, QStringLiteral("entCodigo"), k.Empresa, vek::FieldType::String);
    DefineParametro(*l.Valores, QStringLiteral("mrfMesAno"), k.MesAno, vek::FieldType::Date);
    for (int i = 0; i < g_.ColunasItem.size(); ++i)
        DefineParametro(*l.Valores, g_.ColunasItem.at(i), k.Item.value(i), vek::FieldType::String);
    DefineParametro(*l.Valores, QStringLiteral("crsID"), k.CrsID, vek::FieldType::Integer);
    DefineParametro(*l.Valores, QStringLiteral("rsgID"), k.RsgID, vek::FieldType::Integer);
    l.Valores->open();
}

bool TMovimentosMapa::Prepara(bool aceite)
{
    // The key is read from the choosers of the page in use, so that page must belong to the kind
    // asked for.
    if (!emUso_ || emUso_->Membro->Aceite != aceite)
        return false;
    TCriadas &criadas = criadas_[aceite ? 1 : 0];
    const TChaveMovimento chave = ChaveEscolhida(*emUso_);
    QList<int> novas;
    // Only a missing result is a failure; a result of 0 means that the rows were there already,
    // and the list may open.
    if (!PreparaMovimentos(*ConexaoBase, g_, aceite, chave, &novas)) {
        MostraAviso(PaginaIncompletos);
        return false;
    }
    const auto mesma = [](const TChaveMovimento &a, const TChaveMovimento &b) {
        return a.Empresa == b.Empresa && a.MesAno == b.MesAno && a.Item == b.Item && a.CrsID == b.CrsID
            && a.RsgID == b.RsgID;
    };
    // Rows noted under another key go before the key is replaced, because afterwards nothing would
    // remember them.
    if (!criadas.Tipos.isEmpty() && !mesma(criadas.Chave, chave)) {
        DescartaMovimentosVazios(*ConexaoBase, g_, aceite, criadas.Chave, criadas.Tipos);
        criadas.Tipos.clear();
    }
    criadas.Chave = chave;
    // Added, not assigned: with kinds 5 and 7 noted for this key and 9 created now, all three
    // remain candidates for deletion.
    criadas.Tipos += novas;
    return true;
}

void TMovimentosMapa::MostraModalidade(bool aceite)
{
    const TListas &l = Listas(aceite);
    // The title is read only when there is a current row; a closed or empty list blanks the
    // labels.
    const bool linha = l.Valores->isActive() && !l.Valores->isEmpty();
    const QString titulo = linha ? l.Valores->fieldByName(movimentomapa_detail::Modalidade).asString() : QString();
    for (const TControles &c : controles_)
        if (c.Texto && c.Membro->Aceite == aceite)
            c.Texto->setText(titulo);
}
