/*
 * Turns the engine's error text into the message shown to the user. A QSqlError is first reduced
 * to one text, errorSentence picks a Portuguese sentence by searching that text for known English
 * phrases, and withDetail appends the text itself. The choice rests on the wording alone, except
 * in isDiskFull, which looks at the result code.
 */
#include "platform/sql/Errors.h"

#include <QRegularExpression>
#include <QSqlError>
#include <sqlite3.h>

namespace vek::sql {

namespace errors_detail {

// Both the separator withDetail writes and the sign by which userErrorMessage knows a finished
// message, so the two must share it.
const QLatin1String DetailMark("\n\nDetalhe: ");

// The first line of the engine's text that follows a prefix ("no such table: X" -> "X").
QString after(const QString &text, const QString &prefix)
{
    // The prefix must occur in the text, colon included. In "UNIQUE constraint failed: T.c" it
    // starts at 0 and has 25 characters, so the rest is " T.c", trimmed to "T.c".
    const qsizetype at = text.indexOf(prefix, 0, Qt::CaseInsensitive);
    return text.mid(at + prefix.size()).section(QLatin1Char('\n'), 0, 0).trimmed();
}

bool has(const QString &text, const char *part)
{
    return text.contains(QLatin1String(part), Qt::CaseInsensitive);
}

} // namespace errors_detail

QString errorSentence(const QString &engineText)
{
    namespace d = errors_detail;
    const QString &t = engineText;
    // The first match wins, so the order of these tests matters where one phrase is part of
    // another.
    if (d::has(t, "readonly database"))
        return QStringLiteral("A base de dados não pode ser gravada: o arquivo é somente leitura ou o seu diretório "
                              "não permite escrita.");
    // Two tests, because the word "table" in the second text keeps the first phrase from matching
    // it.
    if (d::has(t, "database is locked") || d::has(t, "database table is locked"))
        return QStringLiteral("A base de dados está em uso por outro programa. Tente novamente em alguns instantes.");
    if (d::has(t, "UNIQUE constraint failed"))
        return QStringLiteral("Já existe um registro com os mesmos valores de %1.")
            .arg(d::after(t, QStringLiteral("UNIQUE constraint failed:")));
    if (d::has(t, "FOREIGN KEY constraint failed"))
        return QStringLiteral("A gravação foi recusada porque deixaria dados sem o registro a que se referem.");
    if (d::has(t, "NOT NULL constraint failed"))
        return QStringLiteral("O campo %1 é obrigatório e ficou vazio.")
            .arg(d::after(t, QStringLiteral("NOT NULL constraint failed:")));
    if (d::has(t, "CHECK constraint failed"))
        return QStringLiteral("Um valor não é aceito pela regra %1 da base de dados.")
            .arg(d::after(t, QStringLiteral("CHECK constraint failed:")));
    // Must stay below the UNIQUE, FOREIGN KEY, NOT NULL and CHECK tests: their texts contain this
    // phrase too, and would lose their own sentence and the name of the column or rule.
    if (d::has(t, "constraint failed"))
        return QStringLiteral("A operação não respeita uma restrição da base de dados.");
    if (d::has(t, "no such table"))
        return QStringLiteral("A tabela %1 não existe na base de dados.").arg(d::after(t, QStringLiteral("no such table:")));
    if (d::has(t, "no such column"))
        return QStringLiteral("A coluna %1 não existe na base de dados.").arg(d::after(t, QStringLiteral("no such column:")));
    if (d::has(t, "syntax error") || d::has(t, "incomplete input"))
        return QStringLiteral("O comando SQL tem um erro de sintaxe.");
    if (d::has(t, "file is not a database") || d::has(t, "malformed"))
        return QStringLiteral("O arquivo não é uma base de dados válida ou está danificado.");
    if (d::has(t, "unable to open database"))
        return QStringLiteral("Não foi possível abrir o arquivo da base de dados.");
    if (d::has(t, "disk is full"))
        return QStringLiteral("Não há espaço no disco para gravar a base de dados.");
    if (d::has(t, "disk I/O error"))
        return QStringLiteral("Erro de leitura ou gravação no disco da base de dados.");
    if (d::has(t, "interrupted"))
        return QStringLiteral("A operação na base de dados foi interrompida.");
    // Reached by an empty or unknown text; userErrorMessage still shows an unknown one as the
    // detail.
    return QStringLiteral("A base de dados recusou a operação.");
}

QString withDetail(const QString &sentence, const QString &detail)
{
    // A detail of blanks alone counts as none, so no heading is left with nothing under it.
    const QString d = detail.trimmed();
    return d.isEmpty() ? sentence : sentence + errors_detail::DetailMark + d;
}

QString userErrorMessage(const QString &engineText)
{
    // Lets a message pass through several layers without gaining a second sentence and a nested
    // detail.
    if (engineText.contains(errors_detail::DetailMark))
        return engineText;
    return withDetail(errorSentence(engineText), engineText);
}

QString engineText(const QSqlError &error)
{
    // The engine's own words when it gave some; the driver's otherwise.
    const QString engine = error.databaseText().trimmed();
    return engine.isEmpty() ? error.text() : engine;
}

bool isDiskFull(int code)
{
    // The low byte of an extended code is its primary code: SQLITE_IOERR_READ, 266, gives 10
    // (SQLITE_IOERR), not 13 (SQLITE_FULL). A code of -1 gives 255, so it is not taken for a full
    // disk.
    return (code & 0xff) == SQLITE_FULL;
}

QString userErrorMessage(const QSqlError &error)
{
    return userErrorMessage(engineText(error));
}

} // namespace vek::sql
