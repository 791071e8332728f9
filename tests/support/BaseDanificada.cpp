#include "support/BaseDanificada.h"

#include <QFile>
#include <QtTest>
#include <cerrno>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vek::test {

namespace basedanificada_detail {

// SQLite's own verdict, straight from the engine (PRAGMA quick_check or integrity_check).
bool Danificada(const QString &arquivo, const char *verificacao = "quick_check")
{
    sqlite3 *db = nullptr;
    bool danificada = true;
    if (sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        const QByteArray pragma = QByteArray("PRAGMA ") + verificacao;
        if (sqlite3_prepare_v2(db, pragma.constData(), -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            danificada = qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), "ok") != 0;
        // Finalized before the close, because sqlite3_close refuses a connection that still has a
        // statement. Finalizing a null one does nothing.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return danificada;
}

// The first integer column of each row of a query, straight from the engine.
QList<qint64> Numeros(const QString &arquivo, const QByteArray &sql, const QByteArray &nome = {})
{
    QList<qint64> r;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK) {
            if (!nome.isEmpty())
                sqlite3_bind_text(st, 1, nome.constData(), int(nome.size()), SQLITE_TRANSIENT);
            // An error ends this loop just as the last row does, so the caller gets the rows read
            // until then and no sign of the error.
            while (sqlite3_step(st) == SQLITE_ROW)
                r << sqlite3_column_int64(st, 0);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return r;
}

// The leaf pages of one table or index (dbstat: the engine's own map of the file).
QList<qint64> Folhas(const QString &arquivo, const QString &nome)
{
    return Numeros(arquivo,
                   "SELECT pageno FROM dbstat WHERE name = ?1 COLLATE NOCASE AND pagetype = 'leaf' ORDER BY pageno",
                   nome.toUtf8());
}

qint64 TamanhoPagina(const QString &arquivo)
{
    const QList<qint64> t = Numeros(arquivo, "PRAGMA page_size");
    return t.isEmpty() ? 4096 : t.first();
}

QByteArray LePagina(QFile &f, qint64 tamanho, qint64 pagina)
{
    // Page 1 is at offset 0: with pages of 4096 bytes, page 3 starts at 2 * 4096 = 8192.
    f.seek((pagina - 1) * tamanho);
    return f.read(tamanho);
}

void GravaPagina(QFile &f, qint64 tamanho, qint64 pagina, const QByteArray &conteudo)
{
    f.seek((pagina - 1) * tamanho);
    f.write(conteudo);
    // Empties QFile's buffer into the file, since the checks that follow read it through a
    // separate SQLite connection while f is still open.
    f.flush();
}

} // namespace basedanificada_detail

void DanificaPagina(const QString &arquivo)
{
    constexpr qint64 Pagina = 4096;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadWrite))
        QFAIL(qPrintable("não abre " + arquivo));
    const qint64 paginas = f.size() / Pagina;
    // Here p counts from 0, from the middle to the last whole page: a file of 10 pages tries 5 to
    // 9.
    for (qint64 p = paginas / 2; p < paginas; ++p) {
        f.seek(p * Pagina);
        const QByteArray antes = f.read(Pagina);
        f.seek(p * Pagina);
        f.write(QByteArray(Pagina, char(0xA5)));
        f.flush();
        if (basedanificada_detail::Danificada(arquivo))
            return;
        // quick_check did not notice the loss, so the page is put back before the next one is
        // tried; otherwise the damage would pile up over several pages.
        f.seek(p * Pagina);
        f.write(antes);
        f.flush();
    }
    QFAIL(qPrintable("nenhuma página danificada em " + arquivo));
}

void DanificaPaginaDe(const QString &arquivo, const QString &tabela, const QString &condicao)
{
    using namespace basedanificada_detail;
    QList<qint64> folhas = Folhas(arquivo, tabela);
    if (folhas.isEmpty())
        QFAIL(qPrintable("nenhuma página de " + tabela + " em " + arquivo));
    // Without a condition the middle leaf is the one candidate (index 3 of 7), and the loop below
    // accepts it without running leitura.
    if (condicao.isEmpty())
        folhas = {folhas.at(folhas.size() / 2)};
    const qint64 tamanho = TamanhoPagina(arquivo);
    // COUNT(*) gives one row even when nothing matches, so an empty list from Numeros means that
    // the read itself failed. NOT INDEXED keeps the engine from answering through an index, which
    // could pass by the overwritten table page. Both arguments go into the SQL text as they are.
    const QByteArray leitura =
        QStringLiteral("SELECT COUNT(*) FROM (SELECT * FROM %1 NOT INDEXED WHERE %2)").arg(tabela, condicao).toUtf8();
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadWrite))
        QFAIL(qPrintable("não abre " + arquivo));
    for (const qint64 pagina : folhas) {
        const QByteArray antes = LePagina(f, tamanho, pagina);
        GravaPagina(f, tamanho, pagina, QByteArray(tamanho, char(0xA5)));
        // A row that meets the condition can no longer be read.
        if (condicao.isEmpty() || Numeros(arquivo, leitura).isEmpty()) {
            QVERIFY2(Danificada(arquivo), qPrintable(arquivo));
            return;
        }
        GravaPagina(f, tamanho, pagina, antes);
    }
    QFAIL(qPrintable("nenhuma página de " + tabela + " com " + condicao + " em " + arquivo));
}

void DanificaIndice(const QString &arquivo, const QString &indice)
{
    using namespace basedanificada_detail;
    QString nome = indice;
    // If this query finds no index, nome stays empty, Numeros then binds nothing, ?1 is NULL and
    // matches no name, and the test fails at the leaf count below.
    if (nome.isEmpty()) {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db,
                               "SELECT d.name FROM dbstat d JOIN sqlite_schema s ON s.name = d.name "
                               "WHERE s.type = 'index' AND d.pagetype = 'leaf' GROUP BY d.name ORDER BY COUNT(*) DESC",
                               -1, &st, nullptr)
                == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            nome = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    const QList<qint64> folhas = Folhas(arquivo, nome);
    // One leaf is overwritten with another of the same index, so it takes at least two.
    if (folhas.size() < 2)
        QFAIL(qPrintable("o índice " + nome + " não tem duas folhas em " + arquivo));
    const qint64 tamanho = TamanhoPagina(arquivo);
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadWrite))
        QFAIL(qPrintable("não abre " + arquivo));
    // Neighbours first: a copy of the leaf next to it is the likeliest to look in place.
    for (qint64 i = 1; i < folhas.size(); ++i) {
        const QByteArray antes = LePagina(f, tamanho, folhas[i]);
        // The source leaf still has its first content, because a rejected attempt is undone before
        // i moves on. Folhas sorts by page number, so the neighbour is the previous leaf in the
        // file, not necessarily in key order.
        GravaPagina(f, tamanho, folhas[i], LePagina(f, tamanho, folhas[i - 1]));
        // Both halves matter: a copy that quick_check already reports is too visible, and one that
        // integrity_check accepts did no damage.
        if (!Danificada(arquivo) && Danificada(arquivo, "integrity_check"))
            return;
        GravaPagina(f, tamanho, folhas[i], antes);
    }
    QFAIL(qPrintable("nenhuma cópia de folha do índice " + nome + " passa despercebida em " + arquivo));
}

void TiraDoIndice(const QString &arquivo, const QString &indice, const QString &tabela, const QString &condicao)
{
    using namespace basedanificada_detail;
    // The rows deleted from a copy of the file: the index pages that lost
    // their entries there are put back into the file, the table's are not.
    const QString copia = arquivo + QStringLiteral(".tira");
    // QFile::copy does not overwrite, so a copy left by a run that stopped early would make the
    // next line fail.
    QFile::remove(copia);
    QVERIFY2(QFile::copy(arquivo, copia), qPrintable(copia));
    {
        sqlite3 *db = nullptr;
        QVERIFY(sqlite3_open_v2(QFile::encodeName(copia).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK);
        // With foreign keys on, the DELETE could be refused or could cascade into other tables;
        // here just the rows of tabela that meet the condition should go.
        const QByteArray apaga =
            QStringLiteral("PRAGMA foreign_keys = OFF; DELETE FROM %1 WHERE %2").arg(tabela, condicao).toUtf8();
        char *erro = nullptr;
        const int rc = sqlite3_exec(db, apaga.constData(), nullptr, nullptr, &erro);
        const QString texto = QString::fromUtf8(erro ? erro : "");
        sqlite3_free(erro);
        const int apagadas = sqlite3_changes(db);
        // Closed before the copy is read as plain bytes below, so that the engine has finished
        // with the file and its deletions are in it.
        sqlite3_close(db);
        QVERIFY2(rc == SQLITE_OK && apagadas > 0, qPrintable(tabela + ": " + condicao + " " + texto));
    }
    const qint64 tamanho = TamanhoPagina(arquivo);
    QFile f(arquivo), c(copia);
    QVERIFY2(f.open(QIODevice::ReadWrite) && c.open(QIODevice::ReadOnly), qPrintable(arquivo));
    int postas = 0;
    // The leaves are listed from the file, not from the copy, and the same page numbers are then
    // read in both. Pages the deletion left alike are skipped, so postas counts those that really
    // changed.
    for (const qint64 pagina : Folhas(arquivo, indice)) {
        const QByteArray antes = LePagina(c, tamanho, pagina);
        if (antes == LePagina(f, tamanho, pagina))
            continue;
        GravaPagina(f, tamanho, pagina, antes);
        ++postas;
    }
    f.close();
    c.close();
    QFile::remove(copia);
    // Zero would mean that the index was left as it was, for instance because indice names no
    // index with leaves.
    QVERIFY2(postas > 0, qPrintable("nenhuma folha de " + indice + " mudou em " + arquivo));
    QVERIFY2(!Danificada(arquivo) && Danificada(arquivo, "integrity_check"), qPrintable(arquivo));
}

void DanificaTipoPaginaIndice(const QString &arquivo, const QString &indice, const QString &tabela)
{
    using namespace basedanificada_detail;
    const QList<qint64> folhasIndice = Folhas(arquivo, indice);
    const QList<qint64> folhasTabela = Folhas(arquivo, tabela);
    if (folhasIndice.isEmpty() || folhasTabela.isEmpty())
        QFAIL(qPrintable("sem folhas de " + indice + " ou de " + tabela + " em " + arquivo));
    const qint64 tamanho = TamanhoPagina(arquivo);
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadWrite))
        QFAIL(qPrintable("não abre " + arquivo));
    // Page numbers and links elsewhere stay as they were: the index's tree still points to this
    // page, which now holds a leaf of the table.
    GravaPagina(f, tamanho, folhasIndice.at(folhasIndice.size() / 2),
                LePagina(f, tamanho, folhasTabela.at(folhasTabela.size() / 2)));
    f.close();
    QVERIFY2(!Danificada(arquivo) && Danificada(arquivo, "integrity_check"), qPrintable(arquivo));
}

void TrocaBytes(const QString &arquivo, const QString &nome, const QByteArray &de, const QByteArray &para)
{
    using namespace basedanificada_detail;
    // A different length would overwrite bytes of whatever follows, or leave a rest of the old
    // value behind.
    QVERIFY2(de.size() == para.size(), "the same length");
    // Unlike Folhas, this takes the interior and overflow pages too, since a key can also be held
    // above the leaves.
    const QList<qint64> paginas =
        Numeros(arquivo, "SELECT pageno FROM dbstat WHERE name = ?1 COLLATE NOCASE ORDER BY pageno", nome.toUtf8());
    const qint64 tamanho = TamanhoPagina(arquivo);
    QFile f(arquivo);
    QVERIFY2(f.open(QIODevice::ReadWrite), qPrintable(arquivo));
    int achadas = 0;
    qint64 onde = -1;
    for (const qint64 pagina : paginas) {
        const QByteArray conteudo = LePagina(f, tamanho, pagina);
        // Moves on by one byte, so overlapping matches count separately. Each page is searched
        // alone: a value split between two pages is not found.
        for (qsizetype i = conteudo.indexOf(de); i >= 0; i = conteudo.indexOf(de, i + 1)) {
            ++achadas;
            // Offset in the whole file: a match at byte 100 of page 3, with pages of 4096 bytes,
            // gives 2 * 4096 + 100 = 8292.
            onde = (pagina - 1) * tamanho + i;
        }
    }
    // With several matches there would be no telling which row or entry was changed, so nothing is
    // written unless there is exactly one.
    QVERIFY2(achadas == 1, qPrintable(QStringLiteral("%1 ocorrências em %2").arg(achadas).arg(nome)));
    f.seek(onde);
    f.write(para);
    f.close();
    QVERIFY2(Danificada(arquivo, "integrity_check"), qPrintable(arquivo));
}

void DanificaCabecalhoIndice(const QString &arquivo, const QString &indice, const QString &como)
{
    using namespace basedanificada_detail;
    const QList<qint64> folhas = Folhas(arquivo, indice);
    QVERIFY2(!folhas.isEmpty(), qPrintable(indice));
    const qint64 pagina = folhas.at(folhas.size() / 2);
    const qint64 tamanho = TamanhoPagina(arquivo);
    QFile f(arquivo);
    QVERIFY2(f.open(QIODevice::ReadWrite), qPrintable(arquivo));
    QByteArray conteudo = LePagina(f, tamanho, pagina);
    if (como == "celula") {
        // The third cell's offset near the end of the page.
        conteudo[8 + 4] = char(0x0f);
        // A leaf's header takes 8 bytes and its cell offsets follow, two big-endian bytes each, so
        // the third is at 8 + 4. Together the bytes make 0x0ffa = 4090, six bytes before the end
        // of a 4096-byte page.
        conteudo[8 + 5] = char(0xfa);
    } else if (como == "tipo") {
        // Byte 0 holds the kind of b-tree page; SQLite knows 2, 5, 10 and 13.
        conteudo[0] = char(7);
    } else {
        // Byte 7 counts the fragmented free bytes. Any value of como other than the two above ends
        // up here.
        conteudo[7] = char(20);
    }
    GravaPagina(f, tamanho, pagina, conteudo);
    f.close();
    QVERIFY2(Danificada(arquivo), qPrintable(arquivo));
}

namespace basedanificada_detail {

// What LeituraRecusada refuses: the file (device and inode), the bytes, how
// many more times.
struct Recusa {
    bool ativa = false;
    // Device and inode identify the file behind a descriptor, which is all that a read call gets;
    // no path is known at that point.
    dev_t dispositivo = 0;
    ino_t inode = 0;
    qint64 inicio = 0, fim = -1; // fim < 0: to the end
    int vezes = -1;
    int recusadas = 0;
    int erro = EIO;
    // The calls that were in place before the hooks; reads that are not refused go on to them.
    sqlite3_syscall_ptr pread = nullptr, pread64 = nullptr, read = nullptr;
};

// One shared instance, because the hooks are plain function pointers with no argument through
// which an object could reach them.
Recusa &recusa()
{
    static Recusa r;
    return r;
}

bool Recusada(int fd, qint64 posicao, size_t tamanho)
{
    Recusa &r = recusa();
    struct stat st = {};
    if (!r.ativa || r.vezes == 0 || ::fstat(fd, &st) != 0 || st.st_dev != r.dispositivo || st.st_ino != r.inode)
        return false;
    // Half-open ranges: with page 3 refused (8192 to 12288), a read of 4096 bytes at 4096 ends at
    // 8192 and passes, while 100 bytes at 8192 are refused.
    if (posicao + qint64(tamanho) <= r.inicio || (r.fim >= 0 && posicao >= r.fim))
        return false;
    // A negative vezes is never counted down and so refuses without limit; a positive one reaches
    // 0 and then lets reads through.
    if (r.vezes > 0)
        --r.vezes;
    ++r.recusadas;
    errno = r.erro;
    return true;
}

ssize_t PreadRecusando(int fd, void *b, size_t n, off_t o)
{
    if (Recusada(fd, o, n))
        return -1;
    return reinterpret_cast<ssize_t (*)(int, void *, size_t, off_t)>(recusa().pread)(fd, b, n, o);
}

ssize_t Pread64Recusando(int fd, void *b, size_t n, off_t o)
{
    if (Recusada(fd, o, n))
        return -1;
    return reinterpret_cast<ssize_t (*)(int, void *, size_t, off_t)>(recusa().pread64)(fd, b, n, o);
}

ssize_t ReadRecusando(int fd, void *b, size_t n)
{
    // read() carries no offset, so the current one is asked for; a seek of 0 from SEEK_CUR does
    // not move it.
    if (Recusada(fd, ::lseek(fd, 0, SEEK_CUR), n))
        return -1;
    return reinterpret_cast<ssize_t (*)(int, void *, size_t)>(recusa().read)(fd, b, n);
}

sqlite3_vfs *Unix()
{
    return sqlite3_vfs_find("unix");
}

} // namespace basedanificada_detail

LeituraRecusada::LeituraRecusada(const QString &arquivo, qint64 pagina, int vezes, qint64 paginas, int erro)
{
    using namespace basedanificada_detail;
    Recusa &r = recusa();
    QVERIFY2(!r.ativa, "uma recusa de cada vez");
    struct stat st = {};
    QVERIFY2(::stat(QFile::encodeName(arquivo).constData(), &st) == 0, qPrintable(arquivo));
    // Asked before the hooks go in, since the question itself opens and reads the file.
    const qint64 tamanho = pagina > 0 ? TamanhoPagina(arquivo) : 0;
    sqlite3_vfs *v = Unix();
    // Must come before the xSetSystemCall lines: saved after them, the pointers would be the hooks
    // themselves, which would call each other without end. Page 3 with paginas 2 and 4096-byte
    // pages refuses 8192 to 16384; pagina 0 refuses the whole file.
    r = Recusa{true, st.st_dev, st.st_ino, pagina > 0 ? (pagina - 1) * tamanho : 0,
               pagina > 0 ? (pagina - 1 + paginas) * tamanho : -1,
               vezes, 0, erro, v->xGetSystemCall(v, "pread"), v->xGetSystemCall(v, "pread64"), v->xGetSystemCall(v, "read")};
    v->xSetSystemCall(v, "pread", reinterpret_cast<sqlite3_syscall_ptr>(PreadRecusando));
    v->xSetSystemCall(v, "pread64", reinterpret_cast<sqlite3_syscall_ptr>(Pread64Recusando));
    v->xSetSystemCall(v, "read", reinterpret_cast<sqlite3_syscall_ptr>(ReadRecusando));
}

LeituraRecusada::~LeituraRecusada()
{
    using namespace basedanificada_detail;
    // A null pointer makes the VFS go back to its default for that call.
    sqlite3_vfs *v = Unix();
    for (const char *chamada : {"pread", "pread64", "read"})
        v->xSetSystemCall(v, chamada, nullptr);
    recusa().ativa = false;
}

int LeituraRecusada::recusadas() const
{
    return basedanificada_detail::recusa().recusadas;
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray ConteudoArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList LinhasSemIndices(const QString &arquivo)
{
    QStringList r;
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QStringList tabelas;
    sqlite3_stmt *st = nullptr;
    // Sorted by name, so that the lists of two files can be compared line by line.
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tabelas << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const QString &tabela : tabelas) {
        const QByteArray sql = QStringLiteral("SELECT * FROM \"%1\" NOT INDEXED").arg(tabela).toUtf8();
        // Back to null so that a failed prepare skips the loop, leaving its error in rc for the
        // "falhou" line.
        st = nullptr;
        int rc = sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        while (st && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            QStringList v;
            // A NULL has no text and comes out empty, the same as an empty string.
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                v << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)));
            r << tabela + QStringLiteral(": ") + v.join(QLatin1Char('|'));
        }
        if (rc != SQLITE_DONE)
            r << tabela + QStringLiteral(": falhou");
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return r;
}

namespace basedanificada_detail {

// The first column of each row a pragma gives, then the engine's error when
// it stopped at one, one a line.
QString Pragma(const QString &arquivo, const char *pragma)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *st = nullptr;
    QStringList r;
    int rc = sqlite3_prepare_v2(db, pragma, -1, &st, nullptr);
    while (st && (rc = sqlite3_step(st)) == SQLITE_ROW)
        r << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    // The message belongs to the connection, so it is taken before the close.
    if (rc != SQLITE_DONE)
        r << QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return r.join(QLatin1Char('\n'));
}

} // namespace basedanificada_detail

QString Integridade(const QString &arquivo)
{
    return basedanificada_detail::Pragma(arquivo, "PRAGMA integrity_check");
}

QString Referencias(const QString &arquivo)
{
    // The first column is the name of the referring table, so a table with three such rows appears
    // three times.
    return basedanificada_detail::Pragma(arquivo, "PRAGMA foreign_key_check");
}

} // namespace vek::test
