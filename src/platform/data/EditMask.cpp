#include "platform/data/EditMask.h"

#include <QStringList>

namespace vek::data {

EditMask::EditMask(const QString &mask)
{
    if (mask.isEmpty())
        return;
    // The mask itself may hold ";" after a "\": split from the right.
    QString body = mask;
    QStringList tail;
    for (int k = 0; k < 2; ++k) {
        const int semi = int(body.lastIndexOf(QLatin1Char(';')));
        if (semi < 0 || (semi > 0 && body[semi - 1] == QLatin1Char('\\')))
            break;
        tail.prepend(body.mid(semi + 1));
        body = body.left(semi);
    }
    if (tail.size() == 2) {
        saveLiterals_ = tail[0].trimmed() != QLatin1String("0");
        if (!tail[1].isEmpty())
            blank_ = tail[1][0];
    } else if (tail.size() == 1) {
        // One section after the mask: the save flag when it is a digit, else the mask had a ";".
        if (tail[0].size() == 1 && tail[0][0].isDigit())
            saveLiterals_ = tail[0] != QLatin1String("0");
        else
            body += QLatin1Char(';') + tail[0];
    }
    static const QString qtMeta = QStringLiteral("AaNnXx90DdHhBb#><!\\[]{}");
    QString out;
    for (int i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        switch (c.unicode()) {
        case '0': out += QLatin1Char('9'); literal_.push_back(false); break;
        case '9': out += QLatin1Char('0'); literal_.push_back(false); break;
        case '#': out += QLatin1Char('#'); literal_.push_back(false); break;
        case 'L': out += QLatin1Char('A'); literal_.push_back(false); break;
        case 'l': out += QLatin1Char('a'); literal_.push_back(false); break;
        case 'A': out += QLatin1Char('N'); literal_.push_back(false); break;
        case 'a': out += QLatin1Char('n'); literal_.push_back(false); break;
        case 'C': out += QLatin1Char('X'); literal_.push_back(false); break;
        case 'c': out += QLatin1Char('x'); literal_.push_back(false); break;
        case '>': case '<': out += c; break;
        case '!': break;
        case '\\':
            if (i + 1 < body.size()) {
                ++i;
                out += QLatin1Char('\\');
                out += body[i];
                literal_.push_back(true);
            }
            break;
        default:
            if (qtMeta.contains(c) || c == QLatin1Char(';'))
                out += QLatin1Char('\\');
            out += c;
            literal_.push_back(true);
        }
    }
    input_ = out + QLatin1Char(';') + blank_;
}

QString EditMask::value(const QString &displayText) const
{
    if (isEmpty())
        return displayText;
    QString r;
    bool anyData = false;
    for (int i = 0; i < displayText.size(); ++i) {
        const bool literal = size_t(i) < literal_.size() && literal_[size_t(i)];
        const QChar c = displayText[i];
        if (literal) {
            if (saveLiterals_)
                r += c;
        } else if (c != blank_) {
            r += c;
            anyData = true;
        }
    }
    return anyData ? r : QString();
}

} // namespace vek::data
