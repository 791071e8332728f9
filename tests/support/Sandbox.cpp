#include "support/Sandbox.h"

#include "platform/settings/Registry.h"
#include "platform/system/ProgramDir.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace vek::test {

namespace sandbox_detail {

// The whole test process lives in a sandbox of its own.
void enterProcessSandbox()
{
    QStandardPaths::setTestModeEnabled(true);
    static QTemporaryDir processDir;
    const QString program = QDir(processDir.path()).filePath(QStringLiteral("program"));
    QDir().mkpath(program);
    vek::system::setProgramDirectory(program);
    vek::settings::setStorageFile(QDir(processDir.path()).filePath(QStringLiteral("settings.ini")));
}
Q_CONSTRUCTOR_FUNCTION(enterProcessSandbox)

} // namespace sandbox_detail

Sandbox::Sandbox(ProgramFiles files)
    : previousProgramDir_(vek::system::programDirectory()), previousSettings_(vek::settings::storageFile())
{
    const QString program = QDir(dir_.path()).filePath(QStringLiteral("program"));
    QDir().mkpath(program);
    vek::system::setProgramDirectory(program);
    program_ = vek::system::programDirectory();
    vek::settings::setStorageFile(QDir(dir_.path()).filePath(QStringLiteral("settings.ini")));
    if (files == ShippedDatabases) {
        for (const char *name : {"VekInstalacao", "Expt.dat"})
            QFile::copy(QDir(binDir()).filePath(QString::fromLatin1(name)), QDir(program).filePath(QString::fromLatin1(name)));
    }
}

Sandbox::~Sandbox()
{
    vek::system::setProgramDirectory(previousProgramDir_);
    vek::settings::setStorageFile(previousSettings_);
}

QString Sandbox::programDir() const
{
    return program_;
}

QString Sandbox::settingsFile() const
{
    return QDir(dir_.path()).filePath(QStringLiteral("settings.ini"));
}

void Sandbox::writeFile(const QString &name, const QByteArray &content) const
{
    QFile f(path(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
}

} // namespace vek::test
