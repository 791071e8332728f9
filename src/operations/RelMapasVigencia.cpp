/*
 * Prints the maps by period of validity, with one group for each line of business and, inside it,
 * a small table for each field of that line. The buckets in Geracao decide the columns, the names
 * of the stored figures and the mask, so one layout serves more than one generation of the map.
 * The outer query finds the lines; on each of them the sub-detail band reopens sqlCampos with the
 * line's codes. Page orientation has to be settled before the bands are laid out, since column
 * widths come from the band's width.
 */
#include "operations/RelMapasVigencia.h"

#include "frame/Global.h"
#include "frame/GradeCatalogo.h"
#include "frame/Vigencia.h"
#include "platform/report/Layout.h"

#include <algorithm>
#include <cmath>

namespace rpt = vek::report;

namespace relmapasvigencia_detail {

// A map counts when its field is one of the quadro's fields valid in the month.
const QString CampoValido =
    QStringLiteral("M.cmpID IN (SELECT C.cmpID FROM CamposMapasVigencia C "
                   "INNER JOIN bib_DefCampos D ON D.cmpID = C.cmpID "
                   "WHERE EXISTS (SELECT 1 FROM VigenciaCampos V WHERE V.cmpID = C.cmpID AND ")
    + CondicaoCampoVigente(QStringLiteral("V"), QStringLiteral(":mrfMesAno")) + QStringLiteral("))");

// The lines the company operates in the month, in force, that have a map of a
// valid field: a line whose maps are all of fields out of force prints nothing.
QString SqlRamos()
{
    // The call to arg applies to the last literal alone, as it binds tighter than the plus signs,
    // so the validity condition joined before it is not searched for placeholders. Both queries
    // use the same CampoValido, so a line that passes here has at least one field to print.
    return QStringLiteral("SELECT R.ramCodigo, R.graCodigo, R.ramNome FROM RamosSeguros R WHERE ")
           + CondicaoVigente(TCatalogoVigencia::Ramos, QStringLiteral("R"), QStringLiteral(":mrfMesAno"))
           + QStringLiteral(" AND EXISTS (SELECT 1 FROM RamosOperacao O WHERE O.entCodigo = :entCodigo "
                          "AND O.mrfMesAno = :mrfMesAno AND O.ramCodigo = R.ramCodigo AND O.graCodigo = R.graCodigo) "
                          "AND EXISTS (SELECT 1 FROM MapasVigencia M WHERE M.entCodigo = :entCodigo "
                          "AND M.mrfMesAno = :mrfMesAno AND M.ramCodigo = R.ramCodigo AND M.graCodigo = R.graCodigo "
                          "AND %1) ORDER BY R.ramCodigo, R.graCodigo")
        .arg(CampoValido);
}

QString SqlCampos()
{
    // All columns of the map are selected because the figures are looked up by the names given in
    // Geracao. The map's own title wins when it is filled in; a null or empty one falls back to
    // the title of the field definition.
    return QStringLiteral("SELECT M.*, CASE WHEN COALESCE(C.cmvTitulo, '') <> '' THEN C.cmvTitulo ELSE D.cmpTitulo END "
                          "AS Titulo FROM MapasVigencia M INNER JOIN CamposMapasVigencia C ON C.cmpID = M.cmpID "
                          "INNER JOIN bib_DefCampos D ON D.cmpID = M.cmpID WHERE M.entCodigo = :entCodigo "
                          "AND M.mrfMesAno = :mrfMesAno AND M.ramCodigo = :ramCodigo AND M.graCodigo = :graCodigo "
                          "AND %1 ORDER BY Titulo")
        .arg(CampoValido);
}

// The page: a column of row captions, then one column per bucket and the total.
constexpr double LarguraRotulos = 150;
constexpr double LarguraMinimaColuna = 90; // narrower columns turn the page
constexpr double AlturaLinha = 15;

const QString Mensagem = QStringLiteral("Não foram preenchidas informações sobre Mapas por Vigência.");

} // namespace relmapasvigencia_detail

TrptMapasVigencia::TrptMapasVigencia(const TGeracaoMapasVigencia &geracao)
    : TRelDadosMes(QStringLiteral("Relatório de Mapas por Vigência"), relmapasvigencia_detail::SqlRamos()),
      Geracao(geracao), sqlCampos(ConexaoBase, relmapasvigencia_detail::SqlCampos())
{
    namespace d = relmapasvigencia_detail;
    // One column per bucket plus the total at the right.
    const int colunas = int(Geracao.Baldes.size()) + 1;
    // The 10 is the left indent of the table. With 5 buckets there are 6 columns, which need 540
    // beside the captions, so a content width under 700 turns the page.
    if (qrBasico.page.contentWidth() - 10 - d::LarguraRotulos < colunas * d::LarguraMinimaColuna)
        DefinePaisagem();

    // Every total is computed on the field's row, an empty figure counting 0.
    QStringList totais;
    for (const TBaldeVigencia &b : Geracao.Baldes)
        totais << b.Total;
    // Totals of the two figure rows, then the grand total.
    totais << QStringLiteral("TotalMes") << QStringLiteral("TotalAnterior") << QStringLiteral("Total");
    for (const QString &total : std::as_const(totais))
        sqlCampos.addCalculatedField(
            total,
            [this, total](const rpt::DataSource &ds) -> QVariant {
                // All the totals of the row are worked out and the requested one is picked, so
                // each name registered above must be among those TotaisMapasVigencia returns. The
                // name is captured by value because the lambda outlives the loop.
                return QVariant::fromValue(
                    TotaisMapasVigencia(Geracao, [&ds](const QString &c) { return ds.value(c); }).at(total));
            },
            vek::FieldType::Float);
    AbreDados();

    qrgRamo = qrBasico.addGroup(QStringLiteral("qrgRamo"), 24, QString());
    // The slash keeps pairs of codes apart: 1 with 23 gives 1/23 and 12 with 3 gives 12/3, where
    // plain joining would give 123 for both and merge two groups.
    qrgRamo->groupExpression = [this] {
        return QVariant(qryDados.value(QStringLiteral("graCodigo")).toString() + QLatin1Char('/') +
                        qryDados.value(QStringLiteral("ramCodigo")).toString());
    };
    RotuloRelatorio(qrgRamo, QStringLiteral("lblRamo"), QRectF(0, 6, 40, d::AlturaLinha), QStringLiteral("Ramo:"));
    DadoRelatorio(qrgRamo, QStringLiteral("dbRamNome"), QRectF(42, 6, 600, d::AlturaLinha), &qryDados,
                  QStringLiteral("ramNome"))
        ->font.setBold(true);
    MontaCampo();
}

// Binds the line on which qryDados currently stands, so it has to run anew for each line;
// MontaCampo hooks it to the band's beforeRows for that.
void TrptMapasVigencia::AbreCampos()
{
    DefineParametro(sqlCampos, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(sqlCampos, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::DateTime);
    DefineParametro(sqlCampos, QStringLiteral("ramCodigo"), qryDados.value(QStringLiteral("ramCodigo")),
                    vek::FieldType::String);
    DefineParametro(sqlCampos, QStringLiteral("graCodigo"), qryDados.value(QStringLiteral("graCodigo")),
                    vek::FieldType::String);
    sqlCampos.open();
}

void TrptMapasVigencia::MontaCampo()
{
    namespace d = relmapasvigencia_detail;
    // The height starts at 0 and is set at the end, once the caption lines and rows have been
    // placed.
    qrbCampo = qrBasico.addBand(rpt::BandType::SubDetail, QStringLiteral("qrbCampo"), 0);
    qrbCampo->dataSource = &sqlCampos;
    qrbCampo->beforeRows = [this](rpt::Band &) { AbreCampos(); };
    const double largura = qrbCampo->width();

    RotuloRelatorio(qrbCampo, QStringLiteral("lblCampo"), QRectF(10, 2, 45, d::AlturaLinha), QStringLiteral("Campo:"));
    DadoRelatorio(qrbCampo, QStringLiteral("dbTitulo"), QRectF(57, 2, largura - 57, d::AlturaLinha), &sqlCampos,
                  QStringLiteral("Titulo"));

    // The captions over the figure columns, wrapped to the column's width.
    QStringList captions;
    for (const TBaldeVigencia &b : Geracao.Baldes)
        captions << b.Coluna;
    captions << QStringLiteral("Total:");
    const double x0 = 10 + d::LarguraRotulos;
    // The caption list ends with the total, so the divisor is at least 1. A band 700 wide with 5
    // buckets gives (700 - 160) / 6 = 90; rounding down keeps the last column inside the band.
    const double coluna = std::floor((largura - x0) / captions.size());
    const QFont fonte = rpt::designFont(QStringLiteral("Arial"), 8, true);
    int linhas = 1;
    // The caption with the most lines sets the height for all. The width measured is the one the
    // labels receive, the column less a gap of 4; measuring another would make the text wrap
    // differently from the space reserved.
    for (const QString &c : std::as_const(captions))
        linhas = std::max(linhas, int(rpt::wrapText(fonte, c, coluna - 4).size()));
    const double yTitulos = 22, alturaTitulos = linhas * d::AlturaLinha;
    for (int k = 0; k < captions.size(); ++k) {
        rpt::Item *t = RotuloRelatorio(qrbCampo, QStringLiteral("lblColuna%1").arg(k + 1),
                                       QRectF(x0 + k * coluna, yTitulos, coluna - 4, alturaTitulos), captions[k]);
        t->wordWrap = true;
        t->alignment = Qt::AlignRight | Qt::AlignBottom;
    }
    qrbCampo->addShape(QStringLiteral("shpTitulos"), QRectF(10, yTitulos + alturaTitulos + 1, largura - 10, 1),
                       rpt::ShapeKind::HorizontalLine);

    // Three rows: figures issued in the month, before it, and the bucket totals.
    struct Linha {
        const char *nome, *rotulo;
        // Pointer to the bucket member that holds the field name for this row, so a single loop
        // can fill all three rows.
        QString TBaldeVigencia::*coluna;
        const char *total;
    };
    const Linha linhasTabela[] = {{"Mes", "No mês de Emissão", &TBaldeVigencia::Mes, "TotalMes"},
                                  {"Anterior", "Anterior ao mês de Emissão", &TBaldeVigencia::Anterior, "TotalAnterior"},
                                  {"Total", "Total", &TBaldeVigencia::Total, "Total"}};
    // With captions of two lines the rule falls at 22 + 30 + 1 = 53 and the first row at 56; the
    // rows then stand at 56, 71 and 86, and the band ends up 109 high.
    double y = yTitulos + alturaTitulos + 4;
    for (const Linha &l : linhasTabela) {
        RotuloRelatorio(qrbCampo, QStringLiteral("lbl") + QLatin1String(l.nome),
                        QRectF(10, y, d::LarguraRotulos, d::AlturaLinha), QString::fromUtf8(l.rotulo), false);
        QStringList campos;
        for (const TBaldeVigencia &b : Geracao.Baldes)
            campos << b.*l.coluna;
        // Added last to match the order of the captions, so the same index gives the same column
        // in both loops.
        campos << QLatin1String(l.total);
        for (int k = 0; k < campos.size(); ++k) {
            // The first two rows show stored columns ending in a computed total; the third is made
            // up entirely of the computed fields registered in the constructor.
            rpt::Item *v = DadoRelatorio(qrbCampo, QStringLiteral("db") + campos[k], QRectF(x0 + k * coluna, y, coluna - 4, d::AlturaLinha),
                                         &sqlCampos, campos[k], Geracao.MascaraRelatorio);
            v->alignment = Qt::AlignRight | Qt::AlignTop;
        }
        y += d::AlturaLinha;
    }
    qrbCampo->height = y + 8;
}

namespace relmapasvigencia_detail {

// The class alone selects the generation, so it must be constructible without arguments. Building
// it already opens the lines' query, and when that is empty the message is used in place of a
// report.
template <class Relatorio>
void Imprime(bool Preview)
{
    Relatorio rel;
    ImprimeSeHouverDados(rel, Preview, Mensagem);
}

} // namespace relmapasvigencia_detail

void ImprimeMapasVigencia(bool Preview)
{
    relmapasvigencia_detail::Imprime<TrptMapasVigencia>(Preview);
}

void ImprimeMapasVigencia2003(bool Preview)
{
    relmapasvigencia_detail::Imprime<TrptMapasVigencia2003>(Preview);
}
