#pragma once

// Derivative lines of a company's month: futures and swaps (code "D" and the
// exclusive-fund codes "F", "B", "H", "M", "Q") and options ("O", "E", "C",
// "I", "N", "R"). The two detail designs are driven by the member rows below;
// their masters (the derivatives window, the exclusive-fund windows) reach the
// designs through TMestreDerivativos. Plain functions: the windows and the
// tests call them. docs/assets.md.

#include "assets/DetalheBens.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <span>
#include <utility>
#include <vector>

// What every row of the two designs gives.
struct TLinhaDerivativo {
    const char *Classe;          // the window's key
    const char *Legenda;
    int Quadro;                  // QuadroBase and ValidaQuadros
    const char *Mestre;          // the master window's class
    const char *RotinaCNPJ;      // the master's fund routine; nullptr: the line has no fund
    const char *BemCodigo;       // asset type of the lines
    const char *Operacao;        // bmvOperacaoVinculada
    bool NumeraAoMostrar;        // a new line is numbered when the window opens (else when it is stored)
    bool ValoresAoMostrar;       // a new line's company, month, type and code are written on opening
    bool BemAoEditar;            // an edited line is stored with the member's asset type again
    bool NumeraAoEditar = false; // an edited line is stored under the month's next number
};

// A row of the futures-and-swaps design.
struct TMembroFuturos {
    TLinhaDerivativo Linha;
    bool PrincipalLigado;        // the principal edit is bound to bmvPrincipal (else an unbound number edit)
    int TamanhoPrincipal;        // most characters of the bound principal; 0: no limit
    bool QuantidadeInteira;      // a future's quantity must be a whole number of contracts
    const char *DicaDerivativo;  // hint of the type's description
    const char *DicaIndice;      // hint of the index's description
};

// A row of the options design.
struct TMembroOpcoes {
    TLinhaDerivativo Linha;      // with ValoresAoMostrar the focus goes to "Posição" on opening
    const char *NomeCodigo;      // the SELIC/CETIP edit's name
};

std::span<const TMembroFuturos> MembrosFuturos();
std::span<const TMembroOpcoes> MembrosOpcoes();
// The row of a window class; throws when there is none.
const TMembroFuturos &MembroFuturos(const QString &classe);
const TMembroOpcoes &MembroOpcoes(const QString &classe);

// --- the swap
inline constexpr int TipoSwap = 14;                 // the type id a stored swap line carries
inline const QString DescricaoSwap = QStringLiteral("SWAP");
// A chosen type is a swap when its description is exactly "SWAP".
bool EhSwap(const QString &descricao);
// A stored line is a swap when it carries the type id 14.
bool LinhaSwap(const QVariant &tpdID);
// The columns a line takes when a type is chosen: a future drops principal,
// initial date, index and rate; a swap drops the quantity and takes the
// index list's current index.
std::vector<std::pair<QString, QVariant>> ColunasTipoEscolhido(bool swap, const QVariant &indice);
// The columns a line is stored with: the other kind's columns Null.
std::vector<std::pair<QString, QVariant>> ColunasAoGravar(bool swap);

// --- checks, in the order the windows run them
// What a futures-and-swaps window holds when it is saved.
struct TOperacaoFuturo {
    QVariant Tipo;          // what the type box shows (Null: nothing)
    QString Descricao;      // the type's description box
    QVariant Posicao;
    QVariant DataInicial;
    QVariant Vencimento;
    QString Principal;      // the principal edit's text (bound: the field's text)
    QString Quantidade;     // the quantity edit's text
    QVariant Indice;
    QVariant Taxa;
};
// The first failed check: the control to focus and the message; nothing when the line may be stored.
TFalhaLinha ValidaOperacaoFuturo(const TOperacaoFuturo &op, const TMembroFuturos &membro);

struct TOperacaoOpcao {
    QVariant Posicao;
    QVariant Bolsa;
    QString Codigo;         // SELIC/CETIP
    QVariant Vencimento;
    QString Quantidade;
};
TFalhaLinha ValidaOperacaoOpcao(const TOperacaoOpcao &op, const TMembroOpcoes &membro);

// A future's number of contracts as stored: the quantity a whole number;
// anything else is refused with an EVekError naming the field.
int QuantidadeContratos(const QVariant &quantidade, const QString &texto);

// --- a new line
// The columns a new line of the member takes (company, month, asset type,
// code, and the fund of its master when the member has one).
std::vector<std::pair<QString, QVariant>> ValoresDerivativoNovo(const TLinhaDerivativo &linha, const QString &empresa,
                                                                QDate mes, const QVariant &fundo);
// A new line shown: the columns and number the row writes on opening.
void AbreLinhaDerivativo(vek::data::DataSet &d, const TLinhaDerivativo &linha);
// A line saved, its checks passed: an edited line keeps its number, or,
// where the member says so, takes the month's next one, read and posted in
// one transaction (the navigator then finds nothing pending); the master
// stands on it again. A new line takes the columns the row writes on saving,
// and when it was not numbered on opening it is numbered and posted in one
// transaction.
void GravaLinhaDerivativo(vek::data::DataSet &d, const TLinhaDerivativo &linha);

// The interface a master of derivative lines gives the detail windows: the
// fund its routines name and the line it finds again. A master inherits it
// with its class name.
class TMestreDerivativos : public TMestreAberto {
public:
    // The CNPJ of the fund the routine (CNPJFundoFuturos, CNPJFundoOpcoesA, ...) gives; Null: none.
    virtual QVariant CNPJFundo(const QString &rotina) const = 0;
    // The line to stand on when the detail window closes.
    virtual void DefineUltimoBmvID(int bmvID) = 0;

    static TMestreDerivativos *Aberto(const QString &mestre)
    {
        return static_cast<TMestreDerivativos *>(Procura("derivativos", mestre));
    }

protected:
    explicit TMestreDerivativos(const QString &mestre) : TMestreAberto("derivativos", mestre) {}
};

// The next bmvID of the company's month (0 in an empty month), handed to the
// member's open master as the line to find again.
int ProximoBmvIDDerivativo(const char *mestre, const QString &empresa, QDate mes);
// The fund a new line of the member takes from its open master; Null without routine or master.
QVariant FundoDerivativo(const char *mestre, const char *rotina);

// --- the derivatives window's lists
// The futures and swaps of :entCodigo in :mrfMesAno (code "D") whose type the
// reference table holds, with the type's description.
QString SqlFuturos();
// The options (code "O") whose exchange the reference table holds, with its description.
QString SqlOpcoes();
// The title of an item under a heading: " Quadro 76 -  Derivativos -  Futuros e Swaps".
QString TituloDerivativos(const QString &item, const QString &cabecalho);
