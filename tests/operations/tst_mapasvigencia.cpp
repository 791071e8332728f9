// The maps by term of cover: the totals of both generations, the field list
// of the month, the lines that let the window open, and the window on the
// sample insurer (no row until a figure is typed, the post under the line the
// figure was typed for, the hints following the field).

#include "app/Princ.h"
#include "frame/Global.h"
#include "frame/KERVOEdits.h"
#include "operations/MapasRegras.h"
#include "operations/MapasVigencia.h"
#include "operations/MapasVigenciaRegras.h"
#include "platform/data/DataControls.h"
#include "platform/sql/Connection.h"
#include "platform/text/Format.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/Referencia.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>

#include <QtTest>

namespace {

const QDate Janeiro(2010, 1, 1);

int Linhas(vek::test::MainWindowFixture &fx, const QString &filtro = QStringLiteral("1 = 1"))
{
    return fx.db().connection().scalar("SELECT COUNT(*) FROM MapasVigencia WHERE " + filtro).toInt();
}

void EscolheCampo(TJanelaMapasVigencia *frm, int cmpID)
{
    for (int i = 0; i < frm->outCampos->count(); ++i)
        if (frm->outCampos->item(i)->data(Qt::UserRole).toInt() == cmpID)
            return frm->outCampos->setCurrentRow(i);
    QFAIL("field not listed");
}

} // namespace

class TestMapasVigencia : public QObject {
    Q_OBJECT
private slots:
    void totais_data();
    void totais();
    void camposDoMes();
    void ramosVigentesNoGrupo();
    void janelaGravaSoQuandoDigitado();
    void janelaSomaTrezeDigitos();
    void janelaCabeNaTelaSemCortarLegendas();
    void semRamosVigentesNaoAbre();
    void mudancaDeReferencia();
    void mudancaDeReferenciaVoltaAoPrimeiroRamo();
};

void TestMapasVigencia::totais_data()
{
    QTest::addColumn<bool>("geracao2003");
    QTest::addColumn<QVariantMap>("figuras");
    QTest::addColumn<QVariantMap>("esperado");
    QTest::newRow("primeira: Mes1 e Anterior12")
        << false << QVariantMap{{"Mes1", 100.0}, {"Anterior12", 50.0}}
        << QVariantMap{{"Total1", 100.0}, {"Total1a12", 0.0}, {"Total12", 50.0}, {"TotalMaior12", 0.0},
                       {"TotalMes", 100.0}, {"TotalAnterior", 50.0}, {"Total", 150.0}};
    QTest::newRow("primeira: vazias contam zero")
        << false << QVariantMap{{"Mes1", QVariant()}, {"Anterior1", QVariant()}}
        << QVariantMap{{"Total1", 0.0}, {"TotalMes", 0.0}, {"TotalAnterior", 0.0}, {"Total", 0.0}};
    QTest::newRow("primeira: treze dígitos")
        << false << QVariantMap{{"Mes1", 8765432109876.54}, {"Anterior1", 8765432109876.54}, {"Mes12", -9999999999999.99}}
        << QVariantMap{{"Total1", "17530864219753,08"}, {"TotalMes", "-1234567890123,45"},
                       {"Total", "7530864219753,09"}};
    QTest::newRow("2003: doze meses em Mes1203")
        << true
        << QVariantMap{{"Mes1203", 10.0}, {"Anterior1203", 5.0}, {"Mes12", 999.0}, {"Anterior1Risco", 2.5},
                       {"MesMaior24", 7.0}, {"Anterior24", QVariant()}}
        << QVariantMap{{"Total12", 15.0}, {"Total1Risco", 2.5}, {"TotalMaior24", 7.0}, {"Total24", 0.0},
                       {"TotalMes", 17.0}, {"TotalAnterior", 7.5}, {"Total", 24.5}};
}

void TestMapasVigencia::totais()
{
    QFETCH(bool, geracao2003);
    QFETCH(QVariantMap, figuras);
    QFETCH(QVariantMap, esperado);
    const TGeracaoMapasVigencia &g = geracao2003 ? GeracaoMapasVigencia2003() : GeracaoMapasVigencia();
    const auto totais = TotaisMapasVigencia(g, [&](const QString &c) { return figuras.value(c); });
    QCOMPARE(totais.size(), g.Baldes.size() + 3);
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it) {
        QVERIFY2(totais.count(it.key()), qPrintable(it.key()));
        // A total wider than a double holds is given as its text.
        const QString esperado = it.value().typeId() == QMetaType::QString ? it.value().toString()
                                                                            : vek::text::floatToStr(it.value().toDouble());
        QCOMPARE(vek::text::decimalToStr(totais.at(it.key())), esperado);
    }
}

void TestMapasVigencia::camposDoMes()
{
    vek::test::TestDb db;
    db.exec("UPDATE VigenciaCampos SET vgcFimVigencia = '2009-12-01' WHERE cmpID = 1003;");
    const auto campos = CamposMapasVigenciaDoMes(db.connection(), Janeiro);
    QStringList vistos;
    for (const auto &c : campos)
        vistos << QString::number(c.cmpID) + ":" + c.Titulo;
    // 1004 by its own title, 1003 out of force; ordered by the title shown.
    QCOMPARE(vistos, QStringList({"1001:Provisão de Prêmios Não Ganhos", "1002:Prêmios Emitidos",
                                  "1004:Prêmios Restituídos e Devolvidos"}));
}

void TestMapasVigencia::ramosVigentesNoGrupo()
{
    // A line whose code exists in force in another group only: counted by line
    // and group, the company has no line to show.
    vek::test::TestDb db;
    db.exec("INSERT INTO Entidades (entCodigo, mrfMesAno) VALUES ('01234', '2010-01-01');"
            "INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome, ramInicioVigencia, ramFimVigencia) "
            "VALUES ('77', '01', 'Antigo', '2001-01-01', '2005-12-01'), ('77', '02', 'Novo', '2006-01-01', '2100-01-01');"
            "INSERT INTO RamosOperacao VALUES ('01234', '2010-01-01', '77', '01');");
    QCOMPARE(ContaRamosVigentes(db.connection(), "01234", Janeiro), 0);
    db.exec("INSERT INTO RamosOperacao VALUES ('01234', '2010-01-01', '77', '02');");
    QCOMPARE(ContaRamosVigentes(db.connection(), "01234", Janeiro), 1);
}

// Eight buckets and their total on a 1024x768 screen: the window opens wide
// enough for every caption, value and field title, and no wider than the screen.
void TestMapasVigencia::janelaCabeNaTelaSemCortarLegendas()
{
    auto fx = vek::test::MainWindowFixture::withSample();
    fx->principal().ItemMenu("Mapasporvigncia2")->trigger();
    auto *frm = fx->principal().findChild<TFrmMapasVigencia2003 *>("FrmMapasVigencia2003");
    QVERIFY(frm);
    QCoreApplication::processEvents();
    auto *sub = qobject_cast<QMdiSubWindow *>(frm->parentWidget());
    QVERIFY(sub);
    QVERIFY2(sub->width() <= 1024 && sub->height() <= 768,
             qPrintable(QString("%1x%2").arg(sub->width()).arg(sub->height())));
    for (QLabel *l : frm->findChildren<QLabel *>()) {
        if (!l->isVisible() || l->text().isEmpty())
            continue;
        if (l->wordWrap())
            QVERIFY2(l->heightForWidth(l->width()) <= l->height(), qPrintable(l->text()));
        else
            QVERIFY2(l->sizeHint().width() <= l->width(), qPrintable(l->text()));
    }
    QVERIFY(frm->outCampos->count() > 0);
    QVERIFY(frm->outCampos->sizeHintForColumn(0) <= frm->outCampos->viewport()->width());
}

void TestMapasVigencia::janelaGravaSoQuandoDigitado()
{
    auto fx = vek::test::MainWindowFixture::withSample();
    fx->principal().ItemMenu("Mapasporvigncia2")->trigger();
    auto *frm = fx->principal().findChild<TFrmMapasVigencia2003 *>("FrmMapasVigencia2003");
    QVERIFY(frm);
    const int antes = Linhas(*fx);

    // The sample's map of line 31: its figures and their totals.
    vek::test::chooseKey(frm->cmbGrupos, frm->qryGrupos, "graCodigo", "05");
    QCOMPARE(frm->cmbRamos->keyValue().toString(), QString("31"));
    EscolheCampo(frm, 1001);
    QCOMPARE(frm->Edits.value("Total12")->text(), QString("1.500,50"));
    QCOMPARE(frm->Edits.value("TotalMes")->text(), QString("1.350,50"));
    QCOMPARE(frm->Edits.value("Total")->text(), QString("1.650,50"));
    QVERIFY(frm->Edits.value("Total12")->toolTip().startsWith("Valor total da provisão"));
    EscolheCampo(frm, 1002);
    QVERIFY(frm->Edits.value("Total12")->toolTip().startsWith("Valor total dos documentos"));
    QVERIFY(frm->Edits.value("Total")->isReadOnly());

    // Leafing through empty maps writes nothing.
    EscolheCampo(frm, 1003);
    EscolheCampo(frm, 1004);
    QCOMPARE(Linhas(*fx), antes);

    // One figure typed: one row, under the line it was typed for, the rest empty.
    vek::test::typeInto(frm->Edits.value("Mes1a6"), "7");
    QCOMPARE(frm->Edits.value("TotalMes")->text(), QString("7,00"));
    vek::test::chooseKey(frm->cmbGrupos, frm->qryGrupos, "graCodigo", "01");
    QCOMPARE(Linhas(*fx), antes + 1);
    QCOMPARE(Linhas(*fx, "ramCodigo = '31' AND graCodigo = '05' AND cmpID = 1004 AND Mes1a6 = 7 "
                         "AND Mes1203 IS NULL AND Anterior1a6 IS NULL"),
             1);
    // A change to an existing map is written on close.
    vek::test::chooseKey(frm->cmbGrupos, frm->qryGrupos, "graCodigo", "05");
    QCOMPARE(frm->Edits.value("Mes1a6")->text(), QString("7,00"));
    vek::test::typeInto(frm->Edits.value("Anterior1203"), "3");
    frm->Fecha();
    QCOMPARE(Linhas(*fx, "cmpID = 1004 AND Mes1a6 = 7 AND Anterior1203 = 3"), 1);
}

// Figures of 13 digits typed: the totals show every cent, without a refusal.
void TestMapasVigencia::janelaSomaTrezeDigitos()
{
    auto fx = vek::test::MainWindowFixture::withSample();
    fx->principal().ItemMenu("Mapasporvigncia2")->trigger();
    auto *frm = fx->principal().findChild<TFrmMapasVigencia2003 *>("FrmMapasVigencia2003");
    QVERIFY(frm);
    vek::test::chooseKey(frm->cmbGrupos, frm->qryGrupos, "graCodigo", "05");
    EscolheCampo(frm, 1004);
    vek::test::typeInto(frm->Edits.value("Mes1a6"), "8765432109876,54");
    vek::test::typeInto(frm->Edits.value("Anterior1a6"), "8765432109876,54");
    QCOMPARE(frm->Edits.value("Total1a6")->text(), QString("17.530.864.219.753,08"));
    for (const char *c : {"Mes1203", "MesMaior24", "Mes1Risco"})
        vek::test::typeInto(frm->Edits.value(c), "-7654321098765,43");
    QCOMPARE(frm->Edits.value("TotalMes")->text(), QString("-14.197.531.186.419,75"));
    QCOMPARE(frm->Edits.value("Total")->text(), QString("-5.432.099.076.543,21"));
}

void TestMapasVigencia::semRamosVigentesNaoAbre()
{
    auto fx = vek::test::MainWindowFixture::withSample(
        [](vek::test::TestDb &db) { db.exec("UPDATE RamosSeguros SET ramFimVigencia = '2009-12-01';"); });
    for (const char *item : {"Mapasporvigncia1", "Mapasporvigncia2"}) {
        vek::test::DialogScript script;
        script.message(vek::ui::MessageType::Warning, "Não foram selecionados ramos de operação");
        fx->principal().ItemMenu(item)->trigger();
        QVERIFY(script.finished());
    }
    QVERIFY(!fx->principal().findChild<TJanelaMapasVigencia *>());
}

void TestMapasVigencia::mudancaDeReferencia()
{
    // Group 09 is operated in January only: in December the window takes the
    // month's first group instead of closing; in a month with no line it closes.
    auto fx = vek::test::MainWindowFixture::withSample([](vek::test::TestDb &db) {
        db.exec("DELETE FROM ValoresMovRamos WHERE mrfMesAno = '2009-12-01' AND graCodigo = '09';"
                "DELETE FROM RamosOperacao WHERE mrfMesAno = '2009-12-01' AND graCodigo = '09';");
    });
    fx->principal().ItemMenu("Mapasporvigncia2")->trigger();
    auto *frm = fx->principal().findChild<TFrmMapasVigencia2003 *>("FrmMapasVigencia2003");
    QVERIFY(frm);
    vek::test::chooseKey(frm->cmbGrupos, frm->qryGrupos, "graCodigo", "09");
    vek::test::typeInto(frm->Edits.value("Mes24"), "5");
    vek::test::AlteraReferencia([](TReferencia &r) { r.MesAno = QDate(2009, 12, 1); });
    frm->DoChangeFilter();
    QVERIFY(frm->cmbGrupos->keyValue().toString() != "09");
    QVERIFY(!frm->cmbRamos->keyValue().toString().isEmpty());
    // What was typed stays under January's line.
    QCOMPARE(Linhas(*fx, "mrfMesAno = '2010-01-01' AND ramCodigo = '93' AND Mes24 = 5"), 1);

    QPointer<TFrmMapasVigencia2003> janela(frm);
    vek::test::DialogScript script;
    script.message(vek::ui::MessageType::Warning, "Não foram selecionados Ramos de Operação do quadro");
    vek::test::AlteraReferencia([](TReferencia &r) { r.MesAno = QDate(2008, 1, 1); });
    frm->DoChangeFilter();
    QTRY_VERIFY(script.finished());
    QTRY_VERIFY(!janela || janela->Liberando());
}

void TestMapasVigencia::mudancaDeReferenciaVoltaAoPrimeiroRamo()
{
    // Group 09 with two lines: the 2003 maps select the group's first line
    // again on a reference change, whatever line was chosen before.
    auto fx = vek::test::MainWindowFixture::withSample([](vek::test::TestDb &db) {
        db.exec("INSERT INTO RamosOperacao VALUES ('05432', '2010-01-01', '91', '09');");
    });
    fx->principal().ItemMenu("Mapasporvigncia2")->trigger();
    auto *frm = fx->principal().findChild<TFrmMapasVigencia2003 *>("FrmMapasVigencia2003");
    QVERIFY(frm);
    vek::test::chooseKey(frm->cmbGrupos, frm->qryGrupos, "graCodigo", "09");
    const QString primeiro = frm->cmbRamos->keyValue().toString();
    const QString outro = primeiro == "91" ? "93" : "91";
    vek::test::chooseKey(frm->cmbRamos, frm->sqlRamos, "ramCodigo", outro);
    QCOMPARE(frm->cmbRamos->keyValue().toString(), outro);
    frm->DoChangeFilter();
    QCOMPARE(frm->cmbGrupos->keyValue().toString(), QString("09"));
    QCOMPARE(frm->cmbRamos->keyValue().toString(), primeiro);
}

QTEST_MAIN(TestMapasVigencia)
#include "tst_mapasvigencia.moc"
