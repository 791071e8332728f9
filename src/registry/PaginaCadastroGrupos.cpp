/*
 * Shows the groups of the current company and month as a checkable grid and stores the choice as
 * it is clicked. Carrega gives the grid its two parameters before loading it. A click then goes to
 * GrupoClick, which first handles an unchecked row and only on leaving has Grava save what
 * changed.
 */
#include "registry/PaginaCadastroGrupos.h"

#include "frame/FormVEK.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "platform/ui/Dialogs.h"
#include "registry/DMCad.h"

#include <QScopeGuard>
#include <QVBoxLayout>

TPaginaGrupos::TPaginaGrupos(TJanelaCadastro &janela) : TPaginaCadastro(janela, PaginasCadastro::GruposEmQueOpera)
{
    grpGruposSelecionados = ListaMarcavel(pagina_, "grpGruposSelecionados", dm_.sqlExibeGrupos, dm_.sqlInsereGrupos,
                                          dm_.sqlDeletaGrupos, "grrNome", "ChkGrrCodigo", "grrCodigo", ktString);
    (new QVBoxLayout(pagina_))->addWidget(grpGruposSelecionados);
    // The grid calls its handler outside the event loop's guard.
    grpGruposSelecionados->OnClick = [this](QObject *caixa) {
        vek::ui::runGuarded([this, caixa] { GrupoClick(caixa); }, Janela());
    };
}

void TPaginaGrupos::Carrega()
{
    TKERVODBCtrlGridVEKTipo2 *g = grpGruposSelecionados;
    g->AddParam(QStringLiteral("ENTCODIGO"), EmpresaAtual, vek::FieldType::String);
    g->AddParam(QStringLiteral("MRFMESANO"), MesAnoAtual, vek::FieldType::Date);
    g->Load();
}

void TPaginaGrupos::Grava()
{
    if (grpGruposSelecionados->HasChanged())
        grpGruposSelecionados->Save();
}

void TPaginaGrupos::GrupoClick(QObject *caixa)
{
    // The choice of groups is written at each click, whatever the answer.
    const auto grava = qScopeGuard([this] { vek::ui::runGuarded([this] { Grava(); }, Janela()); });
    // A negative row means there is nothing to cascade, and the click goes straight to the write.
    // The scope guard above runs on every way out, so the write comes after DesmarcaItem has
    // finished with the row.
    const int linha = LinhaDesmarcada(caixa);
    if (linha < 0)
        return;
    DesmarcaItem(Janela(), grpGruposSelecionados, linha, CascataGrupo(),
                 {{QStringLiteral("grrCodigo"), grpGruposSelecionados->GetKey(linha)}}, MsgCascataGrupo);
}
