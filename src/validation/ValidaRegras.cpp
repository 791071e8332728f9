/*
 * Compiles the rules kept in REGRAS into SQL text and writes that text, with the number of pivot
 * columns, back to the same row. Value and conditional rules pass through operand translation,
 * where #TABELA.CAMPO variables become sub-queries and @NOME{...} functions become SQL
 * expressions; required-field rules get a template with ^...^ markers instead. Parameters stay in
 * the stored text as :NAME and must be loaded before translation, because they decide which key
 * columns are filtered. A batch shares parameters, table shapes, catalogue answers and statements
 * between its rules and drops them at the end.
 */
#include "validation/ValidaRegras.h"

#include "frame/Global.h"
#include "platform/sql/DatabaseFile.h"
#include "platform/sql/JetSql.h"
#include "platform/sql/Query.h"
#include "platform/sql/Schema.h"
#include "platform/sql/Statement.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"
#include "validation/ServicosValidacao.h"

#include <QScopeGuard>
#include <QSqlRecord>

// The constructor does not set this pointer; whoever creates the shared compiler assigns it. The
// destructor clears it only for the object it points to.
TdmValidaRegras *dmValidaRegras = nullptr;

namespace validaregras_detail {

const QChar QuebraLinha = QLatin1Char('\n');

// Writes the arguments into a format in order: every %s, %S or %d takes the next one.
QString formata(const QString &formato, const QStringList &argumentos)
{
    // Inserted arguments are not scanned again, so a "%s" inside an argument stays as it is. With
    // too few arguments value() yields empty text, and a "%" not followed by s, S or d is copied
    // unchanged.
    QString r;
    int proximo = 0;
    for (int i = 0; i < formato.size(); ++i) {
        const QChar c = formato[i];
        if (c == QLatin1Char('%') && i + 1 < formato.size()
            && (formato[i + 1] == QLatin1Char('s') || formato[i + 1] == QLatin1Char('S')
                || formato[i + 1] == QLatin1Char('d'))) {
            r += argumentos.value(proximo++);
            ++i;
        } else {
            r += c;
        }
    }
    return r;
}

// The arguments in the order a form takes them (a = 0, b = 1, c = 2).
QStringList ordena(const QStringList &args, const QList<int> &ordem)
{
    // Lets a form use an argument more than once: with the arguments x and y, the order {0, 1, 0,
    // 1} gives x, y, x, y.
    QStringList r;
    for (int i : ordem)
        r << args.value(i);
    return r;
}

// One function in both SQL dialects. The number of arguments must match exactly, and each order
// list needs one index for every placeholder of its form, since a missing one would be written as
// empty text.
struct FormaFuncao {
    QString nome;
    int argumentos;
    QString jet;
    QList<int> ordemJet;
    QString sqlServer;
    QList<int> ordemSqlServer;
};

// The functions of the expression language with their number of arguments,
// in the order they are matched.
const QList<FormaFuncao> Funcoes = {
    {QStringLiteral("MAX"), 2, QStringLiteral("IIF(%s > %s, %s, %s)"), {0, 1, 0, 1},
     QStringLiteral("CASE WHEN %s > %s THEN %s ELSE %s END"), {0, 1, 0, 1}},
    {QStringLiteral("MIN"), 2, QStringLiteral("IIF(%s < %s, %s, %s)"), {0, 1, 0, 1},
     QStringLiteral("CASE WHEN %s < %s THEN %s ELSE %s END"), {0, 1, 0, 1}},
    {QStringLiteral("MAXMIN"), 3, QStringLiteral("IIF(%S > IIF(%S < %S, %S, %S), %S, IIF(%S < %S, %S, %S))"),
     {0, 1, 2, 1, 2, 0, 1, 2, 1, 2},
     QStringLiteral("CASE WHEN %S < %S AND %S < %S THEN %S WHEN %S < %S AND %S < %S THEN %S ELSE %S END"),
     {0, 1, 1, 2, 1, 0, 2, 2, 1, 2, 0}},
    {QStringLiteral("MINLRT"), 2,
     QStringLiteral("IIF(%S < 0.3*%S/100 and %S/(3*%S/100) < 0.075, 0.075*%S/100,\r"
                    "IIF(%S < 0.3*%S/100 and %S/(3*%S/100) > 0.075, 0.3*%S/100,0.3*%S/100))"),
     {0, 1, 0, 1, 1, 0, 1, 0, 1, 1, 1},
     QStringLiteral("CASE WHEN (%S < 0.3*%S/100) and (%S/(3*%S/100) < 0.075) THEN 0.075*%S/100 \r"
                    "WHEN (%S < 0.3*%S/100) and (%S/(3*%S/100) > 0.075) THEN 0.3*%S/100\r"
                    "ELSE 0.3*%S/100 END"),
     {0, 1, 0, 1, 1, 0, 1, 0, 1, 1, 1}},
    {QStringLiteral("IF"), 3, QStringLiteral("IIF(%s, %s, %s)"), {0, 1, 2},
     QStringLiteral("CASE WHEN %s THEN %s ELSE %s END"), {0, 1, 2}},
    {QStringLiteral("ENTCODIGO"), 1, QStringLiteral("ENTCODIGO"), {}, QStringLiteral("ENTCODIGOVEK"), {}},
    {QStringLiteral("DIV"), 1, QStringLiteral("/ IIF(%s > 0, %s, 1)"), {0, 0},
     QStringLiteral("/ CASE WHEN %s > 0 THEN %s ELSE 1 END"), {0, 0}},
};

// Characters of a variable after its "#".
bool caractereVariavel(QChar c)
{
    // Brackets, "%" and "-" belong to the variable so that a reference such as [%-1] is read with
    // it. For the same reason a subtraction needs a blank before its minus: "#T.A-1" is read as
    // one variable.
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
           || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_') || c == QLatin1Char('%')
           || c == QLatin1Char('-') || c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char('.');
}

// Deletes every bracketed segment, "[" through the first "]" after it, except
// inside string literals.
QString removeColchetes(const QString &texto)
{
    // Copies the text while skipping bracketed parts: "A [x] + '[y]'" becomes "A  + '[y]'",
    // because the quoted brackets are copied with their literal.
    QString r;
    r.reserve(texto.size());
    int i = 0;
    while (i < texto.size()) {
        const QChar c = texto[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            while (j < texto.size() && texto[j] != c)
                ++j;
            // mid() stops at the end of the text, so a literal without its closing quote is copied
            // up to there.
            r += QStringView(texto).mid(i, j + 1 - i);
            i = j + 1;
        } else if (c == QLatin1Char('[')) {
            const int fecha = int(texto.indexOf(QLatin1Char(']'), i + 1));
            if (fecha < 0) {
                // Without a closing bracket there is no segment to delete, so the rest is kept as
                // written.
                r += QStringView(texto).mid(i);
                break;
            }
            i = fecha + 1;
        } else {
            r += c;
            ++i;
        }
    }
    return r;
}

// Both operators turn the variable into an EXISTS clause; NN is the negated one.
bool ehCondicional(const QString &operador)
{
    return operador == QLatin1String("N") || operador == QLatin1String("NN");
}

QStringList maiusculas(const QStringList &lista)
{
    QStringList r;
    for (const QString &s : lista)
        r << s.toUpper();
    return r;
}

// A table's columns and key columns as the compiler matches them: upper-cased,
// the keys in key order, every column a key when the table has no primary key.
struct ColunasTabela {
    QStringList colunas, chaves;
};

ColunasTabela colunasTabela(vek::sql::Connection &c, const QString &tabela)
{
    ColunasTabela t{maiusculas(vek::sql::columnNames(c, tabela)), maiusculas(vek::sql::primaryKeyColumns(c, tabela))};
    if (t.chaves.isEmpty())
        t.chaves = t.colunas;
    return t;
}

// Whether the catalogue keeps the table vertical (one row per field).
bool tabelaSuperNormal(vek::sql::Connection &c, const QString &tabela)
{
    return vek::sql::toBool(c.scalar(QStringLiteral("SELECT TABSUPERNORMAL FROM BIB_TABELAS WHERE TABNOME = :TABNOME"),
                                     {{QStringLiteral("TABNOME"), tabela}}));
}

const QString ApagaDetalhes = QStringLiteral("DELETE FROM RegrasDetalhes WHERE regId = :regId");

// Busy state for the length of a batch, switched off also on failure.
struct CursorOcupado {
    CursorOcupado() { Ampulheta(true); }
    ~CursorOcupado() { Ampulheta(false); }
};

} // namespace validaregras_detail

int ProximoElemento(const QString &texto)
{
    // The result is one more than the marker's index, which leaves 0 free to mean "none" and is
    // also the index of the first character after the marker. In "A+#T.X" the "#" is at 2, so the
    // result is 3, where "T" stands.
    for (int i = 0; i < texto.size(); ++i)
        if (texto[i] == QLatin1Char('#') || texto[i] == QLatin1Char('@'))
            return i + 1;
    return 0;
}

QString TraduzTabela(const QString &tabela)
{
    return tabela.toUpper();
}

QString ComandoVariavel(const QString &sqlVariavel)
{
    return QStringLiteral("SELECT ") + sqlVariavel.trimmed();
}

TdmValidaRegras::TdmValidaRegras(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmValidaRegras"));
}

TdmValidaRegras::~TdmValidaRegras()
{
    // Other instances exist, such as the local one in CompilaBaseRegras, and their end must not
    // clear the shared pointer.
    if (dmValidaRegras == this)
        dmValidaRegras = nullptr;
}

vek::sql::Connection &TdmValidaRegras::Conexao() const
{
    // A connection set on this object goes before the global one. The choice is made at each call,
    // so a global connection opened after construction is still found.
    if (conexao_)
        return *conexao_;
    if (ConexaoBase)
        return *ConexaoBase;
    throw EVek(QStringLiteral("Não há conexão com o banco de dados."));
}

// --- one rule of kind V, A or C ------------------------------------------------

QStringList TdmValidaRegras::AbrePivot(const QString &sqlPivot, bool substitui, int RegId, const QString &mensagem)
{
    // Runs the pivot just to learn its columns. With substitui the parameters are written into the
    // text; otherwise the text is normalised and they are set on the query. The names are
    // upper-cased because they are compared with upper-cased table columns.
    vek::sql::Connection &c = Conexao();
    QStringList colunas;
    try {
        vek::sql::Query pivot(c);
        if (substitui) {
            pivot.setSql(Parametros.SubstituiParametros(c, sqlPivot));
        } else {
            pivot.setSql(vek::sql::normalizeJet(sqlPivot));
            Parametros.DefineParametros(pivot);
        }
        pivot.exec();
        const QSqlRecord r = pivot.record();
        // The names come from the record description and no row is fetched, so a pivot that
        // returns no rows is still valid.
        for (int i = 0; i < r.count(); ++i)
            colunas << r.fieldName(i).toUpper();
        pivot.close();
    } catch (const vek::Exception &) {
        throw EVek(mensagem.arg(RegId));
    }
    if (colunas.isEmpty())
        throw EVek(mensagem.arg(RegId));
    return colunas;
}

void TdmValidaRegras::MontaSqlRegra(int RegId)
{
    using namespace validaregras_detail;
    // The order of work is: read the rule, try its pivot, then replace the detail rows and the
    // stored text inside one transaction whose commit is the last step.
    vek::sql::Connection &c = Conexao();
    CarregaParametros();

    // Outside a batch this holds the statement, so it must live as long as the reference below. In
    // a batch it stays empty and the reference points to a shared statement.
    std::optional<vek::sql::Query> propria;
    vek::sql::Query &sqlRegra = Comando(QStringLiteral("SELECT REGID, REGTIPO, REGNUMCHAVESPIVOT, OPCODIGO, "
                                                       "REGEXPOP1, REGTEXTOOP1, REGEXPOP2, REGTEXTOOP2, "
                                                       "REGTEMPIVOT, REGSQLPIVOT, REGSQLEXP, REGTRATADOPELOPROG, "
                                                       "REGVALIDAPROG FROM REGRAS WHERE REGID = :REGID"),
                                        propria);
    // A shared statement is bound again for the next rule, so it has to be closed on every way
    // out, including the early returns and the exceptions.
    const auto fechaRegra = qScopeGuard([&sqlRegra] { sqlRegra.close(); });
    sqlRegra.bind(QStringLiteral("REGID"), RegId, vek::FieldType::Integer);
    sqlRegra.exec();
    if (!sqlRegra.next()) {
        // No such rule: only detail rows left behind under its number go.
        Executa(ApagaDetalhes, {{QStringLiteral("regId"), RegId}});
        return;
    }
    // A rule treated by the program is left alone: its stored text and its detail rows are not
    // touched.
    if (vek::sql::toBool(sqlRegra.value(QStringLiteral("REGTRATADOPELOPROG"))))
        return;

    TMontaRegra m;
    // Type, operator and expressions are upper-cased here so that the later comparisons need only
    // one case. This covers the whole expression, so quoted literals in it become upper case too.
    m.Tipo = vek::sql::toText(sqlRegra.value(QStringLiteral("REGTIPO"))).toUpper();
    m.Operador = vek::sql::toText(sqlRegra.value(QStringLiteral("OPCODIGO"))).toUpper();
    m.ExpOp1 = vek::sql::toText(sqlRegra.value(QStringLiteral("REGEXPOP1"))).toUpper();
    m.ExpOp2 = vek::sql::toText(sqlRegra.value(QStringLiteral("REGEXPOP2"))).toUpper();
    const bool temPivot = vek::sql::toBool(sqlRegra.value(QStringLiteral("REGTEMPIVOT")));
    const bool pelaSQL = vek::sql::toText(sqlRegra.value(QStringLiteral("REGVALIDAPROG"))).toUpper() == QLatin1String("N");
    const QString sqlPivot = vek::sql::toText(sqlRegra.value(QStringLiteral("REGSQLPIVOT")));
    const int numChaves = int(vek::sql::toInt(sqlRegra.value(QStringLiteral("REGNUMCHAVESPIVOT"))));
    sqlRegra.close();

    // Required-field rules are compiled by MontaRegraO; the remaining types have no expressions to
    // translate.
    if (m.Tipo != QLatin1String("V") && m.Tipo != QLatin1String("A") && m.Tipo != QLatin1String("C"))
        throw EVek(QStringLiteral("Regra: %1. Regras do tipo %2 não são montadas a partir de expressões.")
                       .arg(RegId)
                       .arg(m.Tipo));
    const bool condicional = m.Tipo == QLatin1String("C");

    int numCamposPivot = 0;
    // The pivot becomes a derived table named V because MontaSqlVariavel ties its sub-queries to
    // V.COLUMN. It also guarantees that the first SELECT in the text is the outer one, which is
    // the one extended further down.
    if (temPivot && pelaSQL) {
        m.SQLPivot = QStringLiteral("SELECT * FROM (") + sqlPivot.toUpper() + QStringLiteral(") AS V");
        const QStringList colunas =
            AbrePivot(m.SQLPivot, true, RegId, QStringLiteral("Consulta pivot inválida para regra %1"));
        if (condicional && colunas.size() < 2)
            throw EVek(QStringLiteral("Regra: %1. Consulta pivot deve possuir pelo menos dois campos em regras "
                                      "condicionais.")
                           .arg(RegId));
        numCamposPivot = int(colunas.size());
        // The key columns must come first in the pivot: with columns A, B, C and two keys, A and B
        // are taken. A negative count is raised to 0, since mid() would read -1 as "all the rest".
        m.ChavesPivot = colunas.mid(0, qMax(0, numChaves));
    }

    // The pivot was tried before this point, so a rule with an invalid pivot fails while its old
    // detail rows are still in place.
    vek::sql::Transaction transacao(c);
    Executa(ApagaDetalhes, {{QStringLiteral("regId"), RegId}});

    QString texto;
    // When REGVALIDAPROG is not "N" this block is skipped: the detail rows are gone, and the rule
    // is stored with an empty text and 0 pivot columns.
    if (pelaSQL) {
        if (condicional && !temPivot)
            throw EVek(QStringLiteral("Regra: %1. Regras condicionais devem possuir consulta pivot.").arg(RegId));
        if (!condicional && (m.ExpOp1.trimmed().isEmpty() || m.ExpOp2.trimmed().isEmpty()))
            throw EVek(QStringLiteral("Regra: %1. As expressões dos dois operandos devem ser preenchidas.").arg(RegId));
        // An operand with @SQL brings its own sub-query, so the operator check here and the
        // single-variable check below do not apply to it.
        const bool subconsulta = m.ExpOp1.contains(QLatin1String("@SQL"));
        if (condicional && !subconsulta && !ehCondicional(m.Operador))
            throw EVek(QStringLiteral("Regra: %1. O operador de uma regra condicional deve ser N ou NN.").arg(RegId));

        // TraduzOperando stores its detail rows under this number, so it must be set before the
        // first operand is translated.
        RegraAtual = RegId;
        // The last argument is stored in rgcPosExp and tells the operands apart: 0 for the first,
        // 1 for the second.
        m.VariaveisOp1 = TraduzOperando(m.SQLOp1, m.Operador, m.ExpOp1, m.ChavesPivot, 0);
        if (!condicional)
            m.VariaveisOp2 = TraduzOperando(m.SQLOp2, m.Operador, m.ExpOp2, m.ChavesPivot, 1);
        if (condicional) {
            // The variable itself becomes the WHERE clause appended to the pivot, so two of them
            // would give two clauses.
            if (m.VariaveisOp1.size() != 1 && !subconsulta)
                throw EVek(QStringLiteral("Regras condicionais devem possuir apenas uma variável"));
            if (subconsulta) {
                // The operand is already in parentheses here, so with NN it reads WHERE NOT EXISTS
                // (...). With another operator the NOT is left out.
                m.SQLOp1[0] = QStringLiteral("\n\tWHERE ") + (m.Operador == QLatin1String("NN") ? QStringLiteral("NOT") : QString())
                              + QStringLiteral(" EXISTS ") + m.SQLOp1[0];
            } else if (m.SQLOp1[0].trimmed() != m.VariaveisOp1.first().SQLVariavel.trimmed()) {
                // Anything around the variable would follow the clause and break the statement.
                throw EVek(QStringLiteral("Regra: %1. A expressão de uma regra condicional deve conter apenas a "
                                          "variável.")
                               .arg(RegId));
            }
        }

        QString t1, t2;
        for (const QString &s : m.SQLOp1)
            t1 += s + QuebraLinha;
        for (const QString &s : m.SQLOp2)
            t2 += s + QuebraLinha;
        const QString base = temPivot ? m.SQLPivot.toUpper() : QStringLiteral("SELECT FROM CONSTS");
        // The outer SELECT is extended in place. With a pivot, operands a and b give "SELECT a AS
        // C0, b AS C1, * FROM (...) AS V"; without one, "SELECT a AS C0, b AS C1 FROM CONSTS". A
        // conditional rule keeps its SELECT and gets the clause after "AS V".
        const int select = int(base.indexOf(QLatin1String("SELECT")));
        if (!temPivot)
            texto = QString(base).replace(select, 6, QStringLiteral("SELECT ") + t1 + QStringLiteral(" AS C0, ") + t2
                                                         + QStringLiteral(" AS C1 "));
        else if (!condicional)
            texto = QString(base).replace(select, 6, QStringLiteral("SELECT \n") + t1 + QStringLiteral(" AS C0,\n") + t2
                                                         + QStringLiteral(" AS C1, \n"));
        else
            texto = base + t1;
        // Normalising comes before the check so that the text checked is the text stored.
        texto = vek::sql::normalizeJet(texto);
        VerificaComando(RegId, texto);
        m.SQLRegra = QStringList{texto};
    }

    GravaRegra(RegId, texto, numCamposPivot);
    transacao.commit();
}

TListaVariaveis TdmValidaRegras::TraduzOperando(QStringList &Saida, const QString &Operador, const QString &Expressao,
                                                const QStringList &ChavesPivot, int Posicao)
{
    using namespace validaregras_detail;
    // Two copies of the expression are worked on: E is used up as it is scanned, while W keeps the
    // whole text and becomes the result.
    TTraducaoOperando t;
    t.E = Expressao;
    t.W = Expressao;
    t.ChavesPivot = ChavesPivot;
    // Inside a sub-query a variable stands for its value, never for the clause.
    t.Operador = Expressao.contains(QLatin1String("@SQL")) ? QString() : Operador;

    // A variable is cut from E together with all that stands before it. A function is replaced by
    // its translation and E is scanned again, so markers inside its arguments get their turn:
    // @MAX{#T.A,0} becomes IIF(#T.A > 0, #T.A, 0) in the Jet form, and then #T.A is read.
    for (int p = ProximoElemento(t.E); p > 0; p = ProximoElemento(t.E)) {
        if (t.E[p - 1] == QLatin1Char('#'))
            LeVariavel(t, p);
        else
            LeFuncao(t, p);
    }

    // Longer keys first, so that T.AB is replaced before T.A.
    for (auto it = t.Variaveis.cend(); it != t.Variaveis.cbegin();) {
        --it;
        const TVariavel &v = it.value();
        // Replaces each occurrence at once, so an operand stores one detail row per distinct
        // variable however often it is written. The line break keeps the sub-query apart from what
        // follows it.
        t.W.replace(QLatin1Char('#') + v.Tabela + QLatin1Char('.') + v.CampoRef, v.SQLVariavel + QuebraLinha);
        // The field may have no quaid in the catalogue; the detail row then gets a null one.
        const QVariant quadro = Catalogo(QStringLiteral("SELECT quaid FROM bib_defCampos "
                                                        "WHERE tabNome = :tabNome AND cmpNome = :cmpNome"),
                                         {{QStringLiteral("tabNome"), v.Tabela}, {QStringLiteral("cmpNome"), v.Campo}});
        Executa(QStringLiteral("INSERT INTO RegrasDetalhes (regId, rgcPosExp, cmpID, rgcsqlOp, quaId, rgcRef) "
                                 "VALUES (:regId, :rgcPosExp, :cmpID, :rgcsqlOp, :quaID, :rgcRef)"),
                  {{QStringLiteral("regId"), RegraAtual},
                   {QStringLiteral("rgcPosExp"), Posicao},
                   {QStringLiteral("cmpID"), v.CmpID},
                   {QStringLiteral("rgcsqlOp"), v.SQLVariavel},
                   {QStringLiteral("quaID"), vek::sql::isNull(quadro) ? QVariant() : quadro},
                   {QStringLiteral("rgcRef"), vek::sql::isNull(v.Referencia) ? 0 : v.Referencia.toInt()}});
    }

    // Brackets may go only now: a reference such as [1] is part of the variable's name in W and
    // was needed to find it.
    Saida << removeColchetes(t.W);
    return t.Variaveis;
}

TVariavel InterpretaVariavel(const QString &texto)
{
    // Splits the text after the "#": "T.VAL[%-1]" gives table T, CampoRef "VAL[%-1]", field VAL, a
    // percentage and reference -1. CampoRef keeps the brackets because the variable is later
    // searched for as it was written.
    const int ponto = int(texto.indexOf(QLatin1Char('.')));
    // Refuses a missing dot, an empty table name and an empty field name.
    if (ponto <= 0 || ponto == texto.size() - 1)
        throw EVek(QStringLiteral("Variável \"#%1\" inválida: escreva #TABELA.CAMPO.").arg(texto));
    TVariavel v;
    v.Tabela = texto.left(ponto);
    v.TabelaSQL = TraduzTabela(v.Tabela);
    v.CampoRef = texto.mid(ponto + 1);
    v.Campo = v.CampoRef;
    const int abre = int(v.CampoRef.indexOf(QLatin1Char('[')));
    const int fecha = int(v.CampoRef.indexOf(QLatin1Char(']')));
    if (abre >= 0 && fecha >= 0) {
        QString referencia = fecha > abre ? v.CampoRef.mid(abre + 1, fecha - abre - 1).trimmed() : QString();
        v.Campo = v.CampoRef.left(abre);
        v.Percentual = referencia.startsWith(QLatin1Char('%'));
        referencia.remove(QLatin1Char('%'));
        bool ok = false;
        const int n = referencia.toInt(&ok);
        // A reference that is not a whole number counts as 0, the current month.
        v.Referencia = ok ? n : 0;
    }
    return v;
}

void TdmValidaRegras::LeVariavel(TTraducaoOperando &t, int P)
{
    using namespace validaregras_detail;
    int fim = P; // index after the "#"
    while (fim < t.E.size() && caractereVariavel(t.E[fim]))
        ++fim;
    TVariavel v = InterpretaVariavel(t.E.mid(P, fim - P));
    const QString chave = v.Tabela + QLatin1Char('.') + v.CampoRef;
    // The key includes the bracketed reference, so #T.A and #T.A[1] are compiled separately, while
    // a repeated #T.A uses the entry already made.
    if (!t.Variaveis.contains(chave)) {
        MontaSqlVariavel(v, t.ChavesPivot, t.Operador);
        t.Variaveis.insert(chave, v);
    }
    t.E = t.E.mid(fim);
}

void TdmValidaRegras::LeFuncao(TTraducaoOperando &t, int P)
{
    const int inicio = P - 1;
    const int abre = int(t.E.indexOf(QLatin1Char('{'), inicio));
    if (abre < 0)
        throw EVek(QStringLiteral("Função desconhecida"));
    // The level counter finds the brace that closes this call and not an inner one: in @MAX{A
    // @DIV{B}, C} the first "}" only brings the level back to 1. If none closes it, fecha stays
    // equal to abre and the arguments are empty.
    int fecha = abre;
    int nivel = 1;
    for (int i = abre + 1; i < t.E.size(); ++i) {
        if (t.E[i] == QLatin1Char('{'))
            ++nivel;
        else if (t.E[i] == QLatin1Char('}') && --nivel == 0) {
            fecha = i;
            break;
        }
    }
    const QString chamada = t.E.mid(inicio, fecha - inicio + 1);
    const QString nome = t.E.mid(P, abre - P).trimmed();
    const QString argumentos = fecha > abre ? t.E.mid(abre + 1, fecha - abre - 1) : QString();
    const QString traducao = TraduzFuncao(nome, argumentos);
    // Both copies get the translation: E so that the markers inside it are scanned, W because it
    // is the result. Taking the first occurrence is enough, since equal calls have equal
    // translations.
    t.E.replace(t.E.indexOf(chamada), chamada.size(), traducao);
    const int emW = int(t.W.indexOf(chamada));
    if (emW >= 0)
        t.W.replace(emW, chamada.size(), traducao);
}

QString TdmValidaRegras::TraduzFuncao(const QString &Nome, const QString &Argumentos)
{
    using namespace validaregras_detail;
    // Blank arguments are dropped before they are counted. Each comma separates, so an argument of
    // the functions in the table must not contain one itself.
    QStringList args;
    for (const QString &a : Argumentos.split(QLatin1Char(',')))
        if (!a.trimmed().isEmpty())
            args << a.trimmed();
    const QString nome = Nome.toUpper();
    const bool jet = TipoBanco == 1;

    // Name and argument count must both match, so a known name with a wrong count ends in the
    // error below. @MAX{A,B} gives IIF(A > B, A, B) for Jet and CASE WHEN A > B THEN A ELSE B END
    // otherwise. @DIV brings its own slash: "A @DIV{B}" becomes "A / IIF(B > 0, B, 1)".
    for (const FormaFuncao &f : Funcoes)
        if (nome == f.nome && args.size() == f.argumentos)
            return jet ? formata(f.jet, ordena(args, f.ordemJet)) : formata(f.sqlServer, ordena(args, f.ordemSqlServer));
    if (nome == QLatin1String("SQL"))
        // The sub-query as written: its literals and blanks stay as they are.
        return QLatin1Char('(') + Argumentos.trimmed() + QLatin1Char(')');
    // Turns a field name into its CMPID written as a number, or into empty text when the catalogue
    // does not have it. The table is not part of the search, and the ordering keeps the answer
    // stable when several tables have a field of that name.
    if (nome == QLatin1String("ID") && !args.isEmpty()) {
        const QVariant id = Catalogo(QStringLiteral("SELECT CMPID FROM BIB_DEFCAMPOS WHERE CMPNOME = :CMPNOME "
                                                            "ORDER BY CMPID"),
                                             {{QStringLiteral("CMPNOME"), args[0]}});
        return vek::sql::isNull(id) ? QString() : QString::number(vek::sql::toInt(id));
    }
    throw EVek(QStringLiteral("Função desconhecida"));
}

void TdmValidaRegras::MontaSqlVariavel(TVariavel &Variavel, const QStringList &ChavesPivot, const QString &Operador)
{
    using namespace validaregras_detail;
    // Builds the SQL that stands for one variable: a WHERE clause for the operators N and NN, a
    // percentage, or a plain sum. In the percentage form 120 now against 100 in the reference
    // month gives (120 - 100) * 100 / 100 = 20.
    const QString nome = QLatin1Char('#') + Variavel.Tabela + QLatin1Char('.') + Variavel.CampoRef;
    const QString tabela = Variavel.TabelaSQL;
    const InfoTabela info = InfoDaTabela(tabela);
    if (!info.existe)
        throw EVek(QStringLiteral("Variável %1: a tabela %2 não existe.").arg(nome, tabela));
    const QStringList &colunas = info.colunas, &chaves = info.chaves;
    const bool superNormal = info.superNormal;
    const QVariant cmpId = Catalogo(QStringLiteral("SELECT CMPID FROM BIB_DEFCAMPOS WHERE TABNOME = :TABNOME "
                                                   "AND CMPNOME = :CMPNOME ORDER BY CMPID"),
                                    {{QStringLiteral("TABNOME"), tabela}, {QStringLiteral("CMPNOME"), Variavel.Campo}});

    QString coluna;
    QStringList filtroCampo;
    // A vertical table keeps the values of all its fields in VDRVALOR, so the row filter on CMPID
    // is what selects the field. Without a catalogue number the sum would mix fields, hence the
    // error.
    if (superNormal) {
        if (vek::sql::isNull(cmpId))
            throw EVek(QStringLiteral("Variável %1: o campo %2 não está cadastrado para a tabela %3.")
                           .arg(nome, Variavel.Campo, tabela));
        Variavel.CmpID = int(vek::sql::toInt(cmpId));
        coluna = QStringLiteral("X.VDRVALOR");
        filtroCampo << QStringLiteral("X.CMPID = %1").arg(Variavel.CmpID);
    } else {
        if (!colunas.contains(Variavel.Campo.toUpper()))
            throw EVek(QStringLiteral("Variável %1: a tabela %2 não tem a coluna %3.").arg(nome, tabela, Variavel.Campo));
        // In an ordinary table the column itself is read, so a field missing from the catalogue is
        // accepted and recorded with number 0.
        Variavel.CmpID = vek::sql::isNull(cmpId) ? 0 : int(vek::sql::toInt(cmpId));
        coluna = QStringLiteral("X.") + Variavel.Campo.toUpper();
    }

    // Which rows of the table the variable reads: the pivot row's keys, then
    // the key columns named like a standard parameter; the month column
    // follows the reference.
    const int referencia = vek::sql::isNull(Variavel.Referencia) ? 0 : Variavel.Referencia.toInt();
    // Builds the conditions for a given month, since the percentage form needs them twice. A pivot
    // key is tied to V even when it is not a key of the table. A key column with no parameter gets
    // no condition, so the sum runs over all its values.
    const auto restricoes = [&](const QString &mes) {
        QStringList r = filtroCampo;
        for (const QString &col : colunas) {
            if (ChavesPivot.contains(col))
                r << QStringLiteral("X.%1 = V.%1").arg(col);
            else if (!chaves.contains(col) || col == QLatin1String("CMPID"))
                continue;
            else if (col == QLatin1String("MRFMESANO"))
                r << QStringLiteral("X.MRFMESANO = ") + mes;
            else if (Parametros.Existe(col))
                r << QStringLiteral("X.%1 = :%1").arg(col);
        }
        return r;
    };
    const auto onde = [](const QStringList &r) {
        return r.isEmpty() ? QString() : QStringLiteral(" WHERE ") + r.join(QLatin1String(" AND "));
    };
    // SUM returns one row even when nothing matches, but that row is null; COALESCE makes it 0 so
    // that the arithmetic around it still has a value.
    const auto valor = [&](const QString &mes) {
        return QStringLiteral("(SELECT COALESCE(SUM(%1), 0) FROM %2 X%3)").arg(coluna, tabela, onde(restricoes(mes)));
    };
    const QString mesAtual = QStringLiteral(":MRFMESANO");
    // The sign of the reference selects the parameter: 3 gives :MRFMESANO_X3, -1 gives
    // :MRFMESANO_1 and 0 gives :MRFMESANO.
    const QString mesReferencia = referencia > 0   ? QStringLiteral(":MRFMESANO_X%1").arg(referencia)
                                  : referencia < 0 ? QStringLiteral(":MRFMESANO_%1").arg(-referencia)
                                                   : mesAtual;

    // Here the variable is tested for existence and has no amount, which is why a percentage is
    // refused. The extra IS NOT NULL keeps a row with a null value from counting as filled in.
    if (ehCondicional(Operador)) {
        if (Variavel.Percentual)
            throw EVek(QStringLiteral("Variável %1: a referência percentual não se aplica a regras condicionais.").arg(nome));
        QStringList r = restricoes(mesReferencia);
        r << coluna + QStringLiteral(" IS NOT NULL");
        Variavel.SQLVariavel = QStringLiteral("\n\tWHERE ") + (Operador == QLatin1String("NN") ? QStringLiteral("NOT ") : QString())
                               + QStringLiteral("EXISTS (SELECT * FROM %1 X%2)").arg(tabela, onde(r));
    } else if (Variavel.Percentual) {
        // The variation in percent against the earlier month; 0 without a base.
        Variavel.SQLVariavel = QStringLiteral("(SELECT IIF(B.ANTERIOR = 0, 0, (B.ATUAL - B.ANTERIOR) * 100.0 / "
                                              "B.ANTERIOR) FROM (SELECT %1 AS ATUAL, %2 AS ANTERIOR) AS B)")
                                   .arg(valor(mesAtual), valor(mesReferencia));
    } else {
        Variavel.SQLVariavel = valor(mesReferencia);
    }
}

// --- required-field rules --------------------------------------------------------

void TdmValidaRegras::MontaRegraO(int RegId)
{
    // The query also filters on type "O", so the number of another kind of rule, or of none, ends
    // without writing anything.
    vek::sql::Connection &c = Conexao();
    CarregaParametros();
    vek::sql::Query sqlRegraCampos(c, QStringLiteral("SELECT REGID, REGTIPO, REGTEMPIVOT, REGSQLPIVOT, "
                                                     "REGTRATADOPELOPROG, REGPIVOTLABEL, REGSQLEXP, TABNOME, "
                                                     "REGNUMCAMPOSPIVOT, REGNUMCHAVESPIVOT FROM REGRAS "
                                                     "WHERE REGID = :REGID AND REGTIPO = 'O'"));
    sqlRegraCampos.bind(QStringLiteral("REGID"), RegId, vek::FieldType::Integer);
    sqlRegraCampos.exec();
    if (!sqlRegraCampos.next())
        return;
    const QString pivot = vek::sql::toBool(sqlRegraCampos.value(QStringLiteral("REGTEMPIVOT")))
                              ? vek::sql::toText(sqlRegraCampos.value(QStringLiteral("REGSQLPIVOT")))
                              : QString();
    const QString tabela = vek::sql::toText(sqlRegraCampos.value(QStringLiteral("TABNOME")));
    const int numChaves = int(vek::sql::toInt(sqlRegraCampos.value(QStringLiteral("REGNUMCHAVESPIVOT"))));
    sqlRegraCampos.close();
    const bool superNormal = InfoDaTabela(tabela).superNormal;

    QString sql;
    int numCamposPivot = 0;
    MontaSqlRegraObrigatorio(RegId, numChaves, sql, numCamposPivot, pivot, superNormal, tabela);
    if (sql.isEmpty())
        return;
    // The transaction starts only when the text is complete, so a rule refused while it is being
    // built keeps its previous text.
    vek::sql::Transaction transacao(c);
    GravaRegra(RegId, sql, numCamposPivot);
    transacao.commit();
}

void TdmValidaRegras::MontaSqlRegraObrigatorio(int RegId, int NumChavesPivot, QString &SQL, int &NumCamposPivot,
                                               const QString &SQLPivot, bool SuperNormal, const QString &Tabela)
{
    using namespace validaregras_detail;
    // Builds a template, not a finished statement: the ^...^ markers are left for a later step to
    // fill in, so the text cannot go through VerificaComando as the other rules do. Without a
    // pivot it has the shape SELECT ^PROJECAO^ FROM (SELECT * FROM T WHERE ...) AS T WHERE
    // ^RESTRICOES^.
    const QString tab = Tabela.toUpper();
    const InfoTabela info = InfoDaTabela(tab);
    if (!info.existe)
        throw EVek(QStringLiteral("Regra: %1. A tabela %2 não existe.").arg(RegId).arg(tab));
    const QStringList &colunas = info.colunas, &chaves = info.chaves;

    NumCamposPivot = 0;
    QString cabecalho = QStringLiteral("SELECT ^PROJECAO^\nFROM ");
    QString juncao;
    // The pivot stands on the left of a LEFT JOIN, so a pivot row with no matching row in the
    // table still comes out, with nulls, and its missing fields can be noticed.
    if (!SQLPivot.isEmpty()) {
        const QStringList colunasPivot =
            AbrePivot(SQLPivot, false, RegId, QStringLiteral("Consulta pivot inválida para regra %1 "));
        NumCamposPivot = int(colunasPivot.size());
        cabecalho = QStringLiteral("SELECT V.*, ^PROJECAO^\nFROM (") + SQLPivot.toUpper() + QStringLiteral(") AS V");
        const QStringList chavesPivot = colunasPivot.mid(0, qMax(0, NumChavesPivot));
        QStringList condicoes;
        for (const QString &col : colunas)
            if (chavesPivot.contains(col))
                condicoes << QStringLiteral("V.%1=T.%1").arg(col);
        // An empty list would leave the join with "ON ()", which is not valid SQL.
        if (condicoes.isEmpty())
            throw EVek(QStringLiteral("Regra: %1. A consulta pivot não tem coluna chave em comum com a tabela %2.")
                           .arg(RegId)
                           .arg(tab));
        cabecalho += QStringLiteral("\nLEFT JOIN\n");
        juncao = QStringLiteral("ON (") + condicoes.join(QLatin1String(" AND ")) + QLatin1Char(')');
    }

    QStringList restricoes, agrupamento;
    // Keys that are parameters narrow the inner query and the others become its grouping. CMPID is
    // left out because grouping by it would keep each field in a row of its own.
    for (const QString &k : chaves) {
        if (Parametros.Existe(k))
            restricoes << QStringLiteral("%1.%2=:%2").arg(tab, k);
        else if (k != QLatin1String("CMPID"))
            agrupamento << tab + QLatin1Char('.') + k;
    }
    QString projecao = QStringLiteral("*");
    QString grupo;
    // A vertical table is folded into one row per group: with the keys ENTCODIGO (a parameter),
    // ITEM and CMPID, the inner query filters on ENTCODIGO and groups by ITEM. When no key is left
    // to group by, the projection stands alone and there is no GROUP BY.
    if (SuperNormal) {
        projecao = agrupamento.isEmpty() ? QStringLiteral("^PROJECAOSUPER^")
                                         : agrupamento.join(QLatin1Char(',')) + QStringLiteral(", ^PROJECAOSUPER^");
        if (!agrupamento.isEmpty())
            grupo = QStringLiteral("GROUP BY ") + agrupamento.join(QLatin1Char(','));
    }
    QString interna = QStringLiteral("(SELECT %1\nFROM %2 ").arg(projecao, tab);
    if (!restricoes.isEmpty())
        interna += QStringLiteral("WHERE ") + restricoes.join(QLatin1String(" AND "));
    SQL = vek::sql::normalizeJet(cabecalho + interna + QuebraLinha + grupo + QStringLiteral(") AS T") + QuebraLinha + juncao
                                 + QuebraLinha + QStringLiteral("WHERE ^RESTRICOES^"));
}

// --- batches ------------------------------------------------------------------------

void TdmValidaRegras::CarregaParametros()
{
    // Fills the shared Parametros. A batch reads them for its first rule and gives each rule a
    // fresh copy of that reading; outside a batch they are read on every call.
    if (!emLote_) {
        ParametrosPadraoCompilacao(Conexao(), Parametros);
        return;
    }
    if (!parametrosLote_) {
        ParametrosPadraoCompilacao(Conexao(), Parametros);
        parametrosLote_ = Parametros;
    }
    Parametros = *parametrosLote_; // as read, whatever the rule before did to them
}

TdmValidaRegras::InfoTabela TdmValidaRegras::InfoDaTabela(const QString &tabela)
{
    using namespace validaregras_detail;
    // The answer is kept only during a batch, under the upper-cased name so that spellings share
    // one entry. A table that does not exist is kept too, with existe false and empty lists, so
    // callers must test existe before using the columns.
    const QString chave = tabela.toUpper();
    if (emLote_)
        if (const auto it = tabelasLote_.constFind(chave); it != tabelasLote_.cend())
            return *it;
    vek::sql::Connection &c = Conexao();
    InfoTabela info;
    info.existe = vek::sql::tableExists(c, tabela);
    if (info.existe) {
        ColunasTabela t = colunasTabela(c, tabela);
        info.colunas = std::move(t.colunas);
        info.chaves = std::move(t.chaves);
    }
    info.superNormal = tabelaSuperNormal(c, tabela);
    if (emLote_)
        tabelasLote_.insert(chave, info);
    return info;
}

// Stores a rule's compiled text (an empty text, never NULL) and its pivot column count.
void TdmValidaRegras::GravaRegra(int regra, const QString &sql, int numCamposPivot)
{
    Executa(QStringLiteral("UPDATE REGRAS SET REGSQLEXP = :REGSQLEXP, REGNUMCAMPOSPIVOT = :REGNUMCAMPOSPIVOT "
                           "WHERE REGID = :REGID"),
            {{QStringLiteral("REGSQLEXP"), sql.isNull() ? QString(QLatin1String("")) : sql},
             {QStringLiteral("REGNUMCAMPOSPIVOT"), numCamposPivot},
             {QStringLiteral("REGID"), regra}});
}

void TdmValidaRegras::VerificaComando(int regra, const QString &sql)
{
    vek::sql::Connection &c = Conexao();
    try {
        // The statement is built with the parameters substituted but is not executed here. The
        // substituted text is used for this check alone; the rule is stored with its :NAME
        // parameters.
        const vek::sql::Statement preparado(c, Parametros.SubstituiParametros(c, sql));
    } catch (const vek::DatabaseError &e) {
        throw EVek(QStringLiteral("Regra: %1. A consulta montada a partir das expressões não é um comando SQL válido: %2")
                       .arg(regra)
                       .arg(e.message()));
    }
}

vek::sql::Query &TdmValidaRegras::Comando(const QString &sql, std::optional<vek::sql::Query> &propria)
{
    // The result is a reference, so outside a batch the caller must keep propria alive while using
    // it. In a batch the query belongs to comandosLote_ and lasts until the batch ends.
    if (!emLote_)
        return propria.emplace(Conexao(), sql);
    // Statements are shared by their exact text. Holding each through a pointer keeps references
    // already given out valid when the container grows.
    std::unique_ptr<vek::sql::Query> &q = comandosLote_[sql];
    if (!q)
        q = std::make_unique<vek::sql::Query>(Conexao(), sql);
    return *q;
}

void TdmValidaRegras::Executa(const QString &sql, const vek::sql::Params &params)
{
    std::optional<vek::sql::Query> propria;
    vek::sql::Query &q = Comando(sql, propria);
    q.bind(params);
    q.exec();
    // Leaves a shared statement ready to be bound again by the next call with the same text.
    q.close();
}

QVariant TdmValidaRegras::Catalogo(const QString &sql, const vek::sql::Params &params)
{
    // Answers are remembered only during a batch, so this must be used only for data the batch
    // does not change. Compiling writes to REGRAS and RegrasDetalhes, while the queries sent here
    // read the field catalogue.
    if (!emLote_)
        return Conexao().scalar(sql, params);
    QString chave = sql;
    // The type name is part of the key so that the number 1 and the text "1" do not share an
    // answer, and the control character separates one parameter from the next.
    for (const auto &p : params)
        chave += QLatin1Char('\x1f') + p.first + QLatin1Char('=') + QLatin1String(p.second.typeName()) + QLatin1Char(':') + p.second.toString();
    if (const auto it = catalogoLote_.constFind(chave); it != catalogoLote_.cend())
        return *it;
    const QVariant v = Conexao().scalar(sql, params);
    catalogoLote_.insert(chave, v);
    return v;
}

int TdmValidaRegras::MontaLote(const QString &sqlLista, const Compilacao &compila, const Continuacao &continua)
{
    // The batch reads the parameters and the tables' shape once; a rule
    // compiled alone afterwards reads them afresh.
    emLote_ = true;
    // Runs on every way out, including an exception, so no remembered value or statement outlasts
    // the batch.
    const auto fimLote = qScopeGuard([this] {
        emLote_ = false;
        parametrosLote_.reset();
        tabelasLote_.clear();
        catalogoLote_.clear();
        comandosLote_.clear();
    });
    // The numbers are read in full and the query is gone before the first rule is compiled,
    // because compiling updates REGRAS, the table the list comes from.
    QList<int> regras;
    {
        vek::sql::Query lista(Conexao(), sqlLista);
        lista.exec();
        while (lista.next())
            regras << int(vek::sql::toInt(lista.value(0)));
    }
    for (int regra : regras) {
        QString mensagem;
        try {
            compila(regra);
            continue;
        } catch (const vek::sql::DatabaseFileError &) {
            throw; // the next rule would meet the same file
        } catch (const vek::Exception &e) {
            mensagem = e.message();
        } catch (const std::exception &e) {
            mensagem = QString::fromUtf8(e.what());
        }
        // Called outside the try, so an exception thrown by continua ends the batch instead of
        // being taken for a failed rule. A false answer stops here and returns the number of the
        // rule that failed; 0 means the list was finished.
        if (!continua(regra, mensagem))
            return regra;
    }
    return 0;
}

namespace validaregras_detail {

const QString ListaValor = QStringLiteral("SELECT REGID FROM REGRAS WHERE REGTIPO IN ('V', 'A') ORDER BY REGID");
const QString ListaRegrasCampos = QStringLiteral("SELECT REGID FROM REGRAS WHERE REGTIPO = 'O' ORDER BY REGID");
const QString ListaCondicionais = QStringLiteral("SELECT REGID FROM REGRAS WHERE REGTIPO = 'C' ORDER BY REGID");

} // namespace validaregras_detail

int TdmValidaRegras::MontaLotePerguntando(const QString &sqlLista, bool obrigatorias, const QString &separador)
{
    // Used by the three interactive batches, which differ in their list, in the compile method and
    // in the punctuation of the question. The user decides after each failure whether to go on.
    validaregras_detail::CursorOcupado ampulheta;
    return MontaLote(
        sqlLista,
        [this, obrigatorias](int r) {
            if (obrigatorias)
                MontaRegraO(r);
            else
                MontaSqlRegra(r);
        },
        [separador](int r, const QString &m) {
            return vek::ui::askYesNo(QStringLiteral("Regra: %1%2%3.\nDeseja continuar?").arg(r).arg(separador, m));
        });
}

int TdmValidaRegras::MontaRegras()
{
    return MontaLotePerguntando(validaregras_detail::ListaValor, false, QStringLiteral(". "));
}

int TdmValidaRegras::MontaRegrasO()
{
    return MontaLotePerguntando(validaregras_detail::ListaRegrasCampos, true, QStringLiteral(". "));
}

int TdmValidaRegras::MontaRegrasC()
{
    // This question has its blank before the dot.
    return MontaLotePerguntando(validaregras_detail::ListaCondicionais, false, QStringLiteral(" ."));
}

void TdmValidaRegras::CompilaTodas()
{
    using namespace validaregras_detail;
    // Turns the first failure into an exception, so this run asks nothing. The return type is
    // written out because the batch expects a bool and the body has no return statement to deduce
    // it from.
    const auto falha = [](int r, const QString &m) -> bool {
        throw EVek(QStringLiteral("Regra: %1. %2").arg(r).arg(m));
    };
    // One transaction for the whole base, each rule in a savepoint of its
    // own: the rules compiled before a failure are kept, as when each
    // committed alone, and the database is written once.
    vek::sql::Transaction todas(Conexao());
    try {
        // Each list is a batch of its own, so parameters and table shapes are read again at the
        // start of each.
        MontaLote(ListaValor, [this](int r) { MontaSqlRegra(r); }, falha);
        MontaLote(ListaCondicionais, [this](int r) { MontaSqlRegra(r); }, falha);
        MontaLote(ListaRegrasCampos, [this](int r) { MontaRegraO(r); }, falha);
    } catch (...) {
        todas.commit();
        throw;
    }
    todas.commit();
}

void CompilaBaseRegras(vek::sql::Connection &conexao)
{
    // Uses a compiler of its own, so it works without the shared dmValidaRegras. The connection
    // must be set before compiling, or Conexao() would fall back to the global one.
    TdmValidaRegras compilador;
    compilador.DefineConexao(&conexao);
    compilador.CompilaTodas();
}
