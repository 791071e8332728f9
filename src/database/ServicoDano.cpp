#include "database/ServicoDano.h"

#include "database/Backup.h"
#include "database/EscolhaConflitos.h"
#include "database/NomesLinhas.h"
#include "frame/ExecutaComProgresso.h"
#include "frame/FormVEK.h"
#include "frame/Global.h"
#include "frame/VerificaBase.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Errors.h"
#include "platform/system/Files.h"
#include "platform/system/ProgramDir.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QThread>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace servicodano_detail {

QString Nativo(const QString &arquivo)
{
    return QDir::toNativeSeparators(arquivo);
}

QString Numero(qint64 n)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n);
}

// The damaged files whose rebuild was declined, or could not be proven, in
// this run, by identity: a file put in place of one is another file.
std::vector<vek::system::FileId> &Recusadas()
{
    static std::vector<vek::system::FileId> arquivos;
    return arquivos;
}

bool Recusada(const vek::system::FileId &arquivo)
{
    const std::vector<vek::system::FileId> &recusadas = Recusadas();
    return std::find(recusadas.cbegin(), recusadas.cend(), arquivo) != recusadas.cend();
}

void Recusa(const vek::system::FileId &arquivo)
{
    if (!Recusada(arquivo))
        Recusadas().push_back(arquivo);
}

// The files this program put in the place of the working database in this
// run (a rebuild, a restore), by identity.
std::vector<vek::system::FileId> &PostasNoLugar()
{
    static std::vector<vek::system::FileId> arquivos;
    return arquivos;
}

bool PostaNoLugar(const QString &base)
{
    const std::optional<vek::system::FileId> arquivo = vek::system::fileId(base);
    const std::vector<vek::system::FileId> &postas = PostasNoLugar();
    return arquivo && std::find(postas.cbegin(), postas.cend(), *arquivo) != postas.cend();
}

// Whether the file now at base is still the one found damaged: the same file,
// as it was then or marked damaged in this run (nothing more is written into
// it here). Another copy of the program may have rebuilt it, restored a
// backup in its place or written into it meanwhile.
bool AindaDanificada(const QString &base, const vek::system::FileState &danificada)
{
    const std::optional<vek::system::FileState> agora = vek::system::fileState(base);
    return agora && agora->id == danificada.id && (*agora == danificada || vek::sql::isDamaged(base));
}

// The file now at base is not the one found damaged (as it was then): it is
// checked in full, and what was found is said. True when it is damaged too:
// the way back goes on for it, marked as any damage found (at opening no
// connection has it open yet: nothing is marked there, as before).
bool ConfereSubstituta(const QString &base, const std::optional<vek::system::FileState> &danificada,
                       EntradaDano entrada, QWidget *pai)
{
    const std::optional<vek::system::FileState> agora = vek::system::fileState(base);
    const QString inicio =
        QStringLiteral("A base de dados %1 %2 depois que o dano foi encontrado.")
            .arg(Nativo(base), danificada && agora && agora->id == danificada->id
                                   ? QStringLiteral("foi gravada por outra cópia do programa")
                                   : QStringLiteral("foi substituída por outra cópia do programa (uma reconstrução, "
                                                    "ou a recuperação de um backup)"));
    const vek::sql::DatabaseCheck verificacao = vek::sql::runCheck(base, vek::sql::CheckDepth::Full);
    if (verificacao.damaged) {
        if (entrada != EntradaDano::Abertura)
            vek::sql::damagedDatabase(base, verificacao.problem);
        vek::ui::showError(inicio + QStringLiteral(" A que está agora no lugar dela também está danificada.\n\n")
                               + MensagemBaseDanificada(base, verificacao.problem),
                           pai);
        return true;
    }
    const QString texto =
        inicio
        + (verificacao.sound()
               ? QStringLiteral(" Ela foi verificada por inteiro e está em bom estado: o sistema continua com ela.")
               : QStringLiteral(" Ela não pôde ser verificada agora; o sistema continua com ela."))
        + (entrada == EntradaDano::Execucao
               ? QStringLiteral("\n\nO que você pedia quando o dano foi encontrado não foi feito: peça de novo.")
           : entrada == EntradaDano::Reorganizacao
               ? QStringLiteral("\n\nA reorganização não foi feita: peça de novo, se ainda quiser.")
               : QString());
    vek::ui::showInformation(vek::sql::withDetail(texto, vek::sql::firstFindings(verificacao.problem)), pai);
    return false;
}

// Trocada: the file is no longer the one found damaged (AindaDanificada).
enum class Reconstrucao { Feita, Recusada, Adiada, AdiadaPelasJanelas, Trocada };

// What the rebuilt file holds, for its box: every row, or the versions
// chosen, naming the rows left out.
QString Linhas(const QString &base, const vek::sql::RebuildResult &r, bool escolheu)
{
    if (!escolheu)
        return QStringLiteral("cada tabela guarda as mesmas linhas que guardava (%1 ao todo), e nada do que foi "
                              "digitado se perdeu.")
            .arg(Numero(r.rows));
    QString texto = QStringLiteral("cada tabela guarda as linhas que guardava, com a versão escolhida de cada linha em "
                                   "conflito%1 (%2 linhas ao todo); as versões não escolhidas ficaram só na base "
                                   "danificada.")
                        .arg(r.leftOut.isEmpty() ? QString() : QStringLiteral(", menos as deixadas de fora"),
                             Numero(r.rows));
    if (!r.leftOut.isEmpty()) {
        texto += QStringLiteral("\nDeixada(s) de fora, por outra ter sido mantida sob a mesma chave:");
        const TNomesLinhas nomes(base);
        for (const vek::sql::LeftOutRow &l : r.leftOut)
            texto += QStringLiteral("\n- %1").arg(NomeLinha(nomes, l.row));
    }
    return texto;
}

// After "Sim": the windows close, then the file is rebuilt. A cause that may
// go (a window, the file in use, the disk) is said and the rebuild put off,
// or tried again at once; a proof that fails is said, and the restore comes
// next; rows in conflict found now, or choices refused, are chosen again.
Reconstrucao Executa(const QString &base, const vek::system::FileState &danificada, EntradaDano entrada,
                     const QString &guardada, const QList<vek::sql::ConflictChoice> &escolhas, bool &escolher,
                     QWidget *pai)
{
    const bool reorganiza = entrada == EntradaDano::Reorganizacao;
    {
        // A box of a window that cannot store what was typed in it says what follows.
        const ConselhoDano conselho(
            QStringLiteral("A reconstrução aceita espera que as janelas se fechem, e a base danificada não recebe o "
                           "que foi digitado: anote o valor, se quiser digitá-lo de novo depois, desfaça-o (Esc ou "
                           "Desfazer) e feche a janela. A reconstrução será oferecida de novo assim que as janelas "
                           "estiverem fechadas."));
        // A window that refuses what is typed in it, or to close, keeps the file as it is.
        if (!TFormVEK::FechaFormularios()) {
            vek::ui::showInformation(
                QStringLiteral("A reconstrução da base de dados %1 não começou: uma janela ficou aberta, com o que foi "
                               "digitado nela e que a base danificada não pode gravar.\nAnote o valor, se quiser "
                               "digitá-lo de novo depois, desfaça-o (Esc ou Desfazer) e feche a janela: a "
                               "reconstrução será oferecida de novo assim que as janelas estiverem fechadas.")
                    .arg(Nativo(base)),
                pai);
            return Reconstrucao::AdiadaPelasJanelas;
        }
    }
    for (;;) {
        // Replaced by another copy of the program while the question waited:
        // a sound file is never set aside as the damaged one.
        if (!AindaDanificada(base, danificada))
            return Reconstrucao::Trocada;
        ConexaoBase->close();
        vek::sql::RebuildResult r;
        ExecutaComProgresso(QStringLiteral("Reconstruindo a base de dados %1...").arg(Nativo(base)),
                            [&](const vek::sql::CheckProgress &progresso) {
                                r = vek::sql::rebuildInPlace(base, guardada, escolhas, progresso);
                            });
        vek::ui::runGuarded([] { ConexaoBase->open(); }, pai);
        if (r.ok) {
            BasePostaNoLugar(base);
            vek::ui::showInformation(
                QStringLiteral("%1\n\nA base de dados foi refeita a partir das tabelas, com os índices refeitos%2, e "
                               "verificada por inteiro: %3\nA base danificada ficou guardada, tal como estava, no "
                               "arquivo %4. Não volte a usá-la: ela continua danificada.%5")
                    .arg(reorganiza ? QStringLiteral("Reorganização realizada com sucesso.")
                                    : QStringLiteral("Reconstrução concluída."),
                         reorganiza ? QStringLiteral(" e compactada") : QString(), Linhas(base, r, !escolhas.isEmpty()),
                         Nativo(guardada),
                         entrada == EntradaDano::Execucao
                             ? QStringLiteral("\n\nO que você pedia quando o dano foi encontrado não foi feito: peça de "
                                              "novo.")
                             : QString()),
                pai);
            return Reconstrucao::Feita;
        }
        // Rows in conflict not yet chosen (the file is another, or a choice
        // is no longer possible): chosen again.
        const vek::sql::Failure falha = vek::sql::failureOf(r.code);
        if (!r.conflicts.isEmpty()
            || (!escolhas.isEmpty() && (falha == vek::sql::Failure::Duplicate || falha == vek::sql::Failure::Reference))) {
            vek::ui::showError(
                QStringLiteral("A base de dados %1 não foi reconstruída e ficou como estava.\n\n%2\n\nA seguir o "
                               "sistema mostra de novo as linhas em conflito.")
                    .arg(Nativo(base), r.problem),
                pai);
            escolher = true;
            return Reconstrucao::Adiada;
        }
        const bool passageira = falha == vek::sql::Failure::InUse || falha == vek::sql::Failure::DiskFull
                                || falha == vek::sql::Failure::DiskError || falha == vek::sql::Failure::ReadOnly
                                || falha == vek::sql::Failure::CannotOpen;
        if (passageira) {
            if (vek::ui::askYesNo(QStringLiteral("A reconstrução da base de dados %1 não pôde começar, e a base ficou "
                                                 "como estava.\n\n%2\n\nDeseja tentar de novo agora? Se não, a "
                                                 "reconstrução será oferecida de novo mais tarde.")
                                      .arg(Nativo(base), r.problem),
                                  pai))
                continue;
            return Reconstrucao::Adiada;
        }
        Recusa(danificada.id);
        vek::ui::showError(QStringLiteral("A base de dados %1 não foi reconstruída e ficou como estava.\n\n%2%3")
                               .arg(Nativo(base), r.problem,
                                    reorganiza ? QString()
                                               : QStringLiteral("\n\nA seguir o sistema oferece recuperar um backup.")),
                           pai);
        return Reconstrucao::Recusada;
    }
}

// Offers to rebuild base, the damaged file, when its tables read whole and
// it was neither declined nor failed for this file.
Reconstrucao OfereceReconstrucao(const QString &base, const vek::system::FileState &danificada, EntradaDano entrada,
                                 QWidget *pai)
{
    if (Recusada(danificada.id) || !vek::sql::tablesReadWhole(base))
        return Reconstrucao::Recusada;
    const bool reorganiza = entrada == EntradaDano::Reorganizacao;
    // The file as it is now (examined once for what it is).
    const auto examina = [&base] {
        vek::sql::RebuildExamination exame;
        ExecutaComProgresso(QStringLiteral("Examinando a base de dados %1...").arg(Nativo(base)),
                            [&](const vek::sql::CheckProgress &progresso) {
                                exame = vek::sql::examineForRebuild(base, progresso);
                            });
        return exame;
    };
    vek::sql::RebuildExamination exame = examina();
    const QString guardada = NomeBaseDanificada(base, QDateTime::currentDateTime());
    QList<vek::sql::ConflictChoice> escolhas;
    for (;;) {
        if (!exame.tablesWhole) {
            Recusa(danificada.id);
            return Reconstrucao::Recusada;
        }
        if (exame.conflicts.isEmpty()) {
            escolhas.clear();
            if (!vek::ui::askYesNo(
                    QStringLiteral("A base de dados %1 está danificada, mas todas as linhas das tabelas puderam ser "
                                   "lidas, e os índices não discordam delas.\nDeseja reconstruir a base agora? Ela "
                                   "será refeita a partir das tabelas numa cópia, com os índices refeitos%2; a cópia "
                                   "será verificada por inteiro e só então tomará o lugar da base. Nada do que foi "
                                   "digitado se perde. A base danificada ficará guardada, tal como está, no arquivo "
                                   "%3.")
                        .arg(Nativo(base), reorganiza ? QStringLiteral(", também compactada") : QString(),
                             Nativo(guardada)),
                    pai)) {
                Recusa(danificada.id);
                return Reconstrucao::Recusada;
            }
        } else {
            const std::optional<QList<vek::sql::ConflictChoice>> escolhidas =
                EscolheVersoes(base, guardada, exame, escolhas, pai);
            if (!escolhidas) {
                Recusa(danificada.id);
                return Reconstrucao::Recusada;
            }
            escolhas = *escolhidas;
        }
        bool escolher = false;
        const Reconstrucao feita = Executa(base, danificada, entrada, guardada, escolhas, escolher, pai);
        if (!escolher)
            return feita;
        exame = examina();
    }
}

} // namespace servicodano_detail

QString NomeBaseDanificada(const QString &base, const QDateTime &quando)
{
    const QString raiz = QStringLiteral("VEKDanificada_") + quando.toString(QStringLiteral("yyyyMMdd_HHmmss"));
    return vek::system::firstFreeName(QFileInfo(base).absolutePath(), [&raiz](int n) {
        return raiz + (n == 1 ? QString() : QStringLiteral("_%1").arg(n)) + QStringLiteral(".mdb");
    });
}

void BasePostaNoLugar(const QString &base)
{
    using namespace servicodano_detail;
    if (const std::optional<vek::system::FileId> arquivo = vek::system::fileId(base); arquivo && !PostaNoLugar(base))
        PostasNoLugar().push_back(*arquivo);
}

DesfechoDano VoltaDoDano(const QString &base, EntradaDano entrada, QWidget *pai,
                         std::optional<vek::system::FileState> encontrada)
{
    using namespace servicodano_detail;
    if (!encontrada)
        encontrada = vek::system::fileState(base);
    for (;;) {
        // Each offer is about the file found damaged: one another copy of the
        // program put in its place since is looked at first.
        if (!encontrada || !AindaDanificada(base, *encontrada)) {
            if (!ConfereSubstituta(base, encontrada, entrada, pai))
                return DesfechoDano::Substituida;
            encontrada = vek::system::fileState(base);
            continue;
        }
        // A rebuild loses nothing typed (or only what the user chose to leave in
        // the damaged file): it comes before the restore, which loses what was
        // typed after the backup.
        const Reconstrucao feita = OfereceReconstrucao(base, *encontrada, entrada, pai);
        switch (feita) {
        case Reconstrucao::Trocada:
            continue;
        case Reconstrucao::Feita:
            return DesfechoDano::Reconstruida;
        case Reconstrucao::Adiada:
        case Reconstrucao::AdiadaPelasJanelas:
            if (entrada == EntradaDano::Abertura) {
                // Nothing works on a damaged file: the next start offers it again.
                vek::ui::showInformation(QStringLiteral("O sistema será finalizado. A reconstrução da base de dados %1 "
                                                        "será oferecida de novo quando ele for aberto outra vez.")
                                             .arg(Nativo(base)),
                                         pai);
                return DesfechoDano::Encerra;
            }
            if (entrada == EntradaDano::Reorganizacao)
                return DesfechoDano::Pendente;
            return feita == Reconstrucao::Adiada ? DesfechoDano::Adiada : DesfechoDano::AdiadaPelasJanelas;
        case Reconstrucao::Recusada:
            break;
        }
        if (entrada == EntradaDano::Reorganizacao)
            return DesfechoDano::Pendente;
        if (!AindaDanificada(base, *encontrada))
            continue;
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
    // The file as it was found damaged: the way back is about it.
    danificada_ = vek::system::fileState(base);
    adiada_ = false;
    espera_.start(0);
}

void TVoltaDoDano::Tenta()
{
    // The box of the action's error first: the way back comes after it, never
    // over it, nor over a window or a job still running; a rebuild put off
    // waits for the windows to close too.
    if (QApplication::activeModalWidget() || vek::ui::dialogRunning() || QApplication::overrideCursor()
        || QThread::currentThread()->loopLevel() > 1 || ExecutandoComProgresso()
        || (adiada_ && (TFormVEK::ContaFormularios() > 0 || QDateTime::currentDateTime() < naoAntes_))) {
        espera_.start(adiada_ ? 1000 : 100);
        return;
    }
    // Rebuilt or restored here meanwhile (the reorganisation's rebuild, a
    // restore from the menu): nothing to do. Put in its place by another copy
    // of the program: VoltaDoDano says what it is now.
    if (!vek::sql::isDamaged(base_) && servicodano_detail::PostaNoLugar(base_))
        return;
    const DesfechoDano desfecho = VoltaDoDano(base_, EntradaDano::Execucao, janela_.data(), danificada_);
    if (desfecho == DesfechoDano::Adiada || desfecho == DesfechoDano::AdiadaPelasJanelas) {
        adiada_ = true;
        naoAntes_ = QDateTime::currentDateTime().addSecs(desfecho == DesfechoDano::Adiada ? 60 : 0);
        espera_.start(1000);
        return;
    }
    adiada_ = false;
    if (depois_)
        depois_(desfecho);
}
