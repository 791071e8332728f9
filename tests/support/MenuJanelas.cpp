/*
 * Finds the items of the main window's menus by name and tells which of them can be chosen at the
 * moment. NomeItemMenu gives the name that both the listing and the search compare, and that
 * ItensSemJanela is written in. AcaoDoItem joins the item's own state with the walk up its menus
 * done by Alcancavel. RespostasNegativas stands in for the dialog backend as long as it lives and
 * gives the earlier one back at its end.
 */
#include "support/MenuJanelas.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace vek::test {

const QSet<QString> &ItensSemJanela()
{
    // Built at the first call and shared by the later ones. The entries must match the names
    // NomeItemMenu returns letter by letter, so a renamed action needs its entry changed too.
    static const QSet<QString> itens = {
        "Sair1", "mnuCompactaBase", "Excluicamposforadoperododevigncia1", "Preenchercamposcomzero1",
        "mnuSelDirRede", "MnuMontaTodas", "mnuTestarConexao", "Testarconexo1", "mnuTesteFENASEG",
        "mnuProtoFENASEG", "mnuProto", "Cascata1", "Arrumarcones1", "N5", "ANAPP1",
        // print-outs and exports
        "Cadastrodepessoasfsicasjurdicas1", "CadastrodePlanosbenefcios1", "Cadastrodeplanosdevidaindividual1",
        "Cadastrodeplanosdecapitalizao1", "Cadastrodeimveis1", "CadastrodeplanosPGBL",
        "CadastrodeadministradoresdefundosdePGBL1", "CadastrodeplanosVGBL", "Cadastroderesseguradoraseventuais1",
        "Cadastrodecontratosderesseguro1", "CadastrodeContratosdeResseguro2", "QuestionrioTrimestral1",
        "QuestionriodeRiscos1", "QuestionariodeRiscosPrevidencia1", "QuestionriodeInformtica2", "benstotais1",
        "AtivosTotais1", "Capitalizao", "Previdncia", "Seguros", "PrevidnciaeSeguros", "SegurosePrevidencia",
        "VLR1", "VLRComErros1", "mnuValidacaoLRVEK", "Q22A1", "Q22P1", "Q231", "Q23R1", "Q25B1", "Q271", "Q281",
        "Q901", "mnuAtualizacoes",
    };
    return itens;
}

QString NomeItemMenu(const QAction *a)
{
    // An action without the property gives an invalid QVariant, whose text is empty, and so falls
    // back to its object name.
    const QString modelo = a->property("NomeModelo").toString();
    return modelo.isEmpty() ? a->objectName() : modelo;
}

namespace menujanelas_detail {

// Climbs from an action to the widgets it was added to, and from a menu to that menu's own action,
// until a menu bar turns up. An item in a submenu of a top menu finds the submenu at depth 0, the
// top menu at depth 1 and the bar at depth 2. A context menu that hangs from no bar gives false.
bool Alcancavel(QAction *a, int profundidade)
{
    // Depths 0 to 8 are searched; the limit also ends the climb if menus ever contain each other.
    if (profundidade > 8)
        return false;
    for (QObject *o : a->associatedObjects()) {
        if (qobject_cast<QMenuBar *>(o))
            return true;
        // One hidden menu closes this path only: an action may sit in several menus, and the loop
        // goes on to the next. The visibility of the starting action itself is not tested here,
        // which is why AcaoDoItem tests it.
        if (auto *m = qobject_cast<QMenu *>(o);
            m && m->menuAction()->isVisible() && Alcancavel(m->menuAction(), profundidade + 1))
            return true;
    }
    return false;
}

} // namespace menujanelas_detail

bool ItemAlcancavel(QAction *a)
{
    return menujanelas_detail::Alcancavel(a, 0);
}

QStringList ItensDoMenu(const QWidget *principal)
{
    QStringList itens;
    // The search goes through all levels of children. Actions without a name are skipped, and a
    // copy that shares its model's name adds no second entry. Disabled and hidden items are listed
    // too.
    for (QAction *a : principal->findChildren<QAction *>())
        if (const QString n = NomeItemMenu(a); !n.isEmpty() && !itens.contains(n))
            itens << n;
    return itens;
}

QAction *AcaoDoItem(const QWidget *principal, const QString &item)
{
    QAction *achada = nullptr;
    // An action that opens a submenu is no command, so it is passed over. The loop does not stop
    // at the first match: when a model and its copy both qualify, the last one found is returned.
    for (QAction *c : principal->findChildren<QAction *>())
        if (NomeItemMenu(c) == item && !c->menu() && !c->isSeparator() && c->isEnabled() && c->isVisible()
            && ItemAlcancavel(c))
            achada = c;
    return achada;
}

RespostasNegativas::RespostasNegativas()
{
    // The previous backend is kept for the destructor to put back, so nested objects must end in
    // the reverse order of their creation.
    anterior_ = vek::ui::setDialogBackend(this);
}

RespostasNegativas::~RespostasNegativas()
{
    vek::ui::setDialogBackend(anterior_);
}

vek::ui::Answer RespostasNegativas::showMessage(QWidget *, const vek::ui::Message &m)
{
    // A box with only an OK button has no negative answer and gets Ok. Any set of buttons not
    // named here gets Cancel.
    switch (m.buttons) {
    case vek::ui::Buttons::YesNo: return vek::ui::Answer::No;
    case vek::ui::Buttons::Ok: return vek::ui::Answer::Ok;
    default: return vek::ui::Answer::Cancel;
    }
}

} // namespace vek::test
