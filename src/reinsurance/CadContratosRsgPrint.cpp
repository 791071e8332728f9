/*
 * Shows a check list of the reinsurance contracts of the current company and month and prints the
 * ticked ones. FormShow fills the list and the Contratos ids in the same order, so the row number
 * links a tick to the crsID to print. A changed tick leads to AtualizaBotoes, which derives the
 * state of the buttons from the list. The generation g_ decides which table is read and which
 * print routine runs, so one class serves both windows. The two opening functions share Abre,
 * which creates, runs and deletes the window.
 */
#include "reinsurance/CadContratosRsgPrint.h"

#include "frame/Controles.h"
#include "frame/Global.h"
#include "frame/RelatBase.h"
#include "platform/report/Output.h"
#include "platform/sql/Statement.h"
#include "platform/ui/Dialogs.h"
#include "reinsurance/RelContratosRsg.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

// The window keeps a reference to g, not a copy, so that object must outlive it.
TfrmCadContratosRsgPrint::TfrmCadContratosRsgPrint(QWidget *owner, const TGeracaoContratos &g) : TFormVEK(owner), g_(g)
{
    setObjectName(g.PorGrupo ? QStringLiteral("frmCadContratosRsgRPrint") : QStringLiteral("frmCadContratosRsgPrint"));
    setWindowTitle(QStringLiteral("Contratos de Resseguro"));
    QuadroBase = g.QuadroBase;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Código do contrato:"), this));
    clbxContratos = new QListWidget(this);
    clbxContratos->setObjectName(QStringLiteral("clbxContratos"));
    layout->addWidget(clbxContratos);
    btnImprimir = controles::Botao(this, "btnImprimir", QStringLiteral("&Imprimir"),
                                   QStringLiteral("Imprime os contratos selecionados"), true);
    BtnTodos = controles::Botao(this, "BtnTodos", QStringLiteral("Marca todos"), {});
    btnDesmarcaTodos = controles::Botao(this, "btnDesmarcaTodos", QStringLiteral("Desmarca todos"), {});
    btnFechar = controles::Botao(this, "btnFechar", QStringLiteral("&Fechar"), {});
    layout->addLayout(controles::LinhaBotoes({BtnTodos, btnDesmarcaTodos}, {btnImprimir, btnFechar}));

    connect(clbxContratos, &QListWidget::itemChanged, this, [this] { AtualizaBotoes(); });
    connect(BtnTodos, &QPushButton::clicked, this, [this] { Marca(true); });
    connect(btnDesmarcaTodos, &QPushButton::clicked, this, [this] { Marca(false); });
    vek::ui::connectGuarded(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { Fecha(); });
}

void TfrmCadContratosRsgPrint::FormShow()
{
    // Setting flags or a check state emits itemChanged; blocked here, the buttons are worked out
    // once at the end instead of for each row.
    const QSignalBlocker bloqueio(clbxContratos);
    clbxContratos->clear();
    Contratos.clear();
    vek::sql::Statement q(*ConexaoBase,
                          QStringLiteral("SELECT crsID, crsNumero\nFROM %1 WHERE entCodigo = :entCodigo AND mrfMesAno = "
                                         ":mrfMesAno\nORDER BY crsNumero")
                              .arg(QLatin1String(g_.Contratos)),
                          {{QStringLiteral("entCodigo"), EmpresaAtual}, {QStringLiteral("mrfMesAno"), MesAnoAtual}});
    while (q.next()) {
        // The item and its id are added in the same pass, so Contratos[i] belongs to row i.
        // Sorting or removing rows in the list alone would print the wrong contracts.
        auto *item = new QListWidgetItem(q.text(1), clbxContratos);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        Contratos << q.value(0).toInt();
    }
    AtualizaBotoes();
}

void TfrmCadContratosRsgPrint::Marca(bool marcado)
{
    {
        const QSignalBlocker bloqueio(clbxContratos);
        for (int i = 0; i < clbxContratos->count(); ++i)
            clbxContratos->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    }
    AtualizaBotoes();
}

void TfrmCadContratosRsgPrint::AtualizaBotoes()
{
    bool algum = false;
    for (int i = 0; i < clbxContratos->count() && !algum; ++i)
        algum = clbxContratos->item(i)->checkState() == Qt::Checked;
    btnImprimir->setEnabled(algum);
    BtnTodos->setVisible(!algum);
    btnDesmarcaTodos->setVisible(algum);
}

void TfrmCadContratosRsgPrint::btnImprimirClick()
{
    // One print-out per ticked contract, from the top of the list; printed
    // to a file, all of them go into the one file, from their previews too.
    vek::report::printRun([this](vek::report::PrintBatch &lote) {
        lote.setTitle(TituloExecucao(windowTitle(), EmpresaAtual, MesAnoAtual));
        for (int i = 0; i < clbxContratos->count(); ++i)
            if (clbxContratos->item(i)->checkState() == Qt::Checked) {
                if (g_.PorGrupo)
                    ImprimeContratosResseguroR(Contratos.value(i));
                else
                    ImprimeContratosResseguro(Contratos.value(i));
            }
    });
}

namespace cadcontratosrsgprint_detail {

template <class T>
void Abre()
{
    T *janela = nullptr;
    AbreFormulario(janela);
    // The QPointer turns null if the window is destroyed while the dialog runs, so the guard then
    // deletes nothing. The guard also frees the window when an exception leaves execDialog.
    QPointer<T> frm = janela;
    const auto libera = qScopeGuard([&frm] { delete frm.data(); });
    vek::ui::execDialog(frm);
}

} // namespace cadcontratosrsgprint_detail

void AbreCadContratosRsgPrint()
{
    cadcontratosrsgprint_detail::Abre<TfrmCadContratosRsgPrint>();
}

void AbreCadContratosRsgRPrint()
{
    cadcontratosrsgprint_detail::Abre<TfrmCadContratosRsgRPrint>();
}
