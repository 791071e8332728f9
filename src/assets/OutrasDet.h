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
class TKERVODBCPFCNPJ;
class TKERVOFloatEdit;

// One other-investment window: its class name (the window's key), its master,
// caption and quadro. What else differs follows the master's family.
struct TMembroOutras : TMembroLinhaBens {};

std::span<const TMembroOutras> MembrosOutras();
// The row of a window class; throws when there is none.
inline const TMembroOutras &MembroOutras(const QString &classe)
{
    return MembroPorClasse(MembrosOutras(), classe, "outras aplicações");
}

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

class TFrmDetalheOutras : public TFrmDetalheMembroBens<TMembroOutras> {
    Q_OBJECT
public:
    TFrmDetalheOutras(const TMembroOutras &membro, QWidget *owner = nullptr);

    // --- components (the group row: tied and free windows; TxtPerVar: all but the fund windows)
    vek::data::DBRadioGroup *pnlPrefixadoOutros;
    vek::data::DBEdit *txtTaxaOutros, *txtNome, *txtAvalOutros, *txtSelicCetipOutros, *TxtPerVar = nullptr;
    QGroupBox *pnlEmitenteOutros;
    TKERVODBCPFCNPJ *txtCGC, *txtCGCFundo;
    QLabel *lblQtdOutros, *lblPerVar = nullptr;
    TKERVOFloatEdit *txtQtdOutros, *txtValorUnitOutros;

protected:
    // The list stands on another type: how quantity and unit price are
    // entered, who the group box names, the fund CNPJ and the value at risk.
    void TipoDaListaMudou(const QVariant &tipo) override;
    // A type chosen that is no fund quota leaves the line without a fund CNPJ.
    void TipoEscolhido() override;
    void CampoMudou(vek::data::Field *campo) override;
    void FormShow() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void VerificaGravacao() override;

private:
    void RegistraCampos();
    void txtQtdOutrosChange();
    // The valuation from the quantity and unit price edits (GravaAvaliacao).
    void AvaliaOutros();
    void txtCGCClick();
    void AbreCnpjFundo(bool aberto);
};

// The detail class a master gives its other-investment page.
inline TClasseDetalhe ClasseOutrasDet(const char *classe)
{
    return ClasseDetalheBens<TFrmDetalheOutras>(&MembroOutras(QLatin1String(classe)));
}
