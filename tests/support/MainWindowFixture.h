#pragma once

#include "support/Sandbox.h"
#include "support/TestDb.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

class TdmProcessaValidacao;
class TfrmPrinc;

namespace vek::test {

// What a window test needs of the program: its own settings, a fresh database
// with the test's fixture rows (written by fill before anything opens it), the
// validation module and the main window, shown once, with the current
// reference set to company and month (an Entidades row must exist for them).
// The reference is stored in the settings first, so the first show sets it
// instead of asking for one, however many companies the fixture holds.
// Goes away main window first, which closes and deletes the open windows.
class MainWindowFixture {
public:
    MainWindowFixture(const std::function<void(TestDb &)> &fill, const QString &company, QDate month,
                      TestDb::Content content = TestDb::Reference);
    ~MainWindowFixture();
    MainWindowFixture(const MainWindowFixture &) = delete;
    MainWindowFixture &operator=(const MainWindowFixture &) = delete;

    TestDb &db() { return *db_; }
    TfrmPrinc &principal() { return *principal_; }
    // The program started again: the main window goes (closed first when the
    // test has not) and a new one opens on the same database and settings,
    // at the reference the settings hold.
    void reabre();

    // The sample company (05432) in January 2010 (or the month given), after more rows of the test's own.
    static std::unique_ptr<MainWindowFixture> withSample(const std::function<void(TestDb &)> &more = {},
                                                         QDate month = QDate(2010, 1, 1));
    // The sample for another company and month, after a script of the test's own rows.
    static std::unique_ptr<MainWindowFixture> withSample(const QString &company, QDate month, const QString &more = {});

private:
    std::unique_ptr<Sandbox> sandbox_;
    std::unique_ptr<TestDb> db_;
    std::unique_ptr<TdmProcessaValidacao> validacao_;
    std::unique_ptr<TfrmPrinc> principal_;
};

} // namespace vek::test
