#pragma once

// The information-technology questionnaire (questionnaire 4) apart from its
// window: the months it is due, which tables the answer area shows for a
// yes/no answer and in which caption mode, the captions of each widget kind,
// the rules of grid cells, dated edits and choice lists, question 72's
// mainframe cells, and how each widget stores its answer.

#include "questionnaires/Respostas.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

constexpr int QuestionarioInformatica = 4;
// Question 72's first grid: some cells are answered only for mainframes or servers.
constexpr int QuestaoMainframes = 72;

// Month 7 before August 2005, month 12 from then on.
bool InformaticaDisponivel(QDate mesAno);
extern const char *const MsgInformaticaIndisponivel;

// Table kinds (tqttipo) that build a widget here; any other builds nothing.
enum class WidgetInformatica { Nenhum, Rotulo, Memo, Grade, Escolha, Mascara, SimNao };
WidgetInformatica WidgetDaTabela(const TTabelaQuestao &t);

// The answer area of a question: the tables shown, in tqtid order, and the
// caption mode ('S', 'N' or 'V'; empty when nothing is built).
struct TAreaInformatica {
    QChar Modo;
    std::vector<TTabelaQuestao> Tabelas;
};
// sim: the stored yes/no answer (empty: none).
TAreaInformatica AreaInformatica(const TQuestao &q, const std::vector<TTabelaQuestao> &todas, std::optional<bool> sim);
// The tables whose answers go when the answer changes to sim: those the other
// answer shows and the new one hides.
std::vector<int> TabelasApagadasNaMudanca(const TQuestao &q, const std::vector<TTabelaQuestao> &todas, bool sim);

// The caption of a widget's table in a mode; the choice list takes its captions swapped.
QString LegendaInformatica(const TTabelaQuestao &t, WidgetInformatica w, QChar modo);

// The edit mask of a masked edit by the type of its table's first cell.
QString MascaraDoTipo(const QString &tipoCelula);
extern const QString TipoCelulaData;
extern const QString TipoCelulaMoeda;

// A grid cell as the user leaves it. Apaga: "0" or nothing, the row goes.
// Otherwise Gravado is the number stored and Mostrado what the cell shows
// ("Moeda": "##0.00"; any other cell its digits without thousands points).
// The text is read as every input reads a number (vek::text::tryReadNumber:
// "." only between groups of three digits before the comma, so a pasted
// "1.234,5" is 1234,5 and "12.5" no number). A text that is not a number is
// EVekError "Valor inválido" in a "Moeda" cell, the conversion error in any other.
struct TValorCelula {
    bool Apaga = false;
    QString Gravado, Mostrado;
};
TValorCelula ValorCelulaInformatica(const QString &texto, const QString &tipoCelula);

// Question 72's first grid: the message of a cell that takes no input, empty for the others.
QString MensagemCelulaMainframe(int qstid, int grade, int coluna, int linha);

// A dated edit holds a valid date or nothing ("31/02/2006" is not one).
bool DataMascaraValida(const QString &texto);

// Ticking line i of a choice list: with more than one line, the others are unticked.
std::vector<bool> MarcaEscolha(std::vector<bool> marcas, size_t linha, bool marcado);

// The answers the widgets of the window store.
class TRespostasInformatica {
public:
    explicit TRespostasInformatica(TServicoRespostas &servico) : servico_(&servico) {}

    TEnderecoResposta Celula(int qstid, int tqtid, int coluna, int linha) const;
    QString Valor(int qstid, int tqtid, int coluna = 1, int linha = 1) const;

    // A memo as it is left: a text is stored on the table's first cell, an empty one deletes it.
    void GravaMemo(int qstid, int tqtid, const QString &texto);
    // "Limpa Conteúdo": the memos' rows go, in one transaction.
    void LimpaMemos(int qstid, const std::vector<int> &tabelas);
    // A grid cell as it is left; gives what the cell shows.
    QString GravaCelula(int qstid, int tqtid, int coluna, int linha, const QString &texto, const QString &tipo);
    // A masked edit as it is left: "Data inválida." for a date that does not
    // read. A question without any answer gets the text (also empty).
    void GravaMascara(int qstid, int tqtid, const QString &tipo, const QString &texto);
    // A choice list as it is left: one row per ticked line n, holding n.
    void GravaEscolhas(int qstid, int tqtid, const std::vector<bool> &marcas);
    std::vector<bool> Escolhas(int qstid, int tqtid, int linhas) const;

    // The user answers Sim or Não: stores it and, when it changed, deletes the
    // answers of the tables the new answer hides, in one transaction. True when it changed.
    bool RespondeSimNao(const TQuestao &q, const std::vector<TTabelaQuestao> &todas, bool sim);
    bool TemRespostas(int qstid) const;

private:
    void ApagaTabela(int qstid, int tqtid);
    TServicoRespostas *servico_;
};
