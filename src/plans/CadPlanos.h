#pragma once

// The registers of traditional pension plans (kind 1) and individual-life
// plans (kind 2): one list window TfrmCadPlanos, which holds its kind, and the
// detail TfrmCadPlanosDet, which reads the kind of the list that opened it.
// TfrmCadPlanosBeneficios and TfrmCadPlanosVidaInd only name their kind, so
// that each kind has its own window and both can be open at once.

#include "frame/NovoModelCad.h"
#include "frame/NovoModelCadDetalhe.h"

#include <QMap>

class QGroupBox;
class QTabWidget;
struct TTipoCadPlanos;

namespace vek::data {
class DBEdit;
class DBLookupComboBox;
class DBRadioGroup;
class DataSet;
}

class TfrmCadPlanos : public TfrmNovoModelCad {
    Q_OBJECT
public:
    TfrmCadPlanos(int tipo, QWidget *owner);

    // The required fields of the kind's quadro, then the company's plans of the kind.
    void DoChangeFilter() override;
    // The window's plan kind (1 or 2).
    int TipoPlano() const;

    const TTipoCadPlanos &Tipo;
};

class TfrmCadPlanosDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    explicit TfrmCadPlanosDet(QWidget *owner = nullptr); // its look-up lists close with it

    // Set by the list before the window shows.
    int TipoPlano = 1;

    // --- components
    vek::data::DBEdit *txtNumeroProcesso, *dbTaxaJuros, *DbCarregamento;
    vek::data::DBLookupComboBox *dbTipoPlano, *dbEvento, *cbPagamentoBen, *cbRenda, *cbPlanos, *cbCobertura,
        *cbConjugacao, *cbDiferimento, *cbRegime, *cbgeralFem, *cbgeralMasc, *cbMortFem, *cbMortMasc, *cbMortInv,
        *cbEntrInv;
    vek::data::DBRadioGroup *rgSituacao, *pnlComercializacao, *rgSecessao;
    QTabWidget *pgcPaginas;
    vek::data::DataSet *sqlTipos;

    // --- handlers: the rules of the combos (RegrasCadPlanos.h)
    void dbEventoClick();
    void cbPagamentoBenClick();
    void cbRendaClick();

protected:
    void FormShow() override;
    void VerificaGravacao() override;
    QVariant ChaveGravada() const override;

private:
    void Aplica(int gatilho);
    QMap<QString, QWidget *> controlesRegras_; // by field name, lower case
    bool mostrado_ = false;
};

// Open the kind's register, or bring its open window to the front: one
// TfrmCadPlanos per kind, its key the kind ("1" pension, "2" individual life).
void AbreCadPlanos();
void AbreCadPlanosVidaInd();
