/*
 * Turns value rows into a table with one column per field, first in SQL and then on paper.
 * BuildCrosstabQuery reads the field ids, writes one conditional aggregate for each and, if asked,
 * joins a total row. BuildCrosstabReport lays out a data source whose first field is the row
 * caption and whose other fields are values. The two meet in the field names: a column named ID_
 * plus an id gets its heading back through CrosstabColumnCaption, and the text Total in the first
 * field marks the total row.
 */
#include "frame/RelatUtilU.h"

#include "frame/Global.h"
#include "platform/report/Layout.h"
#include "platform/sql/JetSql.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/ui/Colors.h"

#include <QRegularExpression>

namespace rpt = vek::report;

namespace relatutil_detail {

// The quadros whose From text ends in "in " and takes the list of field ids.
bool QuadroComListaDeIds(int quaID)
{
    return (quaID >= 16 && quaID <= 26) || quaID == 45 || quaID == 46 || quaID == 133 || quaID == 143
           || quaID == 157 || quaID == 158 || quaID == 206;
}

// Writes the id as it has to stand in SQL: text as a text literal, a double through numberLiteral,
// other types as they print, so an integer 12 gives 12.
QString LiteralDoId(const QVariant &id)
{
    if (id.typeId() == QMetaType::QString)
        return vek::sql::textLiteral(id.toString());
    if (id.typeId() == QMetaType::Double)
        return vek::sql::numberLiteral(id.toDouble());
    return id.toString();
}

// BuildCrosstabQuery writes the words ORDER BY itself inside OVER ( ), so a leading one is cut
// here: "ORDER BY R.ufNome" gives "R.ufNome".
QString SemOrderBy(const QString &orderBy)
{
    static const QRegularExpression re(QStringLiteral("^\\s*ORDER\\s+BY\\s+"),
                                       QRegularExpression::CaseInsensitiveOption);
    return QString(orderBy).remove(re).trimmed();
}

// The expressions of a row caption, split at the commas outside brackets and
// quotes: the last one is the pivot column, the others lead it.
QStringList PartesDoRotulo(const QString &rotulo)
{
    // "B.tpNome, IIF(a, b, c)" gives two parts, since the commas in the brackets are met at nivel
    // 1. A doubled quote inside a literal flips aspas twice and so changes nothing. The last part
    // is added after the loop even when empty, so the list has at least one entry and last() on it
    // is valid.
    QStringList partes;
    QString atual;
    int nivel = 0;
    bool aspas = false;
    for (const QChar c : rotulo) {
        if (c == QLatin1Char('\''))
            aspas = !aspas;
        else if (!aspas && c == QLatin1Char('('))
            ++nivel;
        else if (!aspas && c == QLatin1Char(')'))
            --nivel;
        if (!aspas && nivel == 0 && c == QLatin1Char(',')) {
            partes << atual.trimmed();
            atual.clear();
        } else {
            atual += c;
        }
    }
    partes << atual.trimmed();
    return partes;
}

// The name a leading expression goes by: its alias, or the column it reads.
QString NomeDaParte(const QString &parte, int k)
{
    static const QRegularExpression alias(QStringLiteral("\\s+AS\\s+(\\w+)$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression coluna(QStringLiteral("^(?:\\w+\\.)?(\\w+)$"));
    if (const auto m = alias.match(parte); m.hasMatch())
        return m.captured(1);
    if (const auto m = coluna.match(parte); m.hasMatch())
        return m.captured(1);
    return QStringLiteral("Coluna%1").arg(k);
}

void AbreSeFechada(rpt::DataSource &ds)
{
    if (auto *q = dynamic_cast<rpt::QueryDataSource *>(&ds); q && !q->isOpen())
        q->open();
}

// Cells of a crosstab: the caption column is 301 wide, the value cells share
// the rest of the band in lines of "celulas" cells.
struct Grade {
    int linhas = 1;
    int celulas = 0;
    int largura = 0;
    int alturaCabecalho = 15; // height of a header line

    int linhaDe(int k) const { return (k - 1) / celulas + 1; }
    int posicaoDe(int k) const { return (k - 1) % celulas + 1; }
    double xDe(int k) const { return 301 + largura * (posicaoDe(k) - 1); }
};

} // namespace relatutil_detail

void AddCrosstabParam(TParametrosConsultas &Params, const QString &Name, const QVariant &Value,
                      vek::FieldType Tipo)
{
    Params.append({Name, Value, Tipo});
}

bool BuildCrosstabQuery(vek::sql::Connection &Conexao, const QString &Rotulo, const QString &Pivot,
                        const QString &Valor, const QString &Funcao, const QString &SQLColunas,
                        const QString &From, const QString &GroupBy, const QString &OrderBy, int QuaID,
                        TParametrosConsultas &Params, bool TotalLinha, bool TotalColuna, bool ColunaPorID,
                        QString &Result)
{
    using namespace relatutil_detail;
    const QString crlf = QStringLiteral("\r\n");
    Result.clear();

    vek::sql::Query colunas(Conexao, SQLColunas);
    for (const TParametrosRecord &p : Params)
        DefineParametro(colunas, p.Nome, p.Valor, p.Tipo);
    // Emptied before the query runs, so no parameter is left over for the next crosstab even if
    // exec throws.
    Params.clear();
    colunas.exec();
    QString lista;
    QStringList nomes, ids;
    while (colunas.next()) {
        const QVariant id = colunas.value(0);
        // A ']' inside a caption would close the bracketed name early, so it is taken out: "Taxa
        // [%]" becomes "[Taxa [%]".
        const QString nome = ColunaPorID
                                 ? QStringLiteral("ID_") + id.toString()
                                 : QLatin1Char('[') + colunas.value(1).toString().remove(QLatin1Char(']')) + QLatin1Char(']');
        // #FUNCAO# stays as a placeholder because the list is used twice, with Funcao for the rows
        // and with EXACTSUM for the total row. Id 7 with Pivot V.cmpID and Valor V.vlr gives
        // #FUNCAO#(IIF(V.cmpID = 7, V.vlr, 0)) AS ID_7 when ColunaPorID is set.
        lista += QStringLiteral(", ") + crlf + QStringLiteral("#FUNCAO#(IIF(") + Pivot + QStringLiteral(" = ")
                 + LiteralDoId(id) + QStringLiteral(", ") + Valor + QStringLiteral(", 0)) AS ") + nome;
        nomes << nome;
        ids << LiteralDoId(id);
    }
    colunas.close();
    // No field column: nothing to print (and no "in ( )" for the database).
    if (nomes.isEmpty())
        return false;
    if (TotalColuna) {
        lista += QStringLiteral(", ") + crlf + QLatin1Char('\t') + QStringLiteral("EXACTSUM(") + Valor + QStringLiteral(") AS Total");
        nomes << QStringLiteral("Total");
    }
    QString origem = crlf + From;
    // origem serves the rows and the total row alike, so both read the same fields; ids 7 and 12
    // append "( 7,12 )".
    if (QuadroComListaDeIds(QuaID))
        origem += QStringLiteral("( ") + ids.join(QLatin1Char(',')) + QStringLiteral(" )");
    // Expressions before the last one of the caption are columns of their own
    // ahead of ColunaPivot; the total row names itself in the first of them.
    const QStringList partes = PartesDoRotulo(Rotulo);
    // "B.tpNome, R.ufNome" starts the select as B.tpNome AS tpNome, R.ufNome as ColunaPivot.
    QStringList anteriores, nomesAnteriores;
    for (int k = 0; k + 1 < partes.size(); ++k) {
        nomesAnteriores << NomeDaParte(partes[k], k + 1);
        anteriores << partes[k] + QStringLiteral(" AS ") + nomesAnteriores.last();
    }
    const QString cabeca = QStringLiteral("SELECT ")
                           + (anteriores.isEmpty() ? QString() : anteriores.join(QStringLiteral(", ")) + QStringLiteral(", "))
                           + partes.last() + QStringLiteral(" as ColunaPivot");
    const QString colunasLinha = QString(lista).replace(QStringLiteral("#FUNCAO#"), Funcao);

    // GroupBy and OrderBy are joined without a separator, so one of them must bring the blank or
    // line break between them.
    if (!TotalLinha) {
        Result = vek::sql::normalizeJet(cabeca + colunasLinha + origem + crlf + GroupBy + OrderBy);
        return true;
    }
    // SQLite takes no parenthesised selects in a union: the rows keep their
    // order through a row number, and the total row comes after them.
    const QString ordem = SemOrderBy(OrderBy);
    const QString linhas = cabeca + colunasLinha + QStringLiteral(", ") + crlf
                           + QStringLiteral("ROW_NUMBER() OVER (")
                           + (ordem.isEmpty() ? QString() : QStringLiteral("ORDER BY ") + ordem)
                           + QStringLiteral(") AS vekOrdemLinha") + origem + crlf + GroupBy;
    QString rotuloTotal = QStringLiteral("'Total' as ColunaPivot");
    // Both halves of the union need the same columns in the same places: two leading columns give
    // 'Total', NULL, and NULL again for ColunaPivot.
    if (!nomesAnteriores.isEmpty()) {
        rotuloTotal = QStringLiteral("'Total' AS ") + nomesAnteriores.first();
        for (int k = 1; k < nomesAnteriores.size(); ++k)
            rotuloTotal += QStringLiteral(", NULL AS ") + nomesAnteriores[k];
        rotuloTotal += QStringLiteral(", NULL as ColunaPivot");
    }
    // Without a GROUP BY the aggregates make one row over all of origem. Its order value is the
    // largest signed 64-bit integer, so no row number sorts after it.
    const QString total = QStringLiteral("SELECT ") + rotuloTotal
                          + QString(lista).replace(QStringLiteral("#FUNCAO#"), QStringLiteral("EXACTSUM"))
                          + QStringLiteral(", 9223372036854775807") + origem;
    // The outer select names its columns one by one to leave vekOrdemLinha out; as a field of the
    // result it would be printed by BuildCrosstabReport as one more value column.
    Result = vek::sql::normalizeJet(QStringLiteral("SELECT ") + (nomesAnteriores + QStringList{QStringLiteral("ColunaPivot")}).join(QStringLiteral(", ")) + QStringLiteral(", ") + nomes.join(QStringLiteral(", "))
                                    + QStringLiteral(" FROM (") + crlf + linhas + crlf + QStringLiteral("UNION ALL")
                                    + crlf + total + crlf + QStringLiteral(") ORDER BY vekOrdemLinha"));
    return true;
}

QString CrosstabColumnCaption(const QString &Campo, rpt::DataSource &Titulos)
{
    // Only the first two letters are tested, so a field such as Idade is searched for too, as
    // "de", and keeps its name when no id matches. ID_7 looks for "7", compared as text. The
    // search moves Titulos off its current row.
    if (Campo.startsWith(QLatin1String("ID"), Qt::CaseInsensitive)) {
        const QString id = Campo.mid(3);
        const QStringList campos = Titulos.fieldNames();
        if (campos.size() >= 2)
            for (Titulos.first(); !Titulos.eof(); Titulos.next())
                if (Titulos.value(campos[1]).toString() == id)
                    return Titulos.value(campos[0]).toString();
    }
    return Campo;
}

void BuildCrosstabReport(rpt::Report &Report, const QString &Titulo, rpt::DataSource &Dados, int ColunasPorLinha,
                         rpt::DataSource &Titulos)
{
    using namespace relatutil_detail;
    const QList<rpt::Band *> cabecalhos = Report.bands(rpt::BandType::ColumnHeader);
    const QList<rpt::Band *> detalhes = Report.bands(rpt::BandType::Detail);
    const QList<rpt::Band *> resumos = Report.bands(rpt::BandType::Summary);
    if (cabecalhos.isEmpty() || detalhes.isEmpty())
        throw EVek(QStringLiteral("Erro na configuração: Cabeçalho ou Detalhe ausente."));
    rpt::Band *cab = cabecalhos.last();
    rpt::Band *det = detalhes.last();
    rpt::Band *res = resumos.isEmpty() ? nullptr : resumos.last();
    AbreSeFechada(Dados);
    AbreSeFechada(Titulos);
    // A source set beforehand stays, while the cells below read from Dados in either case. Dados
    // must outlive the printing, since the hook on the detail band holds a reference to it.
    if (!Report.dataSource)
        Report.dataSource = &Dados;

    const QStringList campos = Dados.fieldNames();
    // The first field is the caption column, so n counts the value columns; it is -1 when there
    // are no fields at all.
    const int n = int(campos.size()) - 1;
    Grade g;
    if (n < ColunasPorLinha) {
        g.celulas = std::max(n, 0);
    } else {
        // Rounding up twice evens out the lines: 9 columns at 4 per line need 3 lines, which then
        // hold 3 each rather than 4, 4 and 1. 10 columns give 3 lines of 4 with 2 on the last.
        // ColunasPorLinha divides here and has to be at least 1.
        g.linhas = n / ColunasPorLinha + (n % ColunasPorLinha ? 1 : 0);
        g.celulas = n / g.linhas + (n % g.linhas ? 1 : 0);
    }
    g.largura = g.celulas > 0 ? (int(cab->width()) - 304) / g.celulas : 0;
    const int ultimas = n - g.celulas * (g.linhas - 1); // cells of the last line

    const QColor cinza = vek::ui::fromTColor(CorSomenteLeitura);
    const QFont fonte = Report.font;
    auto celula = [](rpt::Band *b, const QString &nome, const QRectF &r, const QColor &cor) {
        rpt::Item *it = b->addShape(nome, r, rpt::ShapeKind::Rectangle);
        it->brush = QBrush(cor);
        return it;
    };

    // Headings: wrapped in their cells; the tallest sets the height of a line.
    QStringList titulos;
    QList<int> linhasTitulo;
    for (int k = 1; k <= n; ++k) {
        titulos << CrosstabColumnCaption(campos[k], Titulos).remove(QLatin1Char('\'')).trimmed();
        linhasTitulo << int(rpt::wrapText(fonte, titulos.last(), g.largura - 10).size());
    }
    const int linhasRotulo = int(rpt::wrapText(fonte, Titulo, 291).size());
    int h = 15;
    // A heading of one text line asks for 20 units, one of two lines for 35. Every line of the
    // header takes the tallest, so that its cells stay level.
    for (int l : linhasTitulo + QList<int>{linhasRotulo})
        h = std::max(h, 15 * l + 5);
    const bool alta = h > 15;
    cab->height = h * g.linhas;
    det->height = 15 * g.linhas;

    // Column header.
    celula(cab, QStringLiteral("shpCabecalho0"), QRectF(1, 1, 301, alta ? cab->height - 1 : cab->height), cinza);
    rpt::Item *rotulo = cab->addLabel(QStringLiteral("lblCabecalho0"),
                                      QRectF(9, 1, 291, alta ? cab->height - 1 : cab->height), Titulo);
    rotulo->wordWrap = true;
    rotulo->alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    for (int k = 1; k <= n; ++k) {
        const int m = g.linhaDe(k);
        const bool ultima = m == g.linhas;
        const double y = alta ? h * (m - 1) : 15 * (m - 1) + 1;
        const double altura = alta ? (ultima ? h : h + 1) : (ultima ? 15 : 16);
        celula(cab, QStringLiteral("shpCabecalho%1").arg(k), QRectF(g.xDe(k), y, g.largura + 1, altura), cinza);
        rpt::Item *t = cab->addLabel(QStringLiteral("lblCabecalho%1").arg(k),
                                     QRectF(g.xDe(k) + 8, (alta ? h * (m - 1) : y) + 5, g.largura - 10,
                                            15 * linhasTitulo[k - 1]),
                                     titulos[k - 1]);
        t->wordWrap = true;
        t->alignment = Qt::AlignHCenter | Qt::AlignTop;
    }
    // The free places on a short last line get one blank cell: with 2 of 4 cells of 175 in use, it
    // starts at 651 and is 351 wide.
    if (n > 0 && ultimas < g.celulas) {
        const double y = alta ? h * (g.linhas - 1) : 15 * (g.linhas - 1) + 1;
        celula(cab, QStringLiteral("shpCabecalhoResto"),
               QRectF(301 + g.largura * ultimas, y, g.largura * (g.celulas - ultimas) + 1, alta ? h : 15), cinza);
    }

    // Borders.
    const double larguraTotal = 302 + g.celulas * g.largura;
    auto borda = [&](rpt::Band *b, const QString &nome, const QRectF &r, rpt::ShapeKind k, const QColor &cor) {
        rpt::Item *it = b->addShape(nome, r, k);
        it->pen = QPen(Qt::black, 2);
        it->brush = QBrush(cor);
    };
    borda(cab, QStringLiteral("shpBordaCabecalho"), QRectF(0, 1, larguraTotal, cab->height - 1),
          rpt::ShapeKind::LeftAndRight, cinza);
    borda(cab, QStringLiteral("shpLinhaCabecalho"), QRectF(0, 0, larguraTotal, 2), rpt::ShapeKind::HorizontalLine,
          cinza);
    borda(det, QStringLiteral("shpBordaDetalhe"), QRectF(0, 0, larguraTotal, det->height),
          rpt::ShapeKind::LeftAndRight, Qt::white);
    if (res)
        borda(res, QStringLiteral("shpLinhaResumo"), QRectF(0, 0, larguraTotal, 2), rpt::ShapeKind::HorizontalLine,
              Qt::white);

    // Detail: each cell 2 units higher up and 1 taller than its heading's.
    const QRectF primeira(1, -1, 301, det->height + 1);
    celula(det, QStringLiteral("shpDetalhe0"), primeira, Qt::white);
    rpt::Item *linha = det->addDataText(QStringLiteral("txtDetalhe0"), primeira.adjusted(10, 0, -10, 0), &Dados,
                                        campos.value(0));
    // The total row goes to a new page with the row above it, never alone.
    const QString legenda = campos.value(0);
    auto antes = det->beforePrint;
    // The text compared is the one BuildCrosstabQuery writes into the first column of its total
    // row. The flag is set anew for each row, or it would stay on after a match.
    det->beforePrint = [&Dados, legenda, antes](rpt::Band &b, bool &imprime) {
        if (antes)
            antes(b, imprime);
        b.keepWithPrevious = Dados.value(legenda).toString() == QLatin1String("Total");
    };
    linha->font.setBold(true);
    linha->wordWrap = true;
    linha->autoStretch = true;
    linha->alignment = Qt::AlignLeft | Qt::AlignVCenter;
    for (int k = 1; k <= n; ++k) {
        const int m = g.linhaDe(k);
        const QRectF r(g.xDe(k), 15 * (m - 1) + 1 - 2, g.largura + 1, (m == g.linhas ? 15 : 16) + 1);
        celula(det, QStringLiteral("shpDetalhe%1").arg(k), r, Qt::white);
        // A value is one line: a wide one prints in a smaller type, whole. It
        // ends a blank short of the rule to its right (a rule is a unit wide,
        // and the next cell's starts a unit before this one's ends).
        rpt::Item *v = det->addDataText(QStringLiteral("txtDetalhe%1").arg(k), r.adjusted(2, 0, -5, 0), &Dados,
                                        campos[k], QStringLiteral(",#0.00"));
        v->alignment = Qt::AlignRight | Qt::AlignVCenter;
    }
    if (n > 0 && ultimas < g.celulas)
        celula(det, QStringLiteral("shpDetalheResto"),
               QRectF(301 + g.largura * ultimas, 15 * (g.linhas - 1) + 1 - 2, g.largura * (g.celulas - ultimas) + 1, 16),
               Qt::white);
}
