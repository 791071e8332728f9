// The movements by contract and reinsurer (Quadros 51AR and 51R) as a user
// drives them from the main menu, on the sample's local reinsurer 30015 in
// January 2009: -1 "AC-2009/01" accepted from company 6 with three values,
// -2 "RT-2009/01" ceded to companies 2 and 4.

#include "app/Princ.h"
#include "frame/ConfigValidacao.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/ListaQuadros.h"
#include "frame/KERVOEdits.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "reinsurance/AmostraResseguro.h"
#include "reinsurance/MovResContrato.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/Typing.h"

#include <QAction>
#include <QPushButton>
#include <QtTest>

using vek::test::DialogScript;
using vek::test::typeInto;
using vek::ui::MessageType;

namespace {

const QDate Jan2009(2009, 1, 1);
const QDate Nov2008(2008, 11, 1);

// Looks a value box up by the field id that keys its row in the list. It gives null when the field
// is not listed, which the test of fields out of force uses as its expected answer; elsewhere the
// result is dereferenced at once, so the field must be in force and a reinsurer chosen. The search
// runs anew on every call, so no test holds a box across a change of contract or month.
TKERVOFloatEdit *EditCampo(TfrmMovRes *frm, int cmpID)
{
    for (int i = 0; i < frm->dbControle->RowCount(); ++i)
        if (frm->dbControle->GetKey(i).toInt() == cmpID)
            return frm->dbControle->Edit(i);
    return nullptr;
}

// Chooses by key in the list's own data set, not by the text shown: campo names the key column,
// "crsID" for contracts and "rsgID" for reinsurers.
void Escolhe(vek::data::DBLookupComboBox *lista, const char *campo, const QVariant &valor)
{
    vek::test::chooseKey(lista, lista->listSource()->dataSet(), QLatin1String(campo), valor);
}

} // namespace

// The tests compare two views of the same data: what the open window shows, and what valores reads
// straight from the tables. The window is owned by the fixture in fx, so a TfrmMovRes pointer is
// good only until the next abre or cleanup.
class TstMovResContrato : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function and every data row, even one that stopped at a
    // failed check, so no window or database reaches the next.
    void cleanup() { fx.reset(); }
    void cadaJanelaComSeusContratos_data();
    void cadaJanelaComSeusContratos();
    void valoresPorContratoEResseguradora();
    void trocaDeMesNaoGravaEmOutroContrato();

private:
    TfrmMovRes *abre(const char *item, QDate mes = Jan2009, const QString &fixture = {});
    // Puts the stored values of one contract and month in a single line of reinsurer/field=value,
    // sorted as text so that the comparison does not depend on the order of insertion:
    // "6/33901=250000.0,6/33903=50000.0". Without rows group_concat yields NULL, which becomes an
    // empty string.
    QString valores(const QString &tabela, const QString &mes, int crsID)
    {
        return fx->db()
            .connection()
            .scalar(QStringLiteral("SELECT group_concat(x) FROM (SELECT rsgID || '/' || cmpID || '=' || vdrValor AS x "
                                   "FROM %1 WHERE entCodigo = '30015' AND mrfMesAno = '%2' AND crsID = %3 ORDER BY x)")
                        .arg(tabela, mes)
                        .arg(crsID))
            .toString();
    }
    std::unique_ptr<vek::test::MainWindowFixture> fx;
};

TfrmMovRes *TstMovResContrato::abre(const char *item, QDate mes, const QString &fixture)
{
    // Destroys the old fixture before the new one is built; the assignment alone would build the
    // second while the first was still alive.
    fx.reset();
    // The extra SQL goes into the test database here, ahead of the menu call below, so the window
    // already finds those rows when it opens.
    fx = vek::test::AmostraEm("30015", mes, [&](vek::test::TestDb &db) {
        if (!fixture.isEmpty())
            db.exec(fixture);
    });
    return vek::test::AbrePeloMenu<TfrmMovRes>(*fx, item);
}

void TstMovResContrato::cadaJanelaComSeusContratos_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("contratos");
    QTest::addColumn<QString>("semContrato");
    QTest::newRow("aceite") << "MovimentaodeRessegurosAceite1" << "TfrmMovResAceiteNovo"
                            << "Quadro 51AR - Movimentação de Resseguro - Aceite" << "AC-2009/01"
                            << "Não existe(m) contrato(s) de resseguro (Aceite) cadastrado(s) neste mês de referência.";
    QTest::newRow("repasse") << "MovimentaodeRessegurosRepasse1" << "TfrmMovResRepasseNovo"
                             << "Quadro 51R - Movimentação de Resseguro - Repasse" << "RT-2009/01"
                             << "Não existe(m) contrato(s) de resseguro (Repasse) cadastrado(s) neste mês de referência.";
}

void TstMovResContrato::cadaJanelaComSeusContratos()
{
    QFETCH(QString, item);
    QFETCH(QString, classe);
    QFETCH(QString, titulo);
    QFETCH(QString, contratos);
    QFETCH(QString, semContrato);
    TfrmMovRes *frm = abre(qPrintable(item));
    QVERIFY(frm);
    // abre returns the common base type, so the class name from the meta-object is what tells the
    // accepted window from the ceded one.
    QCOMPARE(QString::fromLatin1(frm->metaObject()->className()), classe);
    QCOMPARE(frm->windowTitle(), titulo);
    QCOMPARE(frm->ValidaQuadros, QString::number(frm->QuadroBase));
    // The whole list is joined and compared, so a contract of the other direction showing up here
    // would fail the test as surely as a missing one.
    QStringList listados;
    for (int i = 0; i < frm->DbContrato->count(); ++i)
        listados << frm->DbContrato->itemText(i);
    QCOMPARE(listados.join(','), contratos);
    QCOMPARE(frm->dbControle->RowCount(), 0);   // nothing chosen: no field

    // November 2008 has no contract: a warning, and nothing opens.
    DialogScript script;
    // The answer has to be queued before abre, because the warning appears while the window is
    // being opened.
    script.message(MessageType::Warning, semContrato);
    // This second abre also destroys the January window, so frm must not be used from here on.
    QVERIFY(!abre(qPrintable(item), Nov2008));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

void TstMovResContrato::valoresPorContratoEResseguradora()
{
    // A second accepted contract, and field 33903 out of force since December 2008.
    TfrmMovRes *frm = abre("MovimentaodeRessegurosAceite1", Jan2009,
                           "INSERT INTO ContratosResseguroR (entCodigo, mrfMesAno, crsID, crsNumero, crsCessaoAceite) "
                           "VALUES ('30015', '2009-01-01', -3, 'AC-2009/02', 1);"
                           "INSERT INTO ContratosResseguroResseguradorasR VALUES ('30015', '2009-01-01', -3, 6);"
                           "UPDATE VigenciaCampos SET vgcFimVigencia = '2008-12-31' WHERE cmpID = 33903;");
    QVERIFY(frm);
    const QString jan = "2009-01-01";
    // Taken from the table and not from the window, so it includes field 33903, which the window
    // will not list.
    const QString antes = valores("ValoresMovResAceite", jan, -1);

    // A contract without a reinsurer lists nothing and saves nothing.
    Escolhe(frm->DbContrato, "crsID", -1);
    QCOMPARE(frm->dbControle->RowCount(), 0);
    QCOMPARE(frm->dbResseguradora->count(), 1);
    // Leaving contract -1 is the moment when a save could happen; with no reinsurer chosen it must
    // leave the table as it was.
    Escolhe(frm->DbContrato, "crsID", -3);
    QCOMPARE(valores("ValoresMovResAceite", jan, -1), antes);

    // The fields in force, with the stored values; the one out of force is not listed.
    Escolhe(frm->DbContrato, "crsID", -1);
    Escolhe(frm->dbResseguradora, "rsgID", 6);
    // The five are 33901, 33902, 33904, 33905 and 33906; 33903 ended on 31 December 2008, the day
    // before the reference month begins.
    QCOMPARE(frm->dbControle->RowCount(), 5);
    QVERIFY(!EditCampo(frm, 33903));
    QCOMPARE(EditCampo(frm, 33901)->Value(), 250000.0);
    // Loading stored values into the boxes must not count as a change by the user.
    QVERIFY(!frm->btnDesfaz->isEnabled());

    // Clearing one value removes only its row; a value typed is saved under
    // the contract it was typed for when the user moves to another.
    typeInto(EditCampo(frm, 33902), "");
    typeInto(EditCampo(frm, 33904), "1234");
    QVERIFY(frm->btnDesfaz->isEnabled());
    Escolhe(frm->DbContrato, "crsID", -3);
    // 33902 was cleared and its row is gone, 33904 is new, and 33903 keeps its 50000 although it
    // was not on screen: saving must not delete what the list leaves out.
    QCOMPARE(valores("ValoresMovResAceite", jan, -1), QString("6/33901=250000.0,6/33903=50000.0,6/33904=1234.0"));
    // Changing the contract drops the reinsurer too, so the fields stay away until one is chosen
    // again.
    QVERIFY(!frm->dbResseguradora->keyValue().isValid());
    QCOMPARE(frm->dbControle->RowCount(), 0);

    // "Desfazer" reads the stored values again; "Apagar" empties the list, saved on closing.
    Escolhe(frm->dbResseguradora, "rsgID", 6);
    typeInto(EditCampo(frm, 33901), "9");
    frm->btnDesfaz->click();
    // Contract -3 has nothing stored, so undoing gives an empty box. The text is compared because
    // it tells empty from a typed zero.
    QCOMPARE(EditCampo(frm, 33901)->text(), QString());
    typeInto(EditCampo(frm, 33901), "9");
    frm->btnApaga->click();
    typeInto(EditCampo(frm, 33905), "3");
    // "Validar" saves first and hands Quadro 51AR to the validation.
    QString naValidacao;
    DialogScript script;
    // The table is read while the validation dialog is open; read after it closed, the values
    // would not show that the save came first. Cancelling lets the click on btnValida return.
    script.dialog("frmConfigValidacao", [&](QDialog *d) {
        auto *c = static_cast<TfrmConfigValidacao *>(d);
        naValidacao = valores("ValoresMovResAceite", jan, -3);
        QCOMPARE(c->fraListaQuadros1->QuadrosSelecionados(), QString("339"));
        c->btnCancel->click();
    });
    frm->btnValida->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Only 33905 is there: the 9 typed in 33901 was wiped by btnApaga before the save.
    QCOMPARE(naValidacao, QString("6/33905=3.0"));
    QVERIFY(!frm->btnDesfaz->isEnabled());
    typeInto(EditCampo(frm, 33906), "4");
    // 33906 is still unsaved at this point, so the row expected below can come only from closing
    // the window.
    frm->btnSair->click();
    QCOMPARE(valores("ValoresMovResAceite", jan, -3), QString("6/33905=3.0,6/33906=4.0"));
    QCOMPARE(valores("ValoresMovResAceite", jan, -1), QString("6/33901=250000.0,6/33903=50000.0,6/33904=1234.0"));
}

// Contract ids repeat from month to month: both months have a contract -1 with reinsurer 6. A save
// that used the new month with the old id would find a valid contract and write there without an
// error, which is what the two tables are checked for.
void TstMovResContrato::trocaDeMesNaoGravaEmOutroContrato()
{
    // November 2008 has its own contract -1, accepted from company 6 too.
    TfrmMovRes *frm = abre("MovimentaodeRessegurosAceite1", Jan2009,
                           "INSERT INTO OperacaoResseguradoras (ENTCODIGO, MRFMESANO, RSGID, RSSID) VALUES ('30015', '2008-11-01', 6, 6);"
                           "INSERT INTO ContratosResseguroR (entCodigo, mrfMesAno, crsID, crsNumero, crsCessaoAceite) "
                           "VALUES ('30015', '2008-11-01', -1, 'AC-2008/11', 1);"
                           "INSERT INTO ContratosResseguroResseguradorasR VALUES ('30015', '2008-11-01', -1, 6);"
                           "INSERT INTO ValoresMovResAceite VALUES ('30015', '2008-11-01', -1, 6, 33901, 111);");
    QVERIFY(frm);
    Escolhe(frm->DbContrato, "crsID", -1);
    Escolhe(frm->dbResseguradora, "rsgID", 6);
    typeInto(EditCampo(frm, 33905), "777");

    // The month changes under the open window while 777 is unsaved. It must go to January, the
    // month it was typed in, and November must keep its single 111.
    fx->principal().DefineReferencia("30015", Nov2008);
    QCOMPARE(valores("ValoresMovResAceite", "2009-01-01", -1),
             QString("6/33901=250000.0,6/33902=80000.0,6/33903=50000.0,6/33905=777.0"));
    QCOMPARE(valores("ValoresMovResAceite", "2008-11-01", -1), QString("6/33901=111.0"));
    // The window names November's contract -1 and shows its values.
    QCOMPARE(frm->DbContrato->currentText(), QString("AC-2008/11"));
    QCOMPARE(EditCampo(frm, 33901)->Value(), 111.0);
    typeInto(EditCampo(frm, 33906), "5");

    // The same in the other direction: the 5 typed under November stays there, and January still
    // has the 777 saved before.
    fx->principal().DefineReferencia("30015", Jan2009);
    QCOMPARE(valores("ValoresMovResAceite", "2008-11-01", -1), QString("6/33901=111.0,6/33906=5.0"));
    QCOMPARE(valores("ValoresMovResAceite", "2009-01-01", -1),
             QString("6/33901=250000.0,6/33902=80000.0,6/33903=50000.0,6/33905=777.0"));
    QCOMPARE(frm->DbContrato->currentText(), QString("AC-2009/01"));

    // A month without the chosen contract drops the choice: nothing listed, nothing written.
    fx->db().connection().execute("DELETE FROM ContratosResseguroR WHERE mrfMesAno = '2008-11-01'");
    fx->principal().DefineReferencia("30015", Nov2008);
    QVERIFY(!frm->Contrato().isValid());
    QCOMPARE(frm->dbControle->RowCount(), 0);
}

QTEST_MAIN(TstMovResContrato)
#include "tst_movrescontrato.moc"
