#include "support/MainWindowFixture.h"

#include "database/Referencia.h"
#include "app/Princ.h"
#include "validation/ProcessaValidacao.h"

#include <QCoreApplication>

namespace vek::test {

MainWindowFixture::MainWindowFixture(const std::function<void(TestDb &)> &fill, const QString &company, QDate month)
    : sandbox_(std::make_unique<Sandbox>()), db_(std::make_unique<TestDb>())
{
    if (fill)
        fill(*db_);
    db_->connection().close();
    validacao_ = std::make_unique<TdmProcessaValidacao>(); // before the main window, as at start-up
    GravaReferencia(company, month);
    principal_ = std::make_unique<TfrmPrinc>(QStringList{db_->dir()});
    principal_->show();
    QCoreApplication::processEvents(); // the first show
    principal_->DefineReferencia(company, month);
}

MainWindowFixture::~MainWindowFixture()
{
    principal_.reset();
    validacao_.reset();
    db_.reset();
    sandbox_.reset();
}

} // namespace vek::test
