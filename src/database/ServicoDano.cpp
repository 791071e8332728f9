#include "database/ServicoDano.h"

#include "database/Backup.h"
#include "frame/ExecutaComProgresso.h"
#include "frame/FormVEK.h"
#include "frame/Global.h"
#include "frame/VerificaBase.h"
#include "platform/sql/Connection.h"
#include "platform/system/Files.h"
#include "platform/system/ProgramDir.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QThread>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace servicodano_detail {

// The damaged files whose rebuild was offered in this run, by identity: a
// file put in place of one is another file.
std::vector<vek::system::FileId> &Oferecidas()
{
    static std::vector<vek::system::FileId> arquivos;
    return arquivos;
}

// True the first time it is asked of the file now at this path.
bool PrimeiraOferta(const QString &base)
{
    const std::optional<vek::system::FileId> arquivo = vek::system::fileId(base);
    if (!arquivo)
        return false;
    std::vector<vek::system::FileId> &oferecidas = Oferecidas();
    if (std::find(oferecidas.cbegin(), oferecidas.cend(), *arquivo) != oferecidas.cend())
        return false;
    oferecidas.push_back(*arquivo);
    return true;
}

QString Nativo(const QString &arquivo)
{
    return QDir::toNativeSeparators(arquivo);
}

// Offers to rebuild base when the findings are all about its indexes, once
// for a damaged file. True when the file was rebuilt; false when there was
// nothing to offer, the user said "Não", a window stayed, or the rebuild
// could not be done or proven whole (the file is then as it was, and the box
// says why).
bool OfereceReconstrucao(const QString &base, const QString &achados, vek::sql::RebuildMode modo, QWidget *pai)
{
    if (!vek::sql::damageInIndexesOnly(base, achados) || !PrimeiraOferta(base))
        return false;
    const bool reorganiza = modo == vek::sql::RebuildMode::Compacted;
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

} // namespace servicodano_detail

QString NomeBaseDanificada(const QString &base, const QDateTime &quando)
{
    const QString raiz = QStringLiteral("VEKDanificada_") + quando.toString(QStringLiteral("yyyyMMdd_HHmmss"));
    return vek::system::firstFreeName(QFileInfo(base).absolutePath(), [&raiz](int n) {
        return raiz + (n == 1 ? QString() : QStringLiteral("_%1").arg(n)) + QStringLiteral(".mdb");
    });
}

DesfechoDano VoltaDoDano(const QString &base, const QString &achados, EntradaDano entrada, QWidget *pai)
{
    using namespace servicodano_detail;
    const bool reorganiza = entrada == EntradaDano::Reorganizacao;
    // Damage in the indexes alone loses nothing typed: the rebuild comes
    // before the restore, which loses what was typed after the backup.
    if (OfereceReconstrucao(base, achados,
                            reorganiza ? vek::sql::RebuildMode::Compacted : vek::sql::RebuildMode::Indexes, pai))
        return DesfechoDano::Reconstruida;
    if (reorganiza)
        return DesfechoDano::Pendente;
    const QString pergunta =
        (entrada == EntradaDano::Execucao ? QStringLiteral("A base de dados %1 está danificada.\n").arg(Nativo(base))
                                          : QString())
        + PerguntaRecuperaBackup();
    for (;;) {
        if (!vek::ui::askYesNo(pergunta, pai))
            return DesfechoDano::Encerra;
        bool recuperada = false;
        vek::ui::runGuarded([&recuperada, &base] { recuperada = AbreBackupRecuperacao(base, true); }, pai);
        if (recuperada)
            return DesfechoDano::Recuperada;
    }
}

TVoltaDoDano::TVoltaDoDano(QWidget *janela, std::function<void(DesfechoDano)> depois)
    : QObject(janela), janela_(janela), depois_(std::move(depois))
{
    espera_.setSingleShot(true);
    connect(&espera_, &QTimer::timeout, this, [this] { Tenta(); });
}

void TVoltaDoDano::Agenda(const QString &base)
{
    if (espera_.isActive())
        return;
    base_ = base;
    espera_.start(0);
}

void TVoltaDoDano::Tenta()
{
    // The box of the action's error first: the way back comes after it, never
    // over it, nor over a window or a job still running.
    if (QApplication::activeModalWidget() || QApplication::overrideCursor()
        || QThread::currentThread()->loopLevel() > 1 || ExecutandoComProgresso()) {
        espera_.start(100);
        return;
    }
    // Rebuilt or restored meanwhile (the reorganisation's rebuild): nothing to do.
    if (!vek::sql::isDamaged(base_))
        return;
    const DesfechoDano desfecho =
        VoltaDoDano(base_, vek::sql::damageFindings(base_), EntradaDano::Execucao, janela_.data());
    if (depois_)
        depois_(desfecho);
}
