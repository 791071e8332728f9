#pragma once

// The printed quarterly questionnaire without widgets: the question boxes of
// the chooser and the code each stands for in a market, the list of chosen
// codes, the print record of every question code and the preparation of a
// print-out (titles, records, page list). Each print-out owns what it
// prepared (TDadosImpressao) and hands it to its own pages, so two chooser
// windows never print each other's data. docs/questionnaires-impressao.md
// tells how the pages are built and where the data steps of a code go.

#include "platform/report/DataSource.h"
#include "platform/sql/Query.h"
#include "platform/text/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <vector>

namespace vek::sql {
class Connection;
}

// --- the chooser's boxes --------------------------------------------------------------

// One check box of the chooser: its component name, the number it shows
// ("Questão " + number), its column (0 to 2), whether it is indented under its
// main number, and the question code it stands for in each market that has
// codes (empty: none in that market).
struct TCaixaQuestao {
    const char *Nome;
    const char *Numero;
    int Coluna;
    bool Recuada;
    const char *Previdencia;    // market 1
    const char *Seguros;        // market 2
    const char *Capitalizacao;  // market 6
};

// The 45 boxes, column after column, top to bottom.
const std::vector<TCaixaQuestao> &CaixasQuestoes();
// The code a box stands for in a market; empty for a market without codes.
QString CodigoDaCaixa(const TCaixaQuestao &caixa, int mercado);
// The box that shows a number; null when none does.
const TCaixaQuestao *CaixaDoNumero(const QString &numero);

// The numbers (qsmNum) of the market's main questions in force in the
// quarter, in the market's order: the boxes the chooser enables.
QStringList NumerosDoTrimestre(vek::sql::Connection &conexao, int mercado, int trimestre);

// The chosen codes in the order they were ticked. Ticking appends a code the
// list does not hold; unticking empties its entries in place, so unticking
// and ticking again moves a code to the end. Entries are unbounded.
class TQuestoesEscolhidas {
public:
    void Marca(const QString &codigo);
    void Desmarca(const QString &codigo);
    void Limpa() { entradas_.clear(); }
    const QStringList &Entradas() const { return entradas_; } // holes included
    // The entries that are not empty, in list order.
    QStringList MontaListaQuestoes() const;

private:
    QStringList entradas_;
};

// --- the codes of the print-out ------------------------------------------------------

// The kind of page a code prints on: a plain question, a question with a
// text list prepared for it, a list of table rows, amounts by age bucket.
enum class TFormaPagina { Questao, ListaTexto, Registros, Faixas };

// One of the 49 codes with a page: which texts its print record holds
// (answer, justification title, justification; every code has the heading
// and the question text), whether it prepares its data whatever the answer
// instead of by the justification rule, and its page's shape.
struct TCodigoImpressao {
    const char *Codigo;
    bool Resposta, JustTitulo, Justificativa;
    bool Sempre;
    TFormaPagina Forma;
};

const std::vector<TCodigoImpressao> &CodigosImpressao();
const TCodigoImpressao *CodigoImpressao(const QString &codigo); // null for a code without a page

// The page name of a code in the composite's list.
QString NomePagina(const QString &codigo); // "FrmRelQuestao" + code + ".QrRel"

// Whether the justification of an answer is printed: a "Sim" when it is
// asked for on "Sim", a "Não" when it is asked for on "Não" (qstJustNoNao).
bool JustificativaSeAplica(bool resSN, bool justNoNao);

// --- what a print-out prepares for its pages -----------------------------------------

// The texts of one question's page.
struct TImpressaoQuestao {
    QString Questao, Texto, Resposta, JustTitulo, Justificativa;
};

// Everything the pages of one print-out read. Filled by the preparation,
// read by the pages when they print.
struct TDadosImpressao {
    QString TextoTitulo;  // "Questionário Trimestral - KERVO - " + quarter key
    QString TextoEmpresa; // "Empresa : " + code + " - " + name
    QDate MesAno;         // the reference month of the header
    int Mercado = 0;      // the market the pages are laid out for
    std::map<QString, TImpressaoQuestao> Registros; // by question code
    QStringList Relatorios; // the pages of the composite, in question order

    // The data of the pages that list records or amounts.
    std::array<bool, 21> TemRegistros{};
    std::map<QString, QStringList> Memos;     // text buffers by name ("MTexto2ca", "MMes18p", ...)
    std::map<QString, vek::text::Decimal> Totais;    // running totals by name and code ("TotalQuestao2ca", ...)
    QString NomeMes1, NomeMes2, NomeMes3;
    // The rows of the pages' queries, by query name and code ("QryRel3",
    // "QryRelVincendas14c"): each page prints its own copy.
    std::map<QString, vek::report::RowsDataSource> Consultas;

    // The record setters: a code whose record lacks the field is ignored.
    void DefineQuestao(const QString &codigo, const QString &texto); // "Questão " + text
    void DefineTexto(const QString &codigo, const QString &texto);
    void DefineResposta(const QString &codigo, const QString &texto);
    void DefineJustTitulo(const QString &codigo, const QString &texto);
    void DefineJustificativa(const QString &codigo, const QString &texto);

    TImpressaoQuestao Registro(const QString &codigo) const; // empty texts for a code not prepared
    QString Memo(const QString &nome) const;                 // the buffer's lines joined by line breaks
    vek::text::Decimal Total(const QString &nome) const;
    const vek::report::RowsDataSource *Consulta(const QString &nome) const; // null when not opened
    bool Tem(int indice) const { return indice >= 0 && indice < int(TemRegistros.size()) && TemRegistros[indice]; }
    // Empties the records, the buffers, the totals and the flags.
    void Limpa();
};

// The line the 8p page adds to its month table: nothing when the first text
// is empty; otherwise the first and the second padded with blanks to 29
// characters (a longer text stays whole), then the third.
void JuntaColunas(const QString &primeiro, const QString &segundo, QStringList &memo, const QString &terceiro);

// The queries a print-out reads through; each print-out has its own.
class TfrmRelQuestionario {
public:
    explicit TfrmRelQuestionario(vek::sql::Connection &conexao);
    vek::sql::Query sqlNome;        // entNome of the company's latest month (:CodEnt)
    vek::sql::Query sqlQuestoes;    // the chosen main questions (its text set per print-out)
    vek::sql::Query sqlSubQuestoes; // sub-questions of :Questao, by qstSeq, qstCodigo
    vek::sql::Query sqlRespostas;   // answer of :CodEnt, :Trimestre, :Questao
    vek::sql::Query sqlSubRespostas;
    vek::sql::Query sqlTotaisEmprestimos; // texts given by the data steps
    vek::sql::Query sqlAuxiliar;
};

// The company, month and market a print-out is for.
struct TReferenciaImpressao {
    QString Empresa;
    QDate MesAno;
    int Mercado = 0;
    int Trimestre = 0; // year × 10 + quarter
};

// What a code's data step sees.
struct TPassoDados {
    TfrmRelQuestionario &Consultas;
    const TReferenciaImpressao &Referencia;
    TDadosImpressao &Dados;
    const QString &Codigo;
};
// The data step of a code (records, totals, text buffers of its page): the
// one entry through which every code's step runs (DadosQuestoes.cpp).
void PreparaDadosQuestao(TPassoDados &passo);

// The question row and its answer as the preparation reads them.
struct TQuestaoImpressa {
    QString Codigo, Numero, Texto, SubTexto, JustTitulo;
    bool JustNoNao = false;
    bool RespostaSim = false; // false also without an answer row
    QString Justificativa;    // resJustificativa
};
// Fills the code's print record: heading, text (and sub-text), answer; then
// the justification title, the data step and the justification when the
// justification applies and the question has a title, or the data step alone
// for the codes that prepare their data whatever the answer.
void PreparaQuestao(TDadosImpressao &dados, const TQuestaoImpressa &q, const std::function<void()> &passoDados);

// The whole preparation of a print-out for the chosen codes: the titles,
// then every chosen main question the market asks in the quarter, in the
// market's order (each once), with its page added to Relatorios. False (and
// nothing prepared) when no code is chosen.
bool PreparaImpressao(TfrmRelQuestionario &consultas, const TReferenciaImpressao &ref, const QStringList &codigos,
                      TDadosImpressao &dados);
