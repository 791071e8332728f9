// The main window's field decoration: hints, number formats and the
// "Regras associadas" item of the field controls, from the field catalogue.

#include "frame/FormVEK.h"
#include "frame/Global.h"
#include "frame/KERVOEdits.h"
#include "app/Princ.h"
#include "platform/data/DataControls.h"
#include "platform/data/Field.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"
#include "validation/ProcessaValidacao.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPointer>
#include <memory>

// The rules dialog connects here.
std::function<void(const QString &titulo, const QList<TRegraAssociada> &regras)> MostraDlgRegrasAssociadas =
    MostraRegrasAssociadas;

namespace princcampos_detail {

// Added to a control's object name to form the name of its rules item, so a later call can
// recognise an item it has already added.
const QString SufixoItemRegras = QStringLiteral("_RegrasAssociadas");

// A control accepted here is decorated as one unit and DecoraCampos does not look inside it. The
// casts also accept derived classes.
bool ControleDeCampo(QWidget *w)
{
    return qobject_cast<vek::data::DBEdit *>(w) || qobject_cast<TKERVOFloatEdit *>(w)
        || qobject_cast<vek::data::DBLookupComboBox *>(w) || qobject_cast<vek::data::DBDateEdit *>(w)
        || qobject_cast<vek::data::DBRadioGroup *>(w) || qobject_cast<QCheckBox *>(w);
}

// The search starts at the widget itself, so a TFormVEK passed in is its own answer, and with
// nested forms the nearest one wins.
TFormVEK *JanelaDe(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget())
        if (auto *j = qobject_cast<TFormVEK *>(p))
            return j;
    return nullptr;
}

// The registration of a control as its window knows it; a control whose window
// is not a TFormVEK has no registration and names its field by its data field.
void leRegistro(const TFormVEK *janela, QWidget *controle, QString &tabela, QString &campo, QString &titulo,
                int &secao)
{
    if (janela)
        janela->LeRegistroCampo(controle, tabela, campo, titulo, secao);
    else if (!controle->objectName().isEmpty()) {
        // The table and title keep the caller's values, empty in both callers here. A control
        // without an object name also leaves the field empty, and the callers then stop.
        secao = 0;
        TFormVEK::CampoDeDados(controle, campo);
    }
}

// An edit's own actions (undo, copy, paste...) stay at the top of the menu that
// replaces its context menu, built afresh each time it opens.
void MantemAcoesPadrao(QLineEdit *edit, QMenu *menu)
{
    // Both handlers share this pointer to the last standard menu. The QPointer turns null if that
    // menu is destroyed elsewhere, so neither handler deletes it twice.
    auto padrao = std::make_shared<QPointer<QMenu>>();
    QObject::connect(menu, &QMenu::aboutToShow, edit, [edit, menu, padrao] {
        // The actions belong to the standard menu they came from. Deleting it removes them from
        // this menu too, so reopening does not pile up copies.
        delete padrao->data();
        QMenu *novo = edit->createStandardContextMenu();
        *padrao = novo;
        const QList<QAction *> acoes = novo->actions();
        // They go before the current first action, ahead of the separator and the rules item; with
        // no action there, value(0) is null and they are appended.
        menu->insertActions(menu->actions().value(0), acoes);
    });
    QObject::connect(menu, &QObject::destroyed, [padrao] { delete padrao->data(); });
}

// Reuses the control's menu if it has one, and can be repeated: an item of the same name ends the
// call before a second separator is added.
void AcrescentaItemRegras(QWidget *controle)
{
    QMenu *menu = LePopupMenu(controle);
    if (!menu) {
        // The control must be the menu's parent: MostraRegrasCampo climbs from item to menu to
        // control to find the field.
        menu = new QMenu(controle);
        DefinePopupMenu(controle, menu);
        if (auto *edit = qobject_cast<QLineEdit *>(controle))
            MantemAcoesPadrao(edit, menu);
    }
    const QString nome = controle->objectName() + SufixoItemRegras;
    for (const QAction *a : menu->actions())
        if (a->objectName() == nome)
            return;
    menu->addSeparator();
    QAction *item = menu->addAction(QStringLiteral("Regras associadas"));
    item->setObjectName(nome);
    QObject::connect(item, &QAction::triggered, item, [item] { vek::ui::runGuarded([item] { MostraRegrasCampo(item); }); });
}

} // namespace princcampos_detail

// Walks down from a container to its field controls, adding to each the rules item first and then
// the catalogue's hint and format. The window found at the top is handed down the recursion.
void TfrmPrinc::DecoraCampos(QWidget *controle, TFormVEK *janela)
{
    using namespace princcampos_detail;
    if (!controle)
        return;
    if (!janela)
        janela = JanelaDe(controle); // none: the control's window is another kind of window
    if (!ControleDeCampo(controle)) {
        // Direct children only, since the recursion covers deeper levels; a full search would
        // visit nested controls repeatedly.
        for (QWidget *filho : controle->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (!qobject_cast<QMenu *>(filho))
                DecoraCampos(filho, janela);
        return;
    }

    QString tabela, campo, titulo;
    int secao = 0;
    leRegistro(janela, controle, tabela, campo, titulo, secao);
    if (CamposComRegras.contains(campo, Qt::CaseInsensitive)) {
        if (!TemPopupMenu(controle))
            return;
        AcrescentaItemRegras(controle);
    }
    if (campo.isEmpty())
        return;

    QString sql = QStringLiteral("SELECT cmpID, cmpHelpText, cmpObrigatorio, cmpCasasDecimais FROM bib_DefCampos"
                                 " WHERE UPPER(cmpNome) = :cmpNome");
    // Without a known table the field name alone selects, and the first row returned is used.
    if (!tabela.isEmpty())
        sql += QStringLiteral(" AND UPPER(tabNome) = :NomeTabela");
    // This is the window's one shared query, so nothing between here and the close may call
    // PreparaConsulta again.
    vek::sql::Query &q = PreparaConsulta(sql);
    DefineParametro(q, QStringLiteral("NomeTabela"), tabela.toUpper(), vek::FieldType::String);
    DefineParametro(q, QStringLiteral("cmpNome"), campo.toUpper(), vek::FieldType::String);
    q.exec();
    if (q.next()) {
        QString dica = QStringLiteral("Cmpid : ") + vek::sql::toText(q.value(0)) + QLatin1Char('\n')
            + TextoDaSecao(vek::sql::toText(q.value(1)), secao);
        if (q.value(2).toInt() > 0)
            dica += QStringLiteral("\nCampo de Preenchimento obrigatório.");
        controle->setToolTip(dica);
        const QVariant casas = q.value(3);
        auto *edit = qobject_cast<vek::data::DBEdit *>(controle);
        vek::data::Field *f = edit ? edit->field() : nullptr;
        // Only a DBEdit bound to a Float or Currency field is formatted; a null or negative number
        // of decimals leaves the field's formats as they were.
        if (f && (f->dataType() == vek::FieldType::Float || f->dataType() == vek::FieldType::Currency)
            && !casas.isNull() && casas.toInt() >= 0) {
            const int n = casas.toInt();
            // With 2 decimals the edit format is "#0.00" and the display format ",#0.00"; with 0
            // they are "#0" and ",#0".
            const QString formato = n == 0 ? QStringLiteral("#0") : QStringLiteral("#0.") + QString(n, QLatin1Char('0'));
            f->setDisplayFormat(QLatin1Char(',') + formato);
            f->setEditFormat(formato);
            // An edit with pending changes is not reset, so what the user has typed stays.
            if (!edit->dataLink().isModified())
                edit->dataLink().reset(); // shown in the new format
        }
    }
    q.close();
}

// Looks the field up at the moment of the click, so the rules shown are those of the month current
// then, not of the month when the item was created.
void MostraRegrasCampo(QAction *item)
{
    // The item belongs to the control's menu, the menu to the control.
    auto *menu = item ? qobject_cast<QMenu *>(item->parent()) : nullptr;
    QWidget *controle = menu ? menu->parentWidget() : nullptr;
    if (!controle)
        return;
    QString tabela, campo, titulo;
    int secao = 0;
    princcampos_detail::leRegistro(princcampos_detail::JanelaDe(controle), controle, tabela, campo, titulo, secao);
    if (campo.isEmpty())
        return;
    const QList<TRegraAssociada> regras = RegrasAssociadasCampo(campo, MesAnoAtual);
    if (regras.isEmpty()) {
        vek::ui::showInformation(QStringLiteral("Não há regras vigentes para este campo neste mês de referência."),
                                 controle->window());
        return;
    }
    // Calling an empty std::function would throw, so an unset dialog shows nothing.
    if (MostraDlgRegrasAssociadas)
        MostraDlgRegrasAssociadas(titulo, regras);
}

void TfrmPrinc::MarcaCamposObrigatorios(vek::data::DataSet &dados, int quadro, bool limpa)
{
    if (!dmProcessaValidacao)
        return;
    // Clearing must come first; after the marking it would undo the new marks.
    if (limpa)
        dmProcessaValidacao->LimpaCamposObrigatoriosInterface(dados);
    dmProcessaValidacao->CamposObrigatoriosInterface(dados, quadro);
}
