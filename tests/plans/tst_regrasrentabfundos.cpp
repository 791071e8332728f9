// The funds the returns quadros offer (insert, edit, view) by the register's
// validity and what each quadro already holds, the refusal once every fund
// is reported, and the labels of a fund.

#include "frame/Global.h"
#include "plans/RegrasRentabFundos.h"
#include "support/TestDb.h"

#include <QtTest>

using vek::test::TestDb;

namespace {

// Company 01234's register: A (fund of quotas, mnemonic) and B valid in May
// 2010, C only from June, D ended in April; E is valid until 15 May. Another
// company has F. Fund A is reported in 49C in May, B in 49D in April.
const char *const Fixture = R"(
    INSERT INTO CNPJFIE (ENTCODIGO, CNPJFUNDO, TPCODIGO, cnfInicioVigencia, cnfFimVigencia, CNFFUNDOCOTAS, CNFMNEMONICO) VALUES
        ('01234', 'A', 4, '2009-01-01', '2100-01-01', 'S', 'FIQEA'),
        ('01234', 'B', 7, '2010-05-01', '2100-01-01', 'N', NULL),
        ('01234', 'C', 4, '2010-06-01', '2100-01-01', 'N', NULL),
        ('01234', 'D', 4, '2009-01-01', '2010-04-30', 'N', NULL),
        ('01234', 'E', 4, '2009-01-01', '2010-05-15', NULL, ''),
        ('05678', 'F', 4, '2009-01-01', '2100-01-01', 'N', NULL);
    INSERT INTO RentabilidadeFundos (entCodigo, mrfMesAno, FUNCGC, QuaID) VALUES
        ('01234', '2010-05-01', 'A', 341), ('01234', '2010-04-01', 'B', 342);
)";

const QDate Maio(2010, 5, 1);

} // namespace

class TstRegrasRentabFundos : public QObject {
    Q_OBJECT
private slots:
    void fundosOferecidos_data();
    void fundosOferecidos();
    void todosInformados();
    void descricao();
};

void TstRegrasRentabFundos::fundosOferecidos_data()
{
    QTest::addColumn<int>("quadro");
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("proprio");
    QTest::addColumn<QStringList>("fundos");
    const int inclusao = int(TModoFundosRentab::Inclusao), edicao = int(TModoFundosRentab::Edicao),
              visualizacao = int(TModoFundosRentab::Visualizacao);
    QTest::newRow("49C insert: A is reported") << 341 << inclusao << "" << QStringList{"B", "E"};
    QTest::newRow("49C edit of A: its own fund too") << 341 << edicao << "A" << QStringList{"A", "B", "E"};
    QTest::newRow("49C view: every valid fund") << 341 << visualizacao << "A" << QStringList{"A", "B", "E"};
    QTest::newRow("49D insert: A reported in 49C may be") << 342 << inclusao << "" << QStringList{"A", "B", "E"};
}

void TstRegrasRentabFundos::fundosOferecidos()
{
    QFETCH(int, quadro);
    QFETCH(int, modo);
    QFETCH(QString, proprio);
    QFETCH(QStringList, fundos);
    TestDb db;
    db.exec(Fixture);
    QCOMPARE(FundosRentabilidade(db.connection(), "01234", Maio, quadro, TModoFundosRentab(modo), proprio), fundos);
}

void TstRegrasRentabFundos::todosInformados()
{
    TestDb db;
    db.exec(Fixture);
    VerificaFundosDisponiveis(db.connection(), "01234", Maio, 341);
    db.exec("INSERT INTO RentabilidadeFundos (entCodigo, mrfMesAno, FUNCGC, QuaID) VALUES "
            "('01234', '2010-05-01', 'B', 341), ('01234', '2010-05-01', 'E', 341)");
    try {
        VerificaFundosDisponiveis(db.connection(), "01234", Maio, 341);
        QFAIL("every fund is reported");
    } catch (const EVekError &e) {
        QCOMPARE(e.message(), QString("Não há planos disponíveis para serem cadastrados"));
    }
    // The other quadro still has them all, and June has the fund that starts then.
    VerificaFundosDisponiveis(db.connection(), "01234", Maio, 342);
    QCOMPARE(FundosRentabilidade(db.connection(), "01234", QDate(2010, 6, 1), 341, TModoFundosRentab::Inclusao),
             QStringList({"A", "B", "C"}));
}

void TstRegrasRentabFundos::descricao()
{
    TestDb db;
    db.exec(Fixture);
    const TDescricaoFundo a = DescricaoFundo(db.connection(), "01234", "A");
    QCOMPARE(a.FundoCotas, QString("FIQE: SIM"));
    QCOMPARE(a.Mnemonico, QString("Mnemônico: FIQEA"));
    const TDescricaoFundo e = DescricaoFundo(db.connection(), "01234", "E");
    QCOMPARE(e.FundoCotas, QString("FIQE: NÃO"));
    QCOMPARE(e.Mnemonico, QString());
}

QTEST_GUILESS_MAIN(TstRegrasRentabFundos)
#include "tst_regrasrentabfundos.moc"
