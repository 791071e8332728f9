#pragma once

// The fixed quarterly questionnaire without widgets: which quadro a market
// answers it under, the questions of a quarter and the question-number menu,
// what the answer shows, and the pages of the window, each a small class kept
// in a table by the name of its notebook page. docs/questionnaires.md shows
// how a page is added.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace vek::sql {
class Connection;
}
class QWidget;
class TfrmQuestionario;

// The quadro of the questionnaire for a market: 234 pension, 123 insurance,
// 235 capitalisation; 0 for any other market, which has no questionnaire.
int QuadroQuestionario(int mercado);

// The window's question list: the main questions the market asks in the
// quarter (the market's validity), in the market's order, with qsmNum.
// Parameters :merCodigo, :pInicio and :pFim (first day of the quarter's first
// and last months).
QString SqlQuestoesTrimestre();
// The codes that list holds, in order.
QStringList CodigosDoTrimestre(vek::sql::Connection &conexao, int mercado, int trimestre);

// The question-number menu: (qsmNum, qstCodigo) of the market's main
// questions whose own validity overlaps the quarter, in the market's order.
QList<QPair<QString, QString>> MenuQuestoes(vek::sql::Connection &conexao, int mercado, int trimestre);

// Whether the detail area shows: a question with a detail shows it always
// when it has no yes/no answer, otherwise for "Não" when the detail is asked
// for "Não" and for "Sim" when it is not.
bool DetalheVisivel(bool temSN, bool temJustificativa, bool justNoNao, bool resSN);

// The text without "-", "." and "/" (a CNPJ as shown back to its digits).
QString SoDigitos(const QString &texto);

// --- the pages of the window ---------------------------------------------------------

// What a page knows of the question it shows.
struct TQuestaoAtual {
    QString Empresa;
    int Trimestre = 0;
    int Mercado = 0;
    QString Codigo;     // qstCodigo
    QString JustTitulo{}; // qstJustTitulo
    bool Resposta = false; // resSN of the answer row
};

// A detail page: builds its controls on the notebook page it is given.
class TPaginaQuestao {
public:
    virtual ~TPaginaQuestao() = default;
    // After every load for a reference (company, quarter, market): the page's
    // query parameters and any layout that depends on the market.
    virtual void DefineParametros(const TQuestaoAtual &referencia) { Q_UNUSED(referencia) }
    // The question became current: reads what the page shows.
    virtual void Carrega(const TQuestaoAtual &questao) { Q_UNUSED(questao) }
    // The question is being left (or the window closes, or the reference
    // changes): stores what the page holds; with confere, runs the page's
    // checks too and throws (an EVekError) to keep the user on the question.
    // Without it (a change of reference) it stores and checks nothing.
    virtual void Grava(const TQuestaoAtual &questao, bool confere)
    {
        Q_UNUSED(questao)
        Q_UNUSED(confere)
    }
    // Whether the page serves the market in the quarter; when not, the
    // question shows the page "Memo".
    virtual bool Disponivel(int trimestre, int mercado) const
    {
        Q_UNUSED(trimestre)
        Q_UNUSED(mercado)
        return true;
    }
};

// Makes a page for the window on its (empty) notebook page.
using TFabricaPaginaQuestao = std::function<std::unique_ptr<TPaginaQuestao>(TfrmQuestionario &janela, QWidget *pagina)>;

// The notebook page of a question code by the window's table; "Memo" for a
// code the table does not hold.
QString PaginaDaTabela(const QString &codigo);
// Every page name of the table, in the notebook's order ("Memo" first).
QStringList NomesPaginas();

// The pages built so far. A page registers its factory under its page name;
// a question whose page is not registered shows "Memo".
void RegistraPaginaQuestao(const QString &pagina, TFabricaPaginaQuestao fabrica);
void RetiraPaginaQuestao(const QString &pagina);
TFabricaPaginaQuestao FabricaPaginaQuestao(const QString &pagina);

// Registers the pages the program has (PaginasTrimestrais.cpp); runs once,
// before the first look-up of the table.
void RegistraPaginasTrimestrais();
