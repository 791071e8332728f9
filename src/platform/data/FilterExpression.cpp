/*
 * Turns a filter text into a tree of predicates and tests that tree against the current values of
 * a dataset's fields. The text is tokenized whole, then a recursive-descent parser builds the
 * nodes, with OR binding loosest, then AND, then NOT and parentheses, then single predicates.
 * Field names stay plain text until bind() walks the tree and resolves them to Field pointers, so
 * bind() must run before the first evaluation. Evaluation reads the values through those pointers,
 * so it follows the dataset's current record without parsing again. Malformed text throws from
 * parse(), so no partial tree gets out.
 */
#include "platform/data/FilterExpression.h"

#include "platform/core/Exception.h"
#include "platform/data/DataSet.h"
#include "platform/sql/JetSql.h"
#include "platform/sql/Values.h"

#include <QRegularExpression>
#include <QVariant>
#include <vector>

namespace vek::data {

FilterExpression::~FilterExpression() = default;

namespace filterimpl {

enum class Tok { Ident, String, Number, Date, Op, LParen, RParen, Comma, End };

struct Token {
    Tok kind;
    QString text;
    // The converted value of a literal. For an identifier it is a marker: null when the word is
    // bare, "[]" when it stood in brackets, which lets [AND] or [NULL] be a field name instead of
    // a keyword.
    QVariant value;
};

Exception syntaxError(const QString &text)
{
    return Exception(QStringLiteral("Expressão de filtro inválida: %1").arg(text));
}

std::vector<Token> tokenize(const QString &text)
{
    std::vector<Token> out;
    const int n = int(text.size());
    int i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString s;
            ++i;
            for (;;) {
                if (i >= n)
                    throw syntaxError(text);
                // Only the kind of quote that opened the literal closes it; doubled, it stands for
                // itself, so 'D''Or' reads as D'Or.
                if (text[i] == c) {
                    if (i + 1 < n && text[i + 1] == c) {
                        s += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                s += text[i++];
            }
            out.push_back({Tok::String, s, s});
        } else if (c == QLatin1Char('#')) {
            // The date between the marks is checked here, so an impossible one is refused at parse
            // time and not at the first comparison.
            const int close = int(text.indexOf(QLatin1Char('#'), i + 1));
            if (close < 0)
                throw syntaxError(text);
            const vek::sql::JetDate d = vek::sql::parseJetDate(text.mid(i + 1, close - i - 1));
            if (!d.valid)
                throw syntaxError(text);
            out.push_back({Tok::Date, text.mid(i, close - i + 1), QDate(d.year, d.month, d.day)});
            i = close + 1;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && text[i + 1].isDigit())
                   || (c == QLatin1Char('-') && i + 1 < n && (text[i + 1].isDigit() || text[i + 1] == QLatin1Char('.'))
                       && (out.empty() || out.back().kind == Tok::Op || out.back().kind == Tok::LParen
                           || out.back().kind == Tok::Comma || (out.back().kind == Tok::Ident && out.back().value.isNull()
                                                                && QStringLiteral("AND OR NOT IN").split(QLatin1Char(' ')).contains(out.back().text.toUpper()))))) {
            // A minus gets here only at the start of the text or after an operator, "(", "," or a
            // bare AND, OR, NOT or IN. After a field or a literal it ends in the syntax error
            // below, since the grammar has no arithmetic. The scan starts one character on because
            // the first may be that minus.
            int j = i + 1;
            while (j < n && (text[j].isDigit() || text[j] == QLatin1Char('.')))
                ++j;
            bool ok = false;
            const double d = text.mid(i, j - i).toDouble(&ok);
            if (!ok)
                throw syntaxError(text);
            out.push_back({Tok::Number, text.mid(i, j - i), d});
            i = j;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            // Points belong to a bare name, so a qualified name such as t.campo is one identifier.
            int j = i;
            while (j < n && (text[j].isLetterOrNumber() || text[j] == QLatin1Char('_') || text[j] == QLatin1Char('.')))
                ++j;
            out.push_back({Tok::Ident, text.mid(i, j - i), {}});
            i = j;
        } else if (c == QLatin1Char('[')) {
            const int close = int(text.indexOf(QLatin1Char(']'), i + 1));
            if (close < 0)
                throw syntaxError(text);
            // The text up to the first "]" is taken as it stands, spaces included; the value marks
            // the name as bracketed.
            out.push_back({Tok::Ident, text.mid(i + 1, close - i - 1), QStringLiteral("[]")});
            i = close + 1;
        } else if (c == QLatin1Char('(')) {
            out.push_back({Tok::LParen, QStringLiteral("("), {}});
            ++i;
        } else if (c == QLatin1Char(')')) {
            out.push_back({Tok::RParen, QStringLiteral(")"), {}});
            ++i;
        } else if (c == QLatin1Char(',')) {
            out.push_back({Tok::Comma, QStringLiteral(","), {}});
            ++i;
        } else if (QStringLiteral("=<>!").contains(c)) {
            // "<" pairs with ">" or "=", while ">" and "!" pair only with "=". Thus "=<" becomes
            // two operators, and the parser refuses the second where it wants an operand.
            QString op(c);
            if (i + 1 < n && ((c == QLatin1Char('<') && (text[i + 1] == QLatin1Char('>') || text[i + 1] == QLatin1Char('=')))
                              || ((c == QLatin1Char('>') || c == QLatin1Char('!')) && text[i + 1] == QLatin1Char('='))))
                op += text[i + 1];
            if (op == QLatin1String("!"))
                throw syntaxError(text);
            // "!=" is stored as "<>", so the parser and Compare know one spelling. The advance
            // below still fits, as op keeps the two characters read.
            out.push_back({Tok::Op, op == QLatin1String("!=") ? QStringLiteral("<>") : op, {}});
            i += int(op.size());
        } else {
            throw syntaxError(text);
        }
    }
    // The parser looks at the next token without a bounds check and relies on this End mark. Any
    // path that consumes End throws, so the position cannot run past it.
    out.push_back({Tok::End, QString(), {}});
    return out;
}

// One side of a predicate: a field or a literal. With isField false and an invalid literal it
// stands for NULL. For a field, value() and type() need bind() to have run.
struct Operand {
    bool isField = false;
    QString name;
    // Borrowed from the dataset, which has to keep the field alive for as long as the tree is
    // evaluated.
    const Field *field = nullptr;
    QVariant literal;

    void bind(const DataSet &ds)
    {
        if (isField)
            field = &ds.fieldByName(name);
    }
    QVariant value() const { return isField ? field->value() : literal; }
    // A literal reports Unknown, which leaves the choice of type to the other side.
    FieldType type() const { return isField ? field->dataType() : FieldType::Unknown; }
};

struct Node {
    virtual ~Node() = default;
    virtual void bind(const DataSet &ds) = 0;
    virtual bool eval() const = 0;
};

// A run of terms joined by one operator: "a AND b AND c" is one node, so a
// long filter is a wide tree, never a deep one.
struct Logic : Node {
    bool isAnd;
    std::vector<std::unique_ptr<Node>> terms;
    Logic(bool isAnd, std::vector<std::unique_ptr<Node>> terms) : isAnd(isAnd), terms(std::move(terms)) {}
    void bind(const DataSet &ds) override
    {
        for (const auto &t : terms)
            t->bind(ds);
    }
    bool eval() const override
    {
        // Stops at the first term that settles the result: a false one in an AND, a true one in an
        // OR. With isAnd true, a term giving false differs from isAnd and the node returns false;
        // if no term differs, the result is isAnd itself.
        for (const auto &t : terms)
            if (t->eval() != isAnd)
                return !isAnd;
        return isAnd;
    }
};

// Logic here has two values, with no "unknown" as in SQL: a comparison that is false because its
// field is null becomes true under NOT.
struct Not : Node {
    std::unique_ptr<Node> a;
    explicit Not(std::unique_ptr<Node> a) : a(std::move(a)) {}
    void bind(const DataSet &ds) override { a->bind(ds); }
    bool eval() const override { return !a->eval(); }
};

// The two sides in the type of the field among them; false when either cannot be read so.
bool sameTypeValues(const Operand &l, const Operand &r, QVariant &a, QVariant &b, FieldType &type)
{
    // With a field on both sides the left one decides the type.
    type = l.isField ? l.type() : r.type();
    a = l.value();
    b = r.value();
    // No side offers a type, as between two literals. Two numbers compare as numbers, so 1 = 1.0
    // holds; any other pair compares as text.
    if (type == FieldType::Unknown) {
        const bool numbers = a.typeId() == QMetaType::Double && b.typeId() == QMetaType::Double;
        type = numbers ? FieldType::Float : FieldType::String;
    }
    // A value that cannot be read in the chosen type, such as 'abc' against a numeric field, makes
    // the pair incomparable instead of stopping the whole filter with an exception.
    try {
        a = coerceValue(a, type);
        b = coerceValue(b, type);
    } catch (const ConvertError &) {
        return false;
    }
    // Tested after the conversion, so a value that is null only once converted counts as null too.
    return !vek::sql::isNull(a) && !vek::sql::isNull(b);
}

struct Compare : Node {
    QString op;
    Operand l, r;
    void bind(const DataSet &ds) override
    {
        l.bind(ds);
        r.bind(ds);
    }
    bool eval() const override
    {
        QVariant a, b;
        FieldType type;
        // A null or unreadable side fails every operator, "<>" included: campo <> 5 does not
        // select records where campo is null.
        if (!sameTypeValues(l, r, a, b, type))
            return false;
        const int c = compareValues(a, b, type);
        if (op == QLatin1String("="))
            return c == 0;
        if (op == QLatin1String("<>"))
            return c != 0;
        if (op == QLatin1String("<"))
            return c < 0;
        if (op == QLatin1String(">"))
            return c > 0;
        if (op == QLatin1String("<="))
            return c <= 0;
        // Only ">=" is left, since the tokenizer produces no operator beyond the ones tested
        // above.
        return c >= 0;
    }
};

struct IsNull : Node {
    Operand a;
    bool negate = false;
    void bind(const DataSet &ds) override { a.bind(ds); }
    // The inequality flips the result when negate is set: for IS NOT NULL on a null value, true !=
    // true gives false.
    bool eval() const override { return vek::sql::isNull(a.value()) != negate; }
};

struct Like : Node {
    Operand a;
    QRegularExpression re;
    bool negate = false;
    void bind(const DataSet &ds) override { a.bind(ds); }
    bool eval() const override
    {
        const QVariant v = a.value();
        // Null fails both LIKE and NOT LIKE, so this test must come before negate is applied.
        if (vek::sql::isNull(v))
            return false;
        return re.match(v.toString()).hasMatch() != negate;
    }
};

struct In : Node {
    Operand a;
    std::vector<Operand> items;
    bool negate = false;
    void bind(const DataSet &ds) override
    {
        a.bind(ds);
        for (auto &i : items)
            i.bind(ds);
    }
    bool eval() const override
    {
        // Each item is compared in a type chosen for its own pair, and the first match decides. A
        // null or unreadable item just does not match, so a null field gives false for IN and true
        // for NOT IN.
        for (const Operand &i : items) {
            QVariant x, y;
            FieldType type;
            if (sameTypeValues(a, i, x, y, type) && compareValues(x, y, type) == 0)
                return !negate;
        }
        return negate;
    }
};

// Holds one text for one pass: pos_ points at the next unread token, and each rule leaves it just
// after what it consumed. Tokenizing happens in the constructor, so that too can throw a syntax
// error.
class Parser {
public:
    explicit Parser(const QString &text) : text_(text), toks_(tokenize(text)) {}

    std::unique_ptr<Node> parseAll()
    {
        auto n = orExpr();
        // A rule stops at the first token it cannot use. In "a = 1 b = 2" the first comparison
        // parses well and the leftover b is caught only here.
        if (peek().kind != Tok::End)
            throw syntaxError(text_);
        return n;
    }

private:
    const Token &peek() const { return toks_[pos_]; }
    Token take() { return toks_[pos_++]; }
    // Only looks; the caller moves pos_ on. Bracketed identifiers carry a value and so do not
    // match.
    bool keyword(const char *k) const
    {
        return peek().kind == Tok::Ident && peek().value.isNull()
            && peek().text.compare(QLatin1String(k), Qt::CaseInsensitive) == 0;
    }
    void expect(Tok k)
    {
        if (peek().kind != k)
            throw syntaxError(text_);
        ++pos_;
    }

    std::unique_ptr<Node> orExpr() { return logic(false); }
    std::unique_ptr<Node> andExpr() { return logic(true); }
    // The terms of an OR are AND runs and the terms of an AND come from notExpr(), which gives the
    // precedence: a OR b AND c becomes OR(a, AND(b, c)). A lone term is returned as it is, without
    // a Logic node around it.
    std::unique_ptr<Node> logic(bool isAnd)
    {
        auto n = isAnd ? notExpr() : andExpr();
        if (!keyword(isAnd ? "AND" : "OR"))
            return n;
        std::vector<std::unique_ptr<Node>> terms;
        terms.push_back(std::move(n));
        while (keyword(isAnd ? "AND" : "OR")) {
            ++pos_;
            terms.push_back(isAnd ? notExpr() : andExpr());
        }
        return std::make_unique<Logic>(isAnd, std::move(terms));
    }
    // "NOT" and "(" nest; beyond this depth the text is refused before the
    // recursion can exhaust the stack.
    static constexpr int MaxDepth = 200;
    std::unique_ptr<Node> notExpr()
    {
        // Worked out before any token is consumed, because both tests look at the current one.
        // depth_ grows only when this is true, which is why the predicate branch may return
        // without lowering it.
        const bool nests = keyword("NOT") || peek().kind == Tok::LParen;
        if (nests && ++depth_ > MaxDepth)
            throw Exception(QStringLiteral("Expressão de filtro inválida: aninhada em mais de %1 níveis.").arg(MaxDepth));
        std::unique_ptr<Node> n;
        if (keyword("NOT")) {
            ++pos_;
            // The recursion takes one NOT-level term, so NOT a = 1 AND b = 2 negates only the
            // first comparison.
            n = std::make_unique<Not>(notExpr());
        } else if (peek().kind == Tok::LParen) {
            ++pos_;
            // A parenthesis opens a whole condition, not an operand, so (a) = 1 is refused: after
            // a the parser wants an operator and finds ")".
            n = orExpr();
            expect(Tok::RParen);
        } else {
            return predicate();
        }
        // Gives the level back, so the limit counts nesting and not groups in sequence: (a = 1)
        // AND (b = 2) reaches depth 1 only.
        --depth_;
        return n;
    }
    Operand operand()
    {
        Operand o;
        const Token t = take();
        switch (t.kind) {
        case Tok::String: case Tok::Number: case Tok::Date:
            o.literal = t.value;
            return o;
        case Tok::Ident:
            // The bare word NULL yields the untouched operand, the form isNullLiteral()
            // recognizes.
            if (t.value.isNull() && t.text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
                return o;
            if (t.value.isNull() && t.text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0) {
                o.literal = true;
                return o;
            }
            if (t.value.isNull() && t.text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) {
                o.literal = false;
                return o;
            }
            // Any other identifier is taken as a field name; whether the field exists shows only
            // at bind().
            o.isField = true;
            o.name = t.text;
            return o;
        default:
            throw syntaxError(text_);
        }
    }
    // An empty string literal is a valid variant, so '' is not NULL here.
    static bool isNullLiteral(const Operand &o) { return !o.isField && !o.literal.isValid(); }

    std::unique_ptr<Node> predicate()
    {
        Operand left = operand();
        if (keyword("IS")) {
            ++pos_;
            auto n = std::make_unique<IsNull>();
            n->a = left;
            if (keyword("NOT")) {
                ++pos_;
                n->negate = true;
            }
            if (!keyword("NULL"))
                throw syntaxError(text_);
            ++pos_;
            return n;
        }
        bool negate = false;
        // A NOT after the operand becomes a flag on the node, not a Not around it. The two differ
        // on null: nome NOT LIKE 'A*' is false, NOT nome LIKE 'A*' is true.
        if (keyword("NOT")) {
            ++pos_;
            negate = true;
        }
        if (keyword("LIKE")) {
            ++pos_;
            // The pattern must be a quoted literal, since it is compiled once here and not per
            // record.
            const Token p = take();
            if (p.kind != Tok::String)
                throw syntaxError(text_);
            QString re;
            // Both wildcard styles are accepted and everything else is escaped, so 'A*.1?' becomes
            // A.*\.1. with the point kept literal. There is no way to write a wildcard as an
            // ordinary character.
            for (const QChar c : p.text) {
                if (c == QLatin1Char('*') || c == QLatin1Char('%'))
                    re += QLatin1String(".*");
                else if (c == QLatin1Char('?') || c == QLatin1Char('_'))
                    re += QLatin1Char('.');
                else
                    re += QRegularExpression::escape(QString(c));
            }
            auto n = std::make_unique<Like>();
            n->a = left;
            n->negate = negate;
            // Anchoring makes the pattern cover the whole value: 'A*' means starts with A, not
            // contains it. The dot option lets a wildcard run across line breaks in the value.
            n->re = QRegularExpression(QRegularExpression::anchoredPattern(re),
                                       QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
            return n;
        }
        if (keyword("IN")) {
            ++pos_;
            auto n = std::make_unique<In>();
            n->a = left;
            n->negate = negate;
            expect(Tok::LParen);
            // One item is required: for IN () this call meets ")" and throws. Items are full
            // operands, so fields may stand in the list.
            n->items.push_back(operand());
            while (peek().kind == Tok::Comma) {
                ++pos_;
                n->items.push_back(operand());
            }
            expect(Tok::RParen);
            return n;
        }
        // Refuses a NOT followed by neither LIKE nor IN, and also an operand standing alone: a
        // boolean field has to be written as ativo = TRUE.
        if (negate || peek().kind != Tok::Op)
            throw syntaxError(text_);
        const QString op = take().text;
        Operand right = operand();
        // Compare is false whenever a side is null, so equality with NULL must become a null test.
        // The literal may stand on either side; NULL with an ordering operator stays a Compare and
        // is false.
        if ((op == QLatin1String("=") || op == QLatin1String("<>")) && (isNullLiteral(left) || isNullLiteral(right))) {
            auto n = std::make_unique<IsNull>();
            n->a = isNullLiteral(left) ? right : left;
            n->negate = op == QLatin1String("<>");
            return n;
        }
        auto n = std::make_unique<Compare>();
        n->op = op;
        n->l = left;
        n->r = right;
        return n;
    }

    QString text_;
    std::vector<Token> toks_;
    size_t pos_ = 0;
    int depth_ = 0;
};

class Expression : public FilterExpression {
public:
    explicit Expression(std::unique_ptr<Node> root) : root_(std::move(root)) {}
    void bind(const DataSet &ds) override { root_->bind(ds); }
    // The argument is ignored: the fields read are those of the dataset last given to bind().
    bool evaluate(const DataSet &) const override { return root_->eval(); }

private:
    std::unique_ptr<Node> root_;
};

} // namespace filterimpl

// The result is still unbound. The parser may die here because the nodes hold their own copies of
// names and literals.
std::unique_ptr<FilterExpression> FilterExpression::parse(const QString &text)
{
    filterimpl::Parser p(text);
    return std::make_unique<filterimpl::Expression>(p.parseAll());
}

} // namespace vek::data
