/*
 * Adds a single bold, centred line of text to the shared validation report for the current company
 * and month; the print function uses a temporary report object that lives only for that call.
 */
#include "validation/RelNadaConsta.h"

#include "frame/Global.h"

TRptNadaConsta::TRptNadaConsta()
    : TRptValidacaoBase(QStringLiteral("Relatório de Cruzamento de dados"), EmpresaAtual, MesAnoAtual)
{
    namespace rpt = vek::report;
    rpt::Band *det = qrBasico.addBand(rpt::BandType::Detail, QStringLiteral("qrbDetalhe"), 40);
    rpt::Item *texto = det->addLabel(QStringLiteral("lblNadaConsta"), QRectF(0, 12, det->width(), 18),
                                     QStringLiteral("Não há erros de validação."));
    texto->font = rpt::designFont(QStringLiteral("Arial"), 10, true);
    texto->alignment = Qt::AlignCenter;
}

void ImprimeNadaConsta()
{
    TRptNadaConsta rel;
    rel.Imprime(false);
}
