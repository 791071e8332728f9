#pragma once

// The printed results and other values of the investment funds: quadros 75A
// to 75D (the funds behind the pension plans, each quadro with its own value
// table) and 81 to 81D (the exclusive funds, rows of ValoresResOutros under a
// type code). For every key of the quadro in the month (plan type, fund,
// fund of funds) the report lists every catalogue field of the quadro in
// force, numbered, with the value entered or "---". The nine reports are one
// report driven by a row of TResultadosFundos; the row names the member row
// of the window that writes the values (MembrosResOutrosValores() or a
// results page of a composition window) instead of repeating its quadro,
// table and keys. docs/reports.md, "Fund results reports".

#include "frame/RelatBase.h"
#include "frame/RelatLista.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <memory>
#include <span>

struct TResOutrosValores;
struct TPaginaComposicao;

// In what order a key's fields print.
enum class TOrdemResultados { Campo, Numero }; // cmpID, or VigenciaCampos.cmpNumero
// Which heading starts the numbering again (besides the start of the report).
enum class TReinicioResultados {
    Nunca,       // the numbers run on from one fund to the next
    Fundo,       // every fund
    FundoLigado, // every fund of funds (and so every fund)
};

struct TResultadosFundos {
    // The window's member row (75A to 75D) or the composition's results page
    // (81 to 81D); exactly one of them.
    const TResOutrosValores *Valores;
    const TPaginaComposicao *Pagina;
    QString Titulo;
    QString Titulo2; // the bold second title line (empty: none)
    TOrdemResultados Ordem;
    TReinicioResultados Reinicio;
    const char *Mascara;   // the value's
    TReacaoVazio Reacao;   // a plain box (75A to 75D) or an information box
    QString Vazio;

    int Quadro() const;        // the catalogue's quadro
    QString Tabela() const;    // the value table
    bool PorTipoPlano() const; // keyed by the plan type
    bool FundoLigado() const;  // keyed by the fund of funds
};

// Quantidade counts the reports: it stays last.
enum class TRelResultados { ResultVal, ResultValFIFE, ResultValFIE, ResultValFIF, R81, R81A, R81B, R81C, R81D, Quantidade };
const TResultadosFundos &ResultadosFundos(TRelResultados rel);
std::span<const TResultadosFundos> MembrosResultadosFundos();

// The plan types whose values quadros 75A and 75B print.
inline constexpr int TiposPlanoResultados[] = {4, 5, 6, 7, 8, 9, 15, 16, 17, 18};

// Every line of the report, in print order: the keys (FUNCGC; tpCodigo and
// tpNome; cnpjFiqe, as the member has them), then cmpID, cmpTitulo,
// cmpFormatacao, cmpNumero and vdrValor of each field of the quadro in force
// in :mrfMesAno, with the key's value of :entCodigo in the month or null, and
// vdrConflito: true when the key's rows of the field hold different values. A
// key whose quadro has no field in the month gives one row without cmpID.
QString SqlResultadosFundos(const TResultadosFundos &m);
// A value as the member prints it: "---" when there is none.
QString ValorResultados(const TResultadosFundos &m, const QVariant &valor);

class TRptResultadosFundos : public TfrmRelat {
public:
    // Lays the report out and reads the current company's month.
    explicit TRptResultadosFundos(const TResultadosFundos &membro);

    const TResultadosFundos &Membro;
    int Contador = 0; // the last number printed

    vek::report::QueryDataSource qryLinhas;
    vek::report::Item *lblTitulo2 = nullptr;
    vek::report::Band *qrbDetalhe = nullptr;
    vek::report::Item *QrlTitulo = nullptr, *QrlValor = nullptr;
};

std::unique_ptr<TRptResultadosFundos> MontaResultadosFundos(TRelResultados rel);
// The text of the box that names the keys and fields with different values
// stored for one line (at most ten, then how many more); empty when there is none.
QString ConflitosResultados(TRptResultadosFundos &rel);
// Values that differ for one line: the box of ConflitosResultados, nothing
// printed; the member's reaction when the month has no key; otherwise the
// preview or the printing.
void ImprimeResultadosFundos(TRelResultados rel, bool Preview);

