#pragma once

// A long data-driven test runs as several CTest entries side by side
// (tests/CMakeLists.txt, VEK_PARTES_<target>): each is started with
// VEK_TESTE_PARTE="i/n" and runs the rows k with k % n == i. Started by hand,
// without it, the test runs every row.

#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace vek::test {

inline bool DestaParte(int linha)
{
    const QList<QByteArray> parte = qgetenv("VEK_TESTE_PARTE").split('/');
    if (parte.size() != 2 || parte.at(1).toInt() <= 0)
        return true;
    return linha % parte.at(1).toInt() == parte.at(0).toInt();
}

} // namespace vek::test
