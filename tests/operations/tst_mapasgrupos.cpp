// The maps by reinsurance group on the sample reinsurer (30015): the groups the
// chooser offers and the opening rule by month, values kept under the group
// they were typed for across a change of group and of company, and a reload
// without any reinsurance group.

#include "app/Princ.h"
#include "frame/Caderno.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "operations/MapasGrupos.h"
#include "operations/MapasRegras.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Connection.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using vek::test::DialogScript;
using vek::ui::MessageType;

namespace {

const QString Resseguradora = "30015";
const QDate Novembro(2008, 11, 1);
const QDate Janeiro(2009, 1, 1);

int Linha(const TKERVODBCtrlGridVEK *g, int cmpID)
{
    for (int i = 0; i < g->RowCount(); ++i)
        if (g->GetKey(i).toInt() == cmpID)
            return i;
    return -1;
}

QStringList Nomes(TfrmMapasGrupos *frm)
{
    QStringList r;
    for (int i = 0; i < frm->cmbGrupoRamo->count(); ++i)
        r << frm->cmbGrupoRamo->itemText(i);
    return r;
}

// A second reinsurer operating group 03 in January 2009.
void OutraResseguradora(vek::test::TestDb &db)
{
    db.exec("INSERT INTO ListaEntidades (entCodigo, ENTNOME, MERCODIGO) VALUES ('30023', 'Resseguradora Leste S.A.', 3);"
            "INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) "
            "VALUES ('30023', '2009-01-01', 'Resseguradora Leste S.A.');"
            "INSERT INTO GruposOperacao VALUES ('30023', '2009-01-01', '03');"
            "INSERT INTO ValoresResMovGrupos VALUES ('30023', '2009-01-01', '03', 9401, 640);");
}

} // namespace

class TestMapasGrupos : public QObject {
    Q_OBJECT
private slots:
    void gruposDoMes_data();
    void gruposDoMes();
    void valorFicaNoGrupoEmQueFoiDigitado();
    void semGruposDeResseguro();
    void cleanup();

private:
    TfrmMapasGrupos *abre(QDate mes, const std::function<void(vek::test::TestDb &)> &extra = {});
    void escolhe(TfrmMapasGrupos *frm, int quaID);
    QVariant valor(const QString &empresa, QDate mes, const QString &grupo, int cmpID);
    std::unique_ptr<vek::test::MainWindowFixture> fx;
};

void TestMapasGrupos::cleanup()
{
    fx.reset();
}

TfrmMapasGrupos *TestMapasGrupos::abre(QDate mes, const std::function<void(vek::test::TestDb &)> &extra)
{
    fx = std::make_unique<vek::test::MainWindowFixture>(
        [&extra](vek::test::TestDb &db) {
            if (extra)
                extra(db);
        },
        Resseguradora, mes, vek::test::TestDb::WithSample);
    QAction *item = fx->principal().ItemMenu("MapasDemonstrativosporGrupos1");
    if (!item->isEnabled())
        return nullptr;
    item->trigger();
    return fx->principal().findChild<TfrmMapasGrupos *>("frmMapasGrupos");
}

void TestMapasGrupos::escolhe(TfrmMapasGrupos *frm, int quaID)
{
    const int item = ProcuraItemQuadro(frm->Itens(), quaID);
    QVERIFY(item >= 0);
    frm->outPaginas->setCurrentRow(item);
}

QVariant TestMapasGrupos::valor(const QString &empresa, QDate mes, const QString &grupo, int cmpID)
{
    return fx->db().connection().scalar("SELECT vdrValor FROM ValoresResMovGrupos WHERE entCodigo = :e "
                                        "AND mrfMesAno = :m AND grrCodigo = :g AND cmpID = :c",
                                        {{"e", empresa}, {"m", mes}, {"g", grupo}, {"c", cmpID}});
}

// Up to December 2008 every group by name, whatever the company operates;
// from January 2009 the month's operated groups by code, or no window.
void TestMapasGrupos::gruposDoMes_data()
{
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<bool>("semOperacao");
    QTest::addColumn<QStringList>("grupos");
    QTest::addColumn<QString>("escolhido");
    QTest::newRow("November 2008, no operated group") << Novembro << true
                                                      << QStringList{"Automóvel", "Patrimonial", "Pessoas"} << "03";
    QTest::newRow("January 2009, groups 02 and 01") << Janeiro << false << QStringList{"Patrimonial", "Pessoas"}
                                                    << "01";
    QTest::newRow("January 2009, none operated") << Janeiro << true << QStringList{} << "";
}

void TestMapasGrupos::gruposDoMes()
{
    QFETCH(QDate, mes);
    QFETCH(bool, semOperacao);
    QFETCH(QStringList, grupos);
    QFETCH(QString, escolhido);
    DialogScript script;
    if (grupos.isEmpty())
        script.message(MessageType::Warning,
                       "A empresa não possui os Grupos em que Opera selecionados, favor preencher em Dados Cadastrais");
    TfrmMapasGrupos *frm = abre(mes, [semOperacao](vek::test::TestDb &db) {
        if (semOperacao)
            db.exec("DELETE FROM GruposOperacao");
    });
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    if (grupos.isEmpty()) {
        QVERIFY(!frm);
        return;
    }
    QVERIFY(frm);
    QCOMPARE(Nomes(frm), grupos);
    QCOMPARE(frm->GrupoCarregado(), escolhido);
    QCOMPARE(frm->QuadroCarregado(), 327);
    QCOMPARE(frm->pnlNomePagina->text(), QString(" Quadro 2R - Prêmios Ganhos"));
    // The stored value of the chosen group.
    TKERVODBCtrlGridVEKTipo1 *g = frm->Grade(327);
    QCOMPARE(g->Edit(Linha(g, 9401))->text(), mes == Novembro ? QString("1.500,00") : QString("2.000,00"));
}

void TestMapasGrupos::valorFicaNoGrupoEmQueFoiDigitado()
{
    TfrmMapasGrupos *frm = abre(Janeiro, OutraResseguradora);
    QVERIFY(frm);
    // Quadro 52R: a change enables "Desfazer" as on the other grids.
    escolhe(frm, 331);
    TKERVODBCtrlGridVEKTipo1 *g = frm->Grade(331);
    QVERIFY(!frm->btnDesfaz->isEnabled());
    vek::test::typeInto(g->Edit(Linha(g, 9441)), "90");
    QVERIFY(frm->btnDesfaz->isEnabled());
    // Another group: what was typed goes to group 01, group 02's value shows.
    vek::test::chooseKey(frm->cmbGrupoRamo, frm->ListaGrupos(), "grrCodigo", "02");
    QCOMPARE(valor(Resseguradora, Janeiro, "01", 9441).toDouble(), 90.0);
    QCOMPARE(valor(Resseguradora, Janeiro, "02", 9441).toDouble(), 250.0);
    QCOMPARE(frm->GrupoCarregado(), QString("02"));
    QCOMPARE(g->Edit(Linha(g, 9441))->Value(), 250.0);
    // Another company: the change is written under group 02 of 30015, and
    // the other company's first group is loaded.
    vek::test::typeInto(g->Edit(Linha(g, 9441)), "");
    escolhe(frm, 327);
    QVERIFY(valor(Resseguradora, Janeiro, "02", 9441).isNull());
    TKERVODBCtrlGridVEKTipo1 *q2 = frm->Grade(327);
    vek::test::typeInto(q2->Edit(Linha(q2, 9402)), "12");
    fx->principal().DefineReferencia("30023", Janeiro);
    QCOMPARE(valor(Resseguradora, Janeiro, "02", 9402).toDouble(), 12.0);
    QVERIFY(valor("30023", Janeiro, "03", 9402).isNull());
    QCOMPARE(Nomes(frm), QStringList{"Automóvel"});
    QCOMPARE(frm->GrupoCarregado(), QString("03"));
    QCOMPARE(frm->QuadroSelecionado(), 327);
    QCOMPARE(q2->Edit(Linha(q2, 9401))->text(), QString("640,00"));
    QVERIFY(q2->Edit(Linha(q2, 9402))->text().isEmpty());
}

// Without any reinsurance group the reload shows no page and the busy state ends.
void TestMapasGrupos::semGruposDeResseguro()
{
    TfrmMapasGrupos *frm = abre(Novembro);
    QVERIFY(frm);
    fx->db().exec("DELETE FROM GruposOperacao; DELETE FROM GruposResseguros;");
    frm->qryGrupoRamo->close();
    fx->principal().DefineReferencia(Resseguradora, Janeiro);
    QVERIFY(!AmpulhetaLigada());
    QCOMPARE(frm->bokDados->Mostrada(), PaginasMapasGrupos::SemGrupo);
    QVERIFY(frm->GrupoCarregado() == "03" && frm->cmbGrupoRamo->keyValue().toString().isEmpty());
    QVERIFY(!frm->btnApaga->isEnabled() && !frm->btnValidar->isEnabled());
    // Choosing a quadro loads nothing without a group.
    escolhe(frm, 328);
    QCOMPARE(frm->bokDados->Mostrada(), PaginasMapasGrupos::SemGrupo);
    QVERIFY(frm->GrupoCarregado().isEmpty());
}

QTEST_MAIN(TestMapasGrupos)
#include "tst_mapasgrupos.moc"
