#pragma once

// Copying and renaming a file, with the system's own reason when it fails
// (its error number: ENOSPC for a disk without room, EROFS or EACCES for a
// folder that refuses the file...), which QFile does not give.

#include <QString>
#include <optional>
#include <sys/types.h>

namespace vek::system {

// Whether two names are of one file (a relative name, a link): their
// canonical paths when both exist, else their absolute paths. A test of
// names: a file put in place of another under the same name is the same.
bool sameFile(const QString &a, const QString &b);

// The identity of a file itself, whatever its names: its device and inode.
// A file put in place of another under the same name (a backup restored, a
// rebuilt copy renamed) is another file; a file renamed is the same one. An
// inode is handed to a new file once the old one is deleted and no longer
// open: whoever keeps an identity for long keeps the file open too.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    friend bool operator==(const FileId &, const FileId &) = default;
};
// The identity of the file now at path; none when there is no file there.
std::optional<FileId> fileId(const QString &path);

// A file as it is now: its identity, size and time of its last change. The
// same file written since, or another put in its place, is in another state.
struct FileState {
    FileId id;
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds since the epoch
    friend bool operator==(const FileState &, const FileState &) = default;
};
// The state of the file now at path; none when there is no file there.
std::optional<FileState> fileState(const QString &path);

// Gives the file open at fd the permissions of file (its mode, less what mask
// leaves out), and its owner and group where the system allows it (the
// administrator gives any; a user the groups they belong to, never another
// owner): a file that stands in for another is read and written by whoever
// could read and write the other. False when file could not be read or the
// permissions could not be set; owner and group are kept as far as they can.
bool copyAccess(const QString &file, int fd, mode_t mask = 07777);
// The same for the file at path.
bool copyAccess(const QString &file, const QString &path);

// Copies source into target, which must not exist. 0 when done; otherwise
// the system's error number, and nothing is left at target.
int copyFile(const QString &source, const QString &target);
// Renames a file (target must not exist). 0 when done, else the error number.
int renameFile(const QString &source, const QString &target);
// Puts copy in the place of file, file going to keep (which must not exist);
// copy takes the permissions, owner and group of file first (copyAccess).
// 0 when done; otherwise the error number of the rename that failed, file is
// under its name again, as it was, and copy is removed.
int replaceKeeping(const QString &file, const QString &copy, const QString &keep);

} // namespace vek::system
