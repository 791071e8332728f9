/*
 * Rewrites SQL in the Jet dialect into text that SQLite takes. normalizeJet goes through the
 * source once, left to right, appending to out; strings, bracketed names and comments are taken
 * whole, so that the rules for words and operators do not reach inside them. Date literals between
 * # signs go through parseJetDate and come back as quoted ISO text. Some decisions look back at
 * what out already holds, and a TOP count waits on a stack until its select ends.
 */
#include "platform/sql/JetSql.h"

#include <QDate>
#include <algorithm>
#include <iterator>
#include <QList>
#include <QRegularExpression>
#include <QTime>

namespace vek::sql {

JetDate parseJetDate(const QString &insideRaw)
{
    JetDate r;
    QString inside = insideRaw.simplified();
    // Blanks around the separators: "# 01 / 07 / 2009 #".
    static const QRegularExpression separador(QStringLiteral("\\s*([/-])\\s*"));
    inside.replace(separador, QStringLiteral("\\1"));
    // The \2 demands the same separator twice, so 1/7-2009 does not match. The third number, the
    // time, its seconds and AM/PM may each be absent.
    static const QRegularExpression re(QStringLiteral(
        "^(\\d{1,4})([/-])(\\d{1,4})(?:\\2(\\d{1,4}))?(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*([AaPp][Mm])?)?$"));
    const QRegularExpressionMatch m = re.match(inside);
    if (!m.hasMatch())
        return r;
    const QString a = m.captured(1), b = m.captured(3), c = m.captured(4);
    int y, mo, d;
    if (c.isEmpty()) {
        // m/yyyy: the first day of the month
        if (a.size() > 2 || b.size() < 1)
            return r;
        mo = a.toInt();
        y = b.toInt();
        d = 1;
        // 7/2009 becomes 1 July 2009. 7/09 is refused, as nothing there tells a year from a day.
        if (b.size() != 4)
            return r;
    } else if (b.size() > 2) {
        return r;
    } else if (a.size() == 4) {
        // Four digits in front mean year, month, day, with either separator.
        y = a.toInt();
        mo = b.toInt();
        d = c.toInt();
    } else {
        // Month first is taken with slashes only: 1/7/2009 is 7 January, while 01-07-2009 is
        // refused.
        if (m.captured(2) == QLatin1String("-") || a.size() > 2)
            return r;
        mo = a.toInt();
        d = b.toInt();
        y = c.toInt();
        // Two-digit years turn at 30: 29 gives 2029 and 30 gives 1930. Longer years stand as
        // written.
        if (c.size() <= 2)
            y += y < 30 ? 2000 : 1900;
    }
    // Rejects what the digits alone allow, such as month 13 or 2/30/2009.
    if (!QDate(y, mo, d).isValid())
        return r;
    r.year = y;
    r.month = mo;
    r.day = d;
    if (!m.captured(5).isEmpty()) {
        r.hour = m.captured(5).toInt();
        r.minute = m.captured(6).toInt();
        r.second = m.captured(7).toInt();
        const QString ampm = m.captured(8).toUpper();
        // Twelve is the special hour: 12:30 AM becomes 0:30 and 12:30 PM stays, while 1:05 PM
        // becomes 13:05. An hour already above 12 is kept.
        if (ampm == QLatin1String("PM") && r.hour < 12)
            r.hour += 12;
        if (ampm == QLatin1String("AM") && r.hour == 12)
            r.hour = 0;
        // Returns a fresh JetDate because r already carries the date and the bad time.
        if (!QTime(r.hour, r.minute, r.second).isValid())
            return JetDate();
        // Midnight counts as no time, so isoLiteral then writes a bare date.
        r.hasTime = r.hour || r.minute || r.second;
    }
    r.valid = true;
    return r;
}

namespace {

bool isWordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

QString isoLiteral(const JetDate &d)
{
    // Fixed widths with leading zeros make the order of the texts the order of the dates. 7
    // January 2009 at 1:05 PM gives '2009-01-07 13:05:00'.
    QString s = QStringLiteral("'%1-%2-%3")
                    .arg(d.year, 4, 10, QLatin1Char('0'))
                    .arg(d.month, 2, 10, QLatin1Char('0'))
                    .arg(d.day, 2, 10, QLatin1Char('0'));
    if (d.hasTime)
        s += QStringLiteral(" %1:%2:%3")
                 .arg(d.hour, 2, 10, QLatin1Char('0'))
                 .arg(d.minute, 2, 10, QLatin1Char('0'))
                 .arg(d.second, 2, 10, QLatin1Char('0'));
    return s + QLatin1Char('\'');
}

// Index of the previous non-blank character of out, or -1.
int prevNonBlank(const QString &out)
{
    int i = int(out.size()) - 1;
    while (i >= 0 && out[i].isSpace())
        --i;
    return i;
}

bool sameWord(QStringView word, QLatin1StringView keyword)
{
    return word.size() == keyword.size() && word.compare(keyword, Qt::CaseInsensitive) == 0;
}

// The last word written to out (upper-cased), skipping blanks.
QString lastWord(const QString &out)
{
    // Gives an empty string when out is blank or ends in something other than a letter, digit or
    // underscore, such as a parenthesis.
    int e = prevNonBlank(out);
    int s = e;
    while (s >= 0 && isWordChar(out[s]))
        --s;
    return out.mid(s + 1, e - s).toUpper();
}

} // namespace

QString normalizeJet(const QString &sql)
{
    const QStringView view(sql);
    QString out;
    out.reserve(sql.size() + 16);
    const int n = int(sql.size());
    // One pending LIMIT per parenthesis level (TOP n moves to the end of its select).
    QList<QString> pendingLimit{QString()};
    int i = 0;
    // Each branch must move i past what it has consumed, or the loop would not end.
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'')) {
            int j = i + 1;
            while (j < n) {
                if (sql[j] == QLatin1Char('\'')) {
                    if (j + 1 < n && sql[j + 1] == QLatin1Char('\'')) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // mid() stops at the end of the source, so an unclosed string is copied as far as it
            // goes.
            out += view.mid(i, j - i + 1);
            i = j + 1;
        } else if (c == QLatin1Char('"')) {
            QString content;
            int j = i + 1;
            while (j < n) {
                if (sql[j] == QLatin1Char('"')) {
                    if (j + 1 < n && sql[j + 1] == QLatin1Char('"')) {
                        content += QLatin1Char('"');
                        j += 2;
                        continue;
                    }
                    break;
                }
                content += sql[j];
                ++j;
            }
            // SQLite reads double quotes as a name first, so the text is requoted: "it's ""x"""
            // becomes 'it''s "x"'.
            content.replace(QLatin1Char('\''), QLatin1String("''"));
            out += QLatin1Char('\'') + content + QLatin1Char('\'');
            i = j + 1;
        } else if (c == QLatin1Char('[')) {
            const int close = int(sql.indexOf(QLatin1Char(']'), i + 1));
            const int end = close < 0 ? n - 1 : close;
            out += view.mid(i, end - i + 1);
            i = end + 1;
        } else if (c == QLatin1Char('`')) {
            // A name quoted by identifierLiteral passes as it is, doubled quotes and all.
            int j = i + 1;
            while (j < n) {
                if (sql[j] == QLatin1Char('`')) {
                    if (j + 1 < n && sql[j + 1] == QLatin1Char('`')) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            const int end = j < n ? j : n - 1;
            out += view.mid(i, end - i + 1);
            i = end + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            // Copied whole so that an apostrophe in a comment does not open a string. The newline
            // is left for the next turn.
            const int eol = int(sql.indexOf(QLatin1Char('\n'), i));
            const int end = eol < 0 ? n : eol;
            out += view.mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char('#')) {
            const int close = int(sql.indexOf(QLatin1Char('#'), i + 1));
            // Only a pair of # around a readable date is a literal. Otherwise the single # is
            // copied and scanning resumes right after it.
            const JetDate d = close < 0 ? JetDate() : parseJetDate(sql.mid(i + 1, close - i - 1));
            if (d.valid) {
                out += isoLiteral(d);
                i = close + 1;
            } else {
                out += c;
                ++i;
            }
        } else if (c == QLatin1Char('&')) {
            out += QLatin1String("||");
            ++i;
        } else if (c == QLatin1Char(':') && i + 1 < n && isWordStart(sql[i + 1])) {
            // A parameter is taken with its name, or :NO would come out as :0.
            int j = i + 1;
            while (j < n && isWordChar(sql[j]))
                ++j;
            out += view.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('(')) {
            pendingLimit.append(QString());
            out += c;
            ++i;
        } else if (c == QLatin1Char(')')) {
            // The bottom entry belongs to the outermost statement and stays, even when a closing
            // parenthesis has no partner. (SELECT TOP 1 x FROM t ) becomes (SELECT x FROM t LIMIT
            // 1).
            if (pendingLimit.size() > 1) {
                const QString lim = pendingLimit.takeLast();
                if (!lim.isEmpty()) {
                    while (!out.isEmpty() && out.back().isSpace())
                        out.chop(1);
                    out += QStringLiteral(" LIMIT ") + lim;
                }
            }
            out += c;
            ++i;
        } else if (isWordStart(c) && (i == 0 || !isWordChar(sql[i - 1]))) {
            int j = i;
            while (j < n && isWordChar(sql[j]))
                ++j;
            const QStringView word = view.mid(i, j - i);
            const auto is = [word](const char *keyword) { return sameWord(word, QLatin1StringView(keyword)); };
            // Each word handled below must also be listed here, or it is copied before its branch
            // is reached.
            static const char *const keywords[] = {"TRUE", "YES", "FALSE", "NO", "MOD", "DISTINCTROW",
                                                   "ISNULL", "LEFT", "RIGHT", "TOP", "DELETE"};
            if (std::none_of(std::begin(keywords), std::end(keywords), is)) {
                out += word; // any other word passes as it is
                i = j;
                continue;
            }
            const int pb = prevNonBlank(out);
            // A word next to a dot is part of a name, as in t.Left, and must not be translated.
            const bool qualified = (pb >= 0 && out[pb] == QLatin1Char('.')) || (j < n && sql[j] == QLatin1Char('.'));
            int k = j;
            while (k < n && sql[k].isSpace())
                ++k;
            // The parenthesis tells the function LEFT(x, 2) from the LEFT of a join. Blanks before
            // it are only looked past and get copied on the next turns.
            const bool call = k < n && sql[k] == QLatin1Char('(');
            if (qualified) {
                out += word;
            } else if (is("TRUE") || is("YES")) {
                // Jet's true is -1, not the 1 that SQLite gives for TRUE.
                out += QLatin1String("-1");
            } else if (is("FALSE") || is("NO")) {
                out += QLatin1String("0");
            } else if (is("MOD")) {
                out += QLatin1Char('%');
            } else if (is("DISTINCTROW")) {
                out += QLatin1String("DISTINCT");
            } else if (call && (is("ISNULL") || is("LEFT") || is("RIGHT"))) {
                out += QLatin1Char('[') + word.toString().toUpper() + QLatin1Char(']');
            } else if (is("TOP")) {
                const QString prev = lastWord(out);
                static const QRegularExpression num(QStringLiteral("^\\s+(\\d+)\\b"));
                const QRegularExpressionMatch m = num.match(sql.mid(j));
                // Because the previous word is read from out, SELECT DISTINCTROW TOP 5 passes too:
                // DISTINCT is what was written. Without a number after it, or elsewhere, TOP stays
                // an ordinary word.
                if ((prev == QLatin1String("SELECT") || prev == QLatin1String("DISTINCT")) && m.hasMatch()) {
                    pendingLimit.last() = m.captured(1);
                    // drop "TOP n" and the blank before it
                    while (!out.isEmpty() && out.back().isSpace())
                        out.chop(1);
                    j += int(m.capturedLength(0));
                } else {
                    out += word;
                }
            } else if (is("DELETE")) {
                out += word;
                static const QRegularExpression star(QStringLiteral("^\\s*\\*(?=\\s*FROM\\b)"),
                                                     QRegularExpression::CaseInsensitiveOption);
                // DELETE * FROM t becomes DELETE FROM t; a star not followed by FROM is left
                // alone.
                const QRegularExpressionMatch m = star.match(sql.mid(j));
                if (m.hasMatch())
                    j += int(m.capturedLength(0));
            } else {
                out += word;
            }
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    // The outermost count goes in before trailing blanks and semicolons: SELECT TOP 5 a FROM t;
    // becomes SELECT a FROM t LIMIT 5; with the semicolon still last.
    if (!pendingLimit.isEmpty() && !pendingLimit.first().isEmpty()) {
        int end = int(out.size());
        while (end > 0 && (out[end - 1].isSpace() || out[end - 1] == QLatin1Char(';')))
            --end;
        out.insert(end, QStringLiteral(" LIMIT ") + pendingLimit.first());
    }
    return out;
}

} // namespace vek::sql
