/*
 * Counts database checks by replacing the open function of the SQLite file layer they go through
 * with one that tallies the file and then calls the original. The layer, the saved function and
 * the tallies are shared by the whole file, so the constructor hooks, the opens count under a
 * lock, and the destructor unhooks.
 */
#include "support/VerificacoesContadas.h"

#include "platform/sql/DatabaseFile.h"

#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>
#include <mutex>
#include <sqlite3.h>

namespace verificacoescontadas_detail {

sqlite3_vfs *camada = nullptr;
int (*abreAntes)(sqlite3_vfs *, sqlite3_filename, sqlite3_file *, int, int *) = nullptr;
std::mutex trava;
QMap<QString, int> contagem;

QString Nome(const QString &arquivo)
{
    // A link and its target share one tally; canonicalFilePath is empty for a missing file, hence
    // the absolute path.
    const QFileInfo f(arquivo);
    return f.exists() ? f.canonicalFilePath() : f.absoluteFilePath();
}

int Abre(sqlite3_vfs *v, sqlite3_filename nome, sqlite3_file *f, int flags, int *saida)
{
    // Journals and temporary files are opened with other flags and add nothing.
    if (nome && (flags & SQLITE_OPEN_MAIN_DB)) {
        const std::lock_guard<std::mutex> t(trava);
        ++contagem[Nome(QString::fromUtf8(nome))];
    }
    return abreAntes(v, nome, f, flags, saida);
}

} // namespace verificacoescontadas_detail

namespace vek::test {

VerificacoesContadas::VerificacoesContadas()
{
    using namespace verificacoescontadas_detail;
    QVERIFY2(!camada, "uma contagem de cada vez");
    // The layer is registered by the first check of the run.
    QTemporaryDir dir;
    const QString vazio = dir.filePath("vazio.db");
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(vazio).constData(), &db);
    sqlite3_exec(db, "CREATE TABLE t (x)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    vek::sql::checkDatabase(vazio);
    camada = sqlite3_vfs_find("vek-read-watch");
    QVERIFY2(camada, "a camada de leitura das verificações não está registrada");
    // Drops the tallies of an earlier counter; the check above ran before the hook and is not
    // counted.
    contagem.clear();
    abreAntes = camada->xOpen;
    camada->xOpen = Abre;
}

VerificacoesContadas::~VerificacoesContadas()
{
    using namespace verificacoescontadas_detail;
    if (camada)
        camada->xOpen = abreAntes;
    camada = nullptr;
}

int VerificacoesContadas::de(const QString &arquivo) const
{
    using namespace verificacoescontadas_detail;
    const std::lock_guard<std::mutex> t(trava);
    return contagem.value(Nome(arquivo));
}

} // namespace vek::test
