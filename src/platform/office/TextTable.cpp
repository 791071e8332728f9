/*
 * Builds the tab-separated text of a table in one string and puts plain text on the application's
 * clipboard.
 */
#include "platform/office/TextTable.h"

#include <QClipboard>
#include <QGuiApplication>

namespace vek::office {

QString toTabSeparated(const TextTable &table)
{
    QString text;
    auto line = [&text](const QStringList &cells) {
        for (const QString &c : cells) {
            text += c;
            text += QLatin1Char('\t');
        }
        text += QLatin1String("\r\n");
    };
    line(table.captions);
    for (const QStringList &row : table.rows)
        line(row);
    return text;
}

void copyToClipboard(const QString &text)
{
    // With no clipboard to write to, the text is dropped and the caller is not told.
    if (QClipboard *c = QGuiApplication::clipboard())
        c->setText(text);
}

} // namespace vek::office
