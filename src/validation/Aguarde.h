#pragma once

// The progress dialog of a validation run: a gauge and "&Cancelar", which
// stops the run after the rule it is on. One instance at a time, opened by the
// run's start message and closed by its end message (the validation window and
// the statistics validation drive it).

#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

class TfrmAgValidacao : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAgValidacao(QWidget *owner = nullptr);

    QLabel *Label1, *imgAguarde, *lblMensagem;
    QProgressBar *pgbValidacao;
    QPushButton *btnCancel;

    bool Fechando = false; // being closed or cancelled: it no longer takes the focus back
    // What Cancel stops: the validation run's module, unless set otherwise.
    std::function<void()> AoCancelar;

    void btnCancelClick();

protected:
    void changeEvent(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
};

// The open dialog, or null.
extern TfrmAgValidacao *frmAgValidacao;

// Shows the dialog (not modally) when it is not open; nothing otherwise.
void AbreAgValidacao();
// Closes and frees the open dialog.
void FechaAgValidacao();
// Brings the open dialog to the front when it is not there already.
void TrazAgValidacaoParaFrente();
