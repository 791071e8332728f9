/*
 * Runs a long job behind a modal window with a gauge, or lets the user start the compilation of
 * the rules from that window. MostraDialogo builds the dialog and publishes it in frmDlgGauge; the
 * ExecutaTarefa overloads own it, run the job and destroy it on return or on an exception, which
 * clears the pointer again. Jobs report through TProgresso, whose message pumping keeps the window
 * responsive on the same thread. In the rule assembly, the shared flag InterrompeTarefa carries
 * the stop request from one button's handler to the loop running in the other's.
 */
#include "database/DlgGauge.h"

#include "database/ConverteRamos.h"
#include "database/PreencheZeros.h"
#include "frame/Global.h"
#include "frame/Principal.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"
#include "validation/ValidaRegras.h"
#include "platform/ui/Placement.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QThread>
#include <QVBoxLayout>
#include <optional>

bool InterrompeTarefa = false;
TfrmDlgGauge *frmDlgGauge = nullptr;

// --- progress ----------------------------------------------------------------------------

void TProgresso::DefineMaximo(int maximo)
{
    maximo_ = qMax(0, maximo);
    // A gauge without steps stays empty rather than turning into a busy indicator.
    if (barra_)
        barra_->setRange(0, qMax(1, maximo_));
}

void TProgresso::DefinePosicao(int posicao)
{
    // The count is kept as given and just the gauge is clamped: with a maximum of 12, position 15
    // leaves Posicao() at 15 and the bar at 12.
    posicao_ = posicao;
    if (barra_)
        barra_->setValue(qBound(0, posicao, qMax(1, maximo_)));
}

void TProgresso::ProcessaMensagens()
{
    // Runs pending events on the job's own thread, so button handlers can run inside this call; a
    // caller must be ready for that re-entry.
    QCoreApplication::processEvents();
}

// --- the dialog --------------------------------------------------------------------------

namespace dlggauge_detail {

QLabel *Titulo(QWidget *pai, const char *nome, const QString &texto, int pontos)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFont(QFont(QStringLiteral("Arial"), pontos, QFont::Bold));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(128, 0, 0)); // maroon
    l->setPalette(p);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QProgressBar *Barra(QWidget *pai, const char *nome)
{
    auto *b = new QProgressBar(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setRange(0, 100);
    b->setValue(0);
    QPalette p = b->palette();
    p.setColor(QPalette::Highlight, QColor(0, 0, 128)); // navy
    b->setPalette(p);
    return b;
}

void Centraliza(QWidget *janela)
{
    vek::ui::placeWindow(janela, JanelaPrincipal());
}

// The rules the assembly compiles, in the order of the rule base.
QList<int> RegrasMontagem()
{
    vek::sql::Query q(*ConexaoBase, QStringLiteral("SELECT REGID, REGTIPO FROM REGRAS WHERE REGTIPO IN ('V', 'A', 'C')"));
    q.exec();
    QList<int> r;
    while (q.next())
        r << int(vek::sql::toInt(q.value(0)));
    return r;
}

} // namespace dlggauge_detail

TfrmDlgGauge::TfrmDlgGauge(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    using namespace dlggauge_detail;
    setObjectName(QStringLiteral("frmDlgGauge"));
    ntb = new QStackedWidget(this);
    ntb->setObjectName(QStringLiteral("ntb"));

    pgTipo1 = new QWidget(ntb);
    pgTipo1->setObjectName(QStringLiteral("pgTipo1"));
    lblTitulo = Titulo(pgTipo1, "lblTitulo", QStringLiteral("Finalizando o sistema..."), 16);
    gagPorcentagem = Barra(pgTipo1, "gagPorcentagem");
    auto *l1 = new QVBoxLayout(pgTipo1);
    l1->addWidget(lblTitulo);
    l1->addWidget(gagPorcentagem);

    pgTipo2 = new QWidget(ntb);
    pgTipo2->setObjectName(QStringLiteral("pgTipo2"));
    lblTitulo2 = Titulo(pgTipo2, "lblTitulo2", QStringLiteral("Montando Todas as Regras"), 17);
    GagMontaTodas = Barra(pgTipo2, "GagMontaTodas");
    BtnExecTodas = new QPushButton(QStringLiteral("Confirma"), pgTipo2);
    BtnExecTodas->setObjectName(QStringLiteral("BtnExecTodas"));
    SBFechar = new QPushButton(QStringLiteral("Sair"), pgTipo2);
    SBFechar->setObjectName(QStringLiteral("SBFechar"));
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BtnExecTodas);
    botoes->addWidget(SBFechar);
    auto *l2 = new QVBoxLayout(pgTipo2);
    l2->addWidget(lblTitulo2);
    l2->addWidget(GagMontaTodas);
    l2->addLayout(botoes);

    ntb->addWidget(pgTipo1);
    ntb->addWidget(pgTipo2);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(ntb);
    resize(284, 94);

    Progresso = TProgresso(gagPorcentagem);
    Progresso.DefinePosicao(0);
    GagMontaTodas->setValue(0);

    vek::ui::connectGuarded(BtnExecTodas, &QPushButton::clicked, this, [this] { BtnExecTodasClick(); });
    vek::ui::connectGuarded(SBFechar, &QPushButton::clicked, this, [this] { SBFecharClick(); });
}

TfrmDlgGauge::~TfrmDlgGauge()
{
    // Clears the pointer just when it still names this dialog, so that destroying an older one
    // does not blank the pointer to a newer one.
    if (frmDlgGauge == this)
        frmDlgGauge = nullptr;
}

namespace dlggauge_detail {

// The caller owns the dialog returned. Style 1 returns with the window still open, ready for the
// job; any other style returns after execDialog has ended.
std::unique_ptr<TfrmDlgGauge> MostraDialogo(const QString &titulo, const QString &legenda, int estilo)
{
    std::unique_ptr<TfrmDlgGauge> dlg(new TfrmDlgGauge(JanelaPrincipal()));
    frmDlgGauge = dlg.get();
    dlg->lblTitulo->setText(titulo);
    dlg->setWindowTitle(legenda);
    if (estilo == 1) {
        dlg->ntb->setCurrentWidget(dlg->pgTipo1);
        // Wider when the title needs it.
        dlg->resize(QSize(283, 100).expandedTo(dlg->sizeHint()));
        // Modal while the job runs: the job pumps messages, and nothing else
        // may start or change the reference meanwhile.
        dlg->setWindowModality(Qt::ApplicationModal);
        dlggauge_detail::Centraliza(dlg.get());
        dlg->show();
    } else {
        dlg->ntb->setCurrentWidget(dlg->pgTipo2);
        dlg->resize(QSize(249, 142).expandedTo(dlg->sizeHint()));
        dlggauge_detail::Centraliza(dlg.get());
        vek::ui::execDialog(dlg.get());
    }
    return dlg;
}

} // namespace dlggauge_detail

void TfrmDlgGauge::ExecutaTarefa(const QString &titulo, const std::function<void(TProgresso &)> &tarefa,
                                 const QString &legenda)
{
    const std::unique_ptr<TfrmDlgGauge> dlg = dlggauge_detail::MostraDialogo(titulo, legenda, 1);
    tarefa(dlg->Progresso);
}

int TfrmDlgGauge::ExecutaTarefa(const QString &titulo, int tarefa, const QString &legenda, int estilo)
{
    // With a style other than 1 this call lasts until the user closes the page, and the switch
    // runs afterwards; the rules are compiled by the page's button, not by a case below.
    const std::unique_ptr<TfrmDlgGauge> dlg = dlggauge_detail::MostraDialogo(titulo, legenda, estilo);
    int resultado = 1;
    switch (tarefa) {
    case 1: {
        // The closing animation.
        dlg->Progresso.ProcessaMensagens();
        dlg->Progresso.DefineMaximo(12);
        // Passes through positions 0 to 12, thirteen pauses of 51 ms, so the animation lasts about
        // 663 ms.
        for (int passo = 0; passo <= 12; ++passo) {
            QThread::msleep(51);
            dlg->Progresso.DefinePosicao(passo);
        }
        break;
    }
    case 2:
        PreencheZeros(dlg->Progresso);
        break;
    case 5:
        dlg->resize(404, dlg->height());
        dlg->gagPorcentagem->setFixedWidth(375);
        dlg->lblTitulo->setFixedSize(375, 38);
        resultado = ConverteGruposRamos(*dlg);
        break;
    default:
        break;
    }
    return resultado;
}

void TfrmDlgGauge::BtnExecTodasClick()
{
    // SBFecharClick leaves the flag set, also at the end of a complete run; without this reset a
    // later assembly would stop before its first rule.
    InterrompeTarefa = false;
    // The loop pumps messages, so a second click on this button could otherwise start a nested
    // assembly.
    BtnExecTodas->setEnabled(false);
    const QList<int> regras = dlggauge_detail::RegrasMontagem();
    TProgresso progresso(GagMontaTodas);
    progresso.DefineMaximo(int(regras.size()));
    // Uses the existing dmValidaRegras when there is one; otherwise a compiler is built in local,
    // which lasts until this handler returns.
    std::optional<TdmValidaRegras> local;
    TdmValidaRegras *compilador = dmValidaRegras;
    if (!compilador)
        compilador = &local.emplace();
    bool interrompida = false;
    for (int n = 0; n < regras.size(); ++n) {
        if (InterrompeTarefa) {
            interrompida = true;
            break;
        }
        // A click on Sair is handled inside this call and seen at the next pass: arriving before
        // the third rule, it still lets that rule compile and stops the loop before the fourth.
        progresso.ProcessaMensagens();
        progresso.DefinePosicao(n);
        try {
            compilador->MontaSqlRegra(regras[n]);
        } catch (const vek::Abort &) {
            // An Abort leaves the loop without the question below, which is for ordinary errors;
            // this handler must stay ahead of the general one.
            throw;
        } catch (const std::exception &e) {
            if (!vek::ui::askYesNo(QStringLiteral("Regra: %1. %2.\nDeseja continuar?")
                                       .arg(regras[n])
                                       .arg(QString::fromUtf8(e.what())),
                                   this)) {
                interrompida = true;
                break;
            }
        }
    }
    if (!interrompida)
        vek::ui::showInformation(QStringLiteral("Montagem das Regras concluído com êxito"), this);
    SBFecharClick();
}

void TfrmDlgGauge::SBFecharClick()
{
    InterrompeTarefa = true;
    close();
}
