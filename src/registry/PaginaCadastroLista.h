#pragma once

// The list pages of the registration window that differ only by their rows:
// "Dependências" (the branches), the two rating lists, the foreign-currency
// accounts, "Representação" and the civil-liability policies. Each is a list
// frame over a dataset of the month, edited row by row in its detail window;
// the list is read again after every insert, edit, view or delete. The rows
// are in ListasCadastro.

#include "registry/PaginaCadastro.h"

#include "frame/FrameFiltroCadastro.h"

#include <vector>

struct TColunaListaCadastro {
    const char *Campo;
    const char *Titulo;
    int Largura;
};

struct TListaCadastro {
    const QString *Pagina;
    const char *Frame;                 // the frame's object name
    vek::data::DataSet *TdmCadastrais::*Lista;
    TClasseDetalhe (*Detalhe)();
    const char *Tabela, *Chave;        // what the delete removes
    std::vector<TColunaListaCadastro> Colunas;
    // Its detail window opens through the list's own insert, edit and view
    // (the branches); otherwise the detail class is set before each.
    bool AcoesDoFrame;
    // Read whenever the page is shown; otherwise only when the window asks (Le).
    bool AoMostrar;
    // The frame's own "Validar" is hidden: the window validates the list.
    bool SemValidar;
};

// The rows, in the notebook's order.
const std::vector<TListaCadastro> &ListasCadastro();

class TPaginaListaCadastro : public TPaginaCadastro {
public:
    TPaginaListaCadastro(TJanelaCadastro &janela, const TListaCadastro &lista);
    void Carrega() override;
    bool CarregaAoMostrar() const override { return lista_.AoMostrar; }
    // A list not read whenever it is shown is read as the window opens, on a
    // new reference and when its entry is chosen.
    void AoAbrir() override { LeSeNaoAoMostrar(); }
    void AoTrocarReferencia() override { LeSeNaoAoMostrar(); }
    void AoEscolher(int) override { LeSeNaoAoMostrar(); }
    // Reads the list of the company and month again.
    void Le();
    vek::data::DataSet *Lista() const { return dm_.*lista_.Lista; }

private:
    void LeSeNaoAoMostrar()
    {
        if (!lista_.AoMostrar)
            Le();
    }
    void Acao(void (TFrameFiltroCadastro::*acao)());
    void Exclui();

    const TListaCadastro &lista_;
    TFrameFiltroCadastro *frame_;
};
