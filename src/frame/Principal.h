#pragma once

// What windows, data modules and routines ask of the main window. The main
// window implements it and registers itself while it exists; nothing else
// knows the main window's class.

#include <QDate>
#include <QString>

class QMdiArea;
namespace vek::sql {
class Connection;
} // namespace vek::sql
namespace vek::data {
class DataSet;
} // namespace vek::data
class QWidget;
class TFormVEK;

class TServicosPrincipal {
public:
    virtual ~TServicosPrincipal();

    // The main window as a widget: the parent of dialogs.
    virtual QWidget *JanelaPrincipal() = 0;
    // The multiple-document area the data-entry windows live in.
    virtual QMdiArea *AreaDocumentos() = 0;

    // The only way the user's reference changes (company and month). A value
    // being typed in a window that it refuses keeps the reference (vek::Abort).
    virtual void DefineReferencia(const QString &empresa, QDate mesAno) = 0;
    virtual void AtualizaMesAnoSQL() = 0;
    // Tells the splash window to close, once, when it is still up.
    virtual void FechaSplash() = 0;
    // Hint, number format and "Regras associadas" item for the field
    // controls under a control; janela names the fields (its window when null).
    virtual void DecoraCampos(QWidget *controle, TFormVEK *janela = nullptr) = 0;
    // Marks the fields of dados that the rules of quadro require (their
    // titles as labels), while the validation module is loaded; with limpa
    // every field is unmarked first. Nothing while dados is being edited.
    virtual void MarcaCamposObrigatorios(vek::data::DataSet &dados, int quadro, bool limpa) = 0;
    // Rebuilds the menu for the company's operations as a window shows them:
    // seguros, previdência, previdência bloqueada, with-profit flag (true
    // unless the company is "sem fins lucrativos"), vida, PGBL, VGBL.
    virtual void MontaMenus(bool seguros, bool previdencia, bool bloqueada, bool comFins, bool vida, bool pgbl,
                            bool vgbl) = 0;
    // Runs a main-menu command by its item's component name, as a click on the
    // item does: its month rule first, then its command. An item whose command
    // is not part of the program only has its month rule applied.
    virtual void ExecutaComandoMenu(const QString &nome) = 0;
    // The second connection (dbEst), on the database the main connection has
    // open, connected on first use: the statistics run deletes its old
    // results through it.
    virtual vek::sql::Connection *ConexaoEstatisticos() = 0;
    // The working database was found damaged while the program runs, and
    // nothing more is written into it: once the action that met the damage
    // has ended, the user restores a backup in its place or the program ends.
    virtual void BaseDanificada(const QString &arquivo) = 0;
};

// The main window, or null while there is none.
TServicosPrincipal *Principal();
// The main window's parent widget for dialogs, or null.
QWidget *JanelaPrincipal();
void RegistraPrincipal(TServicosPrincipal *principal);
void RetiraPrincipal(TServicosPrincipal *principal);

// The main window's MarcaCamposObrigatorios; nothing while there is none.
void MarcaCamposObrigatorios(vek::data::DataSet &dados, int quadro, bool limpa = false);
