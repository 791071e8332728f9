#pragma once

// Quadro 83: the daily movements of the foreign-currency accounts tied to the
// regulator. The list shows the movements of the chosen account and day with
// the day's opening and closing balances; one movement is entered in the
// modal detail window.

#include "frame/NovoModelCad.h"
#include "frame/NovoModelCadDetalhe.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace vek::data {
class DBEdit;
class DBLookupComboBox;
class DataSet;
class DataSource;
}

class TfrmMovContaMoedaEstrang : public TfrmNovoModelCad {
    Q_OBJECT
public:
    explicit TfrmMovContaMoedaEstrang(QWidget *owner = nullptr);

    // The movements of the chosen account and day in the current company and month.
    void DoChangeFilter() override;
    // The days of the month text, the first chosen.
    void PreencheComboDia();
    // The opening and closing balances of the chosen day of the chosen account.
    void MostraSaldos();

    // What the detail window takes: the chosen account (Null when none), its
    // text, and the chosen day as "dd/mm/yyyy".
    QVariant ContaEscolhida() const;
    QString TextoConta() const;
    QString DiaTexto() const { return diaTexto_; }

protected:
    void FormShow() override;
    // Coming from another window: the month, the days and the accounts again,
    // or the warning and the window closes when no tied account is left.
    void FormAtivada() override;

private:
    void CarregaContas();
    void DiaEscolhido();
    void Insere();
    void Edita();
    void MarcaMes(bool marcado);

    QComboBox *cmbConta;
    QComboBox *cmbDia;
    QCheckBox *chkMarcaMes;
    QLabel *lblSaldoAbertura;
    QLabel *lblSaldoFechamento;
    QString mesTexto_; // "mm/yyyy"
    QString diaTexto_; // "dd/mm/yyyy"
};

class TfrmMovContaMoedaEstrangDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    explicit TfrmMovContaMoedaEstrangDet(QWidget *owner = nullptr);

protected:
    void FormShow() override;
    // The movement's checks; a new movement takes its number, the company,
    // the month, the chosen day and the chosen account.
    void VerificaGravacao() override;

private:
    vek::data::DataSet *qryTipos;
    vek::data::DataSource *srcTipos;
    vek::data::DBLookupComboBox *cmbTipo;
    vek::data::DBEdit *edtValor;
    QLabel *lblConta;
    QLabel *lblDia;
};


// Opens the list (or brings it to the front) when the company has an account
// tied to the regulator in the month; otherwise the warning.
void AbreMovContaMoedaEstrang();
