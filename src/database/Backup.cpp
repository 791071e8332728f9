#include "database/Backup.h"

#include "database/Compactacao.h"
#include "database/ServicoDano.h"
#include "frame/Controles.h"
#include "frame/Global.h"
#include "frame/Principal.h"
#include "frame/VerificaBase.h"
#include "platform/core/Exception.h"
#include "platform/sql/DatabaseFile.h"
#include "platform/sql/Errors.h"
#include "platform/sql/Schema.h"
#include "platform/system/Files.h"
#include "platform/system/ProgramDir.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <memory>

bool BackupGerado = false;

namespace backup_detail {

const QString FiltroBackup = QStringLiteral("Backup do VEK (*.fbk);;Todos arquivos (*)");

QString Detalhe(const std::exception &e)
{
    return QStringLiteral("\n\n") + QString::fromUtf8(e.what());
}

QString Arquivo(const QString &caminho)
{
    return QDir::toNativeSeparators(caminho);
}

// Tries the restored file (a copy of backup) as the working database: a
// sound database of this system that the connection opens. The backup is
// only read: refused by its check, never marked.
void TestaBase(const QString &base, const QString &backup)
{
    const vek::sql::DatabaseCheck verificacao = vek::sql::runCheck(base, vek::sql::CheckDepth::Quick);
    if (!verificacao.sound())
        throw EVek(vek::sql::withDetail(
            (verificacao.damaged ? QStringLiteral("O arquivo de backup %1 não é uma base de dados válida ou está danificado.")
                                 : QStringLiteral("Não foi possível abrir o arquivo de backup %1 como base de dados."))
                .arg(Arquivo(backup)),
            verificacao.problem));
    ConexaoBase->open();
    const bool nossa = vek::sql::tableExists(*ConexaoBase, QStringLiteral("CONSTS"));
    ConexaoBase->close();
    if (!nossa)
        throw EVek(QStringLiteral("O arquivo de backup %1 não é uma base de dados do VEKKERVO.").arg(Arquivo(backup)));
}

// After a failed restore: the previous working file is under its name again,
// whatever step failed. Whatever is under the working name meanwhile is the
// copy of the backup; the previous file is never deleted.
void DevolveBaseAnterior(const QString &base, const QString &antiga)
{
    if (!QFileInfo::exists(antiga))
        return;
    if (QFileInfo::exists(base) && !QFile::remove(base))
        return;
    QFile::rename(antiga, base);
}

} // namespace backup_detail

QString ArquivoBaseTrabalho()
{
    return vek::system::findFile(CaminhoBase, QStringLiteral("VEK.MDB"));
}

QString NomeBackupPadrao()
{
    return QDir::current().filePath(QStringLiteral("Vek") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
                                    + QStringLiteral(".fbk"));
}

QString NomeArquivoBackup(const QString &texto)
{
    return QFileInfo(texto).suffix().isEmpty() ? texto + QStringLiteral(".fbk") : texto;
}

QString ProximoNomeBackup(const QString &base)
{
    return vek::system::firstFreeName(QFileInfo(base).absolutePath(),
                                      [](int n) { return QStringLiteral("VEKBackup_%1.mdb").arg(n); });
}

QString NomeBaseSubstituida(const QString &base, const QDateTime &quando)
{
    const QString raiz = QStringLiteral("VEKAntesRecuperacao_") + quando.toString(QStringLiteral("yyyyMMdd_HHmmss"));
    return vek::system::firstFreeName(QFileInfo(base).absolutePath(), [&raiz](int n) {
        return raiz + (n == 1 ? QString() : QStringLiteral("_%1").arg(n)) + QStringLiteral(".fbk");
    });
}

// --- the window ------------------------------------------------------------------------------

TfrmBackup::TfrmBackup(QWidget *owner) : TFormVEK(owner)
{
    setObjectName(QStringLiteral("frmBackup"));
    setWindowTitle(QStringLiteral("Backup"));
    bokBackup = new QStackedWidget(this);
    bokBackup->setObjectName(QStringLiteral("bokBackup"));

    auto pagina = [this](const char *nome, QLineEdit *&edit, const char *nomeEdit, QPushButton *&path,
                         const char *nomePath, const QString &dica, QPushButton *&executa, const char *nomeExecuta,
                         const QString &texto, const QString &dicaExecuta, QPushButton *&sair, const char *nomeSair) {
        auto *p = new QWidget(bokBackup);
        p->setObjectName(QString::fromLatin1(nome));
        edit = new QLineEdit(p);
        edit->setObjectName(QString::fromLatin1(nomeEdit));
        edit->setMinimumWidth(300);
        path = controles::Botao(p, nomePath, QStringLiteral("..."), dica);
        executa = controles::Botao(p, nomeExecuta, texto, dicaExecuta);
        sair = controles::Botao(p, nomeSair, QStringLiteral("Sai&r"), QString());
        auto *arquivo = new QHBoxLayout;
        arquivo->addWidget(new QLabel(QStringLiteral("Arquivo"), p));
        arquivo->addWidget(edit, 1);
        arquivo->addWidget(path);
        auto *l = new QVBoxLayout(p);
        l->addLayout(arquivo);
        l->addLayout(controles::LinhaBotoes({}, {executa, sair}));
        bokBackup->addWidget(p);
        return p;
    };
    pgGera = pagina("Gera", txtNomeGera, "txtNomeGera", btnPathBackup, "btnPathBackup",
                    QStringLiteral("Configura diretório"), btnGera, "btnGera", QStringLiteral("Gerar &Backup"),
                    QStringLiteral("Efetuar backup"), btnSairGera, "btnSairGera");
    pgRecupera = pagina("Recupera", txtNomeRecupera, "txtNomeRecupera", btnPathRecup, "btnPathRecup",
                        QStringLiteral("Configurar Diretório"), btnRecupera, "btnRecupera",
                        QStringLiteral("Recuperar &Backup"), QStringLiteral("Inicia processo de restauração do backup"),
                        btnSairRec, "btnSairRec");

    pgAnimacao = new QWidget(bokBackup);
    pgAnimacao->setObjectName(QStringLiteral("Animacao"));
    lblInfo = new QLabel(pgAnimacao);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setAlignment(Qt::AlignCenter);
    aniBackup = new QProgressBar(pgAnimacao);
    aniBackup->setObjectName(QStringLiteral("aniBackup"));
    aniBackup->setTextVisible(false);
    aniBackup->setRange(0, 1);
    auto *la = new QVBoxLayout(pgAnimacao);
    la->addWidget(lblInfo);
    la->addWidget(aniBackup);
    bokBackup->addWidget(pgAnimacao);

    auto *l = new QVBoxLayout(this);
    l->addWidget(bokBackup);
    l->setSizeConstraint(QLayout::SetFixedSize);

    vek::ui::connectGuarded(btnGera, &QPushButton::clicked, this, [this] { btnGeraClick(); });
    connect(btnRecupera, &QPushButton::clicked, this, [this] {
        cancelaAposErro_ = false;
        vek::ui::runGuarded([this] { btnRecuperaClick(); }, this);
        // A restored file that failed its test closes the window once the error is shown.
        if (cancelaAposErro_)
            reject();
    });
    vek::ui::connectGuarded(btnPathBackup, &QPushButton::clicked, this, [this] { btnPathBackupClick(); });
    vek::ui::connectGuarded(btnPathRecup, &QPushButton::clicked, this, [this] { btnPathRecupClick(); });
    connect(btnSairGera, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnSairRec, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmBackup::MostraPagina(QWidget *pagina)
{
    bokBackup->setCurrentWidget(pagina);
    if (pagina != pgGera && pagina != pgRecupera)
        return;
    // The page's action is the window's default: Enter in its file field presses it.
    (pagina == pgGera ? btnGera : btnRecupera)->setDefault(true);
    // Back from a copy that failed, the name is there to be corrected.
    if (isVisible()) {
        QLineEdit *arquivo = pagina == pgGera ? txtNomeGera : txtNomeRecupera;
        arquivo->setFocus();
        arquivo->selectAll();
    }
}

void TfrmBackup::FormShow()
{
    // The process's current directory, not the database directory.
    txtNomeGera->setText(NomeBackupPadrao());
    txtNomeRecupera->setText(NomeBackupPadrao());
}

void TfrmBackup::FormClose(AcaoFechamento &Acao)
{
    if (animando_)
        Acao = AcaoFechamento::Nenhuma;
}

bool TfrmBackup::Prepara()
{
    if (TFormVEK::ContaFormularios() > 1) {
        if (!vek::ui::askYesNo(QStringLiteral("Todas as telas abertas serão fechadas. Deseja prosseguir?"), this))
            return false;
        // A window that refuses what is typed in it, or to close, keeps the file as it is.
        if (!TFormVEK::FechaOutrosFormularios(this))
            return false;
    }
    ConexaoBase->close();
    return true;
}

void TfrmBackup::IniciaAnimacao(const QString &texto)
{
    animando_ = true;
    bokBackup->setCurrentWidget(pgAnimacao);
    aniBackup->setRange(0, 0);
    lblInfo->setText(texto);
    QCoreApplication::processEvents();
}

void TfrmBackup::ParaAnimacao(QWidget *pagina)
{
    animando_ = false;
    aniBackup->setRange(0, 1);
    MostraPagina(pagina);
}

void TfrmBackup::btnPathBackupClick()
{
    UsaArquivoEscolhido(txtNomeGera,
                        vek::ui::chooseSaveFile(QStringLiteral("Gerar backup no arquivo"), txtNomeGera->text(),
                                                backup_detail::FiltroBackup, this));
}

void TfrmBackup::btnPathRecupClick()
{
    // Where the file named stands, or else beside the database, where a
    // restore keeps the file it replaced.
    const QFileInfo nome(txtNomeRecupera->text().trimmed());
    const QString inicio = nome.isFile() ? nome.absoluteFilePath() : QFileInfo(Base).dir().filePath(nome.fileName());
    UsaArquivoEscolhido(txtNomeRecupera, vek::ui::chooseOpenFile(QStringLiteral("Recuperar backup do arquivo"), inicio,
                                                                 backup_detail::FiltroBackup, this));
}

void TfrmBackup::UsaArquivoEscolhido(QLineEdit *campo, const QString &arquivo)
{
    if (arquivo.isEmpty())
        return;
    campo->setText(arquivo);
    // Back in the field, Enter runs the page's action, not the chooser again.
    campo->setFocus(Qt::OtherFocusReason);
}

void TfrmBackup::btnGeraClick()
{
    if (!Prepara())
        return;
    IniciaAnimacao(QStringLiteral("Gerando backup"));
    try {
        // A damaged file copied would replace a sound backup.
        VerificaArquivoBase(Base, vek::sql::CheckDepth::Full);
        const QString destino = NomeArquivoBackup(txtNomeGera->text().trimmed());
        try {
            // A consistent copy even while another copy of the program writes.
            vek::sql::backupDatabase(Base, destino);
        } catch (const vek::Exception &e) {
            throw EVekError(QStringLiteral("Erro na geração de backup.") + backup_detail::Detalhe(e));
        }
    } catch (const std::exception &e) {
        ParaAnimacao(pgGera);
        vek::ui::showExceptionAfter(QStringLiteral("Erro ao gerar o backup."), e, this);
        throw vek::Abort();
    }
    ParaAnimacao(pgGera);
    vek::ui::showInformation(QStringLiteral("Backup concluído."), this);
    BackupGerado = true;
    close();
}

void TfrmBackup::btnRecuperaClick()
{
    if (!Prepara())
        return;
    IniciaAnimacao(QStringLiteral("Recuperando backup"));
    const QString base = Base;
    // The file replaced stays beside the database: it may hold work the backup lacks.
    const QString antiga = NomeBaseSubstituida(base, QDateTime::currentDateTime());
    // Told before the file leaves its name: the mark is the file's.
    const bool danificada = BaseDanificada || vek::sql::isDamaged(base);
    try {
        // The windows left (those hidden) go too, this one staying.
        if (!TFormVEK::FechaOutrosFormularios(this))
            throw vek::Abort();
        ConexaoBase->close();
        const QString backup = txtNomeRecupera->text().trimmed();
        if (backup.isEmpty() || !QFileInfo(backup).isFile())
            throw EVekError(
                QStringLiteral("Arquivo de backup não encontrado.\n\nArquivo: %1").arg(backup_detail::Arquivo(backup)));
        // What keeps a restore from going on (a folder that refuses the file,
        // a disk without room) follows the box's first line.
        const QString pasta = QFileInfo(base).absolutePath();
        const QString guardada = QStringLiteral("o arquivo %1").arg(QFileInfo(antiga).fileName());
        if (QString problema; !vek::sql::exclusiveUse(base, &problema)) {
            // A folder where nothing may be written is no file in use.
            if (!QFileInfo(pasta).isWritable())
                throw EVekError(QStringLiteral("Erro na recuperação do backup\n\n")
                                + vek::sql::writeFailureMessage(vek::sql::Failure::ReadOnly, guardada, pasta, QString()));
            if (!problema.isEmpty())
                throw EVekError(QStringLiteral("Erro na recuperação do backup\n\n") + problema);
            throw EVekError(QStringLiteral("Banco de dados em uso. Impossível recuperar backup\n\nArquivo: %1")
                                .arg(backup_detail::Arquivo(base)));
        }
        if (const int erro = vek::system::renameFile(base, antiga))
            throw EVekError(QStringLiteral("Erro na recuperação do backup\n\n")
                            + vek::sql::systemWriteFailureMessage(erro, guardada, pasta));
        if (const int erro = vek::system::copyFile(backup, base)) {
            QFile::rename(antiga, base);
            throw EVekError(QStringLiteral("Erro na recuperação do backup\n\n")
                            + vek::sql::systemWriteFailureMessage(erro, QStringLiteral("a cópia do backup"), pasta));
        }
        // Read and written by whoever could the file it replaces, whatever the backup's own permissions.
        vek::system::copyAccess(antiga, base);
        try {
            backup_detail::TestaBase(base, backup);
        } catch (...) {
            ConexaoBase->close();
            QFile::remove(base);
            QFile::rename(antiga, base);
            vek::ui::showError(QStringLiteral("Erro na recuperação do backup. Verifique se há alguém usando o sistema "
                                              "e tente outra vez."),
                               this);
            cancelaAposErro_ = true;
            throw;
        }
        ConexaoBase->open();
        BasePostaNoLugar(base);
    } catch (...) {
        backup_detail::DevolveBaseAnterior(base, antiga);
        vek::ui::runGuarded([] { ConexaoBase->open(); }, this);
        ParaAnimacao(pgRecupera);
        throw;
    }
    ParaAnimacao(pgRecupera);
    vek::ui::showInformation(
        (danificada ? QStringLiteral("Recuperação concluída.\n\nA base de dados danificada, que foi substituída, ficou "
                                     "guardada no arquivo %1. O que foi digitado depois da geração do backup "
                                     "recuperado não está na base recuperada: está só nesse arquivo, e precisa ser "
                                     "digitado de novo. Não volte a usar o arquivo: ele continua danificado.")
                    : QStringLiteral("Recuperação concluída.\n\nA base de dados substituída foi guardada no arquivo %1. "
                                     "Para voltar a ela, recupere esse arquivo (menu Arquivo > Backup > Recuperar...)."))
            .arg(backup_detail::Arquivo(antiga)),
        this);
    accept();
}

// --- show procedures and the reorganisation -----------------------------------------------

namespace backup_detail {

bool AbreBackup(QWidget *TfrmBackup::*pagina, const QString &titulo, int ajuda, const QString &base = QString(),
                bool danificada = false)
{
    TfrmBackup *frm = nullptr;
    AbreFormulario(frm);
    const std::unique_ptr<TfrmBackup> dono(frm);
    frm->Base = base.isEmpty() ? ArquivoBaseTrabalho() : base;
    frm->BaseDanificada = danificada;
    frm->MostraPagina(frm->*pagina);
    frm->setWindowTitle(titulo);
    frm->setProperty("HelpContext", ajuda);
    return vek::ui::execDialog(frm) == QDialog::Accepted;
}

} // namespace backup_detail

void AbreBackupGeracao()
{
    backup_detail::AbreBackup(&TfrmBackup::pgGera, QStringLiteral("Gerar Backup"), 1);
}

bool AbreBackupRecuperacao(const QString &base, bool danificada)
{
    return backup_detail::AbreBackup(&TfrmBackup::pgRecupera, QStringLiteral("Recuperar Backup"), 2, base, danificada);
}

void ReorganizaBase(const QString &base)
{
    BackupGerado = false;
    if (vek::ui::messageBox(QStringLiteral("O sistema irá solicitar a geração de backup antes de iniciar a "
                                           "reorganização.\n\nConfirmar a reorganização da base de dados?"),
                            vek::ui::MessageType::Confirmation, vek::ui::Buttons::YesNo,
                            QStringLiteral("Reorganização da base de dados"))
        != vek::ui::Answer::Yes)
        return;
    AbreBackupGeracao();
    // A damaged file, which no backup may copy, takes the way back from
    // damage: rebuilt and compacted when its tables read whole, the damaged
    // file kept under a name of its own (not as the day's backup).
    if (!BackupGerado && vek::sql::isDamaged(base)) {
        const DesfechoDano desfecho = VoltaDoDano(base, EntradaDano::Reorganizacao);
        if (desfecho == DesfechoDano::Reconstruida || desfecho == DesfechoDano::Substituida)
            return;
    }
    if (!BackupGerado) {
        vek::ui::showInformation(QStringLiteral("A reorganização da base de dados não pode ser feita, devido o backup "
                                                "não ter sido gerado."));
        return;
    }
    bool emUso = false;
    QString problema;
    vek::sql::CompactionResult compactacao;
    {
        const AmpulhetaEscopo ampulheta;
        if (QWidget *principal = JanelaPrincipal()) {
            principal->raise();
            principal->activateWindow();
        }
        QCoreApplication::processEvents();
        if (!TFormVEK::FechaFormularios())
            return;
        ConexaoBase->close();
        emUso = !vek::sql::exclusiveUse(base, &problema);
        // The message comes once the compacted file is in place.
        if (!emUso)
            compactacao = CompactaBase(base, ProximoNomeBackup(base));
    }
    if (emUso) {
        // The connection stays closed; the next statement opens it again.
        vek::ui::showInformation(problema.isEmpty()
                                     ? QStringLiteral("Banco de dados em uso. Para a realização desta operação é "
                                                      "necessário que nenhum outro usuário esteja conectado na base.")
                                     : FalhaReorganizacao + QLatin1Char('\n') + problema);
        return;
    }
    if (compactacao.ok())
        vek::ui::showInformation(QStringLiteral("Reorganização realizada com sucesso."));
    else
        vek::ui::showInformation(MensagemCompactacaoFalhou(FalhaReorganizacao, base, compactacao));
    ConexaoBase->open();
}
