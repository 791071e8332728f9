/*
 * Shows an HTML file in a rich-text window when the desktop does not open it. openHtmlFile tries
 * the desktop first and otherwise creates an HtmlViewer, which decodes the file, passes it through
 * legibleHtml and gives the result to a text browser. legibleHtml reads the page once from left to
 * right, keeping a stack of open tables whose offsets point into the output, so that misplaced
 * content can be inserted before a table and empty rows cut off again. Printing works on the
 * browser's document, so it prints the repaired page.
 */
#include "platform/ui/HtmlViewer.h"

#include "platform/report/Output.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <vector>

namespace vek::ui {

namespace htmlviewer_detail {

// A table being read: where its start tag stands in the output (what is
// moved out of it goes there), and whether a row and a cell are open.
struct OpenTable {
    // An offset into the output, not the input; it moves forward with each piece inserted before
    // the table.
    qsizetype start = 0;
    qsizetype rowStart = 0; // where the open row's start tag stands
    bool rowOpen = false;
    bool cellOpen = false;
    // "td" or "th", so that the end tag written later matches the start tag.
    QString cellTag;
};

bool isChecked(const QString &tag)
{
    // The space required before the word keeps a name such as "data-checked" from counting.
    static const QRegularExpression checked(QStringLiteral("\\schecked\\b"), QRegularExpression::CaseInsensitiveOption);
    return checked.match(tag).hasMatch();
}

bool isCheckBox(const QString &tag)
{
    static const QRegularExpression type(QStringLiteral("\\btype\\s*=\\s*[\"']?checkbox\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return type.match(tag).hasMatch();
}

// A row a browser does not show: its cells hold no text, picture or field.
bool isEmptyRow(const QString &row)
{
    // These show something although they hold no text, so they are looked for before the tags are
    // stripped.
    static const QRegularExpression shown(QStringLiteral("<(img|input|select|textarea|hr)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (shown.match(row).hasMatch())
        return false;
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    // An "&nbsp;" is still text here, so a row holding just that entity is kept.
    return QString(row).remove(tag).trimmed().isEmpty();
}

} // namespace htmlviewer_detail

QString legibleHtml(const QString &html)
{
    using htmlviewer_detail::OpenTable;
    // Group 1 tells an end tag from a start tag and group 2 is the name. Attributes need a space
    // after the name and run to the first ">".
    static const QRegularExpression tagPattern(QStringLiteral("<(/?)([A-Za-z][A-Za-z0-9]*)(?:\\s[^>]*)?/?>"));
    QString out;
    out.reserve(html.size() + html.size() / 8);
    std::vector<OpenTable> tables;
    int looseCells = 0; // cells outside any table, written as blocks

    // Looks at the innermost table alone, and is false when no table is open.
    const auto outsideCell = [&tables] { return !tables.empty() && !tables.back().cellOpen; };
    // What a table holds outside its cells is shown before it, in its order.
    const auto write = [&](const QString &s) {
        if (!outsideCell()) {
            out += s;
            return;
        }
        // With "<table>" at offset 0, writing "x" gives "x<table>" and start 1; "y" then goes in
        // at 1 and gives "xy<table>". The row offset shifts by the same length, or cutting an
        // empty row would cut at the wrong place. Enclosing tables begin earlier in the output, so
        // their offsets stay valid.
        OpenTable &t = tables.back();
        out.insert(t.start, s);
        t.start += s.size();
        t.rowStart += s.size();
    };
    // This and the two helpers below need an open table. Closing a cell or row that is not open
    // writes nothing, so callers need not check.
    const auto closeCell = [&] {
        OpenTable &t = tables.back();
        if (t.cellOpen)
            out += QStringLiteral("</") + t.cellTag + QLatin1Char('>');
        t.cellOpen = false;
    };
    const auto closeRow = [&] {
        closeCell();
        OpenTable &t = tables.back();
        if (t.rowOpen) {
            out += QStringLiteral("</tr>");
            // An empty row is left out, as a browser draws none.
            if (htmlviewer_detail::isEmptyRow(out.mid(t.rowStart)))
                out.truncate(t.rowStart);
        }
        t.rowOpen = false;
    };
    // Closes from the inside out; the table leaves the stack last because closeRow works on its
    // top.
    const auto closeTable = [&] {
        closeRow();
        out += QStringLiteral("</table>");
        tables.pop_back();
    };

    qsizetype i = 0;
    while (i < html.size()) {
        if (html.at(i) != QLatin1Char('<')) {
            qsizetype j = html.indexOf(QLatin1Char('<'), i);
            if (j < 0)
                j = html.size();
            // Blank text between rows stays where it is, since it shows nothing there; other text
            // goes through write and may move before the table.
            const QString text = html.mid(i, j - i);
            if (outsideCell() && text.trimmed().isEmpty())
                out += text;
            else
                write(text);
            i = j;
            continue;
        }
        // A comment is copied in place, even inside a table; without its "-->" it takes the rest
        // of the page.
        if (html.mid(i, 4) == QLatin1String("<!--")) {
            const qsizetype end = html.indexOf(QLatin1String("-->"), i + 4);
            const qsizetype j = end < 0 ? html.size() : end + 3;
            out += html.mid(i, j - i);
            i = j;
            continue;
        }
        // Anchored at i, or the match would skip ahead to a later tag and lose the text between.
        const QRegularExpressionMatch m =
            tagPattern.match(html, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch()) {
            // As in "a < b": just this character is consumed, and the rest is read as text on the
            // next turn.
            write(QStringLiteral("&lt;"));
            ++i;
            continue;
        }
        const QString tag = m.captured(0);
        const QString name = m.captured(2).toLower();
        const bool closing = !m.captured(1).isEmpty();
        i = m.capturedEnd();

        if (!closing && (name == QLatin1String("style") || name == QLatin1String("script"))) {
            // Their content is not markup.
            const qsizetype end = html.indexOf(QStringLiteral("</") + name, i, Qt::CaseInsensitive);
            const qsizetype upTo = end < 0 ? html.size() : html.indexOf(QLatin1Char('>'), end);
            // Without an end tag upTo is already the page's size and j one past it; mid() stops at
            // the end and so does the loop.
            const qsizetype j = upTo < 0 ? html.size() : upTo + 1;
            out += tag + html.mid(i, j - i);
            i = j;
        } else if (name == QLatin1String("table")) {
            if (closing) {
                if (!tables.empty())
                    closeTable();
            } else {
                // A table started where only rows may stand ends the one before.
                if (outsideCell())
                    closeTable();
                OpenTable t;
                // Taken before the tag is appended, so that moved content lands ahead of it.
                t.start = out.size();
                tables.push_back(t);
                out += tag;
            }
        } else if (name == QLatin1String("tr")) {
            if (tables.empty())
                continue; // its cells become blocks
            if (closing) {
                closeRow();
            } else {
                closeRow();
                // Must follow closeRow, which may shorten the output by dropping the previous row.
                tables.back().rowStart = out.size();
                out += tag;
                tables.back().rowOpen = true;
            }
        } else if (name == QLatin1String("td") || name == QLatin1String("th")) {
            if (tables.empty()) {
                if (!closing) {
                    ++looseCells;
                    // Counted so that an end tag without a start adds no stray "</div>", and those
                    // left open are closed at the end.
                    out += QStringLiteral("<div>");
                } else if (looseCells > 0) {
                    --looseCells;
                    out += QStringLiteral("</div>");
                }
            } else if (closing) {
                closeCell();
            } else {
                closeCell();
                OpenTable &t = tables.back();
                // A cell without a row gets one: "<table><td>a" comes out as
                // "<table><tr><td>a</td></tr></table>".
                if (!t.rowOpen) {
                    t.rowStart = out.size();
                    out += QStringLiteral("<tr>");
                }
                t.rowOpen = true;
                out += tag;
                t.cellOpen = true;
                t.cellTag = name;
            }
        } else if (name == QLatin1String("input") && !closing && htmlviewer_detail::isCheckBox(tag)) {
            // The mark is text, so isEmptyRow keeps a row that holds nothing but a check box.
            write(htmlviewer_detail::isChecked(tag) ? QStringLiteral("\u2612&nbsp;") : QStringLiteral("\u2610&nbsp;"));
        } else if (name == QLatin1String("input") && closing) {
            // nothing: an input holds nothing
        } else {
            write(tag);
        }
    }
    // Tables still open at the end of the page are closed innermost first.
    while (!tables.empty())
        closeTable();
    while (looseCells-- > 0)
        out += QStringLiteral("</div>");
    return out;
}

QWidget *openHtmlFile(const QString &path, QWidget *parent)
{
    if (openFileWithDesktop(path))
        return nullptr;
    // The window deletes itself on closing, so the returned pointer is valid only until then.
    auto *viewer = new HtmlViewer(path, parent);
    viewer->show();
    return viewer;
}

HtmlViewer::HtmlViewer(const QString &path, QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HtmlViewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QFileInfo(path).fileName());
    // Only the last suffix is dropped: "a.b.html" proposes "a.b.pdf".
    printName_ = QFileInfo(path).completeBaseName() + QStringLiteral(".pdf");
    resize(800, 600);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("browser"));
    // A click on a link does not replace the page shown.
    browser_->setOpenLinks(false);
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        // Set before the page is loaded; the final slash makes relative picture names resolve
        // inside the file's folder.
        browser_->document()->setBaseUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath() + QLatin1Char('/')));
        browser_->setHtml(legibleHtml(vek::text::fromCp1252(file.readAll())));
    } else {
        // Both values go in with one arg call, so a "%2" within the path is not taken for the
        // second place.
        browser_->setPlainText(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(path, file.errorString()));
    }

    auto *imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    imprimir->setObjectName(QStringLiteral("btnImprimir"));
    auto *fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    connect(imprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { print(); }, this); });
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(imprimir);
    botoes->addWidget(fechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(browser_);
    layout->addLayout(botoes);
}

void HtmlViewer::print()
{
    vek::report::printTextDocument(*browser_->document(), this, printName_);
}

} // namespace vek::ui
