#pragma once

// "Automáticas (A)": the total fields of the quadros that have them, with the
// parcels of the field chosen and the automatic rules built for it.

#include "validation/PaginaRegra.h"

class TPaginaRegraA : public TPaginaRegra {
public:
    explicit TPaginaRegraA(TfrmMostraRegras &Janela);

    void Abre() override;
    void MostraEscolhida() override; // the quadro chosen
    void Fecha() override;

    // The total field chosen (its CMPID, 0 when none).
    int CampoEscolhido() const;
    // Shows the field chosen again (its parcels and rules as the queries hold them).
    void MostraCampo();
    // Reads the field's rules and parcels again after its rules were built.
    void Atualiza();
    // The parcels of the field chosen.
    const vek::data::DataSet &Parcelas() const { return sqlParcelas; }

private:
    vek::data::DataSet sqlQuadrosTotais, sqlCamposTotais, sqlRegrasCampo, sqlParcelas, sqlDetalhesRegraA;
    vek::data::DataSource dtsCamposTotais, dtsRegrasCampo, dtsParcelas, dtsDetalhesRegraA;
    QComboBox *cboQuadrosA, *cboCampoA;
};
