#include "database/AbreBase.h"

#include "database/Backup.h"
#include "database/DlgGauge.h"
#include "database/ServicoDano.h"
#include "frame/Global.h"
#include "frame/Principal.h"
#include "frame/SelecionaDir.h"
#include "frame/VerificaBase.h"
#include "platform/sql/DatabaseFile.h"
#include "platform/sql/InPlace.h"
#include "platform/sql/Query.h"
#include "platform/sql/Schema.h"
#include "platform/sql/Values.h"
#include "platform/system/Files.h"
#include "platform/system/ProgramDir.h"
#include "platform/ui/Dialogs.h"
#include "validation/ProcessaValidacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <limits>
#include <optional>

namespace abrebase_detail {

void fechaSplash()
{
    if (TServicosPrincipal *principal = Principal())
        principal->FechaSplash();
}

// Copies the shipped empty database into place; false when it could not be.
bool instalaBaseVazia(const QString &instalacao, const QString &base)
{
    QDir().mkpath(QFileInfo(base).absolutePath());
    QFile::remove(base);
    if (!QFile::copy(instalacao, base))
        return false;
    QFile(base).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

[[noreturn]] void recusa(vek::sql::Connection &db, const QString &mensagem)
{
    ErroInicializacao = true;
    db.close(); // a refused database is never worked on
    throw EVek(mensagem);
}

// The file is checked before the connection opens it, so that nothing is
// written into a damaged file. The way back from damage may rebuild it or
// put a backup in its place (checked again then); true once the file is
// sound, false when the user gives up.
bool BaseIntegra(const QString &base)
{
    for (;;) {
        // What was checked: another copy of the program may put another file
        // in its place while the box is up.
        const std::optional<vek::system::FileState> verificada = vek::system::fileState(base);
        const vek::sql::DatabaseCheck verificacao = vek::sql::runCheck(base, vek::sql::CheckDepth::Quick);
        if (!verificacao.damaged)
            return true;
        fechaSplash();
        vek::ui::showError(MensagemBaseDanificada(base, verificacao.problem));
        if (VoltaDoDano(base, EntradaDano::Abertura, nullptr, verificada) == DesfechoDano::Encerra)
            return false;
    }
}

} // namespace abrebase_detail

bool LocalizaBase(const QString &diretorio, const QString &arquivo)
{
    QString base = vek::system::findFile(diretorio, arquivo);
    const QString marcador = vek::system::besideProgram(QStringLiteral("VEK.ISC"));
    const QString instalacao = vek::system::besideProgram(QStringLiteral("VekInstalacao"));
    if (!QFileInfo::exists(base)) {
        abrebase_detail::fechaSplash();
        if (!QFileInfo::exists(marcador)) {
            bool primeira = true;
            while (!QFileInfo::exists(base)) {
                vek::ui::showInformation(
                    primeira ? QStringLiteral("A base de dados não foi localizada no diretório selecionado. Isso pode "
                                              "ser devido à instalação em rede \nlocal. Por favor, indique o caminho "
                                              "da base de dados")
                             : QStringLiteral("A base de dados ainda não foi localizada.\nPor favor, indique o caminho "
                                              "da base de dados"));
                primeira = false;
                const QString escolhido = AbreSelecionaDir(0);
                if (escolhido.isEmpty())
                    return false;
                base = vek::system::findFile(escolhido, arquivo);
            }
        } else if (QFileInfo::exists(instalacao)) {
            Ampulheta(true);
            const bool copiada = abrebase_detail::instalaBaseVazia(instalacao, base);
            if (copiada)
                QFile::remove(marcador);
            Ampulheta(false);
            if (!copiada) {
                // The marker stays, so that the next start tries again.
                vek::ui::showError(QStringLiteral("Não foi possível copiar a base de instalação %1 para %2.")
                                       .arg(QDir::toNativeSeparators(instalacao), QDir::toNativeSeparators(base)));
                return false;
            }
        } else {
            vek::ui::showError(QStringLiteral("A base de instalação não foi encontrada no diretório %1, por favor "
                                              "copie uma nova base e reinicie o processo")
                                   .arg(QDir::toNativeSeparators(instalacao)));
            return false;
        }
    }
    return AbreBase(base);
}

bool AbreBase(const QString &base)
{
    vek::sql::Connection &db = *ConexaoBase;
    db.close();
    DefineChaveConexao(db, QStringLiteral("Data Source"), base);
    if (!abrebase_detail::BaseIntegra(base)) {
        db.close(); // a failed restore connects the file again
        return false;
    }
    try {
        db.open();
        // What a rebuild or a compaction ended halfway left beside the file.
        vek::sql::removeInPlaceLeftovers(base);
        // Here the connection is handed to dmValidaRegras (DefineConexao).
        if (dmProcessaValidacao)
            dmProcessaValidacao->DefineConexao(&db);
    } catch (const vek::Exception &e) {
        abrebase_detail::fechaSplash();
        vek::ui::showError(QStringLiteral("Erro ao conectar com o banco de dados.\nO sistema será finalizado.\n\n")
                           + e.message());
        return false;
    }

    if (!vek::sql::tableExists(db, QStringLiteral("CONSTS")))
        abrebase_detail::recusa(db, QStringLiteral("A versão da base VEK.MDB que está em uso é muito antiga. O sistema "
                                                   "não poderá importá-la"));

    QVariant esquema, fixas;
    {
        vek::sql::Query consts(db, QStringLiteral("SELECT * FROM CONSTS"));
        consts.exec();
        if (consts.next()) {
            esquema = consts.value(QStringLiteral("cntVersaoEsquema"));
            fixas = consts.value(QStringLiteral("cntVersaoTabelasFixas"));
        }
        consts.close();
    }
    // An empty or unreadable version reads as NaN, which is no version at all.
    const double versao = vek::sql::toDouble(esquema, std::numeric_limits<double>::quiet_NaN());
    if (versao == 6) {
        // Said now rather than at the first write that fails.
        if (!db.isWritable()) {
            abrebase_detail::fechaSplash();
            vek::ui::showWarning(QStringLiteral("A base de dados %1 não pode ser gravada: o arquivo é somente leitura ou "
                                                "o seu diretório não permite escrita. Os dados podem ser consultados, "
                                                "mas nenhuma alteração será gravada.")
                                     .arg(QDir::toNativeSeparators(base)));
        }
        return true;
    }
    if (versao != -1 && versao != 5)
        abrebase_detail::recusa(db, QStringLiteral("A versão da base VEK.MDB que está em uso é incompatível com o "
                                                   "sistema. O sistema não poderá importá-la"));

    abrebase_detail::fechaSplash();
    if (vek::sql::toDouble(fixas, 0) < 82)
        abrebase_detail::recusa(db, QStringLiteral("A versão da base VEK.MDB que está em uso é anterior a 82. Favor "
                                                   "realizar a atualização antes de prosseguir."));
    if (!vek::ui::askYesNo(QStringLiteral("Sua base de dados precisa ser atualizada para contemplar os grupos de "
                                          "ramos. Deseja iniciar o processo?")))
        return false;
    db.close(); // the conversion needs the file alone
    if (TfrmDlgGauge::ExecutaTarefa(QStringLiteral("Conversão de Ramos"), 5, QStringLiteral("VEKKERVO"), 1) == 1) {
        vek::ui::showInformation(QStringLiteral("Base atualizada com sucesso. Reinicie o VEKKERVO."));
        ErroInicializacao = true;
        return false;
    }
    vek::ui::showError(QStringLiteral("Não foi possível atualizar a base. O programa será finalizado"));
    return false;
}
