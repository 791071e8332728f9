/*
 * Puts a thin layer between SQLite and the default VFS that counts failed reads and reports
 * reading progress. vfsName registers the layer, watchOpen wraps each file it opens, and from then
 * on reads pass through watchedRead while other file calls go straight to the real file. The
 * failure count and the current Progress are kept per thread, so each thread sees only the reads
 * it makes itself.
 */
#include "platform/sql/ReadWatch.h"

#include <algorithm>
#include <sqlite3.h>
#include <utility>

namespace vek::sql::readwatch {

namespace readwatch_detail {

// Only ever grows; new failures show as a difference between two calls of refusedReads on the same
// thread.
thread_local int refused = 0;
thread_local Progress *progress = nullptr;

struct WatchedFile {
    // Must stay the first member: SQLite holds a pointer to it, which the methods cast back to
    // WatchedFile.
    sqlite3_file base;
    sqlite3_file *real; // the default VFS's file, right after this one
};

// Each method of a watched file is the real file's, reads aside.
template <auto Method>
struct ToRealFile;
// Takes the parameter list from the method pointer, so call has exactly the signature its slot in
// the table needs. The real file is passed on, since the real methods expect their own structure.
template <typename R, typename... A, R (*sqlite3_io_methods::*Method)(sqlite3_file *, A...)>
struct ToRealFile<Method> {
    static R call(sqlite3_file *f, A... a)
    {
        sqlite3_file *r = reinterpret_cast<WatchedFile *>(f)->real;
        return (r->pMethods->*Method)(r, a...);
    }
};

int watchedClose(sqlite3_file *f)
{
    sqlite3_file *r = reinterpret_cast<WatchedFile *>(f)->real;
    return r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
}

int watchedRead(sqlite3_file *f, void *buffer, int amount, sqlite3_int64 offset)
{
    const int rc = ToRealFile<&sqlite3_io_methods::xRead>::call(f, buffer, amount, offset);
    // The low byte is the primary code: SQLITE_IOERR_READ is 266, and 266 & 0xff is 10,
    // SQLITE_IOERR. A short read is the normal answer past the end of a file, and lack of memory
    // says nothing about the file, so neither counts.
    if ((rc & 0xff) == SQLITE_IOERR && rc != SQLITE_IOERR_SHORT_READ && rc != SQLITE_IOERR_NOMEM)
        ++refused;
    // The report runs inside SQLite's read call, which waits until it returns.
    if (Progress *p = Progress::current())
        p->countRead();
    return rc;
}

// Version 2: no memory-mapped pages, whose reads would pass this layer by.
// The default VFS of this platform ("unix") has the shared-memory methods.
const sqlite3_io_methods watchedMethods = {
    2,
    watchedClose,
    watchedRead,
    ToRealFile<&sqlite3_io_methods::xWrite>::call,
    ToRealFile<&sqlite3_io_methods::xTruncate>::call,
    ToRealFile<&sqlite3_io_methods::xSync>::call,
    ToRealFile<&sqlite3_io_methods::xFileSize>::call,
    ToRealFile<&sqlite3_io_methods::xLock>::call,
    ToRealFile<&sqlite3_io_methods::xUnlock>::call,
    ToRealFile<&sqlite3_io_methods::xCheckReservedLock>::call,
    ToRealFile<&sqlite3_io_methods::xFileControl>::call,
    ToRealFile<&sqlite3_io_methods::xSectorSize>::call,
    ToRealFile<&sqlite3_io_methods::xDeviceCharacteristics>::call,
    ToRealFile<&sqlite3_io_methods::xShmMap>::call,
    ToRealFile<&sqlite3_io_methods::xShmLock>::call,
    ToRealFile<&sqlite3_io_methods::xShmBarrier>::call,
    ToRealFile<&sqlite3_io_methods::xShmUnmap>::call,
    nullptr,
    nullptr,
};

// Each method of the layer is the default VFS's, opening aside.
template <auto Method>
struct ToRealVfs;
template <typename R, typename... A, R (*sqlite3_vfs::*Method)(sqlite3_vfs *, A...)>
struct ToRealVfs<Method> {
    static R call(sqlite3_vfs *v, A... a)
    {
        // The layer keeps the default VFS in pAppData, and that VFS must receive itself, not the
        // layer.
        sqlite3_vfs *r = static_cast<sqlite3_vfs *>(v->pAppData);
        return (r->*Method)(r, a...);
    }
};

int watchOpen(sqlite3_vfs *v, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags)
{
    auto *w = reinterpret_cast<WatchedFile *>(f);
    w->real = reinterpret_cast<sqlite3_file *>(w + 1);
    // Cleared first, so that after a failed open a null still means there is nothing to close.
    w->real->pMethods = nullptr;
    const int rc = ToRealVfs<&sqlite3_vfs::xOpen>::call(v, name, w->real, flags, outFlags);
    // SQLite calls xClose whenever methods are set, even if the open failed, so the wrapper has
    // methods exactly when the real file does.
    w->base.pMethods = w->real->pMethods ? &watchedMethods : nullptr;
    return rc;
}

} // namespace readwatch_detail

const char *vfsName()
{
    using namespace readwatch_detail;
    // Runs once, even with several threads calling. The structure is static because SQLite keeps
    // the pointer after registration. A failed registration gives null on every call.
    static const char *const name = [] {
        static sqlite3_vfs vfs = {};
        sqlite3_vfs *real = sqlite3_vfs_find(nullptr);
        vfs.iVersion = 2;
        // SQLite allocates this much per file, room for the wrapper and the real file behind it.
        // With 8-byte pointers the wrapper takes 16 bytes, so a real size of 120 makes 136.
        vfs.szOsFile = int(sizeof(WatchedFile)) + real->szOsFile;
        vfs.mxPathname = real->mxPathname;
        vfs.zName = "vek-read-watch";
        vfs.pAppData = real;
        vfs.xOpen = watchOpen;
        vfs.xDelete = ToRealVfs<&sqlite3_vfs::xDelete>::call;
        vfs.xAccess = ToRealVfs<&sqlite3_vfs::xAccess>::call;
        vfs.xFullPathname = ToRealVfs<&sqlite3_vfs::xFullPathname>::call;
        vfs.xDlOpen = ToRealVfs<&sqlite3_vfs::xDlOpen>::call;
        vfs.xDlError = ToRealVfs<&sqlite3_vfs::xDlError>::call;
        vfs.xDlSym = ToRealVfs<&sqlite3_vfs::xDlSym>::call;
        vfs.xDlClose = ToRealVfs<&sqlite3_vfs::xDlClose>::call;
        vfs.xRandomness = ToRealVfs<&sqlite3_vfs::xRandomness>::call;
        vfs.xSleep = ToRealVfs<&sqlite3_vfs::xSleep>::call;
        vfs.xCurrentTime = ToRealVfs<&sqlite3_vfs::xCurrentTime>::call;
        vfs.xGetLastError = ToRealVfs<&sqlite3_vfs::xGetLastError>::call;
        // Version 2 or more, as every VFS that ships with the engine.
        vfs.xCurrentTimeInt64 = ToRealVfs<&sqlite3_vfs::xCurrentTimeInt64>::call;
        // The 0 leaves the default VFS as it is; a connection must ask for this one by name.
        return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK ? vfs.zName : nullptr;
    }();
    return name;
}

int refusedReads()
{
    return readwatch_detail::refused;
}

// Becomes the thread's current Progress and remembers the one before, which counts no reads until
// this one ends. The floor of 1.0 keeps the division in countRead valid for a zero or negative
// estimate.
Progress::Progress(std::function<void(double)> report, double expected)
    : report_(std::move(report)), expected_(std::max(1.0, expected)), outer_(std::exchange(readwatch_detail::progress, this))
{
}

// Nested objects must end in reverse order, on the thread that made them, for the right one to be
// restored.
Progress::~Progress()
{
    readwatch_detail::progress = outer_;
}

Progress *Progress::current()
{
    return readwatch_detail::progress;
}

void Progress::countRead()
{
    // With 200 reads expected, the 50th reports 0.25; from the 198th on it stays at 0.99, so an
    // estimate that is too low never shows as finished.
    if (report_)
        report_(std::min(0.99, double(++read_) / expected_));
}

} // namespace vek::sql::readwatch
