#pragma once

#include "support/CamadaArquivos.h"

#include <QString>
#include <sqlite3.h>

namespace vek::test {

// While it lives, the disk is full for files whose names end with the given
// text (".cmp": a compaction's copy): a write that would take such a file past
// the given size fails with SQLITE_FULL, as the engine's own file layer
// reports a device without room (ENOSPC), or with another code given (a
// failing device: SQLITE_IOERR_WRITE). It works through CamadaArquivos:
// connections opened meanwhile go through it, those already open do not. One
// at a time.
class DiscoCheio {
public:
    DiscoCheio(const QString &final, qint64 limite, int codigo = SQLITE_FULL);
    DiscoCheio(const DiscoCheio &) = delete;
    DiscoCheio &operator=(const DiscoCheio &) = delete;

private:
    CamadaArquivos camada_;
};

} // namespace vek::test
