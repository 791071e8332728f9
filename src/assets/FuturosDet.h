#pragma once

// The futures-and-swaps line window: one window for quadro 76 of the
// derivatives window and quadros 78 and 78A-78D of the exclusive-fund windows,
// configured by a row of MembrosFuturos(). docs/assets.md.

#include "assets/DetalheDerivativo.h"

class QLineEdit;
class TKERVODBDateEdit;

namespace vek::data {
class DBEdit;
class DBLookupComboBox;
class DataSet;
class Field;
}

// The detail class a master gives its futures page (a row of MembrosFuturos()).
TClasseDetalhe ClasseFuturosDet(const char *classe);

class TFrmDetalheFuturos : public TFrmDetalheDerivativo {
    Q_OBJECT
public:
    TFrmDetalheFuturos(const TMembroFuturos &membro, QWidget *owner = nullptr);

    const TMembroFuturos &Membro;

    // --- components
    vek::data::DBLookupComboBox *DlCbNegociacao, *cmbIndice;
    QLineEdit *edtDerivativo, *EdtIndice;
    TKERVODBDateEdit *DbVencimento, *DbDateAquisicao;
    vek::data::DBEdit *edtQuantidade, *EdtTaxa;
    QLineEdit *edtPrincipal; // an unbound number edit, or an edit of bmvPrincipal (row setting)
    vek::data::DataSet *qryTipos, *qryIndices;

protected:
    void FormShow() override;
    void VerificaGravacao() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // The descriptions of the shown line's type and index (and its principal when viewed).
    void CampoMudou(vek::data::Field *campo) override;

private:
    void RegistraCampos();
    // A type chosen: its description, then the columns and controls of its kind.
    void TipoEscolhido();
    void AplicaTipo(bool swap);
    void TravaSwap(bool trava);
    void TravaQuantidade(bool trava);
    void MostraPrincipal();
};
