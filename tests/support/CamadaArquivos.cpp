/*
 * Wraps SQLite's default VFS in a copy registered as the new default, so that hooks can act on
 * file writes and released locks. xOpen lays an Arquivo header in front of the wrapped layer's
 * file; from then on the engine calls the functions of metodos, which unwrap the header and
 * forward the call. Only xWrite and xUnlock consult the hooks. The wrapped layer, the copy and the
 * hooks are shared by the whole process, set by the constructor and put back by the destructor.
 */
#include "support/CamadaArquivos.h"

#include <QtGlobal>
#include <cstring>
#include <utility>

namespace camadaarquivos_detail {

// The file as the engine holds it: our header, then the wrapped layer's own file.
struct Arquivo {
    // Must stay first: the engine holds this memory as a sqlite3_file, and the casts below rely on
    // both having the same address.
    sqlite3_file base;
    sqlite3_file *real;
    // A pointer, because the engine supplies raw memory and no constructor runs; made in xOpen,
    // deleted in xClose.
    QByteArray *nome;
};

sqlite3_vfs *anterior = nullptr;
sqlite3_vfs vfs;
vek::test::CamadaArquivos::Ganchos ganchos;

sqlite3_file *real(sqlite3_file *f)
{
    return reinterpret_cast<Arquivo *>(f)->real;
}

const QByteArray &nome(sqlite3_file *f)
{
    return *reinterpret_cast<Arquivo *>(f)->nome;
}

int xClose(sqlite3_file *f)
{
    const int rc = real(f)->pMethods->xClose(real(f));
    delete reinterpret_cast<Arquivo *>(f)->nome;
    return rc;
}
int xRead(sqlite3_file *f, void *b, int n, sqlite3_int64 o)
{
    return real(f)->pMethods->xRead(real(f), b, n, o);
}
int xWrite(sqlite3_file *f, const void *b, int n, sqlite3_int64 o)
{
    // The hook gets the offset where the write would end: 4096 bytes at offset 8192 give 12288.
    // Any code but SQLITE_OK goes back to the engine with nothing written.
    if (ganchos.escrita)
        if (const int rc = ganchos.escrita(nome(f), o + n); rc != SQLITE_OK)
            return rc;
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
    const int rc = real(f)->pMethods->xUnlock(real(f), l);
    // Called after the real unlock has succeeded, so that the hook can take the freed lock through
    // another connection.
    if (rc == SQLITE_OK && ganchos.soltou)
        ganchos.soltou(nome(f), l);
    return rc;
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

// Filled by position, in the order of SQLite's struct; version 3 declares the shared-memory and
// the fetch entries present.
const sqlite3_io_methods metodos = {3,       xClose,        xRead,       xWrite,     xTruncate,
                                    xSync,   xFileSize,     xLock,       xUnlock,    xCheckReservedLock,
                                    xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock,
                                    xShmBarrier, xShmUnmap, xFetch, xUnfetch};

int xOpen(sqlite3_vfs *, sqlite3_filename nome, sqlite3_file *f, int flags, int *saida)
{
    auto *a = reinterpret_cast<Arquivo *>(f);
    // Cleared first, so that a failed open does not leave the engine with stray methods to call.
    a->base.pMethods = nullptr;
    a->real = reinterpret_cast<sqlite3_file *>(a + 1);
    const int rc = anterior->xOpen(anterior, nome, a->real, flags, saida);
    // The engine calls xClose only on a file whose methods are set.
    if (a->real->pMethods) {
        // SQLite passes a null name for temporary files; the hooks then see an empty one.
        a->nome = new QByteArray(nome ? nome : "");
        a->base.pMethods = &metodos;
    }
    return rc;
}

} // namespace camadaarquivos_detail

namespace vek::test {

CamadaArquivos::CamadaArquivos(Ganchos g)
{
    using namespace camadaarquivos_detail;
    anterior = sqlite3_vfs_find(nullptr);
    // With a layer already alive the default is our own vfs; wrapping it would make xOpen call
    // itself without end.
    if (anterior == &vfs)
        qFatal("CamadaArquivos: one at a time");
    ganchos = std::move(g);
    // The entries not replaced below, such as deleting a file, keep the wrapped layer's functions
    // and data.
    std::memcpy(&vfs, anterior, sizeof vfs);
    vfs.pNext = nullptr;
    vfs.zName = "vek-camada-teste";
    // Each of our files carries the wrapped layer's, aligned after our header.
    vfs.szOsFile = int(sizeof(Arquivo) + anterior->szOsFile);
    vfs.xOpen = xOpen;
    sqlite3_vfs_register(&vfs, 1);
}

CamadaArquivos::~CamadaArquivos()
{
    using namespace camadaarquivos_detail;
    sqlite3_vfs_unregister(&vfs);
    // Made the default again explicitly, as it was before the constructor.
    sqlite3_vfs_register(anterior, 1);
    // Files still open keep using metodos; with empty hooks their calls are merely forwarded.
    ganchos = {};
}

// The hook captures this, so the object must stay where it was built. camada_ is declared last and
// thus destroyed first, while the members its hook uses still exist.
DepoisDaLeitura::DepoisDaLeitura(const QString &final, std::function<void()> acao)
    : final_(final.toUtf8()), acao_(std::move(acao)),
      camada_({{}, [this](const QByteArray &nome, int nivel) {
                   if (!armada_ || nivel != SQLITE_LOCK_NONE || !nome.endsWith(final_))
                       return;
                   // Disarmed before the action runs: the action may release locks on the same
                   // file and would otherwise start itself again.
                   armada_ = false;
                   executou_ = true;
                   acao_();
               }})
{
}

} // namespace vek::test
