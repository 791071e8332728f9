// The property register as a user drives it from the menu on the sample
// insurer in May 2010 (properties 1, RGI "12345", and 2): the presence warnings, the
// RGI question with one and two properties and none on an edit that keeps the
// RGI, the code after the largest, upper-case texts and the postcode's digits;
// deletes refused before any question for a property in use; and
// IncluiNovoImovel, which hands back the key stored, or false on cancel, on
// "Sair" and where quadro 3 is not valid, closing its register each time.

#include "app/Princ.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "plans/CadImoveis.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QToolButton>
#include <QtTest>

using vek::test::controle;
using vek::test::DialogScript;
using vek::test::typeInto;
using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

// The state chosen in the list, as a user does.
void escolheUF(QDialog *d, const char *uf)
{
    auto *c = controle<QComboBox>(d, "cmbUF");
    const int i = c->findText(uf);
    QVERIFY(i >= 0);
    c->setCurrentIndex(i);
    emit c->activated(i);
}

void grava(QDialog *d)
{
    static_cast<TfrmNovoModelCadDetalhe *>(d)->DBNavigatorVek1->Button(nbPost)->click();
}

// A new property in RJ with the RGI, posted; the question it raises, if any, is scripted by the caller.
std::function<void(QDialog *)> novo(const char *rgi)
{
    return [rgi](QDialog *d) {
        escolheUF(d, "RJ");
        typeInto(controle<QLineEdit>(d, "txtRGI"), rgi);
        typeInto(controle<QLineEdit>(d, "txtEndereco"), "Rua Nova, 5");
        grava(d);
    };
}

} // namespace

class TestCadImoveis : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void cadastro();
    void exclusao();
    void incluiNovoImovel();
    void incluiNovoImovelForaDoQuadro();
    void metragemNuncaCortada_data();
    void metragemNuncaCortada();
    void teclaAltNaoDigita();

private:
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    void abre(const QString &empresa = "05432", QDate mes = QDate(2010, 5, 1), const char *extra = "")
    {
        fx = vek::test::MainWindowFixture::withSample(empresa, mes, QString::fromUtf8(extra));
    }
    TfrmCadImoveis *menu()
    {
        fx->principal().ItemMenu("CadImoveis")->trigger();
        return FormularioAberto<TfrmCadImoveis>();
    }
    int conta(const QString &where)
    {
        return fx->db().connection().scalar("SELECT COUNT(*) FROM " + where).toInt();
    }
};

void TestCadImoveis::cleanup()
{
    fx.reset();
}

void TestCadImoveis::cadastro()
{
    abre();
    TfrmCadImoveis *frm = menu();
    QVERIFY(frm && frm->isVisible());
    QVERIFY(frm->fraFiltroCadastro->SpeedButton1->isHidden());
    QCOMPARE(frm->sqlCadastro->recordCount(), 2);

    DialogScript script;
    script.dialog("frmCadImoveisDet", [](QDialog *d) {
        grava(d);
        escolheUF(d, "SP");
        grava(d);
        typeInto(controle<QLineEdit>(d, "txtRGI"), "12345");
        typeInto(controle<QLineEdit>(d, "txtEndereco"), "Av. Paulista, 1000");
        typeInto(controle<QLineEdit>(d, "txtCidade"), "Sao Paulo");
        typeInto(controle<QLineEdit>(d, "txtCEP"), "01310100");
        grava(d); // the RGI question answered No: still open
        QVERIFY(d->isVisible());
        grava(d);
        QVERIFY(!d->isVisible());
    });
    script.message(MessageType::Warning, "Selecione uma Unidade da Federação");
    script.message(MessageType::Warning, "RGI deve ser informado.");
    script.message(MessageType::Confirmation, "Há 1 imóvel cadastrado com este RGI. Deseja continuar?", Answer::No);
    script.message(MessageType::Confirmation, "Há 1 imóvel cadastrado com este RGI. Deseja continuar?", Answer::Yes);
    frm->fraFiltroCadastro->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("Imoveis WHERE entCodigo = '05432' AND imoCodigo = 3 AND ufSigla = 'SP' AND imoRGI = '12345' "
                   "AND imoEndereco = 'AV. PAULISTA, 1000' AND imoCidade = 'SAO PAULO' AND imoCEP = '01310100'"),
             1);

    // A third with the same RGI is asked with the plural; an edit keeping the RGI asks nothing.
    fx->db().connection().execute("UPDATE Imoveis SET imoCodigo = 7 WHERE entCodigo = '05432' AND imoCodigo = 3");
    frm->DoChangeFilter();
    script.dialog("frmCadImoveisDet", novo("12345"));
    script.message(MessageType::Confirmation, "Há 2 imóveis cadastrados com este RGI. Deseja continuar?", Answer::Yes);
    frm->fraFiltroCadastro->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("Imoveis WHERE entCodigo = '05432' AND imoCodigo = 8 AND imoRGI = '12345'"), 1);

    QVERIFY(frm->sqlCadastro->locate("imoCodigo", 1));
    // A negative area is refused and the window stays; a sound one is stored.
    script.dialog("frmCadImoveisDet", [](QDialog *d) {
        typeInto(controle<QLineEdit>(d, "txtBairro"), "Lapa");
        typeInto(controle<QLineEdit>(d, "txtMetragem"), "-100");
        grava(d);
        QVERIFY(d->isVisible());
        typeInto(controle<QLineEdit>(d, "txtMetragem"), "100");
        grava(d);
        QVERIFY(!d->isVisible());
    });
    script.message(MessageType::Error, "Não é permitido valor negativo no campo \"Metragem quadrada\"");
    frm->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("Imoveis WHERE entCodigo = '05432' AND imoCodigo = 1 AND imoBairro = 'LAPA' AND imoValorM2 = 100"), 1);
}

void TestCadImoveis::exclusao()
{
    abre("05432", QDate(2010, 5, 1), R"(
        INSERT INTO Imoveis (entCodigo, imoCodigo, ufSigla, imoRGI) VALUES ('05432', 3, 'SP', 'A3'),
            ('05432', 4, 'SP', 'A4');
        INSERT INTO TrimSituacaoImoveis (entCodigo, dtrTrimestre, imoCodigo) VALUES ('05432', 20094, 3);
        INSERT INTO TrimNegociacaoImoveis (entCodigo, dtrTrimestre, qstCodigo, imoCodigo) VALUES ('05432', 20101, '15b', 4);
    )");
    TfrmCadImoveis *frm = menu();
    DialogScript script;
    // Property 1 backs an asset line of January; 3 and 4 are in the questionnaire; 2 is free.
    QVERIFY(frm->sqlCadastro->locate("imoCodigo", 1));
    script.message(MessageType::Error, "Este imóvel não pode ser excluído pois é um imóvel vinculado.");
    frm->fraFiltroCadastro->btnDeleta->click();
    for (int codigo : {3, 4}) {
        QVERIFY(frm->sqlCadastro->locate("imoCodigo", codigo));
        script.message(MessageType::Error, "Este imóvel não pode ser excluído pois aparece no questionário trimestral.");
        frm->fraFiltroCadastro->btnDeleta->click();
    }
    QVERIFY(frm->sqlCadastro->locate("imoCodigo", 2));
    script.message(MessageType::Confirmation, "Confirma a exclusão do registro ?", Answer::Yes);
    frm->fraFiltroCadastro->btnDeleta->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("Imoveis WHERE entCodigo = '05432'"), 3);
    QCOMPARE(conta("Imoveis WHERE entCodigo = '05432' AND imoCodigo = 2"), 0);
    QCOMPARE(frm->sqlCadastro->recordCount(), 3);
}

void TestCadImoveis::incluiNovoImovel()
{
    abre();
    QString empresa = "x";
    int codigo = -1;
    DialogScript script;
    script.dialog("frmCadImoveisDet", novo("RGI-NOVO"));
    QVERIFY(IncluiNovoImovel(empresa, codigo));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(empresa, QString("05432"));
    QCOMPARE(codigo, 3);
    QCOMPARE(conta("Imoveis WHERE entCodigo = '05432' AND imoCodigo = 3 AND imoRGI = 'RGI-NOVO'"), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!FormularioAberto<TfrmCadImoveis>());

    // Cancel, "Sair", and a post abandoned at the RGI question then left: false, the key untouched.
    const std::function<void(QDialog *)> saidas[] = {
        [](QDialog *d) { static_cast<TfrmNovoModelCadDetalhe *>(d)->DBNavigatorVek1->Button(nbCancel)->click(); },
        [](QDialog *d) { static_cast<TfrmNovoModelCadDetalhe *>(d)->btnSair->click(); },
        [](QDialog *d) {
            novo("RGI-NOVO")(d);
            static_cast<TfrmNovoModelCadDetalhe *>(d)->btnSair->click();
        },
    };
    // A register the user had open is closed too.
    menu();
    for (const auto &saida : saidas) {
        script.dialog("frmCadImoveisDet", saida);
        if (&saida == &saidas[2])
            script.message(MessageType::Confirmation, "Há 1 imóvel", Answer::No)
                .message(MessageType::Confirmation, "Deseja salvar as alterações?", Answer::No);
        QVERIFY(!IncluiNovoImovel(empresa, codigo));
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        QCOMPARE(codigo, 3);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!FormularioAberto<TfrmCadImoveis>());
    }
    QCOMPARE(conta("Imoveis WHERE entCodigo = '05432'"), 3);
}

// A local reinsurer: quadro 3 is not valid, the warning shows and nothing is inserted.
void TestCadImoveis::incluiNovoImovelForaDoQuadro()
{
    abre("30015", QDate(2009, 1, 1));
    QString empresa;
    int codigo = 0;
    DialogScript script;
    script.message(MessageType::Warning, "Este quadro se encontra fora do período de vigência");
    QVERIFY(!IncluiNovoImovel(empresa, codigo));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(empresa.isEmpty());
    QVERIFY(!FormularioAberto<TfrmCadImoveis>());
}

void TestCadImoveis::metragemNuncaCortada_data()
{
    QTest::addColumn<bool>("colado");
    QTest::newRow("typed") << false;
    QTest::newRow("pasted") << true;
}

// Twenty digits typed or pasted over the area of RGI 12345 stay whole and
// are refused when the box is left, as every number input refuses them;
// corrected, the area is stored as typed.
void TestCadImoveis::metragemNuncaCortada()
{
    QFETCH(bool, colado);
    abre();
    TfrmCadImoveis *frm = menu();
    QVERIFY(frm->sqlCadastro->locate("imoCodigo", 1));
    const QString vinte = "12345678901234567890";
    DialogScript script;
    script.dialog("frmCadImoveisDet", [&](QDialog *d) {
        QApplication::setActiveWindow(d);
        auto *metragem = controle<QLineEdit>(d, "txtMetragem");
        metragem->setFocus();
        QTest::keyClick(metragem, Qt::Key_A, Qt::ControlModifier);
        if (colado) {
            QApplication::clipboard()->setText(vinte);
            QTest::keyClick(metragem, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(metragem, vinte);
        }
        QCOMPARE(metragem->text(), vinte);
        QTest::keyClick(metragem, Qt::Key_Tab);
        QTRY_VERIFY(metragem->hasFocus());
        QCOMPARE(metragem->text(), vinte);
        QCOMPARE(metragem->selectedText(), vinte); // the correction replaces it
        QTest::keyClicks(metragem, "1234567890123");
        grava(d);
    });
    script.message(MessageType::Error,
                   "O valor '12345678901234567890' excede o tamanho do campo: no máximo 13 dígitos antes da vírgula.");
    frm->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("Imoveis WHERE entCodigo = '05432' AND imoCodigo = 1 AND imoValorM2 = 1234567890123"), 1);
}

// An Alt chord no menu nor control takes types nothing: over the whole
// address, entered by Shift+Tab, and over the area, the green tick stores
// the property as it was.
void TestCadImoveis::teclaAltNaoDigita()
{
    abre();
    TfrmCadImoveis *frm = menu();
    QVERIFY(frm->sqlCadastro->locate("imoCodigo", 1));
    DialogScript script;
    script.dialog("frmCadImoveisDet", [&](QDialog *d) {
        QApplication::setActiveWindow(d);
        auto *endereco = controle<QLineEdit>(d, "txtEndereco");
        auto *bairro = controle<QLineEdit>(d, "txtBairro");
        auto *metragem = controle<QLineEdit>(d, "txtMetragem");
        bairro->setFocus();
        QTest::keyClick(bairro, Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(endereco->hasFocus());
        QCOMPARE(endereco->selectedText(), QString("RUA DA ASSEMBLEIA, 10"));
        QTest::keyClick(endereco, Qt::Key_Q, Qt::AltModifier);
        QCOMPARE(endereco->text(), QString("RUA DA ASSEMBLEIA, 10"));
        metragem->setFocus();
        metragem->selectAll();
        QTest::keyClick(metragem, Qt::Key_A, Qt::AltModifier);
        QCOMPARE(metragem->text(), QString("850,50"));
        QTest::keyClick(metragem, Qt::Key_Tab);
        grava(d);
    });
    frm->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("Imoveis WHERE entCodigo = '05432' AND imoCodigo = 1 AND imoEndereco = 'RUA DA ASSEMBLEIA, 10' "
                   "AND imoValorM2 = 850.5"),
             1);
}

QTEST_MAIN(TestCadImoveis)
#include "tst_cadimoveis.moc"
