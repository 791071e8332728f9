/*
 * Identifies, copies and swaps files through POSIX calls, with paths encoded by QFile::encodeName.
 * The copying and renaming functions return 0 or an errno value, while the lookups return an empty
 * optional and copyAccess returns false on failure. replaceKeeping ties them together: it gives
 * the new file the old one's access, then exchanges the two by renames.
 */
#include "platform/system/Files.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vek::system {

// Canonical paths resolve symbolic links but are empty for a path that does not exist; then the
// absolute paths are compared as written.
bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo x(a), y(b);
    const QString cx = x.canonicalFilePath(), cy = y.canonicalFilePath();
    return cx.isEmpty() || cy.isEmpty() ? x.absoluteFilePath() == y.absoluteFilePath() : cx == cy;
}

std::optional<FileId> fileId(const QString &path)
{
    struct stat st = {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return FileId{st.st_dev, st.st_ino};
}

std::optional<FileState> fileState(const QString &path)
{
    struct stat st = {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    // The modification time is one count of nanoseconds: 2 s and 5 ns give 2000000005.
    return FileState{{st.st_dev, st.st_ino}, qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

bool copyAccess(const QString &file, int fd, mode_t mask)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return false;
    // Owner and group first (a change of owner clears the set-id bits); the
    // group alone where the owner may not be given, and where neither may,
    // the user's own stay.
    [[maybe_unused]] const bool kept =
        ::fchown(fd, st.st_uid, st.st_gid) == 0 || ::fchown(fd, uid_t(-1), st.st_gid) == 0;
    // The mode comes last because the change of owner may clear bits of it; this call alone
    // decides the result.
    return ::fchmod(fd, st.st_mode & mask) == 0;
}

bool copyAccess(const QString &file, const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = copyAccess(file, fd);
    ::close(fd);
    return ok;
}

namespace files_detail {

// Writes the whole buffer; false (errno set) when the system refused.
bool writeAll(int fd, const char *data, ssize_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so one is supplied; the caller would otherwise
            // read a stale value.
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

} // namespace files_detail

int copyFile(const QString &source, const QString &target)
{
    const QByteArray from = QFile::encodeName(source), to = QFile::encodeName(target);
    const int in = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return errno;
    struct stat st = {};
    ::fstat(in, &st);
    // O_EXCL refuses an existing target with EEXIST and leaves it untouched, so the unlink at the
    // end only removes a file created here.
    const int out = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 0777);
    if (out < 0) {
        // Saved before close, which may change errno.
        const int erro = errno;
        ::close(in);
        return erro;
    }
    int erro = 0;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            erro = errno;
        else if (n > 0 && !files_detail::writeAll(out, buffer, n))
            erro = errno;
        if (n <= 0 || erro)
            break;
    }
    // Written for good, or the disk says why not (a full one may say it only now).
    if (!erro && ::fsync(out) != 0)
        erro = errno;
    if (::close(out) != 0 && !erro)
        erro = errno;
    ::close(in);
    if (erro)
        ::unlink(to.constData());
    return erro;
}

int renameFile(const QString &source, const QString &target)
{
    // rename would silently replace an existing target.
    if (QFile::exists(target))
        return EEXIST;
    return ::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0 ? 0 : errno;
}

int replaceKeeping(const QString &file, const QString &copy, const QString &keep)
{
    copyAccess(file, copy);
    int error = renameFile(file, keep);
    // If the copy cannot take the file's place, the original is moved back from keep. The code
    // returned is that of the rename that failed, not of the move back.
    if (error == 0 && (error = renameFile(copy, file)) != 0)
        renameFile(keep, file);
    if (error != 0)
        QFile::remove(copy);
    return error;
}

} // namespace vek::system
