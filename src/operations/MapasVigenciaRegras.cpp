/*
 * Supplies the rules of the term maps that need no window: a constant table per generation, and
 * functions that read such a table or the database. Each bucket row ties two stored columns to the
 * name of the total computed from them, so TotaisMapasVigencia adds up either generation without
 * knowing its buckets. The field list comes from a query bound to a month, while the map query is
 * handed out as text whose parameters the caller must bind. The tables are the one thing kept
 * between calls; they are built once and shared by reference.
 */
#include "operations/MapasVigenciaRegras.h"

#include "frame/Global.h"
#include "frame/GradeCatalogo.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Values.h"

namespace {

// Joins an ending to the opening shared by the provision hints. The opening already ends in a
// blank, so resto starts without one; it is decoded as UTF-8 because the endings carry accents, as
// in "vigência".
QString Provisao(const char *resto)
{
    return QStringLiteral("Valor total da provisão, calculada com base nas apólices vigentes no mês de emissão, ") +
           QString::fromUtf8(resto);
}

// Same scheme for the hints on issued documents. The row totals below use it too, so a change to
// this opening reaches them as well as the buckets of both generations.
QString Documentos(const char *resto)
{
    return QStringLiteral("Valor total dos documentos emitidos no mês para o ramo selecionado, ") + QString::fromUtf8(resto);
}

} // namespace

// The table is a function-local static: it is built on the first call and lives until the program
// ends, which is what lets a window keep a plain reference to it.
const TGeracaoMapasVigencia &GeracaoMapasVigencia()
{
    // Values are matched to the members of TGeracaoMapasVigencia and TBaldeVigencia by position.
    // Several neighbours are plain strings, so swapping two of them, say Mes and Anterior, still
    // compiles and puts figures in the wrong place. The last bucket spells out its hints because
    // their wording differs slightly from the shared openings.
    static const TGeracaoMapasVigencia g{
        QuadroMapasVigencia,
        QStringLiteral("TfrmMapasVigencia"),
        QStringLiteral("Quadro 68 - Mapas por vigência"),
        true,
        {
            {QStringLiteral("até 1 mês"), "Mes1", "Anterior1", "Total1",
             Provisao("com até 1 mês de vigência."),
             Documentos("cujos riscos originais tenham até 1 mês de vigência"),
             QStringLiteral("Até 1 mês:")},
            {QStringLiteral("Maior que 1 e menor que 12 meses"), "Mes1a12", "Anterior1a12", "Total1a12",
             Provisao("com vigência maior que 1 e menor que 12 meses."),
             Documentos("cujos riscos originais tenham vigência maior que 1 e menor que 12 meses"),
             QStringLiteral("Maior que 1 e menor que 12 meses:")},
            {QStringLiteral("12 meses"), "Mes12", "Anterior12", "Total12",
             Provisao("com 12 meses de vigência."),
             Documentos("cujos riscos originais tenham 12 meses de vigência"),
             QStringLiteral("12 meses:")},
            {QStringLiteral("Maior que 12 meses"), "MesMaior12", "AnteriorMaior12", "TotalMaior12",
             QStringLiteral("Valor total de provisão, calculada com base nas apólices vigentes no mês de emissão, "
                            "com vigência maior que 12 meses."),
             QStringLiteral("Valor total dos documentos emitidos no mês para ramo selecionado, cujos riscos originais "
                            "tenham vigência maior que 12 meses"),
             QStringLiteral("Maior que 12 meses:")},
        },
        QStringLiteral(",#0.00"),
        false};
    return g;
}

// Typos of the texts mended: "riscos", "documentos"; the trailing blanks dropped.
const TGeracaoMapasVigencia &GeracaoMapasVigencia2003()
{
    // Column names cannot be derived from one another, which is why each is listed: the "12 meses"
    // bucket reads Mes1203 and Anterior1203 but its total is Total12, a name the first generation
    // also uses. The two flags are the reverse of the first generation's.
    static const TGeracaoMapasVigencia g{
        QuadroMapasVigencia2003,
        QStringLiteral("TFrmMapasVigencia2003"),
        QStringLiteral("Quadro 68 - Mapas por vigência"),
        false,
        {
            {QStringLiteral("até 1 mês ( com risco expirado até o fim do mês)"), "Mes1Risco", "Anterior1Risco",
             "Total1Risco", Provisao("com riscos expirados até o fim do mês."),
             Documentos("referente a riscos expirados até o fim do mês e cujos riscos originais tenham 1 mês de "
                        "vigência."),
             QStringLiteral("Até 1 mês ( com risco expirado até o fim do mês)")},
            {QStringLiteral("até 1 mês ( com risco não expirado até o fim do mês)"), "Mes1NaoRisco",
             "Anterior1NaoRisco", "Total1NaoRisco", Provisao("com riscos não expirados até o fim do mês."),
             Documentos("referentes a riscos não expirados no fim do mês e cujos riscos tenham até 1 mês de "
                        "vigência."),
             QStringLiteral("Até 1 mês ( com risco não expirado no fim do mês)")},
            {QStringLiteral("Maior que 1 e menor que 6 meses"), "Mes1a6", "Anterior1a6", "Total1a6",
             Provisao("com vigência maior que 1 e menor que 6 meses."),
             Documentos("cujos riscos originais tenham vigência maior que 1 e menor que 6 meses"),
             QStringLiteral("Maior que 1 e menor que 6 meses")},
            {QStringLiteral("Maior que 6 e menor que 12 meses"), "Mes6a12", "Anterior6a12", "Total6a12",
             Provisao("com vigência maior que 6 e menor que 12 meses."),
             Documentos("cujos riscos originais tenham vigência maior que 6 e menor que 12 meses"),
             QStringLiteral("Maior que 6 e menor que 12 meses")},
            {QStringLiteral("12 meses"), "Mes1203", "Anterior1203", "Total12", Provisao("com 12 meses de vigência."),
             Documentos("cujos riscos originais tenham 12 meses de vigência"),
             QStringLiteral("12 Meses")},
            {QStringLiteral("Maior que 12 e menor que 24 meses"), "Mes12a24", "Anterior12a24", "Total12a24",
             Provisao("com vigência maior que 12 e menor que 24 meses."),
             Documentos("cujos riscos originais tenham vigência maior que 12 e menor que 24 meses"),
             QStringLiteral("Maior que 12 e menor que 24 meses")},
            {QStringLiteral("24 Meses"), "Mes24", "Anterior24", "Total24", Provisao("com 24 meses de vigência."),
             Documentos("cujos riscos originais tenham 24 meses de vigência"),
             QStringLiteral("24 Meses")},
            {QStringLiteral("Maior que 24 meses"), "MesMaior24", "AnteriorMaior24", "TotalMaior24",
             Provisao("maior que 24 meses de vigência."),
             Documentos("cujos riscos originais tenham vigência maior 24 meses"),
             QStringLiteral("Maior que 24 Meses")},
        },
        QStringLiteral("###,##0.00"),
        true};
    return g;
}

QString HintTotalMesVigencia()
{
    return Documentos("cujos riscos originais tenham início de vigência no próprio mês de emissão");
}

QString HintTotalAnteriorVigencia()
{
    return Documentos("cujos riscos originais tenham início de vigência anterior ao mês de emissão");
}

QString HintTotalVigencia()
{
    return QStringLiteral("Valor total dos documentos emitidos no mês para o ramo selecionado.");
}

// One pass over the buckets fills the bucket totals and two running sums; the grand total is the
// sum of those two. With Mes1 = 100, Anterior1 = 50, Mes12 = 30 and the rest empty: Total1 = 150,
// Total12 = 30, TotalMes = 130, TotalAnterior = 50 and Total = 180.
std::map<QString, vek::text::Decimal> TotaisMapasVigencia(const TGeracaoMapasVigencia &geracao,
                                                          const std::function<QVariant(const QString &)> &valor)
{
    using vek::text::Decimal;
    // Each figure becomes a decimal before any addition, so no sum passes through binary floating
    // point. valor is asked for both columns of each bucket and has to answer for every one of
    // those names.
    auto figura = [&](const QString &coluna) { return vek::sql::toDecimal(valor(coluna)); };
    std::map<QString, Decimal> totais;
    Decimal mes, anterior;
    for (const TBaldeVigencia &b : geracao.Baldes) {
        const Decimal m = figura(b.Mes), a = figura(b.Anterior);
        // The total's name is the key of the result: two buckets sharing a Total would overwrite
        // each other, and so would a bucket named like one of the three fixed keys set after the
        // loop.
        totais[b.Total] = m + a;
        mes += m;
        anterior += a;
    }
    totais[QStringLiteral("TotalMes")] = mes;
    totais[QStringLiteral("TotalAnterior")] = anterior;
    totais[QStringLiteral("Total")] = mes + anterior;
    return totais;
}

std::vector<TCampoVigencia> CamposMapasVigenciaDoMes(vek::sql::Connection &conexao, QDate mes)
{
    // The inner joins drop a field that has no catalogue entry or no validity row for the month.
    // DISTINCT compares the pair of id and title, so several matching validity rows still give one
    // entry. ORDER BY 2 means the second selected column; a column inserted before Titulo would
    // change the sorting.
    vek::data::DataSet q(conexao,
                         QStringLiteral("SELECT DISTINCT C.cmpID, CASE WHEN COALESCE(C.cmvTitulo, '') <> '' "
                                        "THEN C.cmvTitulo ELSE D.cmpTitulo END AS Titulo FROM CamposMapasVigencia C "
                                        "INNER JOIN bib_DefCampos D ON D.cmpID = C.cmpID "
                                        "INNER JOIN VigenciaCampos V ON V.cmpID = C.cmpID "
                                        "WHERE ")
                                        + CondicaoCampoVigente(QStringLiteral("V"), QStringLiteral(":mrfMesAno"))
                                        + QStringLiteral(" "
                                        "ORDER BY 2"));
    // The name must match the ":mrfMesAno" passed to CondicaoCampoVigente above, and the value has
    // to be bound before the open.
    DefineParametro(q, QStringLiteral("mrfMesAno"), mes, vek::FieldType::Date);
    q.open();
    std::vector<TCampoVigencia> campos;
    // The rows are copied into plain structs because q ends with this function. A month without
    // valid fields gives an empty list.
    for (q.first(); !q.eof(); q.next())
        campos.push_back({static_cast<int>(q.fieldByName(QStringLiteral("cmpID")).asInteger()),
                          q.fieldByName(QStringLiteral("Titulo")).asString()});
    return campos;
}

// The text names no bucket column, so it serves both generations; the figures are then picked by
// the names in the bucket table. An empty result means that the map has no row yet.
QString SqlMapaVigencia()
{
    return QStringLiteral("SELECT * FROM MapasVigencia WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                          "AND ramCodigo = :ramCodigo AND graCodigo = :graCodigo AND cmpID = :cmpID");
}
