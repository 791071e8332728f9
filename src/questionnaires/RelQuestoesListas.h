#pragma once

// The question pages that print rows under their question: records as
// blocks of labelled values (loans, lawsuits, properties...) and amounts by
// age bucket. One page class over a table of page descriptions: which lists
// a page has (query, flag, the lines of a block, headings), the totals after
// them and the few bands some pages add to the question block. The rows
// come from the print-out's data (TDadosImpressao::Consultas); the page
// prints its own copy, so every run prints the same.

#include "questionnaires/RelQuestoes.h"

#include <vector>

// One line of a block: a bold label with its value beside it; without a
// field, the label alone as a title.
struct TLinhaBloco {
    const char *Rotulo;
    const char *Campo = nullptr;
    const char *Mascara = nullptr; // null: the value's own text
    bool Negrito = false;          // the value bold
    bool Centrado = false;         // a title centred over the page
};

// A heading printed once, above the first row of each kind: true when the
// field is true (Valor null) or equals Valor.
struct TCabecalhoTipo {
    const char *Rotulo = nullptr;
    const char *Campo = nullptr;
    const char *Valor = nullptr;
    const char *Sim = nullptr, *Nao = nullptr;
};

// Blocks whose layout changes by row or by market.
enum class TBlocoEspecial { Nenhum, Cosseguros, Guias, Sinistros, Venda, Compra };

// What switches a list on: a has-rows flag, the loans' marker, nothing.
constexpr int ListaSempre = -1;
constexpr int ListaPorMarca = -2;

// One list of a page: one block per row of its query.
struct TListaRel {
    const char *Consulta = "QryRel";
    int Flag = ListaSempre;
    const char *Banda = "QRSubDetail1";
    const char *Titulo = nullptr;      // printed above the first block only
    const char *NomeTitulo = nullptr;
    const char *Conta = nullptr;       // the account label: "Conta : " + CampoConta
    const char *CampoConta = nullptr;
    TCabecalhoTipo Cabecalho;
    std::vector<TLinhaBloco> Linhas;
    TBlocoEspecial Especial = TBlocoEspecial::Nenhum;
};

// A text of the totals: a buffer of the print-out, or a prefix and the sum of
// one or two totals. "%1" in a name stands for the page's code.
struct TTotalRel {
    const char *Item;
    const char *Memo = nullptr;
    const char *Prefixo = nullptr;
    const char *Total = nullptr, *Total2 = nullptr;
    double X = 8;
    bool Filho = false; // in the band under the summary
    bool Negrito = false;
};

struct TPaginaRegistros {
    std::vector<TListaRel> Listas;
    std::vector<TTotalRel> Totais;
    const char *Faixa = nullptr;         // a bold line before the lists, switched with the first
    const char *RespostaFixa = nullptr;  // an answer band with a fixed caption
    bool SubQuestao = false;             // the sub-question's bands of the loan pages
};

// The description of a code's page; null for a code without lists.
const TPaginaRegistros *PaginaRegistros(const QString &codigo);

// The page of a code with lists.
class TFrmRelQuestaoRegistros : public TFrmRelQuestao {
public:
    TFrmRelQuestaoRegistros(const TMembroRelQuestao &membro, const TPaginaRegistros &pagina, const TDadosImpressao &dados);

    const TPaginaRegistros &Pagina;
    vek::report::Band *qrbFaixa = nullptr, *qrbSummary = nullptr, *qrbSummaryFilho = nullptr;
    std::vector<vek::report::Band *> Listas; // one band per list

protected:
    void QrRelBeforePrint() override;

private:
    struct Estado {
        vek::report::RowsDataSource Linhas;
        bool Ligada = false;        // the list is on in this run
        bool Consultada = false;    // its query ran (an answer "Não" leaves it unrun)
        int Blocos = 0;             // blocks printed in this run
        bool CabecalhoSim = true, CabecalhoNao = true;
        QVariant Congenere, Grupo;  // what the last block showed
        bool Lembrado = false;
    };
    void MontaBloco(const TListaRel &lista, vek::report::Band &banda);
    void PreencheBloco(const TListaRel &lista, vek::report::Band &banda, Estado &e);
    std::vector<Estado> estados_;
    std::vector<vek::report::Band *> subQuestao_;
};
