/*
 * Compiles, clones and creates rows of REGRAS, through plain functions on a connection and two
 * dialogs that call them. A compile run turns a typed list or a query into rule numbers, hands
 * them one by one to dmValidaRegras and asks after a failure whether to go on; the number where
 * the user stopped travels back to the dialog, with 0 for no stop. New numbers depend on REGRAS
 * and on the counter in CONSTS, which both creating functions update inside their transaction. The
 * dialogs work on ConexaoBase, which must exist when they are built.
 */
#include "validation/MontaRegra.h"

#include "frame/Controles.h"
#include "frame/Global.h"
#include "platform/sql/DatabaseFile.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"
#include "validation/MostraRegras.h"
#include "validation/PaginaRegraO.h"
#include "validation/PaginaRegraV.h"
#include "validation/ValidaRegras.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

// --- rule numbers ----------------------------------------------------------------------------

int ReservaRegIds(vek::sql::Connection &Conexao, int Quantidade)
{
    // The two reads and the update belong together: another reservation between them would hand
    // out the same numbers. ClonaRegras and CriaRegrasVazias call this with their own transaction
    // already begun, so the code relies on Transaction allowing nesting.
    vek::sql::Transaction t(Conexao);
    const qint64 maior = vek::sql::toInt(Conexao.scalar(QStringLiteral("SELECT MAX(REGID) FROM REGRAS")));
    const qint64 reservado = vek::sql::toInt(Conexao.scalar(QStringLiteral("SELECT MAX(cntMaxRegID) FROM CONSTS")));
    // The counter is ahead of the table when the highest rules were deleted, and behind it when
    // rows came in without it, so the larger value counts. With MAX(REGID) 120, a counter of 125
    // and Quantidade 3, the result is 126 and the counter becomes 128.
    const int primeiro = int(std::max(maior, reservado)) + 1;
    // A Quantidade below 1 still uses up one number.
    Conexao.execute(QStringLiteral("UPDATE CONSTS SET cntMaxRegID = :ULTIMO"),
                    {{QStringLiteral("ULTIMO"), primeiro + std::max(Quantidade, 1) - 1}});
    t.commit();
    return primeiro;
}

// Raises the counter to a number that was chosen rather than reserved. The condition keeps a lower
// number from moving the counter back; the NULL test is needed because a comparison with NULL is
// not true.
void RegistraRegIdUsado(vek::sql::Connection &Conexao, int Numero)
{
    Conexao.execute(QStringLiteral("UPDATE CONSTS SET cntMaxRegID = :NUMERO "
                                   "WHERE cntMaxRegID IS NULL OR cntMaxRegID < :NUMERO2"),
                    {{QStringLiteral("NUMERO"), Numero}, {QStringLiteral("NUMERO2"), Numero}});
}

// --- the typed list ----------------------------------------------------------------------------

namespace montaregra_detail {

// Blanks around the number are accepted. An empty text, other characters and a value too large for
// int raise EVek with the text in the message.
int NumeroDaLista(const QString &Texto)
{
    bool ok = false;
    const int n = Texto.trimmed().toInt(&ok);
    if (!ok)
        throw EVek(QStringLiteral("'%1' não é um número de regra válido.").arg(Texto.trimmed()));
    return n;
}

// Lets the window repaint its progress bar during a long run. Clicks are delivered here too, which
// is why the assembly dialog disables the buttons of the page before it starts compiling.
void Processa() { QCoreApplication::processEvents(); }

// Both ends are included and the lower one must come first: between 12 and 5 finds no row.
const QString SqlIntervalo = QStringLiteral("select REGID from regras where regid between %1 and %2 order by regid");

} // namespace montaregra_detail

// Splits the text at the commas into single numbers and intervals, kept in two lists, so their
// order relative to one another is lost. "1,3,5-12,4" gives Numeros 1, 3, 4 and Intervalos (5,
// 12). Repeated numbers and overlapping intervals are kept, and such rules are compiled more than
// once.
TListaMontagem InterpretaListaMontagem(const QString &Texto)
{
    using montaregra_detail::NumeroDaLista;
    TListaMontagem lista;
    QString texto = Texto.trimmed();
    if (texto.isEmpty())
        return lista;
    // One separator left at the end is forgiven, so "7," and "7-" both read as 7. A semicolon is
    // accepted in this place only; inside the text, as in "7;9", it makes the number invalid.
    if (texto.endsWith(QLatin1Char(',')) || texto.endsWith(QLatin1Char('-')) || texto.endsWith(QLatin1Char(';')))
        texto.chop(1);
    const QStringList pecas = texto.split(QLatin1Char(','));
    if (pecas.last().trimmed().isEmpty())
        return lista; // "7,," : nothing is compiled
    for (const QString &peca : pecas) {
        // An empty piece between two commas is passed over: "7,,9" gives 7 and 9.
        if (peca.trimmed().isEmpty())
            continue;
        // The first hyphen splits the piece, so there are no negative numbers: "-5" has an empty
        // start and raises EVek, as does "1-3-5", whose second half is "3-5".
        const int traco = peca.indexOf(QLatin1Char('-'));
        if (traco < 0) {
            lista.Numeros << NumeroDaLista(peca);
            continue;
        }
        const int de = NumeroDaLista(peca.left(traco)), ate = NumeroDaLista(peca.mid(traco + 1));
        // SqlIntervalo needs the lower end first, so an interval typed backwards is turned round:
        // "12-5" is stored as (5, 12).
        lista.Intervalos << qMakePair(std::min(de, ate), std::max(de, ate));
    }
    return lista;
}

// --- compiling ---------------------------------------------------------------------------------

QList<int> NumerosDaConsulta(vek::sql::Connection &Conexao, const QString &Sql)
{
    // The numbers are all read before the caller works on them, so rules are not compiled or
    // inserted while this query is still being stepped through.
    QList<int> numeros;
    vek::sql::Query q(Conexao, Sql);
    q.exec();
    while (q.next())
        numeros << int(vek::sql::toInt(q.value(0)));
    return numeros;
}

// Reads the rule's type and picks the compiler method for it. For a type other than O, V, C or A
// the result is false and nothing is compiled; CompilaRegrasPerguntando ignores that result and
// goes on.
bool CompilaRegraPorTipo(vek::sql::Connection &Conexao, int RegId)
{
    const QString tipo = vek::sql::toText(
        Conexao.scalar(QStringLiteral("select REGTIPO from regras where regid = %1").arg(RegId)))
                             .trimmed()
                             .toUpper();
    if (!dmValidaRegras)
        throw EVek(QStringLiteral("O compilador de regras não foi criado."));
    if (tipo == QLatin1String("O"))
        dmValidaRegras->MontaRegraO(RegId);
    else if (tipo == QLatin1String("V") || tipo == QLatin1String("C") || tipo == QLatin1String("A"))
        dmValidaRegras->MontaSqlRegra(RegId);
    else
        return false;
    return true;
}

// Compiles in the order of the list and returns the rule at which the user chose to stop, or 0. A
// 0 also comes back when rules failed and the user went on after them. No transaction is opened
// here, so a stop does not undo the rules compiled before it.
int CompilaRegrasPerguntando(vek::sql::Connection &Conexao, const QList<int> &Regras,
                             const std::function<void(int)> &Progresso)
{
    int k = 0;
    for (int regra : Regras) {
        if (Progresso)
            Progresso(++k);
        montaregra_detail::Processa();
        QString motivo;
        // A success goes to the next rule through continue, so the question below is reached by
        // failures alone. DatabaseFileError is caught first to keep the general handlers from
        // turning it into that question.
        try {
            CompilaRegraPorTipo(Conexao, regra);
            continue;
        } catch (const vek::sql::DatabaseFileError &) {
            throw; // the next rule would meet the same file
        } catch (const vek::Exception &e) {
            motivo = e.message();
        } catch (const std::exception &e) {
            motivo = QString::fromUtf8(e.what());
        }
        // The message is filled in last, so a percent sign inside it is not taken for a
        // placeholder.
        if (!vek::ui::askYesNo(QStringLiteral("Regra: %1. %2.\nDeseja continuar?").arg(regra).arg(motivo)))
            return regra;
    }
    return 0;
}

// --- creating rules ----------------------------------------------------------------------------

namespace montaregra_detail {

// The columns of REGRAS other than REGID, by name.
QStringList ColunasCopiadas(vek::sql::Connection &Conexao)
{
    QStringList colunas;
    // The names come from the table itself, so a column added to REGRAS is cloned without a change
    // here.
    vek::sql::Query q(Conexao, QStringLiteral("PRAGMA table_info(REGRAS)"));
    q.exec();
    while (q.next()) {
        const QString nome = q.value(1).toString();
        if (nome.compare(QLatin1String("REGID"), Qt::CaseInsensitive) != 0)
            colunas << nome;
    }
    return colunas;
}

bool RegIdExiste(vek::sql::Connection &Conexao, int RegId)
{
    return Conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM REGRAS WHERE REGID = :REGID"),
                          {{QStringLiteral("REGID"), RegId}})
               .toInt()
        > 0;
}

// Columns not named here get the defaults of the table. Type 'V' makes the new rule appear in the
// pickers, which list V and A. The number must be free: the callers either reserve it above
// MAX(REGID) or test it with RegIdExiste.
void InsereRegraVazia(vek::sql::Connection &Conexao, int RegId)
{
    Conexao.execute(QStringLiteral("INSERT INTO REGRAS (REGID, REGTIPO, REGVALIDAVEK, REGVALIDATAMBRIX) "
                                   "VALUES (:REGID, 'V', 'S', 'S')"),
                    {{QStringLiteral("REGID"), RegId}});
}

} // namespace montaregra_detail

// Copies the existing rules of the interval, in ascending order, to consecutive new numbers, so
// gaps close up: with 10 and 12 present and 201 the next free number, 10 is copied to 201 and 12
// to 202. The new numbers are returned in the same order.
QList<int> ClonaRegras(vek::sql::Connection &Conexao, int Inicio, int Fim, const std::function<void(int)> &Progresso)
{
    using namespace montaregra_detail;
    const QList<int> origens = NumerosDaConsulta(Conexao, SqlIntervalo.arg(Inicio).arg(Fim));
    QList<int> novas;
    // Leaving here keeps the counter as it is; ReservaRegIds would use up a number even for a
    // Quantidade of 0.
    if (origens.isEmpty())
        return novas;
    vek::sql::Transaction t(Conexao);
    const int primeiro = ReservaRegIds(Conexao, int(origens.size()));
    const QString colunas = ColunasCopiadas(Conexao).join(QStringLiteral(", "));
    // The call to arg replaces both %1, so the columns stand in the same order in the INSERT and
    // in the SELECT and match by position. With columns A and B it reads (REGID, A, B) SELECT
    // :NOVA, A, B, and the clone differs from its source in the number alone.
    const QString sql = QStringLiteral("INSERT INTO REGRAS (REGID, %1) SELECT :NOVA, %1 FROM REGRAS WHERE REGID = :ORIGEM")
                            .arg(colunas);
    for (int i = 0; i < origens.size(); ++i) {
        if (Progresso)
            Progresso(i + 1);
        Conexao.execute(sql, {{QStringLiteral("NOVA"), primeiro + i}, {QStringLiteral("ORIGEM"), origens[i]}});
        novas << primeiro + i;
    }
    t.commit();
    return novas;
}

// With APartirDe 0 or less a block of numbers is reserved through the counter; with a positive one
// the numbers are tried upwards from it and those in use are skipped. A Quantidade of 0 or less
// gives an empty result and writes nothing.
TRegrasCriadas CriaRegrasVazias(vek::sql::Connection &Conexao, int Quantidade, int APartirDe,
                                const std::function<void(int)> &Progresso)
{
    using namespace montaregra_detail;
    TRegrasCriadas r;
    if (Quantidade <= 0)
        return r;
    vek::sql::Transaction t(Conexao);
    if (APartirDe <= 0) {
        const int primeiro = ReservaRegIds(Conexao, Quantidade);
        for (int i = 0; i < Quantidade; ++i) {
            if (Progresso)
                Progresso(i + 1);
            InsereRegraVazia(Conexao, primeiro + i);
            r.Criadas << primeiro + i;
        }
    } else {
        int n = APartirDe;
        bool primeiraPassada = true;
        int passo = 0;
        // A pass tries as many numbers as are still missing. For Quantidade 3 from 10, with 11 and
        // 13 in use, the first pass creates 10 and 12, the second meets 13 and the third creates
        // 14. Usados then holds 11 alone, because it notes hits of the first pass, the range 10 to
        // 12.
        while (r.Criadas.size() < Quantidade) {
            const int faltam = Quantidade - int(r.Criadas.size());
            for (int i = 0; i < faltam; ++i, ++n) {
                // Here passo counts tries and not created rules, so it can pass Quantidade: it
                // reaches 5 in the example above.
                if (Progresso)
                    Progresso(++passo);
                if (RegIdExiste(Conexao, n)) {
                    if (primeiraPassada)
                        r.Usados << QString::number(n);
                    continue;
                }
                InsereRegraVazia(Conexao, n);
                r.Criadas << n;
            }
            primeiraPassada = false;
        }
        // The numbers rise, so the last one created is the highest. With the counter at least that
        // high, ReservaRegIds does not hand it out again even after the rule is deleted.
        RegistraRegIdUsado(Conexao, r.Criadas.last());
    }
    t.commit();
    return r;
}

// --- the assembly dialog -----------------------------------------------------------------------

namespace montaregra_detail {

// Gives the page a vertical layout headed by a bold title and adds it to the stack; the caller
// appends the controls below the title.
QWidget *Pagina(QStackedWidget *livro, const char *nome, const QString &titulo)
{
    auto *p = new QWidget(livro);
    p->setObjectName(QString::fromLatin1(nome));
    auto *lay = new QVBoxLayout(p);
    auto *rotulo = new QLabel(titulo, p);
    QFont f = rotulo->font();
    f.setBold(true);
    rotulo->setFont(f);
    lay->addWidget(rotulo);
    livro->addWidget(p);
    return p;
}

QPushButton *BotaoPagina(QWidget *p, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, p);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

// Adds the widgets side by side as a new row at the bottom of the page. The page must have a
// QVBoxLayout, as Pagina gives it, because the cast is not checked at run time.
void Linha(QWidget *p, std::initializer_list<QWidget *> itens)
{
    auto *linha = new QHBoxLayout;
    for (QWidget *w : itens)
        linha->addWidget(w);
    static_cast<QVBoxLayout *>(p->layout())->addLayout(linha);
}

// The list offers the rules of type V and A, read once when the dialog is built. The field is
// editable, so the number of a rule of another type can still be typed.
QComboBox *PickerRegras(QWidget *p, const char *nome, TfrmMostraRegras &Editor)
{
    auto *c = new QComboBox(p);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(true);
    // A combo box passes the validator to its line edit, which exists from setEditable(true) on,
    // so the two calls must keep this order.
    c->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), c));
    const QList<int> regras = NumerosDaConsulta(
        *ConexaoBase, QStringLiteral("SELECT REGID FROM REGRAS WHERE REGTIPO IN ('V', 'A') ORDER BY REGID"));
    (void)Editor;
    for (int r : regras)
        c->addItem(QString::number(r), r);
    // The first item added becomes the current one. Clearing index and text makes the field start
    // empty, which is how NumeroObrigatorio sees that nothing was chosen.
    c->setCurrentIndex(-1);
    c->clearEditText();
    return c;
}

// A picker's number; an empty one gets the focus and the message.
int NumeroObrigatorio(QComboBox *c, const QString &mensagem)
{
    const QString texto = c->currentText().trimmed();
    if (texto.isEmpty()) {
        c->setFocus();
        throw EVek(mensagem);
    }
    return NumeroDaLista(texto);
}

// Only digits, "," and "-", editing keys and the clipboard keys reach the list edit.
class FiltroLista : public QObject {
public:
    using QObject::QObject;
    // Returning false lets the key through and true swallows it, Enter included. Pasted text is
    // not looked at here, so other characters can still get into the edit; InterpretaListaMontagem
    // raises EVek when it meets them in a number.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return QObject::eventFilter(o, e);
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->matches(QKeySequence::Copy) || k->matches(QKeySequence::Paste) || k->matches(QKeySequence::Cut))
            return false;
        switch (k->key()) {
        case Qt::Key_Backspace: case Qt::Key_Delete: case Qt::Key_Left: case Qt::Key_Right:
        case Qt::Key_Home: case Qt::Key_End: case Qt::Key_Tab: case Qt::Key_Backtab:
            return false;
        default:
            break;
        }
        const QString t = k->text();
        if (t.size() == 1 && (t[0].isDigit() || t[0] == QLatin1Char(',') || t[0] == QLatin1Char('-')))
            return false;
        return true;
    }
};

} // namespace montaregra_detail

TfrmMontaRegra::TfrmMontaRegra(TfrmMostraRegras &Editor_, QWidget *owner) : TFormVEK(owner), Editor(Editor_)
{
    using namespace montaregra_detail;
    setObjectName(QStringLiteral("frmMontaRegra"));
    setWindowTitle(QStringLiteral("Monta Regra"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    IsTAMBRIX = true;
    QuadroBase = 0;

    // There are three outer pages: the choice, PagMonta for all rules or an interval, and the
    // typed list. PagMonta holds a second stack, pgcModo, above one progress bar that its two
    // pages share, so showing one of those pages means setting both stacks.
    pgcMontagem = new QStackedWidget(this);
    pgcMontagem->setObjectName(QStringLiteral("pgcMontagem"));
    PgEscOpcao = Pagina(pgcMontagem, "PgEscOpcao", QStringLiteral("Escolha o tipo de Montagem"));
    chkMontarTodas = new QCheckBox(QStringLiteral("Montar Todas"), PgEscOpcao);
    chkMontarSelecionadas = new QCheckBox(QStringLiteral("Montar Regras Selecionadas"), PgEscOpcao);
    chkMontarAleatorias = new QCheckBox(QStringLiteral("Montar Regras Aleatórias"), PgEscOpcao);
    chkMontarTodas->setObjectName(QStringLiteral("chkMontarTodas"));
    chkMontarSelecionadas->setObjectName(QStringLiteral("chkMontarSelecionadas"));
    chkMontarAleatorias->setObjectName(QStringLiteral("chkMontarAleatorias"));
    for (QCheckBox *c : {chkMontarTodas, chkMontarSelecionadas, chkMontarAleatorias}) {
        PgEscOpcao->layout()->addWidget(c);
        // The boxes exclude one another but may all be off, which btnExecutarClick reports. The
        // clicked signal comes from the user and not from setChecked, so clearing the others does
        // not run this again.
        connect(c, &QCheckBox::clicked, this, [this, c](bool marcada) {
            if (marcada)
                for (QCheckBox *outra : {chkMontarTodas, chkMontarSelecionadas, chkMontarAleatorias})
                    if (outra != c)
                        outra->setChecked(false);
        });
    }
    btnExecutar = BotaoPagina(PgEscOpcao, "btnExecutar", QStringLiteral("Executar"));
    btnSair = BotaoPagina(PgEscOpcao, "btnSair", QStringLiteral("Sair"));
    Linha(PgEscOpcao, {btnExecutar, btnSair});

    PagMonta = new QWidget(pgcMontagem);
    PagMonta->setObjectName(QStringLiteral("PagMonta"));
    auto *layMonta = new QVBoxLayout(PagMonta);
    pbMonta = new QProgressBar(PagMonta);
    pbMonta->setObjectName(QStringLiteral("pbMonta"));
    pbMonta->setRange(0, 100);
    pbMonta->setValue(0);
    pgcModo = new QStackedWidget(PagMonta);
    pgcModo->setObjectName(QStringLiteral("pgcModo"));
    layMonta->addWidget(pgcModo);
    layMonta->addWidget(pbMonta);
    pgcMontagem->addWidget(PagMonta);
    PgMontaInterv = Pagina(pgcModo, "PgMontaInterv", QStringLiteral("Montando Regras Por intervalo"));
    cboRegraInicio = PickerRegras(PgMontaInterv, "cboRegraInicio", Editor);
    cboRegraFim = PickerRegras(PgMontaInterv, "cboRegraFim", Editor);
    Linha(PgMontaInterv, {new QLabel(QStringLiteral("Regra Inicio:"), PgMontaInterv), cboRegraInicio,
                          new QLabel(QStringLiteral("Regra Fim:"), PgMontaInterv), cboRegraFim});
    btnExecutarInterv = BotaoPagina(PgMontaInterv, "btnExecutarInterv", QStringLiteral("Executar"));
    btnVoltarInterv = BotaoPagina(PgMontaInterv, "btnVoltarInterv", QStringLiteral("Voltar"));
    Linha(PgMontaInterv, {btnExecutarInterv, btnVoltarInterv});
    PgMontaTodas = Pagina(pgcModo, "PgMontaTodas", QStringLiteral("Montando Todas as Regras"));
    btnExecutarTodas = BotaoPagina(PgMontaTodas, "btnExecutarTodas", QStringLiteral("Executar"));
    btnVoltarTodas = BotaoPagina(PgMontaTodas, "btnVoltarTodas", QStringLiteral("Voltar"));
    Linha(PgMontaTodas, {btnExecutarTodas, btnVoltarTodas});

    PgMontaAlea = Pagina(pgcMontagem, "PgMontaAlea", QStringLiteral("Regras :"));
    memRegras = new QPlainTextEdit(PgMontaAlea);
    memRegras->setObjectName(QStringLiteral("memRegras"));
    memRegras->installEventFilter(new FiltroLista(memRegras));
    PgMontaAlea->layout()->addWidget(memRegras);
    for (const char *ajuda : {"Separe com vírgula os números e/ou", "intervalos de regras a serem montadas",
                              "Ex.: 1,3,5-12,4"})
        PgMontaAlea->layout()->addWidget(new QLabel(QString::fromUtf8(ajuda), PgMontaAlea));
    pbMontaAlea = new QProgressBar(PgMontaAlea);
    pbMontaAlea->setObjectName(QStringLiteral("pbMontaAlea"));
    pbMontaAlea->setValue(0);
    PgMontaAlea->layout()->addWidget(pbMontaAlea);
    btnMontar = BotaoPagina(PgMontaAlea, "btnMontar", QStringLiteral("Montar"));
    btnVoltarAlea = BotaoPagina(PgMontaAlea, "btnVoltarAlea", QStringLiteral("Voltar"));
    Linha(PgMontaAlea, {btnMontar, btnVoltarAlea});

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(pgcMontagem);

    // Shared by the three Voltar buttons and the end of the constructor. It enables btnExecutar
    // again because btnExecutarClick disables it on leaving the page; without this the choice
    // could be made just once.
    const auto escolha = [this] {
        pgcMontagem->setCurrentWidget(PgEscOpcao);
        btnExecutar->setEnabled(true);
    };
    for (QPushButton *b : {btnVoltarInterv, btnVoltarTodas, btnVoltarAlea})
        connect(b, &QPushButton::clicked, this, escolha);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    // Handlers that can raise an exception go through connectGuarded, since Qt does not support
    // exceptions passing through its signal delivery. Plain connect serves those that just switch
    // the page or close the dialog.
    vek::ui::connectGuarded(btnExecutar, &QPushButton::clicked, this, [this] { btnExecutarClick(); });
    vek::ui::connectGuarded(btnExecutarTodas, &QPushButton::clicked, this, [this] { MontaTodas(); });
    vek::ui::connectGuarded(btnExecutarInterv, &QPushButton::clicked, this, [this] { MontaSelecionadas(); });
    vek::ui::connectGuarded(btnMontar, &QPushButton::clicked, this, [this] { MontaRegrasLista(); });
    escolha();
}

TfrmMontaRegra::~TfrmMontaRegra() = default;

void TfrmMontaRegra::btnExecutarClick()
{
    if (chkMontarTodas->isChecked()) {
        pgcMontagem->setCurrentWidget(PagMonta);
        pgcModo->setCurrentWidget(PgMontaTodas);
    } else if (chkMontarSelecionadas->isChecked()) {
        for (QComboBox *c : {cboRegraInicio, cboRegraFim}) {
            c->setCurrentIndex(-1);
            c->clearEditText();
        }
        pgcMontagem->setCurrentWidget(PagMonta);
        pgcModo->setCurrentWidget(PgMontaInterv);
    } else if (chkMontarAleatorias->isChecked()) {
        btnMontar->setEnabled(true);
        btnVoltarAlea->setEnabled(true);
        pgcMontagem->setCurrentWidget(PgMontaAlea);
    } else {
        throw EVek(QStringLiteral("Escolha um tipo de montagem !"));
    }
    // Reached once a page was chosen; the throw above leaves the button enabled for another try.
    btnExecutar->setEnabled(false);
}

// The box chkMontarAleatorias decides which bar moves. For the typed list, MontaRegrasLista has
// set the maximum and the value goes on by 1 across the intervals. Otherwise the maximum is set
// here, at least 1 because a QProgressBar from 0 to 0 shows a busy indicator.
int TfrmMontaRegra::MontaRegrasIntervalo(const QString &Sql)
{
    const QList<int> regras = NumerosDaConsulta(*ConexaoBase, Sql);
    const bool aleatorias = chkMontarAleatorias->isChecked();
    if (!aleatorias)
        pbMonta->setMaximum(std::max<int>(int(regras.size()), 1));
    return CompilaRegrasPerguntando(*ConexaoBase, regras, [this, aleatorias](int k) {
        if (aleatorias)
            pbMontaAlea->setValue(pbMontaAlea->value() + 1);
        else
            pbMonta->setValue(k);
    });
}

void TfrmMontaRegra::MostraParada(int Parou)
{
    if (Parou)
        Editor.PaginaV().Recarrega(Parou);
}

// The common end of MontaTodas and MontaSelecionadas. The message waits for the user, then bar and
// buttons return to their starting state and the dialog closes.
void TfrmMontaRegra::Conclui(int Parou)
{
    Editor.PaginaV().MostraEscolhida();
    // A stop at a failed rule is reported as such, not as a success.
    if (Parou)
        vek::ui::showWarning(QStringLiteral("Montagem das Regras interrompida na regra %1.").arg(Parou), this);
    else
        vek::ui::showInformation(QStringLiteral("Montagem das Regras concluído com êxito"), this);
    pbMonta->setValue(0);
    btnVoltarTodas->setEnabled(true);
    btnExecutarTodas->setEnabled(true);
    btnVoltarInterv->setEnabled(true);
    btnExecutarInterv->setEnabled(true);
    accept();
}

void TfrmMontaRegra::MontaTodas()
{
    btnVoltarTodas->setEnabled(false);
    btnExecutarTodas->setEnabled(false);
    int parou = 0;
    {
        // The destructor of Fim calls Ampulheta(false) even when the run raises an exception, such
        // as a DatabaseFileError. The block ends before MostraParada and Conclui, so that call has
        // been made when a message appears.
        Ampulheta(true);
        struct Fim {
            TFormVEK *f;
            ~Fim() { f->Ampulheta(false); }
        } fim{this};
        parou = MontaRegrasIntervalo(QStringLiteral("select Regid from regras order by Regid"));
    }
    MostraParada(parou);
    Conclui(parou);
}

void TfrmMontaRegra::MontaSelecionadas()
{
    using namespace montaregra_detail;
    // Both numbers are read before the buttons are disabled, so a missing one raises EVek and
    // leaves the page ready for use.
    const int inicio = NumeroObrigatorio(cboRegraInicio, QStringLiteral("Regra início deve ser selecionada !"));
    const int fim = NumeroObrigatorio(cboRegraFim, QStringLiteral("Regra Fim deve ser preenchida !"));
    btnVoltarInterv->setEnabled(false);
    btnExecutarInterv->setEnabled(false);
    int parou = 0;
    {
        Ampulheta(true);
        struct Fim {
            TFormVEK *f;
            ~Fim() { f->Ampulheta(false); }
        } fim_{this};
        parou = MontaRegrasIntervalo(SqlIntervalo.arg(inicio).arg(fim));
    }
    MostraParada(parou);
    Conclui(parou);
}

void TfrmMontaRegra::MontaRegrasLista()
{
    using namespace montaregra_detail;
    btnMontar->setEnabled(false);
    btnVoltarAlea->setEnabled(false);
    int parouIntervalo = 0;
    try {
        const TListaMontagem lista = InterpretaListaMontagem(memRegras->toPlainText());
        if (lista.Vazia()) {
            accept();
            return;
        }
        // One bar covers numbers and intervals, so the total is needed before the first rule runs.
        // For "1,3,5-12,4" with all of 5 to 12 present it is 3 + 8 = 11. A typed number counts
        // even when no such rule exists.
        int total = int(lista.Numeros.size());
        for (const auto &[de, ate] : lista.Intervalos)
            total += int(NumerosDaConsulta(*ConexaoBase, SqlIntervalo.arg(de).arg(ate)).size());
        pbMontaAlea->setMaximum(std::max(total, 1));
        pbMontaAlea->setValue(0);
        // The callback comes before the compile, so k - 1 is the count of finished rules. After
        // three numbers the bar stands at 2, and MontaRegrasIntervalo counts on from there.
        const int parou = CompilaRegrasPerguntando(*ConexaoBase, lista.Numeros,
                                                   [this](int k) { pbMontaAlea->setValue(k - 1); });
        // A stop among the single numbers keeps the dialog open with the typed list intact, so the
        // user can correct it and start again. The intervals have not been touched by then.
        if (parou) {
            btnMontar->setEnabled(true);
            btnVoltarAlea->setEnabled(true);
            pbMontaAlea->setValue(0);
            return;
        }
        // A stop ends its own interval and the next ones still run; parouIntervalo keeps the
        // number of the latest stop for the message at the end.
        for (const auto &[de, ate] : lista.Intervalos) {
            const int p = MontaRegrasIntervalo(SqlIntervalo.arg(de).arg(ate));
            Processa();
            if (p) {
                parouIntervalo = p;
                Editor.PaginaV().Recarrega(p);
            }
        }
        Editor.PaginaV().MostraEscolhida();
        pbMontaAlea->setValue(0);
        memRegras->clear();
        Editor.PaginaO().MostraEscolhida();
    } catch (const std::exception &e) {
        // A list that cannot be read or counted is reported before the dialog closes.
        vek::ui::showException(e, this);
        accept();
        return;
    }
    if (parouIntervalo)
        vek::ui::showWarning(QStringLiteral("Montagem das regras interrompida na regra %1.").arg(parouIntervalo), this);
    else
        vek::ui::showInformation(QStringLiteral("Montagem das regras concluído com êxito"), this);
    accept();
}

// --- the creation dialog -------------------------------------------------------------------------

TfrmdlgClonar::TfrmdlgClonar(TfrmMostraRegras &Editor_, QWidget *owner) : TFormVEK(owner), Editor(Editor_)
{
    using namespace montaregra_detail;
    setObjectName(QStringLiteral("frmdlgClonar"));
    setWindowTitle(QStringLiteral("Criar / Clonar Regra"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    IsTAMBRIX = true;
    QuadroBase = 0;

    pgcClonar = new QStackedWidget(this);
    pgcClonar->setObjectName(QStringLiteral("pgcClonar"));
    PgEscolha = Pagina(pgcClonar, "PgEscolha", QStringLiteral("Deseja Clonar ou criar nova ?"));
    chkClonar = new QCheckBox(QStringLiteral("Clonar"), PgEscolha);
    chkClonar->setObjectName(QStringLiteral("chkClonar"));
    chkCriarNovas = new QCheckBox(QStringLiteral("Criar Novas(vazias)"), PgEscolha);
    chkCriarNovas->setObjectName(QStringLiteral("chkCriarNovas"));
    PgEscolha->layout()->addWidget(chkClonar);
    PgEscolha->layout()->addWidget(chkCriarNovas);
    connect(chkClonar, &QCheckBox::clicked, this, [this](bool m) { if (m) chkCriarNovas->setChecked(false); });
    connect(chkCriarNovas, &QCheckBox::clicked, this, [this](bool m) { if (m) chkClonar->setChecked(false); });
    btnExecutar = BotaoPagina(PgEscolha, "btnExecutar", QStringLiteral("Executar"));
    btnSair = BotaoPagina(PgEscolha, "btnSair", QStringLiteral("Sair"));
    Linha(PgEscolha, {btnExecutar, btnSair});

    PgClonar = Pagina(pgcClonar, "PgClonar", QStringLiteral("Criando Regras Clonadas"));
    cboRegraInicio = PickerRegras(PgClonar, "cboRegraInicio", Editor);
    cboRegraFim = PickerRegras(PgClonar, "cboRegraFim", Editor);
    Linha(PgClonar, {new QLabel(QStringLiteral("Regra Inicio:"), PgClonar), cboRegraInicio,
                     new QLabel(QStringLiteral("Regra Fim:"), PgClonar), cboRegraFim});
    pbClonar = new QProgressBar(PgClonar);
    pbClonar->setObjectName(QStringLiteral("pbClonar"));
    PgClonar->layout()->addWidget(pbClonar);
    btnConfirmaClonar = BotaoPagina(PgClonar, "btnConfirmaClonar", QStringLiteral("Confirma"));
    btnVoltarClonar = BotaoPagina(PgClonar, "btnVoltarClonar", QStringLiteral("Voltar"));
    Linha(PgClonar, {btnConfirmaClonar, btnVoltarClonar});

    PgNova = Pagina(pgcClonar, "PgNova", QStringLiteral("Criando Regras Novas"));
    edtQuantidade = new QLineEdit(PgNova);
    edtQuantidade->setObjectName(QStringLiteral("edtQuantidade"));
    Linha(PgNova, {new QLabel(QStringLiteral("Quantidade de Regras :"), PgNova), edtQuantidade});
    chkUltimoRegId = new QCheckBox(QStringLiteral("partir do último RegId"), PgNova);
    chkUltimoRegId->setObjectName(QStringLiteral("chkUltimoRegId"));
    chkGerarRegId = new QCheckBox(QStringLiteral("Gerar a partir do RegId"), PgNova);
    chkGerarRegId->setObjectName(QStringLiteral("chkGerarRegId"));
    edtRegId = new QLineEdit(PgNova);
    edtRegId->setObjectName(QStringLiteral("edtRegId"));
    // Whether this field is enabled doubles as the mode: ValidaNovas and CriaNovas read isEnabled
    // to tell a chosen start number from the counter. The two handlers below must therefore keep
    // it in step with the boxes.
    edtRegId->setEnabled(false);
    Linha(PgNova, {chkUltimoRegId, chkGerarRegId, edtRegId});
    connect(chkUltimoRegId, &QCheckBox::clicked, this, [this](bool m) {
        if (m) {
            edtRegId->setEnabled(false);
            chkGerarRegId->setChecked(false);
        }
    });
    connect(chkGerarRegId, &QCheckBox::clicked, this, [this](bool m) {
        edtRegId->setEnabled(m);
        if (m)
            chkUltimoRegId->setChecked(false);
    });
    pbNova = new QProgressBar(PgNova);
    pbNova->setObjectName(QStringLiteral("pbNova"));
    PgNova->layout()->addWidget(pbNova);
    btnConfirmaNova = BotaoPagina(PgNova, "btnConfirmaNova", QStringLiteral("Confirma"));
    btnVoltarNova = BotaoPagina(PgNova, "btnVoltarNova", QStringLiteral("Voltar"));
    Linha(PgNova, {btnConfirmaNova, btnVoltarNova});

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(pgcClonar);

    for (QPushButton *b : {btnVoltarClonar, btnVoltarNova})
        connect(b, &QPushButton::clicked, this, [this] { pgcClonar->setCurrentWidget(PgEscolha); });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    vek::ui::connectGuarded(btnExecutar, &QPushButton::clicked, this, [this] { btnExecutarClick(); });
    vek::ui::connectGuarded(btnConfirmaClonar, &QPushButton::clicked, this, [this] { Clona(); });
    vek::ui::connectGuarded(btnConfirmaNova, &QPushButton::clicked, this, [this] { CriaNovas(); });
    pgcClonar->setCurrentWidget(PgEscolha);
}

TfrmdlgClonar::~TfrmdlgClonar() = default;

void TfrmdlgClonar::btnExecutarClick()
{
    pgcClonar->setCurrentWidget(chkClonar->isChecked() ? PgClonar : PgNova);
    if (!chkClonar->isChecked() && !chkCriarNovas->isChecked())
        throw EVek(QStringLiteral("Escolha criar ou clonar novas !"));
}

void TfrmdlgClonar::Clona()
{
    using namespace montaregra_detail;
    const int inicio = NumeroObrigatorio(cboRegraInicio, QStringLiteral("Regra início deve ser selecionada !"));
    const int fim = NumeroObrigatorio(cboRegraFim, QStringLiteral("Regra Fim deve ser preenchida !"));
    btnVoltarClonar->setEnabled(false);
    btnConfirmaClonar->setEnabled(false);
    pbClonar->setMaximum(std::max<int>(
        int(NumerosDaConsulta(*ConexaoBase, SqlIntervalo.arg(std::min(inicio, fim)).arg(std::max(inicio, fim))).size()),
        1));
    ClonaRegras(*ConexaoBase, inicio, fim, [this](int k) { pbClonar->setValue(k); });
    pbClonar->setValue(0);
    Editor.PaginaV().Recarrega();
    accept();
}

// Raises EVek at the first entry that is missing, with the focus moved to an empty field. Whether
// the texts are whole numbers is checked later, by the conversion in CriaNovas.
void TfrmdlgClonar::ValidaNovas()
{
    if (!chkUltimoRegId->isChecked() && !chkGerarRegId->isChecked())
        throw EVek(QStringLiteral("Escolha a partir do último ou gerar numero !"));
    const QString quantidade = edtQuantidade->text().trimmed();
    if (quantidade.isEmpty() || quantidade == QLatin1String("0")) {
        edtQuantidade->setFocus();
        throw EVek(QStringLiteral("Campo quantidade de regras tem que ser preenchido !"));
    }
    if (edtRegId->isEnabled() && edtRegId->text().trimmed().isEmpty()) {
        edtRegId->setFocus();
        throw EVek(QStringLiteral("Digite um Regid !"));
    }
}

void TfrmdlgClonar::CriaNovas()
{
    ValidaNovas();
    Editor.FechaConsultas();
    Editor.AbreConsultas();
    btnConfirmaNova->setEnabled(false);
    btnVoltarNova->setEnabled(false);
    const auto inteiro = [](QLineEdit *e) {
        bool ok = false;
        const int n = e->text().trimmed().toInt(&ok);
        if (!ok)
            throw EVek(QStringLiteral("'%1' não é um valor inteiro válido.").arg(e->text().trimmed()));
        return n;
    };
    const int quantidade = inteiro(edtQuantidade);
    const bool aPartirDoNumero = edtRegId->isEnabled();
    // A 0 tells CriaRegrasVazias to reserve the numbers through the counter.
    const int numero = aPartirDoNumero ? inteiro(edtRegId) : 0;
    // A start number already in use is refused and the page stays open for another one; used
    // numbers further up are skipped by CriaRegrasVazias instead.
    if (aPartirDoNumero && montaregra_detail::RegIdExiste(*ConexaoBase, numero)) {
        edtRegId->clear();
        edtRegId->setFocus();
        btnConfirmaNova->setEnabled(true);
        btnVoltarNova->setEnabled(true);
        vek::ui::showInformation(QStringLiteral("RegId existente !"), this);
        return;
    }
    pbNova->setMaximum(std::max(quantidade, 1));
    // The callback counts tries, which can outnumber the rules asked for, so the value is held at
    // the bar's maximum.
    const TRegrasCriadas r = CriaRegrasVazias(*ConexaoBase, quantidade, numero, [this](int k) {
        pbNova->setValue(std::min(k, pbNova->maximum()));
    });
    // The message names the number before the first new rule: with 126 to 128 created it shows
    // 125.
    if (!aPartirDoNumero)
        vek::ui::showInformation(
            QStringLiteral("Foram criadas regras novas a partir do Regid %1").arg(r.Criadas.value(0) - 1), this);
    else if (!r.Usados.isEmpty())
        vek::ui::showInformation(QStringLiteral("Foram criados Regid's  novos não sequenciais a partir do Regid  ")
                                     + QString::number(numero) + QStringLiteral("  ")
                                     + QStringLiteral("excluindo-se registros :") + QStringLiteral("  ")
                                     + r.Usados.join(QLatin1Char(',')) + QStringLiteral("  ")
                                     + QStringLiteral("que já estão sendo usados !"),
                                 this);
    else
        vek::ui::showInformation(
            QStringLiteral("Foram criados Regid's  novos sequenciais a partir do Regid  ") + QString::number(numero),
            this);
    pbNova->setValue(0);
    Editor.PaginaV().Recarrega();
    accept();
}

// --- the editor's buttons ----------------------------------------------------------------------

namespace montaregra_detail {

// The body of both editor buttons, with the dialog class as the parameter. The editor is passed as
// the object the dialog works with and again as its owner window; the dialog lives on the stack
// and is gone when the call returns.
template <typename Dialogo>
void AbreDialogo(TfrmMostraRegras &Editor)
{
    Editor.FechaConsultas();
    Editor.AbreConsultas();
    Dialogo dlg(Editor, &Editor);
    vek::ui::execDialog(&dlg);
}

} // namespace montaregra_detail

// Puts the two instances of AbreDialogo into the editor's table of actions under the names of
// their buttons.
void RegistraAcoesMontaRegra()
{
    AcoesMostraRegras().insert(QStringLiteral("btnMontarRegras"), &montaregra_detail::AbreDialogo<TfrmMontaRegra>);
    AcoesMostraRegras().insert(QStringLiteral("btnCriarRegra"), &montaregra_detail::AbreDialogo<TfrmdlgClonar>);
}

namespace montaregra_detail {
// Initialising this constant runs the registration while the program's static objects are set up,
// so no explicit call is needed; the value itself just gives the call a place.
const bool Registrado = (RegistraAcoesMontaRegra(), true);
}
