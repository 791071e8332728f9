#pragma once

// Programmed rules: checks of the rule base that the rule language cannot
// express, written as code. A REGRAS row whose REGVALIDAPROG is "S" marks one;
// when the validation run reaches it among the value rules (kind "V") or the
// conditional rules (kind "C") it calls the function registered under the
// rule's REGID instead of running SQL. The function queries the database for
// the run's company and month (EmpresaAtual, CodigoEmpresaAtual, MesAnoAtual
// hold them during the run) and reports each failing item through its
// context. docs/validation.md shows a complete rule.
//
//     void Regra5621(TContextoRegra &r) { ... r.Reporta(); }
//     REGISTRA_REGRA_PROGRAMADA(5621, Regra5621);

#include "platform/sql/Connection.h"
#include "validation/RegistrosValidacao.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace vek::sql {
class Query;
} // namespace vek::sql

// The texts and values of the finding being reported. Emptied before each rule.
struct TVariaveis {
    QVariant TextoOp1;      // first operand; start of a field record's description (value rules)
    QVariant TextoOp2;      // second operand (value rules) or the message (conditional rules)
    QVariant TextoOperador; // "deveria ser menor ou igual a", or empty
    QVariant Rotulo;        // the item's label (conditional rules)
    QVariant Detalhe;       // which row failed, in words
    QVariant Pivot;         // the failing row's key, stored as ERRPIVOT
    QVariant ValorOp1;      // the compared numbers
    QVariant ValorOp2;
    void Limpa() { *this = TVariaveis(); }
    // The fixed texts of a value rule's findings.
    void DefineTextos(const QString &Op1, const QString &Operador, const QString &Op2)
    {
        TextoOp1 = Op1;
        TextoOperador = Operador;
        TextoOp2 = Op2;
    }
};

// What a programmed rule sees of the run: the rule, how it is run, the run's
// lists and the finding being built. One context lives for the whole process;
// the run writes the rule's items before each call (ToleranciaRegraAtual only
// for value rules, so a conditional rule sees the last value rule's).
class TContextoRegra {
public:
    int IdRegraAtual = 0;
    QString TipoRegraAtual;  // "V" run as a value rule, "C" as a conditional rule
    QString AvisoRegraAtual; // REGWARNING: "N" errors, anything else warnings
    double ToleranciaRegraAtual = 0;
    TListasResultado Listas;
    TVariaveis Variaveis;
    vek::sql::Connection *Conexao = nullptr; // the run's connection; null: ConexaoBase

    // Files one finding by the rule's kind, Aviso and whether TextoOp2 is
    // empty: a value rule gives a value record, or without TextoOp2 a field
    // record "Informação incorreta"; a conditional rule gives a field record
    // whose message is TextoOp2 or "Campo obrigatório não preenchido".
    // Always returns 0.
    int AdicionaErroRegra(int IdRegra, const QVariant &Pivot, const QString &TextoOp1, const QString &TextoOp2,
                          const QString &Detalhe, const QString &TextoOperador, const QVariant &ValorOp1,
                          const QVariant &ValorOp2, const QString &Aviso, const QString &Rotulo);
    // The usual report: the current rule, its REGWARNING and the Variaveis.
    int Reporta();

    // A closed query on the run's connection with the SQL text, which may
    // use Jet date literals (MesAnterior) and named parameters.
    std::unique_ptr<vek::sql::Query> CriaConsultaRegra(const QString &Sql) const;
    // The same query with ENTCODIGO set to the run's company
    // (CodigoEmpresaAtual, as text) and the other values given, opened.
    std::unique_ptr<vek::sql::Query> AbreConsultaRegra(const QString &Sql, const vek::sql::Params &Outros = {}) const;
    // The first column of the first row of AbreConsultaRegra as a number
    // (NumeroDaRegra): 0 without a row or for a null.
    double ValorDaConsulta(const QString &Sql, const vek::sql::Params &Outros = {}) const;
    vek::sql::Connection &ConexaoRegra() const;
};

// The process-wide context the run fills before each call.
extern TContextoRegra ContextoRegras;

using TRegraProgramada = void (*)(TContextoRegra &);

// Registers the function of a rule id; called once per rule at start-up
// (REGISTRA_REGRA_PROGRAMADA). A second function for the same id stops the program.
bool RegistraRegraProgramada(int RegId, TRegraProgramada regra);
// The function registered under the name "Regra" + REGID (without regard to
// case), or null.
TRegraProgramada RegraProgramada(const QString &Nome);

// Calls the rule named Nome ("Regra" + REGID) with the given lists in the
// context and its Variaveis emptied. A name without a function does nothing.
// The rule's exceptions reach the caller; what it reported stays.
void ExecutaRegraProgramada(const QString &Nome, TListaRegraW &Avisos, TListaRegraW &AvisosCampos, TListaRegra &Erros,
                            TListaRegra &ErrosCampos);

// A value a rule reads as a number: 0 for null; a text must be a number
// ("1234.5" or "1.234,50"), anything else raises EVek.
double NumeroDaRegra(const QVariant &Valor);
// The same rounded to an integer, for counts.
qint64 InteiroDaRegra(const QVariant &Valor);

// A value as the display shows it, read back: taken to four decimals (halves
// to even), then to two (halves away from zero), as the mask "#,##0.00" does.
double ArredondaExibicao(double Valor);

// The month N months before the run's month (MesAnoAtual) as the Jet date
// literal that MesAnterior writes, for the SQL of a rule.
QString MesDaRegra(int N);

// The run's company code (CodigoEmpresaAtual) begins with one of the
// characters: "0123". The first character is the market's prefix on which
// rules that apply to some markets only are gated.
bool EmpresaComPrefixo(const QString &Prefixos);

// The detail that names a line of business: "(Para Grupo 05 e Para Ramo 31)".
QString DetalheGrupoRamo(const QVariant &Grupo, const QVariant &Ramo);

#define REGISTRA_REGRA_PROGRAMADA(id, funcao) \
    [[maybe_unused]] static const bool registroRegraProgramada##id = RegistraRegraProgramada(id, funcao)
