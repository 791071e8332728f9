#pragma once

// The grid of a questionnaire page with control totals, without widgets: its
// cells, the kind and key of each row, the cell check the grid runs when the
// user selects another cell, the reading of a cell as a number and the checks
// of the totals the user typed. The page wires it to a TKervoStringGrid
// (PaginaGrade.h); tests drive it alone.

#include "frame/ValorMostrado.h"
#include "platform/sql/FieldType.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace vek::text {
class Decimal;
}

// What a row of the grid is.
enum class TTipoLinha { Titulo, Dados, Total };

class TGradeTotais {
public:
    // --- the cells ------------------------------------------------------------------------
    // Empties the grid to cols x rows (every row a data row without key).
    void Redimensiona(int cols, int rows);
    int ColCount() const { return int(larguras_.size()); }
    int RowCount() const { return int(linhas_.size()); }
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString &texto);
    // A cell typed by the user: no echo to the widget.
    void DigitaCelula(int col, int row, const QString &texto);
    // A cell showing a stored value (texto, as its column shows it; valor may
    // be NULL): Numero gives back valor whole while the cell shows that text,
    // however it came back to it (left untouched, typed again), so that
    // storing the page writes back what is stored; a cell left with another
    // text holds the user's number, also where it then shows as valor did.
    void SetCellsGuardada(int col, int row, const QString &texto, const QVariant &valor);
    TTipoLinha Tipo(int row) const;
    void SetTipo(int row, TTipoLinha tipo);
    // The row's key: a sequence, or the line and group of a line of business.
    QVariant Chave(int row) const;
    void SetChave(int row, const QVariant &chave);
    // The rows of a kind, in order.
    QList<int> Linhas(TTipoLinha tipo) const;
    int Largura(int col) const;
    void SetLargura(int col, int largura);

    int FixedCols = 0; // row 0 is always the title row

    // --- the cell check -------------------------------------------------------------------
    // Whether a cell may be selected (besides the title row and fixed columns).
    std::function<bool(int col, int row)> Selecionavel;
    // Whether moving to (col, row) checks the previous cell (colAnterior, rowAnterior).
    std::function<bool(int col, int row, int colAnterior, int rowAnterior)> ConfereAnterior;
    // The format a column's cell is rewritten in.
    std::function<QString(int col)> Formato;
    // Characters a text column holds; 0: not a text column. A text column's
    // cells are never read as numbers nor rewritten in a format: a contract
    // "0012345" or "CT-7788/A" stays as it is.
    std::function<int(int col)> Tamanho;
    // Told of every cell the grid itself rewrites (the widget shows it).
    std::function<void(int col, int row)> Alterada;
    // The type of the field a cell's number is stored in; Unknown for a cell
    // stored nowhere as a number (a total, a text). Unset: none is stored.
    std::function<vek::FieldType(int col, int row)> Campo;

    bool PodeSelecionar(int col, int row) const;
    bool ColunaDeTexto(int col) const { return Tamanho && Tamanho(col) > 0; }
    // The user selects (col, row): false refuses it. The previous cell, when
    // known, not of a text column and the page's condition holds, must read
    // as a number (empty and "--" read 0), else the current cell goes back to
    // it and EVekError "Valor inválido" is thrown; a number its field cannot
    // hold is refused the same way with the field's message (ValorCampo);
    // otherwise it is rewritten in its column's format, from its own digits;
    // left as it showed a stored value, it still stands for that value (an
    // empty amount rewritten 0,00 is stored back empty).
    // Does nothing while it already runs.
    bool SelecionaCelula(int col, int row);
    // The number a cell stores, as its field holds it (ValorCampo with the
    // column's format and the cell's field; an amount where Campo names none);
    // a stored value the cell still shows as loaded, whole (SetCellsGuardada).
    QVariant Numero(int col, int row) const;
    // The text a cell of a text column stores: a stored value the cell still
    // shows as loaded, whole (a NULL stays NULL); otherwise the cell's text.
    QVariant Texto(int col, int row) const;
    // A control total typed in (col, row) against the sum of what the cells
    // it covers store (Numero): both at the decimals the total's column
    // shows, each rounded once, as the total reads once it is left and as
    // the page shows the sum it loads (TotalConfere). EVekError "Valor
    // inválido" when the total is not a number.
    bool ConfereTotal(int col, int row, const vek::text::Decimal &soma) const;
    // The number a cell shows once left, exactly: its text at its column's
    // decimals, whatever its width (a total is stored nowhere). EVekError
    // "Valor inválido" when it is not a number.
    vek::text::Decimal Mostrado(int col, int row) const;
    // The decimals a column's format shows.
    int Casas(int col) const;
    // Every cell stored as a number, checked as leaving it checks it: the
    // first one its field cannot hold becomes current (Posiciona) and its
    // EVekError is thrown. A page runs it before it stores anything.
    void ConfereCampos();
    // After a load: the cell the grid shows as current, with no previous cell
    // (a cell of the layout before must not be checked against this one).
    void IniciaCelula(int col, int row);
    // Makes (col, row) current as the page's own step (after an include, on a
    // missing name): the widget follows through Posiciona.
    void VaiPara(int col, int row);
    std::function<void(int col, int row)> Posiciona;
    int Col() const { return col_; }
    int Row() const { return row_; }

    // --- totals ---------------------------------------------------------------------------
    // The cells of the total rows in the given columns, in row order, and back
    // into the total rows of a new layout.
    QStringList TotaisDigitados(const QList<int> &colunas) const;
    void RestauraTotais(const QList<int> &colunas, const QStringList &totais);

private:
    struct Linha {
        QStringList celulas;
        // Each cell's stored value and the text it was shown as.
        QList<TValorMostrado> guardados;
        TTipoLinha tipo = TTipoLinha::Dados;
        QVariant chave;
    };

    QList<Linha> linhas_;
    QList<int> larguras_;
    int col_ = -1, row_ = -1;
    int colAnterior_ = -1, rowAnterior_ = -1;
    bool dentro_ = false;

    void EscreveCelula(int col, int row, const QString &texto);
};

// A cell's text as a number, read as every input reads one
// (vek::text::tryReadNumber): empty and "--" are 0, "." only between groups
// of three digits before the decimal comma, and every digit typed is kept (the column's format rounds it once, where it
// is shown or stored). False for a text that is not a number.
bool LeValorCelula(const QString &texto, double *valor);
// The same, throwing EVekError "Valor inválido" for a text that is not a number.
double ValorCelula(const QString &texto);
// A typed cell as the field of that type stores it: the number ValorCelula
// reads at the decimals the format shows it with (vek::data::numberAsShown;
// a double, a whole qint64 for an integer field), refused with
// EVekError when the field cannot hold it: more digits before the comma than
// the field keeps beside the format's decimals, or a whole number outside the
// column's range (vek::data::checkNumberFits), the message quoting the text.
QVariant ValorCampo(const QString &texto, const QString &formato, vek::FieldType tipo);

// A control total is right when it differs from the sum by at most 0.00001.
bool TotalConfere(const vek::text::Decimal &soma, const vek::text::Decimal &total);
bool TotalConfere(const vek::text::Decimal &soma, double total);
