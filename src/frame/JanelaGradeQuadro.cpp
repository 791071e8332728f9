/*
 * Runs a window around one value grid: Carrega sets the reference and quadro as parameters and
 * loads, edits switch "Desfazer" on, and Grava writes the grid back if it changed. A change of
 * reference and closing go through Grava first, while "Desfazer" reloads without it and so drops
 * what was typed. Derived windows join in through two hooks that Carrega calls, one before the
 * parameters are set and one just before the load.
 */
#include "frame/JanelaGradeQuadro.h"

#include "frame/ConfigValidacao.h"
#include "frame/Controles.h"
#include "frame/Esboco.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/Principal.h"
#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

// Nothing is loaded here: Carrega calls virtual hooks, and during this constructor those calls
// would not reach a derived class's overrides.
TfrmGradeQuadro::TfrmGradeQuadro(QWidget *owner, const TGradeCatalogo &grade,
                                 const std::function<void(QWidget *)> &depois)
    : TFormVEKMDI(owner)
{
    dbControle = new TKERVODBCtrlGridVEKTipo1(this);
    dbControle->setObjectName(QStringLiteral("dbControle"));
    ConfiguraGradeCatalogo(*this, dbControle, grade, depois);
    dbControle->OnChange = [this](QObject *) { btnDesfaz->setEnabled(true); };

    btnApaga = controles::Botao(this, "btnApaga", QStringLiteral("Apagar"), QStringLiteral("Limpar todos os campos digitados"));
    btnDesfaz = controles::Botao(this, "btnDesfaz", QStringLiteral("Desfazer"),
                                 QStringLiteral("Desfaz a última ação realizada na tela"));
    btnValida = controles::Botao(this, "btnValida", QStringLiteral("Validar"), QStringLiteral("Valida o quadro"));
    btnSair = controles::Botao(this, "btnSair", QStringLiteral("Sai&r"), QStringLiteral("Fecha a janela"));
    btnDesfaz->setEnabled(false);

    layBotoes = new QHBoxLayout;
    layBotoes->addWidget(btnApaga);
    layBotoes->addWidget(btnDesfaz);
    layBotoes->addStretch(1);
    layBotoes->addWidget(btnValida);
    layBotoes->addWidget(btnSair);
    layJanela = new QVBoxLayout(this);
    layJanela->addWidget(CabecalhoColunas(this, {QStringLiteral("Nome da conta"), QStringLiteral("Valor")}));
    layJanela->addWidget(dbControle, 1);
    layJanela->addLayout(layBotoes);
    resize(720, 480);

    // Esc undoes what was typed since the last load.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    // Goes through the button's click, so the key follows the same path as the mouse and does
    // nothing while there is no change to undo.
    connect(esc, &QShortcut::activated, btnDesfaz, [this] {
        if (btnDesfaz->isEnabled())
            btnDesfaz->click();
    });
    vek::ui::connectGuarded(btnApaga, &QPushButton::clicked, this, [this] { dbControle->ClearAll(); });
    vek::ui::connectGuarded(btnDesfaz, &QPushButton::clicked, this, [this] { btnDesfazClick(); });
    vek::ui::connectGuarded(btnValida, &QPushButton::clicked, this, [this] { btnValidaClick(); });
    vek::ui::connectGuarded(btnSair, &QPushButton::clicked, this, [this] { Fecha(); });
}

void TfrmGradeQuadro::Grava()
{
    if (dbControle->HasChanged())
        dbControle->Save();
}

void TfrmGradeQuadro::Carrega()
{
    // Has to come before the parameters, because a derived window may set QuadroBase here and it
    // is read below.
    AntesDeCarregar();
    dbControle->AddParam(QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    dbControle->AddParam(QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    dbControle->AddParam(QStringLiteral("quaID"), QuadroBase, vek::FieldType::Integer);
    // The derived window's own keys must be in place before Load uses the parameters.
    Parametros();
    dbControle->Load();
    AlargaParaLegenda(this, nullptr, dbControle, dbControle->LarguraLegendas());
    // Turned off after the load, so the button ends off even if loading reported a change.
    btnDesfaz->setEnabled(false);
}

void TfrmGradeQuadro::DoChangeFilter()
{
    const AmpulhetaEscopo ampulheta;
    Grava(); // under the reference the grid was loaded with
    Carrega();
}

void TfrmGradeQuadro::btnDesfazClick()
{
    // No Grava before this: saving first would store the very values the user wants to discard.
    Carrega();
    if (TServicosPrincipal *principal = Principal())
        principal->DecoraCampos(dbControle, this);
}

void TfrmGradeQuadro::btnValidaClick()
{
    // Saved first so that the validation starts with the typed values already written. From then
    // on a reload would bring back these same values, so "Desfazer" goes off.
    Grava();
    btnDesfaz->setEnabled(false);
    TfrmConfigValidacao::Executa(ValidaQuadros);
}

void TfrmGradeQuadro::FormClose(AcaoFechamento &Acao)
{
    // Saved before the base class handles the closing; an exception from the save leaves that step
    // undone.
    Grava();
    TFormVEKMDI::FormClose(Acao);
}
