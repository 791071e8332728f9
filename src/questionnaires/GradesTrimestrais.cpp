/*
 * Loads, checks, stores and alters the grids of the quarterly questionnaire pages. PaginasGrade
 * ties a page name to plain functions for loading, writing, checking and button actions, and the
 * functions at the end drive a TGradeTotais through them. CarregaGrade arms the grid's callbacks
 * and fills it from the database; GravaGrade compares typed totals with the cells and writes the
 * data rows back. A button's change goes through AlteraGrade: store, change the table, load again.
 * Between load and write the grid itself holds the row types, row keys and stored values.
 */
#include "questionnaires/GradesTrimestrais.h"

#include "frame/Global.h"
#include "frame/Vigencia.h"
#include "platform/data/Field.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "platform/sql/Schema.h"
#include "platform/sql/Values.h"
#include "platform/text/Decimal.h"
#include "platform/text/Format.h"

#include <QHash>
#include <optional>
#include <utility>

// RamosOperacao is matched by month, so a line operated in all three months would come back three
// times without DISTINCT. The quarter's last month is handed to CondicaoVigente before its first,
// an order to keep when touching the call. The caller must bind :entCodigo, :pInicio and :pFim.
QString SqlRamosTrimestre()
{
    // In force at some time of the quarter.
    return QStringLiteral("SELECT DISTINCT R.ramCodigo, R.ramNome, G.graCodigo, G.graNome FROM RamosOperacao O "
                          "JOIN RamosSeguros R ON R.ramCodigo = O.ramCodigo AND R.graCodigo = O.graCodigo "
                          "JOIN GruposRamos G ON G.graCodigo = R.graCodigo "
                          "WHERE O.entCodigo = :entCodigo AND O.mrfMesAno BETWEEN :pInicio AND :pFim AND ")
           + CondicaoVigente(TCatalogoVigencia::Ramos, QStringLiteral("R"), QStringLiteral(":pFim"),
                             QStringLiteral(":pInicio"))
           + QStringLiteral(" ORDER BY R.ramNome");
}

// The order here is the order of the rows in the Q11c grid. The text is read with fromLatin1, so
// it has to stay plain ASCII.
const char *const SqlPlanosResgates =
    "SELECT plnCodigo, plnNumProc, plnNomePlano, plnNomeFantasia FROM Planos WHERE entCodigo = :entCodigo "
    "AND tpCodigo = 3 ORDER BY plnNumProc, plnNomePlano, plnNomeFantasia";

// Holds accented letters, so it is turned into a QString with fromUtf8, unlike the SQL constants,
// which go through fromLatin1.
const char *const MensagemSemRamos =
    "Não existem ramos de operação selecionados para esta empresa no mês de referência atual";

namespace gradestrim_detail {

// These strings are built during static initialisation, in the order they stand in the file. A
// constant further down that copies one of the namespace's strings or lists has to stay below it.
const QString Moeda = QStringLiteral("#,##0.00");
const QString Taxa = QStringLiteral(",#0.00000");
const QString Inteiro = QStringLiteral(",#0");
const QString Dias = QStringLiteral("#,##");

using vek::text::Decimal;

QString Mostra(const QString &formato, const QVariant &v)
{
    return v.isNull() ? QString() : vek::text::formatFloat(formato, v.toDouble());
}

// A stored value in its column's format, kept whole: a cell nobody typed in
// is stored back as it is stored, an empty one (NULL) as NULL; a cell the
// user empties is stored as 0 like any empty cell typed.
void MostraGuardado(TGradeTotais &g, int col, int row, const QString &formato, const QVariant &v)
{
    // The text shown and the variant it came from are handed over together. Rounding for display
    // therefore costs nothing: a rate stored with seven decimals shows five, and the untouched
    // cell still has the seven to write back.
    g.SetCellsGuardada(col, row, Mostra(formato, v), v);
}

// A stored text as it is: left untouched, the cell stores it back whole (a
// NULL stays NULL), never read as a number.
void MostraTexto(TGradeTotais &g, int col, int row, const QVariant &v)
{
    g.SetCellsGuardada(col, row, v.toString(), v);
}

// A sum from its own digits: two amounts of 13 digits total to the cent,
// which a double's 15 digits would not hold.
QString Soma(const Decimal &d)
{
    return vek::text::formatDecimal(Moeda, d);
}

// Amounts are turned to decimal one by one before they are added, so the additions are done on
// decimal digits and do not gather the small binary errors of a running double sum.
Decimal Dec(double v)
{
    return Decimal::fromDouble(v);
}

// The three parameters that identify a question's data. Some statements built on it (Q12, Q14 and
// the Q18c and Q2c lists) have no :qstCodigo in their text, so binding has to accept a name that
// the SQL does not use.
vek::sql::Params Chave(const TContextoGrade &ctx)
{
    return {{QStringLiteral("entCodigo"), ctx.Questao.Empresa},
            {QStringLiteral("dtrTrimestre"), ctx.Questao.Trimestre},
            {QStringLiteral("qstCodigo"), ctx.Questao.Codigo}};
}

// A query's rows as records by column name.
QList<QHash<QString, QVariant>> Linhas(vek::sql::Connection &c, const QString &sql, const vek::sql::Params &p)
{
    // The whole result is read before returning. Several loads run INSERTs on the same connection
    // while they walk these records, which they can do because the query object is gone by then.
    vek::sql::Query q(c, sql);
    q.bind(p);
    q.exec();
    QList<QHash<QString, QVariant>> r;
    while (q.next()) {
        QHash<QString, QVariant> l;
        const QSqlRecord rec = q.record();
        // Names are lower-cased here, so lookups must be in lower case too: l.value("empSeq")
        // would find nothing. A name that is missing gives an invalid variant, which counts as
        // NULL and shows as an empty cell, so a misspelt column raises no error.
        for (int i = 0; i < rec.count(); ++i)
            l.insert(rec.fieldName(i).toLower(), q.value(i));
        r << l;
    }
    return r;
}

// Writes every stored data row of the grid with sql, in one transaction: the
// question's key and the row's (:seq) are bound, valores adds the row's cells.
template <class F>
void EscreveLinhas(const TGradeTotais &g, const TContextoGrade &ctx, const QString &sql, F valores)
{
    // The commit comes after the last row. If a statement or the valores callback throws part way,
    // the commit is not reached, so the page is not committed with half of its rows written.
    vek::sql::Transaction tr(*ctx.Conexao);
    for (int r = 1; r < g.RowCount(); ++r) {
        // Total rows and rows without a key have no record to update. The loads set a type on
        // total rows only, so this test depends on Redimensiona leaving the other rows as Dados.
        if (g.Tipo(r) != TTipoLinha::Dados || !g.Chave(r).isValid())
            continue;
        vek::sql::Params p = Chave(ctx);
        p << qMakePair(QStringLiteral("seq"), g.Chave(r));
        // The callback must add a parameter for every name in sql beyond the question's key and
        // :seq. The row number it gets is the grid's, with row 0 holding the headings.
        valores(p, r);
        ctx.Conexao->execute(sql, p);
    }
    tr.commit();
}

// Fills row 0 and the widths of a grid that already has its size, so Redimensiona has to run
// first. The two lists are walked separately, each to its own length.
void Titulos(TGradeTotais &g, const QStringList &titulos, const QList<int> &larguras)
{
    for (int c = 0; c < titulos.size(); ++c)
        g.SetCells(c, 0, titulos[c]);
    for (int c = 0; c < larguras.size(); ++c)
        g.SetLargura(c, larguras[c]);
}

// The lines of business of the quarter.
struct Ramo {
    // The codes are kept as text because ram and gra, in that order, become the string list that
    // serves as the row's key in Q09 and Q14.
    QString ram, nome, gra, grupo;
};
// Both limits are months worked out from the quarter and are bound to the names that
// SqlRamosTrimestre expects. The list comes in order of line name, which gives Q09 and Q14 their
// row order.
QList<Ramo> RamosDoTrimestre(const TContextoGrade &ctx)
{
    QList<Ramo> r;
    for (const auto &l : Linhas(*ctx.Conexao, SqlRamosTrimestre(),
                                {{QStringLiteral("entCodigo"), ctx.Questao.Empresa},
                                 {QStringLiteral("pInicio"), PrimeiroMesTrimestre(ctx.Questao.Trimestre)},
                                 {QStringLiteral("pFim"), UltimoMesTrimestre(ctx.Questao.Trimestre)}}))
        r << Ramo{l.value("ramcodigo").toString(), l.value("ramnome").toString(), l.value("gracodigo").toString(),
                  l.value("granome").toString()};
    return r;
}

// A matrix row's key: line and group.
QStringList ChaveRamo(const TGradeTotais &g, int row)
{
    // A row without a key yields an empty list, so callers test the size before they index:
    // EscreveQ09 needs both parts, EscreveQ14 the first one only.
    return g.Chave(row).toStringList();
}

// Serves twice: the page table attaches it to delete buttons, and the delete functions ask it
// again before they use the current row's key. The key test also turns away a row that no record
// stands behind.
bool LinhaDeDados(const TGradeTotais &g)
{
    return g.Tipo(g.Row()) == TTipoLinha::Dados && g.Chave(g.Row()).isValid();
}

// A row's stored amounts of the given columns from column primeira on, and
// their sum in the column after them; the amounts go into the column sums.
void MostraValores(TGradeTotais &g, int r, const QHash<QString, QVariant> &l, const QList<const char *> &colunas,
                   int primeira, QList<Decimal> &somas)
{
    // The row sum is kept apart from the column sums, which the caller owns and passes from row to
    // row; somas needs at least as many entries as colunas. With amounts 100, NULL and 50 the
    // cells show 100,00, nothing and 50,00, and the cell after them 150,00.
    Decimal soma;
    for (int k = 0; k < colunas.size(); ++k) {
        const QVariant v = l.value(QString::fromLatin1(colunas[k]).toLower());
        MostraGuardado(g, primeira + k, r, Moeda, v);
        // A NULL adds 0 here while its cell stays empty, so sums can be taken without a separate
        // test.
        soma += Dec(v.toDouble());
        somas[k] += Dec(v.toDouble());
    }
    g.SetCells(primeira + int(colunas.size()), r, Soma(soma));
}

// The total row: "TOTAL", the column sums from column primeira on, and their sum.
void MostraLinhaTotal(TGradeTotais &g, int r, int primeira, const QList<Decimal> &somas)
{
    // The type must be set, not just the label: writers skip the row by its type, and the checks
    // find the totals by it.
    g.SetTipo(r, TTipoLinha::Total);
    g.SetCells(0, r, QStringLiteral("TOTAL"));
    Decimal geral;
    for (int k = 0; k < somas.size(); ++k) {
        g.SetCells(primeira + k, r, Soma(somas[k]));
        // The grand total is built from the column sums. As MostraValores adds each amount to its
        // row and to its column, the same figure results from adding up the row totals.
        geral += somas[k];
    }
    g.SetCells(primeira + int(somas.size()), r, Soma(geral));
}

// "a = :a, b = :b" for an UPDATE of the columns, and the cells from column
// primeira on as their parameters.
QString Atribuicoes(const QList<const char *> &colunas)
{
    // Column names cannot be bound as parameters, so they are put into the text, each with a
    // parameter of the same name: {"silPer1a30", "silPer31a60"} gives "silPer1a30 = :silPer1a30,
    // silPer31a60 = :silPer31a60". ValoresDaLinha has to be called with the same list to bind
    // them.
    QStringList r;
    for (const char *c : colunas)
        r << QLatin1String(c) + QStringLiteral(" = :") + QLatin1String(c);
    return r.join(QStringLiteral(", "));
}
void ValoresDaLinha(vek::sql::Params &p, const TGradeTotais &g, int r, const QList<const char *> &colunas, int primeira)
{
    // Entry k of the list belongs to grid column primeira + k, the same rule MostraValores uses on
    // loading. Both sides must get the same primeira, or amounts would move to a neighbouring age
    // band when saved.
    for (int k = 0; k < colunas.size(); ++k)
        p << qMakePair(QString::fromLatin1(colunas[k]), g.Numero(primeira + k, r));
}

// --- Q03: loans and provisions by institution ------------------------------------------------

const QStringList MensagensQ03 = {
    QStringLiteral("Total do valor das instituições ligadas incorreto"),
    QStringLiteral("Total do valor de cobertura das instituições ligadas incorreto"),
    QStringLiteral("Total do valor das instituições não ligadas incorreto"),
    QStringLiteral("Total do valor de cobertura das instituições não ligadas incorreto"),
    QStringLiteral("Total do valor incorreto"),
    QStringLiteral("Total do valor de cobertura incorreto"),
};

// Splits the records into linked and unlinked institutions, each block closed by its total row,
// with the grand total last. The split has meaning beyond the display: EscreveQ03 reads empLigada
// back from a row's position.
void CarregaQ03(TGradeTotais &g, const TContextoGrade &ctx)
{
    const auto linhas = Linhas(*ctx.Conexao,
                               QStringLiteral("SELECT * FROM TrimEmprestimosProvisoes WHERE entCodigo = :entCodigo "
                                              "AND dtrTrimestre = :dtrTrimestre AND qstCodigo = :qstCodigo "
                                              "ORDER BY empCGCInstituicao, empSeq"),
                               Chave(ctx));
    // One heading row and three total rows besides the records. The totals appear even for an
    // empty block, so the count is fixed: with 5 records there are 9 rows.
    g.Redimensiona(6, int(linhas.size()) + 4);
    // Column 0 is fixed because its text is part of the record's key: EscreveQ03 and ExcluiQ03
    // take the institution's number back from that cell.
    g.FixedCols = 1;
    Titulos(g,
            {QStringLiteral("Instituição"), QStringLiteral("Nº Contrato"), QStringLiteral("Valor (R$)"),
             QStringLiteral("Juros"), QStringLiteral("Período amortização"), QStringLiteral("Valor de cobertura")},
            {130, 90, 100, 75, 80, 110});
    const QString semCobertura = QStringLiteral("--");
    int r = 1;
    Decimal valorGeral, coberturaGeral;
    // Writes the total at the current row and moves r on, so it must be called exactly where the
    // total belongs, after the last row of its block.
    auto total = [&](const QString &rotulo, const Decimal &valor, const Decimal &cobertura) {
        g.SetTipo(r, TTipoLinha::Total);
        g.SetCells(0, r, rotulo);
        for (int c : {1, 3, 4})
            g.SetCells(c, r, semCobertura);
        g.SetCells(2, r, Soma(valor));
        g.SetCells(5, r, ctx.SubSim ? Soma(cobertura) : semCobertura);
        ++r;
    };
    // Two passes over the same records, linked first. Each record matches one of the two values,
    // so it is shown once, and inside a block the order of the query is kept.
    for (const bool ligada : {true, false}) {
        Decimal valor, cobertura;
        for (const auto &l : linhas) {
            if (vek::sql::toBool(l.value("empligada")) != ligada)
                continue;
            g.SetChave(r, l.value("empseq"));
            g.SetCells(0, r, FormataCPFCNPJ(l.value("empcgcinstituicao").toString()));
            MostraTexto(g, 1, r, l.value("empcontrato"));
            MostraGuardado(g, 2, r, Moeda, l.value("empvalor"));
            MostraGuardado(g, 3, r, Taxa, l.value("emptaxajuros"));
            MostraGuardado(g, 4, r, Inteiro, l.value("empperiodoamort"));
            if (ctx.SubSim)
                MostraGuardado(g, 5, r, Moeda, l.value("empvalorgarantidor"));
            else
                g.SetCells(5, r, semCobertura);
            // Cover is summed even when ctx.SubSim is off and the column shows dashes; only the
            // total's display depends on the answer.
            valor += Dec(l.value("empvalor").toDouble());
            cobertura += Dec(l.value("empvalorgarantidor").toDouble());
            ++r;
        }
        total(ligada ? QStringLiteral("Total ligadas") : QStringLiteral("Total não ligadas"), valor, cobertura);
        valorGeral += valor;
        coberturaGeral += cobertura;
    }
    total(QStringLiteral("TOTAL"), valorGeral, coberturaGeral);
    g.IniciaCelula(1, 1);
}

void EscreveQ03(const TGradeTotais &g, const TContextoGrade &ctx)
{
    // The first total row is the border between the blocks. With two linked institutions they
    // stand in rows 1 and 2 and their total in row 3, so r < 3 is true for them and false for the
    // rows from 4 on. Should there be no total row, the default puts all rows before the border.
    const int totalLigadas = g.Linhas(TTipoLinha::Total).value(0, g.RowCount());
    EscreveLinhas(g, ctx,
                  QStringLiteral("UPDATE TrimEmprestimosProvisoes SET empContrato = :contrato, empValor = :valor, "
                                 "empTaxaJuros = :taxa, empPeriodoAmort = :periodo, empValorGarantidor = :cobertura, "
                                 "empLigada = :ligada WHERE entCodigo = :entCodigo AND dtrTrimestre = :dtrTrimestre "
                                 "AND qstCodigo = :qstCodigo AND empCGCInstituicao = :cnpj AND empSeq = :seq"),
                  [&](vek::sql::Params &p, int r) {
                      // empSeq is counted per institution, so two institutions can both have
                      // number 1 and the number alone would not single out a record. The
                      // punctuation added by FormataCPFCNPJ is stripped to get back to the stored
                      // form.
                      p << qMakePair(QStringLiteral("cnpj"), QVariant(SoDigitos(g.Cells(0, r))))
                        << qMakePair(QStringLiteral("contrato"), g.Texto(1, r))
                        << qMakePair(QStringLiteral("valor"), g.Numero(2, r))
                        << qMakePair(QStringLiteral("taxa"), g.Numero(3, r))
                        << qMakePair(QStringLiteral("periodo"), g.Numero(4, r))
                        << qMakePair(QStringLiteral("cobertura"), g.Numero(5, r))
                        << qMakePair(QStringLiteral("ligada"), QVariant(r < totalLigadas));
                  });
}

void ConfereQ03(TGradeTotais &g, const TContextoGrade &)
{
    // Column 2 is the amount and column 5 the cover. The messages follow the same order, two for
    // each total row.
    ConfereGrupos(g, {2, 5}, MensagensQ03);
}

bool SelecionavelQ03(const TGradeTotais &g, const TContextoGrade &ctx, int col, int row)
{
    // On a total row these columns hold only dashes, so there is nothing to type. Column 5 is open
    // only while the cover is asked for, on data and total rows alike.
    if (g.Tipo(row) == TTipoLinha::Total && (col == 1 || col == 3 || col == 4))
        return false;
    return col != 5 || ctx.SubSim;
}

// Column 1 holds the contract number, a text.
bool ConfereAnteriorQ03(const TContextoGrade &, int col, int, int colAnterior, int)
{
    // Both the current cell and the one before it decide. Going from column 2 to 3 gives true;
    // from 1 to 2, or from 3 back to 1, gives false.
    return col >= 2 && col <= 5 && colAnterior != 1;
}

QString FormatoQ03(const TContextoGrade &, int col)
{
    // An empty format marks the contract number as text; a number format could drop leading zeros
    // or group its digits.
    if (col == 1)
        return {};
    if (col == 3)
        return Taxa;
    if (col == 4)
        return Inteiro;
    return Moeda;
}

void IncluiQ03(const TPaginaGradeDef &def, TGradeTotais &g, const TContextoGrade &ctx, int tag,
               const TPerguntasGrade &perguntas)
{
    // A missing callback is treated like a refusal: nothing is stored and the grid stays as it is.
    QString cnpj;
    if (!perguntas.PedeCNPJ || !perguntas.PedeCNPJ(cnpj))
        return;
    AlteraGrade(
        def, g, ctx,
        [&] {
            // Tag 1 comes from the button for linked institutions, tag 2 from the other one, as
            // set in PaginasGrade.
            vek::sql::Params p = Chave(ctx);
            p << qMakePair(QStringLiteral("cnpj"), QVariant(cnpj))
              << qMakePair(QStringLiteral("ligada"), QVariant(tag == 1));
            // The number is taken inside the INSERT itself. MAX without GROUP BY gives one row
            // even when nothing matches, so the first record of an institution gets IFNULL(NULL,
            // 0) + 1 = 1, and one that already has numbers 1 and 2 gets 3. The amounts are left to
            // the table's defaults.
            ctx.Conexao->execute(
                QStringLiteral("INSERT INTO TrimEmprestimosProvisoes (entCodigo, dtrTrimestre, qstCodigo, "
                               "empCGCInstituicao, empSeq, empLigada) SELECT :entCodigo, :dtrTrimestre, :qstCodigo, "
                               ":cnpj, IFNULL(MAX(empSeq), 0) + 1, :ligada FROM TrimEmprestimosProvisoes "
                               "WHERE entCodigo = :entCodigo AND dtrTrimestre = :dtrTrimestre "
                               "AND qstCodigo = :qstCodigo AND empCGCInstituicao = :cnpj"),
                p);
        },
        true);
}

void ExcluiQ03(const TPaginaGradeDef &def, TGradeTotais &g, const TContextoGrade &ctx, int,
               const TPerguntasGrade &perguntas)
{
    // The row is tested before the question is asked, so a total row brings up no dialog.
    if (!LinhaDeDados(g) || !perguntas.Confirma || !perguntas.Confirma(QStringLiteral("Deseja mesmo excluir essa empresa?")))
        return;
    const int r = g.Row();
    // The key is collected before AlteraGrade starts, from the row that was current when the user
    // confirmed. The last argument is false, so the totals come out as the reload computes them.
    vek::sql::Params p = Chave(ctx);
    p << qMakePair(QStringLiteral("cnpj"), QVariant(SoDigitos(g.Cells(0, r)))) << qMakePair(QStringLiteral("seq"), g.Chave(r));
    AlteraGrade(
        def, g, ctx,
        [&] {
            ctx.Conexao->execute(QStringLiteral("DELETE FROM TrimEmprestimosProvisoes WHERE entCodigo = :entCodigo "
                                                "AND dtrTrimestre = :dtrTrimestre AND qstCodigo = :qstCodigo "
                                                "AND empCGCInstituicao = :cnpj AND empSeq = :seq"),
                                 p);
        },
        false);
}

// --- Q12: overdue vouchers ----------------------------------------------------------------------

const QStringList MensagensQ12 = {
    QStringLiteral("O valor total dos tributos está incorreto"),
    QStringLiteral("O valor total das contribuições está incorreto"),
    QStringLiteral("O valor total geral está incorreto"),
};
// Doubles as a marker: IncluiQ12 stores it as the name of the new record and then looks for it in
// the grid to find the row.
const QString NovaGuia = QStringLiteral("(nova guia)");

void CarregaQ12(TGradeTotais &g, const TContextoGrade &ctx)
{
    // Market 1 has the pension layout with two text columns, reference period and due date; the
    // others have a single numeric column for the delay. Load, write, formats and the
    // previous-cell check each make the same distinction and have to stay in step.
    const bool previdencia = ctx.Questao.Mercado == 1;
    // Descending order puts type T before C, which the loop below needs: it closes the taxes at
    // the first record of another type and does not come back to them.
    const auto linhas = Linhas(*ctx.Conexao,
                               QStringLiteral("SELECT * FROM TrimGuiasAtrasadas WHERE entCodigo = :entCodigo "
                                              "AND dtrTrimestre = :dtrTrimestre ORDER BY gatTipo DESC, gatSeq"),
                               Chave(ctx));
    const int colunas = previdencia ? 4 : 3;
    g.Redimensiona(colunas, int(linhas.size()) + 4);
    g.FixedCols = 0;
    if (previdencia)
        Titulos(g,
                {QStringLiteral("Tributos e Contribuições"), QStringLiteral("Valor (R$)"), QStringLiteral("Competência"),
                 QStringLiteral("Vencimento")},
                {235, 110, 105, 105});
    else
        Titulos(g, {QStringLiteral("Tributos e Contribuições"), QStringLiteral("Valor (R$)"),
                    QStringLiteral("Período de atraso")},
                {250, 110, 105});
    int r = 1;
    // Sets dashes in the columns after the amount, two for market 1 and one for the others, then
    // moves r to the next free row.
    auto total = [&](const QString &rotulo, const Decimal &soma) {
        g.SetTipo(r, TTipoLinha::Total);
        g.SetCells(0, r, rotulo);
        g.SetCells(1, r, Soma(soma));
        for (int c = 2; c < colunas; ++c)
            g.SetCells(c, r, QStringLiteral("--"));
        ++r;
    };
    Decimal tributos, contribuicoes;
    bool totalTributos = false;
    for (const auto &l : linhas) {
        // Anything but exactly "T" goes to the contributions, a NULL type included.
        const bool tributo = l.value("gattipo").toString() == QLatin1String("T");
        // Written once, when the first contribution turns up. With taxes in rows 1 to 3 the total
        // takes row 4 and the contributions start at row 5.
        if (!tributo && !totalTributos) {
            total(QStringLiteral("TOTAL DOS TRIBUTOS"), tributos);
            totalTributos = true;
        }
        g.SetChave(r, l.value("gatseq"));
        MostraTexto(g, 0, r, l.value("gatguia"));
        MostraGuardado(g, 1, r, Moeda, l.value("gatvalor"));
        if (previdencia) {
            MostraTexto(g, 2, r, l.value("gatcompetencia"));
            MostraTexto(g, 3, r, l.value("gatvencimento"));
        } else {
            MostraGuardado(g, 2, r, Dias, l.value("gatperatraso"));
        }
        (tributo ? tributos : contribuicoes) += Dec(l.value("gatvalor").toDouble());
        ++r;
    }
    // With no contributions the loop has never closed the taxes, so their total is written here.
    // That keeps the count at three total rows, as the grid's size and the order of MensagensQ12
    // require.
    if (!totalTributos)
        total(QStringLiteral("TOTAL DOS TRIBUTOS"), tributos);
    total(QStringLiteral("TOTAL DAS CONTRIBUIÇÕES"), contribuicoes);
    total(QStringLiteral("TOTAL GERAL"), tributos + contribuicoes);
    g.IniciaCelula(1, 1);
}

void EscreveQ12(const TGradeTotais &g, const TContextoGrade &ctx)
{
    const bool previdencia = ctx.Questao.Mercado == 1;
    // The table keeps the layouts in different columns, so a statement touches only those of the
    // current market and leaves the others as they are. gatSeq is counted over the whole quarter
    // and is enough to single out a record, unlike empSeq in Q03.
    const QString sql = previdencia
                            ? QStringLiteral("UPDATE TrimGuiasAtrasadas SET gatGuia = :guia, gatValor = :valor, "
                                             "gatCompetencia = :competencia, gatVencimento = :vencimento "
                                             "WHERE entCodigo = :entCodigo AND dtrTrimestre = :dtrTrimestre "
                                             "AND gatSeq = :seq")
                            : QStringLiteral("UPDATE TrimGuiasAtrasadas SET gatGuia = :guia, gatValor = :valor, "
                                             "gatPerAtraso = :atraso WHERE entCodigo = :entCodigo "
                                             "AND dtrTrimestre = :dtrTrimestre AND gatSeq = :seq");
    EscreveLinhas(g, ctx, sql, [&](vek::sql::Params &p, int r) {
        p << qMakePair(QStringLiteral("guia"), g.Texto(0, r))
          << qMakePair(QStringLiteral("valor"), g.Numero(1, r));
        // Text cells go through Texto and the delay through Numero, matching how CarregaQ12 showed
        // them. The names bound here must be those of the statement chosen above.
        if (previdencia)
            p << qMakePair(QStringLiteral("competencia"), g.Texto(2, r))
              << qMakePair(QStringLiteral("vencimento"), g.Texto(3, r));
        else
            p << qMakePair(QStringLiteral("atraso"), g.Numero(2, r));
    });
}

void ConfereQ12(TGradeTotais &g, const TContextoGrade &)
{
    // The second total row closes the contributions, so the data rows above it are the taxes and
    // the contributions together. The total rows met on the way are passed over by their type.
    const QList<int> totais = g.Linhas(TTipoLinha::Total);
    const int contribuicoes = totais.value(1, g.RowCount());
    for (int r = 1; r < contribuicoes; ++r)
        if (g.Tipo(r) == TTipoLinha::Dados && g.Cells(0, r).trimmed().isEmpty()) {
            // The cursor goes to the empty name before the exception leaves, so the user lands on
            // the cell the message is about.
            g.VaiPara(0, r);
            throw EVekError(QStringLiteral("Entre com o nome da guia"));
        }
    ConfereGrupos(g, {1}, MensagensQ12);
}

bool SelecionavelQ12(const TGradeTotais &g, const TContextoGrade &, int col, int row)
{
    // On a total row only the amount can be reached. Q18c and Q2c use this function as well, since
    // their amount is in column 1 too.
    return g.Tipo(row) != TTipoLinha::Total || col == 1;
}

bool ConfereAnteriorQ12(const TContextoGrade &ctx, int, int, int colAnterior, int)
{
    // Depends only on the cell that was left: the amount, or column 2 where it holds the delay.
    // For market 1 column 2 is text and gives false.
    return colAnterior == 1 || (colAnterior == 2 && ctx.Questao.Mercado != 1);
}

// Column 2 is the delay in days, or the pension entities' reference
// period, a text like their due date in column 3.
QString FormatoQ12(const TContextoGrade &ctx, int col)
{
    if (ctx.Questao.Mercado == 1 && col >= 2)
        return {};
    return col == 2 ? Dias : Moeda;
}

TDisposicaoPagina DisposicaoQ12(int mercado)
{
    // The list has three entries, as many as Q12 has buttons in the page table, and they stand 132
    // apart in both layouts. A new button would need its own entry in each.
    if (mercado == 1)
        return {40, 565, {40, 172, 304}};
    return {79, 474, {79, 211, 343}};
}

void IncluiQ12(const TPaginaGradeDef &def, TGradeTotais &g, const TContextoGrade &ctx, int tag,
               const TPerguntasGrade &)
{
    // Typed totals are kept over the reload because the last argument is true: the new record has
    // no amount yet, so what the user typed as total still stands.
    AlteraGrade(
        def, g, ctx,
        [&] {
            vek::sql::Params p = Chave(ctx);
            // Tag 1 is the contributions button and tag 2 the taxes one. The type decides the
            // block in which the reload places the new row.
            p << qMakePair(QStringLiteral("tipo"), QVariant(tag == 1 ? QStringLiteral("C") : QStringLiteral("T")))
              << qMakePair(QStringLiteral("guia"), QVariant(NovaGuia));
            ctx.Conexao->execute(
                QStringLiteral("INSERT INTO TrimGuiasAtrasadas (entCodigo, dtrTrimestre, gatSeq, gatTipo, gatGuia) "
                               "SELECT :entCodigo, :dtrTrimestre, IFNULL(MAX(gatSeq), 0) + 1, :tipo, :guia "
                               "FROM TrimGuiasAtrasadas WHERE entCodigo = :entCodigo AND dtrTrimestre = :dtrTrimestre"),
                p);
        },
        true);
    // The reload has rebuilt all rows, so the new one can only be found by its name. The search
    // stops at the first match; a row renamed by the user no longer matches.
    for (int r = 1; r < g.RowCount(); ++r)
        if (g.Tipo(r) == TTipoLinha::Dados && g.Cells(0, r) == NovaGuia) {
            g.VaiPara(0, r);
            break;
        }
}

void ExcluiQ12(const TPaginaGradeDef &def, TGradeTotais &g, const TContextoGrade &ctx, int,
               const TPerguntasGrade &perguntas)
{
    // Here the question comes first and the row is tested after it, the other way round from
    // ExcluiQ03. On a total row the function then ends without saving anything.
    if (!perguntas.Confirma || !perguntas.Confirma(QStringLiteral("Deseja mesmo excluir esse registro?")))
        return;
    if (!LinhaDeDados(g))
        return;
    // Taken before AlteraGrade, while the current row is still the one the user confirmed.
    vek::sql::Params p = Chave(ctx);
    p << qMakePair(QStringLiteral("seq"), g.Chave(g.Row()));
    AlteraGrade(
        def, g, ctx,
        [&] {
            ctx.Conexao->execute(QStringLiteral("DELETE FROM TrimGuiasAtrasadas WHERE entCodigo = :entCodigo "
                                                "AND dtrTrimestre = :dtrTrimestre AND gatSeq = :seq"),
                                 p);
        },
        true);
}

// --- Q09: co-insurance by line and co-insurer ---------------------------------------------------

void CarregaQ09(TGradeTotais &g, const TContextoGrade &ctx)
{
    AmpulhetaEscopo ampulheta;
    const QList<Ramo> ramos = RamosDoTrimestre(ctx);
    QStringList cnpjs;
    for (const auto &l : Linhas(*ctx.Conexao,
                                QStringLiteral("SELECT DISTINCT acoCGCCongenere FROM TrimAceitacoesCosseguros "
                                               "WHERE entCodigo = :entCodigo AND dtrTrimestre = :dtrTrimestre "
                                               "AND qstCodigo = :qstCodigo ORDER BY acoCGCCongenere"),
                                Chave(ctx)))
        cnpjs << l.value("acocgccongenere").toString();
    // Two fixed columns, one per co-insurer and the total. With 3 co-insurers and 4 lines of
    // business the last column is 5 and the last row 5, so the grid has 6 columns and 6 rows.
    const int ultimaCol = 2 + int(cnpjs.size());
    const int ultimaLinha = int(ramos.size()) + 1;
    g.Redimensiona(ultimaCol + 1, ultimaLinha + 1);
    g.FixedCols = 2;
    for (int c = 0; c <= ultimaCol; ++c)
        g.SetLargura(c, 110);
    g.SetCells(0, 0, QStringLiteral("Grupo/Ramo"));
    g.SetCells(1, 0, QStringLiteral("Ramo/Seguradora"));
    for (int i = 0; i < cnpjs.size(); ++i)
        g.SetCells(2 + i, 0, FormataCPFCNPJ(cnpjs[i]));
    // Without co-insurers the last column is column 2, just after the fixed ones. It gets no
    // heading and a width of 1, and SelecionavelQ09 uses the empty heading to keep the user out of
    // it.
    if (cnpjs.isEmpty())
        g.SetLargura(ultimaCol, 1);
    else
        g.SetCells(ultimaCol, 0, QStringLiteral("TOTAL"));
    g.SetTipo(ultimaLinha, TTipoLinha::Total);
    g.SetCells(1, ultimaLinha, QStringLiteral("TOTAL"));

    if (!cnpjs.isEmpty()) {
        // Every line of the quarter gets its row for every co-insurer.
        vek::sql::Transaction t(*ctx.Conexao);
        for (int i = 0; i < ramos.size(); ++i) {
            const int r = i + 1;
            g.SetChave(r, QStringList{ramos[i].ram, ramos[i].gra});
            g.SetCells(0, r, ramos[i].grupo);
            g.SetCells(1, r, ramos[i].nome);
            vek::sql::Params p = Chave(ctx);
            p << qMakePair(QStringLiteral("ram"), QVariant(ramos[i].ram))
              << qMakePair(QStringLiteral("gra"), QVariant(ramos[i].gra));
            QHash<QString, QVariant> valores;
            for (const auto &l : Linhas(*ctx.Conexao,
                                        QStringLiteral("SELECT acoCGCCongenere, acoValor FROM TrimAceitacoesCosseguros "
                                                       "WHERE entCodigo = :entCodigo AND dtrTrimestre = :dtrTrimestre "
                                                       "AND qstCodigo = :qstCodigo AND ramCodigo = :ram "
                                                       "AND graCodigo = :gra"),
                                        p))
                valores.insert(l.value("acocgccongenere").toString(), l.value("acovalor"));
            // The columns are filled in the order of cnpjs and not in that of the row's query, so
            // an amount always stands under its own co-insurer, even if the row lacks some of
            // them.
            for (int k = 0; k < cnpjs.size(); ++k) {
                if (valores.contains(cnpjs[k])) {
                    MostraGuardado(g, 2 + k, r, Moeda, valores.value(cnpjs[k]));
                    continue;
                }
                // A copy, so that p keeps only the line's key. Adding to p itself would pile up
                // one :cnpj after another over the loop.
                vek::sql::Params n = p;
                n << qMakePair(QStringLiteral("cnpj"), QVariant(cnpjs[k]));
                ctx.Conexao->execute(
                    QStringLiteral("INSERT INTO TrimAceitacoesCosseguros (entCodigo, dtrTrimestre, qstCodigo, "
                                   "ramCodigo, graCodigo, acoCGCCongenere) VALUES (:entCodigo, :dtrTrimestre, "
                                   ":qstCodigo, :ram, :gra, :cnpj)"),
                    n);
            }
        }
        t.commit();
    } else {
        // The rows still get their key and names, so the lines can be seen before the first
        // co-insurer is added.
        for (int i = 0; i < ramos.size(); ++i) {
            g.SetChave(i + 1, QStringList{ramos[i].ram, ramos[i].gra});
            g.SetCells(0, i + 1, ramos[i].grupo);
            g.SetCells(1, i + 1, ramos[i].nome);
        }
    }

    // One sum per co-insurer, index 0 being grid column 2; hence the c - 2 below. With no
    // co-insurer the list is empty and the loops over columns do not run.
    QList<Decimal> colunas(cnpjs.size());
    Decimal geral;
    for (int r = 1; r < ultimaLinha; ++r) {
        Decimal linha;
        for (int c = 2; c < ultimaCol; ++c) {
            // What the cells store, as on every other page: summed, then rounded once.
            const Decimal v = vek::sql::toDecimal(g.Numero(c, r));
            linha += v;
            colunas[c - 2] += v;
        }
        g.SetCells(ultimaCol, r, Soma(linha));
    }
    for (int c = 2; c < ultimaCol; ++c) {
        g.SetCells(c, ultimaLinha, Soma(colunas[c - 2]));
        geral += colunas[c - 2];
    }
    // The sum of the columns. It is written even when there is no co-insurer, as a zero total in
    // the narrow last column.
    g.SetCells(ultimaCol, ultimaLinha, Soma(geral));
    g.IniciaCelula(2, 1);
}

void EscreveQ09(const TGradeTotais &g, const TContextoGrade &ctx)
{
    vek::sql::Transaction t(*ctx.Conexao);
    // The last row and the last column hold totals and are left out. Without co-insurers the inner
    // loop runs from 2 to below 2, so nothing is written.
    for (int r = 1; r < g.RowCount() - 1; ++r) {
        const QStringList chave = ChaveRamo(g, r);
        if (chave.size() < 2)
            continue;
        for (int c = g.FixedCols; c < g.ColCount() - 1; ++c) {
            vek::sql::Params p = Chave(ctx);
            // The co-insurer's number is read back from the heading, so headings must keep all of
            // its digits; punctuation is removed by SoDigitos.
            p << qMakePair(QStringLiteral("ram"), QVariant(chave[0])) << qMakePair(QStringLiteral("gra"), QVariant(chave[1]))
              << qMakePair(QStringLiteral("cnpj"), QVariant(SoDigitos(g.Cells(c, 0))))
              << qMakePair(QStringLiteral("valor"), g.Numero(c, r));
            ctx.Conexao->execute(QStringLiteral("UPDATE TrimAceitacoesCosseguros SET acoValor = :valor "
                                                "WHERE entCodigo = :entCodigo AND dtrTrimestre = :dtrTrimestre "
                                                "AND qstCodigo = :qstCodigo AND ramCodigo = :ram "
                                                "AND graCodigo = :gra AND acoCGCCongenere = :cnpj"),
                                 p);
        }
    }
    t.commit();
}

void ConfereQ09(TGradeTotais &g, const TContextoGrade &)
{
    // The column message still has its %1 when it is handed over; ConfereMatriz puts the column's
    // heading there. The row message is a function because its text depends on the row.
    ConfereMatriz(
        g, [&g](int row) { return QStringLiteral("Total do ramo \"%1\" está incorreto").arg(g.Cells(0, row)); },
        QStringLiteral("Total do congênere \"%1\" está incorreto"), QStringLiteral("Total geral está incorreto"));
}

bool SelecionavelQ09(const TGradeTotais &g, const TContextoGrade &, int col, int)
{
    // The heading decides, for data and total rows alike: a column without one belongs to a grid
    // that has no co-insurer yet.
    return !g.Cells(col, 0).isEmpty();
}

// A cell of a data row (the total row too) in a column that is not fixed.
bool ConfereAnteriorMatriz(const TContextoGrade &, int col, int row, int, int)
{
    // Both limits are fixed numbers: row 0 is the heading and columns 0 and 1 are the fixed ones
    // of Q09 and Q14. Q11c has one fixed column and so its own version.
    return row >= 1 && col >= 2;
}

QString FormatoMoeda(const TContextoGrade &, int)
{
    return Moeda;
}

bool ColunaDeCongenere(const TGradeTotais &g)
{
    // Leaves out the fixed columns and the total. With no co-insurers both limits are 2 and the
    // answer is false for any column, so nothing can be deleted.
    return g.Col() >= g.FixedCols && g.Col() < g.ColCount() - 1;
}

void ExigeRamos(const TGradeTotais &g)
{
    // Two rows are the heading and the total, which means that no line of business was found for
    // the quarter.
    if (g.RowCount() <= 2)
        throw EVek(QString::fromUtf8(MensagemSemRamos));
}

void IncluiQ09(const TPaginaGradeDef &def, TGradeTotais &g, const TContextoGrade &ctx, int,
               const TPerguntasGrade &perguntas)
{
    // Checked before the user is asked for a number, as a co-insurer without lines would have no
    // rows to hold its amounts.
    ExigeRamos(g);
    QString cnpj;
    if (!perguntas.PedeCNPJ || !perguntas.PedeCNPJ(cnpj))
        return;
    vek::sql::Params p = Chave(ctx);
    p << qMakePair(QStringLiteral("cnpj"), QVariant(cnpj));
    // The INSERT below adds a whole set of rows for the number, so one that is already there must
    // be stopped first; otherwise the co-insurer would get its lines a second time.
    if (ctx.Conexao->scalar(QStringLiteral("SELECT COUNT(*) FROM TrimAceitacoesCosseguros WHERE entCodigo = :entCodigo "
                                           "AND dtrTrimestre = :dtrTrimestre AND qstCodigo = :qstCodigo "
                                           "AND acoCGCCongenere = :cnpj"),
                            p)
            .toInt()
        > 0)
        throw EVekError(QStringLiteral("CGC já incluído"));
    AmpulhetaEscopo ampulheta;
    // Added after the count, which does not need them; from here on p carries the parameters of
    // the INSERT.
    p << qMakePair(QStringLiteral("pInicio"), QVariant(PrimeiroMesTrimestre(ctx.Questao.Trimestre)))
      << qMakePair(QStringLiteral("pFim"), QVariant(UltimoMesTrimestre(ctx.Questao.Trimestre)));
    AlteraGrade(
        def, g, ctx,
        [&] {
            // The operated lines are listed by month, so DISTINCT keeps one row per line and
            // group. Amounts start at 0 here, while rows added by CarregaQ09 leave acoValor out.
            // Lines still missing for this co-insurer are completed by the reload.
            ctx.Conexao->execute(
                QStringLiteral("INSERT INTO TrimAceitacoesCosseguros (entCodigo, dtrTrimestre, qstCodigo, ramCodigo, "
                               "graCodigo, acoCGCCongenere, acoValor) SELECT DISTINCT :entCodigo, :dtrTrimestre, "
                               ":qstCodigo, ramCodigo, graCodigo, :cnpj, 0 FROM RamosOperacao "
                               "WHERE entCodigo = :entCodigo AND mrfMesAno BETWEEN :pInicio AND :pFim"),
                p);
        },
        false);
}

void ExcluiQ09(const TPaginaGradeDef &def, TGradeTotais &g, const TContextoGrade &ctx, int,
               const TPerguntasGrade &perguntas)
{
    ExigeRamos(g);
    // The current column says which co-insurer is meant, so the cursor must be on one of them.
    // Outside them the function ends without a question.
    if (!ColunaDeCongenere(g))
        return;
    // Kept in a variable because it serves both the question and the key, and the grid is loaded
    // again afterwards.
    const QString titulo = g.Cells(g.Col(), 0);
    if (!perguntas.Confirma
        || !perguntas.Confirma(QStringLiteral("Tem certeza de que deseja excluir a coluna da congênere %1?").arg(titulo)))
        return;
    vek::sql::Params p = Chave(ctx);
    p << qMakePair(QStringLiteral("cnpj"), QVariant(SoDigitos(titulo)));
    AlteraGrade(
        def, g, ctx,
        [&] {
            ctx.Conexao->execute(QStringLiteral("DELETE FROM TrimAceitacoesCosseguros WHERE entCodigo = :entCodigo "
                                                "AND dtrTrimestre = :dtrTrimestre AND qstCodigo = :qstCodigo "
                                                "AND acoCGCCongenere = :cnpj"),
                                 p);
        },
        false);
}

// --- Q14: claims to settle by line and age --------------------------------------------------------

const QList<const char *> ColunasQ14 = {"silPer1a30",    "silPer31a60",  "silPer61a120",     "silPer121a180",
                                        "silPer181a365", "silPerSup365", "silValorDiscussao"};

// Shows one row per line of business with seven amounts, creating the records that are missing.
// Grid columns 2 to 8 follow ColunasQ14 in order, column 9 is the row total, so headings, widths
// and that list must change together.
void CarregaQ14(TGradeTotais &g, const TContextoGrade &ctx)
{
    const QList<Ramo> ramos = RamosDoTrimestre(ctx);
    const int ultimaLinha = int(ramos.size()) + 1;
    g.Redimensiona(10, ultimaLinha + 1);
    g.FixedCols = 2;
    Titulos(g,
            {QStringLiteral("Grupo              "), QStringLiteral("Ramo/Período (dias)"), QStringLiteral("de 1 a 30"),
             QStringLiteral("de 31 a 60"), QStringLiteral("de 61 a 120"), QStringLiteral("de 121 a 180"),
             QStringLiteral("de 181 a 365"), QStringLiteral("mais de 365"), QStringLiteral("Em discussão judicial"),
             QStringLiteral("TOTAL")},
            {110, 130, 90, 90, 90, 90, 90, 90, 120, 100});
    // Records are looked up by the line's code alone, the same key EscreveQ14 uses in its WHERE.
    QHash<QString, QHash<QString, QVariant>> linhas;
    for (const auto &l : Linhas(*ctx.Conexao,
                                QStringLiteral("SELECT * FROM TrimSinistrosLiquidar WHERE entCodigo = :entCodigo "
                                               "AND dtrTrimestre = :dtrTrimestre"),
                                Chave(ctx)))
        linhas.insert(l.value("ramcodigo").toString(), l);
    // One sum for each entry of ColunasQ14; MostraValores indexes it by the position in that list,
    // so the number must follow the list's length.
    QList<Decimal> colunas(7);
    vek::sql::Transaction t(*ctx.Conexao);
    bool trimestreGarantido = false;
    for (int i = 0; i < ramos.size(); ++i) {
        const int r = i + 1;
        g.SetChave(r, QStringList{ramos[i].ram, ramos[i].gra});
        g.SetCells(0, r, ramos[i].grupo);
        g.SetCells(1, r, ramos[i].nome);
        if (!linhas.contains(ramos[i].ram)) {
            // The line's row hangs on the quarter's row, which the window
            // writes only once something is typed into it.
            if (!std::exchange(trimestreGarantido, true))
                ctx.Conexao->execute(QStringLiteral("INSERT INTO DadosTrimestrais (entCodigo, dtrTrimestre) "
                                                    "SELECT :entCodigo, :dtrTrimestre WHERE NOT EXISTS (SELECT 1 FROM "
                                                    "DadosTrimestrais WHERE entCodigo = :entCodigo AND dtrTrimestre = :dtrTrimestre)"),
                                     Chave(ctx));
            vek::sql::Params p = Chave(ctx);
            p << qMakePair(QStringLiteral("ram"), QVariant(ramos[i].ram))
              << qMakePair(QStringLiteral("gra"), QVariant(ramos[i].gra));
            ctx.Conexao->execute(QStringLiteral("INSERT INTO TrimSinistrosLiquidar (entCodigo, dtrTrimestre, "
                                                "ramCodigo, graCodigo) VALUES (:entCodigo, :dtrTrimestre, :ram, :gra)"),
                                 p);
            // Marks the code as present, so a second row with the same code would not insert its
            // record again.
            linhas.insert(ramos[i].ram, {});
            continue;
        }
        MostraValores(g, r, linhas[ramos[i].ram], ColunasQ14, 2, colunas);
    }
    t.commit();
    // Comes after the loop because the column sums are complete only then.
    MostraLinhaTotal(g, ultimaLinha, 2, colunas);
    g.IniciaCelula(2, 1);
}

void EscreveQ14(const TGradeTotais &g, const TContextoGrade &ctx)
{
    vek::sql::Transaction t(*ctx.Conexao);
    for (int r = 1; r < g.RowCount() - 1; ++r) {
        const QStringList chave = ChaveRamo(g, r);
        if (chave.isEmpty())
            continue;
        vek::sql::Params p = Chave(ctx);
        // Only the first part of the key is bound, as the WHERE names no group. The seven amounts
        // follow with the names that Atribuicoes puts in the statement.
        p << qMakePair(QStringLiteral("ram"), QVariant(chave[0]));
        ValoresDaLinha(p, g, r, ColunasQ14, 2);
        ctx.Conexao->execute(QStringLiteral("UPDATE TrimSinistrosLiquidar SET %1 WHERE entCodigo = :entCodigo "
                                            "AND dtrTrimestre = :dtrTrimestre AND ramCodigo = :ram")
                                 .arg(Atribuicoes(ColunasQ14)),
                             p);
    }
    t.commit();
}

void ConfereQ14(TGradeTotais &g, const TContextoGrade &)
{
    ConfereMatriz(
        g,
        [&g](int row) {
            // Both names are shown because the fixed columns hold the group and the line, and a
            // group can have several lines.
            return QStringLiteral("O valor do total do grupo \"%1\" do ramo \"%2\" está incorreto")
                .arg(g.Cells(0, row), g.Cells(1, row));
        },
        QStringLiteral("O total da coluna \"%1\" está incorreto"), QStringLiteral("O total geral está incorreto"));
}

bool SempreSelecionavel(const TGradeTotais &, const TContextoGrade &, int, int)
{
    // Total cells can be entered as well, since the user types the totals that the check then
    // compares with the amounts.
    return true;
}

TDisposicaoPagina DisposicaoPadrao(int)
{
    // The same for every market, with an empty list, in contrast to DisposicaoQ12.
    return {8, 800, {}};
}

// --- capitalisation pages: accounts by age (Q14c, Q16c) -------------------------------------------

// A grid of accounts typed by the user, with amounts by age, a total column and a total row.
struct ContasPorPrazo {
    // Valores gives the columns from grid column 1 on, in order. Titulos and Larguras need two
    // entries more, for the account name and the total: six amounts make eight headings. Seq is at
    // once the row's key and the number that IncluiContaN counts up.
    const char *Tabela;
    const char *Seq;
    const char *Conta;
    QList<const char *> Valores;
    QStringList Titulos;
    QList<int> Larguras;
    const char *Tipo; // " de vincendas" ... in the messages; "" for none
};

const QString NovaConta = QStringLiteral("(nova conta)");

// Must stay above Vincendas and Vencidas, which copy this list and the widths below when they are
// initialised; static objects of one source file are built from top to bottom.
const QStringList TitulosDias = {
    QStringLiteral("Conta / período"),   QStringLiteral("de 1 a 30 dias"),    QStringLiteral("de 31 a 60 dias"),
    QStringLiteral("de 61 a 120 dias"),  QStringLiteral("de 121 a 180 dias"), QStringLiteral("de 181 a 365 dias"),
    QStringLiteral("mais de 365 dias"),  QStringLiteral("TOTAL")};
const QList<int> LargurasContas = {147, 90, 90, 90, 90, 90, 90, 90};

const ContasPorPrazo Vincendas = {
    "TrimOutrosVincendas", "oviSeq", "oviConta",
    {"oviVincendasPer1a30", "oviVincendasPer31a60", "oviVincendasPer61a120", "oviVincendasPer121a180",
     "oviVincendasPer181a365", "oviVincendasPerSup365"},
    TitulosDias, LargurasContas, " de vincendas"};
const ContasPorPrazo Vencidas = {
    "TrimOutrosVencidas", "oveSeq", "oveConta",
    {"oveVencidasPer1a30", "oveVencidasPer31a60", "oveVencidasPer61a120", "oveVencidasPer121a180",
     "oveVencidasPer181a365", "oveVencidasPerSup365"},
    TitulosDias, LargurasContas, " de vencidas"};
const ContasPorPrazo PassivosAtivos = {
    "TrimPassivosAtivos", "patSeq", "patConta",
    {"patValorPer13a18", "patValorPer19a24", "patValorPer25a36", "patValorPer37a48", "patValorPer49"},
    {QStringLiteral("Conta / período"), QStringLiteral("de 13 a 18 meses"), QStringLiteral("de 19 a 24 meses"),
     QStringLiteral("de 25 a 36 meses"), QStringLiteral("de 37 a 48 meses"), QStringLiteral("mais de 49 meses"),
     QStringLiteral("TOTAL")},
    {147, 90, 90, 90, 90, 90, 90}, ""};

// The position is the N of the templates below: 0 serves page Q14c, 1 Q14cVencidas and 2 Q16c.
// Changing the order would silently tie a page to another table.
const ContasPorPrazo *const GradesContas[] = {&Vincendas, &Vencidas, &PassivosAtivos};

QString Onde(const ContasPorPrazo &t)
{
    // Begins with a space and ends after the conditions, so it can follow SELECT *, DELETE or the
    // select list of an INSERT, and more conditions or an ORDER BY can be added to it.
    return QStringLiteral(" FROM %1 WHERE entCodigo = :entCodigo AND dtrTrimestre = :dtrTrimestre "
                          "AND qstCodigo = :qstCodigo")
        .arg(QLatin1String(t.Tabela));
}

// Builds one row per account from the description in t, then the total row. The three account
// pages share it, so a change to one of them belongs in its description.
void CarregaContas(const ContasPorPrazo &t, TGradeTotais &g, const TContextoGrade &ctx)
{
    const auto linhas =
        Linhas(*ctx.Conexao, QStringLiteral("SELECT *") + Onde(t) + QStringLiteral(" ORDER BY ") + QLatin1String(t.Seq),
               Chave(ctx));
    const int n = int(t.Valores.size());
    const int ultima = int(linhas.size()) + 1;
    g.Redimensiona(n + 2, ultima + 1);
    g.FixedCols = 0;
    Titulos(g, t.Titulos, t.Larguras);
    QList<Decimal> colunas(n);
    for (int i = 0; i < linhas.size(); ++i) {
        const auto &l = linhas[i];
        const int r = i + 1;
        // Linhas stores its names in lower case, so the names from the description are lowered
        // before each lookup.
        g.SetChave(r, l.value(QString::fromLatin1(t.Seq).toLower()));
        MostraTexto(g, 0, r, l.value(QString::fromLatin1(t.Conta).toLower()));
        MostraValores(g, r, l, t.Valores, 1, colunas);
    }
    MostraLinhaTotal(g, ultima, 1, colunas);
    g.IniciaCelula(1, 1);
}

void EscreveContas(const ContasPorPrazo &t, const TGradeTotais &g, const TContextoGrade &ctx)
{
    // The four parts are put in by a single arg call, which does not look for place markers inside
    // the text it has just inserted. The parameters :conta, :seq and the amounts are bound row by
    // row below.
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = :conta, %3 WHERE entCodigo = :entCodigo "
                                       "AND dtrTrimestre = :dtrTrimestre AND qstCodigo = :qstCodigo AND %4 = :seq")
                            .arg(QLatin1String(t.Tabela), QLatin1String(t.Conta), Atribuicoes(t.Valores),
                                 QLatin1String(t.Seq));
    EscreveLinhas(g, ctx, sql, [&](vek::sql::Params &p, int r) {
        p << qMakePair(QStringLiteral("conta"), g.Texto(0, r));
        ValoresDaLinha(p, g, r, t.Valores, 1);
    });
}

void ConfereContasDe(const ContasPorPrazo &t, TGradeTotais &g)
{
    // Replacing %2 with the text "%1" leaves a marker for ConfereContas to fill with the account
    // or the heading. For Vincendas the first message becomes: O valor total de vincendas para a
    // conta "%1" está incorreto. The leading space in Tipo separates the words.
    const QString tipo = QString::fromUtf8(t.Tipo);
    ConfereContas(g, QStringLiteral("O valor total%1 para a conta \"%2\" está incorreto").arg(tipo, QStringLiteral("%1")),
                  QStringLiteral("O valor total%1 para a coluna \"%2\" está incorreto").arg(tipo, QStringLiteral("%1")),
                  QStringLiteral("O valor total geral%1 está incorreto").arg(tipo));
}

// The page table holds plain functions without room for a description, so the index is a template
// argument and each instance picks its own entry of GradesContas.
template <int N>
void CarregaContasN(TGradeTotais &g, const TContextoGrade &ctx)
{
    CarregaContas(*GradesContas[N], g, ctx);
}
template <int N>
void EscreveContasN(const TGradeTotais &g, const TContextoGrade &ctx)
{
    EscreveContas(*GradesContas[N], g, ctx);
}
template <int N>
void ConfereContasN(TGradeTotais &g, const TContextoGrade &)
{
    ConfereContasDe(*GradesContas[N], g);
}

// The first row named as a new one becomes current (its name cell).
void VaiParaNova(TGradeTotais &g, const QString &nome)
{
    for (int r = 1; r < g.RowCount(); ++r)
        if (g.Tipo(r) == TTipoLinha::Dados && g.Cells(0, r) == nome) {
            g.VaiPara(0, r);
            return;
        }
}

// The amount and total cells of a grid's total rows: what a delete keeps.
QList<int> ColunasDeValor(const TGradeTotais &g)
{
    // Column 0 is left out, as it holds the label of the total row.
    QList<int> c;
    for (int col = 1; col < g.ColCount(); ++col)
        c << col;
    return c;
}

// A delete of the current row by its sequence: asks, stores the page
// unchecked whatever the row, and with a sequence deletes it and reloads
// with every total kept.
void ExcluiPorSequencia(const TPaginaGradeDef &def, TGradeTotais &g, const TContextoGrade &ctx,
                        const TPerguntasGrade &perguntas, const QString &sqlDelete)
{
    if (!perguntas.Confirma || !perguntas.Confirma(QStringLiteral("Deseja mesmo excluir esse registro?")))
        return;
    // Even without a record to delete, what was typed is stored at this point; the grid is not
    // loaded again.
    if (!LinhaDeDados(g)) {
        GravaPaginaSemConferir(def, g, ctx);
        return;
    }
    vek::sql::Params p = Chave(ctx);
    p << qMakePair(QStringLiteral("seq"), g.Chave(g.Row()));
    // The list of columns is built before AlteraGrade runs. Passing a list instead of true keeps
    // the row totals' column too, beyond the ColunasTotais of the page.
    AlteraGrade(def, g, ctx, [&] { ctx.Conexao->execute(sqlDelete, p); }, ColunasDeValor(g));
}

template <int N>
void IncluiContaN(const TPaginaGradeDef &def, TGradeTotais &g, const TContextoGrade &ctx, int, const TPerguntasGrade &)
{
    const ContasPorPrazo &t = *GradesContas[N];
    AlteraGrade(
        def, g, ctx,
        [&] {
            vek::sql::Params p = Chave(ctx);
            p << qMakePair(QStringLiteral("conta"), QVariant(NovaConta));
            // The aggregate over the question's accounts always gives one row, so an empty table
            // yields number 1 and accounts numbered up to 4 yield 5. The WHERE from Onde keeps the
            // counting within this company, quarter and question.
            ctx.Conexao->execute(QStringLiteral("INSERT INTO %1 (entCodigo, dtrTrimestre, qstCodigo, %2, %3) "
                                                "SELECT :entCodigo, :dtrTrimestre, :qstCodigo, IFNULL(MAX(%2), 0) + 1, "
                                                ":conta")
                                         .arg(QLatin1String(t.Tabela), QLatin1String(t.Seq), QLatin1String(t.Conta))
                                     + Onde(t),
                                 p);
        },
        QList<int>{1});
    // After the reload the new account is the last one by its number, but an earlier account still
    // bearing the same name would be found first.
    VaiParaNova(g, NovaConta);
}

template <int N>
void ExcluiContaN(const TPaginaGradeDef &def, TGradeTotais &g, const TContextoGrade &ctx, int,
                  const TPerguntasGrade &perguntas)
{
    const ContasPorPrazo &t = *GradesContas[N];
    ExcluiPorSequencia(def, g, ctx, perguntas,
                       QStringLiteral("DELETE") + Onde(t) + QStringLiteral(" AND %1 = :seq").arg(QLatin1String(t.Seq)));
}

bool SelecionavelContas(const TGradeTotais &g, const TContextoGrade &, int col, int row)
{
    // Only the label of a total row is closed; its amounts and the grand total can be typed.
    return g.Tipo(row) != TTipoLinha::Total || col != 0;
}

bool ConfereAnteriorContas(const TContextoGrade &, int, int, int colAnterior, int)
{
    // Leaving an account name gives false; leaving any amount or total gives true, wherever the
    // cursor goes.
    return colAnterior != 0;
}

// --- Q11c: redemptions to pay by plan and age -----------------------------------------------------

const QList<const char *> ColunasQ11c = {"rtiPer1a30",    "rtiPer31a60",   "rtiPer61a120",
                                         "rtiPer121a180", "rtiPer181a365", "rtiPerSup365"};

// Lists the company's plans, not the stored records, so a new plan appears without any preparation
// and gets its record here. A record whose plan is no longer in the list is not shown and not
// touched by the write.
void CarregaQ11c(TGradeTotais &g, const TContextoGrade &ctx)
{
    const auto planos = Linhas(*ctx.Conexao, QString::fromLatin1(SqlPlanosResgates),
                               {{QStringLiteral("entCodigo"), ctx.Questao.Empresa}});
    // Keyed by the plan's number as a 64-bit integer; the plans are converted the same way below
    // so that the two sides compare equal.
    QHash<qint64, QHash<QString, QVariant>> linhas;
    for (const auto &l : Linhas(*ctx.Conexao,
                                QStringLiteral("SELECT * FROM TrimResgatesTitulos WHERE entCodigo = :entCodigo "
                                               "AND dtrTrimestre = :dtrTrimestre AND qstCodigo = :qstCodigo"),
                                Chave(ctx)))
        linhas.insert(l.value("plncodigo").toLongLong(), l);
    const int ultima = int(planos.size()) + 1;
    g.Redimensiona(8, ultima + 1);
    g.FixedCols = 1;
    Titulos(g,
            {QStringLiteral("Plano/Período (dias)"), QStringLiteral("de 1 a 30"), QStringLiteral("de 31 a 60"),
             QStringLiteral("de 61 a 120"), QStringLiteral("de 121 a 180"), QStringLiteral("de 181 a 365"),
             QStringLiteral("mais de 365"), QStringLiteral("TOTAL")},
            {260, 70, 70, 70, 70, 70, 70, 64});
    QList<Decimal> colunas(6);
    vek::sql::Transaction t(*ctx.Conexao);
    for (int i = 0; i < planos.size(); ++i) {
        const auto &pl = planos[i];
        const int r = i + 1;
        const qint64 plano = pl.value("plncodigo").toLongLong();
        g.SetChave(r, plano);
        g.SetCells(0, r, pl.value("plnnumproc").toString() + QStringLiteral(" - ") + pl.value("plnnomeplano").toString()
                             + QStringLiteral(" - ") + pl.value("plnnomefantasia").toString());
        // EscreveQ11c only updates, so the record must exist before the user types anything.
        if (!linhas.contains(plano)) {
            vek::sql::Params p = Chave(ctx);
            p << qMakePair(QStringLiteral("plano"), QVariant(plano));
            ctx.Conexao->execute(QStringLiteral("INSERT INTO TrimResgatesTitulos (entCodigo, plnCodigo, dtrTrimestre, "
                                                "qstCodigo) VALUES (:entCodigo, :plano, :dtrTrimestre, :qstCodigo)"),
                                 p);
            linhas.insert(plano, {});
            // The new row's amounts, empty as it holds them: left so, they stay empty.
            for (int k = 0; k < ColunasQ11c.size(); ++k)
                MostraGuardado(g, 1 + k, r, Moeda, QVariant());
            continue;
        }
        // Only records that were already stored reach this line; a new one has no amounts to add
        // to the column sums.
        MostraValores(g, r, linhas[plano], ColunasQ11c, 1, colunas);
    }
    t.commit();
    MostraLinhaTotal(g, ultima, 1, colunas);
    g.IniciaCelula(1, 1);
}

void EscreveQ11c(const TGradeTotais &g, const TContextoGrade &ctx)
{
    vek::sql::Transaction t(*ctx.Conexao);
    for (int r = 1; r < g.RowCount() - 1; ++r) {
        if (!g.Chave(r).isValid())
            continue;
        vek::sql::Params p = Chave(ctx);
        // The plan's number was set as the row's key on loading, so the label in column 0 is not
        // needed to find the record.
        p << qMakePair(QStringLiteral("plano"), g.Chave(r));
        ValoresDaLinha(p, g, r, ColunasQ11c, 1);
        ctx.Conexao->execute(QStringLiteral("UPDATE TrimResgatesTitulos SET %1 WHERE entCodigo = :entCodigo "
                                            "AND plnCodigo = :plano AND dtrTrimestre = :dtrTrimestre "
                                            "AND qstCodigo = :qstCodigo")
                                 .arg(Atribuicoes(ColunasQ11c)),
                             p);
    }
    t.commit();
}

void ConfereQ11c(TGradeTotais &g, const TContextoGrade &)
{
    ConfereMatriz(
        g, [&g](int row) { return QStringLiteral("O valor do total do plano \"%1\" está incorreto").arg(g.Cells(0, row)); },
        QStringLiteral("O total da coluna \"%1\" está incorreto"), QStringLiteral("O total geral está incorreto"));
}

bool ConfereAnteriorQ11c(const TContextoGrade &, int col, int row, int, int)
{
    // Starts at column 1 because this grid has one fixed column, the plan.
    return row >= 1 && col >= 1;
}

// --- Q18c and Q2c: named amounts with their totals --------------------------------------------------

// The rows of a list of named amounts: key, name, amount; first: whether the
// row belongs to the first group (Q18c's revenues).
struct ListaValores {
    // Seq, Nome and Valor name the table's key, text and amount columns. With two groups, Ordem
    // must bring the whole first group before the second: "recTipo DESC" puts R before D.
    const char *Tabela;
    const char *Seq;
    const char *Nome;
    const char *Valor;
    const char *Ordem;
    QStringList Titulos;
    QList<int> Larguras;
    QStringList Totais; // one label per group, then the grand total's when there are two groups
};

const ListaValores RecDesp = {"TrimRecDesp",
                              "recSeq",
                              "recConta",
                              "recValor",
                              "recTipo DESC, recSeq",
                              {QStringLiteral("Contas"), QStringLiteral("Valor (R$)")},
                              {352, 101},
                              {QStringLiteral("TOTAL DAS RECEITAS"), QStringLiteral("TOTAL DAS DESPESAS"),
                               QStringLiteral("TOTAL GERAL")}};
const ListaValores Comissoes = {"TrimComissaoCorretores",
                                "comSeq",
                                "comPrazo",
                                "comValor",
                                "comSeq",
                                {QStringLiteral("Prazo médio pagamento"), QStringLiteral("Valor (R$)")},
                                {271, 120},
                                {QStringLiteral("TOTAL")}};

QString OndeLista(const ListaValores &t)
{
    // Without the question's code, unlike Onde: the numbers in Seq therefore run over the
    // company's whole quarter.
    return QStringLiteral(" FROM %1 WHERE entCodigo = :entCodigo AND dtrTrimestre = :dtrTrimestre")
        .arg(QLatin1String(t.Tabela));
}

// Loads the list: with two groups the first holds the revenues ("R"), its
// total written before the first other row (or after the last row).
void CarregaLista(const ListaValores &t, TGradeTotais &g, const TContextoGrade &ctx)
{
    const auto linhas = Linhas(*ctx.Conexao,
                               QStringLiteral("SELECT *") + OndeLista(t) + QStringLiteral(" ORDER BY ") +
                                   QLatin1String(t.Ordem),
                               Chave(ctx));
    // The number of labels decides the layout: three labels mean two groups and a grand total, one
    // label a plain list.
    const bool grupos = t.Totais.size() > 1;
    // Room for the heading, the records and one row per label. With 5 records RecDesp gets 5 + 3 +
    // 1 = 9 rows and Comissoes 5 + 1 + 1 = 7.
    g.Redimensiona(2, int(linhas.size()) + int(t.Totais.size()) + 1);
    g.FixedCols = 0;
    Titulos(g, t.Titulos, t.Larguras);
    int r = 1;
    auto total = [&](const QString &rotulo, const Decimal &soma) {
        g.SetTipo(r, TTipoLinha::Total);
        g.SetCells(0, r, rotulo);
        g.SetCells(1, r, Soma(soma));
        ++r;
    };
    Decimal primeiro, segundo;
    bool fechouPrimeiro = false;
    for (const auto &l : linhas) {
        // The group is read from recTipo whatever the table, so another list with two groups would
        // need that column. Without groups every record counts as part of the first.
        const bool doPrimeiro = !grupos || l.value("rectipo").toString().compare(QLatin1String("R"), Qt::CaseInsensitive) == 0;
        if (!doPrimeiro && !fechouPrimeiro) {
            total(t.Totais[0], primeiro);
            fechouPrimeiro = true;
        }
        g.SetChave(r, l.value(QString::fromLatin1(t.Seq).toLower()));
        MostraTexto(g, 0, r, l.value(QString::fromLatin1(t.Nome).toLower()));
        const QVariant v = l.value(QString::fromLatin1(t.Valor).toLower());
        MostraGuardado(g, 1, r, Moeda, v);
        (doPrimeiro ? primeiro : segundo) += Dec(v.toDouble());
        ++r;
    }
    // Reached when no record of the second group came up, as in an empty list or in one without
    // groups; the first total is still owed.
    if (!fechouPrimeiro)
        total(t.Totais[0], primeiro);
    if (grupos) {
        total(t.Totais[1], segundo);
        // Added from the decimal sums and not from the texts shown, so no rounding enters between
        // the group totals and the grand total.
        total(t.Totais[2], primeiro + segundo);
    }
    g.IniciaCelula(1, 1);
}

void EscreveLista(const ListaValores &t, const TGradeTotais &g, const TContextoGrade &ctx)
{
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = :nome, %3 = :valor WHERE entCodigo = :entCodigo "
                                       "AND dtrTrimestre = :dtrTrimestre AND %4 = :seq")
                            .arg(QLatin1String(t.Tabela), QLatin1String(t.Nome), QLatin1String(t.Valor),
                                 QLatin1String(t.Seq));
    EscreveLinhas(g, ctx, sql, [&](vek::sql::Params &p, int r) {
        p << qMakePair(QStringLiteral("nome"), g.Texto(0, r))
          << qMakePair(QStringLiteral("valor"), g.Numero(1, r));
    });
}

// Every data row above the last group's total needs its name.
void ExigeNomes(TGradeTotais &g, const QString &mensagem)
{
    const QList<int> totais = g.Linhas(TTipoLinha::Total);
    // The last but one total closes the second group; with one total the list ends there. With two
    // revenues and one expense the totals are in rows 3, 5 and 6, so the search covers rows 1 to
    // 4.
    const int ate = totais.size() > 1 ? totais[totais.size() - 2] : totais.value(0, g.RowCount());
    for (int r = 1; r < ate; ++r)
        if (g.Tipo(r) == TTipoLinha::Dados && g.Cells(0, r).trimmed().isEmpty()) {
            g.VaiPara(0, r);
            throw EVekError(mensagem);
        }
}

void IncluiNaLista(const ListaValores &t, const TPaginaGradeDef &def, TGradeTotais &g, const TContextoGrade &ctx,
                   const QString &nome, const QString &tipo)
{
    AlteraGrade(
        def, g, ctx,
        [&] {
            vek::sql::Params p = Chave(ctx);
            p << qMakePair(QStringLiteral("nome"), QVariant(nome));
            QString colunas = QStringLiteral("entCodigo, dtrTrimestre, %1, %2").arg(QLatin1String(t.Seq), QLatin1String(t.Nome));
            QString valores = QStringLiteral(":entCodigo, :dtrTrimestre, IFNULL(MAX(%1), 0) + 1, :nome").arg(QLatin1String(t.Seq));
            // Only a list with groups has a type column. The column and its value are added to
            // both halves of the INSERT together, to keep their number equal.
            if (!tipo.isEmpty()) {
                colunas += QStringLiteral(", recTipo");
                valores += QStringLiteral(", :tipo");
                p << qMakePair(QStringLiteral("tipo"), QVariant(tipo));
            }
            ctx.Conexao->execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3").arg(QLatin1String(t.Tabela), colunas, valores)
                                     + OndeLista(t),
                                 p);
        },
        QList<int>{1});
    // Has to come after AlteraGrade, whose reload is what puts the new record into the grid.
    VaiParaNova(g, nome);
}

void ExcluiDaLista(const ListaValores &t, const TPaginaGradeDef &def, TGradeTotais &g, const TContextoGrade &ctx,
                   const TPerguntasGrade &perguntas)
{
    ExcluiPorSequencia(def, g, ctx, perguntas,
                       QStringLiteral("DELETE") + OndeLista(t) + QStringLiteral(" AND %1 = :seq").arg(QLatin1String(t.Seq)));
}

const QStringList MensagensQ18c = {
    QStringLiteral("O valor total das receitas está incorreto"),
    QStringLiteral("O valor total das despesas está incorreto"),
    QStringLiteral("O valor total geral está incorreto"),
};

void CarregaQ18c(TGradeTotais &g, const TContextoGrade &ctx)
{
    CarregaLista(RecDesp, g, ctx);
}
void EscreveQ18c(const TGradeTotais &g, const TContextoGrade &ctx)
{
    EscreveLista(RecDesp, g, ctx);
}
void ConfereQ18c(TGradeTotais &g, const TContextoGrade &)
{
    // Names come before totals, so with both wrong the user hears about the name first and is
    // taken to it.
    ExigeNomes(g, QStringLiteral("Entre com o nome da guia"));
    ConfereGrupos(g, {1}, MensagensQ18c);
}
void IncluiQ18c(const TPaginaGradeDef &def, TGradeTotais &g, const TContextoGrade &ctx, int tag, const TPerguntasGrade &)
{
    // Tag 1 is the expenses button and tag 2 the revenues one, the values given in PaginasGrade.
    IncluiNaLista(RecDesp, def, g, ctx, NovaConta, tag == 1 ? QStringLiteral("D") : QStringLiteral("R"));
}
void ExcluiQ18c(const TPaginaGradeDef &def, TGradeTotais &g, const TContextoGrade &ctx, int,
                const TPerguntasGrade &perguntas)
{
    ExcluiDaLista(RecDesp, def, g, ctx, perguntas);
}

void CarregaQ2c(TGradeTotais &g, const TContextoGrade &ctx)
{
    CarregaLista(Comissoes, g, ctx);
}
void EscreveQ2c(const TGradeTotais &g, const TContextoGrade &ctx)
{
    EscreveLista(Comissoes, g, ctx);
}
void ConfereQ2c(TGradeTotais &g, const TContextoGrade &)
{
    ExigeNomes(g, QStringLiteral("Entre com o prazo médio de pagamento"));
    ConfereGrupos(g, {1}, {QStringLiteral("O valor total está incorreto")});
}
void IncluiQ2c(const TPaginaGradeDef &def, TGradeTotais &g, const TContextoGrade &ctx, int, const TPerguntasGrade &)
{
    IncluiNaLista(Comissoes, def, g, ctx, QStringLiteral("(nova comissão)"), {});
}
void ExcluiQ2c(const TPaginaGradeDef &def, TGradeTotais &g, const TContextoGrade &ctx, int,
               const TPerguntasGrade &perguntas)
{
    ExcluiDaLista(Comissoes, def, g, ctx, perguntas);
}

bool ConfereAnteriorValor(const TContextoGrade &, int, int, int colAnterior, int)
{
    // Only leaving the amount column gives true; the other column of these lists is a text.
    return colAnterior == 1;
}

const TPaginaGradeDef *Procura(const QList<TPaginaGradeDef> &paginas, const QString &nome)
{
    // Returns the address of an element in the list it was given, so the pointer is good only as
    // long as that list stays alive and unchanged.
    for (const TPaginaGradeDef &d : paginas)
        if (nome == QLatin1String(d.Pagina))
            return &d;
    return nullptr;
}

} // namespace gradestrim_detail

// --- the table of pages ----------------------------------------------------------------------------

const QList<TPaginaGradeDef> &PaginasGrade()
{
    namespace d = gradestrim_detail;
    // Built on the first call and kept until the program ends, so references to its entries stay
    // valid. Entries are filled by position: a new field in TPaginaGradeDef must be added in the
    // right place here. The number after the shape equals the FixedCols that the page's load sets,
    // and the number after a button's caption is the tag its function receives.
    static const QList<TPaginaGradeDef> paginas = {
        {"Q03", "grdQ3", TFormaGrade::Grupos, 1, true, false, true, {2, 5}, d::CarregaQ03, d::EscreveQ03,
         d::ConfereQ03, d::SelecionavelQ03, d::ConfereAnteriorQ03, d::FormatoQ03, d::DisposicaoPadrao,
         {{"btnIncluiLigada", "Incluir ligada", 1, d::IncluiQ03},
          {"btnIncluiNaoLigada", "Incluir não ligada", 2, d::IncluiQ03},
          {"btnExcluiEmpresa", "Excluir empresa", 0, d::ExcluiQ03, d::LinhaDeDados, true}}},
        {"Q12", "grdQ12", TFormaGrade::Grupos, 0, false, false, false, {1}, d::CarregaQ12, d::EscreveQ12,
         d::ConfereQ12, d::SelecionavelQ12, d::ConfereAnteriorQ12, d::FormatoQ12, d::DisposicaoQ12,
         {{"btnIncluiTributo", "Incluir tributo", 2, d::IncluiQ12},
          {"btnIncluiContribuicao", "Incluir contribuição", 1, d::IncluiQ12},
          {"btnExcluiGuia", "Excluir", 0, d::ExcluiQ12, d::LinhaDeDados, true}}},
        {"Q09", "grdQ9", TFormaGrade::Matriz, 2, false, false, false, {}, d::CarregaQ09, d::EscreveQ09,
         d::ConfereQ09, d::SelecionavelQ09, d::ConfereAnteriorMatriz, d::FormatoMoeda, d::DisposicaoPadrao,
         {{"btnIncluiCongenere", "Incluir congênere", 0, d::IncluiQ09},
          {"btnExcluiCongenere", "Excluir congênere", 0, d::ExcluiQ09, d::ColunaDeCongenere, true}}},
        {"Q14", "grdQ14", TFormaGrade::Matriz, 2, false, true, false, {}, d::CarregaQ14, d::EscreveQ14,
         d::ConfereQ14, d::SempreSelecionavel, d::ConfereAnteriorMatriz, d::FormatoMoeda, d::DisposicaoPadrao, {}},
        {"Q14c", "grdVincendas", TFormaGrade::Matriz, 0, false, false, false, {1}, d::CarregaContasN<0>,
         d::EscreveContasN<0>, d::ConfereContasN<0>, d::SelecionavelContas, d::ConfereAnteriorContas, d::FormatoMoeda,
         d::DisposicaoPadrao,
         {{"btnIncVinc", "Incluir", 0, d::IncluiContaN<0>},
          {"btnExcVinc", "Excluir", 0, d::ExcluiContaN<0>, d::LinhaDeDados, true}},
         "Q14cVencidas", "VINCENDAS"},
        {"Q14cVencidas", "grdVencidas", TFormaGrade::Matriz, 0, false, false, false, {1}, d::CarregaContasN<1>,
         d::EscreveContasN<1>, d::ConfereContasN<1>, d::SelecionavelContas, d::ConfereAnteriorContas, d::FormatoMoeda,
         d::DisposicaoPadrao,
         {{"btnIncVenc", "Incluir", 0, d::IncluiContaN<1>},
          {"btnExcVenc", "Excluir", 0, d::ExcluiContaN<1>, d::LinhaDeDados, true}},
         nullptr, "VENCIDAS"},
        {"Q16c", "grdQ16", TFormaGrade::Matriz, 0, false, false, false, {1}, d::CarregaContasN<2>,
         d::EscreveContasN<2>, d::ConfereContasN<2>, d::SelecionavelContas, d::ConfereAnteriorContas, d::FormatoMoeda,
         d::DisposicaoPadrao,
         {{"btnIncQ16c", "Incluir", 0, d::IncluiContaN<2>},
          {"btnExcq16c", "Excluir", 0, d::ExcluiContaN<2>, d::LinhaDeDados, true}}},
        {"Q11c", "grdQ11c", TFormaGrade::Matriz, 1, false, true, false, {}, d::CarregaQ11c, d::EscreveQ11c,
         d::ConfereQ11c, d::SempreSelecionavel, d::ConfereAnteriorQ11c, d::FormatoMoeda, d::DisposicaoPadrao, {}},
        {"Q18c", "grdQ18c", TFormaGrade::Grupos, 0, false, false, false, {1}, d::CarregaQ18c, d::EscreveQ18c,
         d::ConfereQ18c, d::SelecionavelQ12, d::ConfereAnteriorValor, d::FormatoMoeda, d::DisposicaoPadrao,
         {{"btnIncluiRec", "Incluir Receita", 2, d::IncluiQ18c},
          {"btnIncluiDesp", "Incluir Despesa", 1, d::IncluiQ18c},
          {"btnExcluiRecDesp", "Excluir", 0, d::ExcluiQ18c, d::LinhaDeDados, true}}},
        {"Q2c", "grdQ2c", TFormaGrade::Grupos, 0, false, false, false, {1}, d::CarregaQ2c, d::EscreveQ2c,
         d::ConfereQ2c, d::SelecionavelQ12, d::ConfereAnteriorValor, d::FormatoMoeda, d::DisposicaoPadrao,
         {{"btnIncluirComissao", "Incluir comissão", 0, d::IncluiQ2c},
          {"btnExcluirComissao", "Excluir", 0, d::ExcluiQ2c, d::LinhaDeDados, true}}},
    };
    return paginas;
}

const TPaginaGradeDef &PaginaGrade(const QString &pagina)
{
    // An unknown name ends in an exception and not in a default page, so callers can use the
    // reference without a test.
    const TPaginaGradeDef *d = gradestrim_detail::Procura(PaginasGrade(), pagina);
    if (!d)
        throw EVek(QStringLiteral("Página de questionário desconhecida: %1").arg(pagina));
    return *d;
}

TContextoGrade ContextoGrade(vek::sql::Connection &conexao, const TQuestaoAtual &questao, bool subSim)
{
    // Only the address of the connection is kept, so it must outlive the context and the copies
    // that ArmaGrade makes of it. Outras is not set here; a caller that shows two pages together
    // has to fill it in.
    TContextoGrade c;
    c.Conexao = &conexao;
    c.Questao = questao;
    c.SubSim = subSim;
    return c;
}

// --- the shape ---------------------------------------------------------------------------------------

void ArmaGrade(const TPaginaGradeDef &def, TGradeTotais &grade, const TContextoGrade &ctx)
{
    // The context is copied into the callbacks, so a later change to its SubSim reaches them only
    // when the grid is armed or loaded again. The definition and the grid are held by reference:
    // the definition must outlive the grid, and the grid must stay at its address.
    grade.Selecionavel = [&def, ctx, &grade](int col, int row) { return def.Selecionavel(grade, ctx, col, row); };
    grade.ConfereAnterior = [&def, ctx](int col, int row, int colAnterior, int rowAnterior) {
        return def.ConfereAnterior(ctx, col, row, colAnterior, rowAnterior);
    };
    // A text column has no number format, whatever its page gives it.
    grade.Formato = [&def, ctx](int col) {
        return TamanhoTextoGrade(def, ctx, col) > 0 ? QString() : def.Formato(ctx, col);
    };
    // Asks the same function as the format above, so a column that has a text length here has an
    // empty format there.
    grade.Tamanho = [&def, ctx](int col) { return TamanhoTextoGrade(def, ctx, col); };
    grade.Campo = [&def, ctx, &grade](int col, int row) { return TipoCampoGrade(def, ctx, grade, col, row); };
}

namespace {

// Whose layout a row of the table below is: every market's, the pension
// entities' (market 1) or the other markets'.
enum class TMercadosCampo { Todos, Previdencia, Outros };

// The typed columns of the pages that are not amounts (texts and whole
// numbers), and where each is stored; every other column a page stores is an
// amount (REAL).
struct TCampoGrade {
    // Coluna is the grid's column. Pagina and Mercados choose the layout, Tabela and Campo where
    // the database's own declaration is looked up.
    const char *Pagina;
    int Coluna;
    TMercadosCampo Mercados;
    const char *Tabela;
    const char *Campo;
};

// Q12's column 2 is listed twice because it is a text for market 1 and a number for the others. A
// new text column must be added here, or it would be taken for an amount: TipoCampoGrade answers
// Float for what is not listed.
const TCampoGrade CamposGrade[] = {
    {"Q03", 1, TMercadosCampo::Todos, "TrimEmprestimosProvisoes", "empContrato"},
    {"Q03", 4, TMercadosCampo::Todos, "TrimEmprestimosProvisoes", "empPeriodoAmort"},
    {"Q12", 0, TMercadosCampo::Todos, "TrimGuiasAtrasadas", "gatGuia"},
    {"Q12", 2, TMercadosCampo::Previdencia, "TrimGuiasAtrasadas", "gatCompetencia"},
    {"Q12", 2, TMercadosCampo::Outros, "TrimGuiasAtrasadas", "gatPerAtraso"},
    {"Q12", 3, TMercadosCampo::Previdencia, "TrimGuiasAtrasadas", "gatVencimento"},
    {"Q14c", 0, TMercadosCampo::Todos, "TrimOutrosVincendas", "oviConta"},
    {"Q14cVencidas", 0, TMercadosCampo::Todos, "TrimOutrosVencidas", "oveConta"},
    {"Q16c", 0, TMercadosCampo::Todos, "TrimPassivosAtivos", "patConta"},
    {"Q18c", 0, TMercadosCampo::Todos, "TrimRecDesp", "recConta"},
    {"Q2c", 0, TMercadosCampo::Todos, "TrimComissaoCorretores", "comPrazo"},
};

// The column of the table a listed column of the page is stored in, as the
// database declares it; nothing for a column not listed.
std::optional<vek::sql::ColumnInfo> ColunaDaTabela(const TPaginaGradeDef &def, const TContextoGrade &ctx, int col)
{
    const bool previdencia = ctx.Questao.Mercado == 1;
    for (const TCampoGrade &t : CamposGrade) {
        // An entry is passed over unless the page, the column and the market fit. With market 1,
        // column 2 of Q12 skips nothing but the delay entry and finds gatCompetencia.
        if (QLatin1String(t.Pagina) != QLatin1String(def.Pagina) || t.Coluna != col
            || (t.Mercados == TMercadosCampo::Previdencia && !previdencia)
            || (t.Mercados == TMercadosCampo::Outros && previdencia))
            continue;
        // Column names are compared without regard to case. The match is returned by value,
        // because the list it is found in ends with the loop.
        for (const vek::sql::ColumnInfo &c : vek::sql::columns(*ctx.Conexao, QString::fromLatin1(t.Tabela)))
            if (c.name.compare(QLatin1String(t.Campo), Qt::CaseInsensitive) == 0)
                return c;
    }
    return std::nullopt;
}

} // namespace

int TamanhoTextoGrade(const TPaginaGradeDef &def, const TContextoGrade &ctx, int col)
{
    const std::optional<vek::sql::ColumnInfo> c = ColunaDaTabela(def, ctx, col);
    // 0 stands for no text length, either because the column is not listed or because its
    // declaration has none. ArmaGrade relies on 0 for listed number columns, such as the delay, to
    // leave them their format.
    return c ? c->maxLength : 0;
}

vek::FieldType TipoCampoGrade(const TPaginaGradeDef &def, const TContextoGrade &ctx, const TGradeTotais &grade,
                              int col, int row)
{
    // The total rows, and a matrix's last column (the rows' totals), are stored nowhere.
    if (grade.Tipo(row) != TTipoLinha::Dados || col < grade.FixedCols || col >= grade.ColCount()
        || (def.Forma == TFormaGrade::Matriz && col == grade.ColCount() - 1))
        return vek::FieldType::Unknown;
    const std::optional<vek::sql::ColumnInfo> c = ColunaDaTabela(def, ctx, col);
    if (!c)
        return vek::FieldType::Float;
    // A listed column takes the type the table declares, so a whole number is checked as one. A
    // text gives Unknown, the same answer as a cell that is not stored.
    const vek::FieldType tipo = vek::data::fieldTypeOfDeclaration(c->declaredType);
    return vek::isNumericType(tipo) ? tipo : vek::FieldType::Unknown;
}

void CarregaGrade(const TPaginaGradeDef &def, TGradeTotais &grade, const TContextoGrade &ctx)
{
    // Arms before loading, so the callbacks already answer for this page and this context while
    // the load fills the grid and sets the current cell.
    ArmaGrade(def, grade, ctx);
    def.Carrega(grade, ctx);
    // The load set the current cell; the cell left before it is forgotten.
    grade.IniciaCelula(grade.Col(), grade.Row());
}

// The single way to the page's Escreve, with the check before or after it as the page asks.
// Confere reports a wrong total by throwing, so the order decides whether the typed amounts are
// stored.
void GravaGrade(const TPaginaGradeDef &def, TGradeTotais &grade, const TContextoGrade &ctx, bool confere)
{
    // A number its field cannot hold is refused before anything is stored.
    grade.ConfereCampos();
    if (def.GravaAntesDeConferir) {
        // On these pages the amounts are already written when a check fails: the exception still
        // reaches the caller, but what the user typed is kept.
        def.Escreve(grade, ctx);
        if (confere)
            def.Confere(grade, ctx);
        return;
    }
    // Here a failed check leaves the function before Escreve, and the tables stay as they were.
    if (confere)
        def.Confere(grade, ctx);
    def.Escreve(grade, ctx);
}

void GravaAoSair(const TPaginaGradeDef &def, TGradeTotais &grade, const TContextoGrade &ctx, bool confere)
{
    // The caller's wish to check is not enough by itself: the question must be answered yes, or
    // the page must ask for the check in any case. With Resposta false and ConfereSempre false the
    // page is stored unchecked.
    GravaGrade(def, grade, ctx, confere && (def.ConfereSempre || ctx.Questao.Resposta));
}

void AlteraGrade(const TPaginaGradeDef &def, TGradeTotais &grade, const TContextoGrade &ctx,
                 const std::function<void()> &altera, bool mantemTotais)
{
    // true means the page's own ColunasTotais, such as 2 and 5 for Q03. An empty list keeps no
    // total, so the computed ones remain.
    AlteraGrade(def, grade, ctx, altera, mantemTotais ? def.ColunasTotais : QList<int>());
}

void AlteraGrade(const TPaginaGradeDef &def, TGradeTotais &grade, const TContextoGrade &ctx,
                 const std::function<void()> &altera, const QList<int> &colunasMantidas)
{
    // Read first, because the reload below puts computed totals over the typed ones.
    const QStringList totais = grade.TotaisDigitados(colunasMantidas);
    {
        vek::sql::Transaction t(*ctx.Conexao);
        // What the user typed is stored before the change, since the reload would lose it. It goes
        // in without checking totals, which may well be unfinished while rows are still being
        // added. If this or altera throws, neither the commit nor the reload is reached and the
        // grid keeps its content.
        GravaPaginaSemConferir(def, grade, ctx);
        altera();
        t.commit();
    }
    // Done after the transaction's block has ended, as some loads open a transaction of their own.
    CarregaGrade(def, grade, ctx);
    for (const auto &[outra, gradeOutra] : ctx.Outras)
        CarregaGrade(*outra, *gradeOutra, ctx);
    // The last step, after all grids are loaded, so the typed totals are not overwritten again.
    grade.RestauraTotais(colunasMantidas, totais);
}

void GravaPaginaSemConferir(const TPaginaGradeDef &def, TGradeTotais &grade, const TContextoGrade &ctx)
{
    // One transaction around this page and those shown with it, so they are committed together.
    // The Escreve functions open their own inside it, and AlteraGrade puts another one around it,
    // so Transaction has to bear nesting.
    vek::sql::Transaction t(*ctx.Conexao);
    GravaGrade(def, grade, ctx, false);
    for (const auto &[outra, gradeOutra] : ctx.Outras)
        GravaGrade(*outra, *gradeOutra, ctx, false);
    t.commit();
}

void ConfereGrupos(const TGradeTotais &grade, const QList<int> &colunas, const QStringList &mensagens)
{
    using vek::text::Decimal;
    // grupo collects the rows since the last total and geral the groups already closed. With
    // groups of 100 and 50 the totals are compared with 100, then 50, then 150 + 0; in a list with
    // one total, geral is still 0 and grupo holds everything.
    QList<Decimal> grupo(colunas.size()), geral(colunas.size());
    // Counts on over rows and columns, so the messages must be ordered by total row and then by
    // column. For Q03 the second total row and the second column give index 3, the cover of the
    // unlinked institutions.
    int mensagem = 0;
    const QList<int> totais = grade.Linhas(TTipoLinha::Total);
    for (int r = 1; r < grade.RowCount(); ++r) {
        if (grade.Tipo(r) == TTipoLinha::Dados) {
            for (int i = 0; i < colunas.size(); ++i)
                grupo[i] += vek::sql::toDecimal(grade.Numero(colunas[i], r));
            continue;
        }
        if (grade.Tipo(r) != TTipoLinha::Total)
            continue;
        // The last total covers every data row: those of the groups closed
        // before it and those right above it (a page of one group, Q2c, has
        // no other total row).
        const bool ultimo = r == totais.last();
        for (int i = 0; i < colunas.size(); ++i, ++mensagem) {
            const Decimal soma = ultimo ? geral[i] + grupo[i] : grupo[i];
            if (!grade.ConfereTotal(colunas[i], r, soma))
                throw EVekError(mensagens.value(mensagem));
            // Moved only after the comparison, since the sum for the last total adds geral and
            // grupo; moving first would count the open group twice.
            geral[i] += grupo[i];
            grupo[i] = Decimal();
        }
    }
}

void ConfereMatriz(const TGradeTotais &grade, const std::function<QString(int row)> &mensagemLinha,
                   const QString &mensagemColuna, const QString &mensagemGeral)
{
    using vek::text::Decimal;
    const int ultimaCol = grade.ColCount() - 1;
    const int ultimaLinha = grade.RowCount() - 1;
    auto valor = [&grade](int c, int r) { return vek::sql::toDecimal(grade.Numero(c, r)); };
    // Rows are checked before columns, and the grand total last, so the first wrong total from the
    // top decides the message. The amounts 10 and 20 over 5 and 5 need row totals 30 and 10,
    // column totals 15 and 25, and 40 in the corner.
    for (int r = 1; r < ultimaLinha; ++r) {
        Decimal soma;
        for (int c = grade.FixedCols; c < ultimaCol; ++c)
            soma += valor(c, r);
        if (!grade.ConfereTotal(ultimaCol, r, soma))
            throw EVekError(mensagemLinha(r));
    }
    Decimal geral;
    for (int c = grade.FixedCols; c < ultimaCol; ++c) {
        Decimal soma;
        for (int r = 1; r < ultimaLinha; ++r)
            soma += valor(c, r);
        if (!grade.ConfereTotal(c, ultimaLinha, soma))
            throw EVekError(mensagemColuna.arg(grade.Cells(c, 0)));
        // The grand total is compared with the sum of the amounts themselves, not with the totals
        // the user typed.
        geral += soma;
    }
    if (!grade.ConfereTotal(ultimaCol, ultimaLinha, geral))
        throw EVekError(mensagemGeral);
}

void ConfereContas(TGradeTotais &grade, const QString &mensagemLinha, const QString &mensagemColuna,
                   const QString &mensagemGeral)
{
    using vek::text::Decimal;
    const int ultimaCol = grade.ColCount() - 1;
    const int ultimaLinha = grade.RowCount() - 1;
    // All names are checked before any sum, since the message for a wrong row total names the
    // account.
    for (int r = 1; r < ultimaLinha; ++r)
        if (grade.Cells(0, r).trimmed().isEmpty()) {
            grade.VaiPara(0, r);
            throw EVekError(QStringLiteral("Entre com o nome da conta"));
        }
    auto valor = [&grade](int c, int r) { return vek::sql::toDecimal(grade.Numero(c, r)); };
    Decimal totais;
    for (int r = 1; r < ultimaLinha; ++r) {
        Decimal soma;
        for (int c = 1; c < ultimaCol; ++c)
            soma += valor(c, r);
        if (!grade.ConfereTotal(ultimaCol, r, soma))
            throw EVekError(mensagemLinha.arg(grade.Cells(0, r)));
        // Takes the row total from the grid, once it has passed its check, and not the sum of the
        // cells. The grand total is thus held against the column of totals the user sees, where
        // ConfereMatriz adds up the amounts.
        totais += grade.Mostrado(ultimaCol, r);
    }
    for (int c = 1; c < ultimaCol; ++c) {
        Decimal soma;
        for (int r = 1; r < ultimaLinha; ++r)
            soma += valor(c, r);
        if (!grade.ConfereTotal(c, ultimaLinha, soma))
            throw EVekError(mensagemColuna.arg(grade.Cells(c, 0)));
    }
    // Checked after the columns, so a wrong amount is reported at its row or column before the
    // corner is looked at.
    if (!grade.ConfereTotal(ultimaCol, ultimaLinha, totais))
        throw EVekError(mensagemGeral);
}

void MudaSubRespostaQ03(TGradeTotais &grade, bool sim)
{
    // Starts below the headings and covers the total rows too. Only the grid changes here; the
    // table keeps its cover amounts until the page is next written. Whether column 5 can be
    // entered depends on the context's SubSim, which this function does not alter.
    for (int r = 1; r < grade.RowCount(); ++r)
        grade.SetCells(5, r, sim ? QStringLiteral("0,00") : QStringLiteral("--"));
}
