#pragma once

// The data pages of the balance-sheet window, one class each, registered by
// the window under their notebook names (PaginasBalanco); the outline's rows
// (TItemBalanco::Pagina) name the page they show. A value-grid page loads and
// saves the grid of the window's current quadro; the Quadro 22PN page is built
// when it is loaded and discarded when it is left; the list pages read their
// list again.

#include "frame/PaginaEsboco.h"

class TfrmBalanco;
class TKERVODBCtrlGridVEKTipo1;

namespace vek::data {
class DataSet;
}

// A value grid of ValoresBalanDemon: the company, the month, the plan
// situation "N" and the quadro as parameters.
class TPaginaGradeBalanco : public TPaginaEsboco {
public:
    TPaginaGradeBalanco(TfrmBalanco &janela, TKERVODBCtrlGridVEKTipo1 *grade) : janela_(janela), grade_(grade) {}
    void Carrega() override;
    void Grava() override;

protected:
    virtual void Parametros();
    TfrmBalanco &janela_;
    TKERVODBCtrlGridVEKTipo1 *grade_;
};

// The balance sheet and the income statement: a publication model also names its model.
class TPaginaBalanco : public TPaginaGradeBalanco {
public:
    using TPaginaGradeBalanco::TPaginaGradeBalanco;

protected:
    void Parametros() override;
};

// The changes in equity (ValoresMutacoes): the values of the item chosen in
// the page's box; without an item nothing can be typed.
class TPaginaMutacoes : public TPaginaGradeBalanco {
public:
    using TPaginaGradeBalanco::TPaginaGradeBalanco;

protected:
    void Parametros() override;
};

// Quadro 22PN: its boxes write at once; leaving the page writes the box being
// typed in and discards the page.
class TPaginaPassivoNaoOperacional : public TPaginaEsboco {
public:
    explicit TPaginaPassivoNaoOperacional(TfrmBalanco &janela) : janela_(janela) {}
    void Carrega() override;
    void Grava() override;

private:
    TfrmBalanco &janela_;
};

// Quadros 26 and 29: a list of the company and month, written by its detail windows.
class TPaginaListaBalanco : public TPaginaEsboco {
public:
    explicit TPaginaListaBalanco(vek::data::DataSet *lista) : lista_(lista) {}
    void Carrega() override;

private:
    vek::data::DataSet *lista_;
};
