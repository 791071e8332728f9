#include "support/PdfCheck.h"

#include "support/PdfText.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace vek::test {

namespace {

namespace rpt = vek::report;

// What a device may round a word's edge by, in report units.
constexpr double Slack = 0.5;
// Words closer than this part of their height on one line read as one: a
// blank of the system's fonts is a quarter of it.
constexpr double TouchingGap = 0.2;

struct Word {
    QString text;  // as compared: compatibility forms (ligatures) undone
    QRectF box;
    int run = -1, pos = -1; // the run of words it belongs to, and its place in it
    const rpt::PageItem *owner = nullptr; // the text it was read as
};

QString comparable(const QString &s)
{
    return s.normalized(QString::NormalizationForm_KC);
}

QString describe(const rpt::PageItem *item)
{
    if (!item)
        return QStringLiteral("?");
    return QStringLiteral("%1 \"%2\"").arg(item->name, item->text.simplified().left(60));
}

// Splits sorted indices into clusters whose key stays within a tolerance of the cluster's first.
template <typename Key>
QList<QList<int>> clusters(QList<int> order, Key key, double tolerance)
{
    std::sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
    QList<QList<int>> out;
    for (int i : order) {
        if (out.isEmpty() || key(i) - key(out.last().first()) > tolerance)
            out.append(QList<int>());
        out.last().append(i);
    }
    return out;
}

// Runs of words that share a baseline and a size, left to right: how one line of one text reads.
QList<QList<int>> runsOf(QList<Word> &words)
{
    QList<int> all(words.size());
    std::iota(all.begin(), all.end(), 0);
    QList<QList<int>> runs;
    for (const QList<int> &line : clusters(all, [&](int i) { return words[i].box.bottom(); }, 0.3))
        for (QList<int> run : clusters(line, [&](int i) { return words[i].box.height(); }, 0.3)) {
            std::sort(run.begin(), run.end(), [&](int a, int b) { return words[a].box.left() < words[b].box.left(); });
            for (int k = 0; k < run.size(); ++k) {
                words[run[k]].run = int(runs.size());
                words[run[k]].pos = k;
            }
            runs.append(run);
        }
    return runs;
}

// Where the first line of a text is drawn, by its alignment in its box.
double firstLineTop(const rpt::PageItem &it)
{
    const double block = it.lines.size() * it.lineHeight;
    if (it.alignment & Qt::AlignBottom)
        return it.rect.bottom() - block + it.shift;
    if (it.alignment & Qt::AlignVCenter)
        return it.rect.top() + (it.rect.height() - block) / 2 + it.shift;
    return it.rect.top() + it.shift;
}

class PageCheck {
public:
    PageCheck(const rpt::Page &page, const PdfPage &pdf, const QString &where) : page_(page), where_(where)
    {
        for (const PdfWord &w : pdf.words)
            if (!w.text.trimmed().isEmpty())
                words_.append(Word{comparable(w.text), w.box});
        runs_ = runsOf(words_);
        for (int i = 0; i < words_.size(); ++i)
            byText_.insert(words_[i].text, i);
    }

    QStringList faults()
    {
        for (const rpt::PageItem &it : page_.items)
            if (it.kind == rpt::PageItem::Text)
                checkText(it);
        checkPairs();
        return faults_;
    }

private:
    struct Found {
        QList<int> words;
        QRectF box;
    };

    // The words that read as the tokens, one after another on one run,
    // nearest to where the line is meant to be; none when they are not there.
    std::optional<Found> find(const QStringList &tokens, const QRectF &box, double lineCenter, double lineHeight) const
    {
        std::optional<Found> best;
        double bestScore = 0;
        for (auto it = byText_.constFind(tokens.first()); it != byText_.cend() && it.key() == tokens.first(); ++it) {
            const Word &first = words_[it.value()];
            const QList<int> &run = runs_[first.run];
            if (first.pos + tokens.size() > run.size())
                continue;
            Found f;
            bool same = true;
            for (int k = 0; k < tokens.size() && same; ++k) {
                const int w = run[first.pos + k];
                same = words_[w].text == tokens[k];
                f.words << w;
                f.box = f.box.isNull() ? words_[w].box : f.box.united(words_[w].box);
            }
            if (!same)
                continue;
            const double dy = std::abs(f.box.center().y() - lineCenter);
            const double dx = std::max({0.0, box.left() - f.box.right(), f.box.left() - box.right()});
            if (dy > 1.5 * lineHeight || dx > 0)
                continue;
            bool claimed = false;
            for (int w : f.words)
                claimed = claimed || words_[w].owner;
            const double score = dy + (claimed ? 1000 : 0);
            if (!best || score < bestScore) {
                best = f;
                bestScore = score;
            }
        }
        return best;
    }

    // What the file shows inside a box, for a message.
    QString readIn(const QRectF &box) const
    {
        QStringList r;
        for (const Word &w : words_)
            if (w.box.intersects(box))
                r << w.text;
        return r.join(QLatin1Char(' '));
    }

    void checkText(const rpt::PageItem &it)
    {
        const double top = firstLineTop(it);
        for (int i = 0; i < it.lines.size(); ++i) {
            const QStringList tokens =
                comparable(it.lines[i]).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            if (tokens.isEmpty())
                continue;
            const double center = top + (i + 0.5) * it.lineHeight;
            const std::optional<Found> f = find(tokens, it.rect, center, it.lineHeight);
            if (!f) {
                const QRectF line(it.rect.left(), center - it.lineHeight / 2, it.rect.width(), it.lineHeight);
                faults_ << where_ + describe(&it)
                               + QStringLiteral(": a linha \"%1\" não se lê inteira em sua caixa (lido ali: \"%2\")")
                                     .arg(it.lines[i], readIn(line));
                continue;
            }
            for (int w : f->words)
                words_[w].owner = &it;
            const QRectF &b = f->box;
            if (b.left() < it.rect.left() - Slack || b.right() > it.rect.right() + Slack)
                faults_ << where_ + describe(&it)
                               + QStringLiteral(" mais largo que sua caixa (de %1 a %2 numa caixa de %3 a %4)")
                                     .arg(b.left(), 0, 'f', 1)
                                     .arg(b.right(), 0, 'f', 1)
                                     .arg(it.rect.left(), 0, 'f', 1)
                                     .arg(it.rect.right(), 0, 'f', 1);
            const QRectF &c = page_.content;
            if (b.left() < c.left() - Slack || b.right() > c.right() + Slack || b.top() < c.top() - Slack
                || b.bottom() > c.bottom() + Slack)
                faults_ << where_ + describe(&it) + QStringLiteral(" passa da margem");
        }
    }

    // Words over each other, and words of one line that touch.
    void checkPairs()
    {
        QList<int> order(words_.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](int a, int b) { return words_[a].box.top() < words_[b].box.top(); });
        QStringList seen;
        for (int i = 0; i < order.size(); ++i) {
            const Word &a = words_[order[i]];
            for (int j = i + 1; j < order.size(); ++j) {
                const Word &b = words_[order[j]];
                if (b.box.top() >= a.box.bottom())
                    break;
                const double high = std::min(a.box.bottom(), b.box.bottom()) - std::max(a.box.top(), b.box.top());
                const double wide = std::min(a.box.right(), b.box.right()) - std::max(a.box.left(), b.box.left());
                const bool oneLine = high > 0.5 * std::min(a.box.height(), b.box.height());
                // Words of one text are a blank apart; words read as no text are already told.
                const bool oneText = a.owner == b.owner;
                QString fault;
                if (wide > 0.5 && high > 1.0)
                    fault = QStringLiteral(" sobre ");
                else if (oneLine && !oneText && -wide < TouchingGap * std::max(a.box.height(), b.box.height()))
                    fault = QStringLiteral(" encostado a ");
                if (fault.isEmpty())
                    continue;
                const Word &l = a.box.left() <= b.box.left() ? a : b, &r = &l == &a ? b : a;
                const QString text = where_ + QStringLiteral("\"%1\" (%2)").arg(l.text, describe(l.owner)) + fault
                                     + QStringLiteral("\"%1\" (%2)").arg(r.text, describe(r.owner));
                if (!seen.contains(text)) {
                    seen << text;
                    faults_ << text;
                }
            }
        }
    }

    const rpt::Page &page_;
    QString where_;
    QList<Word> words_;
    QList<QList<int>> runs_;
    QMultiHash<QString, int> byText_;
    QStringList faults_;
};

bool isFigure(const QString &word)
{
    static const QRegularExpression re(QStringLiteral("^[-+]?\\(?[-+]?\\d[\\d.,]*\\)?%?$"));
    return re.match(word).hasMatch();
}

// The first amount (a figure with decimals) of a page without a heading: a
// word that is no figure above it in its column (the width of the text that
// printed it), under the page header; or, as a form or an account list has
// it, a caption right before it on its line.
QString figureWithoutHeading(const rpt::Page &page, const PdfPage &pdf, const QString &headerBand)
{
    double headerBottom = page.content.top();
    for (const rpt::PageItem &it : page.items)
        if (it.band == headerBand)
            headerBottom = std::max(headerBottom, it.rect.bottom());
    QList<const PdfWord *> words;
    for (const PdfWord &w : pdf.words)
        if (!w.text.trimmed().isEmpty() && w.box.top() >= headerBottom - Slack)
            words << &w;
    // The figures, each with the word that prints it and its column.
    struct Figure {
        const PdfWord *word;
        QRectF column;
    };
    QList<Figure> figures;
    for (const rpt::PageItem &it : page.items) {
        const QString text = comparable(it.text.trimmed());
        if (it.kind != rpt::PageItem::Text || it.band == headerBand || !text.contains(QLatin1Char(','))
            || !isFigure(QString(text).remove(QLatin1Char(' '))))
            continue;
        const QString first = text.section(QLatin1Char(' '), 0, 0);
        const QRectF near = it.rect.adjusted(-it.rect.width(), -it.lineHeight, it.rect.width(), it.lineHeight);
        for (const PdfWord *w : std::as_const(words))
            if (comparable(w->text) == first && near.contains(w->box.center())) {
                figures.append({w, QRectF(it.rect.left(), w->box.top(), it.rect.width(), w->box.height())});
                break;
            }
    }
    for (const Figure &f : std::as_const(figures)) {
        const QRectF &box = f.word->box;
        bool headed = false;
        const PdfWord *before = nullptr;
        for (const PdfWord *w : std::as_const(words)) {
            if (w == f.word)
                continue;
            if (w->box.bottom() <= box.top() + Slack && w->box.right() > f.column.left()
                && w->box.left() < f.column.right() && !isFigure(w->text)) {
                headed = true;
                break;
            }
            const double high = std::min(w->box.bottom(), box.bottom()) - std::max(w->box.top(), box.top());
            if (high > 0.5 * box.height() && w->box.right() <= box.left() + Slack
                && (!before || w->box.right() > before->box.right()))
                before = w;
        }
        if (!headed && !(before && !isFigure(before->text)))
            return f.word->text;
    }
    return {};
}

} // namespace

QStringList figuresWithoutHeadings(const rpt::Document &doc, const QString &pdfFile, const QString &name,
                                   const QString &headerBand)
{
    QString error;
    const QList<PdfPage> pdf = pdfPages(pdfFile, &error);
    if (!error.isEmpty())
        return {name + QStringLiteral(": ") + error};
    QStringList faults;
    for (qsizetype i = 0; i < pdf.size() && i < doc.pages.size(); ++i) {
        const QString figure = figureWithoutHeading(doc.pages.at(i), pdf.at(i), headerBand);
        if (!figure.isEmpty())
            faults << QStringLiteral("%1, página %2 (%3): \"%4\" sem o cabeçalho de sua coluna")
                          .arg(name)
                          .arg(i + 1)
                          .arg(doc.pages.at(i).text(QStringLiteral("lblTitulo")), figure);
    }
    return faults;
}

QStringList printedPageFaults(const rpt::Document &doc, const QString &pdfFile, const QString &name)
{
    QString error;
    const QList<PdfPage> pdf = pdfPages(pdfFile, &error);
    if (!error.isEmpty())
        return {name + QStringLiteral(": ") + error};
    if (pdf.size() != doc.pages.size())
        return {QStringLiteral("%1: %2 páginas no arquivo, %3 no documento").arg(name).arg(pdf.size()).arg(doc.pages.size())};
    QStringList faults;
    for (qsizetype i = 0; i < pdf.size(); ++i) {
        const rpt::Page &p = doc.pages.at(i);
        const QString where =
            QStringLiteral("%1, página %2 (%3): ").arg(name).arg(i + 1).arg(p.text(QStringLiteral("lblTitulo")));
        faults << PageCheck(p, pdf.at(i), where).faults();
    }
    return faults;
}

} // namespace vek::test
