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
class TKERVOFloatEdit;

// One bond window: its class name (the window's key), its master, caption
// and quadro, and how it handles a valuation that cannot be worked out.
struct TMembroTitulos : TMembroLinhaBens {
    int SecaoAvaliacao;        // help section of the valuation's registration
    bool ErroAposQuantidade;   // shown (not ignored) after a quantity change
    bool ErroAposPreco;        // shown (not ignored) after a unit-price change
    // An exclusive fund's window: the code of its lines and the master's routine naming their fund.
    const char *Operacao = nullptr;
    const char *RotinaCNPJ = nullptr;
};

std::span<const TMembroTitulos> MembrosTitulos();
// The row of a window class; throws when there is none.
inline const TMembroTitulos &MembroTitulos(const QString &classe)
{
    return MembroPorClasse(MembrosTitulos(), classe, "títulos");
}

class TFrmDetalheTitulos : public TFrmDetalheMembroBens<TMembroTitulos> {
    Q_OBJECT
public:
    TFrmDetalheTitulos(const TMembroTitulos &membro, QWidget *owner = nullptr);

    // --- components (the group row: tied and free windows; the purchase price: total window)
    vek::data::DBRadioGroup *pnlPrefixadoTitulos;
    vek::data::DBEdit *txtTaxaTitulos, *txtValorUnitTitulos, *txtValorCompra = nullptr, *txtAvalTitulos,
        *txtSelicCetipTitulos;
    QLabel *lblQtdTitulos;
    TKERVOFloatEdit *txtQtdTitulos;
    QGroupBox *grpCNPJ = nullptr; // an exclusive fund's windows: the fund of the line

protected:
    void FormShow() override;
    void CampoMudou(vek::data::Field *campo) override;
    // The list stands on another type: the unit price's formats and how the quantity is entered.
    void TipoDaListaMudou(const QVariant &tipo) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void VerificaGravacao() override;

private:
    void RegistraCampos();
    void RegistraCamposFundo();
    bool Exclusivo() const { return Base.Familia == TFamiliaBens::Exclusivos; }
    void txtQtdTitulosChange();
    // The line's quantity, as stored, in the decimals its type gives the edit.
    void MostraQuantidade();
    bool quantidadeMostrada_ = false;
    void DlCbNegociacaoClick();
    void FechaMarcacao();
    void Avalia(bool mostraErro);
};

// The detail class a master gives its bond page.
inline TClasseDetalhe ClasseTitulosDet(const char *classe)
{
    return ClasseDetalheBens<TFrmDetalheTitulos>(&MembroTitulos(QLatin1String(classe)));
}
