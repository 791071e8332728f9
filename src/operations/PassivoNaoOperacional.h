#pragma once

// The data of the non-operating liabilities (Quadro 22PN, quadro id 317): its
// fields in force, the values each box writes at once, the two values the
// system computes from the liabilities of Quadro 22P, and the justification
// of a parcel. The balance-sheet window builds the page over these.

#include "platform/text/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace vek::sql {
class Connection;
}

constexpr int QuadroPassivoNaoOperacional = 317;

// One field of the quadro in force in the month, with the company's value.
struct TCampoPassivo {
    int CmpID = 0;
    QString Nome;
    QString Titulo;
    QString Ajuda;
    bool Comum = false;   // takes a justification
    QVariant Valor;       // the stored value, Null when there is none
};

// The fields of quadro 317 in force in the month (their period and a
// version of the quadro in force with the same catalogue version), by
// number, with the company's values of plan situation "N".
QList<TCampoPassivo> CamposPassivoNaoOperacional(vek::sql::Connection &conexao, const QString &empresa, QDate mes);

// The stored value of a field (plan situation "N"), Null when there is none.
QVariant ValorBalanco(vek::sql::Connection &conexao, const QString &empresa, QDate mes, int cmpID);
// Stores one value of the company and month at once (plan situation "N"):
// updates the row when there is one, inserts it otherwise.
void GravaValorBalanco(vek::sql::Connection &conexao, const QString &empresa, QDate mes, int cmpID, double valor);

// Fields whose value the system computes: 6524 (the operating liabilities)
// and 6525 (the non-operating liabilities).
bool CampoCalculadoPassivo(int cmpID);
// 6524 = 3333 + 6151; 6525 = 1600 - 3333 - 6151, over the stored values of
// the month whatever their plan situation, a missing value counting 0 (so
// the result is 0 when none is stored); 0 for any other field.
double CalculaValorBalanco(vek::sql::Connection &conexao, const QString &empresa, QDate mes, int cmpID);
// The same as summed, every cent kept (what a refusal quotes).
vek::text::Decimal CalculaDecimalBalanco(vek::sql::Connection &conexao, const QString &empresa, QDate mes, int cmpID);

// A computed field as the page shows it: its value computed now and stored
// when the stored one differs; a value wider than the field holds (13 digits
// before the comma) is not stored: the stored value stays, and is shown, and
// Recusa says why ("O valor '...' excede o tamanho do campo: ...").
struct TCalculadoPassivo {
    QVariant Valor; // what the box shows
    QString Recusa;
};
TCalculadoPassivo AtualizaCalculadoPassivo(vek::sql::Connection &conexao, const QString &empresa, QDate mes, int cmpID);

// The justification of a parcel, as the dialog opens it: the stored text, or
// an empty text after inserting the row when there was none.
QString AbreJustificativaPassivo(vek::sql::Connection &conexao, const QString &empresa, QDate mes, int cmpID);
void GravaJustificativaPassivo(vek::sql::Connection &conexao, const QString &empresa, QDate mes, int cmpID,
                               const QString &texto);

// The caption of a row: the title followed by dots up to 122 characters.
QString RotuloCampoPassivo(const QString &titulo);
