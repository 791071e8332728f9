#pragma once

// The options line window: one window for quadro 77 of the derivatives window
// and quadros 79 and 79A-79D of the exclusive-fund windows, configured by a
// row of MembrosOpcoes(). docs/assets.md.

#include "assets/DetalheDerivativo.h"

class TKERVODBDateEdit;

namespace vek::data {
class DBEdit;
class DBLookupComboBox;
class DataSet;
}

// The detail class a master gives its options page (a row of MembrosOpcoes()).
TClasseDetalhe ClasseOpcoesDet(const char *classe);

class TFrmDetalheOpcoes : public TFrmDetalheDerivativo {
    Q_OBJECT
public:
    TFrmDetalheOpcoes(const TMembroOpcoes &membro, QWidget *owner = nullptr);

    const TMembroOpcoes &Membro;

    // --- components
    vek::data::DBLookupComboBox *DbBolsa;
    vek::data::DBEdit *edtCodigo; // named by the row: EdtCodigo or DBEdit2
    TKERVODBDateEdit *DbVencimento;
    vek::data::DBEdit *DBEdit1;
    vek::data::DataSet *qryBolsas;

protected:
    void FormShow() override;
    void VerificaGravacao() override;

private:
    void RegistraCampos();
};
