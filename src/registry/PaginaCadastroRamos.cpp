/*
 * Ties the check grid to a group box: the chosen group's code is the grid's filter, so choosing
 * another group saves the marks and loads the grid again.
 */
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

TPaginaRamos::TPaginaRamos(TJanelaCadastro &janela) : TPaginaMarcavel(janela, ListasMarcaveis::Ramos)
{
    cmbGrupoRamo = new vek::data::DBLookupComboBox(pagina_);
    cmbGrupoRamo->setObjectName(QStringLiteral("cmbGrupoRamo"));
    cmbGrupoRamo->setList(dm_.dsGrupoRamo, QStringLiteral("graCodigo"), QStringLiteral("graNome"));
    auto *linhaGrupo = new QHBoxLayout;
    linhaGrupo->addWidget(new QLabel(QStringLiteral("Grupo:"), pagina_));
    linhaGrupo->addWidget(cmbGrupoRamo, 1);
    // Index 0 puts the group above the grid; the cast needs the page's layout to be a vertical
    // box.
    static_cast<QVBoxLayout *>(pagina_->layout())->insertLayout(0, linhaGrupo);
    QWidget::setTabOrder(cmbGrupoRamo, grade_);

    vek::ui::connectGuarded(cmbGrupoRamo, &vek::data::DBLookupComboBox::keyValueChanged, Janela(),
                            [this] { GrupoClick(); });
}

vek::sql::Params TPaginaRamos::Filtro() const
{
    return {{QStringLiteral("graCodigo"), cmbGrupoRamo->keyValue()}};
}

void TPaginaRamos::AoAbrir()
{
    vek::data::DataSet *g = dm_.qryGrupoRamo;
    // A valid key is kept; only an invalid one moves to the first row, and only with an open list
    // that has rows.
    if (g->isActive() && !g->isEmpty() && !cmbGrupoRamo->keyValue().isValid()) {
        g->first();
        cmbGrupoRamo->setKeyValue(g->fieldByName(QStringLiteral("graCodigo")).value());
    }
}

void TPaginaRamos::AoExibir()
{
    cmbGrupoRamo->setEnabled(true);
}

void TPaginaRamos::AoFechar()
{
    cmbGrupoRamo->setKeyValue(QStringLiteral("00"));
}

void TPaginaRamos::GrupoClick()
{
    // Saved before the load replaces the marks; the box already holds the new group here.
    Grava();
    Carrega();
}
