// The mathematical provisions without windows: the plan chooser with the
// provisions' options (the PGBL family before and after 03/2002, one process
// row per plan kind, the situation tested in every kind), the values shown
// only for plans of the chosen row's kind and typed only into such a plan,
// the provision lines in force with their exclusions, and the plan's funds.

#include "frame/GradeCatalogo.h"
#include "plans/CadeiaPlanos.h"
#include "plans/RegrasProvMat.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "support/TestDb.h"

#include <QtTest>

using vek::test::TestDb;

namespace {

// Company 01234: process PG-1 has a PGBL plan 20 (survival income) and a
// PAGP plan 21 (survival income and lump sum); PG-2 a PAGP plan 22; PG-3 a
// PGBL plan 23 of another situation. Plans 20 and 21 have the values of the
// first PGBL line in May 2010; plan 20 has two funds and 21 none.
const char *const Planos = R"(
    INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, tpbSeq, trgCodigo, plnSituPlano, plnAtivo) VALUES
        ('01234', 20, 4, 'PG-1', 1, 1, 'N', 'A'),
        ('01234', 21, 5, 'PG-1', 9, 1, 'N', 'A'),
        ('01234', 22, 5, 'PG-2', 1, 1, 'N', 'A'),
        ('01234', 23, 4, 'PG-3', 1, 1, 'B', 'A');
    INSERT INTO ValoresProvMat (entCodigo, mrfMesAno, plnCodigo, cmpID, vdrValor, vdrNumero) VALUES
        ('01234', '2010-05-01', 20, 2814, 100, 1),
        ('01234', '2010-05-01', 21, 2814, 200, 2);
    INSERT INTO PlanosCNPJ (entCodigo, plnCodigo, funCGC) VALUES
        ('01234', 20, '22222222000191'), ('01234', 20, '11111111000191');
)";

const QDate Maio(2010, 5, 1);

} // namespace

class TstRegrasProvMat : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void familiaPGBLAntesDeMarco2002();
    void processoPorTipoMostraOsValoresDoTipo();
    void linhasVigentesEExcluidas();
    void fundosDoPlano();

private:
    std::unique_ptr<TestDb> db;
    vek::sql::Connection &c() { return db->connection(); }
    // The grid's lines (title, value/number, excluded) for the given parameters.
    QStringList linhas(bool porFundo, const vek::sql::Params &params)
    {
        vek::sql::Query q(c(), SqlGradeCatalogo(GradeProvMat(porFundo)).Fonte);
        q.bind(params);
        q.exec();
        QStringList r;
        while (q.next())
            r << QStringLiteral("%1=%2/%3%4")
                     .arg(q.value("cmpID").toString(), vek::sql::toText(q.value("vdrValor")),
                          vek::sql::toText(q.value("vdrNumero")),
                          !porFundo && q.value("CampoExcluido").toInt() ? QStringLiteral(" x") : QString());
        return r;
    }
};

void TstRegrasProvMat::init()
{
    db = std::make_unique<TestDb>();
    db->exec(Planos);
}

void TstRegrasProvMat::cleanup()
{
    db.reset();
}

void TstRegrasProvMat::familiaPGBLAntesDeMarco2002()
{
    TCadeiaPlanos cadeia(c(), OpcoesProvMat(4, "N"));
    // Before 03/2002 only the PGBL plans' processes are listed, but past the
    // list the benefit types and the lookup take the whole family.
    cadeia.Carrega("01234", QDate(2002, 2, 1));
    QCOMPARE(cadeia.Processos(), QStringList({"PG-1"}));
    QCOMPARE(cadeia.TiposBeneficio(), QStringList({"Renda por Sobrevivência", "Renda por Sobrevivência e Pecúlio"}));
    cadeia.EscolheTipoBeneficio(1);
    QCOMPARE(cadeia.Plano(), 21);
    QCOMPARE(cadeia.CodigoTipoBeneficio(), 9);
    QCOMPARE(cadeia.PlanoDoRegime(), 21);

    // From 03/2002 a process with plans of two kinds is listed once per kind;
    // the other situation's plan never is.
    cadeia.Carrega("01234", Maio);
    QCOMPARE(cadeia.Processos(), QStringList({"PG-1", "PG-1", "PG-2"}));
    QList<int> tipos;
    for (int i = 0; i < 3; ++i) {
        cadeia.EscolheProcesso(i);
        tipos << cadeia.TipoProcesso();
    }
    QCOMPARE(tipos, QList<int>({4, 5, 5}));
}

void TstRegrasProvMat::processoPorTipoMostraOsValoresDoTipo()
{
    TCadeiaPlanos cadeia(c(), OpcoesProvMat(4, "N"));
    cadeia.Carrega("01234", Maio);
    const auto fonte = [&](int plano, int tipo) {
        return linhas(false, {{"entCodigo", "01234"}, {"mrfMesAno", Maio}, {"plnCodigo", plano}, {"tpCodigo", tipo},
                              {"quaID", 219}, {"tpbSeq", 1}, {"trgCodigo", 0}})
            .first();
    };
    // The PAGP row of PG-1: its plan 21 shows its own values and takes typing.
    cadeia.EscolheProcesso(1);
    cadeia.EscolheTipoBeneficio(1);
    QCOMPARE(cadeia.Plano(), 21);
    QCOMPARE(fonte(21, cadeia.TipoProcesso()), QString("2814=200/2"));
    QVERIFY(PlanoEditavel(c(), "01234", 21, cadeia.TipoProcesso()));
    // The same row's survival income finds the PGBL plan 20: its values are
    // not shown under the PAGP row, so nothing may be typed there either.
    cadeia.EscolheTipoBeneficio(0);
    QCOMPARE(cadeia.Plano(), 20);
    QCOMPARE(fonte(20, 5), QString("2814=/"));
    QVERIFY(!PlanoEditavel(c(), "01234", 20, 5));
    QCOMPARE(fonte(20, 4), QString("2814=100/1"));
    QVERIFY(PlanoEditavel(c(), "01234", 20, 4));
    QVERIFY(!PlanoEditavel(c(), "01234", 0, 4)); // no plan found
}

void TstRegrasProvMat::linhasVigentesEExcluidas()
{
    const vek::sql::Params tradicional{{"entCodigo", "01234"}, {"mrfMesAno", Maio}, {"plnCodigo", 0}, {"tpCodigo", 1},
                                       {"quaID", 50}, {"tpbSeq", 4}, {"trgCodigo", 2}};
    // Only the lines typed by field, in their order; the line excluded for
    // death lump sums under pay-as-you-go is marked.
    QCOMPARE(linhas(false, tradicional), QStringList({"2722=/ x", "2727=/", "2721=/", "2723=/"}));
    vek::sql::Params capitalizacao = tradicional;
    capitalizacao[6].second = 1;
    QCOMPARE(linhas(false, capitalizacao).first(), QString("2722=/"));
    // The PGBL family's exclusions are kept under regime 0, whatever the plan's.
    QCOMPARE(RegimeCriticas(4, 1), 0);
    QCOMPARE(RegimeCriticas(7, 1), 1);
    QCOMPARE(linhas(false, {{"entCodigo", "01234"}, {"mrfMesAno", Maio}, {"plnCodigo", 0}, {"tpCodigo", 4},
                            {"quaID", 219}, {"tpbSeq", 9}, {"trgCodigo", RegimeCriticas(4, 1)}})
                 .last(),
             QString("2815=/ x"));
    // The VGBL quadros start in 03/2002: no line before.
    QVERIFY(linhas(false, {{"entCodigo", "01234"}, {"mrfMesAno", QDate(2002, 2, 1)}, {"plnCodigo", 0},
                           {"tpCodigo", 7}, {"quaID", 230}, {"tpbSeq", 1}, {"trgCodigo", 1}})
                .isEmpty());
}

void TstRegrasProvMat::fundosDoPlano()
{
    QCOMPARE(FundosDoPlano(c(), "01234", 20, "PG-1"), QStringList({"11111111000191", "22222222000191"}));
    QVERIFY(FundosDoPlano(c(), "01234", 20, "PG-2").isEmpty()); // not the plan of that process
    QCOMPARE(PrimeiroFundo(FundosDoPlano(c(), "01234", 20, "PG-1")), QString("11111111000191"));
    QCOMPARE(PrimeiroFundo(FundosDoPlano(c(), "01234", 21, "PG-1")), QString("0"));

    // Per fund, the values of one fund never show under another.
    c().execute("INSERT INTO ValoresProvMatFundo (entCodigo, mrfMesAno, funCGC, plnCodigo, cmpID, vdrValor, vdrNumero) "
                "VALUES ('01234', '2010-05-01', '11111111000191', 20, 3651, 10, 1)");
    const auto fundo = [&](const QString &cnpj) {
        return linhas(true, {{"entCodigo", "01234"}, {"mrfMesAno", Maio}, {"plnCodigo", 20}, {"tpCodigo", 4},
                             {"quaID", 365}, {"funCGC", cnpj}, {"plnNumProc", "PG-1"}})
            .first();
    };
    QCOMPARE(fundo("11111111000191"), QString("3651=10/1"));
    QCOMPARE(fundo("22222222000191"), QString("3651=/"));
}

QTEST_MAIN(TstRegrasProvMat)
#include "tst_regrasprovmat.moc"
