#pragma once

// The window "Gera Disquete": validates the current company and month (mode 1)
// and writes the submission package to a removable volume, or to a folder the
// user picks when no such volume is mounted. Mode 2 (administrators) writes
// the "_Adm" package without validating. docs/submission.md.

#include "frame/FormVEK.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QWidget;

// The root folders of the mounted removable volumes (those under /media,
// /run/media or /mnt that can be written), each ending in "/".
QStringList UnidadesRemoviveis();
// The box that ends a generation without error: the sentence, then the file written.
QString MensagemGeracaoConcluida(const QString &pacote);
// Without a removable volume the user names the folder the package goes to:
// the one a package was last written to is proposed (kept in the settings,
// "\SOFTWARE\KERVO\VEKKERVO\Disco", value "Pasta"), the home folder while
// there is none or it is gone.
QString PastaDiscoProposta();
void GuardaPastaDisco(const QString &pasta);

class TfrmGeraDisco : public TFormVEK {
    Q_OBJECT
public:
    explicit TfrmGeraDisco(QWidget *owner = nullptr);

    int Modo = 1;
    QString ModulosRecarga; // the reload dialog's modules (MontaModulosSelecionados)

    QStackedWidget *bokGera;
    QWidget *pgBotoes, *pgAnimacao;
    QComboBox *cmbDrives;
    QPushButton *btnGera, *btnSai;
    QLabel *lblInfo;
    QProgressBar *aniCopiando;
    QProgressBar *barGeracao;

    bool Animando() const { return animando_; }

protected:
    bool event(QEvent *e) override;
    void FormClose(AcaoFechamento &Acao) override;

private:
    void btnGeraClick();
    void IniciaAnimacao();
    void ParaAnimacao();
    bool animando_ = false;
};

// Mode 1, from the main menu: the file kind becomes "0" (a monthly submission).
void AbreGeraDiscoMensal();
// Mode 2: the administrators' package.
void AbreGeraDisco();
// Opens the window modally in the given mode, after closing the data windows.
void MostraGeraDisco(int modo);
// Mode 1 for the reload dialog, which has set the file kind and the reload
// choice and gives the modules of a partial reload; the other windows stay open.
void AbreGeraDiscoRecarga(const QString &modulos);
