#pragma once

// "Ordenado (S)": the rules over ordered values, with their keys and pivot,
// description, SQL, the result of a test run and the quadro links.

#include "validation/PaginaRegra.h"

class TPaginaRegraS : public TPaginaRegra {
public:
    explicit TPaginaRegraS(TfrmMostraRegras &Janela);

    void Abre() override;
    void MostraEscolhida() override;

    // The rule's SQL as the page shows it.
    QString SqlMostrada() const;

private:
    vek::data::DBMemo *memSqlS;
};
