/*
 * Opens a catalogue grid form over the table ValoresReservaEx, keyed by company and month; the
 * constructor hands the table and keys to TfrmGradeQuadro and sets the quadro.
 */
#include "operations/ReservaExemplo.h"

#include "frame/FormVEK.h"
#include "frame/GradeCatalogo.h"
#include "frame/QuadrosVigentes.h"

#include <QString>

namespace reservaexemplo_detail {
TGradeCatalogo Grade()
{
    TGradeCatalogo g;
    g.Tabela = QStringLiteral("ValoresReservaEx");
    g.Chaves = {QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno")};
    return g;
}
} // namespace reservaexemplo_detail

TfrmReservaExemplo::TfrmReservaExemplo(QWidget *owner) : TfrmGradeQuadro(owner, reservaexemplo_detail::Grade())
{
    setObjectName(QStringLiteral("frmReservaExemplo"));
    setWindowTitle(TituloQuadro(QuadroReservaExemplo));
    // The title, the base quadro and the validation list use one constant and must agree.
    QuadroBase = QuadroReservaExemplo;
    ValidaQuadros = QString::number(QuadroReservaExemplo);
}

TfrmReservaExemplo *AbreReservaExemplo()
{
    TfrmReservaExemplo *frm = AbreUnico<TfrmReservaExemplo>();
    MostraMDI(frm);
    return frm;
}
