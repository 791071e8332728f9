#pragma once

// What a "Sim" or "Não" does to a yes/no question, apart from the window: it
// stores the answer, deletes the detail answers when the answer closes the
// detail, and says which detail the window builds. A re-entry guard makes a
// click that arrives while one is being handled (the window checks a radio
// button itself) do nothing.

#include "questionnaires/Respostas.h"

#include <functional>
#include <optional>

enum class TipoDetalheSimNao {
    Nenhum,  // nothing answered: no detail
    Grades,  // the grids of the question's tables
    Mascara, // a CNPJ or CPF edit
    Memo,    // a free-text box
    Fechado, // the answer closes the detail: its answers were deleted
};

struct TDetalheSimNao {
    TipoDetalheSimNao Tipo = TipoDetalheSimNao::Nenhum;
    int TqtId = 0;        // the table the detail stores on (the question's first)
    QString TipoCelula;   // Mascara: "CNPJ" or "CPF"
    QString Rotulo;       // Mascara: the heading of the table's first row
    QString Valor;        // Mascara, Memo: the stored answer of the table
};

class TControleSimNao {
public:
    explicit TControleSimNao(TServicoRespostas &servico) : servico_(&servico) {}

    // The radio buttons now say sim (true "Sim", false "Não", empty: neither).
    // Stores the answer and hands the detail to constroi, all under the guard;
    // false, doing nothing, while the guard is held.
    bool Responde(const TQuestao &questao, int primeiraTabela, std::optional<bool> sim,
                  const std::function<void(const TDetalheSimNao &)> &constroi);
    // The detail the stored answer gives, without storing anything.
    TDetalheSimNao Detalhe(const TQuestao &questao, int primeiraTabela, std::optional<bool> sim) const;

    bool Ocupado() const { return guarda_; }

private:
    TServicoRespostas *servico_;
    bool guarda_ = false;
};
