/*
 * Shows a waiting dialog during a validation run and keeps it in front without making it modal.
 * AbreAgValidacao creates the instance held in frmAgValidacao and FechaAgValidacao takes it down.
 * Both share the flag Fechando with the event handlers: while it is false the dialog refuses to
 * close and takes back lost activation. Cancel sets it, calls AoCancelar and hides the dialog; by
 * default that only marks the validation module as cancelled, and the run itself has to notice.
 */
#include "validation/Aguarde.h"

#include "frame/Controles.h"
#include "frame/Principal.h"
#include "platform/ui/Dialogs.h"
#include "validation/ProcessaValidacao.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

TfrmAgValidacao *frmAgValidacao = nullptr;

// With CustomizeWindowHint, only the hints named here apply, so the title bar gets no close
// button.
TfrmAgValidacao::TfrmAgValidacao(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmAgValidacao"));
    setWindowTitle(QStringLiteral("Validação"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    Label1 = new QLabel(QStringLiteral("Aguarde o processamento das validações..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    imgAguarde = new QLabel(this);
    imgAguarde->setObjectName(QStringLiteral("imgAguarde"));
    imgAguarde->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
    pgbValidacao = new QProgressBar(this);
    pgbValidacao->setObjectName(QStringLiteral("pgbValidacao"));
    // An empty range makes the bar a busy indicator, with no percentage.
    pgbValidacao->setRange(0, 0);
    pgbValidacao->setTextVisible(false);
    lblMensagem = new QLabel(this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->hide();
    btnCancel = controles::Botao(this, "btnCancel", QStringLiteral("&Cancelar"),
                                 QStringLiteral("Cancela validação dos dados"));

    auto *topo = new QHBoxLayout;
    topo->addWidget(imgAguarde);
    topo->addWidget(Label1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(pgbValidacao);
    layout->addWidget(lblMensagem);
    layout->addLayout(controles::LinhaBotoes({}, {btnCancel}));
    setFixedSize(360, 130);

    // The hourglass over the dialog, the arrow over Cancel.
    setCursor(Qt::WaitCursor);
    btnCancel->setCursor(Qt::ArrowCursor);
    btnCancel->installEventFilter(this);

    // The module is looked up at the click, when it may no longer exist.
    AoCancelar = [] {
        if (dmProcessaValidacao)
            dmProcessaValidacao->Cancelado = true;
    };
    vek::ui::connectGuarded(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

void TfrmAgValidacao::btnCancelClick()
{
    // Set before hide(), or changeEvent could take the lost activation back.
    Fechando = true;
    // Turns null if the dialog is destroyed during the calls below, so that hide() is then
    // skipped.
    const QPointer<TfrmAgValidacao> eu(this);
    QCoreApplication::processEvents();
    if (AoCancelar)
        AoCancelar();
    if (eu)
        hide();
}

void TfrmAgValidacao::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || isActiveWindow() || Fechando || !isVisible())
        return;
    // Keeps the focus while the run goes on, but never against a modal box.
    QTimer::singleShot(0, this, [this] {
        // Everything is tested again because the state may have changed before the timer fired.
        if (!Fechando && isVisible() && !isActiveWindow() && !QApplication::activeModalWidget()) {
            activateWindow();
            TrazAgValidacaoParaFrente();
        }
    });
}

void TfrmAgValidacao::closeEvent(QCloseEvent *e)
{
    // Only the run's end (or Cancel) closes it.
    if (!Fechando)
        e->ignore();
    else
        QDialog::closeEvent(e);
}

bool TfrmAgValidacao::eventFilter(QObject *o, QEvent *e)
{
    // An override cursor hides the button's own arrow, so the override itself is switched while
    // the mouse is over Cancel.
    if (o == btnCancel && QApplication::overrideCursor()) {
        if (e->type() == QEvent::Enter) {
            QCoreApplication::processEvents();
            QApplication::changeOverrideCursor(Qt::ArrowCursor);
        } else if (e->type() == QEvent::Leave) {
            QApplication::changeOverrideCursor(Qt::WaitCursor);
        }
    }
    return QDialog::eventFilter(o, e);
}

void AbreAgValidacao()
{
    if (frmAgValidacao)
        return;
    frmAgValidacao = new TfrmAgValidacao(JanelaPrincipal());
    frmAgValidacao->Fechando = false;
    frmAgValidacao->lblMensagem->hide();
    frmAgValidacao->show();
    frmAgValidacao->repaint();
    frmAgValidacao->activateWindow();
    TrazAgValidacaoParaFrente();
    // Lets the window be drawn before the caller goes on with its work.
    QCoreApplication::processEvents();
}

void TrazAgValidacaoParaFrente()
{
    if (frmAgValidacao && frmAgValidacao->isVisible() && !frmAgValidacao->isActiveWindow())
        frmAgValidacao->raise();
}

void FechaAgValidacao()
{
    if (!frmAgValidacao)
        return;
    TfrmAgValidacao *dialogo = frmAgValidacao;
    // Cleared first, so that a repeated call returns at once and a new dialog can be opened.
    frmAgValidacao = nullptr;
    // Without this closeEvent would ignore the close() below.
    dialogo->Fechando = true;
    dialogo->close();
    // Later: the end message may come while one of its own handlers runs.
    dialogo->deleteLater();
}
