#pragma once

// The findings of a validation run: one record per failing item, in four lists
// that the caller owns (value errors, field errors, value warnings, field
// warnings). The run fills them through the four adding routines below; the
// validation window, its dialogs and reports read them and GravaErros stores
// them in ERROS.

#include "validation/Parametros.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

// One error. Kind "V": a value rule's row whose operands do not compare as
// the rule says; kind "O": a field (required, out of validity, incorrect).
class TInfoRegra {
public:
    virtual ~TInfoRegra() = default;

    QChar TipoRegistro;  // "V" or "O" (warnings: "V" or "C")
    int Regra = 0;       // REGID
    int Sequencia = 0;   // ERRSEQ, given at the end of the run
    int CasasDecimais = 0; // decimals for showing the two values ("V" only)
    std::unique_ptr<TParametros> Parametros; // "V": the pivot row's key columns, by name

    QVariant ValorOp1;   // "V": the first operand as the rule's SQL gave it
    QVariant ValorOp2;
    QVariant Pivot;      // the failing item's key (ERRPIVOT); null when none
    QString TextoOp1;    // "V": REGTEXTOOP1
    QString TextoOp2;
    QString TextoPivot;  // "V": "(Para Ramo Automóvel, para ... e para ...)"
    QString TextoOperador; // "V": the operator in words ("menor ou igual a")

    QVariant CampoErro;  // "O": the field's cmpID, null when the finding names no field
    QString TituloCampo; // "O": the field's title, or "(Regra n)"
    QString Descricao;   // "O": where and what, possibly over several lines
    QString TipoErro;    // "O": "Campo obrigatório não preenchido", "Informação incorreta"...

    bool RegistroDeValor() const { return TipoRegistro == QLatin1Char('V'); }
    // The text stored as ERRDESCRICAO: "TextoOp1 TextoOperador TextoOp2" for a
    // value record, "Descricao (TipoErro)" for a field record.
    QString DescricaoErro() const;
};

// One warning: an error's fields plus the rule's REGWARNING.
class TInfoRegraW : public TInfoRegra {
public:
    QString Alerta; // at most one character; set for value warnings
};

// An ordered list that owns its records: emptying or destroying it frees them.
template <typename T>
class TListaRegistros {
public:
    int Count() const { return int(itens_.size()); }
    bool Vazia() const { return itens_.empty(); }
    T &operator[](int i) { return *itens_.at(size_t(i)); }
    const T &operator[](int i) const { return *itens_.at(size_t(i)); }
    T &Adiciona(std::unique_ptr<T> item)
    {
        itens_.push_back(std::move(item));
        return *itens_.back();
    }
    void Limpa() { itens_.clear(); }

    auto begin() { return itens_.begin(); }
    auto end() { return itens_.end(); }
    auto begin() const { return itens_.begin(); }
    auto end() const { return itens_.end(); }

private:
    std::vector<std::unique_ptr<T>> itens_;
};

using TListaRegra = TListaRegistros<TInfoRegra>;
using TListaRegraW = TListaRegistros<TInfoRegraW>;

// What a value record holds besides its rule and pivot.
struct TDadosCruzamento {
    QVariant ValorOp1, ValorOp2;
    QString TextoOp1, TextoOp2, TextoPivot, TextoOperador;
};

// What a field record holds besides its rule and pivot.
struct TDadosCampo {
    QVariant CampoErro;
    QString TituloCampo, Descricao, TipoErro;
};

// Each creates a record, fills it and appends it to the list. A value record
// takes over Parametros (may be null); a value warning keeps the first
// character of Alerta; a field warning's Alerta stays empty.
TInfoRegra &AdicionaErroCruzamento(TListaRegra &lista, int Regra, const QVariant &Pivot, const TDadosCruzamento &dados,
                                   std::unique_ptr<TParametros> Parametros = {});
TInfoRegraW &AdicionaAlertaCruzamento(TListaRegraW &lista, int Regra, const QVariant &Pivot, const QString &Alerta,
                                      const TDadosCruzamento &dados, std::unique_ptr<TParametros> Parametros = {});
TInfoRegra &AdicionaErroCampo(TListaRegra &lista, int Regra, const QVariant &Pivot, const TDadosCampo &dados);
TInfoRegraW &AdicionaAlertaCampo(TListaRegraW &lista, int Regra, const QVariant &Pivot, const TDadosCampo &dados);

// The four lists of a run, as the run and the programmed rules fill them.
struct TListasResultado {
    TListaRegra *Erros = nullptr;
    TListaRegra *ErrosCampos = nullptr;
    TListaRegraW *Avisos = nullptr;
    TListaRegraW *AvisosCampos = nullptr;
};

// Files one finding of a value rule whose REGWARNING is Aviso: "N" makes it
// an error, anything else a warning. With a second-operand text it is a value
// record; without one a field record "Informação incorreta" labelled
// "(Regra n)" and described by TextoOp1 and the detail.
void AdicionaAchadoValor(const TListasResultado &listas, int Regra, const QString &Aviso, const QVariant &Pivot,
                         const TDadosCruzamento &dados, std::unique_ptr<TParametros> Parametros = {});
// Files one field finding: an error when Aviso is "N", else a warning.
void AdicionaAchadoCampo(const TListasResultado &listas, int Regra, const QString &Aviso, const QVariant &Pivot,
                         const TDadosCampo &dados);

// A value as the validation window shows it: a number, whole or not, with
// thousands separators and exactly Casas decimals ("1.234,50"; the engine
// gives a sum of whole values as an integer, which reads like any other
// amount); a date as dd/mm/yyyy; a text as itself; anything else empty.
QString FormataValor(const QVariant &Valor, int Casas);

// A value of an integer type (the engine gives whole sums so).
bool ValorInteiro(const QVariant &Valor);
