/*
 * Builds a dialog with a check list of quadros, lets the user choose, and passes the choice to the
 * function held in AbreValidacaoEscolhida. Executa drives a whole run: it creates the dialog,
 * loads the list, waits for the answer and calls that function only after an acceptance. While the
 * dialog is open, each click in the list goes through HabilitaAceitar, and btnOkClick stores the
 * result in Escolhidos before closing. Executa reads Escolhidos afterwards, so the dialog has to
 * outlive its own closing.
 */
#include "frame/ConfigValidacao.h"

#include "frame/Controles.h"
#include "frame/ListaQuadros.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

// Connected by the main window (app/PrincMenu.cpp) to the validation window's AbreValidacao.
std::function<void(const QString &quadros, bool todos)> AbreValidacaoEscolhida;

TfrmConfigValidacao::TfrmConfigValidacao(QWidget *owner) : TFormVEK(owner)
{
    setObjectName(QStringLiteral("frmConfigValidacao"));
    setWindowTitle(QStringLiteral("Configuração da Validação"));
    IsTAMBRIX = true; // survives the closing of the other windows

    fraListaQuadros1 = new TfraListaQuadros(this);
    fraListaQuadros1->setObjectName(QStringLiteral("fraListaQuadros1"));
    fraListaQuadros1->setFixedSize(737, 333);
    btnOk = controles::Botao(this, "btnOk", QStringLiteral("&Aceitar"),
                             QStringLiteral("Executa validação dos quadros selecionados"), true);
    btnCancel = controles::Botao(this, "btnCancel", QStringLiteral("&Cancelar"), QStringLiteral("Cancela validação dos dados"));
    BtnTodos = controles::Botao(this, "BtnTodos", QStringLiteral("Marca todos"), QStringLiteral("Marca todas as opções"));
    btnDesmarcaTodos = controles::Botao(this, "btnDesmarcaTodos", QStringLiteral("Desmarca todos"),
                                        QStringLiteral("Desmarca todas as opções"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 8);
    layout->addWidget(fraListaQuadros1);
    layout->addLayout(controles::LinhaBotoes({BtnTodos, btnDesmarcaTodos}, {btnOk, btnCancel}));
    // The width is the list's 737 plus the two side margins of 4. In height, the margins of 4 and
    // 8 and the list's 333 leave 55 pixels for the row of buttons and the spacing.
    setFixedSize(745, 400);

    // FormCreate
    Escolhidos.clear();
    // The callbacks must be in place before Executa loads the list. They capture this, and the
    // list is a child of the dialog.
    fraListaQuadros1->OnLarguraTexto = [this](const QString &t) { return LarguraTexto(t); };
    fraListaQuadros1->OnChkClick = [this](QCheckBox *) { HabilitaAceitar(); };
    fraListaQuadros1->chkSCaption = QStringLiteral("Opções de Validação");
    fraListaQuadros1->chkHelpText = QStringLiteral("Relação de todos os quadros disponíveis para validação de suas regras.");

    vek::ui::connectGuarded(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    vek::ui::connectGuarded(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    vek::ui::connectGuarded(BtnTodos, &QPushButton::clicked, this, [this] { fraListaQuadros1->MarcaTodos(true); });
    vek::ui::connectGuarded(btnDesmarcaTodos, &QPushButton::clicked, this,
                            [this] { fraListaQuadros1->MarcaTodos(false); });
}

int TfrmConfigValidacao::LarguraTexto(const QString &texto) const
{
    return fontMetrics().horizontalAdvance(texto);
}

void TfrmConfigValidacao::HabilitaAceitar()
{
    // An empty selection must not be accepted, because an empty Escolhidos stands for every
    // quadro.
    btnOk->setEnabled(!fraListaQuadros1->QuadrosSelecionados().isEmpty());
}

void TfrmConfigValidacao::btnOkClick()
{
    // With every box checked the list is stored as an empty string, not spelled out; otherwise
    // only the checked quadros are kept.
    Escolhidos = fraListaQuadros1->TodosMarcados() ? QString() : fraListaQuadros1->QuadrosSelecionados();
    accept();
}

void TfrmConfigValidacao::Executa(const QString &quadros)
{
    TfrmConfigValidacao *frm = nullptr;
    AbreFormulario(frm);
    // The dialog may be destroyed while it is being shown. The pointer then turns null, so the
    // guard deletes nothing; otherwise the guard deletes the dialog on every way out, exceptions
    // included.
    QPointer<TfrmConfigValidacao> dialogo(frm);
    const auto libera = qScopeGuard([&dialogo] { delete dialogo.data(); });
    frm->fraListaQuadros1->CarregaQuadros(quadros);
    frm->fraListaQuadros1->AlargaParaLegendas(frm);
    // Nothing checked (none of the caller's quadros is offered): nothing to accept.
    frm->HabilitaAceitar();
    // The pointer is tested after execDialog returns, so frm is not touched once the dialog is
    // gone.
    if (vek::ui::execDialog(frm) != QDialog::Accepted || !dialogo)
        return;
    // The second argument depends on how the dialog was opened, not on what was checked: opened
    // with a list and then fully checked, it passes an empty list and false. The dialog still
    // exists during this call, as the guard runs later.
    if (AbreValidacaoEscolhida)
        AbreValidacaoEscolhida(frm->Escolhidos, quadros.isEmpty());
}
