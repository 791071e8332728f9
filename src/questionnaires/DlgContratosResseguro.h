#pragma once

// The two dialogs of the reinsurance pages: the choice of an accepted
// contract with its justification (questions "25" and "30"), and the
// contract in arbitration with its start, its amount and the reinsurers
// involved (question "31"). Both offer only the contracts the page prepared
// and refuse "Confirma" while none is chosen. They exist for one include or
// edit; the page reads the result and frees them.

#include "frame/FormVEK.h"

#include <QVariant>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TKERVODBCtrlGridVEKTipo2;
class TKERVODBDateEdit;
namespace vek::data {
class DataSource;
class DBEdit;
class DBLookupComboBox;
} // namespace vek::data

class TfrmdlgInsContratoResseguro : public TFormVEK {
    Q_OBJECT
public:
    explicit TfrmdlgInsContratoResseguro(QWidget *owner = nullptr);

    // The candidates (crsID, crsNumero); for an edit, the caption "Altere o
    // Contrato", the row's justification in the memo and its contract chosen.
    void Prepara(vek::data::DataSource *candidatos, bool edicao, const QString &justificativa = {},
                 const QVariant &contrato = {});

    bool Confirmado = false;
    QVariant Contrato() const;    // the chosen crsID; null when none
    QString Justificativa() const;

    void btnOkClick();
    void btnCancelClick();

protected:
    void FormShow() override;

private:
    vek::data::DBLookupComboBox *cmbContrato;
    QPlainTextEdit *txtJust;
    QPushButton *btnOk, *btnCancel;
    bool edicao_ = false;
    QString justificativa_;
};

class TfrmdlgInsereArbitragem : public TFormVEK {
    Q_OBJECT
public:
    explicit TfrmdlgInsereArbitragem(QWidget *owner = nullptr);

    // The candidates (crsID, crsNumero) and the arbitration row being edited
    // (tarInicio, tarMontante); no contract is chosen yet (an edit then puts
    // the row's own back with RestauraContrato).
    void Prepara(vek::data::DataSource *candidatos, vek::data::DataSource *arbitragem);

    bool Confirmado = false;
    // The contract chosen in the list; null while none is.
    QVariant ContratoEscolhido() const;
    // Puts a contract back as the choice, without telling the page.
    void RestauraContrato(const QVariant &crsID);
    // While no contract is chosen the date is read-only and the amount and
    // the reinsurers cannot be used.
    void Habilita(bool escolhido);
    TKERVODBCtrlGridVEKTipo2 *Resseguradoras() const { return grpResseguradoras; }

    // A contract chosen by the user (cmbContratoArbitragemClick).
    std::function<void()> OnTrocaContrato;

    void btnConfirmaClick();
    void btnCancelaClick();

protected:
    void FormShow() override;

private:
    vek::data::DBLookupComboBox *cmbContratoArbitragem;
    TKERVODBDateEdit *txtInicio;
    vek::data::DBEdit *txtMontante;
    TKERVODBCtrlGridVEKTipo2 *grpResseguradoras;
    QPushButton *btnConfirma, *btnCancela;
};
