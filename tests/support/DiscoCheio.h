#pragma once

#include <QString>

namespace vek::test {

// While it lives, the disk is full for files whose names end with the given
// text (".cmp": a compaction's copy): a write that would take such a file past
// the given size fails with SQLITE_FULL, as the engine's own file layer
// reports a device without room (ENOSPC). It works as the engine's default
// file layer, wrapping the one there was: connections opened meanwhile go
// through it, those already open do not. One at a time.
class DiscoCheio {
public:
    DiscoCheio(const QString &final, qint64 limite);
    ~DiscoCheio();
    DiscoCheio(const DiscoCheio &) = delete;
    DiscoCheio &operator=(const DiscoCheio &) = delete;
};

} // namespace vek::test
