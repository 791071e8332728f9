/*
 * Exercises the free functions the program shares: tolerance comparison, month and quarter
 * arithmetic, text and CPF/CNPJ handling, SQL parameters, catalogue listing and small widget
 * helpers. Many of them read the current reference (company, month, market) instead of taking it
 * as an argument, so a known reference is fixed before a test runs. Tests that depend on another
 * month or market fix their own first and only then call the function. Table-driven tests take
 * their rows from the slot of the same name ending in _data. Database tests build a private
 * TestDb, and widget tests build their controls on the stack.
 */
#include "frame/FormatoCPFCNPJ.h"
#include "frame/Global.h"
#include "frame/QuadrosVigentes.h"
#include "platform/sql/Query.h"
#include "support/Referencia.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

#include <type_traits>

// The current reference is read everywhere and written only where it is
// loaded: none of its names can be assigned.
template <typename T>
constexpr bool SoLeitura = std::is_const_v<std::remove_reference_t<T>>;
// is_const_v is false for a reference type, even a reference to const, so SoLeitura strips the
// reference before asking. A name declared as a const reference therefore passes, and one that
// became assignable would stop the build here.
static_assert(SoLeitura<decltype(EmpresaAtual)> && SoLeitura<decltype(CodigoEmpresaAtual)>
              && SoLeitura<decltype(MesAnoAtual)> && SoLeitura<decltype(MercadoAtual)>
              && SoLeitura<decltype(OperacoesEmpresa)> && SoLeitura<decltype(PrevidenciaBloqueada)>
              && SoLeitura<decltype(EmpresaComPlanosBloqueados)> && SoLeitura<decltype(QuadrosValidos)>);

class TestGlobal : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function and again before each data row, so a reference
    // fixed inside one test cannot reach the next. ChaveTrimestre() below relies on this July
    // 2009.
    void init() { vek::test::FixaReferencia({.MesAno = QDate(2009, 7, 1), .Mercado = 2}); }
    void referenciaFixadaInteira();
    void comparaComTolerancia_data();
    void comparaComTolerancia();
    void specialToleranceOfSeptember2000();
    void mesAnterior_data();
    void mesAnterior();
    void monthsAndQuarters();
    void texts();
    void textoDaSecao();
    void ajustaTextoMercado_data();
    void ajustaTextoMercado();
    void textoParaValor();
    void cpfCnpj_data();
    void cpfCnpj();
    void verificaCNPJ();
    void masks();
    void defineParametro();
    void catalogueRoutines();
    void ampulhetaIsNotCounted();
    void habilitaControles();
    void popupMenus();
};

void TestGlobal::referenciaFixadaInteira()
{
    // A test's reference replaces the whole of the one before: nothing of an
    // earlier test's market, operations, blocks or quadros is left.
    vek::test::FixaReferencia({.Empresa = "10065",
                               .MesAno = QDate(2009, 8, 1),
                               .Mercado = 1,
                               .Operacoes = 10,
                               .PrevidenciaBloqueada = true,
                               .PlanosBloqueados = true,
                               .Quadros = {"59"}});
    QCOMPARE(CodigoEmpresaAtual, QString("10065"));
    // Only company and month are given this time. The omitted members must fall back to their
    // defaults (market -1, operations 0, flags false, no quadros) and not keep the values set by
    // the first call.
    vek::test::FixaReferencia({.Empresa = "05432", .MesAno = QDate(2010, 1, 1)});
    QCOMPARE(EmpresaAtual, QString("05432"));
    QCOMPARE(CodigoEmpresaAtual, QString("05432"));
    QCOMPARE(MesAnoAtual, QDate(2010, 1, 1));
    QCOMPARE(MercadoAtual, -1);
    QCOMPARE(OperacoesEmpresa, quint8(0));
    QVERIFY(!PrevidenciaBloqueada && !EmpresaComPlanosBloqueados && QuadrosValidos.isEmpty());
}

void TestGlobal::comparaComTolerancia_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("tol");
    QTest::addColumn<bool>("result");
    // The tolerance is absolute: 100.0 and 100.4 differ by 0.4, which is within 0.5, so "=" holds
    // and "<>" on the next row does not.
    QTest::newRow("= inside") << "=" << 100.0 << 100.4 << 0.5 << true;
    QTest::newRow("<> inside") << "<>" << 100.0 << 100.4 << 0.5 << false;
    // An operator that is not recognised answers false and raises nothing, so a mistyped one looks
    // like a failed comparison.
    QTest::newRow("unknown operator") << "=>" << 100.0 << 100.4 << 0.5 << false;
    // The limit belongs to equality: a difference of exactly 0.5 is still equal. These values are
    // exact in binary, so rounding does not decide the row.
    QTest::newRow("= edge") << "=" << 10.0 << 10.5 << 0.5 << true;
    QTest::newRow("= outside") << "=" << 10.0 << 10.51 << 0.5 << false;
    // Ordering operators are widened in favour of true: 10.4 <= 10.0 + 0.5 holds, while 10.6 on
    // the next row exceeds 10.5.
    QTest::newRow("<= widened") << "<=" << 10.4 << 10.0 << 0.5 << true;
    QTest::newRow("<= beyond") << "<=" << 10.6 << 10.0 << 0.5 << false;
    // Widening moves the limit but keeps the operator strict: 10.0 - 0.5 = 9.5, and 9.5 > 9.5 is
    // false. With ">=" the same pair is true two rows down.
    QTest::newRow("> widened exclusive") << ">" << 9.5 << 10.0 << 0.5 << false;
    QTest::newRow("> widened") << ">" << 9.6 << 10.0 << 0.5 << true;
    QTest::newRow(">= edge") << ">=" << 9.5 << 10.0 << 0.5 << true;
    QTest::newRow("< widened") << "<" << 10.4 << 10.0 << 0.5 << true;
    QTest::newRow("<> outside") << "<>" << 10.0 << 11.0 << 0.5 << true;
}

void TestGlobal::comparaComTolerancia()
{
    QFETCH(QString, op);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, tol);
    QFETCH(bool, result);
    QCOMPARE(ComparaComTolerancia(0, op, a, b, tol), result);
}

void TestGlobal::specialToleranceOfSeptember2000()
{
    vek::test::FixaReferencia({.MesAno = QDate(2000, 9, 1), .Mercado = 2});
    // The tolerance passed is 0 and the values differ by 0.9, yet they compare equal. It takes
    // both a first argument of 2 and the reference month of September 2000: with 0, or a month
    // later, the same call is false.
    QVERIFY(ComparaComTolerancia(2, "=", 10, 10.9, 0));
    QVERIFY(!ComparaComTolerancia(0, "=", 10, 10.9, 0));
    vek::test::FixaReferencia({.MesAno = QDate(2000, 10, 1), .Mercado = 2});
    QVERIFY(!ComparaComTolerancia(2, "=", 10, 10.9, 0));
    // 1.2 - 1.0 is not exactly 0.2 in binary, so the extra 1e-12 keeps rounding from deciding the
    // result.
    QVERIFY(IgualComTolerancia(1.0, 1.2, 0.2 + 1e-12));
    QVERIFY(!MaiorQue(1, 1));
    QVERIFY(!MenorQue(1, 1));
}

void TestGlobal::mesAnterior_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    // The flag picks the format: "S" gives month/day/year between # signs, an empty flag gives
    // plain day/month/year. The day is the first in both, so January 2005 less one month is
    // #12/01/2004#.
    QTest::newRow("january back one") << 1 << "S" << QDate(2005, 1, 1) << "#12/01/2004#";
    QTest::newRow("february back two") << 2 << "" << QDate(2005, 2, 1) << "01/12/2004";
    QTest::newRow("own month") << 0 << "S" << QDate(2005, 5, 1) << "#05/01/2005#";
    QTest::newRow("may back three") << 3 << "S" << QDate(2005, 5, 1) << "#02/01/2005#";
    // Outside the old narrow contract it now answers instead of failing.
    QTest::newRow("january back three") << 3 << "" << QDate(2005, 1, 1) << "01/10/2004";
    // More than a whole year back: twelve months lead to January 2004 and the thirteenth to
    // December 2003.
    QTest::newRow("thirteen months") << 13 << "S" << QDate(2005, 1, 1) << "#12/01/2003#";
}

void TestGlobal::mesAnterior()
{
    QFETCH(int, n);
    QFETCH(QString, flag);
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(MesAnterior(n, flag, date), text);
}

void TestGlobal::monthsAndQuarters()
{
    // The day is dropped and the result is the first of the month: March 2005 less 13 months is
    // February 2004, whatever the 15th was.
    QCOMPARE(SomaMeses(-13, QDate(2005, 3, 15)), QDate(2004, 2, 1));
    QCOMPARE(SomaMeses(11, QDate(2005, 3, 15)), QDate(2006, 2, 1));
    // The result can be null, so callers must test it before using toDate(). Both this call and
    // the next step back to December 2004, but only this one, from January, answers null.
    QVERIFY(SomaMesesNoAno(-1, QDate(2005, 1, 20)).isNull());
    QCOMPARE(SomaMesesNoAno(-2, QDate(2005, 2, 1)).toDate(), QDate(2004, 12, 1));
    // A quarter key is year * 10 + quarter: 20093 is the third quarter of 2009, whose first month
    // is 3 * 3 - 2 = 7 and last is 9. A quarter digit of 5 raises an exception.
    QCOMPARE(PrimeiroMesTrimestre(20093), QDate(2009, 7, 1));
    QCOMPARE(UltimoMesTrimestre(20093), QDate(2009, 9, 1));
    QVERIFY_THROWS_EXCEPTION(vek::Exception, PrimeiroMesTrimestre(20095));
    QCOMPARE(UltimoDiaMes(QDate(2008, 2, 10)), QDate(2008, 2, 29));
    QCOMPARE(NumeroTrimestre(QDate(2009, 12, 1)), 4);
    // Takes no date and reads the reference month instead: July 2009 gives 2009 * 10 + 3.
    QCOMPARE(ChaveTrimestre(), 20093);
    QCOMPARE(ExtraiMes(QDate(2009, 11, 1)), 11);
    // February and March 2002 sit on either side of the date from which VigenciaPlanosNovos
    // answers true. VigenciaPlanosCapitalizacao is already true in February, so the two rules
    // start at different months.
    vek::test::FixaReferencia({.MesAno = QDate(2002, 2, 1), .Mercado = 2});
    QVERIFY(!VigenciaPlanosNovos());
    QVERIFY(VigenciaPlanosCapitalizacao());
    vek::test::FixaReferencia({.MesAno = QDate(2002, 3, 1), .Mercado = 2});
    QVERIFY(VigenciaPlanosNovos());
}

void TestGlobal::texts()
{
    // Fields count from 1. A position past the last gives an empty text, and so does the empty
    // field between two adjacent separators, so the caller cannot tell the two apart.
    QCOMPARE(ExtraiCampo("a;b;c", ';', 3), QString("c"));
    QCOMPARE(ExtraiCampo("a;b;c", ';', 4), QString());
    QCOMPARE(ExtraiCampo("a;;c", ';', 2), QString());
    QCOMPARE(JuntaCaminho("/dados", "VEK.MDB"), QString("/dados/VEK.MDB"));
    QCOMPARE(JuntaCaminho("/dados/", "VEK.MDB"), QString("/dados/VEK.MDB"));
    QCOMPARE(JuntaCaminho("", "VEK.MDB"), QString("/VEK.MDB"));
    // Round(10/2)=5, Round(3/2)=2 (half to even): 5 - 2 + 1 = 4 blanks
    QCOMPARE(CentralizaTexto("abc", 10), QString("    abc"));
    // Round(5/2)=2, Round(5/2)=2: one blank
    QCOMPARE(CentralizaTexto("abcde", 5), QString(" abcde"));
    // A text wider than the width is neither cut nor padded: 1 - 5 + 1 = -3 blanks counts as none.
    QCOMPARE(CentralizaTexto("abcdefghij", 2), QString("abcdefghij"));
    QString lista;
    // The list is changed in place, and the separator goes in only when something is already
    // there, so the first item gets none in front.
    AdicionaItemVirgula(lista, "1");
    AdicionaItemVirgula(lista, "2");
    AdicionaItem(lista, "3", ";");
    QCOMPARE(lista, QString("1,2;3"));
    QCOMPARE(CodigoEntidade("012345678"), QString("01234"));
    QCOMPARE(NomeTabela({}, "Entidades"), QString("ENTIDADES"));
    QCOMPARE(RemoveCaractere("1..2", "."), QString("12"));
    QCOMPARE(IIF(true, 1, 2).toInt(), 1);
    QVERIFY(DiretorioTemp().endsWith('/'));
}

void TestGlobal::textoDaSecao()
{
    // Section 1 shows the rules together: lines are trimmed, the blank one and the one starting
    // with ";" are skipped, blanks around "=" go, and each line kept is followed by one space.
    // Where the section is absent the whole text comes back unchanged.
    const QString help = "Texto geral\n[1]\n  Linha um  \n; comentário\n\nchave = valor\n[2]\nOutra";
    QCOMPARE(TextoDaSecao(help, 1), QString("Linha um chave=valor "));
    QCOMPARE(TextoDaSecao(help, 2), QString("Outra "));
    QCOMPARE(TextoDaSecao(help, 3), help);
    QCOMPARE(TextoDaSecao("sem seções", 1), QString("sem seções"));
}

void TestGlobal::ajustaTextoMercado_data()
{
    QTest::addColumn<int>("mercado");
    QTest::addColumn<QString>("text");
    QTest::newRow("pension") << 1 << "A entidade informa benefícios.";
    QTest::newRow("insurance") << 2 << "A empresa informa sinistros.";
    QTest::newRow("capitalisation") << 6 << "A empresa de capitalização informa títulos sorteados e/ou resgatados.";
    // Market 8 has no words for these placeholders, so they vanish while the blanks around them
    // stay, hence the double space.
    QTest::newRow("other") << 8 << "A  informa .";
}

void TestGlobal::ajustaTextoMercado()
{
    QFETCH(int, mercado);
    QFETCH(QString, text);
    vek::test::FixaReferencia({.MesAno = QDate(2009, 7, 1), .Mercado = mercado});
    QCOMPARE(AjustaTextoMercado("A <#>entidade<#> informa <#>judiciais<#>."), text);
    QCOMPARE(AjustaTextoMercado("<#>ENTIDADE<#>"), QString("<#>ENTIDADE<#>")); // placeholders keep their case
}

void TestGlobal::textoParaValor()
{
    // Brazilian notation: dots group thousands and are dropped, the comma is the decimal sign.
    // Empty text counts as zero, but text that is not a number raises ConvertError.
    QCOMPARE(TextoParaValor("1.234.567,891"), 1234567.891);
    QCOMPARE(TextoParaValor(""), 0.0);
    QCOMPARE(TextoParaValor("1,234567"), 1.2346); // kept to four places as a currency value
    QVERIFY_THROWS_EXCEPTION(vek::ConvertError, TextoParaValor("abc"));
}

void TestGlobal::cpfCnpj_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("cpf valid") << "11144477735" << true;
    QTest::newRow("cpf wrong digit") << "11144477736" << false;
    QTest::newRow("cpf with blanks around") << " 11144477735 " << true;
    QTest::newRow("cpf non-digit") << "1114447773A" << false;
    QTest::newRow("cpf letter inside") << "111x4477735" << false;
    QTest::newRow("cnpj valid") << "11222333000181" << true;
    QTest::newRow("cnpj valid 2") << "33000167000101" << true;
    QTest::newRow("cnpj wrong digit") << "11222333000182" << false;
    QTest::newRow("13 characters") << "1122233300018" << false;
    QTest::newRow("blank") << "   " << false;
}

void TestGlobal::cpfCnpj()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    // ValidaCPFCNPJ gets CPF candidates already trimmed, while CPFValido below gets the raw text.
    // The row with blanks around therefore proves that CPFValido itself tolerates them.
    const QString t = text.trimmed().size() == 11 ? text.trimmed() : text;
    QCOMPARE(ValidaCPFCNPJ(t), valid);
    if (text.trimmed().size() == 11)
        QCOMPARE(CPFValido(text), valid);
}

void TestGlobal::verificaCNPJ()
{
    QVERIFY(VerificaCNPJ("11222333000181"));
    // One wrong check digit, one number a digit short and one incomplete masked number: each must
    // raise the same message instead of returning false.
    for (const QString bad : {"11222333000182", "1122233300018", "11.222.333/00"}) {
        try {
            VerificaCNPJ(bad);
            QFAIL("must raise");
        } catch (const EVekError &e) {
            QCOMPARE(e.message(), QString("CNPJ Inválido"));
        }
    }
}

void TestGlobal::masks()
{
    // Without a format argument the length chooses the mask: 11 digits as CPF, 14 as CNPJ. Any
    // other length, such as the 13 digits below, comes back as it was.
    QCOMPARE(FormataCPFCNPJ("11144477735"), QString("111.444.777-35"));
    QCOMPARE(FormataCPFCNPJ("11222333000181"), QString("11.222.333/0001-81"));
    QCOMPARE(FormataCPFCNPJ("1122233300018"), QString("1122233300018"));
    // The CNPJ columns of reports: blanks dropped, an 11-digit text is no CPF there.
    QCOMPARE(FormataCPFCNPJ(" 11222333000181 ", TFormatoCPFCNPJ::CNPJ), QString("11.222.333/0001-81"));
    QCOMPARE(FormataCPFCNPJ("11144477735", TFormatoCPFCNPJ::CNPJ), QString("11144477735"));
    // The chain report: a number of another length keeps all its digits.
    QCOMPARE(FormataCPFCNPJ("112223330001812", TFormatoCPFCNPJ::Parcial), QString("11.222.333/0001-812"));
    QCOMPARE(RetiraMaskCNPJ("11.222.333/0001-81"), QString("11222333000181"));
}

void TestGlobal::defineParametro()
{
    vek::test::TestDb db;
    db.exec("INSERT INTO Entidades (entCodigo, mrfMesAno, pdeOperVida) VALUES ('01234', '2009-07-01', -1)");
    // The same parameter appears as :EntCodigo and :ENTCODIGO. One DefineParametro call has to
    // fill both, whatever the case; if either stayed unbound the count would not be 1.
    vek::sql::Query q(db.connection(),
                      "SELECT COUNT(*) FROM Entidades WHERE entCodigo = :EntCodigo AND mrfMesAno = :mrfMesAno "
                      "AND pdeOperVida = :Vida AND entCodigo = :ENTCODIGO");
    DefineParametro(q, "ENTCODIGO", "01234", vek::FieldType::String);
    DefineParametro(q, "mrfmesano", QDate(2009, 7, 1), vek::FieldType::Date);
    // The row stores -1 in pdeOperVida, so the count of 1 also shows that a true Boolean matches
    // that stored form.
    DefineParametro(q, "vida", true, vek::FieldType::Boolean);
    // A name the query does not have is ignored without an error.
    DefineParametro(q, "naoExiste", 1, vek::FieldType::Integer);
    q.exec();
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
}

void TestGlobal::catalogueRoutines()
{
    vek::test::TestDb db;
    vek::sql::Connection &c = db.connection();
    QStringList tabelas, campos, chave, nomes, tipos;
    ListaTabelas(&c, &tabelas);
    QVERIFY(tabelas.contains("Entidades"));
    ListaCampos(&c, "Mercados", &campos);
    QCOMPARE(campos, (QStringList{"MERCODIGO", "merDescricao", "MERPREFIXO"}));
    ListaChavePrimaria(&c, "Entidades", &chave);
    QCOMPARE(chave, (QStringList{"entCodigo", "mrfMesAno"}));
    ListaColunas(&c, "Entidades", &nomes, &tipos);
    QCOMPARE(nomes.mid(0, 3), (QStringList{"entCodigo", "mrfMesAno", "ENTNOME"}));
    // Text types carry their width, while mrfMesAno gets an empty type name. The two lists run in
    // parallel, so the empty entry has to be kept.
    QCOMPARE(tipos.mid(0, 3), (QStringList{"VarChar (5)", "", "VarChar (120)"}));
    QCOMPARE(NomeTipoColuna(7), QString());
    QCOMPARE(NomeTipoColuna(11), QString("Bit"));
    ListaTabelas(&c, nullptr); // nothing happens
    c.close();
    // The list starts with an item so that the check can tell "left untouched" from "cleared": a
    // closed connection must not alter it.
    QStringList fechada{"x"};
    ListaTabelas(&c, &fechada);
    QCOMPARE(fechada, QStringList{"x"});

    vek::sql::Connection conexao;
    conexao.setConnectionString("Provider=x;Data Source=/a/VEK.MDB");
    QCOMPARE(LeChaveConexao(conexao, "data source"), QString("/a/VEK.MDB"));
    // Keys match without regard to case. An existing key keeps its place and spelling and only its
    // value changes; a new one, as below, goes to the end.
    DefineChaveConexao(conexao, "DATA SOURCE", "/b/VEK.MDB");
    DefineChaveConexao(conexao, "Mode", "Share Deny None");
    QCOMPARE(conexao.connectionString(), QString("Provider=x;Data Source=/b/VEK.MDB;Mode=Share Deny None"));
    QCOMPARE(LeChaveConexao(conexao, "Missing"), QString());
}

void TestGlobal::ampulhetaIsNotCounted()
{
    QWidget w;
    w.show();
    QApplication::setActiveWindow(&w);
    Ampulheta(true);
    // Qt keeps override cursors on a stack, so pushing one per call would leave a cursor behind
    // after the single switch-off. Two calls on and one off must end with none.
    Ampulheta(true);
    QVERIFY(QApplication::overrideCursor());
    Ampulheta(false);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(w.updatesEnabled());
    QVERIFY(!AmpulhetaLigada());
}

void TestGlobal::habilitaControles()
{
    QWidget painel;
    auto *edit = new QLineEdit(&painel);
    auto *combo = new QComboBox(&painel);
    auto *check = new QCheckBox(&painel);
    HabilitaControles(&painel, false);
    // A line edit is made read-only, without focus and grey, whereas combos and check boxes are
    // disabled outright.
    QVERIFY(edit->isReadOnly());
    QCOMPARE(edit->focusPolicy(), Qt::NoFocus);
    QCOMPARE(edit->palette().color(QPalette::Base), QColor(212, 208, 200));
    QVERIFY(!combo->isEnabled());
    QVERIFY(!check->isEnabled());
    HabilitaControles(&painel, true);
    QVERIFY(!edit->isReadOnly());
    QCOMPARE(edit->palette().color(QPalette::Base), QColor(Qt::white));
    QVERIFY(combo->isEnabled());
}

void TestGlobal::popupMenus()
{
    QLineEdit edit;
    QMenu menu;
    QObject naoWidget;
    // TemPopupMenu tells whether the object can carry a menu, not whether one is set: it is true
    // here while LePopupMenu still returns null. On a plain QObject, setting one does nothing.
    QVERIFY(TemPopupMenu(&edit));
    QVERIFY(!TemPopupMenu(&naoWidget));
    QVERIFY(!LePopupMenu(&edit));
    DefinePopupMenu(&edit, &menu);
    QCOMPARE(LePopupMenu(&edit), &menu);
    DefinePopupMenu(&naoWidget, &menu);
    QVERIFY(!LePopupMenu(&naoWidget));
}

QTEST_MAIN(TestGlobal)
#include "tst_global.moc"
