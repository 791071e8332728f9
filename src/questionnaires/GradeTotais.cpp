/*
 * Holds a grid's cells and turns what the user typed into numbers to store or to compare with
 * totals. Text enters through DigitaCelula or SetCells, and SelecionaCelula checks and reformats
 * the cell being left. Afterwards Numero reads a cell within the limits of its field, while
 * Mostrado reads it as an exact decimal for checking totals. A cell's text and its TValorMostrado
 * must stay in step, because a cell still showing its stored value gives that value back instead
 * of its text read again.
 */
#include "questionnaires/GradeTotais.h"

#include "frame/Global.h"
#include "frame/KERVOEdits.h"
#include "platform/core/Exception.h"
#include "platform/data/Field.h"
#include "platform/text/Decimal.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <cmath>


// Texts, stored values, row kinds, keys and widths of the former layout are all lost. A page that
// keeps its typed totals takes TotaisDigitados first and calls RestauraTotais once the new total
// rows are marked.
void TGradeTotais::Redimensiona(int cols, int rows)
{
    linhas_.clear();
    larguras_.clear();
    for (int c = 0; c < cols; ++c)
        larguras_ << 64;
    for (int r = 0; r < rows; ++r) {
        Linha l;
        for (int c = 0; c < cols; ++c) {
            l.celulas << QString();
            l.guardados << TValorMostrado();
        }
        l.tipo = r == 0 ? TTipoLinha::Titulo : TTipoLinha::Dados;
        linhas_ << l;
    }
    // Without a previous cell, the next SelecionaCelula does not check a position that belonged to
    // the old layout.
    col_ = row_ = colAnterior_ = rowAnterior_ = -1;
}

QString TGradeTotais::Cells(int col, int row) const
{
    if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount())
        return {};
    return linhas_[row].celulas[col];
}

void TGradeTotais::SetCells(int col, int row, const QString &texto)
{
    EscreveCelula(col, row, texto);
    if (Alterada && row >= 0 && row < RowCount() && col >= 0 && col < ColCount())
        Alterada(col, row);
}

void TGradeTotais::SetCellsGuardada(int col, int row, const QString &texto, const QVariant &valor)
{
    SetCells(col, row, texto);
    if (row >= 0 && row < RowCount() && col >= 0 && col < ColCount())
        linhas_[row].guardados[col].Guarda(valor, texto);
}

void TGradeTotais::DigitaCelula(int col, int row, const QString &texto)
{
    EscreveCelula(col, row, texto);
}

void TGradeTotais::EscreveCelula(int col, int row, const QString &texto)
{
    if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount())
        return;
    linhas_[row].celulas[col] = texto;
}

TTipoLinha TGradeTotais::Tipo(int row) const
{
    return row >= 0 && row < RowCount() ? linhas_[row].tipo : TTipoLinha::Titulo;
}

void TGradeTotais::SetTipo(int row, TTipoLinha tipo)
{
    if (row >= 0 && row < RowCount())
        linhas_[row].tipo = tipo;
}

QVariant TGradeTotais::Chave(int row) const
{
    return row >= 0 && row < RowCount() ? linhas_[row].chave : QVariant();
}

void TGradeTotais::SetChave(int row, const QVariant &chave)
{
    if (row >= 0 && row < RowCount())
        linhas_[row].chave = chave;
}

QList<int> TGradeTotais::Linhas(TTipoLinha tipo) const
{
    QList<int> r;
    for (int i = 0; i < RowCount(); ++i)
        if (linhas_[i].tipo == tipo)
            r << i;
    return r;
}

int TGradeTotais::Largura(int col) const
{
    return col >= 0 && col < ColCount() ? larguras_[col] : 0;
}

void TGradeTotais::SetLargura(int col, int largura)
{
    if (col >= 0 && col < ColCount())
        larguras_[col] = largura;
}

bool TGradeTotais::PodeSelecionar(int col, int row) const
{
    if (row < 1 || row >= RowCount() || col < FixedCols || col >= ColCount())
        return false;
    return !Selecionavel || Selecionavel(col, row);
}

bool TGradeTotais::SelecionaCelula(int col, int row)
{
    // SetCells below calls Alterada, and a selection arising from that must not start the check
    // again; the nested call is accepted without moving anything. Sai clears the flag even when a
    // check throws.
    if (dentro_)
        return true;
    dentro_ = true;
    struct Sai {
        bool &f;
        ~Sai() { f = false; }
    } sai{dentro_};
    // Refused before the cell being left is checked: that cell stays the previous one and is
    // checked at the next accepted move.
    if (!PodeSelecionar(col, row))
        return false;
    if (colAnterior_ >= 0 && rowAnterior_ >= 0 && colAnterior_ < ColCount() && rowAnterior_ < RowCount()
        && !ColunaDeTexto(colAnterior_) && (!ConfereAnterior || ConfereAnterior(col, row, colAnterior_, rowAnterior_))) {
        const QString formato = Formato ? Formato(colAnterior_) : QStringLiteral("#,##0.00");
        double valor = 0;
        const QString texto = Cells(colAnterior_, rowAnterior_);
        try {
            if (!LeValorCelula(texto, &valor))
                throw EVekError(QStringLiteral("Valor inválido"));
            const vek::FieldType tipo = Campo ? Campo(colAnterior_, rowAnterior_) : vek::FieldType::Unknown;
            // Called only for its exception: a number that reads well may still not fit the field.
            if (vek::isNumericType(tipo))
                ValorCampo(texto, formato, tipo);
        } catch (const EVekError &) {
            // The previous cell stays recorded, so the next move checks it again until its text is
            // accepted.
            col_ = colAnterior_;
            row_ = rowAnterior_;
            throw;
        }
        // Left with the user's text, the cell holds the user's number, also
        // where it then shows as the stored value did.
        TValorMostrado &guardado = linhas_[rowAnterior_].guardados[colAnterior_];
        // Asked before the rewrite, which changes the text being compared. A stored NULL shown as
        // "" and left untouched is rewritten "0,00"; Retexto ties the stored value to that text,
        // so Numero still gives NULL.
        const bool comoGuardado = guardado.Mostra(texto);
        if (!comoGuardado)
            guardado.Esquece();
        // Rewritten from its own digits: a total wider than a double's 15
        // digits keeps its cents.
        vek::text::Decimal exato;
        const QString t = texto.trimmed();
        // An empty cell or "--" has no digits to read, so the 0 from LeValorCelula is used; a text
        // that does not read as a Decimal falls back to its double as well.
        if (t.isEmpty() || t == QLatin1String("--") || !vek::text::tryReadDecimal(t, &exato))
            exato = vek::text::Decimal::fromDouble(valor);
        const QString reescrito = vek::text::formatDecimal(formato, exato);
        // Left as it was shown, the cell still stands for the stored value
        // under its new text (an empty amount shown 0,00 stays empty).
        if (comoGuardado)
            guardado.Retexto(reescrito);
        SetCells(colAnterior_, rowAnterior_, reescrito);
    }
    col_ = colAnterior_ = col;
    row_ = rowAnterior_ = row;
    return true;
}

QVariant TGradeTotais::Numero(int col, int row) const
{
    if (row >= 0 && row < RowCount() && col >= 0 && col < ColCount()) {
        const TValorMostrado &g = linhas_[row].guardados[col];
        if (g.Mostra(linhas_[row].celulas[col]))
            return g.Valor();
    }
    const vek::FieldType tipo = Campo ? Campo(col, row) : vek::FieldType::Unknown;
    return ValorCampo(Cells(col, row), Formato ? Formato(col) : QStringLiteral("#,##0.00"),
                      vek::isNumericType(tipo) ? tipo : vek::FieldType::Float);
}

QVariant TGradeTotais::Texto(int col, int row) const
{
    if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount())
        return QString();
    const TValorMostrado &g = linhas_[row].guardados[col];
    if (g.Mostra(linhas_[row].celulas[col]))
        return g.Valor();
    return linhas_[row].celulas[col];
}

void TGradeTotais::ConfereCampos()
{
    if (!Campo)
        return;
    for (int r = 1; r < RowCount(); ++r)
        for (int c = FixedCols; c < ColCount(); ++c) {
            if (!vek::isNumericType(Campo(c, r)))
                continue;
            try {
                Numero(c, r);
            } catch (const EVekError &) {
                VaiPara(c, r);
                throw;
            }
        }
}

void TGradeTotais::IniciaCelula(int col, int row)
{
    col_ = col;
    row_ = row;
    colAnterior_ = rowAnterior_ = -1;
}

void TGradeTotais::VaiPara(int col, int row)
{
    IniciaCelula(col, row);
    // Only a selectable cell is recorded as the previous one, so that leaving it runs the check;
    // otherwise the next move checks nothing.
    if (PodeSelecionar(col, row)) {
        colAnterior_ = col;
        rowAnterior_ = row;
    }
    if (Posiciona)
        Posiciona(col, row);
}

QStringList TGradeTotais::TotaisDigitados(const QList<int> &colunas) const
{
    QStringList r;
    for (int row : Linhas(TTipoLinha::Total))
        for (int c : colunas)
            r << Cells(c, row);
    return r;
}

// Texts are matched by position, row by row: with two total rows and columns 3 and 4, the third
// text goes to column 3 of the second row. The columns must be those given to TotaisDigitados, in
// the same order. Surplus texts are dropped, and cells beyond the list keep what they have.
void TGradeTotais::RestauraTotais(const QList<int> &colunas, const QStringList &totais)
{
    int i = 0;
    for (int row : Linhas(TTipoLinha::Total))
        for (int c : colunas)
            if (i < totais.size())
                SetCells(c, row, totais[i++]);
}

// --- numbers ---------------------------------------------------------------------------------

namespace gradetotais_detail {

// Counts the 0 and # characters right after the first point: "#,##0.00" gives 2 and "0" gives 0.
// The format marks decimals with a point, although cells are typed with a comma.
int Decimais(const QString &formato)
{
    const qsizetype ponto = formato.indexOf(QLatin1Char('.'));
    if (ponto < 0)
        return 0;
    int n = 0;
    for (qsizetype i = ponto + 1; i < formato.size() && (formato[i] == QLatin1Char('0') || formato[i] == QLatin1Char('#'));
         ++i)
        ++n;
    return n;
}

} // namespace gradetotais_detail

bool LeValorCelula(const QString &texto, double *valor)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || t == QLatin1String("--")) {
        *valor = 0;
        return true;
    }
    // Read as typed: rounded to four decimals first and to the column's
    // after, "1,00499" would show 1,01.
    return vek::text::tryReadNumber(t, valor);
}

double ValorCelula(const QString &texto)
{
    double v = 0;
    if (!LeValorCelula(texto, &v))
        throw EVekError(QStringLiteral("Valor inválido"));
    return v;
}

QVariant ValorCampo(const QString &texto, const QString &formato, vek::FieldType tipo)
{
    // Decimals and whole digits share MaximoDigitosValor: each decimal the format shows leaves one
    // digit fewer before the comma.
    const int casas = std::clamp(gradetotais_detail::Decimais(formato), 0, MaximoDigitosValor);
    double v = 0;
    try {
        // Stored as the cell shows it once left, at its column's decimals.
        v = vek::data::numberAsShown(texto, ValorCelula(texto), tipo, casas, MaximoDigitosValor - casas);
    } catch (const vek::ConvertError &e) {
        // Turned into EVekError because SelecionaCelula and ConfereCampos catch only that type
        // when they go back to the cell.
        throw EVekError(e.message());
    }
    switch (tipo) {
    case vek::FieldType::Smallint: case vek::FieldType::Integer: case vek::FieldType::Largeint:
        // Rounded rather than cast: a double lying just below 3 becomes 3, not 2.
        return QVariant::fromValue<qint64>(std::llround(v));
    default:
        return v;
    }
}

int TGradeTotais::Casas(int col) const
{
    return std::clamp(gradetotais_detail::Decimais(Formato ? Formato(col) : QStringLiteral("#,##0.00")), 0,
                      vek::text::Decimal::Scale);
}

vek::text::Decimal TGradeTotais::Mostrado(int col, int row) const
{
    const QString t = Cells(col, row).trimmed();
    if (t.isEmpty() || t == QLatin1String("--"))
        return {};
    // Every digit typed, as an exact decimal: a total of several amounts may
    // have more digits than a double keeps.
    vek::text::Decimal d;
    if (!vek::text::tryReadDecimal(t, &d))
        throw EVekError(QStringLiteral("Valor inválido"));
    return d.rounded(Casas(col));
}

bool TGradeTotais::ConfereTotal(int col, int row, const vek::text::Decimal &soma) const
{
    // Rounding comes before comparing: at two decimals a sum of 10,004 matches a typed 10,00,
    // while 10,006 becomes 10,01 and does not.
    return TotalConfere(soma.rounded(Casas(col)), Mostrado(col, row));
}

bool TotalConfere(const vek::text::Decimal &soma, const vek::text::Decimal &total)
{
    // Built once, at the first call. The limit itself still passes, but a cent does not: 100,00
    // against 100,01 fails.
    static const vek::text::Decimal tolerancia = [] {
        vek::text::Decimal d;
        vek::text::Decimal::parse("0,00001", &d);
        return d;
    }();
    return (soma - total).abs() <= tolerancia;
}

bool TotalConfere(const vek::text::Decimal &soma, double total)
{
    return TotalConfere(soma, vek::text::Decimal::fromDouble(total));
}
