#pragma once

// The data pages of the registration window (DadosCadastrais.h), one class
// each in a file of its own: a page builds its notebook page, keeps its
// controls to itself and loads, saves and checks what it shows. What a page
// uses of its window is TJanelaCadastro; the window keeps the outline, the
// navigation, the notice pages and the company row (tblEntidades).

#include "frame/PaginaEsboco.h"
#include "registry/OperacoesCadastro.h"
#include "registry/RegrasDadosCadastrais.h"

#include <QString>

class QObject;
class QWidget;
class TdmCadastrais;
class TFormVEK;
class TKERVODBCtrlGridVEKTipo2;

namespace vek::data {
class DataSet;
class DataSource;
class DBLookupComboBox;
}

// What the registration window offers its pages.
class TJanelaCadastro {
public:
    // The window: the parent of a page's boxes and the context of its handlers.
    virtual TFormVEK &Janela() = 0;
    virtual TdmCadastrais &Dados() = 0;
    // A new page of the notebook, by name.
    virtual QWidget *CriaPagina(const QString &nome) = 0;
    virtual void MostraPagina(const QString &nome) = 0;
    // The heading over the notebook (what a page prints as its title).
    virtual QString TituloPagina() const = 0;
    // Back to an entry whose data could not be stored: the outline, the page and the heading.
    virtual void VoltaAEntrada(int entrada, const QString &pagina, const QString &titulo) = 0;
    // Whether entry 12 is "Operação com Companhias" in the month (its text is set again).
    virtual bool EntradaCompanhias() = 0;
    // The entry of the last completed switch (-1 before the first).
    virtual int EntradaAtual() const = 0;
    // The company row is being reloaded and corrected: its pages' handlers stay quiet.
    virtual bool AtualizandoEntidade() const = 0;
    // While set, the window does not reload on a change of reference.
    virtual void SuspendeRecarga(bool suspensa) = 0;
    // The main menu by the operations and the company type of the row.
    virtual void MontaMenus() = 0;
    // The editable state of the company row's pages by market and company type.
    virtual void PreparaPaginasEmpresa() = 0;
    // Posts the rows the pages are editing (PostaEdicoes of each).
    virtual void PostaEdicoesPaginas() = 0;

protected:
    ~TJanelaCadastro() = default;
};

class TPaginaCadastro : public TPaginaEsboco {
public:
    TPaginaCadastro(TJanelaCadastro &janela, const QString &nome);
    // Loaded whenever its page is shown, also when the entry's check failed;
    // otherwise only once the check passed.
    virtual bool CarregaAoMostrar() const { return false; }
    // The name of its notebook page.
    const QString &Nome() const { return nome_; }

    // --- what the window tells every page, in the notebook's order
    // The window is being shown, before its first entry is chosen.
    virtual void AoAbrir() {}
    // The window is on the screen with its first entry chosen.
    virtual void AoExibir() {}
    // A new reference (company, month) arrives: before what is being edited is stored.
    virtual void AntesDaReferencia() {}
    // The company row was read again for the new reference, before the window corrects it.
    virtual void AoLerEmpresa() {}
    // The new reference is in place: the lists and processes of the month are open.
    virtual void AoTrocarReferencia() {}
    // An entry of the outline was clicked, before anything else.
    virtual void AntesDaTroca() {}
    // The editable state by market and company type (before every switch).
    virtual void Prepara() {}
    // Posts the page's row being edited: as the user goes on, validates or closes.
    virtual void PostaEdicoes() {}
    // Stored in the transaction of the company row (validation, closing).
    virtual void GravaComEmpresa() {}
    // The window is asked to close: the message that keeps it open, or empty.
    virtual QString ImpedeFechamento() const { return {}; }
    // The window closed: what the page leaves for the next opening.
    virtual void AoFechar() {}

    // --- what the window tells the page an entry shows (PaginaPadraoEntrada)
    // The entry was chosen, before its check.
    virtual void AoEscolher(int entrada) { Q_UNUSED(entrada) }
    // The entry's check passed and the page left is stored: before the edits
    // are posted and the page is loaded.
    virtual void AoEntrar() {}
    // The reference changed while the entry is chosen.
    virtual void AoTrocarReferenciaNaEntrada() {}
    // The current entry is left for one whose check passed, before the edits are posted.
    virtual void AoSair() {}

protected:
    QWidget *Janela() const;
    TJanelaCadastro &janela_;
    TdmCadastrais &dm_;
    QWidget *pagina_; // the notebook page

private:
    QString nome_;
};

// The dataset is open and has a row.
bool LinhaAberta(const vek::data::DataSet &d);
// An input the user may change (white) or not (grey, read-only, disabled).
void LiberaEdicao(QWidget *c, bool editavel);
// A lookup box bound to a field, listing `exibe` of `lista` by `chave`.
vek::data::DBLookupComboBox *ListaVinculada(QWidget *pai, const char *nome, vek::data::DataSource *fonte,
                                        const char *campo, vek::data::DataSource *lista, const char *chave,
                                        const char *exibe);

// Reopens a list of the month with the current company and month.
void AbreDoMes(vek::data::DataSet *d);
// Posts the record when the user changed it; one left as the window began it
// (its defaults marked unmodified) stays pending, unwritten.
void PostaAlterado(vek::data::DataSet *d);

// --- the check lists of the operation pages: lines, reinsurers, groups

// What a check list differs by.
struct TListaMarcavel {
    const QString *Pagina;
    const char *Grade;  // the grid's object name
    vek::data::DataSet *TdmCadastrais::*Fonte;
    vek::data::DataSet *TdmCadastrais::*Insere;
    vek::data::DataSet *TdmCadastrais::*Exclui;
    const char *Rotulo, *Marca, *Chave;
    int TipoChave;
    const TCascata &(*Cascata)(); // the data of the month an unchecked item takes with it
    const QString *Pergunta;      // asked before they go
    bool GravaACadaClique;        // the choice is written at each click
};
namespace ListasMarcaveis {
extern const TListaMarcavel Ramos, Resseguradoras, Grupos;
}

// A check list of the month over its source, insert and delete statements:
// read when its page is loaded, saved when its entry is left, on validation
// and on closing. Unchecking an item removes its data of the month once the
// user agrees. The groups' page is the row alone; the lines' and the
// reinsurers' pages add to it (PaginaCadastroRamos.h,
// PaginaCadastroResseguradoras.h).
class TPaginaMarcavel : public TPaginaCadastro {
public:
    TPaginaMarcavel(TJanelaCadastro &janela, const TListaMarcavel &lista);
    void Carrega() override { CarregaLista(); }
    void Grava() override;

protected:
    void CarregaLista();
    // What the source reads beside the company and the month, which an
    // unchecked item's data are also found by (the lines' group).
    virtual vek::sql::Params Filtro() const { return {}; }

    TKERVODBCtrlGridVEKTipo2 *grade_; // on the page's layout

private:
    void Clique(QObject *caixa);

    const TListaMarcavel &lista_;
};

// A check list over its source, insert and delete statements.
TKERVODBCtrlGridVEKTipo2 *ListaMarcavel(QWidget *pai, const char *nome, vek::data::DataSet *fonte,
                                        vek::data::DataSet *insere, vek::data::DataSet *exclui, const char *rotulo,
                                        const char *marca, const char *chave, int tipoChave);
// The row of the box a check list's click came from, when it is now unchecked; -1 otherwise.
int LinhaDesmarcada(QObject *caixa);
// Asks and removes the data hanging on an unchecked item of a check list; a
// No, or a removal that fails, checks the box again (and the failure goes on
// to the error box).
void DesmarcaItem(QWidget *janela, TKERVODBCtrlGridVEKTipo2 *grade, int linha, const TCascata &cascata,
                  const vek::sql::Params &chave, const QString &pergunta);
