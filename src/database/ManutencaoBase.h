#pragma once

// Year archives: whole years of the current company move out of the working
// database into an archive file (a copy of the submission template) and back.
// Both ways end by compacting the database. docs/maintenance.md.

#include "frame/FormVEK.h"

#include <QDate>
#include <QList>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace vek::sql {
class Connection;
}

// company + "@DadosExp_" + yyyymmdd + ".fbk": the archive of a day's exports.
QString NomeArquivoAnos(const QString &empresa, QDate hoje);
// "VEK" + yyyymmdd + "_" + n + ".fbk" in the folder, n the first number from 1
// with no such file.
QString NomeBackupLivre(const QString &pasta, QDate hoje);
// The years the company has months in, ascending.
QList<int> AnosEmpresa(vek::sql::Connection &c, const QString &empresa);
// The company's months of a year, ascending.
QList<QDate> MesesDoAno(vek::sql::Connection &c, const QString &empresa, int ano);
// Deletes the company's rows of one month, and of its quarter when the month
// has one, from every month table the catalogue of the working database
// lists (children first; read through c when c is on the working database,
// whose transaction may keep the program's connection out). Tables the file
// lacks are passed over; the list of months goes only when no company is
// left in it.
void ApagaMesArquivo(vek::sql::Connection &c, const QString &empresa, QDate mes);

class TFrmManutencaoBase : public TFormVEK {
    Q_OBJECT
public:
    explicit TFrmManutencaoBase(QWidget *owner = nullptr);

    QStackedWidget *bokManutencao;
    QWidget *PagPrinc, *PagDelIns;
    QComboBox *cboSelecao;
    QLabel *lblBase;
    QLineEdit *EdtBase;
    QPushButton *btnBase, *btnSelecao, *btnSair;
    QListWidget *chkAno;
    QLabel *LblInfo;
    QProgressBar *AniProcess;

    bool Exportacao() const;
    void MostraAno(bool exportacao);
    QList<int> AnosMarcados() const;
    void MarcaAno(int ano, bool marcado);

protected:
    void FormClose(AcaoFechamento &Acao) override;

private:
    void cboSelecaoChange();
    void btnBaseClick();
    void btnSelecaoClick();
    void Exporta();
    void Importa();
    // The archive of the export, or an empty text when it could not be made or
    // filled (it is then as it was: a file made by this export is deleted).
    // criado: the export made the archive.
    QString Exportardados(const QList<QDate> &meses, bool &criado);
    // Replaces the months of the database (substituidos) with the checked
    // years of the archive, all in one transaction; false (the database as
    // it was, the user told) when anything failed.
    bool Importardados(const QList<int> &anos, const QList<QDate> &substituidos);
    bool CompactaComBackup(bool guardaBackup);
    void Mostra(const QString &texto, bool apagando);
    void VoltaPrincipal();
    void AtualizaVersao(vek::sql::Connection &base);
    bool trabalhando_ = false;
};

// The menu command: the window, modal, freed when closed.
void AbreManutencaoBase();
