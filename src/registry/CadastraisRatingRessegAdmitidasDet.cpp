/*
 * Edits one rating row in which the ratings on offer depend on the agency chosen. The agency is
 * always taken from the record's rraAgenciaRating field, not from the box, and serves as the
 * parameter of the ratings query. Showing the window, choosing an agency and moving with the
 * navigator all end in CarregaRatings, so the second box lists the ratings of the agency in the
 * row. A rating that the new list does not hold is cleared, but only while the row is being
 * edited.
 */
#include "registry/CadastraisRatingRessegAdmitidasDet.h"

#include "frame/Global.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Dialogs.h"


TfrmCadastraisRessegAdmitidasDet::TfrmCadastraisRessegAdmitidasDet(QWidget *owner) : TfrmDetalheCadastral(owner)
{
    setObjectName(QStringLiteral("frmCadastraisRessegAdmitidasDet"));
    setWindowTitle(QStringLiteral("Rating "));

    sqlAgencias = Lista(QStringLiteral("SELECT * FROM AgenciasRating\nORDER BY \nagrNome"));
    srcAgencias = Fonte(sqlAgencias);
    sqlRating = Lista(QStringLiteral("Select * from TiposRating\nwhere agrID =:Agencia\norder by RatDescricao"));
    srcRating = Fonte(sqlRating);

    cmbAgencia = CaixaLista(QStringLiteral("cmbAgencia"), QStringLiteral("Agência:"), QStringLiteral("rraAgenciaRating"),
                            srcAgencias, QStringLiteral("agrID"), QStringLiteral("agrNome"));
    cmbRating = CaixaLista(QStringLiteral("cmbRating"), QStringLiteral("Rating:"), QStringLiteral("rraRating"), srcRating,
                           QStringLiteral("ratID"), QStringLiteral("ratDescricao"));
    vek::ui::connectGuarded(cmbAgencia, &vek::data::DBLookupComboBox::keyValueChanged, this,
                            [this] { cmbAgenciaClick(); });
}

void TfrmCadastraisRessegAdmitidasDet::FormShow()
{
    sqlAgencias->open();
    AjustaLinhas(cmbAgencia, sqlAgencias->recordCount(), 5);
    // A row in edit goes through the same steps as a change of agency, so a stored rating that its
    // agency no longer lists is cleared as soon as the window shows.
    if (Dados()->state() == vek::data::DataSetState::Edit) {
        cmbAgenciaClick();
    } else {
        // A new row has no agency yet; a row shown reads the ratings of its own agency.
        CarregaRatings();
    }
    if (Inserindo()) {
        // The rating box stays closed until cmbAgenciaClick finds that the chosen agency has
        // ratings.
        Habilita(cmbRating, false);
        NovaChave(TSequenciaCadastral::RatingRessegAdmitidas, QStringLiteral("rraSEQ"));
    }
}

void TfrmCadastraisRessegAdmitidasDet::CarregaRatings()
{
    // Closing first makes the open below run the query again with the new parameter. With a null
    // agency the comparison matches no row and the list comes out empty.
    sqlRating->close();
    DefineParametro(*sqlRating, QStringLiteral("Agencia"), Dados()->fieldByName(QStringLiteral("rraAgenciaRating")).value(),
                    vek::FieldType::Integer);
    sqlRating->open();
}

void TfrmCadastraisRessegAdmitidasDet::cmbAgenciaClick()
{
    CarregaRatings();
    AjustaLinhas(cmbRating, sqlRating->recordCount(), 6);
    const bool temRatings = !sqlRating->isEmpty();
    Habilita(cmbRating, temRatings);
    vek::data::Field &rating = Dados()->fieldByName(QStringLiteral("rraRating"));
    // An invalid lookup result means that the loaded list has no such ratID, so the rating belongs
    // to another agency.
    if (Editando() && !rating.isNull()
        && !sqlRating->lookup(QStringLiteral("ratID"), rating.value(), QStringLiteral("ratID")).isValid())
        rating.clear();
}

void TfrmCadastraisRessegAdmitidasDet::VerificaGravacao()
{
    const TFalhaCadastro falha =
        VerificaRatingResseguradora(Dados()->fieldByName(QStringLiteral("rraAgenciaRating")).value(),
                                    Dados()->fieldByName(QStringLiteral("rraRating")).value());
    if (falha.Falha())
        Recusa(falha);
}

void TfrmCadastraisRessegAdmitidasDet::NavegadorClicado()
{
    if (Editando())
        return;
    // Outside an edit the row shown may have changed, so its ratings are read again before both
    // boxes are closed to input.
    CarregaRatings();
    Habilita(cmbAgencia, false);
    Habilita(cmbRating, false);
}
