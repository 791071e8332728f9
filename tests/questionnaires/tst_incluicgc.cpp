// The questionnaire pages' dialogs: the CNPJ and CNPJ/CPF of a new row
// (accepted, refused, cancelled) and the property picker in its three modes,
// with the registration of a new property from it.

#include "frame/NovoModelCadDetalhe.h"
#include "plans/CadImoveis.h"
#include "questionnaires/IncluiCGC.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/Typing.h"
#include "frame/KERVODBGrid.h"
#include "platform/data/DataSet.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using vek::test::controle;
using vek::test::DialogScript;
using vek::test::typeInto;
using vek::ui::MessageType;

// Drives the modal dialogs through a DialogScript: each test queues what to do in the dialog,
// calls the static Executa function that opens it, then checks the return value and the output
// argument. All tests share one window and database, and Qt Test runs the slots in declaration
// order, so rows added by one test are seen by those after it.
class TestIncluiCGC : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cnpj_data();
    void cnpj();
    void cancela();
    void imovelPorModo_data();
    void imovelPorModo();
    void imovelListaVazia();
    // Stays last because it stores a fourth property. Run earlier, that row would raise the counts
    // expected by imovelPorModo and give imovelListaVazia a property still free in 20044.
    void cadastraImovel();

private:
    // Built once in initTestCase, not per test, so nothing is rolled back between tests or data
    // rows.
    std::unique_ptr<vek::test::MainWindowFixture> fx;
};

void TestIncluiCGC::initTestCase()
{
    // Property 1 of the sample has a situation in 20043 and was sold then (the
    // sample holds both rows too); 2 and 7 are free.
    fx = vek::test::MainWindowFixture::withSample(
        "05432", QDate(2004, 9, 1),
        "INSERT INTO Imoveis (entCodigo, imoCodigo, ufSigla, imoRGI, imoCidade, imoEndereco) VALUES "
        "('05432', 7, 'RJ', 'AAA 7', 'Niterói', 'Rua B, 2');"
        "INSERT OR IGNORE INTO TrimSituacaoImoveis (entCodigo, dtrTrimestre, imoCodigo) VALUES ('05432', 20043, 1);"
        "INSERT OR IGNORE INTO TrimNegociacaoImoveis (entCodigo, dtrTrimestre, qstCodigo, imoCodigo) "
        "VALUES ('05432', 20043, '15a', 1);");
}

void TestIncluiCGC::cleanupTestCase()
{
    fx.reset();
}

void TestIncluiCGC::cnpj_data()
{
    QTest::addColumn<bool>("comCPF");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("erro"); // the box of the first "Incluir"; empty: accepted
    QTest::addColumn<QString>("titulo");
    QTest::newRow("valid CNPJ") << false << "11444777000161" << "" << "Entre com o CNPJ";
    // Only the last digit differs from the valid number. The second check digit of 1144477700016
    // is 1 (weighted sum 230, remainder 10 modulo 11, 11 - 10 = 1), so 2 is refused.
    QTest::newRow("wrong check digit") << false << "11444777000162" << "CNPJ inválido" << "Entre com o CNPJ";
    QTest::newRow("incomplete CNPJ") << false << "114447" << "CNPJ inválido" << "Entre com o CNPJ";
    // Empty text gets its own message, the same words as the window title, instead of "CNPJ
    // inválido".
    QTest::newRow("empty CNPJ") << false << "" << "Entre com o CNPJ" << "Entre com o CNPJ";
    QTest::newRow("plain CPF") << true << "52998224725" << "" << "Entre com o CNPJ/CPF";
    // With its dots and hyphen a CPF has 14 characters and is checked as a CNPJ.
    QTest::newRow("punctuated CPF") << true << "529.982.247-25" << "CNPJ/CPF inválido" << "Entre com o CNPJ/CPF";
    QTest::newRow("CNPJ in the CNPJ/CPF box") << true << "11444777000161" << "" << "Entre com o CNPJ/CPF";
    QTest::newRow("empty CNPJ/CPF") << true << "" << "Entre com o CNPJ/CPF" << "Entre com o CNPJ/CPF";
}

// A refused text keeps the dialog open; the user then types a valid one.
void TestIncluiCGC::cnpj()
{
    QFETCH(bool, comCPF);
    QFETCH(QString, digitado);
    QFETCH(QString, erro);
    QFETCH(QString, titulo);
    // The fallback typed after a refusal is valid for the box under test: a CPF for CNPJ/CPF, a
    // CNPJ otherwise.
    const QString valido = comCPF ? QStringLiteral("52998224725") : QStringLiteral("11444777000161");
    DialogScript script;
    script.dialog("frmIncluiCGC", [&](QDialog *d) {
        QCOMPARE(d->windowTitle(), titulo);
        auto *txt = controle<QLineEdit>(d, "txtCGC");
        // Removing the blanks and separators of an input mask leaves nothing when the box is
        // empty. It also shows that the "x" passed in texto is not offered as a starting value.
        QCOMPARE(txt->displayText().trimmed().remove('_').remove('.').remove('/').remove('-'), QString());
        typeInto(txt, digitado);
        controle<QPushButton>(d, "btnIncluir")->click();
        if (!erro.isEmpty()) {
            QVERIFY(d->isVisible());
            typeInto(txt, valido);
            controle<QPushButton>(d, "btnIncluir")->click();
        }
    });
    // One error box is expected per refused row, since the second click submits a valid number.
    // Accepted rows queue none.
    if (!erro.isEmpty())
        script.message(MessageType::Error, erro);
    QString texto = "x";
    // The call returns only once the dialog has closed, so the whole script has to be queued
    // before it.
    QVERIFY(comCPF ? TfrmIncluiCGC::ExecutaCNPJCPF(texto) : TfrmIncluiCGC::ExecutaCNPJ(texto));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // A refused first attempt must leave no trace: for "114447" the result is 11444777000161, the
    // text accepted by the second click.
    QCOMPARE(texto, erro.isEmpty() ? digitado : valido);
}

void TestIncluiCGC::cancela()
{
    DialogScript script;
    script.dialog("frmIncluiCGC", [](QDialog *d) {
        typeInto(controle<QLineEdit>(d, "txtCGC"), "11444777000161");
        controle<QPushButton>(d, "btnCancelar")->click();
    });
    QString texto = "x";
    QVERIFY(!TfrmIncluiCGC::ExecutaCNPJ(texto));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Cancelling empties the argument: neither the initial "x" nor the number already typed comes
    // back.
    QCOMPARE(texto, QString());
}

void TestIncluiCGC::imovelPorModo_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<int>("linhas");
    QTest::addColumn<int>("primeiro"); // by RGI: the sample's "12345" and "67890" before "AAA 7"
    // Property 1 already has a situation in 20043, leaving 2 and 7; by RGI "67890" precedes "AAA
    // 7", so 2 comes first. The sale mode drops 1 for its sale in the same way, while the purchase
    // mode lists all three and starts at 1.
    QTest::newRow("situation") << 1 << 2 << 2;
    QTest::newRow("sale") << 2 << 2 << 2;
    QTest::newRow("purchase") << 3 << 3 << 1;
}

void TestIncluiCGC::imovelPorModo()
{
    QFETCH(int, modo);
    QFETCH(int, linhas);
    QFETCH(int, primeiro);
    DialogScript script;
    script.dialog("frmSelecionaImovel", [&](QDialog *d) {
        QCOMPARE(d->windowTitle(), QString("Escolha o imóvel"));
        QCOMPARE(controle<TKERVODBGrid>(d, "grdImoveis")->DataSet()->recordCount(), linhas);
        // Accepts without selecting a row, so the code returned is that of the first row in the
        // grid.
        controle<QPushButton>(d, "btnAceitar")->click();
    });
    int codigo = -1;
    QVERIFY(TfrmSelecionaImovel::Executa(codigo, modo, 20043));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(codigo, primeiro);
}

void TestIncluiCGC::imovelListaVazia()
{
    // Gives every property a situation in 20044, which leaves mode 1 nothing to list. Another
    // quarter is used so that the 20043 rows stay as the other tests expect.
    fx->db().exec("INSERT INTO TrimSituacaoImoveis (entCodigo, dtrTrimestre, imoCodigo) VALUES ('05432', 20044, 1), "
                  "('05432', 20044, 2), ('05432', 20044, 7)");
    DialogScript script;
    script.dialog("frmSelecionaImovel", [](QDialog *d) { controle<QPushButton>(d, "btnAceitar")->click(); });
    int codigo = -1;
    QVERIFY(!TfrmSelecionaImovel::Executa(codigo, 1, 20044));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Accepting an empty list counts as no choice: the caller's variable keeps its value.
    QCOMPARE(codigo, -1);
}

// "Cadastrar": a cancelled registration leaves the picker open; a stored one
// closes it with the new property chosen.
void TestIncluiCGC::cadastraImovel()
{
    DialogScript script;
    script.dialog("frmSelecionaImovel", [&script](QDialog *d) {
        // Queued from inside the running picker, before the click that opens the registration
        // dialog. The second registration is queued only after the first has been cancelled, so
        // each click meets its own handler.
        script.dialog("frmCadImoveisDet", [](QDialog *det) {
            static_cast<TfrmNovoModelCadDetalhe *>(det)->DBNavigatorVek1->Button(nbCancel)->click();
        });
        controle<QPushButton>(d, "btnInclui")->click();
        QVERIFY(d->isVisible());
        script.dialog("frmCadImoveisDet", [](QDialog *det) {
            auto *uf = controle<QComboBox>(det, "cmbUF");
            const int i = uf->findText("SP");
            uf->setCurrentIndex(i);
            // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the
            // signal is sent by hand to reach code that listens for it.
            emit uf->activated(i);
            typeInto(controle<QLineEdit>(det, "txtRGI"), "ZZZ 1");
            typeInto(controle<QLineEdit>(det, "txtEndereco"), "Rua Nova, 5");
            static_cast<TfrmNovoModelCadDetalhe *>(det)->DBNavigatorVek1->Button(nbPost)->click();
        });
        controle<QPushButton>(d, "btnInclui")->click();
    });
    int codigo = -1;
    QVERIFY(TfrmSelecionaImovel::Executa(codigo, 3, 20043));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The new property's code is not known to the test beforehand, so the row is looked up by the
    // returned code and recognised by the RGI typed above.
    QCOMPARE(fx->db().connection()
                 .scalar("SELECT imoRGI FROM Imoveis WHERE entCodigo = '05432' AND imoCodigo = :c", {{"c", codigo}})
                 .toString(),
             QString("ZZZ 1"));
}

QTEST_MAIN(TestIncluiCGC)
#include "tst_incluicgc.moc"
