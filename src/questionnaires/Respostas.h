#pragma once

// The data-driven questionnaires apart from their windows: which questions a
// questionnaire asks in a month and market, the tables, columns, rows and
// cell types of a question, and the one service that reads and writes the
// answers of a company and month (Respostas, RespostasSimNao). Every window
// and print-out of these questionnaires goes through it.

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace vek::sql {
class Connection;
}

constexpr int QuestionarioTrimestral = 1;
// The question of the quarterly questionnaire that holds several records in one grid.
constexpr int QuestaoMultiRegistro = 97;

// Cell types (TiposLinhaColuna.tlctipo) and table kinds (TabelasQuestoes.tqttipo)
// that change what a window builds.
inline const QString TipoCelulaNumero = QStringLiteral("Número");
inline const QString TipoCelulaCNPJ = QStringLiteral("CNPJ");
inline const QString TipoCelulaCPF = QStringLiteral("CPF");
inline const QString TipoTabelaMemo = QStringLiteral("Memo");

struct TQuestao {
    int QstId = 0;
    int Ordem = 0;             // ordordem: the position in the market's list, and the number shown
    QString Descricao;
    QString SimNao;            // "S": answered Sim/Não first
    QString SimDesabilita;     // "N": Sim opens the detail; otherwise Sim closes it
    QString NaoDesabilita;     // "S": Não closes the detail; otherwise Não opens a free-text box
    QString PulaPagina;

    bool TemSimNao() const { return SimNao == QLatin1String("S"); }
    QString Legenda() const { return QStringLiteral("Questão %1").arg(Ordem); }
};

// The questions of the questionnaire asked in the month for the market, in order:
// in force in the month, asked in its month number (Periodicidade in force) and
// answered by the market (OrdemQuestoes).
std::vector<TQuestao> QuestoesDoMes(vek::sql::Connection &conexao, int questionario, QDate mesAno, int mercado);

struct TTabelaQuestao {
    int TqtId = 0;
    int QstId = 0;
    QString Descricao;
    QString Tipo;
    QString SimDescricao, NaoDescricao;   // captions when the answer is Sim or Não
    QString SimDesabilita, NaoDesabilita; // "N": the table is shown for Sim; "S": for Não
    bool Memo() const { return Tipo.compare(TipoTabelaMemo, Qt::CaseInsensitive) == 0; }
};

// The tables of a question in tqtid order.
std::vector<TTabelaQuestao> TabelasDaQuestao(vek::sql::Connection &conexao, int qstid);

// One cell of a table, found by its column and row positions. CtaId and
// LtaId are 0 when the table has no such column or row; Tipo is empty for a
// cell without a type row (a text cell).
struct TCelulaQuestao {
    int Coluna = 0, Linha = 0;
    int CtaId = 0, LtaId = 0;
    QString Tipo;
    QString DescricaoColuna, DescricaoLinha;
};
TCelulaQuestao ControlaColunasLinhas(vek::sql::Connection &conexao, int tqtid, int coluna, int linha);

// Where one answer is stored: the question's table and the cell; NLinha and
// NColuna (0: empty) tell apart the records of the multi-record question.
struct TEnderecoResposta {
    int QstId = 0, TqtId = 0, CtaId = 0, LtaId = 0;
    int NLinha = 0, NColuna = 0;
};

struct TResposta {
    int ResId = 0;
    QString Valor;
};

// What the user reads when an answer is not stored: the system's sentence,
// then why (the database's own message, or the cell the question lacks).
QString MensagemErroGravacao(const QString &motivo);

// An answer belongs to a cell of its table, a column and a line the question
// defines: an address without either is refused with that message.
void RecusaCelulaIndefinida(const TEnderecoResposta &e);

// --- the forms of resvalor
// A number as it is stored: two decimals, decimal comma, no thousands ("1234,50").
QString FormataNumeroResposta(double valor);
// CNPJ and CPF are stored as their digits.
QString DigitosCPFCNPJ(const QString &texto);

// The answers of one company in one month.
class TServicoRespostas {
public:
    TServicoRespostas(vek::sql::Connection &conexao, const QString &empresa, QDate mesAno);

    vek::sql::Connection &Conexao() const { return *conexao_; }
    const QString &Empresa() const { return empresa_; }
    QDate MesAno() const { return mesAno_; }

    // The answer stored at the address.
    std::optional<TResposta> Localiza(const TEnderecoResposta &e) const;
    // The current answer of a table: its first stored row (for the multi-record
    // question, of the record and column given).
    std::optional<TResposta> RespostaAtual(int qstid, int tqtid, int nlinha = 0, int ncoluna = 0) const;

    // resid of a new row: the company's largest in the month plus 1.
    int ProximoResid() const;
    // The next record of the multi-record question: the largest stored plus 1.
    int RetornaNLinha(int qstid, int tqtid) const;

    // Inserts an answer row ("0" for an empty value); EVekError
    // "Ocorreu um erro na gravação do registro!", with the reason, when it
    // fails or when the address is no cell of the question's table (a column
    // or line without its definition row). Gives its resid.
    int AtualizatblRespostas(const TEnderecoResposta &e, const QString &valor);
    // Overwrites the answer at the address, or inserts it; an address that is
    // no cell is refused as above.
    void AtualizaRespostas(const TEnderecoResposta &e, const QString &valor);
    void Sobrescreve(int resid, const QString &valor);
    void DeletaResposta(const TEnderecoResposta &e);
    // Every answer row of the question.
    void ApagaRespostasQuestao(int qstid);
    // The question's answers stored on a cell of its tables with an empty value.
    void ApagaRespostasVazias(int qstid);

    // The free text of a table, on its cell (1, 1): a table without a stored
    // answer gets a row only for a text that is not empty (refused when the
    // table has no such cell); a stored answer is overwritten, also with an
    // empty text. True when something was written.
    bool GravaTextoLivre(int qstid, int tqtid, const QString &texto);

    // --- the yes/no answer
    std::optional<QString> SimNao(int qstid) const; // "S", "N", or empty before the first store
    void GravaSimNao(int qstid, bool sim);
    // Takes the yes/no answer back: its row and every answer of the question go.
    void LimpaSimNao(int qstid);

private:
    vek::sql::Connection *conexao_;
    QString empresa_;
    QDate mesAno_;
};
