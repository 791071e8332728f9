/*
 * Redirects the process-wide program directory and settings file to temporary folders. A first
 * redirection happens before main(), and each Sandbox then saves what is current, enters its own
 * folder and puts the saved values back when destroyed. Nested ones must therefore go in reverse
 * order of their making.
 */
#include "support/Sandbox.h"

#include "platform/settings/Registry.h"
#include "platform/system/ProgramDir.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace vek::test {

namespace sandbox_detail {

QString settingsFileIn(const QString &dir)
{
    return QDir(dir).filePath(QStringLiteral("settings.ini"));
}

// Puts the program directory (created) and the settings file inside dir; returns the program directory.
QString enter(const QString &dir)
{
    const QString program = QDir(dir).filePath(QStringLiteral("program"));
    QDir().mkpath(program);
    vek::system::setProgramDirectory(program);
    vek::settings::setStorageFile(settingsFileIn(dir));
    return program;
}

// The whole test process lives in a sandbox of its own.
void enterProcessSandbox()
{
    QStandardPaths::setTestModeEnabled(true);
    // Static, so that the folder outlasts this call and is removed when the process ends.
    static QTemporaryDir processDir;
    enter(processDir.path());
}
Q_CONSTRUCTOR_FUNCTION(enterProcessSandbox)

} // namespace sandbox_detail

// The initializers read the previous values before enter() in the body replaces them.
Sandbox::Sandbox(ProgramFiles files)
    : previousProgramDir_(vek::system::programDirectory()), previousSettings_(vek::settings::storageFile())
{
    const QString program = sandbox_detail::enter(dir_.path());
    // Read back instead of using enter()'s result, which has no closing slash: path() appends a
    // name directly to program_.
    program_ = vek::system::programDirectory();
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
    return sandbox_detail::settingsFileIn(dir_.path());
}

void Sandbox::writeFile(const QString &name, const QByteArray &content) const
{
    QFile f(path(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
}

TemporaryFolder::TemporaryFolder() : previous_(qgetenv("TMPDIR")), hadPrevious_(qEnvironmentVariableIsSet("TMPDIR"))
{
    qputenv("TMPDIR", dir_.path().toLocal8Bit());
}

TemporaryFolder::~TemporaryFolder()
{
    // An unset TMPDIR and an empty one both read as empty bytes; the flag tells which to restore.
    if (hadPrevious_)
        qputenv("TMPDIR", previous_);
    else
        qunsetenv("TMPDIR");
}

} // namespace vek::test
