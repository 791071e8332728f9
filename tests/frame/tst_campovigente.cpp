// The "in force in the month" conditions, run on validity rows around
// January 2020. Fields: the month given as a parameter and as a column, the
// end inclusive or strict, an empty end, and the negation every out-of-force
// statement uses. Catalogues: an empty end, a contact type's strict end, a
// span of months, and every catalogue's own columns.

#include "frame/Vigencia.h"
#include "platform/core/Exception.h"
#include "platform/sql/Query.h"
#include "support/TestDb.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest>

namespace {

// 1: starts and ends on the month's first day; 2: no end; 3: starts the next
// month; 4: ended the month before; 5: runs through the month.
const char *const Vigencias = R"(
    INSERT INTO VigenciaCampos (cmpID, cmpNumero, vgcInicioVigencia, vgcFimVigencia) VALUES
        (990001, 1, '2020-01-01', '2020-01-01'), (990002, 2, '2019-06-01', NULL),
        (990003, 3, '2020-02-01', '2020-12-01'), (990004, 4, '2019-01-01', '2019-12-01'),
        (990005, 5, '2019-01-01', '2020-06-01');
)";

// The same five cases as states X1..X5 and contact types 991..995.
const char *const VigenciasCatalogos = R"(
    INSERT INTO UFs (ufSigla, ufInicioVigencia, ufFimVigencia) VALUES
        ('X1', '2020-01-01', '2020-01-01'), ('X2', '2019-06-01', NULL), ('X3', '2020-02-01', '2020-12-01'),
        ('X4', '2019-01-01', '2019-12-01'), ('X5', '2019-01-01', '2020-06-01');
    INSERT INTO TiposContatos (tpcID, tpcInicioVigencia, tpcFimVigencia) VALUES
        (991, '2020-01-01', '2020-01-01'), (992, '2019-06-01', NULL), (993, '2020-02-01', '2020-12-01'),
        (994, '2019-01-01', '2019-12-01'), (995, '2019-01-01', '2020-06-01');
)";

// The fixture's fields for which condicao holds, in their order.
QList<int> Campos(vek::sql::Connection &c, const QString &condicao)
{
    vek::sql::Query q(c, QStringLiteral("SELECT VC.cmpID FROM VigenciaCampos VC, (SELECT :mes AS mes) M "
                                        "WHERE VC.cmpID > 990000 AND %1 ORDER BY VC.cmpID")
                             .arg(condicao));
    q.bind(QStringLiteral("mes"), QDate(2020, 1, 1), vek::FieldType::Date);
    q.exec();
    QList<int> r;
    while (q.next())
        r << q.value(0).toInt();
    return r;
}

// The keys of the fixture's rows of consulta ("SELECT key FROM ... X WHERE ... %1")
// for which condicao holds, January and February 2020 bound as :jan and :fev.
QStringList Chaves(vek::sql::Connection &c, const QString &consulta, const QString &condicao)
{
    vek::sql::Query q(c, consulta.arg(condicao));
    q.bind(QStringLiteral("jan"), QDate(2020, 1, 1), vek::FieldType::Date);
    q.bind(QStringLiteral("fev"), QDate(2020, 2, 1), vek::FieldType::Date);
    q.exec();
    QStringList r;
    while (q.next())
        r << q.value(0).toString();
    return r;
}

} // namespace

class TestCampoVigente : public QObject {
    Q_OBJECT
private slots:
    void vigenteNoMes_data();
    void vigenteNoMes();
    void operadorInvalidoRecusado();
    void catalogoVigente_data();
    void catalogoVigente();
    void colunasDeCadaCatalogo();
    void vigenciaEscritaSoAqui();
};

void TestCampoVigente::vigenteNoMes_data()
{
    QTest::addColumn<QString>("condicao");
    QTest::addColumn<QList<int>>("campos");
    const QString vc = QStringLiteral("VC");
    const QString param = QStringLiteral(":mes"), coluna = QStringLiteral("M.mes");
    const QList<int> vigentes{990001, 990002, 990005}, estritos{990002, 990005};
    QTest::newRow("parametro") << CondicaoCampoVigente(vc, param) << vigentes;
    QTest::newRow("coluna") << CondicaoCampoVigente(vc, coluna) << vigentes;
    QTest::newRow("fim estrito") << CondicaoCampoVigenteFimEstrito(vc, param) << estritos;
    QTest::newRow("operador >=") << CondicaoCampoVigenteOperador(vc, coluna, QStringLiteral(">=")) << vigentes;
    QTest::newRow("operador >") << CondicaoCampoVigenteOperador(vc, param, QStringLiteral(">")) << estritos;
    QTest::newRow("fora de vigencia") << QStringLiteral("NOT ") + CondicaoCampoVigente(vc, param)
                                      << QList<int>{990003, 990004};
    QTest::newRow("sem alias") << CondicaoCampoVigente(QString(), coluna) << vigentes;
}

void TestCampoVigente::vigenteNoMes()
{
    QFETCH(QString, condicao);
    QFETCH(QList<int>, campos);
    vek::test::TestDb db;
    db.exec(Vigencias);
    QCOMPARE(Campos(db.connection(), condicao), campos);
}

void TestCampoVigente::operadorInvalidoRecusado()
{
    QVERIFY_THROWS_EXCEPTION(vek::Exception,
                             CondicaoCampoVigenteOperador(QStringLiteral("VC"), QStringLiteral(":mes"), QStringLiteral("<")));
}

void TestCampoVigente::catalogoVigente_data()
{
    QTest::addColumn<int>("catalogo");
    QTest::addColumn<QString>("inicioAte");
    QTest::addColumn<QString>("fimDesde");
    QTest::addColumn<QStringList>("ufs");
    QTest::addColumn<QStringList>("contatos");
    const int ufs = int(TCatalogoVigencia::UFs), contatos = int(TCatalogoVigencia::TiposContatos);
    const QString jan = QStringLiteral(":jan"), fev = QStringLiteral(":fev");
    // A row without an end is out of force; a contact type ending on the
    // month's first day is too.
    QTest::newRow("no mes") << ufs << jan << jan << QStringList{"X1", "X5"} << QStringList{};
    QTest::newRow("tipo de contato no mes") << contatos << jan << jan << QStringList{} << QStringList{"995"};
    QTest::newRow("todo o periodo") << ufs << jan << fev << QStringList{"X5"} << QStringList{};
    QTest::newRow("parte do periodo") << ufs << fev << jan << QStringList{"X1", "X3", "X5"} << QStringList{};
    QTest::newRow("tipo de contato em parte do periodo") << contatos << fev << jan << QStringList{}
                                                         << QStringList{"993", "995"};
}

void TestCampoVigente::catalogoVigente()
{
    QFETCH(int, catalogo);
    QFETCH(QString, inicioAte);
    QFETCH(QString, fimDesde);
    QFETCH(QStringList, ufs);
    QFETCH(QStringList, contatos);
    vek::test::TestDb db;
    db.exec(VigenciasCatalogos);
    const auto c = TCatalogoVigencia(catalogo);
    const bool deUfs = c == TCatalogoVigencia::UFs;
    const QString consulta =
        deUfs ? QStringLiteral("SELECT ufSigla FROM UFs X WHERE ufSigla LIKE 'X_' AND %1 ORDER BY 1")
              : QStringLiteral("SELECT tpcID FROM TiposContatos X WHERE tpcID > 990 AND %1 ORDER BY 1");
    QCOMPARE(Chaves(db.connection(), consulta, CondicaoVigente(c, QStringLiteral("X"), inicioAte, fimDesde)),
             deUfs ? ufs : contatos);
    if (inicioAte == fimDesde) {
        // One month, and the bare columns.
        QCOMPARE(Chaves(db.connection(), consulta, CondicaoVigente(c, QStringLiteral("X"), inicioAte)),
                 deUfs ? ufs : contatos);
        QCOMPARE(Chaves(db.connection(), consulta, CondicaoVigente(c, QString(), inicioAte)), deUfs ? ufs : contatos);
    }
}

void TestCampoVigente::colunasDeCadaCatalogo()
{
    // A catalogue's condition names its table's columns: each runs on it.
    const std::pair<TCatalogoVigencia, const char *> tabelas[] = {
        {TCatalogoVigencia::Ramos, "RamosSeguros"}, {TCatalogoVigencia::Quadros, "QuadrosMercado"},
        {TCatalogoVigencia::UFs, "UFs"},            {TCatalogoVigencia::TiposBens, "TiposBens"},
        {TCatalogoVigencia::TiposContatos, "TiposContatos"}, {TCatalogoVigencia::Regras, "REGRAS"},
        {TCatalogoVigencia::FundosCNPJ, "CNPJFIE"}, {TCatalogoVigencia::Questoes, "Questoes"},
        {TCatalogoVigencia::Questoes, "TrimQuestoes"}, {TCatalogoVigencia::Periodicidade, "Periodicidade"},
        {TCatalogoVigencia::QuestoesMercados, "TrimQuestoesMercados"},
        {TCatalogoVigencia::ModelosCampos, "ModelosCampos"}, {TCatalogoVigencia::OuvidoriaDPVAT, "OuvidoriaDPVAT"},
        {TCatalogoVigencia::TiposPlanosBeneficios, "TiposPlanosPlanosBeneficios"},
        {TCatalogoVigencia::Cargos, "Cargos"},
    };
    vek::test::TestDb db;
    for (const auto &[catalogo, tabela] : tabelas) {
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 X WHERE %2")
                                .arg(QLatin1String(tabela), CondicaoVigente(catalogo, QStringLiteral("X"),
                                                                            QStringLiteral("'2010-01-01'")));
        QVERIFY2(db.connection().scalar(sql).isValid(), qPrintable(sql));
    }
}

void TestCampoVigente::vigenciaEscritaSoAqui()
{
    // No statement spells a validity start of its own: each asks the
    // routines above, so that a catalogue's rule changes in one place.
    const QRegularExpression inicio(QStringLiteral("\\w+InicioVigencia\\s*<="),
                                    QRegularExpression::CaseInsensitiveOption);
    const QDir src(vek::test::testsDir() + QStringLiteral("/../src"));
    QDirIterator it(src.absolutePath(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    QStringList escritas;
    int arquivos = 0;
    while (it.hasNext()) {
        const QString arquivo = it.next();
        ++arquivos;
        if (arquivo.endsWith(QLatin1String("/frame/Vigencia.cpp")))
            continue;
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(f.readAll());
        for (auto m = inicio.globalMatch(texto); m.hasNext();)
            escritas << src.relativeFilePath(arquivo) + QStringLiteral(": ") + m.next().captured();
    }
    QVERIFY(arquivos > 100);
    QVERIFY2(escritas.isEmpty(), qPrintable(escritas.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestCampoVigente)
#include "tst_campovigente.moc"
