#pragma once

// The grid pages of the quarterly questionnaire whose totals the user keeps:
// one shape, described per page by a TPaginaGradeDef row. Two layouts serve
// them: rows in groups, each closed by its total row, and a grand total (Q03
// loans by institution, Q12 overdue vouchers); and a matrix of lines of
// business by columns with row, column and grand totals (Q09 co-insurance,
// Q14 claims by age). Everything here runs without widgets; PaginaGrade.h
// puts a page on the window.

#include "questionnaires/GradeTotais.h"
#include "questionnaires/Trimestral.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <functional>

namespace vek::sql {
class Connection;
}

struct TPaginaGradeDef;

// What a page's routines know of the window.
struct TContextoGrade {
    vek::sql::Connection *Conexao = nullptr;
    TQuestaoAtual Questao;
    bool SubSim = false; // the answer of the question's first sub-question (Q03)
    // The other grids of the same page (Q14c's overdue grid under the falling
    // due one): an include or a delete stores and reloads them with this one.
    QList<QPair<const TPaginaGradeDef *, TGradeTotais *>> Outras;
};
// The context of the current reference and question.
TContextoGrade ContextoGrade(vek::sql::Connection &conexao, const TQuestaoAtual &questao, bool subSim = false);

// What a button asks the user; tests answer without boxes.
struct TPerguntasGrade {
    std::function<bool(QString &cnpj)> PedeCNPJ; // false: cancelled
    std::function<bool(const QString &texto)> Confirma;
};

enum class TFormaGrade { Grupos, Matriz };

struct TPaginaGradeDef;
using TAcaoGrade = void (*)(const TPaginaGradeDef &def, TGradeTotais &grade, const TContextoGrade &ctx, int tag,
                            const TPerguntasGrade &perguntas);

struct TBotaoGrade {
    const char *Nome;  // objectName
    const char *Texto; // caption
    int Tag;
    TAcaoGrade Acao;
    // Enabled for the grid's current cell; null: always.
    bool (*Habilitado)(const TGradeTotais &grade) = nullptr;
    bool Exclui = false; // deletes stored rows: asks first, never takes the focus by itself
};

// Where the grid and the buttons stand on the page (a market may move them).
struct TDisposicaoPagina {
    int Esquerda = 8;
    int Largura = 600;
    QList<int> Botoes; // left of each button; empty: side by side under the grid
};

struct TPaginaGradeDef {
    const char *Pagina;   // the notebook page
    const char *Grade;    // the grid's objectName
    TFormaGrade Forma;
    int ColunasFixas;
    bool GravaAntesDeConferir; // Q03 stores its rows, then checks
    bool ConfereSempre;        // Q14 checks whatever the answer
    bool SubQuestao;           // shows the first sub-question with its own Sim/Não
    QList<int> ColunasTotais;  // the total cells an include (or delete) keeps
    void (*Carrega)(TGradeTotais &grade, const TContextoGrade &ctx);
    void (*Escreve)(const TGradeTotais &grade, const TContextoGrade &ctx);
    void (*Confere)(TGradeTotais &grade, const TContextoGrade &ctx);
    bool (*Selecionavel)(const TGradeTotais &grade, const TContextoGrade &ctx, int col, int row);
    bool (*ConfereAnterior)(const TContextoGrade &ctx, int col, int row, int colAnterior, int rowAnterior);
    QString (*Formato)(const TContextoGrade &ctx, int col);
    TDisposicaoPagina (*Disposicao)(int mercado);
    QList<TBotaoGrade> Botoes;
    // The page of a grid shown under another one on the same notebook page
    // (its own Pagina names it in the table); null for a page of its own.
    const char *Abaixo = nullptr;
    // The caption above the grid; null: none.
    const char *Legenda = nullptr;
};

// Characters a text column of a page holds (its table's column size); 0 for
// a column of numbers.
int TamanhoTextoGrade(const TPaginaGradeDef &def, const TContextoGrade &ctx, int col);
// The type of the field a cell of the page is stored in as a number, as its
// table declares it (an amount is REAL, a period INTEGER or SMALLINT);
// Unknown for a text, a total row or a matrix's total column.
vek::FieldType TipoCampoGrade(const TPaginaGradeDef &def, const TContextoGrade &ctx, const TGradeTotais &grade,
                              int col, int row);

// The pages, in the notebook's names.
const QList<TPaginaGradeDef> &PaginasGrade();
const TPaginaGradeDef &PaginaGrade(const QString &pagina);

// --- the shape ------------------------------------------------------------------------------
// Gives the grid the page's cell rules for the context (again after Q03's sub-answer changed).
void ArmaGrade(const TPaginaGradeDef &def, TGradeTotais &grade, const TContextoGrade &ctx);
// Loads the page and arms the cell check for it (no previous cell).
void CarregaGrade(const TPaginaGradeDef &def, TGradeTotais &grade, const TContextoGrade &ctx);
// Stores the page; with confere, checks it too (the check and the write in
// the page's order). Throws EVekError on the first wrong total.
void GravaGrade(const TPaginaGradeDef &def, TGradeTotais &grade, const TContextoGrade &ctx, bool confere);
// The save as the window leaves the question (confere) or changes the
// reference (not): checked when leaving with "Sim", or always where the page
// says so.
void GravaAoSair(const TPaginaGradeDef &def, TGradeTotais &grade, const TContextoGrade &ctx, bool confere);
// An include or a delete: stores the page unchecked, runs altera, reloads;
// with mantemTotais the totals typed before come back.
void AlteraGrade(const TPaginaGradeDef &def, TGradeTotais &grade, const TContextoGrade &ctx,
                 const std::function<void()> &altera, bool mantemTotais);
// The same, keeping the typed totals of the given columns.
void AlteraGrade(const TPaginaGradeDef &def, TGradeTotais &grade, const TContextoGrade &ctx,
                 const std::function<void()> &altera, const QList<int> &colunasMantidas);
// Stores the grid and the page's other grids unchecked, in one transaction.
void GravaPaginaSemConferir(const TPaginaGradeDef &def, TGradeTotais &grade, const TContextoGrade &ctx);

// The checks of the two layouts. Groups: each total row against the data
// rows above it (back to the previous total), the last against all data
// rows, in the given columns; mensagens in order, total row by total row.
void ConfereGrupos(const TGradeTotais &grade, const QList<int> &colunas, const QStringList &mensagens);
// Matrix: every data row against the last column, every value column against
// the last row, the column sums against the last cell.
void ConfereMatriz(const TGradeTotais &grade, const std::function<QString(int row)> &mensagemLinha,
                   const QString &mensagemColuna, const QString &mensagemGeral);
// Accounts by age (Q14c, Q16c): every row above the total row needs its
// account (column 0) or "Entre com o nome da conta" with the cell selected;
// then each row against its last cell, each value column against the total
// row, and the rows' typed totals against the total row's last cell.
void ConfereContas(TGradeTotais &grade, const QString &mensagemLinha, const QString &mensagemColuna,
                   const QString &mensagemGeral);

// The plans of type 3 of the company, in the order of Q11c's rows. Parameter :entCodigo.
extern const char *const SqlPlanosResgates;

// Q03's sub-answer: column 5 of every row becomes "0,00" (Sim) or "--" (Não).
void MudaSubRespostaQ03(TGradeTotais &grade, bool sim);

// The lines of business the company operated in the quarter, valid in it,
// by name: ramCodigo, ramNome, graCodigo, graNome. Parameters :entCodigo,
// :pInicio, :pFim.
QString SqlRamosTrimestre();

// The message of Q09's buttons when the quarter has no line.
extern const char *const MensagemSemRamos;
