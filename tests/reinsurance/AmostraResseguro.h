#pragma once

// The main window on the sample database for a company and month, with the
// test's own rows on top, and the window a menu item opened.

#include "app/Princ.h"
#include "support/MainWindowFixture.h"

#include <QAction>

namespace vek::test {

inline std::unique_ptr<MainWindowFixture> AmostraEm(const QString &empresa, QDate mes,
                                                    const std::function<void(TestDb &)> &extra = {})
{
    return std::make_unique<MainWindowFixture>(
        [&](TestDb &db) {
            if (extra)
                extra(db);
        },
        empresa, mes, TestDb::WithSample);
}

// Triggers the menu item and gives the window of class T it opened (or null).
template <class T>
T *AbrePeloMenu(MainWindowFixture &fx, const char *item, const QString &nome = {})
{
    fx.principal().ItemMenu(QLatin1String(item))->trigger();
    return fx.principal().findChild<T *>(nome);
}

} // namespace vek::test
