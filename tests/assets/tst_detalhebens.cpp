// What the asset line detail windows share: the valuation to the cent, the
// groups and asset types of a month, the bond line checks, the values of a
// new line for each kind of master (with a fund master of our own) and the
// numbering of the fund register's lines.

#include "assets/DetalheBens.h"
#include "frame/Global.h"
#include "platform/core/Exception.h"
#include "platform/data/DataSet.h"
#include "support/MestreFundosTeste.h"
#include "support/Referencia.h"
#include "support/TestDb.h"

#include <QtTest>

namespace {

// Binds each parameter as text, opens the query and returns the first column of each row in the
// query's own order, so comparing with a fixed list checks the sorting too. A query without rows
// gives an empty list.
QStringList Codigos(vek::sql::Connection &c, const QString &sql, const QVariantMap &parametros = {})
{
    vek::data::DataSet d(c, sql);
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        DefineParametro(d, it.key(), it.value(), vek::FieldType::String);
    d.open();
    QStringList r;
    for (d.first(); !d.eof(); d.next())
        r << d.field(0).asString();
    return r;
}

} // namespace

// QtTest runs init() and cleanup() around each test function, and around each data row of those
// that have a _data() twin, so no row sees what another one wrote.
class TestDetalheBens : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void avaliacao_data();
    void avaliacao();
    void avaliacaoLargaRecusada_data();
    void avaliacaoLargaRecusada();
    void gruposPorMes_data();
    void gruposPorMes();
    void tiposDoGrupoNoMes();
    void validaTitulo_data();
    void validaTitulo();
    void tiposAoGravar();
    void linhaNova_data();
    void linhaNova();
    void numeracaoDosMembros();

private:
    // Owns the connection that ConexaoBase points to between init() and cleanup().
    std::unique_ptr<vek::test::TestDb> db;
};

// Besides the database, the code under test reads a global connection and a global reference. The
// company 01234 and January 2010 fixed here are the values linhaNova() expects back in entCodigo
// and mrfMesAno.
void TestDetalheBens::init()
{
    db = std::make_unique<vek::test::TestDb>();
    ConexaoBase = &db->connection();
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate(2010, 1, 1)});
}

// The global pointer is cleared before the database goes, so it does not outlive the connection it
// points to.
void TestDetalheBens::cleanup()
{
    ConexaoBase = nullptr;
    db.reset();
}

void TestDetalheBens::avaliacao_data()
{
    QTest::addColumn<double>("quantidade");
    QTest::addColumn<double>("unitario");
    QTest::addColumn<QString>("valor");
    // Ties go to the even cent; the product is taken to cents in extended
    // precision, where 0,005 and 0,015 are a little above and below the tie.
    QTest::newRow("1 x 0,125") << 1.0 << 0.125 << "0.12";
    // 0,375 is 37,5 cents, an exact tie in binary, and goes up to the even 38.
    QTest::newRow("3 x 0,125") << 3.0 << 0.125 << "0.38";
    // 0,625 is 62,5 cents, also an exact tie, and goes down to the even 62. With the row above it
    // tells half-to-even from plain half-up, which would give 0,63.
    QTest::newRow("5 x 0,125") << 5.0 << 0.125 << "0.62";
    // Not a tie: the double nearest to 1,005 lies just below it, so three times it is a little
    // under 301,5 cents and gives 301.
    QTest::newRow("3 x 1,005") << 3.0 << 1.005 << "3.01";
    QTest::newRow("1 x 0,005") << 1.0 << 0.005 << "0.01";
    QTest::newRow("1 x 0,015") << 1.0 << 0.015 << "0.01";
    // A quantity with nine decimals: the product 1851,851836851 is cut to cents only after the
    // multiplication, not factor by factor.
    QTest::newRow("quotas") << 1234.567891234 << 1.5 << "1851.85";
    QTest::newRow("vazio") << 0.0 << 1000.0 << "0";
    // 1.234.560.000.000,00 has 13 digits before the comma, the widest the field takes, so
    // AvaliacaoNoCampo must still accept this row.
    QTest::newRow("grande") << 1e9 << 1234.56 << "1234560000000";
}

// Checks AvaliacaoBens against the expected text in two ways, then checks that AvaliacaoNoCampo
// gives the same value while the result fits its field.
void TestDetalheBens::avaliacao()
{
    QFETCH(double, quantidade);
    QFETCH(double, unitario);
    QFETCH(QString, valor);
    // Compared as the shortest text of the double, so a cent off shows.
    QCOMPARE(QString::number(AvaliacaoBens(quantidade, unitario), 'g', 17).toDouble(), valor.toDouble());
    // QCOMPARE on doubles tolerates about one part in 10^12, which at 1.234.560.000.000 is more
    // than a cent. The text with two decimals has no such tolerance.
    QCOMPARE(QString::number(AvaliacaoBens(quantidade, unitario), 'f', 2), QString::number(valor.toDouble(), 'f', 2));
    QCOMPARE(AvaliacaoNoCampo(quantidade, unitario), AvaliacaoBens(quantidade, unitario));
}

// A valuation of 14 digits or more before the comma is refused, never given
// cut, and quoted as the product of what was typed, to the cent.
void TestDetalheBens::avaliacaoLargaRecusada_data()
{
    QTest::addColumn<double>("quantidade");
    QTest::addColumn<double>("unitario");
    QTest::addColumn<QString>("citado");
    // 10^11 × 100 is 10^13, the smallest value with 14 digits before the comma. The next row shows
    // that the limit holds for the magnitude, whatever the sign.
    QTest::newRow("10.000.000.000.000,00") << 1e11 << 100.0 << "10.000.000.000.000,00";
    QTest::newRow("-10.000.000.000.000,00") << -1e11 << 100.0 << "-10.000.000.000.000,00";
    // The quoted product has 21 significant digits, more than the 17 or so a double can carry, so
    // the text cannot be made from the rounded double result.
    QTest::newRow("quantity and price of ten digits") << 1234567890.12 << 1234567890.123456
                                                      << "1.524.157.875.319.615.060,24";
    // The exact product is 20.020.000.000.005,005: half a cent above ,00, which is even, so the
    // quote stays at ,00 and not ,01.
    QTest::newRow("a half cent to the even one") << 2000000000000.5 << 10.01 << "20.020.000.000.005,00";
    // 10^30 takes 31 digits before the comma and is still quoted in full, not in exponent form.
    QTest::newRow("beyond what decimals hold") << 1e15 << 1e15 << "1.000.000.000.000.000.000.000.000.000.000,00";
}

// The call must throw ConvertError with the product quoted in its message. Returning any value
// reaches QFAIL, and an exception of another type escapes the handler and fails the test as well.
void TestDetalheBens::avaliacaoLargaRecusada()
{
    QFETCH(double, quantidade);
    QFETCH(double, unitario);
    QFETCH(QString, citado);
    try {
        AvaliacaoNoCampo(quantidade, unitario);
        QFAIL("a valuation wider than its field was given");
    } catch (const vek::ConvertError &e) {
        QCOMPARE(e.message(), "O valor '" + citado + "' excede o tamanho do campo: no máximo 13 dígitos antes da vírgula.");
    }
    QCOMPARE(AvaliacaoNoCampo(99999999999.99, 100.0), 9999999999999.0);
}

// The family travels as int, so that the enum needs no metatype registration to be a data column;
// gruposPorMes() casts it back.
void TestDetalheBens::gruposPorMes_data()
{
    QTest::addColumn<int>("familia");
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QStringList>("grupos");
    QTest::addColumn<bool>("escolhivel");
    // This row and the next stand on both sides of a change of month: the linked family has groups
    // 2 and 3 up to May 2002 and only group 0 in June.
    QTest::newRow("vinculados, maio de 2002") << int(TFamiliaBens::Vinculados) << QDate(2002, 5, 1)
                                             << QStringList{"2", "3"} << true;
    QTest::newRow("vinculados, junho de 2002") << int(TFamiliaBens::Vinculados) << QDate(2002, 6, 1)
                                              << QStringList{"0"} << false;
    // The same May with the other family gives group 0 alone, so the month by itself does not
    // decide the groups.
    QTest::newRow("livres, maio de 2002") << int(TFamiliaBens::Livres) << QDate(2002, 5, 1) << QStringList{"0"}
                                         << false;
}

void TestDetalheBens::gruposPorMes()
{
    QFETCH(int, familia);
    QFETCH(QDate, mes);
    QFETCH(QStringList, grupos);
    QFETCH(bool, escolhivel);
    const auto f = TFamiliaBens(familia);
    // The list query and the rule on whether the group can be chosen are separate functions that
    // must agree: in these rows the choice is open where two groups are listed and closed where
    // there is one.
    QCOMPARE(Codigos(db->connection(), SqlGruposTitulos(f, mes)), grupos);
    QCOMPARE(GrupoEscolhivel(f, mes), escolhivel);
}

void TestDetalheBens::tiposDoGrupoNoMes()
{
    // Runs the type query with or without its group filter. The parameter Grupo is defined only
    // when the SQL was built with it; the reference month is needed in both forms.
    auto tipos = [this](bool porGrupo, const QString &grupo, QDate mes) {
        vek::data::DataSet d(db->connection(), SqlTiposBensMes("V_BemPublicos", porGrupo));
        if (porGrupo)
            DefineParametro(d, QStringLiteral("Grupo"), grupo, vek::FieldType::String);
        DefineParametro(d, QStringLiteral("MesAnoReferencia"), mes, vek::FieldType::Date);
        d.open();
        QStringList r;
        for (d.first(); !d.eof(); d.next())
            r << d.fieldByName(QStringLiteral("bemCodigo")).asString();
        return r;
    };
    // 3099 ended in 2005; 3150 (a fund quota) is in groups 0, 2 and 3.
    QCOMPARE(tipos(true, "0", QDate(2010, 1, 1)), (QStringList{"3100", "3150"}));
    // The same month with two groups: 3150 is the only type of group 3, while group 2 also has
    // 3099, still in force in 2002.
    QCOMPARE(tipos(true, "3", QDate(2002, 5, 1)), QStringList{"3150"});
    QCOMPARE(tipos(true, "2", QDate(2002, 5, 1)), (QStringList{"3099", "3100", "3150"}));
    // Without the filter January 2010 gives the same two types as group 0, each of them once,
    // although 3150 belongs to three groups.
    QCOMPARE(tipos(false, {}, QDate(2010, 1, 1)), (QStringList{"3100", "3150"}));

    // A reopened list stands on the key it showed, or on its first row.
    vek::data::DataSet d(db->connection(), SqlTiposBensMes("V_BemPublicos", false));
    DefineParametro(d, QStringLiteral("MesAnoReferencia"), QDate(2010, 1, 1), vek::FieldType::Date);
    d.open();
    // A key that is in the list gives true and leaves the cursor on its row.
    QVERIFY(PosicionaLista(d, QStringLiteral("bemCodigo"), QStringLiteral("3150")));
    QCOMPARE(d.fieldByName("bemCodigo").asString(), QString("3150"));
    // 3099 is not in the 2010 list, so the answer is false and the cursor goes to the first row,
    // 3100, instead of staying on 3150.
    QVERIFY(!PosicionaLista(d, QStringLiteral("bemCodigo"), QStringLiteral("3099")));
    QCOMPARE(d.fieldByName("bemCodigo").asString(), QString("3100"));
}

// Each row gives the three dates, the quantity as typed, and the control and message of the
// failure. Both are empty when the line is valid.
void TestDetalheBens::validaTitulo_data()
{
    QTest::addColumn<QVariant>("emissao");
    QTest::addColumn<QVariant>("aquisicao");
    QTest::addColumn<QVariant>("vencimento");
    QTest::addColumn<QString>("quantidade");
    QTest::addColumn<bool>("fundo");
    QTest::addColumn<QString>("controle");
    QTest::addColumn<QString>("mensagem");
    // An invalid QVariant stands for a date left empty.
    const QVariant nada;
    const QVariant d1(QDate(2009, 1, 1)), d2(QDate(2009, 2, 1));
    const QString aquisicao("A data de aquisição do título não pode ser anterior à data de emissão");
    const QString vencimento("A data de vencimento do título não pode ser anterior à data de emissão");
    // Purchase on the very day of issue is accepted: only an earlier date fails.
    QTest::newRow("em ordem") << d1 << d1 << d2 << "10,00" << false << "" << "";
    QTest::newRow("sem emissão") << nada << nada << nada << "1" << false << "" << "";
    // Without an issue date there is nothing to compare with, so even a maturity before the
    // purchase passes. The two dates are not checked against each other.
    QTest::newRow("sem emissão, outras quaisquer") << nada << d2 << d1 << "1" << false << "" << "";
    QTest::newRow("compra antes da emissão") << d2 << d1 << d2 << "1" << false << "txtDataCompraTitulos" << aquisicao;
    // Once there is an issue date, an empty purchase date fails with the same message as one that
    // is too early. An empty maturity does the same two rows below.
    QTest::newRow("emissão sem compra") << d1 << nada << d2 << "1" << false << "txtDataCompraTitulos" << aquisicao;
    QTest::newRow("vencimento antes da emissão") << d2 << d2 << d1 << "1" << false << "txtDataVencimentoTitulos"
                                                << vencimento;
    QTest::newRow("emissão sem vencimento") << d1 << d1 << nada << "1" << false << "txtDataVencimentoTitulos"
                                           << vencimento;
    // Purchase, maturity and quantity are all wrong here, and only the purchase is reported: one
    // failure at a time, the purchase date first.
    QTest::newRow("datas antes da quantidade") << d2 << d1 << d1 << "" << false << "txtDataCompraTitulos"
                                              << aquisicao;
    // Blanks alone count as no quantity. For a fund the next row changes only the word in the
    // message, not the control.
    QTest::newRow("sem quantidade de títulos") << nada << nada << nada << "  " << false << "txtQtdTitulos"
                                              << "Entre com a quantidade de títulos";
    QTest::newRow("sem quantidade de quotas") << nada << nada << nada << "" << true << "txtQtdTitulos"
                                             << "Entre com a quantidade de quotas";
}

void TestDetalheBens::validaTitulo()
{
    QFETCH(QVariant, emissao);
    QFETCH(QVariant, aquisicao);
    QFETCH(QVariant, vencimento);
    QFETCH(QString, quantidade);
    QFETCH(bool, fundo);
    QFETCH(QString, controle);
    QFETCH(QString, mensagem);
    const TFalhaLinha f = ValidaTitulo(emissao, aquisicao, vencimento, quantidade, fundo);
    // The failure converts to bool, true when there is one, so callers can test it before reading
    // the control and the message.
    QCOMPARE(bool(f), !mensagem.isEmpty());
    QCOMPARE(f.Controle, controle);
    QCOMPARE(f.Mensagem, mensagem);
}

void TestDetalheBens::tiposAoGravar()
{
    // Nothing shown: trading type 4, marking type 3; what is shown is kept.
    QCOMPARE(TiposAoGravar({}, {}), (std::pair<QVariant, QVariant>{4, 3}));
    // Values that are shown go through untouched, without being replaced by the defaults 4 and 3.
    QCOMPARE(TiposAoGravar(2, 1), (std::pair<QVariant, QVariant>{2, 1}));
    QVERIFY(!MarcacaoAberta(1));
    QVERIFY(MarcacaoAberta(2));
    // 4 is what TiposAoGravar writes when nothing was shown, so on reading it has to count as not
    // informed, just like 0. A real type such as 3 counts as informed.
    QVERIFY(!TipoInformado(4, NegociacaoNaoInformada));
    QVERIFY(!TipoInformado(0, NegociacaoNaoInformada));
    QVERIFY(TipoInformado(3, NegociacaoNaoInformada));
    // True stands for fund quotas, which take nine decimals; false gives the label for bonds.
    QCOMPARE(QuantidadeBens(true).Casas, 9);
    QCOMPARE(QuantidadeBens(false).Rotulo, QString("Quantidade de Títulos:"));
}

// The comparison is of whole lists, so these rows fix the order of the columns as well as their
// values. The first three columns are common to all the masters.
void TestDetalheBens::linhaNova_data()
{
    QTest::addColumn<QString>("mestre");
    QTest::addColumn<bool>("comFIQE");
    QTest::addColumn<QStringList>("esperado"); // column=value, in the order they are set
    const QStringList comuns{"tpnID=1", "entCodigo=01234", "mrfMesAno=2010-01-01"};
    // linhaNova() passes group 2 for every master. The two linked masters keep it; the remaining
    // rows expect group 0 whatever was passed.
    QTest::newRow("vinculados Pn") << "TFrmBensVinculadosPn" << false
                                   << comuns + QStringList{"bmvOperacaoVinculada=S", "bmvSituPlano=N", "grpCodigo=2",
                                                           "bmvValorUnitario=0"};
    QTest::newRow("vinculados Pb") << "TFrmBensVinculadosPb" << false
                                   << comuns + QStringList{"bmvOperacaoVinculada=S", "bmvSituPlano=B", "grpCodigo=2",
                                                           "bmvValorUnitario=0"};
    QTest::newRow("livres") << "TFrmBensLivres" << false
                            << comuns + QStringList{"bmvOperacaoVinculada=L", "bmvSituPlano=N", "grpCodigo=0",
                                                    "bmvValorUnitario=0"};
    // The totals master is the only one here that also sets the purchase value, and it does so
    // before the unit value.
    QTest::newRow("totais") << "TFrmAtivosTotais" << false
                            << comuns + QStringList{"bmvOperacaoVinculada=T", "bmvSituPlano=N", "grpCodigo=0",
                                                    "bmvValorCompra=0", "bmvValorUnitario=0"};
    // Fund masters add the company and the CNPJ of the fund selected in the master; the cnpjfiqe
    // column appears only when the master has one, as in the next row.
    QTest::newRow("PGBL sem FIQE") << "TFrmAtivosFundosPGBL" << false
                                   << comuns + QStringList{"bmvOperacaoVinculada=4", "bmvSituPlano=N", "grpCodigo=0",
                                                           "bmvValorUnitario=0", "entCodigoFundo=01234",
                                                           "funCGC=33333333000133"};
    QTest::newRow("VRGP com FIQE") << "TFrmAtivosFundosVRGP" << true
                                   << comuns + QStringList{"bmvOperacaoVinculada=9", "bmvSituPlano=N", "grpCodigo=0",
                                                           "bmvValorUnitario=0", "entCodigoFundo=01234",
                                                           "funCGC=33333333000133", "cnpjfiqe=55555555000155"};
    // The register gives 44444444000144 where the other fund masters give 33333333000133, so a
    // fund taken from the wrong source shows.
    QTest::newRow("cadastro de fundos") << "TFrmAtivosFundosFIE" << false
                                        << comuns + QStringList{"bmvOperacaoVinculada=0", "bmvSituPlano=N",
                                                                "grpCodigo=0", "bmvValorUnitario=0",
                                                                "entCodigoFundo=01234", "funCGC=44444444000144"};
}

void TestDetalheBens::linhaNova()
{
    QFETCH(QString, mestre);
    QFETCH(bool, comFIQE);
    QFETCH(QStringList, esperado);
    const TMembroBens &membro = MembroBens(mestre);
    // Has to be alive while ValoresLinhaNova gets its arguments, because FundoDoMestre reads the
    // fund from the master that is open.
    vek::test::MestreFundosTeste fundos(db->connection(), mestre, comFIQE);
    QStringList obtido;
    // Dates are written in ISO form and all else with toString(), so the number 1 and the text "1"
    // compare equal: the rows check values, not types.
    for (const auto &[campo, valor] : ValoresLinhaNova(membro, "2", EmpresaAtual, MesAnoAtual, FundoDoMestre(membro)))
        obtido << campo + '=' + (valor.typeId() == QMetaType::QDate ? valor.toDate().toString(Qt::ISODate) : valor.toString());
    QCOMPARE(obtido, esperado);
}

void TestDetalheBens::numeracaoDosMembros()
{
    // The highest number is 9 in one table and 3 in the other, so the next number, 10 or 4, tells
    // which table was read.
    db->exec("INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, bemCodigo) "
             "VALUES ('01234', '2010-01-01', 9, 'S', '3100');"
             "INSERT INTO BensAtivosFIE (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, bemCodigo) "
             "VALUES ('01234', '2010-01-01', 3, '0', '3100');");
    // The fund register numbers over its own table; the others over BensVinculados,
    // through the master's class function or, while one is open, the fund master.
    QCOMPARE(ProximoBmvIDMembro(MembroBens("TFrmAtivosFundosFIE"), EmpresaAtual, MesAnoAtual), 4);
    QCOMPARE(ProximoBmvIDMembro(MembroBens("TFrmAtivosFundosPGBL"), EmpresaAtual, MesAnoAtual), 10);
    QCOMPARE(ProximoBmvIDMembro(MembroBens("TFrmBensVinculadosPb"), EmpresaAtual, MesAnoAtual), 10);
    {
        // The block limits the life of the open master. While it exists it answers for its own
        // class, and its fixed 77 cannot be confused with the 10 counted from the table.
        vek::test::MestreFundosTeste aberto(db->connection(), "TFrmAtivosFundosPGBL", false);
        QCOMPARE(TMestreFundosBens::Aberto("TFrmAtivosFundosPGBL"), &aberto);
        QCOMPARE(ProximoBmvIDMembro(MembroBens("TFrmAtivosFundosPGBL"), EmpresaAtual, MesAnoAtual), 77);
    }
    // Destroying the master takes it off the list of open ones, so later calls do not reach a dead
    // object.
    QVERIFY(!TMestreFundosBens::Aberto("TFrmAtivosFundosPGBL"));
    // Numbers run per company: 99999 has no lines in the month, so its first one is 1 despite the
    // 9 stored for 01234.
    QCOMPARE(ProximoBmvIDMembro(MembroBens("TFrmAtivosFundosVGBL"), "99999", MesAnoAtual), 1);
}

// No window is created, so a QCoreApplication is enough and the test runs without a display. The
// moc file is included because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestDetalheBens)
#include "tst_detalhebens.moc"
