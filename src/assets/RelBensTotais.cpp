/*
 * Builds and prints two reports that total asset values by asset type and plan situation, both
 * driven by constant descriptor tables. A descriptor supplies the line codes, summed columns,
 * printed columns and titles; SqlTotaisBens turns it into a two-half UNION, and the TRptTotaisBens
 * constructor turns it into bands. The constructor also binds the current company and month and
 * opens the query, so a built report already holds its data. The print functions differ only in
 * the report class they hand to ImprimeTotais, which builds it and then either prints or shows the
 * descriptor's message.
 */
#include "assets/RelBensTotais.h"

#include "frame/Global.h"
#include "frame/RelatLista.h"
#include "platform/sql/Values.h"

namespace rpt = vek::report;

namespace relbenstotais_detail {

// Each printed column's field must exist in the data: "Livres" and "cobertura" come from the sums
// in the SQL, while "Total" has no sum here and is calculated by the report from those two.
const TRelTotaisBens BensTotais{
    true,
    "LS",
    "LS",
    {{{"cobertura", "S", "S"}, {"Livres", "L", "L"}}},
    {{{"Livres", "Ativo Livre"}, {"cobertura", "Ativo Cobertura"}, {"Total", "Total do Ativo"}}},
    false,
    "Bens - Ativos Totais - Planos Novos",
    "Bens - Ativos Totais - Planos Bloqueados",
    "Não existem valores informados para os Quadros de Bens Vinculados e Bens Livres",
};

// Blocked plans have no total-asset or free lines of their own: only the tied ones count.
const TRelTotaisBens BensAtivosTotais{
    false,
    "TLS",
    "S",
    {{{"Total", "TLS", "S"}, {nullptr, nullptr, nullptr}}},
    {{{"Total", "Total do Ativo"}, {nullptr, nullptr}, {nullptr, nullptr}}},
    true,
    "Ativos Totais",
    "Ativos Totais - Planos Bloqueados",
    "Não existem valores nos Quadros de Ativos Totais",
};

// "TLS" -> 'T', 'L', 'S' (codes of the family's table, never a user's text).
QString Codigos(const char *letras)
{
    // The result goes straight inside an IN (...) list, so the letters need at least one code; an
    // empty text would leave the list empty.
    QStringList r;
    for (const char *c = letras; *c; ++c)
        r << QStringLiteral("'%1'").arg(QLatin1Char(*c));
    return r.join(QStringLiteral(", "));
}

// Writes the SELECT for one plan situation. The blocked half uses parameter names ending in 2, so
// the two halves can stand in one statement without sharing names.
QString Metade(const TRelTotaisBens &rel, bool bloqueados)
{
    const QString sufixo = bloqueados ? QStringLiteral("2") : QString();
    const QString situacao = bloqueados ? QStringLiteral("B") : QStringLiteral("N");
    // DISTINCT leaves one row per asset type however many lines it has. The sums are subqueries,
    // so the lines aren't counted twice: with "S" lines of 100 and 50 and an "L" line of 30, the
    // type gives one row with cobertura 150 and Livres 30.
    QString sql = QStringLiteral("SELECT DISTINCT BV.bemCodigo AS BEMCODIGO, BV.entCodigo AS ENTCODIGO, "
                                 "BV.mrfMesAno AS MRFMESANO, BV.bmvSituPlano AS BMVSITUPLANO, E.entNome AS ENTNOME, "
                                 "TB.bemNome AS BEMNOME, TB.bemIndicador AS BEMINDICADOR");
    // Whether a column is skipped depends on its name alone, not on the half, so both halves
    // return the same columns in the same order, as UNION requires.
    for (const TSomaTotaisBens &s : rel.Somas) {
        if (!s.Coluna)
            continue;
        // TOTAL: 0 over no line.
        sql += QStringLiteral(",\n  (SELECT TOTAL(X.bmvValorAvaliacao) FROM BensVinculados X "
                              "WHERE X.entCodigo = BV.entCodigo AND X.mrfMesAno = BV.mrfMesAno "
                              "AND X.bemCodigo = BV.bemCodigo AND X.bmvSituPlano = BV.bmvSituPlano "
                              "AND X.bmvOperacaoVinculada IN (%1)) AS %2")
                   .arg(Codigos(bloqueados ? s.Bloqueados : s.Novos), QLatin1String(s.Coluna));
    }
    // These codes decide which types get a row, separately from the codes each column sums. A type
    // with only "L" lines still appears in the totals report, with cobertura 0.
    sql += QStringLiteral("\nFROM BensVinculados BV\n"
                          "INNER JOIN Entidades E ON E.entCodigo = BV.entCodigo AND E.mrfMesAno = BV.mrfMesAno\n"
                          "INNER JOIN TiposBens TB ON TB.bemCodigo = BV.bemCodigo\n"
                          "WHERE BV.entCodigo = :ENTCODIGO%1 AND BV.mrfMesAno = :MRFMESANO%1 "
                          "AND BV.bmvSituPlano = '%2' AND BV.bmvOperacaoVinculada IN (%3)")
               .arg(sufixo, situacao, Codigos(bloqueados ? rel.LinhasBloqueados : rel.LinhasNovos));
    return sql;
}

} // namespace relbenstotais_detail

const TRelTotaisBens &RelBensTotais()
{
    return relbenstotais_detail::BensTotais;
}

const TRelTotaisBens &RelBensAtivosTotais()
{
    return relbenstotais_detail::BensAtivosTotais;
}

QString SqlTotaisBens(const TRelTotaisBens &rel)
{
    using relbenstotais_detail::Metade;
    // The ORDER BY applies to the whole union. It keeps the rows of one situation together for the
    // grouping, and "B" sorts before "N", so blocked plans come first.
    return Metade(rel, false) + QStringLiteral("\nUNION\n") + Metade(rel, true)
           + QStringLiteral("\nORDER BY BMVSITUPLANO, BEMCODIGO");
}

QString TituloTotaisBens(const TRelTotaisBens &rel, const QString &situacao)
{
    // Only "B", in either case, gets the blocked title; any other value, including an empty one,
    // falls back to the title for new plans.
    return QString::fromUtf8(situacao.compare(QLatin1String("B"), Qt::CaseInsensitive) == 0 ? rel.TituloBloqueados
                                                                                              : rel.TituloNovos);
}

// Relatorio keeps a reference to rel, so the descriptor must outlive the report; the two constant
// tables do.
TRptTotaisBens::TRptTotaisBens(const TRelTotaisBens &rel) : Relatorio(rel)
{
    const QString mascara = QStringLiteral("###,###,###,##0.00");
    if (rel.Paisagem)
        DefinePaisagem();
    sqlEntidade.setSql(SqlTotaisBens(rel));
    // Only a descriptor with a second sum needs this field. In the other report "Total" is already
    // a column of the query.
    if (rel.Somas[1].Coluna) // the sum of the two values
        sqlEntidade.addCalculatedField(
            QStringLiteral("Total"),
            [](const rpt::DataSource &ds) {
                return QVariant(vek::sql::toDouble(ds.value(QStringLiteral("Livres")))
                                + vek::sql::toDouble(ds.value(QStringLiteral("cobertura"))));
            },
            vek::FieldType::Float);
    // Both halves receive the same company and month, and all four parameters must be set before
    // the query opens.
    for (const char *sufixo : {"", "2"}) {
        DefineParametro(sqlEntidade, QStringLiteral("ENTCODIGO") + QLatin1String(sufixo), EmpresaAtual,
                        vek::FieldType::String);
        DefineParametro(sqlEntidade, QStringLiteral("MRFMESANO") + QLatin1String(sufixo), MesAnoAtual,
                        vek::FieldType::Date);
    }
    sqlEntidade.open();
    qrBasico.dataSource = &sqlEntidade;

    const double largura = qrbHeader->width();
    const double valor = 130;
    // Columns: code, name, then the values flush right.
    auto xValor = [&](int i) {
        // Counts the filled columns so that they end 10 units from the right edge. With three
        // columns the first starts at largura - 420 and the last at largura - 140; a single column
        // starts at largura - 140. The index i works as a position only because the empty entries
        // come last in Valores.
        int n = 0;
        for (const TColunaTotaisBens &c : rel.Valores)
            n += c.Campo ? 1 : 0;
        return largura - (n - i) * (valor + 10);
    };

    // A part per situation on its pages, titled by it; the page numbers run on.
    Partes = std::make_unique<TPartesSituacao>(
        *this, QStringLiteral("BMVSITUPLANO"),
        TTitulosSituacao{TituloTotaisBens(rel, QStringLiteral("N")), TituloTotaisBens(rel, QStringLiteral("B")),
                         TituloTotaisBens(rel, QString())},
        TNumeracaoPartes::Continua, rel.CabecalhoPorPagina ? 2 : 24);
    qrgSituacao = Partes->qrgSituacao;
    rpt::Band *cabecalho = qrgSituacao;
    // Headings that repeat on every page need a column header band of their own; otherwise they
    // sit in the group's band and print where the group starts.
    if (rel.CabecalhoPorPagina)
        cabecalho = qrBasico.addBand(rpt::BandType::ColumnHeader, QStringLiteral("qrbCabecalho"), 24);
    RotuloRelatorio(cabecalho, QStringLiteral("lblBem"), QRectF(0, 4, 200, 15), QStringLiteral("Bem "));
    for (int i = 0; i < int(rel.Valores.size()); ++i) {
        const TColunaTotaisBens &c = rel.Valores[size_t(i)];
        if (!c.Campo)
            continue;
        rpt::Item *it = RotuloRelatorio(cabecalho, QStringLiteral("lblCab") + QLatin1String(c.Campo),
                                        QRectF(xValor(i), 4, valor, 15), QString::fromUtf8(c.Cabecalho));
        it->alignment = Qt::AlignRight | Qt::AlignVCenter;
    }
    cabecalho->addShape(QStringLiteral("shpCabecalho"), QRectF(0, 21, largura, 2), rpt::ShapeKind::HorizontalLine);

    qrbDetalhe = qrBasico.addBand(rpt::BandType::Detail, QStringLiteral("qrbDetalhe"), 18);
    DadoRelatorio(qrbDetalhe, QStringLiteral("dbBEMCODIGO"), QRectF(0, 2, 45, 15), &sqlEntidade,
                  QStringLiteral("BEMCODIGO"));
    // The name starts at 50 and ends 10 units before the first value column, so it gets more room
    // when there are fewer values.
    DadoRelatorio(qrbDetalhe, QStringLiteral("dbBEMNOME"), QRectF(50, 2, xValor(0) - 60, 15), &sqlEntidade,
                  QStringLiteral("BEMNOME"));

    qrbRodape = Partes->Rodape(24);
    qrbRodape->addShape(QStringLiteral("shpRodape"), QRectF(0, 1, largura, 2), rpt::ShapeKind::HorizontalLine);
    RotuloRelatorio(qrbRodape, QStringLiteral("lblTotal"), QRectF(0, 5, 100, 15), QStringLiteral("Total"));
    // The detail value and its footer sum use the same xValor(i) and mask, which keeps each total
    // aligned under its column. The calculated "Total" is summed by field name like the others.
    for (int i = 0; i < int(rel.Valores.size()); ++i) {
        const TColunaTotaisBens &c = rel.Valores[size_t(i)];
        if (!c.Campo)
            continue;
        const QString campo = QLatin1String(c.Campo);
        rpt::Item *d = DadoRelatorio(qrbDetalhe, QStringLiteral("db") + campo, QRectF(xValor(i), 2, valor, 15),
                                     &sqlEntidade, campo, mascara);
        d->alignment = Qt::AlignRight | Qt::AlignVCenter;
        rpt::Item *s = qrbRodape->addAggregate(QStringLiteral("qrxSoma") + campo, QRectF(xValor(i), 5, valor, 15),
                                               rpt::Aggregate::Sum, campo, mascara, &sqlEntidade);
        s->font = rpt::designFont(QStringLiteral("Arial"), 8, true);
        s->alignment = Qt::AlignRight | Qt::AlignVCenter;
    }
}

namespace relbenstotais_detail {

// T must be default constructible and expose Relatorio, from which the empty message is taken.
template <class T>
void ImprimeTotais(bool Preview)
{
    // The report has to be built first, since its constructor opens the query that the check for
    // data relies on. It stays alive in rel until the preview or printing call returns.
    const auto rel = MontaComAmpulheta<T>();
    ImprimeSeHouverDados(*rel, Preview, TReacaoVazio::Simples, QString::fromUtf8(rel->Relatorio.Vazio));
}

} // namespace relbenstotais_detail

void ImprimeBensTotais(bool Preview)
{
    relbenstotais_detail::ImprimeTotais<TRptBensTotais>(Preview);
}

void ImprimeBensAtivosTotais(bool Preview)
{
    relbenstotais_detail::ImprimeTotais<TRptBensAtivosTotais>(Preview);
}
