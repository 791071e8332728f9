#pragma once

#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QWindow>
#include <QtTest/QTest>

namespace vek::test {

// Types into an edit as a user would: the focus, the old text selected and
// replaced (an empty text deletes it). Keys are typed one by one, so the text
// must be ASCII.
inline void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

// The user presses a key that does nothing and lets it go: what the program
// does next is a new action, told again of a refusal already shown (one
// action is told of a refusal once).
inline void userActs()
{
    QWidget alvo;
    QTest::keyClick(&alvo, Qt::Key_Shift);
}

// Clicks a point of a widget as the desktop delivers a click: the press
// reaches the widget's window first (the focus moves, and what refuses to let
// it go shows its box, running the event loop), then the widget; the event
// loop runs before the release and after it.
inline void deliverClick(QWidget *widget, QPoint pos)
{
    QWidget *janela = widget->window();
    QWindow *w = janela->windowHandle();
    const QPoint p = widget->mapTo(janela, pos);
    QTest::mousePress(w, Qt::LeftButton, {}, p);
    QCoreApplication::processEvents();
    QTest::mouseRelease(w, Qt::LeftButton, {}, p);
    QTest::qWait(20);
}

// Drags a text from another program over a point of a widget (a memo's
// viewport) and lets it go, as the desktop delivers a drag: the drop comes
// only when the widget took the drag as it entered and as it moved. True
// when the text was dropped.
inline bool dragText(QWidget *widget, const QString &text, QPoint at)
{
    QMimeData dados;
    dados.setText(text);
    const Qt::DropActions acoes = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent entra(at, acoes, &dados, Qt::LeftButton, {});
    QCoreApplication::sendEvent(widget, &entra);
    if (!entra.isAccepted())
        return false;
    QDragMoveEvent move(at, acoes, &dados, Qt::LeftButton, {});
    QCoreApplication::sendEvent(widget, &move);
    if (!move.isAccepted())
        return false;
    QDropEvent solta(QPointF(at), acoes, &dados, Qt::LeftButton, {});
    QCoreApplication::sendEvent(widget, &solta);
    return solta.isAccepted();
}

// Chooses in a look-up box, as a user does, the row of its list whose field
// holds the value; fails the test when no row does.
inline void chooseKey(vek::data::DBLookupComboBox *box, vek::data::DataSet *list, const QString &field,
                      const QVariant &value)
{
    int i = 0;
    for (list->first(); !list->eof(); list->next(), ++i)
        if (list->fieldByName(field).value() == value) {
            emit box->activated(i);
            return;
        }
    QFAIL(qPrintable("no row with " + value.toString()));
}

// Chooses, as a user does, the first item whose text begins with the given
// text: a plain list box changes its item, a look-up box hands on the choice;
// fails the test when no item does.
inline void chooseItem(QComboBox *box, const QString &start)
{
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).startsWith(start)) {
            if (qobject_cast<vek::data::DBLookupComboBox *>(box))
                emit box->activated(i);
            else
                box->setCurrentIndex(i);
            return;
        }
    QFAIL(qPrintable("no item beginning with " + start));
}

} // namespace vek::test
