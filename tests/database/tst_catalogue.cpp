#include "platform/sql/Loader.h"
#include "platform/sql/Query.h"
#include "platform/sql/Schema.h"
#include "support/QuadrosTeste.h"
#include "support/TestDb.h"

#include <QDir>
#include <QDirIterator>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// What tools/next-id prints for its arguments, as a number (-1 when it fails).
int proximoId(const QStringList &argumentos)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            QStringList{QDir(vek::test::testsDir()).filePath(QStringLiteral("../tools/next-id"))} + argumentos);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return -1;
    bool ok = false;
    const int id = QString::fromUtf8(p.readAllStandardOutput()).trimmed().toInt(&ok);
    return ok ? id : -1;
}

// Writes a file of a fixture data folder.
void escreve(const QString &caminho, const QString &texto)
{
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(texto.toUtf8());
}

// The tables and values of every column of that name holding the value.
QStringList ondeEsta(vek::sql::Connection &c, const QStringList &colunas, qint64 valor)
{
    QStringList onde;
    vek::sql::Query q(c, "SELECT m.name, p.name FROM sqlite_master m, pragma_table_info(m.name) p "
                         "WHERE m.type = 'table'");
    q.exec();
    while (q.next()) {
        if (!colunas.contains(q.value(1).toString(), Qt::CaseInsensitive))
            continue;
        if (c.scalar(QString("SELECT COUNT(*) FROM \"%1\" WHERE \"%2\" = :v").arg(q.value(0).toString(),
                                                                                q.value(1).toString()),
                     {{"v", valor}})
                .toInt()
            > 0)
            onde << q.value(0).toString() + "." + q.value(1).toString();
    }
    return onde;
}


// The string literals of a C++ source, those written one after another (only
// spaces and comments between them) joined as the compiler joins them; raw
// strings as written. `codigo`, when given, receives the source with every
// comment and literal blanked out, so that brackets and commas in them do
// not count.
QStringList Literais(const QString &fonte, QString *codigo = nullptr)
{
    QStringList r;
    QString atual;
    bool aberto = false;
    if (codigo)
        *codigo = fonte;
    const auto apaga = [&](qsizetype de, qsizetype ate) {
        if (codigo)
            for (qsizetype k = de; k < qMin(ate, codigo->size()); ++k)
                if ((*codigo)[k] != QLatin1Char('\n'))
                    (*codigo)[k] = QLatin1Char(' ');
    };
    const auto fecha = [&] {
        if (aberto)
            r << atual;
        atual.clear();
        aberto = false;
    };
    const qsizetype n = fonte.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = fonte[i];
        const QChar antes = i > 0 ? fonte[i - 1] : QChar();
        if (fonte.mid(i, 2) == QLatin1String("//")) {
            const qsizetype fim = fonte.indexOf(QLatin1Char('\n'), i);
            apaga(i, fim < 0 ? n : fim);
            i = fim < 0 ? n : fim;
        } else if (fonte.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype fim = fonte.indexOf(QLatin1String("*/"), i + 2);
            apaga(i, fim < 0 ? n : fim + 2);
            i = fim < 0 ? n : fim + 2;
        } else if (c == QLatin1Char('R') && i + 1 < n && fonte[i + 1] == QLatin1Char('"')
                   && !(antes.isLetterOrNumber() || antes == QLatin1Char('_'))) {
            const qsizetype abre = fonte.indexOf(QLatin1Char('('), i + 2);
            if (abre < 0)
                break;
            const QString fim = QLatin1Char(')') + fonte.mid(i + 2, abre - i - 2) + QLatin1Char('"');
            const qsizetype ate = fonte.indexOf(fim, abre + 1);
            if (ate < 0)
                break;
            atual += fonte.mid(abre + 1, ate - abre - 1);
            aberto = true;
            apaga(i, ate + fim.size());
            i = ate + fim.size();
        } else if (c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            for (; j < n && fonte[j] != QLatin1Char('"') && fonte[j] != QLatin1Char('\n'); ++j) {
                if (fonte[j] == QLatin1Char('\\') && j + 1 < n)
                    ++j;
                atual += fonte[j] == QLatin1Char('n') && fonte[j - 1] == QLatin1Char('\\') ? QChar('\n') : fonte[j];
            }
            aberto = true;
            apaga(i, j + 1);
            i = j + 1;
        } else if (c == QLatin1Char('\'') && !antes.isLetterOrNumber()) { // a character, not a digit separator
            fecha();
            qsizetype j = i + 1;
            while (j < n && fonte[j] != QLatin1Char('\'') && fonte[j] != QLatin1Char('\n'))
                j += fonte[j] == QLatin1Char('\\') ? 2 : 1;
            apaga(i, j + 1);
            i = j + 1;
        } else {
            if (!c.isSpace())
                fecha();
            ++i;
        }
    }
    fecha();
    return r;
}

// The values of one parenthesised row of an INSERT, from the parenthesis at
// `de`; `de` moves past it.
QStringList ValoresLinha(const QString &sql, qsizetype &de)
{
    QStringList valores{QString()};
    int nivel = 0;
    bool texto = false;
    for (qsizetype i = de; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\''))
            texto = !texto;
        if (!texto && c == QLatin1Char('(') && ++nivel == 1)
            continue;
        if (!texto && c == QLatin1Char(')') && --nivel == 0) {
            de = i + 1;
            return valores;
        }
        if (!texto && nivel == 1 && c == QLatin1Char(','))
            valores << QString();
        else
            valores.last() += c;
    }
    de = sql.size();
    return valores;
}

using Colunas = std::function<QStringList(const QString &)>;

const QRegularExpression &Insercao()
{
    static const QRegularExpression r(
        QStringLiteral("INSERT\\s+(?:OR\\s+\\w+\\s+)?INTO\\s+(\\w+)\\s*(?:\\(([^)]*)\\))?\\s*VALUES\\s*"),
        QRegularExpression::CaseInsensitiveOption);
    return r;
}

// The elements of a bracketed list of code (comments and literals blanked)
// from its opening bracket at `de`, split at its own commas and trimmed;
// `de` moves past the closing bracket. In a declaration `angulos` takes "<"
// and ">" for brackets (template arguments); in a call they may compare.
QStringList Elementos(const QString &codigo, qsizetype &de, bool angulos = false)
{
    QStringList r{QString()};
    int nivel = 0;
    for (qsizetype i = de; i < codigo.size(); ++i) {
        const QChar c = codigo[i];
        if (QStringView(u"({[").contains(c) || (angulos && c == QLatin1Char('<'))) {
            if (++nivel == 1)
                continue;
        } else if (QStringView(u")}]").contains(c) || (angulos && c == QLatin1Char('>'))) {
            if (--nivel == 0) {
                de = i + 1;
                for (QString &e : r)
                    e = e.trimmed();
                return r.size() == 1 && r.first().isEmpty() ? QStringList() : r;
            }
        } else if (nivel == 1 && c == QLatin1Char(',')) {
            r << QString();
            continue;
        }
        r.last() += c;
    }
    de = codigo.size();
    return {};
}

// A declaration's type and name ("const Regra &r", "int regId = 0").
std::pair<QString, QString> Declaracao(QString d)
{
    if (const qsizetype igual = d.indexOf(QLatin1Char('=')); igual >= 0)
        d.truncate(igual);
    if (const qsizetype chave = d.indexOf(QLatin1Char('{')); chave >= 0)
        d.truncate(chave);
    static const QRegularExpression nome(QStringLiteral("(\\w+)\\s*$"));
    const QRegularExpressionMatch m = nome.match(d);
    if (!m.hasMatch())
        return {};
    return {d.left(m.capturedStart()).trimmed(), m.captured(1)};
}

// An integer declared under a name the tests give a rule id (regId, regra, id).
bool IdDeRegra(const QString &tipo, const QString &nome)
{
    static const QRegularExpression inteiro(
        QStringLiteral("\\b(?:int|long|short|unsigned|qint\\d+|quint\\d+|qlonglong|qsizetype|u?int\\d+_t)\\b"));
    static const QRegularExpression regra(QStringLiteral("^(?:reg\\w*|id)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return inteiro.match(tipo).hasMatch() && regra.match(nome).hasMatch();
}

// The place, among the data members of a record type the source defines,
// of its integer member named for a rule id; -1 when there is none.
int MembroRegra(const QString &codigo, const QString &tipo)
{
    const QRegularExpression definicao(
        QStringLiteral("\\b(?:struct|class)\\s+%1\\s*(?:final\\s*)?\\{").arg(QRegularExpression::escape(tipo)));
    const QRegularExpressionMatch m = definicao.match(codigo);
    if (!m.hasMatch())
        return -1;
    int nivel = 0, membro = 0;
    QString atual;
    for (qsizetype i = m.capturedEnd(); i < codigo.size(); ++i) {
        const QChar c = codigo[i];
        if (c == QLatin1Char('{') || c == QLatin1Char('(')) {
            ++nivel;
        } else if (c == QLatin1Char('}') || c == QLatin1Char(')')) {
            if (nivel-- == 0)
                break;
            if (nivel == 0 && c == QLatin1Char('}') && atual.contains(QLatin1Char('('))) {
                atual.clear(); // a member function's body ends here
                continue;
            }
        } else if (nivel == 0 && c == QLatin1Char(';')) {
            const QString d = atual.trimmed();
            atual.clear();
            if (d.isEmpty() || d.contains(QLatin1Char('(')) || d.startsWith(QLatin1String("static"))
                || d.startsWith(QLatin1String("using")))
                continue;
            const auto [t, n] = Declaracao(d);
            if (IdDeRegra(t, n))
                return membro;
            ++membro;
            continue;
        }
        atual += c;
    }
    return -1;
}

// A helper of the tests that inserts rule rows from its arguments: calls of
// `nome` give the rule id as argument `argumento`, or, when `tipo` is named,
// as member `membro` of the record of that type given there.
struct EscritorRegra {
    QString nome;
    qsizetype argumento = -1;
    QString tipo;
    int membro = -1;
};

// The helpers a source defines that insert into REGRAS (or a table with a
// REGID column) and take the id as an integer named for it, or inside a
// record of a type the source defines.
QList<EscritorRegra> EscritoresRegras(const QString &fonte, const Colunas &colunas)
{
    QString codigo;
    Literais(fonte, &codigo);
    static const QRegularExpression nomeado(QStringLiteral("\\b(\\w+)\\s*\\("));
    static const QRegularExpression corpo(QStringLiteral("^\\s*(?:const\\s*)?(?:noexcept\\s*)?(?:override\\s*)?\\{"));
    static const QRegularExpression registro(QStringLiteral("^(?:const\\s+)?([\\w:]+)\\s*&?$"));
    static const QStringList palavras{"if", "for", "while", "switch", "catch", "return", "sizeof", "decltype"};
    QList<EscritorRegra> r;
    for (QRegularExpressionMatchIterator it = nomeado.globalMatch(codigo); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (palavras.contains(m.captured(1)))
            continue;
        qsizetype de = m.capturedEnd() - 1;
        Elementos(codigo, de);
        const QRegularExpressionMatch c = corpo.match(codigo.mid(de, 64));
        if (!c.hasMatch())
            continue;
        qsizetype fim = de + c.capturedEnd() - 1;
        const qsizetype inicio = fim;
        Elementos(codigo, fim);
        bool insere = false;
        for (const QString &sql : Literais(fonte.mid(inicio, fim - inicio)))
            for (QRegularExpressionMatchIterator i = Insercao().globalMatch(sql); i.hasNext() && !insere;) {
                const QString tabela = i.next().captured(1);
                insere = tabela.compare(QLatin1String("REGRAS"), Qt::CaseInsensitive) == 0
                         || colunas(tabela).contains(QLatin1String("REGID"), Qt::CaseInsensitive);
            }
        if (!insere)
            continue;
        qsizetype parametros = m.capturedEnd() - 1;
        const QStringList declaracoes = Elementos(codigo, parametros, true);
        for (qsizetype k = 0; k < declaracoes.size(); ++k) {
            const auto [tipo, nome] = Declaracao(declaracoes[k]);
            if (IdDeRegra(tipo, nome)) {
                r << EscritorRegra{m.captured(1), k, {}, -1};
                break;
            }
            const QRegularExpressionMatch t = registro.match(tipo);
            const QString daRegra = t.hasMatch() ? t.captured(1).section(QLatin1String("::"), -1) : QString();
            if (const int membro = daRegra.isEmpty() ? -1 : MembroRegra(codigo, daRegra); membro >= 0) {
                r << EscritorRegra{m.captured(1), k, daRegra, membro};
                break;
            }
        }
    }
    return r;
}

// The rule ids the literal arguments of the helpers' calls give, and those
// of every record of a helper's type written out in the source (a table of
// cases hands them on).
QList<qint64> RegrasDosAjudantes(const QString &codigo, const QList<EscritorRegra> &escritores)
{
    static const QRegularExpression inteiro(QStringLiteral("^(\\d+)$"));
    QList<qint64> ids;
    const auto toma = [&](const QString &valor) {
        if (const QRegularExpressionMatch v = inteiro.match(valor); v.hasMatch())
            ids << v.captured(1).toLongLong();
    };
    for (const EscritorRegra &e : escritores) {
        const QRegularExpression chamada(QStringLiteral("\\b%1\\s*\\(").arg(e.nome));
        for (QRegularExpressionMatchIterator it = chamada.globalMatch(codigo); it.hasNext();) {
            qsizetype de = it.next().capturedEnd() - 1;
            const QString argumento = Elementos(codigo, de).value(e.argumento);
            if (e.tipo.isEmpty()) {
                toma(argumento);
            } else if (argumento.startsWith(QLatin1Char('{'))) {
                qsizetype chave = 0;
                toma(Elementos(argumento, chave).value(e.membro));
            }
        }
        if (e.tipo.isEmpty())
            continue;
        const QRegularExpression registro(QStringLiteral("\\b%1\\s*(?:\\w+\\s*)?(?:=\\s*)?(?=\\{)").arg(e.tipo));
        for (QRegularExpressionMatchIterator it = registro.globalMatch(codigo); it.hasNext();) {
            qsizetype chave = it.next().capturedEnd();
            toma(Elementos(codigo, chave).value(e.membro));
        }
    }
    return ids;
}

// The rule ids a test source writes: the REGID of each row its SQL inserts
// (in the column listed, or in the table's own order when none is), those it
// compares REGID with, those it registers a programmed rule under, and those
// it gives a helper that inserts rules, its own or one of `deFora` (the
// helpers the shared headers define). `colunas` gives a table's columns in order.
QList<qint64> RegrasEscritas(const QString &fonte, const Colunas &colunas, const QList<EscritorRegra> &deFora = {})
{
    QList<qint64> ids;
    const QRegularExpression comparacao(QStringLiteral("\\bREGID\\s*(?:=\\s*(\\d+)\\b|IN\\s*\\(([\\d,\\s]+)\\))"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression inteiro(QStringLiteral("^\\s*(\\d+)\\s*$"));
    QString codigo;
    for (const QString &sql : Literais(fonte, &codigo)) {
        for (QRegularExpressionMatchIterator it = Insercao().globalMatch(sql); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            QStringList nomes;
            if (m.hasCaptured(2))
                for (const QString &nome : m.captured(2).split(QLatin1Char(',')))
                    nomes << nome.trimmed();
            else
                nomes = colunas(m.captured(1));
            qsizetype coluna = -1;
            for (qsizetype k = 0; k < nomes.size() && coluna < 0; ++k)
                if (nomes[k].compare(QLatin1String("REGID"), Qt::CaseInsensitive) == 0)
                    coluna = k;
            if (coluna < 0)
                continue;
            qsizetype de = m.capturedEnd();
            while (de < sql.size() && sql[de] == QLatin1Char('(')) {
                const QStringList valores = ValoresLinha(sql, de);
                const QRegularExpressionMatch v = inteiro.match(valores.value(coluna));
                if (v.hasMatch())
                    ids << v.captured(1).toLongLong();
                while (de < sql.size() && sql[de].isSpace())
                    ++de;
                if (de >= sql.size() || sql[de] != QLatin1Char(','))
                    break;
                ++de;
                while (de < sql.size() && sql[de].isSpace())
                    ++de;
            }
        }
        for (QRegularExpressionMatchIterator it = comparacao.globalMatch(sql); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            for (const QString &id : (m.hasCaptured(1) ? m.captured(1) : m.captured(2)).split(QLatin1Char(',')))
                if (!id.trimmed().isEmpty())
                    ids << id.trimmed().toLongLong();
        }
    }
    const QRegularExpression registro(QStringLiteral("REGISTRA_REGRA_PROGRAMADA\\s*\\(\\s*(\\d+)"));
    for (QRegularExpressionMatchIterator it = registro.globalMatch(fonte); it.hasNext();)
        ids << it.next().captured(1).toLongLong();
    return ids + RegrasDosAjudantes(codigo, EscritoresRegras(fonte, colunas) + deFora);
}
} // namespace

class TestCatalogue : public QObject {
    Q_OBJECT
private slots:
    void everyTableIsCatalogued();
    void catalogueRowsAreConsistent();
    void referencesFollowTheInsertOrder();
    void idsLeaveTheTestRange_data();
    void idsLeaveTheTestRange();
    void rulesATestWrites_data();
    void rulesATestWrites();
    void testsMakeUpRulesInTheirRange();
    void nextIdIsFree_data();
    void nextIdIsFree();
    void nextIdReadsEveryFile_data();
    void nextIdReadsEveryFile();
    void shippedDatabases_data();
    void shippedDatabases();
};

void TestCatalogue::everyTableIsCatalogued()
{
    // The example quadro's table too, as the page that adds a return gives it.
    vek::test::TestDb db(vek::test::TestDb::WithExample);
    QStringList tables = vek::sql::tableNames(db.connection());
    QStringList catalogued;
    vek::sql::Query q(db.connection(), "SELECT tabNome FROM bib_Tabelas");
    q.exec();
    while (q.next())
        catalogued << q.value(0).toString();
    std::sort(catalogued.begin(), catalogued.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    QStringList missingRow, missingTable;
    for (const QString &t : tables)
        if (!catalogued.contains(t)) // same spelling: the catalogue names the table as created
            missingRow << t;
    for (const QString &t : catalogued)
        if (!tables.contains(t))
            missingTable << t;
    QVERIFY2(missingRow.isEmpty(), qPrintable("tables without a bib_Tabelas row: " + missingRow.join(", ")));
    QVERIFY2(missingTable.isEmpty(), qPrintable("bib_Tabelas rows without a table: " + missingTable.join(", ")));
}

void TestCatalogue::catalogueRowsAreConsistent()
{
    vek::test::TestDb db(vek::test::TestDb::WithExample);
    vek::sql::Connection &c = db.connection();
    // Monthly and quarterly tables hold company data, never reference rows.
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM bib_Tabelas WHERE tabFixa <> 0 AND (tabMensal <> 0 OR tabTrimestral <> 0)").toInt(), 0);
    // Insert orders are unique, so deletions and copies have one order.
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM (SELECT tabInsertOrder FROM bib_Tabelas WHERE tabInsertOrder IS NOT NULL "
                      "GROUP BY tabInsertOrder HAVING COUNT(*) > 1)").toInt(), 0);
    // A monthly table keyed by month can be emptied month by month.
    vek::sql::Query q(c, "SELECT tabNome FROM bib_Tabelas WHERE tabMensal <> 0");
    q.exec();
    while (q.next()) {
        const QStringList key = vek::sql::primaryKeyColumns(c, q.value(0).toString());
        QVERIFY2(key.contains("mrfMesAno", Qt::CaseInsensitive), qPrintable(q.value(0).toString()));
    }
    // Vertical value tables are flagged as such.
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM bib_Tabelas WHERE tabNome LIKE 'Valores%' AND TABSUPERNORMAL = 0").toInt(), 0);
}

void TestCatalogue::referencesFollowTheInsertOrder()
{
    // Copies walk the insert order up and deletions walk it down: every
    // declared reference names a table whose order comes before its own.
    vek::test::TestDb db(vek::test::TestDb::WithExample);
    vek::sql::Connection &c = db.connection();
    vek::sql::Query q(c, "SELECT m.name, f.\"table\", filho.tabInsertOrder, pai.tabInsertOrder "
                         "FROM sqlite_master m, pragma_foreign_key_list(m.name) f "
                         "LEFT JOIN bib_Tabelas filho ON filho.tabNome = m.name "
                         "LEFT JOIN bib_Tabelas pai ON pai.tabNome = f.\"table\" "
                         "WHERE m.type = 'table'");
    q.exec();
    QStringList erradas;
    int referencias = 0;
    while (q.next()) {
        ++referencias;
        if (q.value(2).isNull() || q.value(3).isNull() || q.value(3).toLongLong() >= q.value(2).toLongLong())
            erradas << q.value(0).toString() + " -> " + q.value(1).toString();
    }
    QVERIFY(referencias > 0);
    QVERIFY2(erradas.isEmpty(), qPrintable(erradas.join(", ")));
    QCOMPARE(c.scalar("PRAGMA foreign_keys").toInt(), 1);
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM pragma_foreign_key_check").toInt(), 0);
}

void TestCatalogue::idsLeaveTheTestRange_data()
{
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<int>("de");
    QTest::addColumn<int>("ate");
    QTest::addColumn<QStringList>("tabelas"); // some of the tables with the column
    QTest::newRow("quadro ids") << "QUAID" << vek::test::PrimeiroQuadroTeste << vek::test::UltimoQuadroTeste
                                << QStringList{"Quadros", "QuadrosMercado", "bib_DefCampos"};
    QTest::newRow("rule ids") << "REGID" << vek::test::PrimeiraRegraTeste << vek::test::UltimaRegraTeste
                              << QStringList{"REGRAS", "QuadrosRegras"};
}

void TestCatalogue::idsLeaveTheTestRange()
{
    QFETCH(QString, coluna);
    QFETCH(int, de);
    QFETCH(int, ate);
    QFETCH(QStringList, tabelas);
    // Every column of the name, in the reference and sample rows.
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    vek::sql::Connection &c = db.connection();
    vek::sql::Query q(c, "SELECT m.name, p.name FROM sqlite_master m, pragma_table_info(m.name) p "
                         "WHERE m.type = 'table' AND p.name = :coluna COLLATE NOCASE ORDER BY m.name");
    q.bind("coluna", coluna);
    q.exec();
    QStringList comColuna, dentro;
    while (q.next()) {
        const QString tabela = q.value(0).toString(), nome = q.value(1).toString();
        comColuna << tabela;
        vek::sql::Query ids(c, QString("SELECT DISTINCT \"%2\" FROM \"%1\" WHERE \"%2\" BETWEEN :de AND :ate")
                                   .arg(tabela, nome));
        ids.bind("de", de).bind("ate", ate);
        ids.exec();
        while (ids.next())
            dentro << tabela + " " + ids.value(0).toString();
    }
    for (const QString &t : tabelas)
        QVERIFY2(comColuna.contains(t), qPrintable(comColuna.join(", ")));
    QVERIFY2(dentro.isEmpty(), qPrintable("ids in the tests' own range: " + dentro.join(", ")));
}

// What the scan of a test source takes for rule ids it writes.
void TestCatalogue::rulesATestWrites_data()
{
    QTest::addColumn<QString>("fonte");
    QTest::addColumn<QString>("cabecalho"); // a shared header whose helpers the source calls
    QTest::addColumn<QList<qint64>>("ids");
    // The ids are put in with arg(), so that this source itself writes none.
    const auto q = [](const char *texto) { return QString::fromUtf8(texto).replace(QLatin1Char('`'), QLatin1Char('"')); };
    QTest::newRow("rows of an insert split over literals, a comment between")
        << q("db.exec(`INSERT INTO REGRAS (REGTIPO, REGID, REGTEXTOOP1) `\n  // the first\n"
             "  `VALUES ('V', %1, 'a, (b)'), ('C', %2, NULL)`);")
               .arg(301)
               .arg(302)
        << QString() << QList<qint64>{301, 302};
    QTest::newRow("an insert without columns, in the table's order")
        << q("`INSERT INTO QuadrosRegras VALUES (34, %1), (35, :id)`").arg(140) << QString() << QList<qint64>{140};
    QTest::newRow("a raw string and a comparison")
        << q("R`(UPDATE REGRAS SET REGTIPO = 'X' WHERE REGID = %1;\nDELETE FROM REGRAS WHERE regid IN (%2, %3))`")
               .arg(13)
               .arg(14)
               .arg(15)
        << QString() << QList<qint64>{13, 14, 15};
    QTest::newRow("a programmed rule registered")
        << QString("REGISTRA_REGRA_PROGRAMADA(%1, Regra);").arg(7) << QString() << QList<qint64>{7};
    QTest::newRow("a helper given the id, literal or not")
        << q("void insereRegra(Db &db, int regId, const QString &tipo, const QStringList &outras = {})\n"
             "{\n    db.exec(QStringLiteral(`INSERT INTO REGRAS (%1) VALUES (%2)`).arg(regId).arg(tipo));\n}\n"
             "void caso(int regra) { insereRegra(*db, %1, `V, (a)`, {`OPCODIGO=','`}); insereRegra(*db, regra, `V`); }")
               .arg(150)
        << QString() << QList<qint64>{150};
    QTest::newRow("a header's helper given a record that holds the id")
        << q("void caso() { insere(c, {`V`, %1}); QTest::newRow(`x`) << Regra{`C`, %2};\n"
             "              Regra r{`D`, %3}; insere(c, r); }")
               .arg(151)
               .arg(152)
               .arg(153)
        << q("struct Regra {\n    QString tipo;\n    QString texto() const { return tipo; }\n    int id = 0;\n};\n"
             "inline void insere(Conexao &c, const Regra &r)\n"
             "{\n    c.execute(`INSERT INTO REGRAS (REGID, REGTIPO) VALUES (:id, :tipo)`, r.id, r.tipo);\n}\n")
        << QList<qint64>{151, 152, 153};
    QTest::newRow("a helper that reads a rule")
        << q("QStringList executa(Conexao &c, int regra)\n"
             "{\n    return c.lista(`SELECT * FROM REGRAS WHERE REGID = :r`, regra);\n}\n"
             "void caso() { executa(c, %1); }")
               .arg(154)
        << QString() << QList<qint64>{};
    QTest::newRow("a table without the column, a separated number, a quote character")
        << q("`INSERT INTO Quadros (QUAID) VALUES (%1)`; int n = 1'000; char c = '`'; `REGID = :r`").arg(300)
        << QString() << QList<qint64>{};
}

void TestCatalogue::rulesATestWrites()
{
    QFETCH(QString, fonte);
    QFETCH(QString, cabecalho);
    QFETCH(QList<qint64>, ids);
    const auto colunas = [](const QString &tabela) {
        return tabela.compare(QLatin1String("QuadrosRegras"), Qt::CaseInsensitive) == 0
                   ? QStringList{QStringLiteral("QUAID"), QStringLiteral("REGID")}
                   : QStringList();
    };
    QCOMPARE(RegrasEscritas(fonte, colunas, EscritoresRegras(cabecalho, colunas)), ids);
}

// A rule a test makes up takes an id of the tests' range: outside it, the
// next rule of the data that takes the id would meet the test's. Every id a
// test source writes is a rule of the data or one of the range.
void TestCatalogue::testsMakeUpRulesInTheirRange()
{
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    vek::sql::Connection &c = db.connection();
    QSet<qint64> dados;
    {
        vek::sql::Query q(c, "SELECT REGID FROM REGRAS");
        q.exec();
        while (q.next())
            dados << q.value(0).toLongLong();
    }
    QHash<QString, QStringList> porTabela;
    const auto colunas = [&](const QString &tabela) {
        const QString chave = tabela.toLower();
        if (!porTabela.contains(chave)) {
            vek::sql::Query q(c, "SELECT name FROM pragma_table_info(:t) ORDER BY cid");
            q.bind("t", tabela);
            q.exec();
            QStringList nomes;
            while (q.next())
                nomes << q.value(0).toString();
            porTabela.insert(chave, nomes);
        }
        return porTabela.value(chave);
    };
    const QDir testes(vek::test::testsDir());
    QDirIterator it(testes.path(), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    QMap<QString, QString> fontes;
    while (it.hasNext()) {
        QFile f(it.next());
        QVERIFY(f.open(QIODevice::ReadOnly));
        fontes.insert(testes.relativeFilePath(f.fileName()), QString::fromUtf8(f.readAll()));
    }
    // A helper a shared header defines is called from other sources.
    QList<EscritorRegra> dosCabecalhos;
    for (auto f = fontes.cbegin(); f != fontes.cend(); ++f) {
        if (f.key().endsWith(QLatin1String(".h")))
            dosCabecalhos += EscritoresRegras(f.value(), colunas);
    }
    QStringList fora;
    for (auto f = fontes.cbegin(); f != fontes.cend(); ++f) {
        QSet<qint64> daFonte;
        for (qint64 id : RegrasEscritas(f.value(), colunas, dosCabecalhos))
            if (!dados.contains(id) && (id < vek::test::PrimeiraRegraTeste || id > vek::test::UltimaRegraTeste))
                daFonte << id;
        QList<qint64> ids(daFonte.begin(), daFonte.end());
        std::sort(ids.begin(), ids.end());
        for (qint64 id : ids)
            fora << f.key() + " " + QString::number(id);
    }
    QVERIFY(fontes.size() > 100);
    QVERIFY2(fora.isEmpty(), qPrintable("rules made up outside the tests' range: " + fora.join(", ")));
}

// tools/next-id gives an id no row of the reference, the sample or the
// example quadro holds, outside the tests' ranges, and one that a new row takes.
void TestCatalogue::nextIdIsFree_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QStringList>("colunas"); // where the id must not stand
    QTest::addColumn<QString>("insere");      // a row that takes it
    QTest::newRow("quadro") << QStringList{"quadro"} << QStringList{"QUAID"}
                            << "INSERT INTO Quadros (QUAID, QUAORDEM, QUANUM, QUANOME) VALUES (:id, :id * 10, 'N', 'Novo')";
    QTest::newRow("report") << QStringList{"report"} << QStringList{"QUAID"}
                            << "INSERT INTO Quadros (QUAID, QUAORDEM, QUANUM, QUANOME) VALUES (:id, :id * 10, 'N', 'Novo')";
    QTest::newRow("field of quadro 204, which has fields") << QStringList{"field", "204"}
                                                           << QStringList{"cmpID", "CMPIDPARCELADE"}
                                                           << "INSERT INTO bib_DefCampos (cmpID, quaID) VALUES (:id, 204)";
    QTest::newRow("rule") << QStringList{"rule"} << QStringList{"REGID"}
                          << "INSERT INTO REGRAS (REGID, REGTIPO) VALUES (:id, 'V')";
    QTest::newRow("insert order of operations") << QStringList{"order", "operations"} << QStringList{"tabInsertOrder"}
                                                << "INSERT INTO bib_Tabelas (tabNome, tabFixa, tabInsertOrder) "
                                                   "VALUES ('Nova', 0, :id)";
}

void TestCatalogue::nextIdIsFree()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QStringList, colunas);
    QFETCH(QString, insere);
    const int id = proximoId(argumentos);
    QVERIFY2(id > 0, qPrintable(argumentos.join(' ')));
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    vek::sql::Connection &c = db.connection();
    vek::sql::createSchema(c, QDir(vek::test::exampleDir()).filePath("schema"));
    vek::sql::loadRows(c, QDir(vek::test::exampleDir()).filePath("reference"));
    QVERIFY2(ondeEsta(c, colunas, id).isEmpty(), qPrintable(QString::number(id) + ": " + ondeEsta(c, colunas, id).join(", ")));
    if (argumentos.first() == "field")
        QCOMPARE(id / 100, 204);
    else if (argumentos.first() == "order")
        QVERIFY(id >= 1000);
    else
        QVERIFY(id < vek::test::PrimeiroQuadroTeste || id > vek::test::UltimoQuadroTeste);
    c.execute(insere, {{"id", id}});
    if (argumentos.first() == "report")
        QCOMPARE(id, proximoId({"quadro"})); // a report is known by its quadro's id
}

// Every file of the folder counts, not only the first of a name: the
// largest id stands in another subsystem's file, or only in the sample; the
// tests' range is skipped.
void TestCatalogue::nextIdReadsEveryFile_data()
{
    QTest::addColumn<QStringList>("arquivos"); // path=contents
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("id");
    const QString quadros = "QUAID,QUAORDEM,QUANUM,QUANOME\n";
    QTest::newRow("the largest quadro in a later file")
        << QStringList{"reference/database/Quadros.csv=" + quadros + "5,50,5,A\n300,3000,9,B\n",
                       "reference/operations/Quadros.csv=" + quadros + "12,120,12,C\n",
                       "reference/plans/Quadros.csv=" + quadros + "367,3670,91,D\n"}
        << QStringList{"quadro"} << 368;
    QTest::newRow("a quadro only the sample names")
        << QStringList{"reference/database/Quadros.csv=" + quadros + "5,50,5,A\n",
                       "sample/2-valores/ValoresX.csv=entCodigo,quaId\n05432,40\n"}
        << QStringList{"quadro"} << 41;
    QTest::newRow("the tests' range skipped")
        << QStringList{"reference/database/Quadros.csv=" + quadros + "8999,89990,1,A\n9500,95000,2,B\n"}
        << QStringList{"quadro"} << 10000;
    QTest::newRow("a rule in the second file")
        << QStringList{"reference/validation/REGRAS.csv=REGID,REGTIPO\n101,V\n",
                       "reference/statistics/REGRAS.csv=REGID,REGTIPO\n5712,E\n"}
        << QStringList{"rule"} << 5713;
    QTest::newRow("a field taken by another quadro")
        << QStringList{"reference/operations/bib_DefCampos.csv=cmpID,quaID\n36801,368\n",
                       "reference/plans/VigenciaCampos.csv=cmpID,CMPIDPARCELADE\n36803,36802\n"}
        << QStringList{"field", "368"} << 36804;
    QTest::newRow("an insert order after the subsystem's last, free everywhere")
        << QStringList{"reference/operations/bib_Tabelas.csv=tabNome,tabInsertOrder\nA,340\nB,1100\nC,1140\n",
                       "reference/plans/bib_Tabelas.csv=tabNome,tabInsertOrder\nD,1141\n"}
        << QStringList{"order", "operations"} << 1142;
}

void TestCatalogue::nextIdReadsEveryFile()
{
    QFETCH(QStringList, arquivos);
    QFETCH(QStringList, argumentos);
    QFETCH(int, id);
    QTemporaryDir dados;
    for (const QString &a : arquivos)
        escreve(dados.filePath(a.section('=', 0, 0)), a.section('=', 1));
    QCOMPARE(proximoId(QStringList{"--data", dados.path()} + argumentos), id);
}

void TestCatalogue::shippedDatabases_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("working database") << "VekInstalacao";
    QTest::newRow("submission template") << "Expt.dat";
}

void TestCatalogue::shippedDatabases()
{
    QFETCH(QString, file);
    const QString path = QDir(vek::test::binDir()).filePath(file);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    vek::sql::Connection c;
    c.open(path);
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM CONSTS").toInt(), 1);
    QCOMPARE(c.scalar("SELECT cntVersaoEsquema FROM CONSTS").toInt(), 6);
    QVERIFY(c.scalar("SELECT cntVersaoTabelasFixas FROM CONSTS").toInt() >= 83);
    QCOMPARE(c.scalar("SELECT cntVersaoExecutavel FROM CONSTS").toDouble(), 2.2);
    QCOMPARE(c.scalar("SELECT cntVersaoCompilacao FROM CONSTS").toInt(), 215);
    QVERIFY(vek::sql::tableExists(c, "ERROS"));
    if (file == "VekInstalacao") {
        QCOMPARE(c.scalar("SELECT COUNT(*) FROM GruposRamos").toInt(), 12);
        QCOMPARE(c.scalar("SELECT MERCODIGO FROM Mercados WHERE MERPREFIXO = '0'").toInt(), 2);
        QVERIFY(c.scalar("SELECT COUNT(*) FROM Operadores").toInt() >= 8);
    } else {
        QCOMPARE(c.scalar("SELECT COUNT(*) FROM bib_Tabelas").toInt(), 0);
        QCOMPARE(c.scalar("SELECT COUNT(*) FROM Entidades").toInt(), 0);
    }
}

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
