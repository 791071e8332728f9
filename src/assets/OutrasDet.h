#pragma once

// The other-investment line detail window ("Outras aplicações" pages): one
// window for the other-investment page of every asset master, configured by a
// row of MembrosOutras() (tied, free and total assets, the fund asset masters,
// the own funds and the fund register). Fund quotas are entered here, with the
// CNPJ of the fund whose quotas are held. docs/assets.md.

#include "assets/DetalheBens.h"
#include "assets/JanelaDetalheBens.h"

#include <span>

class QGroupBox;
class QLabel;
class QLineEdit;
class TKERVODBCPFCNPJ;
class TKERVODBDateEdit;
class TKERVOFloatEdit;

namespace vek::data {
class DBEdit;
class DBLookupComboBox;
class DBRadioGroup;
class DataSet;
class DataSource;
}

// One other-investment window: its class name (the window's key), its master,
// caption and quadro. What else differs follows the master's family.
struct TMembroOutras {
    const char *Classe;
    const char *Mestre; // a row of MembrosBens()
    const char *Legenda;
    int Quadro;         // QuadroBase and ValidaQuadros
};

std::span<const TMembroOutras> MembrosOutras();
// The row of a window class; throws when there is none.
const TMembroOutras &MembroOutras(const QString &classe);
// The detail class a master gives its other-investment page.
TClasseDetalhe ClasseOutrasDet(const char *classe);

// --- plain rules of the window

// The month from which the fund asset windows no longer offer type "4600".
inline const QDate FimTipo4600Fundos(2009, 3, 1);
// The asset types a window of the family lists in the month (:MesAnoReferencia,
// and :Grupo as text for the tied, free and total windows).
QString SqlBemOutros(TFamiliaBens familia, QDate mes);
// Whether the value-at-risk edit exists for the family, its caption, and
// whether the asset type (its code read as a number) opens it.
bool TemVar(TFamiliaBens familia);
QString RotuloVar(TFamiliaBens familia);
bool VarAberto(TFamiliaBens familia, const QVariant &bemCodigo);
// How quantity and unit price are entered: nine decimals and "Quantidade de
// Quotas:" for a fund quota, six and "Quantidade de Títulos:" otherwise.
TQuantidadeBens QuantidadeOutras(bool fundo);
// The columns a new other-investment line of the member takes, in the order
// they are set (trading type and asset type come from the lists afterwards).
std::vector<std::pair<QString, QVariant>> ValoresLinhaNovaOutras(const TMembroBens &membro, const QString &grupo,
                                                                 const QString &empresa, QDate mes,
                                                                 const TFundoEscolhido &fundo);
// The fund-quota flag of an asset type as stored (false for an unknown type).
bool TipoEhFundo(const QVariant &bemCodigo);

// What the store checks of a line look at.
struct TLinhaOutras {
    bool FundoLinha = false;        // the line's type is a fund quota (TiposBens)
    bool CnpjFundoAberto = false;   // the fund CNPJ edit is editable
    QVariant CnpjFundo;             // bmvCGCFundo
    QVariant Emissao, Aquisicao, Vencimento;
    QString Quantidade, Unitario;   // the texts of the two number edits
    bool FundoLista = false;        // the type the list stands on is a fund quota
};
// The checks in order: fund CNPJ of a quota, issue date against purchase and
// maturity dates, blank quantity, blank unit price; the control to focus and
// the message of the first that fails.
TFalhaLinha ValidaOutras(const TLinhaOutras &linha);

class TFrmDetalheOutras : public TFrmDetalheLinhaBens {
    Q_OBJECT
public:
    TFrmDetalheOutras(const TMembroOutras &membro, QWidget *owner = nullptr);

    const TMembroOutras &Membro;
    const TMembroBens &Base;

    // --- components (group controls: tied and free windows; TxtPerVar: all but the fund windows)
    vek::data::DBLookupComboBox *cmbBemOutros, *cmbGrupoOutros = nullptr, *DlCbNegociacao;
    QLineEdit *txtBemOutros, *txtGrupoOutros = nullptr, *edtnegociacao;
    vek::data::DBRadioGroup *pnlPrefixadoOutros;
    vek::data::DBEdit *txtTaxaOutros, *txtNome, *txtAvalOutros, *txtSelicCetipOutros, *TxtPerVar = nullptr;
    QGroupBox *pnlEmitenteOutros;
    TKERVODBCPFCNPJ *txtCGC, *txtCGCFundo;
    QLabel *lblQtdOutros, *lblPerVar = nullptr;
    TKERVOFloatEdit *txtQtdOutros, *txtValorUnitOutros;
    TKERVODBDateEdit *txtDataEmissaoOutros, *txtDataCompraOutros, *txtDataVencimentoOutros;
    vek::data::DataSet *sqlBemOutros, *SqlGrupos = nullptr, *QryNegociacao;

protected:
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;
    void VerificaGravacao() override;
    QVariant ChaveGravada() const override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void RegistraCampos();
    void ListaBensReaberta() override;
    void DataSource1DataChange(vek::data::Field *campo);
    void srcBemOutrosDataChange();
    void cmbBemOutrosClick();
    void cmbGrupoOutrosClick();
    void txtQtdOutrosChange();
    void txtCGCClick();
    void AbreCnpjFundo(bool aberto);

    vek::data::DataSource *srcBemOutros, *srcGrupos = nullptr, *Dsnegociacao;
    QVariant bemDaLista_;         // the asset list's type last handled by srcBemOutrosDataChange
    bool atualizandoBem_ = false; // the group handler is writing the line's type
    bool mostrado_ = false;
};
