// Quadro 83, the daily movements of the foreign-currency accounts tied to the
// regulator: the days of a month, the balances across months, the numbering
// and checks of a movement, the "no movement in the month" markers, and the
// list and detail windows driven over the sample company.

#include "app/Princ.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/Principal.h"
#include "frame/QuadrosVigentes.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "reinsurance/MovContaMoedaEstrang.h"
#include "reinsurance/MovContaMoedaRegras.h"
#include "registry/RegrasDadosCadastrais.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>
#include <QtTest>

using vek::test::controle;
using vek::test::DialogScript;
using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

// Company 02222 in January and February 2010 with two tied accounts (1 and 2)
// and one not tied (3); 02333 uses account 1 too.
const char *const Contas = R"(
    INSERT INTO ListaEntidades (entCodigo, ENTNOME, MERCODIGO) VALUES
        ('02222', 'Seguradora Dólar', 2), ('02333', 'Outra Seguradora', 2);
    INSERT INTO MesesReferencia VALUES ('2010-01-01'), ('2010-02-01'), ('2012-02-01');
    INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES
        ('02222', '2010-01-01', 'Seguradora Dólar'), ('02222', '2010-02-01', 'Seguradora Dólar'),
        ('02222', '2012-02-01', 'Seguradora Dólar'), ('02333', '2010-02-01', 'Outra Seguradora');
    INSERT INTO ContasMoedaEstrangeira (entCodigo, mrfMesAno, cmeSeq, cmeInstBancaria, cmeAgencia, cmeNumConta,
                                        cmeVinculadoKervo) VALUES
        ('02222', '2010-02-01', 1, 5, '0001', '11-1', -1), ('02222', '2010-02-01', 2, 1, '0002', '22-2', -1),
        ('02222', '2010-02-01', 3, 1, '0003', '33-3', 0), ('02222', '2010-01-01', 3, 1, '0003', '33-3', 0);
)";

// Saves through the navigator's button, as a user would, so the window's own checks run. The cast
// is not verified: the dialog passed in must be a TfrmNovoModelCadDetalhe.
void grava(QDialog *d)
{
    static_cast<TfrmNovoModelCadDetalhe *>(d)->DBNavigatorVek1->Button(nbPost)->click();
}

} // namespace

// The rules are tested on a bare database, and only the tests that need windows create the main
// window fixture.
class TestMovContaMoeda : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void diasDoMes_data();
    void diasDoMes();
    void saldosAtravessamOsMeses_data();
    void saldosAtravessamOsMeses();
    void numeracaoEVerificacoes();
    void marcadoresSoEmDiasVazios();
    void semContaVinculadaNaoAbre();
    void soOndeAsContasSeCadastram();
    void movimentosDoDiaNaAmostra();

private:
    // Stays null in the tests that use a database of their own.
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    // Reads through the fixture's connection, so it may be called only after fx has been created.
    QVariant valor(const QString &sql) { return fx->db().connection().scalar(sql); }
};

// Qt Test calls this after each test function and each data row, even when a check has failed and
// returned early. The main window is thus destroyed before the next test starts; resetting a null
// pointer does nothing.
void TestMovContaMoeda::cleanup()
{
    fx.reset();
}

void TestMovContaMoeda::diasDoMes_data()
{
    QTest::addColumn<QString>("mes");
    QTest::addColumn<int>("dias");
    QTest::newRow("February of a leap year") << "02/2012" << 29;
    QTest::newRow("February") << "02/2011" << 28;
    // 2100 is divisible by 100 but not by 400, so it is not a leap year, although it is divisible
    // by 4.
    QTest::newRow("February 2100") << "02/2100" << 28;
    QTest::newRow("April") << "04/2010" << 30;
    QTest::newRow("December") << "12/2010" << 31;
    // A text that names no month gives an empty list, not an error.
    QTest::newRow("no month") << "13/2010" << 0;
}

void TestMovContaMoeda::diasDoMes()
{
    QFETCH(QString, mes);
    QFETCH(int, dias);
    const QStringList lista = DiasDoMes(mes);
    QCOMPARE(lista.size(), dias);
    // The empty list of the invalid month has no first or last item to read.
    if (dias > 0) {
        QCOMPARE(lista.first(), QString("01"));
        // Index 8 is the ninth day: days below ten carry a leading zero, which the "dd/MM/yyyy"
        // text built from them needs.
        QCOMPARE(lista.at(8), QString("09"));
        QCOMPARE(lista.last(), QString::number(dias));
        // Joins the last day to the month, as in "29/02/2012", and expects the parsed date to give
        // the same day back.
        QCOMPARE(DataDoDia(lista.last() + "/" + mes).day(), dias);
    }
}

// The amounts are kept as formatted text, so that rounding and separators are tested along with
// the sum.
void TestMovContaMoeda::saldosAtravessamOsMeses_data()
{
    QTest::addColumn<int>("conta");
    QTest::addColumn<QDate>("dia");
    QTest::addColumn<QString>("abertura");
    QTest::addColumn<QString>("fechamento");
    QTest::newRow("before any movement") << 1 << QDate(2010, 1, 5) << "0,00" << "0,00";
    // Opening 0, plus the credit of 500, minus the debit of 199.5, closes at 300,50.
    QTest::newRow("credit and debit in January") << 1 << QDate(2010, 1, 20) << "0,00" << "300,50";
    QTest::newRow("a January day without movement") << 1 << QDate(2010, 1, 21) << "300,50" << "300,50";
    // The opening balance includes the earlier month's movements: 300.50 + 100 - 30 = 370.50.
    QTest::newRow("first of February opens at January's close") << 1 << QDate(2010, 2, 1) << "300,50" << "370,50";
    // The marker of this day carries the value 50; opening and closing are equal because its type
    // moves no money.
    QTest::newRow("a marker day") << 1 << QDate(2010, 2, 2) << "370,50" << "370,50";
    QTest::newRow("later in February") << 1 << QDate(2010, 2, 28) << "370,50" << "370,50";
    // Balances past fifteen digits keep every cent.
    QTest::newRow("two widest credits") << 3 << QDate(2010, 2, 10) << "0,00" << "17.530.864.219.753,08";
    // 2 x 8.765.432.109.876,54 gives 17.530.864.219.753,08. Five debits of 7.654.321.098.765,43
    // add up to 38.271.605.493.827,15, and the difference is -20.740.741.274.074,07. The result
    // has sixteen digits, more than a double is sure to hold, and the balance may go negative.
    QTest::newRow("five wide debits") << 3 << QDate(2010, 2, 11) << "17.530.864.219.753,08"
                                      << "-20.740.741.274.074,07";
    QTest::newRow("the day after the debits") << 3 << QDate(2010, 2, 12) << "-20.740.741.274.074,07"
                                              << "-20.740.741.274.074,07";
}

// Account 1 of 02222: +500 and -199.5 on 20 January, +100 and -30 on 1 February,
// a marker on 2 February; account 2 and 02333's account 1 move too, and a
// marker of type 22 carrying a value counts nothing. Account 3: two credits of
// 8.765.432.109.876,54 on 10 February, five debits of 7.654.321.098.765,43 on
// the 11th.
void TestMovContaMoeda::saldosAtravessamOsMeses()
{
    QFETCH(int, conta);
    QFETCH(QDate, dia);
    QFETCH(QString, abertura);
    QFETCH(QString, fechamento);
    vek::test::TestDb db;
    db.exec(Contas);
    // Values are stored positive and the type decides the sign: here 1 and 2 credit, 11 and 12
    // debit, 22 is neutral. The 7000 of account 2 and the 9000 of company 02333 fall on January
    // days, so leaving out the account or company filter would spoil account 1's balances.
    db.exec(R"(
        INSERT INTO MovContMoedaEstrang (mcmeID, entCodigo, mrfMesAno, tmcID, cmeSeq, mcmeDataDia, mcmeValor) VALUES
            (1, '02222', '2010-01-01', 1, 1, '2010-01-20', 500), (2, '02222', '2010-01-01', 11, 1, '2010-01-20', 199.5),
            (1, '02222', '2010-02-01', 2, 1, '2010-02-01', 100), (2, '02222', '2010-02-01', 12, 1, '2010-02-01', 30),
            (3, '02222', '2010-02-01', 22, 1, '2010-02-02', 50),
            (4, '02222', '2010-02-01', 1, 2, '2010-01-31', 7000), (1, '02333', '2010-02-01', 1, 1, '2010-01-10', 9000),
            (5, '02222', '2010-02-01', 1, 3, '2010-02-10', 8765432109876.54),
            (6, '02222', '2010-02-01', 1, 3, '2010-02-10', 8765432109876.54),
            (7, '02222', '2010-02-01', 11, 3, '2010-02-11', 7654321098765.43),
            (8, '02222', '2010-02-01', 11, 3, '2010-02-11', 7654321098765.43),
            (9, '02222', '2010-02-01', 11, 3, '2010-02-11', 7654321098765.43),
            (10, '02222', '2010-02-01', 11, 3, '2010-02-11', 7654321098765.43),
            (11, '02222', '2010-02-01', 11, 3, '2010-02-11', 7654321098765.43);
    )");
    // Only the day is passed, not a reference month, because the balance accumulates over all
    // earlier movements of the account.
    const TSaldosDia s = MostraSaldos(db.connection(), "02222", conta, dia);
    QCOMPARE(TextoSaldoAbertura(s.Abertura), "Saldo de Abertura do Dia: US$ " + abertura);
    QCOMPARE(TextoSaldoFechamento(s.Fechamento), "Saldo de Fechamento do Dia: US$ " + fechamento);
}

void TestMovContaMoeda::numeracaoEVerificacoes()
{
    vek::test::TestDb db;
    db.exec(Contas);
    vek::sql::Connection &c = db.connection();
    const QDate fev(2010, 2, 1);
    // With no movement stored, the numbering starts at 1.
    QCOMPARE(ProximoMcmeID(c, "02222", fev), 1);
    db.exec("INSERT INTO MovContMoedaEstrang (mcmeID, entCodigo, mrfMesAno, tmcID, cmeSeq, mcmeDataDia, mcmeValor) "
            "VALUES (1, '02333', '2010-02-01', 1, 1, '2010-02-03', 5), (4, '02222', '2010-01-01', 1, 1, '2010-01-03', 5)");
    // Neither 02333's number in February nor 02222's number 4 in January counts towards 02222's
    // February.
    QCOMPARE(ProximoMcmeID(c, "02222", fev), 1);   // per company and month
    db.exec("INSERT INTO MovContMoedaEstrang (mcmeID, entCodigo, mrfMesAno, tmcID, cmeSeq, mcmeDataDia, mcmeValor) "
            "VALUES (1, '02222', '2010-02-01', 1, 1, '2010-02-03', 5), (3, '02222', '2010-02-01', 1, 1, '2010-02-03', 5)");
    // Numbers 1 and 3 are taken and the answer is 4: the next number follows the highest one, and
    // the gap at 2 is not filled.
    QCOMPARE(ProximoMcmeID(c, "02222", fev), 4);

    // Tied accounts by bank name; the untied one is left out.
    const QList<TContaVinculada> contas = ContasVinculadas(c, "02222", fev);
    QCOMPARE(contas.size(), 2);
    QCOMPARE(contas.at(0).cmeSeq, 1);
    // The text shown is the bank's name, the branch and the account number, in the form "bank -
    // branch / account".
    QCOMPARE(contas.at(0).BancoAgCC, QString("Banco Comercial Beta - 0001 / 11-1"));
    QCOMPARE(contas.at(1).BancoAgCC, QString("Banco do Brasil - 0002 / 22-2"));
    QVERIFY(ExisteConta(c, "02222", fev));
    // January has only account 3, which is not tied; an untied account does not count as one.
    QVERIFY(!ExisteConta(c, "02222", QDate(2010, 1, 1)));

    struct Caso {
        QVariant valor, tipo;
        const char *mensagem;
    };
    // The cases follow the order of the checks: a value must be present, it must not be negative,
    // and only then is the type asked for. Blank text counts as no value. Zero is accepted, as the
    // fourth case gets as far as the type and the fifth passes.
    const Caso casos[] = {{QVariant(), 1, "Digite um valor"},
                          {QString("  "), 1, "Digite um valor"},
                          {-0.01, 1, "Não é permitido valor negativo"},
                          {0.0, QVariant(), "Selecione um tipo de movimentação"},
                          {0.0, 11, ""},
                          {1250.5, 1, ""}};
    // An empty message means that the movement is accepted.
    for (const Caso &k : casos)
        QCOMPARE(VerificaMovimento(k.valor, k.tipo).Mensagem, QString::fromUtf8(k.mensagem));

    // Surrounding spaces and letter case are ignored. A code that is neither credit nor debit
    // shows a dash, while a blank code shows nothing.
    QCOMPARE(TipoMovimentacaoTexto(" c"), QString("Crédito"));
    QCOMPARE(TipoMovimentacaoTexto("D"), QString("Débito"));
    QCOMPARE(TipoMovimentacaoTexto("N"), QString("-"));
    QCOMPARE(TipoMovimentacaoTexto(" "), QString());
}

// February 2012: account 1 moves on the 3rd and the 10th, account 2 on the 3rd.
void TestMovContaMoeda::marcadoresSoEmDiasVazios()
{
    vek::test::TestDb db;
    db.exec(Contas);
    db.exec(R"(
        INSERT INTO MovContMoedaEstrang (mcmeID, entCodigo, mrfMesAno, tmcID, cmeSeq, mcmeDataDia, mcmeValor) VALUES
            (1, '02222', '2012-02-01', 1, 1, '2012-02-03', 10), (2, '02222', '2012-02-01', 11, 1, '2012-02-10', 4),
            (3, '02222', '2012-02-01', 1, 2, '2012-02-03', 8);
    )");
    vek::sql::Connection &c = db.connection();
    const QDate fev(2012, 2, 1);
    // Counts over the whole table, as this test stores movements of one company and one month
    // only.
    const auto conta = [&](const QString &onde) {
        return c.scalar("SELECT COUNT(*) FROM MovContMoedaEstrang WHERE " + onde).toInt();
    };
    // When the chosen day already has a movement, nothing at all is marked, not even the days that
    // are empty.
    QCOMPARE(MarcaMesSemMovimento(c, "02222", fev, 1, QDate(2012, 2, 3)), 0); // the chosen day moves
    // February 2012 has 29 days and account 1 moves on two of them, which leaves 27 to mark. The
    // other account's movement on the 3rd plays no part.
    QCOMPARE(MarcaMesSemMovimento(c, "02222", fev, 1, QDate(2012, 2, 4)), 27);
    QCOMPARE(conta("cmeSeq = 1 AND tmcID = 22 AND mcmeValor = 0"), 27);
    QCOMPARE(conta("cmeSeq = 1 AND tmcID = 22 AND mcmeDataDia IN ('2012-02-03', '2012-02-10')"), 0);
    // The leap day is marked too, so the days come from the real length of the month.
    QCOMPARE(conta("cmeSeq = 1 AND mcmeDataDia = '2012-02-29'"), 1);
    QCOMPARE(conta("cmeSeq = 2"), 1);
    // The three movements hold numbers 1 to 3, and the 27 markers continue up to 30.
    QCOMPARE(c.scalar("SELECT MAX(mcmeID) FROM MovContMoedaEstrang").toInt(), 30);
    // A marker fills its day just as a movement does, so marking twice adds no duplicates.
    QCOMPARE(MarcaMesSemMovimento(c, "02222", fev, 1, QDate(2012, 2, 5)), 0); // every day holds something now

    // Unticking takes only the account's markers.
    QCOMPARE(MarcaMesSemMovimento(c, "02222", fev, 2, QDate(2012, 2, 4)), 28);
    QCOMPARE(DesmarcaMesSemMovimento(c, "02222", fev, 1), 27);
    // The real movements of the 3rd and the 10th survive the removal of the markers.
    QCOMPARE(conta("cmeSeq = 1"), 2);
    // Account 2 keeps its 28 markers and its one movement, although the other account was cleared
    // in the same month.
    QCOMPARE(conta("cmeSeq = 2"), 29);
}

void TestMovContaMoeda::semContaVinculadaNaoAbre()
{
    // Opened in January, where the company's only account is not tied.
    fx = std::make_unique<vek::test::MainWindowFixture>([](vek::test::TestDb &db) { db.exec(Contas); }, "02222",
                                                        QDate(2010, 1, 1));
    DialogScript script;
    // The warning is scripted before the menu item is triggered, so that it can be answered while
    // the trigger is still running.
    script.message(MessageType::Warning, MsgSemContaVinculada);
    fx->principal().ItemMenu("mniMovContMoedaEstrang")->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // After the warning no window may be left open behind it.
    QVERIFY(!FormularioAberto<TfrmMovContaMoedaEstrang>());
}

// Every market offered Quadro 83 in a month can register its tied accounts
// there: the accounts page of the registration window shows, the accounts'
// quadro is in force, and its accounts can be tied (a local reinsurer's
// never can).
void TestMovContaMoeda::soOndeAsContasSeCadastram()
{
    vek::test::TestDb db;
    // Takes each market offered quadro 319, with the company code prefix and the date from which
    // the quadro is in force there.
    vek::sql::Query q(db.connection(), "SELECT M.MERCODIGO, M.MERPREFIXO, QM.quaInicioVigencia FROM QuadrosMercado QM "
                                       "JOIN Mercados M ON M.MERCODIGO = QM.MERCODIGO WHERE QM.QUAID = 319");
    q.exec();
    int mercados = 0;
    while (q.next()) {
        ++mercados;
        const int mercado = q.value(0).toInt();
        const QString prefixo = q.value(1).toString();
        // Tests the earliest month in force, but none before April 2008, and two later months. A
        // null start date compares lower than any real one, so qMax then picks April 2008.
        for (const QDate mes : {qMax(q.value(2).toDate(), QDate(2008, 4, 1)), QDate(2009, 2, 1), QDate(2011, 1, 1)}) {
            const QString onde = QStringLiteral("mercado %1 em %2").arg(mercado).arg(mes.toString("MM/yyyy"));
            QStringList quadros;
            CarregaQuadrosVigentesMercado(db.connection(), mercado, 0, mes, false, quadros);
            QVERIFY2(quadros.contains("319"), qPrintable(onde));
            QVERIFY2(quadros.contains("315"), qPrintable(onde));
            TReferenciaCadastro r;
            // Makes up a company code of the market: its prefix followed by "0001".
            r.Empresa = prefixo + "0001";
            r.Mes = mes;
            r.Mercado = mercado;
            r.QuadrosValidos = quadros;
            QVERIFY2(EscolhePaginaCadastro(20, r).Pagina == PaginasCadastro::ContasMoedaEstrangeira, qPrintable(onde));
            QVERIFY2(prefixo != "3", qPrintable(onde));
        }
    }
    // Without this the test would pass when the query returns no market and the loop never runs.
    QVERIFY(mercados > 0);
}

// The sample company in May 2010: its account carries January's balance.
void TestMovContaMoeda::movimentosDoDiaNaAmostra()
{
    fx = vek::test::MainWindowFixture::withSample("05432", QDate(2010, 5, 1));
    fx->principal().ItemMenu("mniMovContMoedaEstrang")->trigger();
    TfrmMovContaMoedaEstrang *frm = FormularioAberto<TfrmMovContaMoedaEstrang>();
    QVERIFY(frm && frm->isVisible());
    QVERIFY(!frm->fraFiltroCadastro->SpeedButton1->isVisible());
    auto *dia = controle<QComboBox>(frm, "cmbDia");
    auto *abertura = controle<QLabel>(frm, "lblSaldoAbertura");
    auto *fechamento = controle<QLabel>(frm, "lblSaldoFechamento");
    QCOMPARE(dia->count(), 31);
    QCOMPARE(controle<QComboBox>(frm, "cmbConta")->currentText(), QString("Banco do Brasil - 3180-7 / 123456-X"));
    vek::data::DataSet *lista = frm->sqlCadastro;
    // No day has been chosen yet, and the list for the day shown at first is empty.
    QCOMPARE(lista->recordCount(), 0);

    vek::test::chooseItem(dia, "03");
    QCOMPARE(frm->DiaTexto(), QString("03/05/2010"));
    QCOMPARE(lista->recordCount(), 2);
    lista->first();
    QCOMPARE(lista->fieldByName("Tipo").asString(), QString("Crédito"));
    QCOMPARE(lista->fieldByName("mcmeValor").displayText(), QString("5.000,00"));
    // The day closes 3.499,75 above its opening: the credit of 5.000,00 less 1.500,25 from the
    // other movement listed.
    QCOMPARE(abertura->text(), QString("Saldo de Abertura do Dia: US$ 1.013.000,50"));
    QCOMPARE(fechamento->text(), QString("Saldo de Fechamento do Dia: US$ 1.016.500,25"));

    // A credit of 100 on the 10th after the detail's checks, then a debit of 30.
    vek::test::chooseItem(dia, "10");
    DialogScript script;
    // The handler runs while the detail window is open. Its first three saves fail in turn, for no
    // value, a negative value and no type, and each error is answered by one of the messages
    // scripted below. The window must still be visible after them; the fourth save succeeds.
    script.dialog("frmMovContaMoedaEstrangDet", [](QDialog *d) {
        QCOMPARE(controle<QLabel>(d, "lblDia")->text(), QString("10/05/2010"));
        auto *valor = controle<QLineEdit>(d, "edtValor");
        grava(d);
        vek::test::typeInto(valor, "-0,01");
        grava(d);
        vek::test::typeInto(valor, "100");
        grava(d);
        QVERIFY(d->isVisible());
        vek::test::chooseItem(controle<vek::data::DBLookupComboBox>(d, "cmbTipo"), "Aporte de recursos");
        grava(d);
    });
    script.message(MessageType::Error, "Digite um valor");
    script.message(MessageType::Error, "Não é permitido valor negativo");
    script.message(MessageType::Error, "Selecione um tipo de movimentação");
    // The second entry serves the second click on the insert button and meets no errors.
    script.dialog("frmMovContaMoedaEstrangDet", [](QDialog *d) {
        vek::test::typeInto(controle<QLineEdit>(d, "edtValor"), "30");
        vek::test::chooseItem(controle<vek::data::DBLookupComboBox>(d, "cmbTipo"), "Resgate de recursos");
        grava(d);
    });
    // Two separate inserts, one detail window for each click.
    frm->fraFiltroCadastro->btnInsere->click();
    frm->fraFiltroCadastro->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Back from the detail window the day stays chosen.
    QCOMPARE(dia->currentText(), QString("10"));
    QCOMPARE(lista->recordCount(), 2);
    // Numbers above 2 pick out the new rows, as the sample's own in May end there. The debit is
    // stored as a positive 30, its sign coming from type 14. The inner ORDER BY is there to join
    // the rows by number.
    QCOMPARE(valor("SELECT group_concat(m, ' ') FROM (SELECT mcmeID || ':' || tmcID || ':' || mcmeValor || ':' || "
                   "mcmeDataDia AS m FROM MovContMoedaEstrang WHERE entCodigo = '05432' AND mrfMesAno = '2010-05-01' "
                   "AND mcmeID > 2 ORDER BY mcmeID)")
                 .toString(),
             QString("3:1:100.0:2010-05-10 4:14:30.0:2010-05-10"));
    // The 10th opens at the closing balance of the 3rd, as nothing moves in between, and closes at
    // 1.016.500,25 + 100 - 30 = 1.016.570,25.
    QCOMPARE(abertura->text(), QString("Saldo de Abertura do Dia: US$ 1.016.500,25"));
    QCOMPARE(fechamento->text(), QString("Saldo de Fechamento do Dia: US$ 1.016.570,25"));

    // Ticking on a day that moves does nothing; on an empty day it marks the empty days.
    auto *marca = controle<QCheckBox>(frm, "chkMarcaMes");
    marca->click();
    QCOMPARE(valor("SELECT COUNT(*) FROM MovContMoedaEstrang WHERE tmcID = 22").toInt(), 0);
    script.message(MessageType::Confirmation, "Confirma a exclusão das marcações", Answer::Yes);
    // The earlier click left the box ticked although nothing was marked, so this one unticks it
    // and the question appears.
    marca->click(); // unticked: the question, no marker to remove
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    vek::test::chooseItem(dia, "11");
    marca->click();
    // May has 31 days and the account moves on the 3rd and the 10th, which leaves 29 to mark.
    QCOMPARE(valor("SELECT COUNT(*) FROM MovContMoedaEstrang WHERE tmcID = 22 AND mrfMesAno = '2010-05-01'").toInt(), 29);
    QCOMPARE(lista->recordCount(), 1);
    // The marker is listed like a movement, with a dash for its type, and leaves the balance
    // unchanged.
    QCOMPARE(lista->fieldByName("Tipo").asString(), QString("-"));
    QCOMPARE(fechamento->text(), QString("Saldo de Fechamento do Dia: US$ 1.016.570,25"));
    // Unticking asks first; No keeps the markers and the tick.
    script.message(MessageType::Confirmation, "Confirma a exclusão das marcações", Answer::No);
    marca->click();
    // The click itself has already cleared the box, so the window must tick it again when the
    // answer is No.
    QVERIFY(marca->isChecked());
    script.message(MessageType::Confirmation, "Confirma a exclusão das marcações", Answer::Yes);
    marca->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(!marca->isChecked());
    QCOMPARE(valor("SELECT COUNT(*) FROM MovContMoedaEstrang WHERE tmcID = 22").toInt(), 0);
    // The count spans all months: four movements in May, two of them entered above, and three in
    // other months. Removing the markers took none of them.
    QCOMPARE(valor("SELECT COUNT(*) FROM MovContMoedaEstrang WHERE entCodigo = '05432'").toInt(), 7);

    // Deleting the debit of the 10th; the balances follow.
    vek::test::chooseItem(dia, "10");
    // The delete button acts on the current record, so the list is first placed on number 4, the
    // debit of 30.
    QVERIFY(lista->locate("mcmeID", 4));
    script.message(MessageType::Confirmation, "Confirma a exclusão do registro ?", Answer::Yes);
    frm->fraFiltroCadastro->btnDeleta->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(lista->recordCount(), 1);
    QCOMPARE(valor("SELECT COUNT(*) FROM MovContMoedaEstrang WHERE entCodigo = '05432'").toInt(), 6);
    // Without the debit the day closes 30 higher: 1.016.570,25 + 30 = 1.016.600,25.
    QCOMPARE(fechamento->text(), QString("Saldo de Fechamento do Dia: US$ 1.016.600,25"));

    // Coming from another window sets the first day again.
    QMdiArea *area = Principal()->AreaDocumentos();
    QMdiSubWindow *outra = area->addSubWindow(new QWidget);
    outra->show();
    // Another subwindow has to become active first; the window reacts to being activated again,
    // which cannot happen while it is still the active one.
    area->setActiveSubWindow(outra);
    area->setActiveSubWindow(frm->SubJanela());
    QCOMPARE(dia->currentText(), QString("01"));
    // The 1st opens with the same balance as the 3rd, since nothing moves on the first two days.
    QCOMPARE(abertura->text(), QString("Saldo de Abertura do Dia: US$ 1.013.000,50"));

    // With no tied account left, coming back warns and closes the window.
    fx->db().exec("UPDATE ContasMoedaEstrangeira SET cmeVinculadoKervo = 0");
    script.message(MessageType::Warning, MsgSemContaVinculada);
    // The accounts are checked again when the window is reactivated, so the change made in the
    // database is noticed only after leaving and coming back.
    area->setActiveSubWindow(outra);
    area->setActiveSubWindow(frm->SubJanela());
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The window may close only once the event loop has run, so the condition is polled instead of
    // being checked at once.
    QTRY_VERIFY(!FormularioAberto<TfrmMovContaMoedaEstrang>());
}

QTEST_MAIN(TestMovContaMoeda)
#include "tst_movcontamoeda.moc"
