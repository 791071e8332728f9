#pragma once

// "Condicionais (C)": the conditional rules, with their description, error
// text, operator, pivot, expression, quadro links, compiled SQL, the result
// of a test run and the fields of the expression.

#include "validation/PaginaRegra.h"

class TPaginaRegraC : public TPaginaRegra {
public:
    explicit TPaginaRegraC(TfrmMostraRegras &Janela);

    void Abre() override;
    void MostraEscolhida() override;
    void Fecha() override;

    // The compiled SQL the page shows.
    QString SqlMostrada() const;
    void DefineSqlMostrada(const QString &Sql);
    // The fields of the rule's expression.
    const vek::data::DataSet &Campos() const { return sqlCamposC; }

private:
    void Compila();
    void CompilaTodas();

    vek::data::DataSet sqlOperadoresC, sqlCamposC;
    vek::data::DataSource dtsOperadoresC, dtsCamposC;
    QCheckBox *chkExecutadaProgC, *chkAlertaC;
    QPlainTextEdit *memSqlC;
};
