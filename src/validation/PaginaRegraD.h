#pragma once

// "Deleção (D)": the action rules that delete derived rows, with their
// description, SQL and the statement as substituted for the month.

#include "validation/PaginaRegra.h"

class TPaginaRegraD : public TPaginaRegra {
public:
    explicit TPaginaRegraD(TfrmMostraRegras &Janela);

    void Abre() override;
    void MostraEscolhida() override;

    // The "Montagem" tab's statement.
    void DefineMontagem(const QString &Sql);

private:
    QPlainTextEdit *memMontagemD;
};
