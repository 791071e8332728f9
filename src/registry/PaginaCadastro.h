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
// Posts a dataset being edited.
void PostaCadastro(vek::data::DataSet *d);

// --- the check lists of the operation pages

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
