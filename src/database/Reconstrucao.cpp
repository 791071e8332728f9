/*
 * Offers the user, at most once per damaged file, to rebuild a database whose damage lies only in
 * its indexes, and carries the rebuild out. OfereceReconstrucao filters the findings, asks, closes
 * the windows and then the shared connection ConexaoBase, runs the rebuild with a progress
 * display, and reopens the connection before it reports the outcome. The order matters: no window
 * closes before the user agrees, and the rebuild starts only once ConexaoBase is closed.
 */
#include "database/Reconstrucao.h"

#include "frame/FormVEK.h"
#include "frame/Global.h"
#include "frame/VerificaBase.h"
#include "platform/sql/Connection.h"
#include "platform/system/ProgramDir.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace reconstrucao_detail {

// The damaged files whose rebuild was offered in this run (device and
// inode: a file put in place of one is another file).
std::vector<std::pair<dev_t, ino_t>> &Oferecidas()
{
    static std::vector<std::pair<dev_t, ino_t>> arquivos;
    return arquivos;
}

// True the first time it is asked of the file now at this path.
bool PrimeiraOferta(const QString &base)
{
    // A file that stat cannot examine, for instance one that is gone, gets no offer and is not
    // recorded, so a later call may still offer it.
    struct stat st = {};
    if (::stat(QFile::encodeName(base).constData(), &st) != 0)
        return false;
    const std::pair<dev_t, ino_t> arquivo{st.st_dev, st.st_ino};
    for (const auto &a : Oferecidas())
        if (a == arquivo)
            return false;
    // Recorded before the question is asked, so a refusal also uses up the offer for this file.
    Oferecidas().push_back(arquivo);
    return true;
}

QString Nativo(const QString &arquivo)
{
    return QDir::toNativeSeparators(arquivo);
}

} // namespace reconstrucao_detail

QString NomeBaseDanificada(const QString &base, const QDateTime &quando)
{
    // 5 March 2024 at 14:07:09 gives VEKDanificada_20240305_140709.mdb for n = 1, and the same
    // name ending in _2.mdb for n = 2.
    const QString raiz = QStringLiteral("VEKDanificada_") + quando.toString(QStringLiteral("yyyyMMdd_HHmmss"));
    return vek::system::firstFreeName(QFileInfo(base).absolutePath(), [&raiz](int n) {
        return raiz + (n == 1 ? QString() : QStringLiteral("_%1").arg(n)) + QStringLiteral(".mdb");
    });
}

bool OfereceReconstrucao(const QString &base, const QString &achados, vek::sql::RebuildMode modo, QWidget *pai)
{
    using namespace reconstrucao_detail;
    // The findings are tested first because PrimeiraOferta records the file: damage beyond the
    // indexes must not use up the offer.
    if (!vek::sql::damageInIndexesOnly(base, achados) || !PrimeiraOferta(base))
        return false;
    const bool reorganiza = modo == vek::sql::RebuildMode::Compacted;
    // Fixed once, before the question, so the name the user reads is the one the rebuild receives.
    const QString guardada = NomeBaseDanificada(base, QDateTime::currentDateTime());
    if (!vek::ui::askYesNo(
            QStringLiteral("A base de dados %1 está danificada só nos índices das tabelas: todas as linhas delas "
                           "puderam ser lidas.\nDeseja reconstruir a base agora? Os índices serão refeitos a partir "
                           "das tabelas numa cópia da base%2, que será verificada por inteiro e só então tomará o "
                           "lugar dela; nada do que foi digitado se perde. A base danificada ficará guardada no "
                           "arquivo %3.")
                .arg(Nativo(base), reorganiza ? QStringLiteral(", também compactada") : QString(), Nativo(guardada)),
            pai))
        return false;
    // A window that refuses what is typed in it, or to close, keeps the file as it is.
    if (!TFormVEK::FechaFormularios())
        return false;
    ConexaoBase->close();
    vek::sql::RebuildResult r;
    ExecutaComProgresso(QStringLiteral("Reconstruindo a base de dados %1...").arg(Nativo(base)),
                        [&](const vek::sql::CheckProgress &progresso) {
                            r = vek::sql::rebuildInPlace(base, guardada, modo, progresso);
                        });
    // Reopened whether or not the rebuild worked: r.ok is tested only afterwards.
    vek::ui::runGuarded([] { ConexaoBase->open(); }, pai);
    if (!r.ok) {
        vek::ui::showError(
            QStringLiteral("A base de dados %1 não foi reconstruída e ficou como estava.\n\n%2").arg(Nativo(base), r.problem),
            pai);
        return false;
    }
    vek::ui::showInformation(
        QStringLiteral("%1\n\nOs índices da base de dados foram refeitos a partir das tabelas%2, e cada tabela guarda "
                       "as mesmas linhas que guardava (%3 ao todo).\nA base danificada ficou guardada no arquivo %4. "
                       "Não volte a usá-la: ela continua danificada.")
            .arg(reorganiza ? QStringLiteral("Reorganização realizada com sucesso.")
                            : QStringLiteral("Reconstrução concluída."),
                 reorganiza ? QStringLiteral(" e a base foi compactada") : QString(),
                 QLocale(QLocale::Portuguese, QLocale::Brazil).toString(r.rows), Nativo(guardada)),
        pai);
    return true;
}
