#pragma once

// The answer grids of a question apart from their widgets: where each grid
// of a question stands and what it shows, and the rules of a cell as the
// user leaves it (the number check, the stored form, an emptied cell) for
// the ordinary questions and for the records of the multi-record question.

#include "questionnaires/Respostas.h"

#include <QStringList>
#include <optional>
#include <vector>

// The record of the multi-record question being entered. It outlives the
// window: every opening of the question starts the next record.
extern int NLinhaMultiRegistro;
// Starts the next record: the largest stored plus 1 (a record that got no
// value is started again).
int IniciaRegistroMultiRegistro(const TServicoRespostas &servico, int tqtid);

// Where one grid of a question stands and what its headings say.
struct TLayoutGrade {
    TTabelaQuestao Tabela;
    QStringList TitulosColunas; // column positions 1, 2, ...
    QStringList TitulosLinhas;  // row positions 1, 2, ...
    std::vector<int> LargurasColunas;
    int LarguraTitulos = 0;     // the heading column
    int Esquerda = 10, Topo = 0, Largura = 615, Altura = 0;

    int Colunas() const { return int(TitulosColunas.size()); }
    int Linhas() const { return int(TitulosLinhas.size()); }
};

// One slot per table of the question in tqtid order; a "Memo" table leaves
// its slot empty. Grids are stacked 20 apart from Top 60; the heading column
// is wide enough for the longest row heading of this and every earlier table.
std::vector<std::optional<TLayoutGrade>> LayoutGrades(vek::sql::Connection &conexao,
                                                     const std::vector<TTabelaQuestao> &tabelas);

// A number cell's text as the user may leave it: empty, or a number as every
// input reads one (vek::text::tryReadNumber: the decimal comma, a sign, an
// exponent, blanks around) without any "." : the key is never typed here, and
// a point pasted in is refused.
bool NumeroDeCelulaValido(const QString &texto);

// Whether cell (c, r) of a table of question qstid holds a number (its type
// is "Número"; the multi-record question's records take row 1's types).
bool CelulaDeNumero(vek::sql::Connection &conexao, int qstid, int tqtid, int coluna, int linha);

// The cells of one question of a company and month.
class TCelulasQuestao {
public:
    TCelulasQuestao(TServicoRespostas &servico, int qstid) : servico_(&servico), qstid_(qstid) {}

    int QstId() const { return qstid_; }
    bool MultiRegistro() const { return qstid_ == QuestaoMultiRegistro; }

    // Where cell (c, r) of a table is stored: for the multi-record question,
    // on row position 1 under the record being entered and column c.
    TEnderecoResposta Endereco(int tqtid, int coluna, int linha) const;
    // What the cell shows when its grid is built; the multi-record grid starts empty.
    QString Carrega(int tqtid, int coluna, int linha) const;
    // Leaves cell (c, r) holding texto: a number cell is checked ("Valor
    // inválido", also for any ".") and stored as "##0.00"; another cell as
    // typed; an emptied cell deletes its answer. The window calls it only for
    // a text the user changed (TKervoStringGrid::MostraTextoPosto). Gives the text the cell then shows. A failing
    // store raises "Ocorreu um erro na gravação do registro!".
    QString Sai(int tqtid, int coluna, int linha, const QString &texto);
    // Deletes the stored answer of one cell.
    void DeletaRegistro(int tqtid, int coluna, int linha);
    // "Limpar Campos": every data cell of the grids loses its stored answer;
    // the records of the multi-record question stay.
    void LimpaCampos(const std::vector<std::optional<TLayoutGrade>> &grades);

private:
    TServicoRespostas *servico_;
    int qstid_;
};
