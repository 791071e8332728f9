/*
 * Chooses the directory of files beside the program and finds names in it without regard to case.
 * programDirectory gives the override or the program's own directory; filesDirectory starts from
 * that and falls back to the user's data directory; the two besideProgram functions look names up
 * in the result. Only the override is kept between calls, so whether the directory can be written
 * is asked anew each time.
 */
#include "platform/system/ProgramDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vek::system {

namespace programdir_detail {

QString programDirOverride;

QString withSlash(const QString &dir)
{
    // cleanPath drops a final slash except for the root "/", so one is added just where it is
    // missing.
    QString d = QDir::cleanPath(QDir(dir).absolutePath());
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    return d;
}

} // namespace programdir_detail

QString programDirectory()
{
    if (!programdir_detail::programDirOverride.isEmpty())
        return programdir_detail::programDirOverride;
    return programdir_detail::withSlash(QCoreApplication::applicationDirPath());
}

void setProgramDirectory(const QString &dir)
{
    programdir_detail::programDirOverride = dir.isEmpty() ? QString() : programdir_detail::withSlash(dir);
}

QString filesDirectory()
{
    const QString program = programDirectory();
    const QFileInfo info(program);
    if (info.isDir() && info.isWritable())
        return program;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(data);
    return programdir_detail::withSlash(data);
}

QString findFile(const QString &dir, const QString &name)
{
    const QDir d(dir);
    // The exact spelling wins over an entry in another case, and spares listing the directory.
    if (d.exists(name))
        return d.filePath(name);
    const QStringList entries = d.entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return d.filePath(entry);
    return d.filePath(name);
}

bool fileExists(const QString &dir, const QString &name)
{
    return QFileInfo::exists(findFile(dir, name));
}

QString firstFreeName(const QString &dir, const std::function<QString(int n)> &name)
{
    // name must give a new text for each n: the loop ends only at a free one.
    for (int n = 1;; ++n)
        if (const QString nome = name(n); !fileExists(dir, nome))
            return QDir(dir).filePath(nome);
}

QString besideProgram(const QString &name)
{
    const QString files = filesDirectory();
    const QString inFiles = findFile(files, name);
    if (QFileInfo::exists(inFiles))
        return inFiles;
    const QString program = programDirectory();
    // Both texts end in a single "/", so comparing them is enough to avoid a second search.
    if (program != files) {
        const QString inProgram = findFile(program, name);
        if (QFileInfo::exists(inProgram))
            return inProgram;
    }
    return inFiles;
}

QString besideProgramForWriting(const QString &name)
{
    return findFile(filesDirectory(), name);
}

} // namespace vek::system
