// The asset lines: which master page lists which line, the numbering of new
// lines, deleting one line, and finding a line or a quadro 21 row again.

#include "assets/LinhasBens.h"
#include "database/NovoMesCopias.h"
#include "frame/Global.h"
#include "platform/data/DataSet.h"
#include "support/Referencia.h"
#include "support/TestDb.h"

#include <QtTest>

namespace {

// The same month that init sets as the reference, so rows dated 2010-01-01 are the current ones.
const QDate Janeiro(2010, 1, 1);

// Walks the whole dataset from its first row and keeps the query's order, so a comparison also
// checks the sorting. The dataset is left at its end.
QList<int> Ids(vek::data::DataSet &d)
{
    QList<int> r;
    for (d.first(); !d.eof(); d.next())
        r << int(d.fieldByName(QStringLiteral("bmvID")).asInteger());
    return r;
}

} // namespace

// Each test and data row gets a new database and the same reference, company 01234 in January
// 2010. The tests read that reference through EmpresaAtual and MesAnoAtual, bind it to the queries
// of LinhasBens and compare the rows that come back.
class TestLinhasBens : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listas_data();
    void listas();
    void numeracao_data();
    void numeracao();
    void gravaNumeraNaTransacao();
    void exclusaoGuardaVizinhas();
    void localizaQuadro21();
    void textos_data();
    void textos();
    void quotasDeDerivativosCopiadas();

private:
    std::unique_ptr<vek::test::TestDb> db;
};

void TestLinhasBens::init()
{
    db = std::make_unique<vek::test::TestDb>();
    // The reference is global and one test changes the company, so it is set again before each
    // test.
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = Janeiro});
}

void TestLinhasBens::cleanup()
{
    // The datasets are local to the tests and are gone by now, so none still uses the connection
    // when the database is destroyed.
    db.reset();
}

void TestLinhasBens::listas_data()
{
    QTest::addColumn<QString>("mestre");
    QTest::addColumn<QString>("dados");
    QTest::addColumn<QList<int>>("esperadas");
    // Lines (id: kind, code, situation): 1 T S N, 2 T S B, 3 T S null, 4 M S N,
    // 5 O S N, 6 an expired bond S N, 7 A L N, 8 I S N, 9 I S B, 10 I L null,
    // 11 A T N, 12 an "S" kind S N, 13 a derivative's quota D null, 14 A S null,
    // 15 O T N, 16 T T null, 17 I L N, 18 A L B.
    const QList<std::tuple<const char *, const char *, QList<int>>> casos{
        {"TFrmBensVinculadosPn", "cdsBensTiposMoedas", {1, 3}},
        {"TFrmBensVinculadosPn", "cdsBensTiposAcoes", {14}},
        {"TFrmBensVinculadosPn", "cdsBensTiposImoveis", {8}},
        {"TFrmBensVinculadosPn", "cdsBensTipos", {5, 4}},
        {"TFrmBensVinculadosPb", "cdsBensTiposMoedas", {2, 3}},
        {"TFrmBensVinculadosPb", "cdsBensTiposAcoes", {14}},
        {"TFrmBensVinculadosPb", "cdsBensTiposImoveis", {9}},
        {"TFrmBensVinculadosPb", "cdsBensTipos", {}},
        {"TFrmBensLivres", "cdsBensTiposAcoes", {7}},
        {"TFrmBensLivres", "cdsBensTiposImoveisLivres", {10, 17}},
        {"TFrmBensLivres", "cdsBensTipos", {}},
        {"TFrmAtivosTotais", "cdsBensTiposMoedas", {}},
        {"TFrmAtivosTotais", "cdsBensTiposAcoes", {11}},
        {"TFrmAtivosTotais", "cdsBensTipos", {15}},
        {"TFrmAtivosTotais", "cdsBensTiposImoveis", {8}},
        {"TFrmAtivosTotais", "cdsBensTiposImoveisVincBloq", {9}},
        {"TFrmAtivosTotais", "cdsBensTiposImoveisLivres", {17}},
    };
    // The row is named after the master and dataset, so a failure tells which page lists the wrong
    // lines.
    for (const auto &[mestre, dados, esperadas] : casos)
        QTest::addRow("%s %s", mestre, dados) << QString::fromLatin1(mestre) << QString::fromLatin1(dados) << esperadas;
}

void TestLinhasBens::listas()
{
    QFETCH(QString, mestre);
    QFETCH(QString, dados);
    QFETCH(QList<int>, esperadas);
    // The last two rows are of another company and another month. They would fit the tied bond
    // page in all else, so they show that both filters work.
    db->exec(R"(
        INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bemCodigo, bmvOperacaoVinculada, bmvSituPlano) VALUES
        ('01234', '2010-01-01', 1, '3100', 'S', 'N'), ('01234', '2010-01-01', 2, '3100', 'S', 'B'),
        ('01234', '2010-01-01', 3, '3100', 'S', NULL), ('01234', '2010-01-01', 4, '4200', 'S', 'N'),
        ('01234', '2010-01-01', 5, '4100', 'S', 'N'), ('01234', '2010-01-01', 6, '3099', 'S', 'N'),
        ('01234', '2010-01-01', 7, '2100', 'L', 'N'), ('01234', '2010-01-01', 8, '1100', 'S', 'N'),
        ('01234', '2010-01-01', 9, '1100', 'S', 'B'), ('01234', '2010-01-01', 10, '1100', 'L', NULL),
        ('01234', '2010-01-01', 11, '2100', 'T', 'N'), ('01234', '2010-01-01', 12, '9900', 'S', 'N'),
        ('01234', '2010-01-01', 13, '1188', 'D', NULL), ('01234', '2010-01-01', 14, '2100', 'S', NULL),
        ('01234', '2010-01-01', 15, '4100', 'T', 'N'), ('01234', '2010-01-01', 16, '3100', 'T', NULL),
        ('01234', '2010-01-01', 17, '1100', 'L', 'N'), ('01234', '2010-01-01', 18, '2100', 'L', 'B'),
        ('09999', '2010-01-01', 1, '3100', 'S', 'N'), ('01234', '2009-12-01', 20, '3100', 'S', 'N');
    )");
    // The binding of a master and dataset decides the SQL, its own parameters and the kind of
    // asset. Company and month are added separately, and all parameters are set before the dataset
    // opens.
    const TLigacaoBens &ligacao = LigacaoBens(mestre, dados);
    vek::data::DataSet d(db->connection(), SqlLinhasBens(ligacao));
    ParametrizaLinhasBens(d, ligacao);
    DefineParametro(d, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(d, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    d.open();
    QCOMPARE(Ids(d), esperadas);
    QVERIFY(d.findField(QStringLiteral("bemNome")));
    // findField gives null for a column the query lacks. The share name must be there for share
    // pages and for no other, and the address likewise for real estate.
    QCOMPARE(bool(d.findField(QStringLiteral("acNomeFantasia"))), ligacao.Especie == TEspecieBens::Acoes);
    QCOMPARE(bool(d.findField(QStringLiteral("imoEndereco"))), ligacao.Especie == TEspecieBens::Imoveis);
}

void TestLinhasBens::numeracao_data()
{
    QTest::addColumn<QString>("linhas");
    // The next number for a share line. In an empty month shares start at 0 and the other lines at
    // 1.
    QTest::addColumn<int>("acoes");
    QTest::addColumn<int>("outras");
    QTest::newRow("empty month") << "" << 0 << 1;
    QTest::newRow("after the first share line") << "('01234', '2010-01-01', 0, 'S')" << 1 << 1;
    // The numbers are shared by all codes and gaps are not filled: the highest is 7, on a D line,
    // so both kinds get 8 although 4 and 6 are free.
    QTest::newRow("after lines of other codes")
        << "('01234', '2010-01-01', 3, 'L'), ('01234', '2010-01-01', 7, 'D'), ('01234', '2010-01-01', 5, 'S')" << 8 << 8;
    QTest::newRow("other companies and months do not count")
        << "('09999', '2010-01-01', 40, 'S'), ('01234', '2009-12-01', 30, 'S')" << 0 << 1;
}

void TestLinhasBens::numeracao()
{
    QFETCH(QString, linhas);
    QFETCH(int, acoes);
    QFETCH(int, outras);
    // An empty month inserts nothing, because VALUES without a row is not valid SQL.
    if (!linhas.isEmpty())
        db->exec("INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada) VALUES " + linhas);
    // The last argument says whether the new line is a share. It matters only when the month has
    // no lines yet.
    QCOMPARE(ProximoBmvIDLinha(db->connection(), EmpresaAtual, Janeiro, true), acoes);
    QCOMPARE(ProximoBmvIDLinha(db->connection(), EmpresaAtual, Janeiro, false), outras);
}

void TestLinhasBens::gravaNumeraNaTransacao()
{
    const TLigacaoBens &ligacao = LigacaoBens(QStringLiteral("TFrmBensVinculadosPn"), QStringLiteral("cdsBensTiposAcoes"));
    vek::data::DataSet d(db->connection(), SqlLinhasBens(ligacao));
    // The query also brings columns of other tables, such as the type's name, so the dataset is
    // told which table to write and which fields identify a row.
    d.setUpdateTable(QStringLiteral("BensVinculados"));
    d.setKeyFields(QStringLiteral("entCodigo;mrfMesAno;bmvID"));
    ParametrizaLinhasBens(d, ligacao);
    DefineParametro(d, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(d, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    d.open();
    // Leaves bmvID unset on purpose: GravaLinhaNova finds the number as it stores the line, and
    // returns it.
    const auto nova = [&](const QString &tipo) {
        d.append();
        d.fieldByName(QStringLiteral("entCodigo")).setValue(EmpresaAtual);
        d.fieldByName(QStringLiteral("mrfMesAno")).setValue(MesAnoAtual);
        d.fieldByName(QStringLiteral("bmvOperacaoVinculada")).setValue(QStringLiteral("S"));
        d.fieldByName(QStringLiteral("bemCodigo")).setValue(tipo);
        return GravaLinhaNova(d, true);
    };
    // The first share line of the month gets 0 and the next 1. Each number is taken from what is
    // already stored.
    QCOMPARE(nova(QStringLiteral("2100")), 0);
    QCOMPARE(nova(QStringLiteral("2100")), 1);
    QCOMPARE(db->connection().scalar("SELECT group_concat(bmvID) FROM BensVinculados").toString(), QString("0,1"));
    // A refused post leaves no number behind and no open transaction.
    d.append();
    d.fieldByName(QStringLiteral("bemCodigo")).setValue(QStringLiteral("2100"));
    d.fieldByName(QStringLiteral("mrfMesAno")).setValue(MesAnoAtual);
    // The company was not filled in on this line, so making the field required forces the post to
    // fail.
    d.fieldByName(QStringLiteral("entCodigo")).setRequired(true);
    QVERIFY_THROWS_EXCEPTION(std::exception, GravaLinhaNova(d, true));
    // The failed post must also end the transaction that GravaLinhaNova opened. Otherwise later
    // writes would join it.
    QVERIFY(!db->connection().inTransaction());
    QCOMPARE(db->connection().scalar("SELECT COUNT(*) FROM BensVinculados").toInt(), 2);
}

void TestLinhasBens::exclusaoGuardaVizinhas()
{
    // A company code with a quote is bound, not pasted.
    vek::test::FixaReferencia({.Empresa = "0'123", .MesAno = Janeiro});
    db->exec(R"(
        INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada) VALUES
        ('0''123', '2010-01-01', 3, 'L'), ('0''123', '2010-01-01', 4, 'S'), ('0''123', '2010-01-01', 5, 'D'),
        ('0''123', '2009-12-01', 4, 'S'), ('01234', '2010-01-01', 4, 'S');
    )");
    db->connection().execute(SqlExclusaoLinhaBens(), {{"mrfMesAno", Janeiro}, {"entCodigo", EmpresaAtual}, {"bmvID", 4}});
    // Four of the five lines remain. The inner query sorts them so the joined text is stable, and
    // 0'123 comes before 01234 because the quote sorts before the digits.
    QCOMPARE(db->connection()
                 .scalar("SELECT group_concat(entCodigo || '/' || mrfMesAno || '/' || bmvID, ' ') FROM "
                         "(SELECT * FROM BensVinculados ORDER BY entCodigo, mrfMesAno, bmvID)")
                 .toString(),
             QString("0'123/2009-12-01/4 0'123/2010-01-01/3 0'123/2010-01-01/5 01234/2010-01-01/4"));
}

void TestLinhasBens::localizaQuadro21()
{
    // The codes 0123 and 123 are equal as numbers but are different types, and A12 is no number at
    // all. Each row has its own total, which tells which one was found.
    db->exec(R"(
        INSERT INTO AtivosLivres (entCodigo, mrfMesAno, bemCodigo, atlSituPlano, atlTotal) VALUES
        ('01234', '2010-01-01', '0123', 'N', 1), ('01234', '2010-01-01', '123', 'N', 2),
        ('01234', '2010-01-01', 'A12', 'N', 3), ('01234', '2010-01-01', '0123', 'B', 4),
        ('01234', '2010-01-01', '2100', 'N', 5);
    )");
    vek::data::DataSet d(db->connection(), SqlAtivosTipos());
    DefineParametro(d, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(d, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    DefineParametro(d, QStringLiteral("atlSituPlano"), QStringLiteral("N"), vek::FieldType::String);
    d.open();
    // Five rows were inserted, but the one in situation B is filtered out by the parameter.
    QCOMPARE(d.recordCount(), 4);
    // Searched out of step with the order of insertion. If codes were compared as numbers, 0123
    // and 123 could land on the same row, and the total would show it.
    for (const auto &[codigo, total] : {std::pair{"0123", 1}, std::pair{"A12", 3}, std::pair{"123", 2}}) {
        QVERIFY(LocalizaAtivoTipo(d, QString::fromLatin1(codigo), QStringLiteral("N")));
        QCOMPARE(d.fieldByName(QStringLiteral("atlTotal")).asInteger(), total);
    }
    // Code 0123 does exist in situation B, but not among the rows loaded here, so the search must
    // fail rather than stop at the N row.
    QVERIFY(!LocalizaAtivoTipo(d, QStringLiteral("0123"), QStringLiteral("B")));
    QVERIFY(LocalizaAtivoTipo(d, QStringLiteral("2100"), QStringLiteral("N")));
    QCOMPARE(TipoNomeBens(d.fieldByName(QStringLiteral("bemIndicador")).asString()), QStringLiteral("Ações"));
}

void TestLinhasBens::textos_data()
{
    QTest::addColumn<QString>("indicador");
    QTest::addColumn<QString>("nome");
    // The indicator is read without regard to case, so a small letter gives the same name as a
    // capital.
    QTest::newRow("a") << "a" << "Ações";
    QTest::newRow("T") << "T" << "Títulos públicos";
    QTest::newRow("O") << "O" << "Outras aplicações";
    QTest::newRow("I") << "I" << "Imóveis";
    // M is the kind of some lines but has no name here, so it gives an empty text, as a missing
    // indicator does.
    QTest::newRow("M") << "M" << "";
    QTest::newRow("none") << "" << "";
}

void TestLinhasBens::textos()
{
    QFETCH(QString, indicador);
    QFETCH(QString, nome);
    QCOMPARE(TipoNomeBens(indicador), nome);
    // The master's title goes in between the quadro number and the page name, split at the dash.
    // The spaces already in both texts are kept, which is why the expected text has runs of two
    // and three.
    QCOMPARE(TituloPaginaBens(QStringLiteral("Quadro 17  - Títulos Públicos"), QStringLiteral("Bens Vinculados - Planos Novos ")),
             QStringLiteral(" Quadro 17   - Bens Vinculados - Planos Novos  -  Títulos Públicos"));
}

void TestLinhasBens::quotasDeDerivativosCopiadas()
{
    // The fund quotas of derivative and composition lines are other
    // investments, so the new month carries them.
    db->exec(R"(
        INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bemCodigo, bmvOperacaoVinculada, bmvCGCFundo) VALUES
        ('01234', '2009-12-01', 1, '1188', 'D', '11222333000181'), ('01234', '2009-12-01', 2, '1190', 'B', '11222333000181');
    )");
    // Copies from December 2009 into January 2010, the month that the final query reads.
    TCopiaMes copia(db->connection(), EmpresaAtual, QDate(2009, 12, 1), Janeiro, 2);
    // The codes carry their own SQL quotes. Each is paired with kind O, and both lines must pass
    // as that kind although their codes are D and B.
    copia.CopiaAtivos(QStringLiteral("BensVinculados"), {{QStringLiteral("'D'"), 'O', false}, {QStringLiteral("'B'"), 'O', false}});
    // The inner query orders by number so that the joined types come in a fixed order. A line left
    // behind would shorten the text to one code.
    QCOMPARE(db->connection()
                 .scalar("SELECT group_concat(bemCodigo) FROM (SELECT bemCodigo FROM BensVinculados "
                         "WHERE mrfMesAno = '2010-01-01' ORDER BY bmvID)")
                 .toString(),
             QString("1188,1190"));
}

// Nothing here creates a widget, so a plain core application is enough and no display is needed.
QTEST_GUILESS_MAIN(TestLinhasBens)
#include "tst_linhasbens.moc"
