#pragma once

// The age-bucket pages of the quarterly questionnaire (Q16, Q17, Q17a, Q13c):
// a few fixed accounts with their amounts in six age periods, falling due and
// overdue, kept on the company's quarter row of DadosTrimestrais (or
// DadosTrimestraisCap), and totals the user keeps by hand. One table,
// PaginasPeriodos(), describes every page; the totals are computed and
// checked here without widgets. PaginaPeriodos.h puts a page on the window.

#include "platform/text/Decimal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// An age period: the suffix of its columns, its caption and how messages name it.
struct TPeriodoIdade {
    const char *Sufixo;
    const char *Titulo;
    const char *NaMensagem;
};
// The six periods in column order (the last as pages Q16, Q17 and Q17a show it).
const QList<TPeriodoIdade> &PeriodosIdade();

// A row of a page: the account's column prefix, its label and how messages name it.
struct TContaPeriodos {
    const char *Prefixo;
    const char *Rotulo;
    const char *NaMensagem;
};

struct TPaginaPeriodosDef {
    const char *Pagina;     // the notebook page
    bool Capitalizacao;     // on DadosTrimestraisCap, else DadosTrimestrais
    bool ConfereSempre;     // false: checked only when the answer is "Sim"
    int Tamanho;            // characters an amount box takes
    bool MostraTitulo;      // the question's detail title above the table
    QList<TContaPeriodos> Contas;
    QStringList Tipos;      // the blocks: "Vincendas", "Vencidas"; one empty kind for none
    const char *UltimoTitulo;     // the last period's caption
    const char *UltimoNaMensagem; // and its name in the messages
    // Messages, with <conta>, <tipo> (the kind in lower case), <Tipo> and <periodo> filled in.
    const char *MensagemLinha;
    const char *MensagemColuna;
    const char *MensagemGeral;
};

// The pages, in the notebook's names.
const QList<TPaginaPeriodosDef> &PaginasPeriodos();
// The page of that name; null for another page.
const TPaginaPeriodosDef *PaginaPeriodos(const QString &pagina);

// The column of an account, kind and period: prefix + kind + suffix.
QString ColunaPeriodo(const TContaPeriodos &conta, const QString &tipo, int periodo);
// Every amount column of a page, block by block, row by row.
QStringList ColunasPeriodos(const TPaginaPeriodosDef &def);
// The caption of a period on the page.
QString TituloPeriodo(const TPaginaPeriodosDef &def, int periodo);

// The decimals a total box shows.
inline constexpr int CasasTotaisPeriodos = 2;
// Digits before the comma a total box takes: those of the widest sum of the
// page, every amount of a block at most digitosValor digits before the comma
// (two accounts' twelve amounts of 9.999.999.999.999,99 make
// 119.999.999.999.999,88), so that every total the amounts can add up to is
// typed as the page shows it.
int DigitosTotaisPeriodos(const TPaginaPeriodosDef &def, int digitosValor);

// The total boxes of one block.
struct TTotaisBloco {
    QList<vek::text::Decimal> Linhas;  // one per account
    QList<vek::text::Decimal> Colunas; // one per period
    vek::text::Decimal Geral;
};
using TTotaisPeriodos = QList<TTotaisBloco>;
// A stored amount by column; an empty one is 0.
using TValorPeriodo = std::function<double(const QString &coluna)>;

// The totals a page shows on entering, exactly: each row's and each
// period's sum of the stored amounts, and the sum of the row totals.
TTotaisPeriodos CalculaTotaisPeriodos(const TPaginaPeriodosDef &def, const TValorPeriodo &valor);
// Compares the totals with the stored amounts, block by block: the rows, the
// periods, then the grand total against the sum of the row totals. Each
// total is what its box holds: the exact sum the page put in while the box
// still shows it, else the number typed. A total is compared at the
// decimals the boxes show (CasasTotaisPeriodos) with the sum of what it
// covers as the page holds it (rounded once) or as the boxes show it (each
// rounded): a page left as loaded passes whatever decimals its amounts hold
// beyond those shown, and an amount typed is checked against the totals as
// the user reads them. The first one more than 0.00001 off both throws
// EVekError with its message.
void ConfereTotaisPeriodos(const TPaginaPeriodosDef &def, const TValorPeriodo &valor, const TTotaisPeriodos &totais);
