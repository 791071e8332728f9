#pragma once

// The progress dialog of the long maintenance jobs and its one entry point,
// TfrmDlgGauge::ExecutaTarefa: the closing animation (job 1), filling missing
// values with zero (job 2), the branch-group conversion (job 5), on the second
// page the assembly of every rule, or a job given as a function (deleting
// values of fields outside their validity). The dialog is modal for the whole job, so that
// nothing else can start meanwhile. docs/maintenance.md.

#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QWidget;

// The progress of a job: a gauge when there is one, and the counts in any
// case (the jobs also run without a dialog).
class TProgresso {
public:
    explicit TProgresso(QProgressBar *barra = nullptr) : barra_(barra) {}

    void DefineMaximo(int maximo);
    void DefinePosicao(int posicao);
    void Avanca() { DefinePosicao(posicao_ + 1); }
    int Maximo() const { return maximo_; }
    int Posicao() const { return posicao_; }
    // Lets the windows repaint while the job runs.
    void ProcessaMensagens();

private:
    QProgressBar *barra_;
    int maximo_ = 100;
    int posicao_ = 0;
};

// Stop request of the rule assembly ("Sair").
extern bool InterrompeTarefa;

class TfrmDlgGauge : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDlgGauge(QWidget *parent = nullptr);
    ~TfrmDlgGauge() override;

    // Shows the dialog with the title and caption and runs the job. Style 1
    // shows the progress page while the job runs; any other style shows the
    // rule-assembly page and waits until it is closed. Returns 1, or the
    // conversion's result for job 5. The dialog goes away also when the job
    // fails; the error then reaches the caller.
    static int ExecutaTarefa(const QString &titulo, int tarefa, const QString &legenda, int estilo);
    // The same in style 1 for a job given with its arguments, run on the dialog's progress.
    static void ExecutaTarefa(const QString &titulo, const std::function<void(TProgresso &)> &tarefa,
                              const QString &legenda);

    QStackedWidget *ntb;
    QWidget *pgTipo1, *pgTipo2;
    QProgressBar *gagPorcentagem;
    QLabel *lblTitulo;
    QLabel *lblTitulo2;
    QPushButton *BtnExecTodas, *SBFechar;
    QProgressBar *GagMontaTodas;
    // The dialog's own connection and its query, for the branch-group conversion.
    vek::sql::Connection ADO;
    vek::sql::Query qryPrinc{ADO};

    TProgresso Progresso{nullptr};

private:
    void BtnExecTodasClick();
    void SBFecharClick();
};

// The dialog while ExecutaTarefa runs, else null.
extern TfrmDlgGauge *frmDlgGauge;
