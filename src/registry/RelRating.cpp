/*
 * Lists the month's ratings with the agency and rating names taken from their own tables, and goes
 * through ImprimeSeHouverDados with a message naming the list.
 */
#include "registry/RelRating.h"

// The inner joins leave out a rating whose agency or rating type has no matching row.
TRptRating::TRptRating()
    : TRelCadastral(QStringLiteral("Quadro 1 - Dados Cadastrais -  Rating"),
                    QStringLiteral("SELECT R.*, A.agrNome, T.ratDescricao\n"
                                   "FROM RatingRessegAdmitidas R\n"
                                   "INNER JOIN AgenciasRating A ON A.agrID = R.rraAgenciaRating\n"
                                   "INNER JOIN TiposRating T ON T.ratID = R.rraRating\n"
                                   "WHERE R.entCodigo = :entCodigo AND R.mrfMesAno = :mrfMesAno\n"
                                   "ORDER BY A.agrNome"))
{
    AbreDados();
    DefineLista({{"Agência:", "agrNome", 0, 400}, {"Rating:", "ratDescricao", 420, 290}});
}

void ImprimeRating(bool Preview)
{
    TRptRating rel;
    ImprimeSeHouverDados(rel, Preview, MensagemQuadro1(QStringLiteral("Rating.")));
}
