#pragma once

// The fund asset window of every member (the funds of a plan type, the
// company's own funds, the fund register): the tied-asset master shell with
// the fund chooser "CNPJ do FIE:" and, from April 2009, the feeder-fund
// chooser "CNPJ do FIFE:" above it; its three pages (shares, public bonds,
// other investments) list the lines of the chosen fund and feeder fund and
// open the line detail windows, which read the choice through
// TMestreFundosBens. One class, one instance per member (its row of
// MembrosAtivosFundos()). docs/fundassets.md.

#include "assets/DetalheBens.h"
#include "assets/MestreBens.h"
#include "fundassets/RegrasAtivosFundos.h"

class QLabel;

namespace vek::data {
class DataSource;
class DBLookupComboBox;
}

// The master row of a member: its pages and their bindings.
const TMestreBens &MestreAtivosFundos(const TMembroAtivosFundos &membro);

class TFrmAtivosFundosMestre : public TFrmMestreBens, public TMestreFundosBens {
    Q_OBJECT
public:
    TFrmAtivosFundosMestre(const TMembroAtivosFundos &membro, QWidget *owner = nullptr);
    ~TFrmAtivosFundosMestre() override;

    const TMembroAtivosFundos &Membro() const { return membro_; }

    // --- what the detail windows read
    vek::data::DataSet *ListaFundos() const override { return sqlFundos; }
    vek::data::DataSet *ListaFundosFIQE() const override { return sqlFundosFIQE; }
    // The next number of a bond or other-investment line (1 in an empty
    // month) and of a share line (0) of the current month in the member's
    // table, whatever the code; left in UltimoBmvID.
    int ProximoBmvID(const QString &empresa, QDate mes) override;
    int ProximoBmvIDAcoes(const QString &empresa) override;

    void DoChangeFilter() override;
    // The user chose a fund or a feeder fund in the choosers.
    void cmbCGCFundoClick();
    void cmbCGCFundoFIQEClick();

    // --- components
    QWidget *PnlCNPJFundo;
    QLabel *LblFundo, *Label2;
    vek::data::DBLookupComboBox *cmbCGCFundo, *cmbCGCFundoFIQE;
    vek::data::DataSet *sqlFundos, *sqlFundosFIQE;
    vek::data::DataSource *srcFundos, *srcFundosFIQE;

protected:
    void FormShow() override;

private:
    void Disposicao();
    void AbreFundos();
    void AtualizaFundosFIQE();
    void CarregaLinhas();
    void LeEscolha();

    const TMembroAtivosFundos &membro_;
    QString fundo_, fiqe_; // the choice the pages are restricted to
};

// Opens the member's window (one per member), or refuses with
// "Não há Planos com Fundos de Investimentos cadastrados".
void AbreAtivosFundosMembro(const QString &classe);
