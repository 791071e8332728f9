#include "platform/ui/Mnemonics.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTabBar>
#include <QVariant>
#include <QWidget>

namespace vek::ui {

namespace mnemonics_detail {

// The caption an item was given, and the one this code last set on it: an
// item whose caption is no longer the one set here was renamed since.
const char *const Original = "vekCaptionOriginal";
const char *const Set = "vekCaptionSet";

// The position of the access key's "&" in a caption, or -1.
qsizetype markAt(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) == QLatin1Char('&')) {
            ++i; // "&&" is the ampersand itself
            continue;
        }
        return i;
    }
    return -1;
}

QString withoutMark(const QString &caption)
{
    const qsizetype at = markAt(caption);
    return at < 0 ? caption : caption.left(at) + caption.mid(at + 1);
}

// The caption with its key moved to a character not taken yet: a word's first
// letter before any other; without one free, no key at all.
QString withFreeMark(const QString &caption, QSet<QChar> &taken)
{
    const QString text = withoutMark(caption);
    for (const bool wordStart : {true, false})
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (!text.at(i).isLetterOrNumber())
                continue;
            if (wordStart && i > 0 && text.at(i - 1).isLetterOrNumber())
                continue;
            const QChar key = text.at(i).toUpper();
            if (taken.contains(key))
                continue;
            taken.insert(key);
            return text.left(i) + QLatin1Char('&') + text.mid(i);
        }
    return text;
}

// Whether the item's caption is the one given to it, not one set here.
bool captionGiven(const QAction *a)
{
    const QVariant set = a->property(Set);
    return !set.isValid() || set.toString() != a->text();
}

QString originalCaption(QAction *a)
{
    if (captionGiven(a))
        a->setProperty(Original, a->text());
    return a->property(Original).toString();
}

void setCaption(QAction *a, const QString &caption)
{
    a->setProperty(Set, caption);
    if (a->text() != caption)
        a->setText(caption);
}

void adjust(const QList<QAction *> &actions, bool bar, const QSet<QChar> &reserved)
{
    QSet<QChar> taken = reserved;
    QList<QAction *> clashing;
    // The items that keep their own key first, so that a moved key never
    // takes the one a later item has of its own.
    for (QAction *a : actions) {
        if (a->isSeparator())
            continue;
        const QString original = originalCaption(a);
        const QChar key = mnemonicOf(original);
        if (!a->isVisible()) {
            setCaption(a, bar ? withoutMark(original) : original);
        } else if (key.isNull() || !taken.contains(key)) {
            if (!key.isNull())
                taken.insert(key);
            setCaption(a, original);
        } else {
            clashing << a;
        }
    }
    for (QAction *a : std::as_const(clashing))
        setCaption(a, withFreeMark(a->property(Original).toString(), taken));
    for (QAction *a : actions)
        if (QMenu *menu = a->menu())
            adjust(menu->actions(), false, {});
}

} // namespace mnemonics_detail

QChar mnemonicOf(const QString &caption)
{
    const qsizetype at = mnemonics_detail::markAt(caption);
    return at < 0 ? QChar() : caption.at(at + 1).toUpper();
}

QString givenCaption(const QAction *item)
{
    return mnemonics_detail::captionGiven(item) ? item->text() : item->property(mnemonics_detail::Original).toString();
}

void makeMnemonicsUnique(QMenuBar *bar, const QSet<QChar> &reserved)
{
    if (bar)
        mnemonics_detail::adjust(bar->actions(), true, reserved);
}

QSet<QChar> mnemonicsIn(const QWidget *window)
{
    QSet<QChar> keys;
    const auto add = [&keys](const QString &caption) {
        if (const QChar key = mnemonicOf(caption); !key.isNull())
            keys.insert(key);
    };
    if (!window)
        return keys;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (const auto *b = qobject_cast<const QAbstractButton *>(w))
            add(b->text());
        else if (const auto *l = qobject_cast<const QLabel *>(w); l && l->buddy())
            add(l->text());
        else if (const auto *g = qobject_cast<const QGroupBox *>(w))
            add(g->title());
        else if (const auto *t = qobject_cast<const QTabBar *>(w))
            for (int i = 0; i < t->count(); ++i)
                add(t->tabText(i));
    }
    return keys;
}

} // namespace vek::ui
