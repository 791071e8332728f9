// Every window the main menu opens, walked as a user walks it (each page,
// each question, the editor of every record of each list it shows, the
// choices of a page whose grid follows them and the cells of its editable
// grids, each entered and left towards every cell around it), with its store
// buttons pressed without a key typed (the post button of its navigators and
// its own "OK", "Gravar", "Aceitar"...) and then closed, writes nothing to the
// database: no row added, removed or changed, and shows no box but those it
// shows to say it has nothing to show in the reference or to ask before it
// starts: no question whether to save, no refusal of what it holds. An item
// whose windows had a store button is walked again, closed untouched without
// one pressed. The windows that store computed fields as they show them
// (GravacoesPrevistas) store them whole: a value its field cannot hold is
// never stored. The walk runs over the sample companies in the months their
// quadros need, over the quarterly questionnaires of the capitalisation
// company and the pension entity, and over the sample insurer's months (and
// the capitalisation company's questionnaire) at the widest values their
// columns hold, their text columns holding texts that read as numbers
// ("0012345", "7.788"). Each modal window is closed by its own close (as the title bar's close box
// does), each window of the document area by closing its frame, and every
// box is answered with its negative button. A failure names the window (and
// the step), the table, the row, the column and the value before and after,
// or the box and the window it came over.
//
// Typed into, the same windows change nothing else: over months whose
// values hold more decimals than their boxes show, one number box of each
// window, page and editor is typed into as the user types ("77", then Tab)
// before its store buttons are pressed (and in the second walk of an item,
// before it is closed without them); the database then differs only by the
// value typed (a row it made holds it), what GravacoesPrevistas expects,
// and what a window works out from the typed value (GravacoesAoDigitar); it
// shows no box but those CaixasPrevistas and CaixasAoDigitar expect.
// No other value is written back at the decimals it is shown with.

#include "app/Princ.h"
#include "frame/DBNavigatorVek.h"
#include "frame/Global.h"
#include "frame/KERVODBGrid.h"
#include "frame/KERVOGrid.h"
#include "frame/KERVOEdits.h"
#include "platform/data/DataControls.h"
#include "platform/data/Field.h"
#include "platform/sql/Connection.h"
#include "platform/ui/Dialogs.h"
#include "support/MainWindowFixture.h"
#include "support/MesAlargado.h"
#include "support/Partes.h"
#include "support/PercursoMenu.h"
#include "support/Retrato.h"
#include "support/TrimestralMercados.h"
#include "support/Typing.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QTableView>
#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>
#include <cmath>

namespace {

using vek::test::Retrato;

// Writes that windows make on purpose, without the user typing: the menu
// items (separated by "|"), the table, the column (empty: any), the rows (a
// part of the row's key, empty: any; rows are never removed so), why. A
// number so written must fit its field.
struct Gravacao {
    const char *itens;
    const char *tabela;
    const char *coluna; // several separated by "|"
    const char *linha;
    const char *porque;
    bool soLinhasNovas = false; // only rows the window adds
};
const Gravacao GravacoesPrevistas[] = {
    {"Entidades1", "Entidades", "", "",
     "the company type of a market other than 1 is put right to \"C\" as the registration loads"},
    {"Balanco1", "ValoresBalanDemon", "", "cmpID=6524",
     "the operating liabilities of Quadro 22PN, computed from the stored values, are stored as the page is built"},
    {"Balanco1", "ValoresBalanDemon", "", "cmpID=6525",
     "the non-operating liabilities of Quadro 22PN, computed from the stored values, are stored as the page is built"},
    {"mnuQTSeg|mnuQTPrev|mnuQTCap", "TrimRespostas", "", "",
     "a question reached gets its answer row, \"Não\" until the user answers: the quarter's questionnaire holds "
     "the answer of every question it showed"},
    {"mnuQTSeg|mnuQTPrev|mnuQTCap", "TrimAceitacoesCosseguros", "", "",
     "the co-insurance page keeps a row for every line and co-insurer, stored as the grid shows it"},
    {"mnuQTSeg|mnuQTPrev|mnuQTCap", "TrimSinistrosLiquidar", "", "",
     "the claims-by-age page keeps a row for every line, stored as the grid shows it"},
    {"mnuQTCap", "TrimResgatesTitulos", "", "",
     "the redemptions and drawn certificates pages keep a row for every plan of type 3, without amounts until "
     "they are typed", true},
};

// Writes that follow a value typed: what the window works out from it, or
// what its rules store on every store of a record (menu items empty: any).
const Gravacao GravacoesAoDigitar[] = {
    {"", "BensVinculados", "bmvValorAvaliacao", "",
     "an asset line's valuation is its quantity times its unit price, worked out again as the line is stored"},
    {"", "ValoresResOutros", "", "",
     "once a fund's quadro holds a value, its other fields are stored as 0 when the fund is shown", true},
    {"PremiosSinistrosRetdosResseguroProporcionais1", "PremiosSinistrosRetidos", "psrreg1|psrreg3|psrrvnereg1|psrrvnereg3",
     "", "a company that does not break its retained premiums down by region stores regions 1 and 3 as 0"},
    {"ContratosdeResseguro2", "ContratosResseguro", "crsCessaoAceite", "",
     "an insurer's contracts are ceded: a contract stored is \"Repasse\" whatever it held"},
    {"Balanco1", "CarteirasAcoes", "carSeq", "", "a share row stored takes the month's next number"},
    {"", "ContrRsgResseguradRamosSeguros", "rrsID", "",
     "the participation grid stores its rows again, numbered anew, as the contract is stored"},
    {"", "ContrRsgResseguradGruposR", "rrsID", "",
     "the participation grid stores its rows again, numbered anew, as the contract is stored"},
    {"mnucompfundos|ComposiodosFundosExclusivosdeTtulosPblicos1", "BensVinculados", "bmvID", "",
     "a fund's future, swap or option changed and stored takes the month's next number"},
};

// Tables whose rows a store numbers anew (GravacoesAoDigitar), told apart by
// what they hold: the number is then a changed column, not a row removed.
const QMap<QString, QStringList> &ChavesPorConteudo()
{
    static const QMap<QString, QStringList> chaves{
        {QStringLiteral("CarteirasAcoes"), {QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno"), QStringLiteral("acCodigo")}},
        {QStringLiteral("ContrRsgResseguradRamosSeguros"),
         {QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno"), QStringLiteral("crsID"), QStringLiteral("rsgID"),
          QStringLiteral("graCodigo"), QStringLiteral("ramCodigo")}},
        {QStringLiteral("ContrRsgResseguradGruposR"),
         {QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno"), QStringLiteral("crsID"), QStringLiteral("rsgID"),
          QStringLiteral("grrCodigo")}},
        // A month's asset lines by kind, fund and type, lines alike told apart
        // by their order: a line stored again in place keeps its place.
        {QStringLiteral("BensVinculados"),
         {QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno"), QStringLiteral("bmvOperacaoVinculada"),
          QStringLiteral("bmvCGCFundo"), QStringLiteral("bemCodigo")}},
    };
    return chaves;
}

template <size_t N>
const Gravacao *Prevista(const Gravacao (&lista)[N], const QString &item, const Retrato::Diferenca &d)
{
    if (d.coluna.isEmpty())
        return nullptr;
    for (const Gravacao &g : lista) {
        const QStringList itens = QString::fromLatin1(g.itens).split(QLatin1Char('|'), Qt::SkipEmptyParts);
        const QStringList colunas = QString::fromLatin1(g.coluna).split(QLatin1Char('|'), Qt::SkipEmptyParts);
        if ((itens.isEmpty()
             || std::any_of(itens.begin(), itens.end(),
                            [&item](const QString &i) { return item.endsWith(QLatin1Char(' ') + i); }))
            && d.tabela == QLatin1String(g.tabela) && (colunas.isEmpty() || colunas.contains(d.coluna, Qt::CaseInsensitive))
            && d.linha.contains(QLatin1String(g.linha)) && (d.nova || !g.soLinhasNovas))
            return &g;
    }
    return nullptr;
}

// Boxes a window shows untouched on purpose: it has nothing to show in this
// reference, or it asks before it starts something. The menu items
// (separated by "|", empty: any), the type, how the text begins, whether only
// over the widest values, why.
struct Caixa {
    const char *itens;
    vek::ui::MessageType tipo;
    const char *texto;
    bool soAlargado;
    const char *porque;
};
using vek::ui::MessageType;
const Caixa CaixasPrevistas[] = {
    {"mnuFENASEG|Transmitirdisco1", MessageType::Information, "AVISO: A transmissão para a FENA", false,
     "the voluntary transmission asks before its window opens"},
    {"", MessageType::Information, "As informações de", false,
     "a questionnaire not due in the month says so and opens nothing"},
    {"", MessageType::Error, "Não há planos cadastrados", false, "a plan window without plans opens nothing"},
    {"", MessageType::Warning, "Não há planos cadastrados", false, "a plan window without plans opens nothing"},
    {"", MessageType::Error, "Não há Planos com Fundos de Investimentos cadastrados", false,
     "a fund plan window without such plans opens nothing"},
    {"", MessageType::Error, "Não há fundos de investimento cadastrados", false,
     "a fund window without funds opens nothing"},
    {"", MessageType::Error, "É necessário cadastrar planos PGBL/PAGP/PRGP/PRSA/PRI", false,
     "the fund plans' movements open nothing without such plans"},
    {"", MessageType::Information, "Quadro fora de vigência!", false,
     "a quadro that begins in a later month opens nothing (the pension entity's questionnaire month)"},
    {"", MessageType::Information, "Não existem resseguradoras", false,
     "a reinsurer window without contracts in force opens nothing"},
    {"", MessageType::Warning, "Não existem Grupos de Resseguros cadastrados", false,
     "the contract window without groups opens nothing"},
    {"", MessageType::Warning, "Não foram selecionados ramos de operação", false,
     "a window by line opens nothing while the company data name no line"},
    {"", MessageType::Warning, "A empresa não possui os Grupos em que Opera", false,
     "a window by group opens nothing while the company data name no group"},
    {"", MessageType::Warning, "Não foi cadastrada conta vinculada", false,
     "the foreign-currency account window opens nothing without an account"},
    {"", MessageType::Information, "Este quadro só está disponível nos meses de", false,
     "a quarterly quadro opens nothing in another month"},
    {"mnuApagaMes", MessageType::Information, "Não é possível apagar o único mês", false,
     "the only month of a company cannot be deleted"},
    {"CadAdmPGBL", MessageType::Warning, "Data de alteração é obrigatória!", false,
     "a fund without administrators opens on a new one, which is not stored empty"},
    {"Balanco1", MessageType::Error, "Passivo Operacional: O valor", true,
     "Quadro 22PN computes its liabilities as it is built and refuses a sum wider than its field"},
    {"QuestionriodeInformtica1", MessageType::Information, "Preenchimento somente permitido para Mainframes", false,
     "question 72's cells for mainframes (and servers) only say so as they are entered"},
};

// Boxes that follow a value typed: the question whether to save what was
// typed when a window closes without a store, and the refusals of what a
// sample record holds or lacks once it is stored.
const Caixa CaixasAoDigitar[] = {
    {"", MessageType::Confirmation, "Deseja salvar as alterações?", false,
     "a window closed with a value typed and not stored asks whether to store it"},
    {"Bensvinculados1|BensLivres1|mnuAtivosTotais", MessageType::Error,
     "A data de vencimento do título não pode ser anterior à data de emissão", false,
     "a sample bond's dates are refused once its line is stored"},
    {"CadPlanBen", MessageType::Error, "Preenchimento Obrigatório para o campo \"Carregamento Máximo(%)\"", false,
     "the sample pension entity's plans without their maximum loading are refused once they are stored"},
    {"SinistroPrmioProjetado1", MessageType::Error, "Indicar o tipo de NTA para o ramo de seguros selecionado.", false,
     "a line's first projection needs its NTA type, which nothing typed gives: the window refuses to close"},
    {"ContratosdeResseguro2", MessageType::Warning, "Especifique a operação do contrato.", false,
     "a sample contract without its operation is refused once it is stored"},
    {"mnuQTSeg|mnuQTPrev|mnuQTCap", MessageType::Error, "O total ", false,
     "a question's total is checked against the sum of its rows as the question is left: a figure typed over it "
     "is refused"},
};

template <size_t N>
bool CaixaPrevista(const Caixa (&lista)[N], const QString &item, bool alargado, const vek::ui::Message &m)
{
    return std::any_of(std::begin(lista), std::end(lista), [&](const Caixa &c) {
        const QStringList itens = QString::fromLatin1(c.itens).split(QLatin1Char('|'), Qt::SkipEmptyParts);
        return m.type == c.tipo && m.text.startsWith(QString::fromUtf8(c.texto)) && (alargado || !c.soAlargado)
            && (itens.isEmpty()
                || std::any_of(itens.begin(), itens.end(),
                               [&item](const QString &i) { return item.endsWith(QLatin1Char(' ') + i); }));
    });
}

QString NomeTipo(MessageType t)
{
    switch (t) {
    case MessageType::Error: return QStringLiteral("de erro");
    case MessageType::Warning: return QStringLiteral("de aviso");
    case MessageType::Information: return QStringLiteral("de informação");
    case MessageType::Confirmation: return QStringLiteral("de confirmação");
    }
    return {};
}

// Lists a window edits through a control of its own instead of a list
// frame: the view (its objectName) and the button or menu item that opens the
// editor of the row chosen in it.
const struct {
    const char *vista;
    const char *editor;
} EditoresDeLinha[] = {
    {"grdQ25", "btnEditarContrato"},          // the quarterly questionnaire's assumed reinsurance contracts
    {"grdQ31", "btnEditaContratoArbitragem"}, // its contracts in arbitration
    {"TRVAcionista", "EditarAcionista1"},     // the company's shareholders, by the tree's menu
    {"TRVParticipada", "AlterarParticipada1"}, // its holdings
};

// The ways the walk leaves a cell of an editable grid it entered, towards the
// cells around it: a key pressed on the cell (with its editor opened first,
// as F2 opens it), or a click on the cell beside it (dCol, dLinha).
struct SaidaDeCelula {
    const char *nome;
    Qt::Key tecla; // Qt::Key_unknown: a click
    Qt::KeyboardModifiers modificadores = Qt::NoModifier;
    bool editor = false;
    int dCol = 0, dLinha = 0;
};
const SaidaDeCelula SaidasDeCelula[] = {
    {"F2, Tab", Qt::Key_Tab, Qt::NoModifier, true},
    {"F2, Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, true},
    {"Tab", Qt::Key_Tab},
    {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier},
    {"→", Qt::Key_Right},
    {"←", Qt::Key_Left},
    {"↓", Qt::Key_Down},
    {"↑", Qt::Key_Up},
    {"clique à direita", Qt::Key_unknown, Qt::NoModifier, false, 1, 0},
    {"clique à esquerda", Qt::Key_unknown, Qt::NoModifier, false, -1, 0},
    {"clique abaixo", Qt::Key_unknown, Qt::NoModifier, false, 0, 1},
    {"clique acima", Qt::Key_unknown, Qt::NoModifier, false, 0, -1},
};
// The rows of a grid whose cells the walk enters: a data grid's first ones,
// every row of a string grid (a questionnaire page's rows and total rows).
constexpr int LinhasDeDados = 3;
constexpr int LinhasDeTexto = 12;

// The sample insurer's months walked at the widest values their columns hold
// (besides the sample's references): the months of its register and returns,
// and a quarter of its fixed quarterly questionnaire, whose pages' rows hang
// on no month.
const vek::test::PercursoMenu::Referencia MesesAlargados[] = {
    {QStringLiteral("05432"), QDate(2010, 1, 1)},
    {QStringLiteral("05432"), QDate(2010, 5, 1)},
    {QStringLiteral("05432"), QDate(2004, 9, 1)},
};
// The quarterly questionnaires of the capitalisation company and the pension
// entity, which the sample does not answer (TrimestralMercados.h): walked as
// the sample's references, the capitalisation company's also at the widest
// values.
const vek::test::PercursoMenu::Referencia MesesTrimestrais[] = {
    {vek::test::EmpresaCapTrimestral, vek::test::MesTrimestralMercados},
    {vek::test::EmpresaPrevTrimestral, vek::test::MesTrimestralMercados},
};
bool Trimestral(const QString &empresa, QDate mes)
{
    return std::any_of(std::begin(MesesTrimestrais), std::end(MesesTrimestrais),
                       [&](const vek::test::PercursoMenu::Referencia &r) { return r.empresa == empresa && r.mes == mes; });
}

// What the text columns hold in those months, row by row in turn
// (AlargaMeses): the row's own text at the column's full length, and texts
// that read as numbers (leading zeros, letters, points), which a text column
// shows and stores as they are.
const QStringList TextosAlargados = {QString(), QStringLiteral("0012345"), QStringLiteral("CT-7788/A"),
                                     QStringLiteral("7.788")};

// Why a number written does not fit its field (15 significant digits, the
// decimals the catalogue gives it among them), or nothing.
QString NaoCabe(vek::sql::Connection &c, const Retrato::Diferenca &d)
{
    if (d.depois.typeId() != QMetaType::Double)
        return {};
    const int casas = vek::test::CasasDoCampo(c, d.tabela, d.coluna, d.campo);
    const double limite = std::pow(10.0, 15 - casas);
    return std::fabs(d.depois.toDouble()) < limite
        ? QString()
        : QStringLiteral(" (mais de %1 dígitos antes da vírgula)").arg(15 - casas);
}

// Walks every window, presses its store buttons (the post button of its
// navigators, when enabled, and its own) and closes it by its own close. Once
// the windows of an item are closed, the database is compared with what it
// held before they opened (a row a window holds only while it shows a choice
// is no write); each change is told with the step that made it. Every box is
// told with the window it came over and the step, unless CaixasPrevistas
// expects it.
class Varredura : public vek::test::PercursoMenu {
public:
    Varredura(TfrmPrinc &principal, vek::sql::Connection &c, bool alargado, QStringList &falhas)
        : PercursoMenu(principal, Registros::CadaRegistro), c_(c), alargado_(alargado), falhas_(falhas), inicio_(c, ChavesPorConteudo()),
          antes_(inicio_), escritas_(Escritas(c)), escritasInicio_(escritas_)
    {
    }

    // What the user types into one number box of each window, page and
    // editor before its store buttons; empty: nothing is typed.
    QString digitado;
    double valorDigitado = 0;
    // Boxes typed into, and changes that store the typed value.
    int digitados = 0, gravados = 0;

    vek::ui::Answer showMessage(QWidget *w, const vek::ui::Message &m) override
    {
        if (!CaixaPrevista(CaixasPrevistas, item, alargado_, m)
            && (digitado.isEmpty() || !CaixaPrevista(CaixasAoDigitar, item, alargado_, m))) {
            QWidget *sobre = w ? w->window() : QApplication::activeModalWidget();
            if (!sobre)
                sobre = QApplication::activeWindow();
            falhas_ << QStringLiteral("%1: caixa %2 \"%3\" sobre %4")
                           .arg(passo, NomeTipo(m.type), m.text,
                                sobre ? sobre->objectName() : QStringLiteral("nenhuma janela"));
        }
        return PercursoMenu::showMessage(w, m);
    }

protected:
    void janela(QWidget *janela, const QString &nome, const QSize &) override
    {
        visita(janela, nome);
        digita(janela, janela, nome);
        grava(janela, janela, nome);
    }
    void dialogo(QDialog *d, const QString &nome, const QSize &) override
    {
        visita(d, nome);
        abreEditor(d);
        digita(d, d, nome);
        grava(d, d, nome);
    }
    void fechaDialogo(QDialog *d, const QString &nome) override
    {
        passo = nome + QStringLiteral(" (fechando)");
        d->close();
        if (d->isVisible())
            d->reject();
        QCoreApplication::processEvents();
        confere(nome + QStringLiteral(" (fechada)"));
    }
    // What the item's windows left written once they are all closed, each
    // change told with the step that made it.
    void itemFechado() override
    {
        // A window that refused to close over what was typed (a value its
        // rules need more for) goes without storing it.
        if (!digitado.isEmpty())
            for (QMdiSubWindow *s : principal().AreaDocumentos()->subWindowList())
                delete s;
        confere(item + QStringLiteral(" (fechado)"));
        if (escritas_ == escritasInicio_)
            return;
        const QList<Retrato::Diferenca> mudancas = inicio_.diferencas(antes_);
        // The rows that hold the typed value: a row a store made for it holds its keys too.
        QSet<QString> comDigitado;
        for (const Retrato::Diferenca &d : mudancas)
            if (ValorDigitado(d)) {
                comDigitado << d.tabela + QLatin1Char('|') + d.linha;
                ++gravados;
            }
        for (const Retrato::Diferenca &d : mudancas) {
            const QString que = Retrato::Texto(d);
            const QString onde = origens_.value(Retrato::Onde(d), item + QStringLiteral(" (fechado)"));
            if (ValorDigitado(d) || (d.nova && comDigitado.contains(d.tabela + QLatin1Char('|') + d.linha)))
                continue;
            if (!Prevista(GravacoesPrevistas, item, d) && (digitado.isEmpty() || !Prevista(GravacoesAoDigitar, item, d)))
                falhas_ << onde + QStringLiteral(": ") + que;
            else if (const QString largo = NaoCabe(c_, d); !largo.isEmpty())
                falhas_ << onde + QStringLiteral(": ") + que + largo;
        }
        inicio_ = antes_;
        escritasInicio_ = escritas_;
        origens_.clear();
    }
    void registroFora(const QString &onde) override
    {
        falhas_ << onde + QStringLiteral(": o editor não abriu sobre o registro");
    }
    // An item whose windows had a store button pressed is walked again, its
    // windows closed untouched without one pressed: a store may have hidden
    // (or, closing its window, skipped) what closing untouched does.
    bool repeteItem() override
    {
        segunda_ = !segunda_ && gravou_;
        gravou_ = false;
        return segunda_;
    }

private:
    bool ValorDigitado(const Retrato::Diferenca &d) const
    {
        return !digitado.isEmpty() && !d.coluna.isEmpty() && !d.depois.isNull()
            && d.depois.typeId() != QMetaType::QString && d.depois.toDouble() == valorDigitado;
    }

    // A number box the user can type into: a number edit, or an edit of a
    // field of amounts.
    static bool CaixaDeNumero(QWidget *w)
    {
        auto *e = qobject_cast<QLineEdit *>(w);
        if (!e || e->isReadOnly() || !e->isEnabled())
            return false;
        if (qobject_cast<TKERVOFloatEdit *>(e))
            return true;
        const auto *d = qobject_cast<vek::data::DBEdit *>(e);
        if (!d || !d->field() || d->field()->isReadOnly())
            return false;
        const vek::FieldType t = d->field()->dataType();
        return t == vek::FieldType::Float || t == vek::FieldType::Currency || t == vek::FieldType::BCD;
    }

    // The first number box of the window shown in onde is typed into as the
    // user types, and left by Tab.
    void digita(QWidget *janela, QWidget *onde, const QString &nome)
    {
        if (digitado.isEmpty())
            return;
        QWidget *w = Moldura(janela);
        if (!w->isVisible())
            return;
        for (QLineEdit *e : onde->findChildren<QLineEdit *>()) {
            if (!e->isVisibleTo(w) || !CaixaDeNumero(e))
                continue;
            passo = QStringLiteral("%1 (digitando em %2)").arg(nome, e->objectName());
            QApplication::setActiveWindow(e->window());
            const QPointer<QLineEdit> caixa = e;
            vek::test::typeInto(e, digitado);
            if (caixa)
                QTest::keyClick(caixa, Qt::Key_Tab);
            QCoreApplication::processEvents();
            ++digitados;
            confere(passo);
            passo = nome;
            return;
        }
    }

    // A window as it opens, its choices and grids, the editors of its own
    // lists, then each of its pages with its lists.
    void visita(QWidget *janela, const QString &nome)
    {
        confere(nome + QStringLiteral(" (aberta)"));
        percorreEscolhas(janela, nome);
        editaLinhas(janela, janela, nome);
        percorrePaginas(janela, nome, [this, janela](QWidget *pagina, const QString &nomePagina) {
            passo = nomePagina;
            confere(nomePagina);
            percorreEscolhas(pagina, nomePagina);
            abreEditor(pagina);
            editaLinhas(janela, pagina, nomePagina);
            digita(janela, pagina, nomePagina);
            grava(janela, pagina, nomePagina);
        });
        passo = nome;
    }

    // The store buttons of the window shown in onde (the window, or its page
    // shown): the post button of each navigator and the window's own, pressed
    // as the user presses them, but those that start something else; none in
    // the second walk of an item.
    void grava(QWidget *janela, QWidget *onde, const QString &nome)
    {
        if (segunda_)
            return;
        const QPointer<QWidget> w = Moldura(janela);
        for (const QPointer<QAbstractButton> &b : BotoesDeGravar(janela, onde)) {
            if (!w || !w->isVisible())
                return;
            if (!b || !b->isVisibleTo(w) || !b->isEnabled())
                continue;
            const bool post = qobject_cast<TDBNavigatorVek *>(b->parentWidget());
            gravou_ = true;
            passo = QStringLiteral("%1 (%2)").arg(nome, post ? QStringLiteral("gravar") : b->text().remove(QLatin1Char('&')));
            QApplication::setActiveWindow(w);
            b->click();
            QCoreApplication::processEvents();
            confere(passo);
        }
    }

    // The editor a window opens over the row chosen in a view of its own
    // (EditoresDeLinha), on each row of the view shown in onde.
    void editaLinhas(QWidget *janela, QWidget *onde, const QString &nome)
    {
        QWidget *w = Moldura(janela);
        for (const auto &e : EditoresDeLinha) {
            auto *vista = onde->findChild<QAbstractItemView *>(QLatin1String(e.vista));
            if (!vista || !vista->isVisibleTo(w) || !vista->model())
                continue;
            auto *botao = w->findChild<QAbstractButton *>(QLatin1String(e.editor));
            auto *acao = w->findChild<QAction *>(QLatin1String(e.editor));
            QList<QModelIndex> linhas;
            if (auto *arvore = qobject_cast<QTreeWidget *>(vista)) {
                for (QTreeWidgetItemIterator it(arvore); *it; ++it)
                    linhas << arvore->indexFromItem(*it);
            } else {
                for (int r = 0; r < vista->model()->rowCount(); ++r)
                    linhas << vista->model()->index(r, 0);
            }
            for (int r = 0; r < linhas.size(); ++r) {
                const QPointer<QAbstractItemView> v = vista;
                v->setCurrentIndex(linhas.at(r));
                QCoreApplication::processEvents();
                registro = QStringLiteral(" [%1, linha %2]").arg(QLatin1String(e.vista)).arg(r + 1);
                passo = nome + QStringLiteral(" → %1 (editar linha %2)").arg(QLatin1String(e.vista)).arg(r + 1);
                if (botao && botao->isVisibleTo(w) && botao->isEnabled())
                    botao->click();
                else if (acao && acao->isVisible() && acao->isEnabled())
                    acao->trigger();
                QCoreApplication::processEvents();
                registro.clear();
                confere(passo);
                if (!v)
                    return;
            }
        }
    }

    static bool GradeEditavel(const TKERVODBGrid *g)
    {
        return g->model() && g->isVisible() && g->isEnabled() && !g->IsReadOnly();
    }
    static bool GradeEditavel(const TKervoStringGrid *g)
    {
        return g->isVisible() && g->isEnabled() && g->Options().testFlag(goEditing);
    }

    // A page whose editable data grid shows the rows of a choice (a line, a
    // contract, a reinsurer: look-up boxes bound to no field) is walked for
    // the entries of its choosers, chosen in turn as the user chooses them,
    // up to a number of choices; its grids are walked for each choice that
    // fills them. A page without one has its string grids walked.
    void percorreEscolhas(QWidget *pagina, const QString &nome)
    {
        const QList<TKERVODBGrid *> grades = pagina->findChildren<TKERVODBGrid *>();
        if (std::none_of(grades.begin(), grades.end(), [](const TKERVODBGrid *g) { return GradeEditavel(g); })) {
            percorreGrades(pagina, nome);
            return;
        }
        QList<vek::data::DBLookupComboBox *> escolhas;
        for (vek::data::DBLookupComboBox *cb : pagina->findChildren<vek::data::DBLookupComboBox *>())
            if (cb->isVisibleTo(pagina) && !cb->dataSource() && cb->dataField().isEmpty())
                escolhas << cb;
        int escolhidas = 0;
        escolhe(escolhas, 0, pagina, nome, escolhidas);
    }

    void escolhe(const QList<vek::data::DBLookupComboBox *> &escolhas, int k, QWidget *pagina, const QString &nome,
                 int &escolhidas)
    {
        constexpr int Escolhas = 60;
        if (k == escolhas.size()) {
            percorreGrades(pagina, nome);
            return;
        }
        vek::data::DBLookupComboBox *cb = escolhas.at(k);
        if (!cb->isEnabled() || cb->count() == 0) {
            escolhe(escolhas, k + 1, pagina, nome, escolhidas);
            return;
        }
        for (int i = 0; i < cb->count() && escolhidas < Escolhas; ++i, ++escolhidas) {
            QApplication::setActiveWindow(cb->window());
            cb->setFocus();
            QTest::keyClick(cb, i == 0 ? Qt::Key_Home : Qt::Key_Down);
            QCoreApplication::processEvents();
            escolhe(escolhas, k + 1, pagina, QStringLiteral("%1 [%2]").arg(nome, cb->currentText()), escolhidas);
        }
    }

    // Each editable grid shown (data grids, string grids): the cells of its
    // first rows that take a value are entered as the user enters them (a
    // click) and left towards the cells around them in each way of
    // SaidasDeCelula.
    void percorreGrades(QWidget *janela, const QString &nome)
    {
        for (QAbstractItemView *g : janela->findChildren<QAbstractItemView *>()) {
            const auto *dados = qobject_cast<TKERVODBGrid *>(g);
            const auto *texto = qobject_cast<TKervoStringGrid *>(g);
            if (!(dados && GradeEditavel(dados)) && !(texto && GradeEditavel(texto)))
                continue;
            QAbstractItemModel *m = g->model();
            const QPointer<QAbstractItemView> grade = g;
            QApplication::setActiveWindow(g->window());
            for (int r = 0; grade && r < qMin(m->rowCount(), dados ? LinhasDeDados : LinhasDeTexto); ++r)
                for (int c = 0; grade && c < m->columnCount(); ++c) {
                    const QModelIndex i = m->index(r, c);
                    if (!CelulaEditavel(g, i))
                        continue;
                    for (const SaidaDeCelula &saida : SaidasDeCelula) {
                        passo = QStringLiteral("%1 [grade %2, célula (%3, %4), %5]")
                                    .arg(nome, g->objectName())
                                    .arg(c)
                                    .arg(r)
                                    .arg(QString::fromUtf8(saida.nome));
                        if (!grade || !SaiDaCelula(grade, i, saida))
                            break;
                    }
                }
            passo = nome;
            confere(QStringLiteral("%1 [grade %2]").arg(nome, g->objectName()));
        }
    }

    // Cells the user can enter: a data grid's editable cell, a string grid's
    // cell outside its fixed rows and columns; none in a hidden column.
    static bool CelulaEditavel(const QAbstractItemView *g, const QModelIndex &i)
    {
        const auto *tabela = qobject_cast<const QTableView *>(g);
        if (!i.isValid() || (tabela && (tabela->isColumnHidden(i.column()) || tabela->columnWidth(i.column()) <= 1)))
            return false;
        if (const auto *texto = qobject_cast<const TKervoStringGrid *>(g))
            return i.row() >= texto->FixedRows() && i.column() >= texto->FixedCols();
        return g->model()->flags(i) & Qt::ItemIsEditable;
    }

    static bool EditorAberto(const QAbstractItemView *g)
    {
        const QWidget *foco = QApplication::focusWidget();
        return foco && foco != g && g->isAncestorOf(foco);
    }

    // A click on cell i, as the user clicks it.
    static void Clica(QAbstractItemView *g, const QModelIndex &i)
    {
        g->scrollTo(i);
        const QRect r = g->visualRect(i);
        if (r.isEmpty())
            g->setCurrentIndex(i);
        else
            QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        QCoreApplication::processEvents();
    }

    // Enters cell i and leaves it in one way; false when the grid went away.
    static bool SaiDaCelula(QAbstractItemView *g, const QModelIndex &i, const SaidaDeCelula &saida)
    {
        const QPointer<QAbstractItemView> grade = g;
        g->setFocus();
        Clica(g, i);
        if (!grade)
            return false;
        if (saida.tecla == Qt::Key_unknown) {
            const QModelIndex vizinha = i.siblingAtRow(i.row() + saida.dLinha).siblingAtColumn(i.column() + saida.dCol);
            if (vizinha.isValid())
                Clica(g, vizinha);
            return grade;
        }
        if (saida.editor && g->currentIndex() == i && !EditorAberto(g))
            QTest::keyClick(g, Qt::Key_F2);
        QWidget *foco = QApplication::focusWidget();
        if (!foco || (foco != g && !g->isAncestorOf(foco)))
            foco = g;
        QTest::keyClick(foco, saida.tecla, saida.modificadores);
        QCoreApplication::processEvents();
        return grade;
    }

    static qint64 Escritas(vek::sql::Connection &c) { return c.scalar(QStringLiteral("SELECT total_changes()")).toLongLong(); }

    void confere(const QString &onde)
    {
        const qint64 escritas = Escritas(c_);
        if (escritas == escritas_)
            return;
        escritas_ = escritas;
        Retrato depois(c_, ChavesPorConteudo());
        for (const Retrato::Diferenca &d : antes_.diferencas(depois))
            if (!origens_.contains(Retrato::Onde(d)))
                origens_.insert(Retrato::Onde(d), onde);
        antes_ = std::move(depois);
    }

    vek::sql::Connection &c_;
    bool alargado_;
    QStringList &falhas_;
    Retrato inicio_; // as the item's windows found it
    Retrato antes_;  // as the last step left it
    qint64 escritas_, escritasInicio_;
    QHash<QString, QString> origens_; // the step that first changed each value
    bool gravou_ = false;  // a store button was pressed in the item's windows
    bool segunda_ = false; // the item walked again, its windows closed untouched without a store
};

} // namespace

class TestFechaIntocada : public QObject {
    Q_OBJECT
private slots:
    void janelasNaoGravamSemDigitar_data();
    void janelasNaoGravamSemDigitar();
    void digitarUmValorNaoMudaOsOutros_data();
    void digitarUmValorNaoMudaOsOutros();
};

void TestFechaIntocada::janelasNaoGravamSemDigitar_data()
{
    QTest::addColumn<bool>("alargado");
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<QDate>("mes");
    using vek::test::PercursoMenu;
    // The sample's references, and the insurer's months at the widest values.
    QList<std::pair<bool, PercursoMenu::Referencia>> casos;
    for (const PercursoMenu::Referencia &r : PercursoMenu::ReferenciasDaAmostra())
        casos.append({false, r});
    for (const PercursoMenu::Referencia &r : MesesAlargados)
        casos.append({true, r});
    for (const PercursoMenu::Referencia &r : MesesTrimestrais)
        casos.append({false, r});
    casos.append({true, MesesTrimestrais[0]});
    int linha = 0;
    for (const auto &[alargado, r] : std::as_const(casos))
        if (vek::test::DestaParte(linha++))
            QTest::addRow("%s%s", alargado ? "alargado-" : "", qPrintable(PercursoMenu::NomeReferencia(r)))
                << alargado << r.empresa << r.mes;
}

void TestFechaIntocada::janelasNaoGravamSemDigitar()
{
    QFETCH(bool, alargado);
    QFETCH(QString, empresa);
    QFETCH(QDate, mes);
    auto fx = vek::test::MainWindowFixture::withSample(
        [&](vek::test::TestDb &db) {
            if (Trimestral(empresa, mes))
                db.exec(vek::test::TrimestralMercados);
            if (alargado)
                vek::test::AlargaMeses(db, empresa, {mes}, TextosAlargados);
        },
        QDate(2010, 1, 1));
    // The reference first: what changing it writes is no window's doing.
    fx->principal().DefineReferencia(empresa, mes);
    QCoreApplication::processEvents();
    QStringList falhas;
    Varredura varredura(fx->principal(), *ConexaoBase, alargado, falhas);
    varredura.percorre({{empresa, mes}}, false);
    falhas.removeDuplicates(); // the second walk of an item meets the same box again
    for (const QString &f : std::as_const(falhas))
        qWarning().noquote() << f;
    QVERIFY2(falhas.isEmpty(),
             qPrintable(QStringLiteral("%1 valores gravados ou caixas mostradas sem nada digitado (acima)").arg(falhas.size())));
}

void TestFechaIntocada::digitarUmValorNaoMudaOsOutros_data()
{
    using vek::test::PercursoMenu;
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<QDate>("mes");
    QList<PercursoMenu::Referencia> referencias = PercursoMenu::ReferenciasDaAmostra();
    for (const PercursoMenu::Referencia &r : MesesTrimestrais)
        referencias << r;
    int linha = 0;
    for (const PercursoMenu::Referencia &r : std::as_const(referencias))
        if (vek::test::DestaParte(linha++))
            QTest::addRow("%s", qPrintable(PercursoMenu::NomeReferencia(r))) << r.empresa << r.mes;
}

void TestFechaIntocada::digitarUmValorNaoMudaOsOutros()
{
    QFETCH(QString, empresa);
    QFETCH(QDate, mes);
    auto fx = vek::test::MainWindowFixture::withSample(
        [&](vek::test::TestDb &db) {
            if (Trimestral(empresa, mes))
                db.exec(vek::test::TrimestralMercados);
            vek::test::DecimaisAlemDosMostrados(db, empresa, {mes});
        },
        QDate(2010, 1, 1));
    fx->principal().DefineReferencia(empresa, mes);
    QCoreApplication::processEvents();
    QStringList falhas;
    Varredura varredura(fx->principal(), *ConexaoBase, false, falhas);
    varredura.digitado = QStringLiteral("77");
    varredura.valorDigitado = 77;
    varredura.percorre({{empresa, mes}}, false);
    falhas.removeDuplicates();
    for (const QString &f : std::as_const(falhas))
        qWarning().noquote() << f;
    qInfo().noquote() << QStringLiteral("%1 caixas digitadas, %2 valores digitados gravados")
                             .arg(varredura.digitados)
                             .arg(varredura.gravados);
    QVERIFY(varredura.gravados > 0);
    QVERIFY2(falhas.isEmpty(),
             qPrintable(QStringLiteral("%1 valores mudados além do digitado, ou caixas mostradas (acima)").arg(falhas.size())));
}

QTEST_MAIN(TestFechaIntocada)
#include "tst_fechaintocada.moc"
