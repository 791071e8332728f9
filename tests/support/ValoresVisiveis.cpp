/*
 * Measures whether a number shown in an edit, a label or an item view fits its room, comparing the
 * pixels its text needs with those the control leaves it. Each check gives an empty result when
 * the text fits and otherwise a message built by one shared helper. Edits and labels are measured
 * whatever they hold, while view cells are first filtered to those that look like figures.
 */
#include "support/ValoresVisiveis.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTreeView>

namespace vek::test {

namespace valoresvisiveis_detail {

// The blank an edit keeps inside its contents on each side.
constexpr int MargemEdicao = 2;

QString Falta(const QString &texto, int precisa, int tem)
{
    return QStringLiteral("mostra \"%1\": precisa de %2 px, tem %3").arg(texto).arg(precisa).arg(tem);
}

bool ColunaOculta(const QAbstractItemView *v, int coluna)
{
    if (auto *t = qobject_cast<const QTableView *>(v))
        return t->isColumnHidden(coluna);
    if (auto *t = qobject_cast<const QTreeView *>(v))
        return t->isColumnHidden(coluna);
    // Views that are neither table nor tree, such as a list, count as showing column 0 alone.
    return coluna > 0;
}

} // namespace valoresvisiveis_detail

bool TextoDeValor(const QString &texto)
{
    // With thousands points, or without them where a comma shows it is a figure ("1234567,89", ",00").
    static const QRegularExpression valor(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})*(,\\d+)?|\\d*,\\d+)$"));
    // "1.234,56" and "12" pass, but "1234" does not: four digits in a row need a comma to count as
    // a figure, which keeps years and codes out.
    return valor.match(texto.trimmed()).hasMatch();
}

int LarguraPrecisa(const QLineEdit *e)
{
    // The text, a blank pixel and the cursor: an edit scrolls what is wider.
    QStyleOptionFrame opt;
    opt.initFrom(e);
    // A text 50 px wide with a 1 px cursor needs 50 + 1 + 1 = 52 px.
    return e->fontMetrics().horizontalAdvance(e->text()) + 1
        + e->style()->pixelMetric(QStyle::PM_TextCursorWidth, &opt, e);
}

int LarguraDisponivel(const QLineEdit *e)
{
    QStyleOptionFrame opt;
    opt.initFrom(e);
    // initFrom leaves the line width at 0, so the frame must be set here for the style to take it
    // off the contents.
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    const QMargins m = e->textMargins();
    return e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).width() - m.left() - m.right()
        - 2 * valoresvisiveis_detail::MargemEdicao;
}

QString TextoCortado(const QLineEdit *e)
{
    if (e->text().isEmpty())
        return {};
    const int precisa = LarguraPrecisa(e), tem = LarguraDisponivel(e);
    return precisa > tem ? valoresvisiveis_detail::Falta(e->text(), precisa, tem) : QString();
}

QString TextoCortado(const QLabel *l)
{
    const QString texto = l->text();
    if (texto.isEmpty())
        return {};
    const int precisa = l->fontMetrics().horizontalAdvance(texto);
    // The margin lies on both sides, the indent on one; a negative indent, Qt's default, takes
    // nothing off.
    const int tem = l->contentsRect().width() - 2 * l->margin() - qMax(0, l->indent());
    return precisa > tem ? valoresvisiveis_detail::Falta(texto, precisa, tem) : QString();
}

QStringList CelulasCortadas(const QAbstractItemView *v, int linhas)
{
    QStringList r;
    const QAbstractItemModel *m = v->model();
    if (!m)
        return r;
    // A cell's text keeps the focus frame's margin and a pixel on each side.
    const int margem = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
    for (int c = 0; c < m->columnCount(); ++c) {
        if (valoresvisiveis_detail::ColunaOculta(v, c))
            continue;
        for (int l = 0; l < qMin(linhas, m->rowCount()); ++l) {
            const QModelIndex i = m->index(l, c);
            const QString texto = i.data(Qt::DisplayRole).toString();
            if (!TextoDeValor(texto))
                continue;
            const QRect celula = v->visualRect(i);
            if (celula.width() <= 0)
                continue;
            const QVariant fonte = i.data(Qt::FontRole);
            // A font the model gives the cell, such as bold, changes the width and so replaces the
            // view's.
            const QFontMetrics fm(fonte.isValid() ? fonte.value<QFont>() : v->font());
            // With a focus margin of 2 px the sides take 2 * (2 + 1) = 6 px, so a 60 px text is
            // reported in a 65 px cell and passes in 66.
            const int precisa = fm.horizontalAdvance(texto.trimmed()) + margem;
            if (precisa > celula.width()) {
                const QString titulo = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
                r << QStringLiteral("coluna \"%1\", linha %2: %3")
                         .arg(titulo.isEmpty() ? QString::number(c) : titulo)
                         .arg(l + 1)
                         .arg(valoresvisiveis_detail::Falta(texto, precisa, celula.width()));
                break; // one cell tells of the column
            }
        }
    }
    return r;
}

} // namespace vek::test
