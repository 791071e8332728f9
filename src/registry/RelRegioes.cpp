/*
 * Draws the regions page as a single header band rather than a list. The constructor opens the
 * data first, then fixes the process number and the colour of the eight boxes from the first row,
 * so nothing is recalculated per row.
 */
#include "registry/RelRegioes.h"

#include "platform/sql/Values.h"

namespace rpt = vek::report;

TRptRegioes::TRptRegioes()
    : TRelDadosMes(QStringLiteral("Quadro 1 - Dados Cadastrais - Regiões"),
                    QStringLiteral("select r.rgonumprocesso, r.rgoregiao1, r.rgoregiao2, r.rgoregiao3, r.rgoregiao4,\n"
                                   "  r.rgoregiao5, r.rgoregiao6, r.rgoregiao7, r.rgoregiao8, e.entcodigo, e.mrfmesano, e.entnome\n"
                                   "from Regioes r, entidades e\n"
                                   "where r.entcodigo = :entCodigo\n"
                                   "and e.entcodigo = r.entcodigo and e.mrfmesano = r.mrfmesano\n"
                                   "and r.mrfmesano = :mrfMesAno"))
{
    AbreDados();

    // At the top of the page, from the first row.
    qrbRegioes = qrBasico.addBand(rpt::BandType::ColumnHeader, QStringLiteral("qrbRegioes"), 60);
    CamposRelatorio(qrbRegioes, &qryDados, {{"Núm. do Processo:", "rgoNumProcesso", 0, 6, 110, 200}});
    // With no row the field reads below are skipped and the boxes stay white.
    const bool vazio = qryDados.isEmpty(); // also goes to the first row
    for (int i = 0; i < 8; ++i) {
        const QString n = QString::number(i + 1);
        // Two rows of four boxes: i = 5 (region 6) lands at x = 1 * 170 and y = 30 + 18 = 48. The
        // number i + 1 also forms the field name, rgoRegiao6.
        const double x = (i % 4) * 170, y = 30 + (i / 4) * 18;
        shpRegiao[i] = qrbRegioes->addShape(QStringLiteral("shpRegiao") + n, QRectF(x, y, 12, 12), rpt::ShapeKind::Rectangle);
        const bool opera = !vazio && vek::sql::toBool(qryDados.value(QStringLiteral("rgoRegiao") + n));
        shpRegiao[i]->brush = QBrush(opera ? Qt::black : Qt::white);
        RotuloRelatorio(qrbRegioes, QStringLiteral("lblRegiao") + n, QRectF(x + 18, y - 1, 120, 15),
                        QStringLiteral("REGIÃO ") + n);
    }
}

void ImprimeRegioes(bool Preview)
{
    TRptRegioes rel;
    ImprimeSeHouverDados(rel, Preview, MensagemQuadro1(QStringLiteral("Regiões.")));
}
