#pragma once

// A table of texts as the exports of the grids take it, and the two plain-text
// forms of it: tab-separated text for the clipboard and an HTML page.

#include <QList>
#include <QString>
#include <QStringList>

namespace vek::office {

struct TextTable {
    QString title;               // the HTML page's title
    QStringList captions;        // one per column
    QList<QStringList> rows;     // each as long as captions
};

// The header line, then one line per row: every cell followed by a tab, every
// line ended by CR LF (so each line ends with a tab before its CR LF).
QString toTabSeparated(const TextTable &table);

// Replaces the clipboard's contents with a plain text.
void copyToClipboard(const QString &text);

} // namespace vek::office
