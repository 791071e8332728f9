#pragma once

// The financial statements of the current company and month printed as
// account lists (reports/RelCatalogo.h): the balance sheet (22A, 22P and the
// non-operational liabilities 22PN), the income statement (23, or one of its
// publication models), the reinsurance result (23R), the sources and uses
// statement (25 or 25A), the cash flows (25B), the solvency margin (27), the
// adjusted equity (28) and the technical provisions in foreign currency (16A).

#include "reports/RelCatalogo.h"

enum class TDemonstracao {
    BalAtivo,
    BalPassivo,
    BalPassivoNaoOp,
    ResultadoPeriodo,
    ResultadoPeriodoResseg,
    OrigensAplicacoesReceitas,
    FluxosCaixa,
    MargemSolvencia,
    LimiteOperacional,
    ProvisoesTecnicasEstr,
    Quantidade, // the number of statements: it stays last
};
const TMembroCatalogo &Demonstracao(TDemonstracao d);

// The printed number of the income statement's quadro for a publication
// model: 1 "Q23C", 2 "Q23P", 3 "Q23S", 4 "Q23PS", 5 "Q23SP", 6 "Q23R", any
// other "Q23".
QString NumeroQuadroModelo(int modelo);

// 22PN: each line with the justification stored for its field.
class TRptBalPassivoNaoOp : public TRptCatalogo {
public:
    TRptBalPassivoNaoOp();
    vek::report::QueryDataSource qryJustific;
    vek::report::Item *lblColunaJustificativa = nullptr, *lblJustificativa = nullptr;
    QString Justificativa(int cmpId);
};

// 23: the quadro and the lines of a publication model (1 to 5), the quadro's
// own catalogue without one (0).
class TRptResultadoPeriodo : public TRptCatalogo {
public:
    explicit TRptResultadoPeriodo(int modelo = 0);
    const int Modelo;
    vek::report::QueryDataSource sqlModelo;
};

// 25, or 25A for a pension entity without profit aims.
class TRptOrigensAplicacoesReceitas : public TRptCatalogo {
public:
    TRptOrigensAplicacoesReceitas();
};

// A statement printed by its member row alone (not by a report class of its own).
void ImprimeDemonstracao(TDemonstracao d, bool Preview);
void ImprimeBalPassivoNaoOp(bool Preview);
void ImprimeResultadoPeriodo(bool Preview);
void ImprimeOrigensAplicacoesReceitas(bool Preview);
// ImprimeResultadoPeriodo with a publication model.
void ImprimeResultadoModelo(int modelo, bool Preview);
