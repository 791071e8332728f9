/*
 * Builds the surroundings of a window test in the order the program needs and takes them down in
 * reverse. The constructor fills the database, stores the reference and only then shows the main
 * window. Both withSample forms go through that constructor and differ only in the company and in
 * how the extra rows are written, by a function or by an SQL script. A restart replaces the main
 * window alone.
 */
#include "support/MainWindowFixture.h"

#include "database/Referencia.h"
#include "app/Princ.h"
#include "validation/ProcessaValidacao.h"

#include <QCoreApplication>

namespace vek::test {

MainWindowFixture::MainWindowFixture(const std::function<void(TestDb &)> &fill, const QString &company, QDate month,
                                     TestDb::Content content)
    : sandbox_(std::make_unique<Sandbox>()), db_(std::make_unique<TestDb>(content))
{
    // An empty function leaves the database with just the content it was created with.
    if (fill)
        fill(*db_);
    // The rows are written through the fixture's own connection, which is closed before the
    // validation module and the window are built; the window gets only the database folder.
    db_->connection().close();
    validacao_ = std::make_unique<TdmProcessaValidacao>(); // before the main window, as at start-up
    GravaReferencia(company, month);
    principal_ = std::make_unique<TfrmPrinc>(QStringList{db_->dir()});
    principal_->show();
    QCoreApplication::processEvents(); // the first show
    // Set again on the window itself, after the events of the first show have run.
    principal_->DefineReferencia(company, month);
}

void MainWindowFixture::reabre()
{
    // The old window must be gone first: assigning straight from make_unique would build the new
    // one while the old still lived, and two main windows would overlap. The validation module
    // stays, and the reference is not set here.
    principal_.reset();
    principal_ = std::make_unique<TfrmPrinc>(QStringList{db_->dir()});
    principal_->show();
    QCoreApplication::processEvents();
}

MainWindowFixture::~MainWindowFixture()
{
    // This is also the order the members would go in by themselves, the reverse of their
    // declaration. The destructor stands here because the header only declares the types of the
    // window and the module, and deleting them needs the full types.
    principal_.reset();
    validacao_.reset();
    db_.reset();
    sandbox_.reset();
}

std::unique_ptr<MainWindowFixture> MainWindowFixture::withSample(const std::function<void(TestDb &)> &more, QDate month)
{
    // Capturing more by reference is enough, since the constructor calls the lambda before it
    // returns and does not keep it.
    return std::make_unique<MainWindowFixture>(
        [&more](TestDb &db) {
            // The default is an empty function, and calling one throws std::bad_function_call.
            if (more)
                more(db);
        },
        QStringLiteral("05432"), month, TestDb::WithSample);
}

std::unique_ptr<MainWindowFixture> MainWindowFixture::withSample(const QString &company, QDate month, const QString &more)
{
    return std::make_unique<MainWindowFixture>([&more](TestDb &db) { db.exec(more); }, company, month,
                                               TestDb::WithSample);
}

} // namespace vek::test
