#pragma once

// "Obrigatórios (O)": the required-field rules of each table, with their
// location, pivot, compiled SQL, the statement preprocessed for the month and
// the result of a test run.

#include "validation/PaginaRegra.h"

class TPaginaRegraO : public TPaginaRegra {
public:
    explicit TPaginaRegraO(TfrmMostraRegras &Janela);

    void Abre() override;
    void MostraEscolhida() override;

    // The compiled SQL the page shows.
    QString SqlMostrada() const;
    // The preprocessed statement; "Executa" runs it, enabled while there is one.
    QString Preprocessamento() const;
    void DefinePreprocessamento(const QString &Sql);

private:
    void Compila();
    void CompilaTodas();

    QPushButton *btnExecutaO;
    QPlainTextEdit *memSqlO, *memPreprocessamentoO;
};
