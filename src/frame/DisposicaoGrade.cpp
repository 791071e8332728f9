/*
 * Places the controls of a value grid's rows by direct geometry instead of through layout items.
 * Redimensiona makes the slots, DefineCelula and DefineGuia fill them, and ColocaLinha works out a
 * row's positions from the reference widget's width. When the panel is given a geometry, Atualiza
 * places the rows again, but only if that width has changed.
 */
#include "frame/DisposicaoGrade.h"

#include <QAbstractButton>
#include <QLabel>

// colunas must not be empty: Linhas divides by its size and ColocaLinha reads its first entry.
TDisposicaoGrade::TDisposicaoGrade(QWidget *referencia, const std::vector<TColunaGrade> &colunas)
    : referencia_(referencia), colunas_(colunas)
{
    setSizeConstraint(QLayout::SetNoConstraint);
    setContentsMargins(0, 0, 0, 0);
    for (const TColunaGrade &c : colunas_)
        valores_ += c.Valor() ? 1 : 0;
}

int TDisposicaoGrade::ColunaDoCampo(int campo) const
{
    for (size_t c = 0; c < colunas_.size(); ++c)
        if (colunas_[c].Valor() && colunas_[c].Campo == campo)
            return int(c);
    return -1;
}

void TDisposicaoGrade::Redimensiona(int linhas)
{
    celulas_.resize(size_t(linhas) * colunas_.size(), nullptr);
    guias_.resize(size_t(linhas), nullptr);
}

// Only the first control is checked for null: a row with values needs its other cells and its
// leader set before this runs.
void TDisposicaoGrade::ColocaLinha(int row) const
{
    QWidget *primeira = Celula(row, 0);
    if (!primeira || !referencia_)
        return;
    const int topo = Topo(row);
    // The caption keeps the width of its text; a box fills the row, or is
    // narrowed to its caption and one blank when values follow it.
    if (colunas_.front().Tipo == TCelulaGrade::Caixa) {
        const auto *caixa = static_cast<QAbstractButton *>(primeira);
        const int largura = valores_ ? caixa->fontMetrics().horizontalAdvance(caixa->text() + QLatin1Char(' ')) + 18
                                     : referencia_->width() - 20;
        primeira->setGeometry(5, topo + 10, largura, 21);
    } else {
        primeira->setGeometry(5, topo + 13, primeira->width(), 21);
    }
    if (!valores_)
        return;
    int x = referencia_->width();
    for (size_t c = 1; c < colunas_.size(); ++c) {
        // With a reference 400 wide and columns of Largura 80 and Espaco 10, the first value
        // starts at 310 and the next at 220.
        x -= colunas_[c].Espaco + colunas_[c].Largura;
        Celula(row, int(c))->setGeometry(x, topo + 10, colunas_[c].Largura, 21);
    }
    const int inicio = primeira->x() + primeira->width() + 1;
    Guia(row)->setGeometry(inicio, topo + 13, qMax(0, x - 3 - inicio), 21);
}

void TDisposicaoGrade::Atualiza()
{
    // colocada_ starts at -1, so the first call places the rows; rows added later at an unchanged
    // width need ColocaLinha.
    if (!referencia_ || referencia_->width() == colocada_)
        return;
    colocada_ = referencia_->width();
    for (int i = 0; i < Linhas(); ++i)
        ColocaLinha(i);
}

void TDisposicaoGrade::setGeometry(const QRect &r)
{
    QLayout::setGeometry(r);
    Atualiza();
}

QSize TDisposicaoGrade::sizeHint() const
{
    return QSize(referencia_ ? referencia_->width() : 0, Linhas() * AlturaLinha + 40);
}

void TDisposicaoGrade::addItem(QLayoutItem *item)
{
    delete item; // the rows' controls are placed by row, not held as items
}
