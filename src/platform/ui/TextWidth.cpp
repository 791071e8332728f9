#include "platform/ui/TextWidth.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QWidget>
#include <cmath>

namespace vek::ui {

int lineEditWidthFor(const QWidget *model, const QString &text)
{
    // What the frame and the contents' margins take of an edit of any width.
    constexpr int probe = 200;
    // The blank a line edit keeps inside its contents on each side.
    constexpr int innerMargin = 2;
    QStyle *style = model->style();
    QStyleOptionFrame opt;
    opt.initFrom(model);
    opt.rect = QRect(0, 0, probe, model->fontMetrics().height() + 8);
    opt.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, model);
    const int frame = probe - style->subElementRect(QStyle::SE_LineEditContents, &opt, model).width();
    int margins = 0;
    if (auto *edit = qobject_cast<const QLineEdit *>(model))
        margins = edit->textMargins().left() + edit->textMargins().right();
    // An edit scrolls a text that leaves no room for a blank pixel and the cursor after it.
    const int cursor = 1 + style->pixelMetric(QStyle::PM_TextCursorWidth, &opt, model);
    return model->fontMetrics().horizontalAdvance(text) + cursor + 2 * innerMargin + margins + frame;
}

int textWidth(const QFont &font, const QString &text)
{
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

QString widestOf(const QFont &font, const QStringList &texts)
{
    // What positive kerning, rare in Latin fonts, might add to a text.
    constexpr qreal slack = 1.0;
    const QFontMetricsF fm(font);
    QString widest;
    qreal width = -1;
    for (const QString &t : texts) {
        if (t.isEmpty())
            continue;
        qreal sum = 0;
        for (const QChar c : t)
            sum += fm.horizontalAdvance(c);
        if (sum + slack <= width)
            continue;
        if (const qreal w = fm.horizontalAdvance(t); w > width) {
            width = w;
            widest = t;
        }
    }
    return widest;
}

int tableCellWidthFor(const QTableView *view, const QString &text)
{
    // The margin the style's item delegate keeps on each side of a cell's text.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return textWidth(view->font(), text) + 2 * margin + (view->showGrid() ? 1 : 0);
}

namespace {

// Puts an edit's cursor back at the end of the text the program wrote, where
// setText left it, once the edit is entered or typed into: the front was
// only for showing the text.
class BackToEnd : public QObject {
public:
    explicit BackToEnd(QLineEdit *edit) : QObject(edit), edit_(edit) { edit->installEventFilter(this); }
    bool atFront = false;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched == edit_ && atFront && (e->type() == QEvent::FocusIn || e->type() == QEvent::KeyPress)) {
            atFront = false;
            if (!edit_->isModified() && !edit_->hasSelectedText())
                edit_->setCursorPosition(int(edit_->text().size()));
        }
        return false;
    }

private:
    QLineEdit *edit_;
};

} // namespace

void showStartWhenNotEditing(QLineEdit *edit, std::function<bool()> applies)
{
    auto *back = new BackToEnd(edit);
    const auto front = [edit, back, applies = std::move(applies)] {
        // Typed text (modified) keeps its cursor, focus or not: keys sent to
        // an edit that has not the focus go on where the last one went.
        // A selection is the edit made ready for typing over: it stays.
        if (!edit->hasFocus() && !edit->isModified() && !edit->hasSelectedText() && edit->cursorPosition() != 0 &&
            (!applies || applies())) {
            edit->setCursorPosition(0);
            back->atFront = true;
        }
    };
    QObject::connect(edit, &QLineEdit::cursorPositionChanged, edit, front);
    front();
}

} // namespace vek::ui
