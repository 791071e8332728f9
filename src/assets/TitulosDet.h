#pragma once

// The bond line detail window ("Títulos públicos" pages): one window for the
// bond page of every asset master, configured by a row of MembrosTitulos()
// (the tied, free and total assets, the fund asset masters and the fund
// register). docs/assets.md.

#include "assets/DetalheBens.h"
#include "assets/JanelaDetalheBens.h"

#include <span>

class QGroupBox;
class QLabel;
class QLineEdit;
class TKERVOFloatEdit;
class TKERVODBDateEdit;

namespace vek::data {
class DBEdit;
class DBLookupComboBox;
class DBRadioGroup;
class DataSet;
class DataSource;
}

// One bond window: its class name (the window's key), its master, caption
// and quadro, and how it handles a valuation that cannot be worked out.
struct TMembroTitulos {
    const char *Classe;
    const char *Mestre;        // a row of MembrosBens()
    const char *Legenda;
    int Quadro;                // QuadroBase and ValidaQuadros
    int SecaoAvaliacao;        // help section of the valuation's registration
    bool ErroAposQuantidade;   // shown (not ignored) after a quantity change
    bool ErroAposPreco;        // shown (not ignored) after a unit-price change
    // An exclusive fund's window: the code of its lines and the master's routine naming their fund.
    const char *Operacao = nullptr;
    const char *RotinaCNPJ = nullptr;
};

std::span<const TMembroTitulos> MembrosTitulos();
// The row of a window class; throws when there is none.
const TMembroTitulos &MembroTitulos(const QString &classe);
// The detail class a master gives its bond page.
TClasseDetalhe ClasseTitulosDet(const char *classe);

class TFrmDetalheTitulos : public TFrmDetalheLinhaBens {
    Q_OBJECT
public:
    TFrmDetalheTitulos(const TMembroTitulos &membro, QWidget *owner = nullptr);

    const TMembroTitulos &Membro;
    const TMembroBens &Base;

    // --- components (the group controls: tied and free windows; the purchase price: total window)
    vek::data::DBLookupComboBox *cmbBemTitulos, *cmbGrupoTitulos = nullptr, *DlCbNegociacao, *DlCbMarcacao;
    QLineEdit *txtBemTitulos, *txtGrupoTitulos = nullptr, *edtnegociacao, *edtmarcacao;
    vek::data::DBRadioGroup *pnlPrefixadoTitulos;
    vek::data::DBEdit *txtTaxaTitulos, *txtValorUnitTitulos, *txtValorCompra = nullptr, *txtAvalTitulos,
        *txtSelicCetipTitulos;
    QLabel *lblQtdTitulos;
    TKERVOFloatEdit *txtQtdTitulos;
    TKERVODBDateEdit *txtDataEmissaoTitulos, *txtDataCompraTitulos, *txtDataVencimentoTitulos;
    vek::data::DataSet *sqlBemTitulos, *SqlGrupos = nullptr, *QryNegociacao, *qrymarcacao;
    QGroupBox *grpCNPJ = nullptr; // an exclusive fund's windows: the fund of the line

protected:
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;
    void VerificaGravacao() override;
    QVariant ChaveGravada() const override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void RegistraCampos();
    void RegistraCamposFundo();
    bool Exclusivo() const { return Base.Familia == TFamiliaBens::Exclusivos; }
    void ListaBensReaberta() override;
    void DataSource1DataChange(vek::data::Field *campo);
    void srcBemTitulosDataChange();
    void cmbBemTitulosClick();
    void cmbGrupoTitulosClick();
    void txtQtdTitulosChange();
    void DlCbNegociacaoClick();
    void FechaMarcacao();
    void Avalia(bool mostraErro);

    vek::data::DataSource *srcBemTitulos, *srcGrupos = nullptr, *Dsnegociacao, *DsMarcacao;
    QVariant bemDaLista_;           // the asset list's type last handled by srcBemTitulosDataChange
    bool atualizandoBem_ = false;   // the group handler is writing the line's type
    bool mostrado_ = false;
};
