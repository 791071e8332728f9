#pragma once

// Backup, restore and reorganisation of the working database VEK.MDB. A
// backup (".fbk") is a consistent copy of a sound file (a damaged one is
// refused); a restore puts such a copy in place of the working file, which it
// keeps beside it (NomeBaseSubstituida), and on any failure puts the previous
// file back; a reorganisation compacts the
// file after insisting on a fresh backup, and keeps the uncompacted file as
// "VEKBackup_n.mdb".
// docs/maintenance.md.

#include "frame/FormVEK.h"

#include <QDateTime>
#include <QString>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QWidget;

// Set when a backup was generated; the reorganisation clears it before
// asking for the backup and tests it afterwards.
extern bool BackupGerado;

// The working file: VEK.MDB in the database directory (any case).
QString ArquivoBaseTrabalho();
// The name the backup edits start with: the current directory, "Vek", today
// as yyyymmdd, ".fbk".
QString NomeBackupPadrao();
// The backup file of a typed name: ".fbk" added when it has no extension.
QString NomeArquivoBackup(const QString &texto);
// "VEKBackup_" + n + ".mdb" beside the database, for the smallest n from 1
// whose file does not exist.
QString ProximoNomeBackup(const QString &base);
// "VEKAntesRecuperacao_" + yyyymmdd_hhmmss + ".fbk" beside the database, with
// "_" + n added when that name is taken: the name under which a restore keeps
// the working file it replaces.
QString NomeBaseSubstituida(const QString &base, const QDateTime &quando);
// Compacts a database file that nobody uses into "<name>.cmp" and puts the
// compacted file in its place; the uncompacted file is kept as
// ProximoNomeBackup(base), whose name is returned. On failure nothing is
// renamed, nothing is left beside the file, and the result is empty; causa
// then says why when the engine did (CompactaBase).
QString CompactaArquivoBase(const QString &base, QString *causa = nullptr);

class TfrmBackup : public TFormVEK {
    Q_OBJECT
public:
    explicit TfrmBackup(QWidget *owner = nullptr);

    QStackedWidget *bokBackup;
    QWidget *pgGera, *pgRecupera, *pgAnimacao;
    QLineEdit *txtNomeGera, *txtNomeRecupera;
    QPushButton *btnPathBackup, *btnGera, *btnSairGera;
    QPushButton *btnPathRecup, *btnRecupera, *btnSairRec;
    QLabel *lblInfo;
    QProgressBar *aniBackup;

    // The working file the window copies or replaces.
    QString Base;
    // The restore is offered because that file is damaged (also when it was
    // found so in the run): the file it replaces is kept as the damaged one.
    bool BaseDanificada = false;

    // Shows a page; "Gera" and "Recupera" make their action the default
    // button, and on a shown window give the focus to their file field.
    void MostraPagina(QWidget *pagina);
    // Asks to close the other windows when there are any (false when the
    // user says no), then closes the connection.
    bool Prepara();
    bool Animando() const { return animando_; }

protected:
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;

private:
    void btnGeraClick();
    void btnRecuperaClick();
    void btnPathBackupClick();
    void btnPathRecupClick();
    // A file chosen with "..." goes into the page's field, which takes the focus.
    void UsaArquivoEscolhido(QLineEdit *campo, const QString &arquivo);
    void IniciaAnimacao(const QString &texto);
    void ParaAnimacao(QWidget *pagina);

    bool animando_ = false;
    bool cancelaAposErro_ = false;
};

// The menu commands "&Gerar..." and "&Recuperar..." of the menu "&Backup".
void AbreBackupGeracao();
// True when a backup was restored. base: the working file to replace,
// ArquivoBaseTrabalho() when empty; danificada: the restore is offered
// because that file is damaged.
bool AbreBackupRecuperacao(const QString &base = QString(), bool danificada = false);
// The menu command "Reorganizar a base...": base is the working file.
void ReorganizaBase(const QString &base);
