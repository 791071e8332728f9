// The "field in force in the month" condition, run on validity rows around
// January 2020: the month given as a parameter and as a column, the end
// inclusive or strict, an empty end, and the negation every out-of-force
// statement uses.

#include "frame/GradeCatalogo.h"
#include "platform/core/Exception.h"
#include "platform/sql/Query.h"
#include "support/TestDb.h"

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

} // namespace

class TestCampoVigente : public QObject {
    Q_OBJECT
private slots:
    void vigenteNoMes_data();
    void vigenteNoMes();
    void operadorInvalidoRecusado();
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

QTEST_GUILESS_MAIN(TestCampoVigente)
#include "tst_campovigente.moc"
