#pragma once

// The company's own register of occasional reinsurers and their ratings
// (quadro 67), apart from the windows: numbering, the month/year of
// incorporation, the country list, the delete guard, the agencies' grades.

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace vek::sql {
class Connection;
}

// An occasional reinsurer is known to the rest of the system as this plus its rseID.
constexpr int BaseRsgIDEventual = 900000;

inline constexpr char MsgMesAnoInvalido[] = "Valor inválido. O formato esperado para o dado é Mês/Ano";
inline constexpr char MsgNomeResseguradorVazio[] = "O campo \"Ressegurador\" deve ser preenchido.";
inline constexpr char MsgResseguradoraOperada[] =
    "Esta resseguradora eventual não pode ser excluída, pois a empresa opera com ela em um ou mais meses "
    "(Operações com Resseguradoras).";

// The number of a new occasional reinsurer: the company's largest plus 1 (1 for the first).
int ProximoRseID(vek::sql::Connection &conexao, const QString &empresa);

// The month/year edit: nothing typed (empty, only blanks or the mask's
// placeholders) gives no date, so the stored one stays; "mm/yyyy" gives the
// first day of that month; anything else throws EVekError with MsgMesAnoInvalido.
std::optional<QDate> LeMesAno(const QString &texto);
QString FormataMesAno(QDate data);   // "mm/yyyy"; empty for no date

// The countries offered: all but the home country, whatever the case of its
// name, in their display order. Bind :pais to PaisExcluido.
QString SqlPaisesSemBrasil();
inline constexpr char PaisExcluido[] = "BRASIL";

// Whether some month of OperacaoResseguradoras names the company's occasional reinsurer.
bool ResseguradoraEventualOperada(vek::sql::Connection &conexao, const QString &empresa, int rseID);

// The grades of every agency, by the text of its agrID, in their order.
using TGrausRating = QHash<QString, QStringList>;
TGrausRating LeGrausRating(vek::sql::Connection &conexao);
// A rating typed for an agency is valid when it is one of its grades, exactly (case matters).
bool RatingValido(const TGrausRating &graus, const QString &agrID, const QString &rating);
QString MsgRatingInvalido(const QString &rating);
// The hint of an agency's rating edit.
QString DicaRating(const QStringList &graus);
