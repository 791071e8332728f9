#pragma once

// What the user reads when the database refuses something: a Portuguese
// sentence saying what failed, then the engine's own text as detail, for
// whoever has to find the cause.

#include <QString>

class QSqlError;

namespace vek::sql {

// The sentence for an error text of the engine ("UNIQUE constraint failed: T.c").
QString errorSentence(const QString &engineText);
// "<sentence>\n\nDetalhe: <detail>"; the sentence alone when there is no detail.
QString withDetail(const QString &sentence, const QString &detail);
// The sentence for the engine's text, with that text as detail. A text that
// already is such a message comes back unchanged.
QString userErrorMessage(const QString &engineText);
QString userErrorMessage(const QSqlError &error);
// The engine's text of an error of the driver (the driver's own when the engine gave none).
QString engineText(const QSqlError &error);
// The engine's result code (primary or extended) says that the disk had no
// room for what was written.
bool isDiskFull(int code);

} // namespace vek::sql
