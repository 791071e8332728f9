#pragma once

// A thin layer over the engine's default file layer, through which a check
// reads the file it checks (DatabaseFile.h). It counts the reads the disk
// refused: an I/O error, not a short read (a file that ends early, which the
// check reports as damage). The engine reports a refused read as damage
// ("database disk image is malformed", "unable to get the page"), so only
// this count tells the two apart. And it counts the reads, so that a check
// may say how far it is. Both are counted per thread: a check runs on the
// thread that asks for it, and the engine starts no threads of its own for
// it. Nothing here is the program's own: only this layer's files are seen.

#include <QtGlobal>
#include <functional>

namespace vek::sql::readwatch {

// The layer's name, to open a file through it (sqlite3_open_v2); registered
// once, over the default file layer of that moment.
const char *vfsName();

// The reads the disk refused, on this thread, so far.
int refusedReads();

// While it lives, each read through the layer on this thread reports how far
// a work of `expected` reads is: the reads so far over that, at most 0.99.
// report runs on that thread, inside the engine's read: it must not call
// into the engine, nor into an event loop. It is kept by value: a lambda
// passed as it is lives as long as the progress.
class Progress {
public:
    Progress(std::function<void(double)> report, double expected);
    ~Progress();
    Progress(const Progress &) = delete;
    Progress &operator=(const Progress &) = delete;
    // The progress under way on this thread, or null; the layer counts each read in it.
    static Progress *current();
    void countRead();

private:
    std::function<void(double)> report_;
    double expected_;
    qint64 read_ = 0;
    Progress *outer_;
};

} // namespace vek::sql::readwatch
