#pragma once

// The risk questionnaires of insurers (questionnaire 5) and of pension
// entities (questionnaire 3) apart from their window: the months in which
// they are due, what the answer area of a question holds for its yes/no
// answer (which tables, which widgets, which captions), how each widget
// stores its answer, and the copy of a month's answers from the month before.

#include "questionnaires/Respostas.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QWidget;

constexpr int QuestionarioRiscosSeguros = 5;
constexpr int QuestionarioRiscosPrevidencia = 3;

// The questionnaire the window answers: the pension one when the menu asks
// for 3, the insurers' one otherwise.
int QuestionarioRiscos(int tipoQuestionario);

// Insurers: January; before August 2005 also July and August. Pension: April.
bool RiscosSegurosDisponivel(QDate mesAno);
bool RiscosPrevidenciaDisponivel(QDate mesAno);
extern const char *const MsgRiscosIndisponivel;

// "janeiro" ... "dezembro"; empty outside 1 to 12.
QString RetornaMes(int mes);

// Questions and tables with a behaviour of their own.
constexpr int QuestaoOrganograma = 17;  // no grids nor attachments: the organograms go with Quadro 1
constexpr int QuestaoCoberturas = 47;   // the pension coverages listed over its memo
constexpr int TabelaMemoAlto = 34;      // a tall memo, scale 5 to 10, wide grid columns
constexpr int TabelaEscalaAlta = 69;    // scale 5 to 10
constexpr int TabelaMemoComGrades = 138; // its memo goes with the grids
// "Limpa conteúdo" takes every answer of these questions.
bool LimpaTodaQuestao(int qstid);
// A Não to these questions shows no memo.
bool NaoSemMemo(int qstid);

// Table kinds (tqttipo) of the risk questionnaires.
namespace tiporisco {
inline const QString Rotulo = QStringLiteral("Label");
inline const QString CheckBox = QStringLiteral("CheckBox");
inline const QString RadioGroup = QStringLiteral("RadioGroup");
inline const QString Escala04 = QStringLiteral("CheckListB");
inline const QString Escala05 = QStringLiteral("CheckListBox");
inline const QString Memo = QStringLiteral("Memo");
inline const QString Grade = QStringLiteral("Grid");
inline const QString Anexo = QStringLiteral("Anexo");
} // namespace tiporisco

bool TipoTabela(const TTabelaQuestao &t, const QString &tipo);

enum class WidgetRisco { Rotulo, CheckBox, RadioGroup, Escala, Memo, Grades };

// One widget of the answer area: the table it shows and stores on, and the
// caption mode it was built in ('S' Sim caption, 'N' Não caption, 'V' the table's).
struct TWidgetRisco {
    WidgetRisco Tipo = WidgetRisco::Memo;
    TTabelaQuestao Tabela;
    QChar Modo = QLatin1Char('V');
    int ItensEscala = 0; // Escala: 5 (0 to 4) or 6 (0 to 5, or 5 to 10)
};

// What the answer area holds, in building order. Grades stands for one grid
// per table of the question that is neither "Label" nor "Memo".
struct TAreaRisco {
    std::vector<TWidgetRisco> Widgets;
    bool Tem(WidgetRisco tipo) const;
    int Conta(WidgetRisco tipo) const;
    const TWidgetRisco *Primeiro(WidgetRisco tipo) const;
};

// The tables a yes/no answer shows: with one table, that table; with more,
// those whose tqtsimdesabilita is "N" for Sim, "S" for Não.
std::vector<TTabelaQuestao> TabelasMostradas(const std::vector<TTabelaQuestao> &todas, bool sim);
// The answer area of a yes/no question for its answer (empty: none given).
// tipoCelula11: the type of cell (1, 1) of the question's first table.
TAreaRisco AreaSimNao(const TQuestao &questao, const std::vector<TTabelaQuestao> &todas, std::optional<bool> sim,
                      const QString &tipoCelula11);
// The answer area of a question without yes/no: memo, grids and labels.
TAreaRisco AreaSemSimNao(const TQuestao &questao, const std::vector<TTabelaQuestao> &todas);

// The caption of a table in a mode.
QString LegendaRisco(const TTabelaQuestao &t, QChar modo);
// The eleven pension coverages over question 47's memo, one a line.
QString LegendaCoberturas();
// The items of a scale list and the item a stored value ticks.
QStringList ItensEscala(const TWidgetRisco &w);
int ItemEscala(const TWidgetRisco &w, const QString &valor);
// The item of a Sim/Não radio group a stored value selects (0 Sim, 1 Não; -1 none).
int ItemRadioGroup(const QString &valor);

// Memo limits: the memo takes 62000 characters; past 61999 the user is warned.
constexpr int LimiteMemoRisco = 62000;
bool MemoExcedeLimite(const QString &texto);

// The answers the widgets of the risk window store, each on cell (1, 1) of its table.
class TRespostasRiscos {
public:
    explicit TRespostasRiscos(TServicoRespostas &servico) : servico_(&servico) {}

    TEnderecoResposta Celula11(int qstid, int tqtid) const;
    QString Valor11(int qstid, int tqtid) const;
    // Stores valor on cell (1, 1), or deletes its row when valor is empty;
    // any failure is "Ocorreu um erro na gravação do registro!".
    void Grava11(int qstid, int tqtid, const QString &valor);
    void GravaCheckBox(int qstid, int tqtid, bool marcado) { Grava11(qstid, tqtid, marcado ? QStringLiteral("1") : QString()); }
    void GravaRadioGroup(int qstid, int tqtid, bool sim) { Grava11(qstid, tqtid, sim ? QStringLiteral("1") : QStringLiteral("0")); }

    // "Limpa conteúdo": questions 25, 85 and 88 lose every answer, others the memo's.
    void LimpaConteudo(int qstid, int tqtidMemo);

    // The user answers Sim or Não: stores it and, when the answer changed,
    // deletes the question's answers, in one transaction. True when it changed.
    bool RespondeSimNao(int qstid, bool sim);

private:
    TServicoRespostas *servico_;
};

// "Copiar do Mês Anterior": the company's answers of the questionnaire in the
// month before replace those of the month, after the confirmation, in one
// transaction. Shows its boxes on parent; true when something was copied.
bool CopiaMesAnterior(vek::sql::Connection &conexao, const QString &empresa, int questionario, QDate mesAno,
                      QWidget *parent = nullptr);
// The questionnaire's answer rows and yes/no rows of a company and month.
int ContaRespostasQuestionario(vek::sql::Connection &conexao, const QString &empresa, int questionario, QDate mesAno);
