/*
 * Edits a rating row whose agency and rating are free text bound straight to the record, so there
 * are no lists to load and no dependence between the two boxes.
 */
#include "registry/CadastraisRatingRessegDemaisDet.h"

#include "platform/data/DataControls.h"

TfrmCadastraisRessegDemaisDet::TfrmCadastraisRessegDemaisDet(QWidget *owner) : TfrmDetalheCadastral(owner)
{
    setObjectName(QStringLiteral("frmCadastraisRessegDemaisDet"));
    setWindowTitle(QStringLiteral("Rating "));
    edtAgencia = AdicionaCampo<vek::data::DBEdit>(QStringLiteral("edtAgencia"), QStringLiteral("Agência Rating:"),
                                                  QStringLiteral("rrdAgenciaRating"));
    edtRating = AdicionaCampo<vek::data::DBEdit>(QStringLiteral("edtRating"), QStringLiteral("Rating:"),
                                                 QStringLiteral("rrdRating"));
}

void TfrmCadastraisRessegDemaisDet::FormShow()
{
    // Only a row being inserted takes a new rrdSeq; an existing row keeps the number it is stored
    // under.
    if (Inserindo())
        NovaChave(TSequenciaCadastral::RatingRessegDemais, QStringLiteral("rrdSeq"));
}
