#pragma once

// Quadros 49, 49A and 49B: the month's returns of each fund of the company's
// plans of one plan type, one row of PGBLRENT per fund, quadro and type. One
// window class; each row of MembrosPGBLRentab (operations/PGBLRegras.h) is a
// class of its own (TfrmPGBLRentabMembro<n>), so that one window per quadro
// and plan type can be open. A fund's row is posted before another fund is
// shown, on "Validar", on a reference change and when the window closes,
// always under the keys it was loaded with. docs/operations.md describes it.

#include "frame/FormVEK.h"
#include "operations/PGBLRegras.h"

#include <cstddef>

class QGroupBox;
class QLabel;
class QPushButton;

namespace vek::data {
class DBEdit;
class DBLookupComboBox;
class DataSet;
class DataSource;
}

class TfrmPGBLRentab : public TFormVEKMDI {
    Q_OBJECT
public:
    TfrmPGBLRentab(int membro, QWidget *owner);
    ~TfrmPGBLRentab() override;

    const TMembroPGBLRentab &Membro() const { return MembrosPGBLRentab[size_t(membro_)]; }
    // The quadro and plan type the show procedure gives. When an open window
    // gets other ones, its pending row is posted and its funds read again.
    void DefineConstantes(int quaID, int tipo);
    int QuaID = 0;
    int TipoPlano = 0;

    void DoChangeFilter() override;
    void cmbCGCClick();
    void btnApagaClick();
    void btnValidarClick();

    vek::data::DataSet *sqlFundos, *sqlRentab;
    vek::data::DBLookupComboBox *cmbCGC;
    QGroupBox *grpFundo;
    QLabel *lblFIC, *lblMnemonico, *lblCETIP, *lblTaxa;
    vek::data::DBEdit *txtValorPL, *txtQtdCotas, *txtCotasResgatadas, *txtValorCota, *txtRentabAno, *txtRentabMes,
        *txtCETIP, *txtTaxaIndexadoraPlano;
    QPushButton *btnApaga, *btnValidar, *btnSair;

protected:
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;

private:
    // A typed row is posted, an untouched one dropped; true when a row was written.
    bool GravaLinha();
    // A new row keyed by the current fund and constants.
    void NovaLinha();
    // An untouched new row: nothing was typed into it.
    bool LinhaIntocada();
    TTextosRentab Textos() const;
    void MostraFundo(const QString &fundo);

    const int membro_;
    TChaveRentab chave_;
    vek::data::DataSource *dtsFundos, *dtsRentab;
    bool obrigatoriosMarcados_ = false;
    bool carregada_ = false;
};

template <std::size_t N>
class TfrmPGBLRentabMembro : public TfrmPGBLRentab {
    static_assert(N < MembrosPGBLRentab.size());

public:
    explicit TfrmPGBLRentabMembro(QWidget *owner = nullptr) : TfrmPGBLRentab(int(N), owner) {}
};

using TfrmPGBLRentab_49 = TfrmPGBLRentabMembro<0>;
using TfrmPGBLRentab_49A_PGBL = TfrmPGBLRentabMembro<1>;
using TfrmPGBLRentab_49A_PAGP = TfrmPGBLRentabMembro<2>;
using TfrmPGBLRentab_49A_PRGP = TfrmPGBLRentabMembro<3>;
using TfrmPGBLRentab_49A_VGBL = TfrmPGBLRentabMembro<4>;
using TfrmPGBLRentab_49A_VAGP = TfrmPGBLRentabMembro<5>;
using TfrmPGBLRentab_49A_VRGP = TfrmPGBLRentabMembro<6>;
using TfrmPGBLRentab_49A_PRSA = TfrmPGBLRentabMembro<7>;
using TfrmPGBLRentab_49A_VRSA = TfrmPGBLRentabMembro<8>;
using TfrmPGBLRentab_49B_PGBL = TfrmPGBLRentabMembro<9>;
using TfrmPGBLRentab_49B_PAGP = TfrmPGBLRentabMembro<10>;
using TfrmPGBLRentab_49B_PRGP = TfrmPGBLRentabMembro<11>;
using TfrmPGBLRentab_49B_VGBL = TfrmPGBLRentabMembro<12>;
using TfrmPGBLRentab_49B_VAGP = TfrmPGBLRentabMembro<13>;
using TfrmPGBLRentab_49B_VRGP = TfrmPGBLRentabMembro<14>;
using TfrmPGBLRentab_49B_PRSA = TfrmPGBLRentabMembro<15>;
using TfrmPGBLRentab_49B_PRIPREV = TfrmPGBLRentabMembro<16>;
using TfrmPGBLRentab_49B_VRSA = TfrmPGBLRentabMembro<17>;
using TfrmPGBLRentab_49B_PRIVI = TfrmPGBLRentabMembro<18>;

// Throws "Não há planos cadastrados" when no plan of the type has a fund
// (from April 2009, a fund of the register for the type); otherwise opens
// or brings forward the member of the quadro and type with its constants.
// A pair that is no member opens nothing (null).
TfrmPGBLRentab *AbrePGBLRentab(int quaID, int tipo);
