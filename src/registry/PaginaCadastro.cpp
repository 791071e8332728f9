/*
 * Gives the registration pages their common base, small helpers for datasets and controls, and a
 * ready page whose list of items is ticked and unticked. Such a page is driven by a constant
 * description naming its datasets, fields, cascade and question. A click that unticks a row goes
 * from the grid to Clique, which builds the item's key, and on to DesmarcaItem, which asks and
 * deletes the dependent data or puts the tick back. The ticks themselves are stored separately, by
 * Grava.
 */
#include "registry/PaginaCadastro.h"

#include "frame/FormVEK.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/KERVOEdits.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Dialogs.h"
#include "registry/DMCad.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QVBoxLayout>

// The page keeps references to the window and its data module, so it must not outlive them.
TPaginaCadastro::TPaginaCadastro(TJanelaCadastro &janela, const QString &nome)
    : janela_(janela), dm_(janela.Dados()), pagina_(janela.CriaPagina(nome)), nome_(nome)
{
}

QWidget *TPaginaCadastro::Janela() const
{
    return &janela_.Janela();
}

bool LinhaAberta(const vek::data::DataSet &d)
{
    return d.isActive() && !d.isEmpty();
}

void LiberaEdicao(QWidget *c, bool editavel)
{
    c->setEnabled(editavel);
    // Disabling applies to any widget, but read-only exists only on these two kinds, so other
    // controls are just enabled or disabled and coloured.
    if (auto *e = qobject_cast<QLineEdit *>(c))
        e->setReadOnly(!editavel);
    else if (auto *l = qobject_cast<vek::data::DBLookupComboBox *>(c))
        l->setReadOnly(!editavel);
    AplicaCorEdicao(c, editavel);
}

vek::data::DBLookupComboBox *ListaVinculada(QWidget *pai, const char *nome, vek::data::DataSource *fonte,
                                        const char *campo, vek::data::DataSource *lista, const char *chave,
                                        const char *exibe)
{
    auto *c = vek::data::createBound<vek::data::DBLookupComboBox>(pai, QLatin1String(nome), fonte, QLatin1String(campo));
    c->setList(lista, QLatin1String(chave), QLatin1String(exibe));
    return c;
}

void AbreDoMes(vek::data::DataSet *d)
{
    // The dataset is closed first so that opening it again runs the query with the current company
    // and month instead of keeping the old rows.
    d->close();
    DefineParametro(*d, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(*d, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    d->open();
}

void PostaAlterado(vek::data::DataSet *d)
{
    if (!d || !d->isActive() || !d->isEditing())
        return;
    // This must come before the isModified test, so that what it brings into the record counts as
    // a change. An unmodified record is not posted and stays in edit state, since nothing here
    // cancels it.
    d->updateRecord();
    if (d->isModified())
        d->post();
}

TKERVODBCtrlGridVEKTipo2 *ListaMarcavel(QWidget *pai, const char *nome, vek::data::DataSet *fonte,
                                        vek::data::DataSet *insere, vek::data::DataSet *exclui, const char *rotulo,
                                        const char *marca, const char *chave, int tipoChave)
{
    auto *g = new TKERVODBCtrlGridVEKTipo2(pai);
    g->setObjectName(QLatin1String(nome));
    g->SetParamSQLSource(fonte);
    g->SetParamSQLInsert(insere);
    g->SetParamSQLDelete(exclui);
    g->SetLabelField(QLatin1String(rotulo));
    g->SetChkField(QLatin1String(marca));
    g->SetKeyField(QLatin1String(chave));
    g->SetKeyType(TKeyType(tipoChave));
    return g;
}

int LinhaDesmarcada(QObject *caixa)
{
    auto *cb = qobject_cast<QCheckBox *>(caixa);
    // -1 stands for "nothing to do": the sender is no check box, or the click ticked it. The row
    // comes from the "tag" property, which must be set, as a missing one would convert to 0, a
    // valid row.
    if (!cb || cb->isChecked())
        return -1;
    return cb->property("tag").toInt();
}

void DesmarcaItem(QWidget *janela, TKERVODBCtrlGridVEKTipo2 *grade, int linha, const TCascata &cascata,
                  const vek::sql::Params &chave, const QString &pergunta)
{
    vek::sql::Connection &c = *ConexaoBase;
    // Without dependent data the tick simply stays off, and no question is asked.
    if (!ExisteDependencia(c, cascata, EmpresaAtual, MesAnoAtual, chave))
        return;
    auto remarca = [grade, linha] {
        // Signals are blocked while the tick is put back, so that the check box does not report
        // the change as a new click.
        const QSignalBlocker bloqueio(grade->CheckBox(linha));
        grade->CheckRow(linha);
    };
    if (!vek::ui::askYesNo(pergunta, janela)) {
        remarca();
        return;
    }
    try {
        ExecutaCascata(c, cascata, EmpresaAtual, MesAnoAtual, chave);
    } catch (...) {
        // The tick returns before the error goes on, so the list again shows the item whose data
        // was kept.
        remarca();
        throw;
    }
}

namespace ListasMarcaveis {
// The datasets are given as member pointers and the cascade as a function address, so one constant
// serves any data module and no SQL is built at program start.
const TListaMarcavel Ramos{&PaginasCadastro::Ramos, "grpRamosSelecionados", &TdmCadastrais::sqlRamosSeguros,
                           &TdmCadastrais::sqlInsereRamosSelecionados, &TdmCadastrais::sqlDeletaRamo, "ramNome",
                           "chkRamCodigo", "ramCodigo", ktString, &CascataRamo, &MsgCascataRamo, false};
const TListaMarcavel Resseguradoras{&PaginasCadastro::Resseguradoras, "grpResseguradoras",
                                    &TdmCadastrais::sqlSourceResseguradoras, &TdmCadastrais::sqlInsereResseguradoras,
                                    &TdmCadastrais::sqlDeletaUm, "rsgNome", "chkRSGID", "rsgID", ktInteger,
                                    &CascataResseguradora, &MsgCascataResseguradora, false};
const TListaMarcavel Grupos{&PaginasCadastro::GruposEmQueOpera, "grpGruposSelecionados", &TdmCadastrais::sqlExibeGrupos,
                            &TdmCadastrais::sqlInsereGrupos, &TdmCadastrais::sqlDeletaGrupos, "grrNome",
                            "ChkGrrCodigo", "grrCodigo", ktString, &CascataGrupo, &MsgCascataGrupo, true};
} // namespace ListasMarcaveis

TPaginaMarcavel::TPaginaMarcavel(TJanelaCadastro &janela, const TListaMarcavel &lista)
    : TPaginaCadastro(janela, *lista.Pagina), lista_(lista)
{
    // The member pointers are resolved here against this window's data module.
    grade_ = ListaMarcavel(pagina_, lista.Grade, dm_.*lista.Fonte, dm_.*lista.Insere, dm_.*lista.Exclui, lista.Rotulo,
                           lista.Marca, lista.Chave, lista.TipoChave);
    (new QVBoxLayout(pagina_))->addWidget(grade_, 1);
    // The grid calls its handler outside the event loop's guard.
    grade_->OnClick = [this](QObject *caixa) { vek::ui::runGuarded([this, caixa] { Clique(caixa); }, Janela()); };
}

void TPaginaMarcavel::CarregaLista()
{
    // The parameters have to be in place before Load. Values from Filtro() are passed as strings
    // whatever their type.
    grade_->AddParam(QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    grade_->AddParam(QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    for (const auto &[nome, valor] : Filtro())
        grade_->AddParam(nome, valor.toString(), vek::FieldType::String);
    grade_->Load();
}

void TPaginaMarcavel::Grava()
{
    if (grade_->HasChanged())
        grade_->Save();
}

void TPaginaMarcavel::Clique(QObject *caixa)
{
    // A list written at each click is written whatever the answer.
    const auto grava = qScopeGuard([this] {
        // The guard fires on each way out of Clique, including the early return for a ticked box
        // and an exception. Grava is wrapped in runGuarded because an exception escaping a scope
        // guard's destructor would end the program.
        if (lista_.GravaACadaClique)
            vek::ui::runGuarded([this] { Grava(); }, Janela());
    });
    const int linha = LinhaDesmarcada(caixa);
    if (linha < 0)
        return;
    // The description names a single key field, so Filtro() must supply the rest: CascataRamo
    // needs :graCodigo besides the ramCodigo taken from the row.
    vek::sql::Params chave{{QLatin1String(lista_.Chave), grade_->GetKey(linha)}};
    chave << Filtro();
    DesmarcaItem(Janela(), grade_, linha, lista_.Cascata(), chave, *lista_.Pergunta);
}
