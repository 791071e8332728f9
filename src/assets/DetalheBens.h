#pragma once

// What the detail windows of asset lines share (bonds, shares, other
// investments, exclusive-fund assets): the masters that own line pages
// (TMembroBens), the valuation, the asset-type and group lists by month, the
// trading and marking types, the date-order and quantity checks, the values a
// new line starts with, the numbering of a new line and the interface through
// which a fund asset master hands its chosen fund to its detail windows.
// Plain functions: the windows and the tests call them. docs/assets.md.

#include <QDate>
#include <QString>
#include <QVariant>
#include <span>
#include <utility>
#include <vector>

namespace vek::data {
class DataSet;
}

// The kind of master a detail window serves.
enum class TFamiliaBens {
    Vinculados, // tied assets: groups by month
    Livres,     // free assets: group "0", its combo disabled
    Totais,     // total assets: group "0", no group controls, purchase price
    Fundos,     // fund asset masters: no group, the fund and feeder fund of the master
    Exclusivos, // exclusive-fund compositions: group "0" types, the fund and code of the window's row
};

// A master window with asset line pages, as its detail windows see it.
struct TMembroBens {
    const char *Mestre;       // the master's class
    TFamiliaBens Familia;
    const char *Operacao;     // bmvOperacaoVinculada of a new line
    const char *Situacao;     // bmvSituPlano of a new line
    const char *Tabela;       // where the lines are numbered
    const char *CampoFundo;   // the fund list's column a new line's funCGC comes from; nullptr: none
};

// Every master whose pages have detail windows.
std::span<const TMembroBens> MembrosBens();
// The master of that class; throws when there is none.
const TMembroBens &MembroBens(const QString &mestre);

// --- valuation
// Quantity times unit price rounded to cents as the stored lines have it: the
// product held as a double, times 100 in extended precision, rounded to the
// nearest whole number with ties to the even one, divided by 100 (1 × 0,125
// gives 0,12; 1 × 0,005 gives 0,01).
double AvaliacaoBens(double quantidade, double valorUnitario);
// The valuation as its field holds it: in cents, at most 13 digits before the
// comma; a wider one is refused (vek::ConvertError "O valor '...' excede o
// tamanho do campo: no máximo 13 dígitos antes da vírgula.") and never stored.
double AvaliacaoNoCampo(double quantidade, double valorUnitario);
// The valuation as the refusal quotes it: the product of the digits typed,
// to the cent ("1.524.157.875.319.615.060,24"), not the 15 digits of a double.
QString TextoAvaliacao(double quantidade, double valorUnitario);

// --- lists
// The first month in which every tied bond is in group "0".
inline const QDate InicioGrupoUnico(2002, 6, 1);
// The groups a line of the kind (bemIndicador) may take in the month: "2" and
// "3" before June 2002 in the tied windows, "0" alone otherwise.
QString SqlGruposTitulos(TFamiliaBens familia, QDate mes, const char *indicador = "T");
// Whether the line windows of the family have a group row (tied and free).
bool TemGrupo(TFamiliaBens familia);
// Whether the group combo may be used (while editing).
bool GrupoEscolhivel(TFamiliaBens familia, QDate mes);
// The asset types of a view (V_BemPublicos, V_BemAcoes, V_BemOutros) in
// force in :MesAnoReferencia, by code; porGrupo: only those of group :Grupo (text).
QString SqlTiposBensMes(const char *visao, bool porGrupo);
// The trading types a window offers: all but 4 (comLivre), or all but 1 and 4.
QString SqlTiposNegociacao(bool comLivre);
// The marking types: all but 3.
QString SqlTiposMarcacao();
// Places a lookup list on the row of chave = valor, or on its first row when
// it holds none; true when found. A list reopened this way keeps what it showed.
bool PosicionaLista(vek::data::DataSet &lista, const QString &chave, const QVariant &valor);
// The value of a column on a list's current row; Null when the list is closed or empty.
QVariant ValorAtualLista(const vek::data::DataSet *lista, const char *campo);

// --- trading and marking types
inline constexpr int NegociacaoLivre = 1;        // carries no marking type
inline constexpr int MarcacaoNaoInformada = 3;
inline constexpr int NegociacaoNaoInformada = 4;
// The marking type is open for the trading type shown.
bool MarcacaoAberta(const QVariant &negociacao);
// The types a line is stored with from what the two boxes show (Null: no
// entry): 4 without a trading type, 3 without a marking type.
std::pair<QVariant, QVariant> TiposAoGravar(const QVariant &negociacao, const QVariant &marcacao);
// Descriptions are shown for a set type only (not Null, 0 or the "not informed" code).
bool TipoInformado(const QVariant &tipo, int naoInformado);
// What windows and reports show of a line's trading or marking type: the
// description of a set type, blank otherwise.
QString TextoNegociacao(const QVariant &tpnID, const QVariant &descricao);
QString TextoMarcacao(const QVariant &tpmID, const QVariant &descricao);

// --- checks
// a later than b, an empty date counting as earlier than every date.
bool DataPosterior(const QVariant &a, const QVariant &b);
// A refused line: the control that takes the focus and the message.
struct TFalhaLinha {
    QString Controle;
    QString Mensagem;
    explicit operator bool() const { return !Mensagem.isEmpty(); }
};
// The bond line checks, in order: issue date against purchase date, against
// maturity date, then a blank quantity (by whether the type is a fund quota).
TFalhaLinha ValidaTitulo(const QVariant &emissao, const QVariant &aquisicao, const QVariant &vencimento,
                         const QString &quantidade, bool fundo);

// How the quantity of a line is entered: a fund quota with nine decimals, any
// other type with two.
struct TQuantidadeBens {
    int Casas;
    QString Rotulo;
};
TQuantidadeBens QuantidadeBens(bool fundo);

// --- a new line
// What the master of a fund line has chosen.
struct TFundoEscolhido {
    QVariant Fundo;     // funCGC
    QVariant FundoFIQE; // cnpjfiqe; Null when the master offers no feeder fund
};
// The columns a new line of the member takes, in the order they are set.
std::vector<std::pair<QString, QVariant>> ValoresLinhaNova(const TMembroBens &membro, const QString &grupo,
                                                           const QString &empresa, QDate mes,
                                                           const TFundoEscolhido &fundo);
// The chosen fund and feeder fund of the member's open master (nothing for a
// member without funds, or when no master is open).
TFundoEscolhido FundoDoMestre(const TMembroBens &membro);

// The columns a new line of an exclusive fund takes when it is stored: the
// company, month, the window's code and the fund its master has chosen (the
// plan situation stays Null).
std::vector<std::pair<QString, QVariant>> ValoresAtivoFundoNovo(const char *operacao, const QString &empresa, QDate mes,
                                                                const QVariant &fundo);

// --- numbering
// The number of the member's new line in the current month: the open fund
// master's numbering, else the greatest of the member's table plus 1 (an
// empty month: 0 for a share line, acoes, and 1 for the others), left in the
// open master (DeixaUltimoBmvIDMembro). mes: the fund masters' argument.
int ProximoBmvIDMembro(const TMembroBens &membro, const QString &empresa, QDate mes, bool acoes = false);
// Numbers and posts the member's new line in one transaction; gives the number.
int GravaLinhaMembro(vek::data::DataSet &linha, const TMembroBens &membro, bool acoes = false);
// Leaves the number of a new line in the member's open master, where it finds the line again; gives the number.
int DeixaUltimoBmvIDMembro(const TMembroBens &membro, int numero);


// A master window as an interface of its detail windows sees it: while it
// exists, the interface's Aberto(class) finds it by its class name. Each
// interface (especie) keeps its own masters.
class TMestreAberto {
public:
    virtual ~TMestreAberto();
    TMestreAberto(const TMestreAberto &) = delete;
    TMestreAberto &operator=(const TMestreAberto &) = delete;

protected:
    TMestreAberto(const char *especie, const QString &mestre);
    // The open master of the interface and class; nullptr: none.
    static TMestreAberto *Procura(const char *especie, const QString &mestre);
    const QString &ClasseMestre() const { return mestre_; } // upper case

private:
    QString chave_, mestre_;
};

// A master window with asset line pages as the numbering sees it: it is left
// the number of a new line. TFrmMestreBens inherits it with its class name.
class TMestreLinhasBens : public TMestreAberto {
public:
    virtual void DeixaUltimoBmvID(int bmvID) = 0;

    static TMestreLinhasBens *Aberto(const QString &mestre)
    {
        return static_cast<TMestreLinhasBens *>(Procura("linhas", mestre));
    }

protected:
    explicit TMestreLinhasBens(const QString &mestre) : TMestreAberto("linhas", mestre) {}
};

// The interface a fund asset master gives its detail windows: its fund lists
// and its numbering. A master inherits it with its class name.
class TMestreFundosBens : public TMestreAberto {
public:
    // sqlFundos: the funds, on the chosen one.
    virtual vek::data::DataSet *ListaFundos() const = 0;
    // sqlFundosFIQE: the feeder funds, on the chosen one; nullptr when none.
    virtual vek::data::DataSet *ListaFundosFIQE() const = 0;
    // The next bmvID of the company's current month; also kept as the master's UltimoBmvID.
    virtual int ProximoBmvID(const QString &empresa, QDate mes) = 0;
    // The next bmvID of a new share line (0 in an empty month); by default
    // over the master's line table.
    virtual int ProximoBmvIDAcoes(const QString &empresa);

    static TMestreFundosBens *Aberto(const QString &mestre)
    {
        return static_cast<TMestreFundosBens *>(Procura("fundos", mestre));
    }

protected:
    explicit TMestreFundosBens(const QString &mestre) : TMestreAberto("fundos", mestre) {}
};
