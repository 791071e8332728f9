#include "frame/VerificaBase.h"

#include "frame/Global.h"
#include "frame/Principal.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Errors.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <memory>
#include <utility>

namespace verificabase_detail {

// The file of the program's connection, whatever name it was given.
bool BaseTrabalho(const QString &arquivo)
{
    if (!ConexaoBase)
        return false;
    const QFileInfo a(arquivo), b(ConexaoBase->databaseName());
    const QString ca = a.canonicalFilePath(), cb = b.canonicalFilePath();
    return ca.isEmpty() || cb.isEmpty() ? a.absoluteFilePath() == b.absoluteFilePath() : ca == cb;
}

// The working database gets the advice to restore and the offer to do it;
// any other file (an archive, a distribution) the plain sentence.
const bool TratamentoInstalado = [] {
    vek::sql::DamageHandler tratamento;
    tratamento.message = [](const QString &arquivo, const QString &achados) {
        return BaseTrabalho(arquivo) ? MensagemBaseDanificada(arquivo, achados) : QString();
    };
    tratamento.found = [](const QString &arquivo) {
        if (TServicosPrincipal *principal = Principal(); principal && BaseTrabalho(arquivo))
            principal->BaseDanificada(arquivo);
    };
    vek::sql::setDamageHandler(std::move(tratamento));
    return true;
}();

// The window of a check that takes long: the file and how far the check
// is. Shown once the check has taken a second; modal to the whole program,
// so that nothing starts while the events are pumped; it cannot be closed.
class JanelaVerificacao : public QDialog {
public:
    JanelaVerificacao(const QString &arquivo, QWidget *dono) : QDialog(dono)
    {
        setObjectName(QStringLiteral("frmVerificaBase"));
        setWindowTitle(QStringLiteral("VEKKERVO"));
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        setWindowModality(Qt::ApplicationModal);
        auto *texto = new QLabel(QStringLiteral("Verificando o arquivo %1...").arg(QDir::toNativeSeparators(arquivo)), this);
        barra = new QProgressBar(this);
        barra->setRange(0, 100);
        auto *l = new QVBoxLayout(this);
        l->setContentsMargins(24, 18, 24, 18);
        l->addWidget(texto);
        l->addWidget(barra);
    }
    void reject() override {}
    QProgressBar *barra;
};

class ProgressoVerificacao {
public:
    explicit ProgressoVerificacao(QString arquivo) : arquivo_(std::move(arquivo)) { relogio_.start(); }
    void operator()(double feito)
    {
        const qint64 agora = relogio_.elapsed();
        if (agora < 1000 || agora - mostrado_ < 100 || !qobject_cast<QApplication *>(QCoreApplication::instance()))
            return;
        mostrado_ = agora;
        if (!janela_) {
            QWidget *dono = QApplication::activeModalWidget();
            janela_ = std::make_unique<JanelaVerificacao>(arquivo_, dono ? dono : JanelaPrincipal());
            janela_->show();
        }
        janela_->barra->setValue(int(feito * 100));
        QCoreApplication::processEvents();
    }

private:
    QString arquivo_;
    QElapsedTimer relogio_;
    qint64 mostrado_ = 0;
    std::unique_ptr<JanelaVerificacao> janela_;
};

} // namespace verificabase_detail

QString MensagemBaseDanificada(const QString &arquivo, const QString &achados, const QString &conselho)
{
    return vek::sql::withDetail(
        QStringLiteral("A base de dados %1 está danificada ou não é uma base de dados válida. Para não agravar o "
                       "dano, nada mais será gravado nela.\n")
                .arg(QDir::toNativeSeparators(arquivo))
            + (conselho.isEmpty() ? QStringLiteral("Recupere o backup mais recente da base "
                                                   "(menu Arquivo > Backup > Recuperar...).")
                                  : conselho),
        vek::sql::firstFindings(achados));
}

QString PerguntaRecuperaBackup()
{
    return QStringLiteral("Deseja recuperar um backup da base de dados agora?\nSem uma base de dados em bom estado o "
                          "sistema será finalizado.");
}

vek::sql::DamagedDatabaseError ArquivoDanificado(const QString &arquivo, const QString &achados, const QString &conselho)
{
    vek::sql::DamagedDatabaseError erro = vek::sql::damagedDatabase(arquivo, achados);
    if (conselho.isEmpty())
        return erro;
    return vek::sql::DamagedDatabaseError(MensagemBaseDanificada(arquivo, achados, conselho), arquivo);
}

void VerificaBaseIntegra(const vek::sql::Connection &db, vek::sql::CheckDepth profundidade)
{
    VerificaArquivoBase(db.databaseName(), profundidade);
}

void VerificaArquivoBase(const QString &arquivo, vek::sql::CheckDepth profundidade, const QString &conselho)
{
    verificabase_detail::ProgressoVerificacao progresso(arquivo);
    const vek::sql::DatabaseCheck verificacao =
        vek::sql::checkDatabase(arquivo, profundidade, [&progresso](double feito) { progresso(feito); });
    // Damage a statement met stays, whatever a check of the file finds now.
    if (verificacao.damaged || vek::sql::isDamaged(arquivo))
        throw ArquivoDanificado(arquivo, verificacao.problem, conselho);
    // Pages the disk refused say nothing of the file: nothing is marked, and
    // the next action reads it again.
    if (verificacao.unreadable)
        throw vek::sql::unreadableDatabase({arquivo}, verificacao.problem);
}
