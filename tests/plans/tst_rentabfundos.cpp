// The returns quadros 49C and 49D as a user drives them from the menu on the
// sample company in May 2010: the only fund not yet reported in 49C is offered
// and stored, then insert is refused; an edit offers the row's own fund, a
// view every fund, with the fund's labels; 49D offers the funds 49C holds.

#include "app/Princ.h"
#include "frame/DBNavigatorVek.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "plans/RentabFundos.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QAction>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

using vek::test::controle;
using vek::test::DialogScript;
using vek::test::typeInto;
using vek::ui::MessageType;

namespace {

// Gives the texts of the fund combo in list order, so a comparison checks the order as well as the
// choice of funds. The texts are punctuated, while the keys used to choose a fund are bare digits.
QStringList oferecidos(QDialog *d)
{
    auto *cmb = controle<vek::data::DBLookupComboBox>(d, "cmbCGC");
    QStringList r;
    for (int i = 0; i < cmb->count(); ++i)
        r << cmb->itemText(i);
    return r;
}

// Joins both labels of the fund so one comparison covers them; a lone "|" means that both are
// empty.
QString rotulos(QDialog *d)
{
    return controle<QLabel>(d, "lblFIQE")->text() + "|" + controle<QLabel>(d, "lblMnemonico")->text();
}

} // namespace

class TestRentabFundos : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void diferimentoComoUsuario();
    void beneficioOfereceOsFundosDoDiferimento();

private:
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    void abre()
    {
        // The empty function means that no extra rows are added: both tests run on the plain
        // sample.
        fx = vek::test::MainWindowFixture::withSample(std::function<void(vek::test::TestDb &)>{}, QDate(2010, 5, 1));
    }
    QString coluna(const QString &sql) { return fx->db().connection().scalar(sql).toString(); }
};

void TestRentabFundos::cleanup()
{
    // Qt Test calls this after each test function, also after a failed one, so no window or sample
    // data is left for the next test.
    fx.reset();
}

void TestRentabFundos::diferimentoComoUsuario()
{
    abre();
    fx->principal().ItemMenu("PatrimonioEmDiferimento")->trigger();
    // One form class serves both quadros, so the open window is looked up by its name: RentabDif
    // here, RentabBen in the other test.
    TfrmRentabFundos *frm = FormularioAberto<TfrmRentabFundos>("RentabDif");
    QVERIFY(frm && frm->isVisible());
    QCOMPARE(frm->windowTitle(), QString("Quadro 49C - Patrimônio em Diferimento"));
    vek::data::DataSet *lista = frm->sqlCadastro;
    QVERIFY(lista->locate("funCGC", "23456789000195"));
    QCOMPARE(lista->fieldByName("rtfnQtdCotas").displayText(), QString("790.000,12345"));

    DialogScript script;
    // Queued before the click on insert, because the dialog is worked through inside that click
    // and control only comes back once it has closed.
    script.dialog("frmRentabDifDet", [](QDialog *d) {
        QCOMPARE(oferecidos(d), QStringList{"34.567.890/0001-30"});
        QCOMPARE(rotulos(d), QString("|")); // no fund chosen yet
        auto *cmb = controle<vek::data::DBLookupComboBox>(d, "cmbCGC");
        vek::test::chooseKey(cmb, cmb->listSource()->dataSet(), "cnpjFundo", QString("34567890000130"));
        QCOMPARE(rotulos(d), QString("FIQE: NÃO|"));
        // Typed with a decimal comma; the query after the insert expects the same value as
        // 1500.25.
        typeInto(controle<vek::data::DBEdit>(d, "txtValorPL"), "1500,25");
        typeInto(controle<vek::data::DBEdit>(d, "txtRentabMes"), "0,5");
        controle<TDBNavigatorVek>(d, "DBNavigatorVek1")->Button(nbPost)->click();
        QVERIFY(!d->isVisible()); // closes once stored
    });
    // Meant for the second click on insert, not the first. The script takes its steps in order, so
    // this message is due only after the dialog above has been dealt with.
    script.message(MessageType::Error, "Não há planos disponíveis para serem cadastrados");
    frm->fraFiltroCadastro->btnInsere->click();
    // The columns are joined so that one scalar checks them all. A NULL in any of them would make
    // the whole text NULL and fail the comparison. The dialog never asks for the QuaID, the
    // company or the month, so the form must have supplied them.
    QCOMPARE(coluna("SELECT QuaID || '|' || rtfnValorPatrLiq || '|' || rtfnRentabMes FROM RentabilidadeFundos "
                    "WHERE entCodigo = '05432' AND mrfMesAno = '2010-05-01' AND funCGC = '34567890000130'"),
             QString("341|1500.25|0.5"));
    // After the insert the list stands on the new row, which is why the edit below has to locate
    // its own fund first.
    QCOMPARE(lista->fieldByName("funCGC").asString(), QString("34567890000130"));
    frm->fraFiltroCadastro->btnInsere->click(); // every fund is reported now
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    // Editing the fund of quotas offers it alone; viewing offers every fund.
    QVERIFY(lista->locate("funCGC", "23456789000195"));
    // All funds are reported by now, so a list of the unreported ones would be empty; the row's
    // own fund must still be offered or the combo could not show it.
    script.dialog("frmRentabDifDet", [](QDialog *d) {
        QCOMPARE(oferecidos(d), QStringList{"23.456.789/0001-95"});
        QCOMPARE(rotulos(d), QString("FIQE: SIM|Mnemônico: AMOSTRA FIC"));
        controle<TDBNavigatorVek>(d, "DBNavigatorVek1")->Button(nbCancel)->click();
    });
    frm->fraFiltroCadastro->btnEdita->click();
    script.dialog("frmRentabDifDet", [](QDialog *d) {
        QCOMPARE(oferecidos(d),
                 QStringList({"12.345.678/0001-95", "23.456.789/0001-95", "34.567.890/0001-30"}));
        QCOMPARE(controle<vek::data::DBLookupComboBox>(d, "cmbCGC")->currentText(), QString("23.456.789/0001-95"));
        QVERIFY(!controle<vek::data::DBLookupComboBox>(d, "cmbCGC")->isEnabled());
    });
    frm->fraFiltroCadastro->btnVisualiza->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

void TestRentabFundos::beneficioOfereceOsFundosDoDiferimento()
{
    abre();
    fx->principal().ItemMenu("PatrimonioEmBenefcio")->trigger();
    TfrmRentabFundos *frm = FormularioAberto<TfrmRentabFundos>("RentabBen");
    QVERIFY(frm && frm->isVisible());
    QCOMPARE(frm->windowTitle(), QString("Quadro 49D - Patrimônio em Benefício"));
    // The sample's own row: the VGBL plan's fund.
    QCOMPARE(frm->sqlCadastro->recordCount(), 1);
    // This fund has a 49D row although the sample's 49C lacks it, the reverse of the other two
    // funds.
    QCOMPARE(frm->sqlCadastro->fieldByName("funCGC").asString(), QString("34567890000130"));
    DialogScript script;
    script.dialog("frmRentabBenDet", [](QDialog *d) {
        // The fund the month's 49D holds already is not offered.
        QCOMPARE(oferecidos(d), QStringList({"12.345.678/0001-95", "23.456.789/0001-95"}));
        auto *cmb = controle<vek::data::DBLookupComboBox>(d, "cmbCGC");
        vek::test::chooseKey(cmb, cmb->listSource()->dataSet(), "cnpjFundo", QString("12345678000195"));
        QCOMPARE(rotulos(d), QString("FIQE: NÃO|"));
        // Saved without typing any figures: choosing the fund is enough for the row to be stored.
        controle<TDBNavigatorVek>(d, "DBNavigatorVek1")->Button(nbPost)->click();
    });
    frm->fraFiltroCadastro->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The query does not filter by quadro, so it counts the fund's 49C row and the 49D row just
    // stored. A result of 1 would mean that the save wrote nothing.
    QCOMPARE(coluna("SELECT COUNT(*) FROM RentabilidadeFundos WHERE funCGC = '12345678000195' AND mrfMesAno = "
                    "'2010-05-01'"),
             QString("2"));
}

QTEST_MAIN(TestRentabFundos)
#include "tst_rentabfundos.moc"
