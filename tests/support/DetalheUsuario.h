#pragma once

// A detail window as a user drives it: the entry of a code chosen in a lookup
// box, the navigator's post pressed.

#include "frame/DBNavigatorVek.h"
#include "frame/NovoModelCadDetalhe.h"
#include "platform/data/DataControls.h"

#include <QToolButton>
#include <QtTest/QTest>

namespace vek::test {

// The user picks the entry of that code; fails the test when the box does not offer it.
inline void Escolhe(vek::data::DBLookupComboBox *c, const QVariant &codigo)
{
    for (int i = 0; i < c->count(); ++i)
        if (c->itemData(i, Qt::UserRole).toString() == codigo.toString()) {
            c->setCurrentIndex(i);
            emit c->activated(i);
            return;
        }
    QFAIL(qPrintable(QStringLiteral("%1 não oferece %2").arg(c->objectName(), codigo.toString())));
}

inline void Grava(TfrmNovoModelCadDetalhe *w)
{
    w->DBNavigatorVek1->Button(nbPost)->click();
}

} // namespace vek::test
