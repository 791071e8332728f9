#include "support/DiscoCheio.h"

#include <QByteArray>
#include <cstring>
#include <sqlite3.h>

namespace discocheio_detail {

// The file as the engine holds it: our header, then the wrapped layer's own file.
struct Arquivo {
    sqlite3_file base;
    sqlite3_file *real;
    sqlite3_int64 limite; // -1: not watched
};

sqlite3_vfs *anterior = nullptr;
sqlite3_vfs vfs;
QByteArray finalVigiado;
sqlite3_int64 limiteVigiado = 0;
int codigoRecusa = SQLITE_FULL;

sqlite3_file *real(sqlite3_file *f)
{
    return reinterpret_cast<Arquivo *>(f)->real;
}

int xClose(sqlite3_file *f)
{
    return real(f)->pMethods->xClose(real(f));
}
int xRead(sqlite3_file *f, void *b, int n, sqlite3_int64 o)
{
    return real(f)->pMethods->xRead(real(f), b, n, o);
}
int xWrite(sqlite3_file *f, const void *b, int n, sqlite3_int64 o)
{
    const sqlite3_int64 limite = reinterpret_cast<Arquivo *>(f)->limite;
    if (limite >= 0 && o + n > limite)
        return codigoRecusa;
    return real(f)->pMethods->xWrite(real(f), b, n, o);
}
int xTruncate(sqlite3_file *f, sqlite3_int64 t)
{
    return real(f)->pMethods->xTruncate(real(f), t);
}
int xSync(sqlite3_file *f, int flags)
{
    return real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file *f, sqlite3_int64 *t)
{
    return real(f)->pMethods->xFileSize(real(f), t);
}
int xLock(sqlite3_file *f, int l)
{
    return real(f)->pMethods->xLock(real(f), l);
}
int xUnlock(sqlite3_file *f, int l)
{
    return real(f)->pMethods->xUnlock(real(f), l);
}
int xCheckReservedLock(sqlite3_file *f, int *r)
{
    return real(f)->pMethods->xCheckReservedLock(real(f), r);
}
int xFileControl(sqlite3_file *f, int op, void *a)
{
    return real(f)->pMethods->xFileControl(real(f), op, a);
}
int xSectorSize(sqlite3_file *f)
{
    return real(f)->pMethods->xSectorSize(real(f));
}
int xDeviceCharacteristics(sqlite3_file *f)
{
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int xShmMap(sqlite3_file *f, int i, int n, int e, void volatile **p)
{
    return real(f)->pMethods->xShmMap(real(f), i, n, e, p);
}
int xShmLock(sqlite3_file *f, int o, int n, int flags)
{
    return real(f)->pMethods->xShmLock(real(f), o, n, flags);
}
void xShmBarrier(sqlite3_file *f)
{
    real(f)->pMethods->xShmBarrier(real(f));
}
int xShmUnmap(sqlite3_file *f, int apaga)
{
    return real(f)->pMethods->xShmUnmap(real(f), apaga);
}
int xFetch(sqlite3_file *f, sqlite3_int64 o, int n, void **p)
{
    return real(f)->pMethods->xFetch(real(f), o, n, p);
}
int xUnfetch(sqlite3_file *f, sqlite3_int64 o, void *p)
{
    return real(f)->pMethods->xUnfetch(real(f), o, p);
}

const sqlite3_io_methods metodos = {3,       xClose,        xRead,       xWrite,     xTruncate,
                                    xSync,   xFileSize,     xLock,       xUnlock,    xCheckReservedLock,
                                    xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock,
                                    xShmBarrier, xShmUnmap, xFetch, xUnfetch};

int xOpen(sqlite3_vfs *, sqlite3_filename nome, sqlite3_file *f, int flags, int *saida)
{
    auto *a = reinterpret_cast<Arquivo *>(f);
    a->base.pMethods = nullptr;
    a->real = reinterpret_cast<sqlite3_file *>(a + 1);
    const QByteArray n(nome ? nome : "");
    a->limite = !n.isEmpty() && n.endsWith(finalVigiado) ? limiteVigiado : -1;
    const int rc = anterior->xOpen(anterior, nome, a->real, flags, saida);
    // The engine calls xClose only on a file whose methods are set.
    if (a->real->pMethods)
        a->base.pMethods = &metodos;
    return rc;
}

} // namespace discocheio_detail

namespace vek::test {

DiscoCheio::DiscoCheio(const QString &final, qint64 limite, int codigo)
{
    using namespace discocheio_detail;
    codigoRecusa = codigo;
    anterior = sqlite3_vfs_find(nullptr);
    finalVigiado = final.toUtf8();
    limiteVigiado = limite;
    std::memcpy(&vfs, anterior, sizeof vfs);
    vfs.pNext = nullptr;
    vfs.zName = "vek-disco-cheio";
    // Each of our files carries the wrapped layer's, aligned after our header.
    vfs.szOsFile = int(sizeof(Arquivo) + anterior->szOsFile);
    vfs.xOpen = xOpen;
    sqlite3_vfs_register(&vfs, 1);
}

DiscoCheio::~DiscoCheio()
{
    using namespace discocheio_detail;
    sqlite3_vfs_unregister(&vfs);
    sqlite3_vfs_register(anterior, 1);
}

} // namespace vek::test
