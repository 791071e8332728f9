#pragma once

// Texts of the string grids: the one-line form in which a cell keeps its
// value, the grid's text comparison and its word wrap.

#include <QString>
#include <QStringList>

// The value in one line: split at CR LF, CR or LF; a line holding a character
// of code 32 or less, a double quote or a comma goes between double quotes
// (inner quotes doubled); lines joined with ",".
QString CodificaCelula(const QString &valor);
// Back from the one-line form; the lines come back joined with CR LF.
QString DecodificaCelula(const QString &texto);

// Compares character by character, the letters A to Z without regard to case,
// every other character by its code (accented letters after Z); a text that is
// a prefix of the other comes first. Negative, zero or positive.
int ComparaTextoGrade(const QString &a, const QString &b);

// Wraps a text so that no line holds more than maxCaracteres characters where
// it can: a line breaks after a tab, blank, "-" or "."; line breaks already in
// the text stay. The lines are returned without their breaks.
QStringList QuebraTexto(const QString &texto, int maxCaracteres);
