/*
 * Lets the user pick the directory of the database and moves the connection over to it. The field
 * is filled from the connection's current Data Source, btnSelecionarClick tries the chosen
 * directory, and only when the database opens there is the choice stored and the dialog accepted.
 * After a failed attempt the dialog stays up for another try. AbreSelecionaDir runs the dialog and
 * returns the directory, or an empty string on cancel.
 */
#include "frame/SelecionaDir.h"

#include "frame/Controles.h"
#include "frame/Global.h"
#include "frame/FormVEK.h"
#include "frame/Principal.h"
#include "platform/settings/Registry.h"
#include "platform/system/ProgramDir.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmSelecionaDir::TfrmSelecionaDir(int modo, QWidget *parent) : QDialog(parent), Modo(modo)
{
    setObjectName(QStringLiteral("frmSelecionaDir"));
    setWindowTitle(QStringLiteral("Selecionar diretório na rede"));
    Label1 = new QLabel(QStringLiteral("Diretório:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtDir = new QLineEdit(this);
    txtDir->setObjectName(QStringLiteral("txtDir"));
    txtDir->setMinimumWidth(320);
    btnBuscar = controles::Botao(this, "btnBuscar", QStringLiteral("&Buscar..."), {});
    btnSelecionar = controles::Botao(this, "btnSelecionar", QStringLiteral("&Selecionar"), {}, true);
    btnSair = controles::Botao(this, "btnSair", QStringLiteral("&Cancelar"), {});

    auto *grade = new QGridLayout(this);
    grade->addWidget(Label1, 0, 0);
    grade->addWidget(txtDir, 0, 1);
    grade->addWidget(btnBuscar, 0, 2);
    grade->addLayout(controles::LinhaBotoes({}, {btnSelecionar, btnSair}), 1, 0, 1, 3);

    connect(btnBuscar, &QPushButton::clicked, this, [this] { vek::ui::runGuarded([this] { btnBuscarClick(); }, this); });
    connect(btnSelecionar, &QPushButton::clicked, this,
            [this] { vek::ui::runGuarded([this] { btnSelecionarClick(); }, this); });
    connect(btnSair, &QPushButton::clicked, this, &TfrmSelecionaDir::btnSairClick);
}

void TfrmSelecionaDir::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // For "/dados/VEK.MDB" the field shows "/dados/". A bare file name has no slash, and
    // absolutePath would place it in the working directory, hence the test.
    const QString fonte = ConexaoBase ? LeChaveConexao(*ConexaoBase, QStringLiteral("Data Source")) : QString();
    // The directory part only, empty for a bare file name.
    txtDir->setText(fonte.contains(QLatin1Char('/')) ? QFileInfo(fonte).absolutePath() + QLatin1Char('/') : QString());
}

void TfrmSelecionaDir::btnBuscarClick()
{
    const QString escolhido =
        vek::ui::chooseFolder(QStringLiteral("Selecione o diretório da base de dados"), txtDir->text(), this);
    // An empty answer leaves the text in the field as it was.
    if (!escolhido.isEmpty())
        txtDir->setText(escolhido);
}

void TfrmSelecionaDir::btnSelecionarClick()
{
    QString dir = txtDir->text().trimmed();
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    const QString arquivo = vek::system::findFile(dir, QStringLiteral("VEK.MDB"));
    if (!QFileInfo::exists(arquivo)) {
        vek::ui::showError(QStringLiteral("O banco de dados não pode ser encontrado no diretório especificado."), this);
        return;
    }
    if (!ConexaoBase)
        return;
    const AmpulhetaEscopo ampulheta;
    // When the forms do not all close, the attempt ends here, with the connection still untouched.
    if (!TFormVEK::FechaFormularios())
        return;
    vek::sql::Connection &db = *ConexaoBase;
    const bool conectada = db.isOpen();
    // Read before the key is overwritten, so that the catch block can put it back.
    const QString anterior = LeChaveConexao(db, QStringLiteral("Data Source"));
    db.close();
    DefineChaveConexao(db, QStringLiteral("Data Source"), arquivo);
    try {
        db.open();
    } catch (const vek::Exception &e) {
        db.close();
        // Only a connection that was open before the attempt is reopened on its earlier database.
        if (conectada) {
            DefineChaveConexao(db, QStringLiteral("Data Source"), anterior);
            try {
                db.open();
            } catch (const vek::Exception &) {
                // the previous database is gone too: the caller finds the connection closed
            }
        }
        // ampulheta lives until the return, which comes after the message, so the wait cursor is
        // switched off by hand first.
        Ampulheta(false);
        // The dialog stays open: a directory whose database cannot be opened is never returned.
        vek::ui::showError(
            QStringLiteral("Erro ao conectar com o banco de dados no diretório especificado.\n\n") + e.message(), this);
        return;
    }
    // Reached only with the database open, so neither CaminhoBase nor the registry gets a
    // directory that failed. The value ends in a slash. Diretorio is set before accept because
    // AbreSelecionaDir reads it once the dialog has closed.
    CaminhoBase = dir;
    vek::settings::RegistryKey chave(ChaveVEKKERVO);
    chave.deleteValue(QStringLiteral("PathBase"));
    chave.writeString(QStringLiteral("PathBase"), dir);
    Diretorio = dir;
    accept();
}

void TfrmSelecionaDir::btnSairClick()
{
    reject();
}

void TfrmSelecionaDir::done(int r)
{
    // accept and reject both end in done, so cancelling by button, Esc or closing the window
    // clears the field alike.
    if (r != QDialog::Accepted)
        txtDir->clear();
    QDialog::done(r);
}

QString AbreSelecionaDir(int modo)
{
    TfrmSelecionaDir dialogo(modo, JanelaPrincipal());
    if (vek::ui::execDialog(&dialogo) == QDialog::Accepted)
        return dialogo.Diretorio;
    return {};
}
