#include "registry/PaginaCadastroRamos.h"

#include "frame/FormVEK.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Dialogs.h"
#include "registry/DMCad.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TPaginaRamos::TPaginaRamos(TJanelaCadastro &janela) : TPaginaCadastro(janela, PaginasCadastro::Ramos)
{
    cmbGrupoRamo = new vek::data::DBLookupComboBox(pagina_);
    cmbGrupoRamo->setObjectName(QStringLiteral("cmbGrupoRamo"));
    cmbGrupoRamo->setList(dm_.dsGrupoRamo, QStringLiteral("graCodigo"), QStringLiteral("graNome"));
    grpRamosSelecionados = ListaMarcavel(pagina_, "grpRamosSelecionados", dm_.sqlRamosSeguros,
                                         dm_.sqlInsereRamosSelecionados, dm_.sqlDeletaRamo, "ramNome", "chkRamCodigo",
                                         "ramCodigo", ktString);
    auto *lay = new QVBoxLayout(pagina_);
    auto *linhaGrupo = new QHBoxLayout;
    linhaGrupo->addWidget(new QLabel(QStringLiteral("Grupo:"), pagina_));
    linhaGrupo->addWidget(cmbGrupoRamo, 1);
    lay->addLayout(linhaGrupo);
    lay->addWidget(grpRamosSelecionados, 1);

    // The grid calls its handler outside the event loop's guard.
    vek::ui::connectGuarded(cmbGrupoRamo, &vek::data::DBLookupComboBox::keyValueChanged, Janela(),
                            [this] { GrupoClick(); });
    grpRamosSelecionados->OnClick = [this](QObject *caixa) {
        vek::ui::runGuarded([this, caixa] { RamoClick(caixa); }, Janela());
    };
}

void TPaginaRamos::PrimeiroGrupo()
{
    vek::data::DataSet *g = dm_.qryGrupoRamo;
    if (g->isActive() && !g->isEmpty() && !cmbGrupoRamo->keyValue().isValid()) {
        g->first();
        cmbGrupoRamo->setKeyValue(g->fieldByName(QStringLiteral("graCodigo")).value());
    }
}

void TPaginaRamos::Libera()
{
    cmbGrupoRamo->setEnabled(true);
}

void TPaginaRamos::Fecha()
{
    cmbGrupoRamo->setKeyValue(QStringLiteral("00"));
}

void TPaginaRamos::Carrega()
{
    TKERVODBCtrlGridVEKTipo2 *g = grpRamosSelecionados;
    g->AddParam(QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    g->AddParam(QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    g->AddParam(QStringLiteral("graCodigo"), cmbGrupoRamo->keyValue().toString(), vek::FieldType::String);
    g->Load();
}

void TPaginaRamos::Grava()
{
    if (grpRamosSelecionados->HasChanged())
        grpRamosSelecionados->Save();
}

void TPaginaRamos::GrupoClick()
{
    Grava();
    Carrega();
}

void TPaginaRamos::RamoClick(QObject *caixa)
{
    const int linha = LinhaDesmarcada(caixa);
    if (linha < 0)
        return;
    DesmarcaItem(Janela(), grpRamosSelecionados, linha, CascataRamo(),
                 {{QStringLiteral("ramCodigo"), grpRamosSelecionados->GetKey(linha)},
                  {QStringLiteral("graCodigo"), cmbGrupoRamo->keyValue()}},
                 MsgCascataRamo);
}
