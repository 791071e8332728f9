#pragma once

#include <QLineEdit>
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

} // namespace vek::test
