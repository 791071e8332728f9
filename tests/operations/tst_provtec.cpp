// The single-grid quadros of the technical provisions (16, 16A) and of the
// additional capital for credit risk (84 to 90) on the sample company in
// January 2011: the grid's fields, the month check of each show procedure,
// the new-plans and blocked-plans windows side by side, what a save writes,
// the reinsurer window's choices and its saves, "Validar" saving first.

#include "app/Princ.h"
#include "frame/ConfigValidacao.h"
#include "frame/GradeCatalogo.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/KERVOEdits.h"
#include "frame/ListaQuadros.h"
#include "operations/CapAdRiscCred.h"
#include "operations/ProvTec.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QAction>
#include <QPushButton>
#include <QtTest>

using vek::test::DialogScript;
using vek::ui::MessageType;

namespace {

const QDate Jan2011(2011, 1, 1);
const QDate Jan2010(2010, 1, 1);

int LinhaCampo(const TKERVODBCtrlGridVEK *g, int cmpID)
{
    for (int i = 0; i < g->RowCount(); ++i)
        if (g->GetKey(i).toInt() == cmpID)
            return i;
    return -1;
}

TKERVOFloatEdit *EditCampo(TfrmGradeQuadro *frm, int cmpID)
{
    const int i = LinhaCampo(frm->dbControle, cmpID);
    return i < 0 ? nullptr : frm->dbControle->Edit(i);
}

// The number an edit holds (a focused edit keeps its text unformatted).
double Numero(TfrmGradeQuadro *frm, int cmpID)
{
    return EditCampo(frm, cmpID)->Value();
}

} // namespace

class TestProvTec : public QObject {
    Q_OBJECT
private slots:
    void camposDaGrade_data();
    void camposDaGrade();
    void mesNaoConfigurado_data();
    void mesNaoConfigurado();
    void novoEBloqueadoGuardamCadaUmOSeu();
    void valorEsvaziadoApagaALinha();
    void parcela2ValidarGravaETotalSomenteLeitura();
    void cacred1TrocaDeQuadroGravaNoAnterior();
    void resseguradorPorPrefixoETipoZero();
    void resseguradorTrocadoPeloTecladoGrava();
    void cleanup();

private:
    void abre(const std::function<void(vek::test::TestDb &)> &extra = {});
    template <class T>
    T *menu(const char *item);
    QVariant valor(const QString &sql, const vek::sql::Params &p = {});
    // Clicks "Validar" and gives the stored value as the validation dialog
    // opens (then cancelled), after checking the quadros it offers.
    QVariant valida(TfrmGradeQuadro *frm, const QString &quadros, const QString &sql, const vek::sql::Params &p = {});
    std::unique_ptr<vek::test::MainWindowFixture> fx;
};

void TestProvTec::cleanup()
{
    fx.reset();
}

void TestProvTec::abre(const std::function<void(vek::test::TestDb &)> &extra)
{
    fx = vek::test::MainWindowFixture::withSample(extra, Jan2011);
}

template <class T>
T *TestProvTec::menu(const char *item)
{
    QAction *a = fx->principal().ItemMenu(QString::fromLatin1(item));
    if (!a || !a->isEnabled())
        return nullptr;
    a->trigger();
    return fx->principal().findChild<T *>();
}

QVariant TestProvTec::valor(const QString &sql, const vek::sql::Params &p)
{
    return fx->db().connection().scalar(sql, p);
}

QVariant TestProvTec::valida(TfrmGradeQuadro *frm, const QString &quadros, const QString &sql,
                             const vek::sql::Params &p)
{
    QVariant naValidacao;
    DialogScript script;
    script.dialog("frmConfigValidacao", [&](QDialog *d) {
        auto *c = static_cast<TfrmConfigValidacao *>(d);
        naValidacao = valor(sql, p);
        QCOMPARE(c->fraListaQuadros1->QuadrosSelecionados(), quadros);
        c->btnCancel->click();
    });
    frm->btnValida->click();
    if (!script.finished())
        qWarning("%s", qPrintable(script.pending()));
    return naValidacao;
}

// --- the grid's statements ---------------------------------------------------------------

// Quadro 16 lists only the fields of a version of the quadro in force; 16A
// has no such clause; a field whose own period ended is never listed.
void TestProvTec::camposDaGrade_data()
{
    QTest::addColumn<int>("quadro");
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<QList<int>>("campos");
    QTest::addColumn<double>("valor3451");
    QTest::newRow("Q16 new plans, 2011: the ended version left out")
        << QuadroProvTec << Jan2011 << "N" << QList<int>{3451, 3452, 3453, 3421, 3429, 3438, 3459, 3411, 3415, 3428, 3436, 3416, 3426, 3434} << 250000.0;
    QTest::newRow("Q16 blocked plans, 2011") << QuadroProvTec << Jan2011 << "B" << QList<int>{3451, 3452, 3453, 3421, 3429, 3438, 3459, 3411, 3415, 3428, 3436, 3416, 3426, 3434}
                                             << 80000.0;
    QTest::newRow("Q16, 2010: both versions in force")
        << QuadroProvTec << Jan2010 << "N" << QList<int>{3450, 3451, 3452, 3453, 3421, 3429, 3438, 3459, 3411, 3415, 3428, 3436, 3416, 3426, 3434} << 0.0;
    QTest::newRow("Q16A") << QuadroProvTecEstr << Jan2011 << "N" << QList<int>{3470, 3471, 3472} << 0.0;
}

void TestProvTec::camposDaGrade()
{
    QFETCH(int, quadro);
    QFETCH(QDate, mes);
    QFETCH(QString, situacao);
    QFETCH(QList<int>, campos);
    QFETCH(double, valor3451);
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    vek::sql::Query q(db.connection(), SqlGradeCatalogo(GradeProvTec(quadro)).Fonte);
    q.bind("entCodigo", "05432");
    q.bind("mrfMesAno", mes);
    q.bind("valSituPlano", situacao);
    q.bind("quaID", quadro);
    q.exec();
    QList<int> lidos;
    while (q.next()) {
        lidos << q.value("cmpID").toInt();
        if (lidos.last() == 3451)
            QCOMPARE(q.value("vdrValor").toDouble(), valor3451);
    }
    QCOMPARE(lidos, campos);
}

// --- the month check ---------------------------------------------------------------------

void TestProvTec::mesNaoConfigurado_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("mensagem");
    const QString provTec = "Não há itens de provisões técnicas configurados para o mês de competência selecionado";
    QTest::newRow("Q16") << "ProvTec1" << provTec;
    QTest::newRow("Q16 new plans") << "PlanosNovos3" << provTec;
    QTest::newRow("Q16 blocked plans") << "PlanosBloqueados3" << provTec;
    QTest::newRow("Q16A") << "Provisestcnicasmoedaestrangeira1"
                          << "Não há itens de provisões técnicas em moeda estrangeira configurados para o mês de "
                             "competência selecionado";
    QTest::newRow("Q85") << "SeguradoraseEAPCs1"
                         << "Não há itens de capital adicional configurados para o mês de competência selecionado";
}

void TestProvTec::mesNaoConfigurado()
{
    QFETCH(QString, item);
    QFETCH(QString, mensagem);
    abre([](vek::test::TestDb &db) { db.exec("DELETE FROM MesesReferencia WHERE mrfMesAno = '2011-01-01'"); });
    DialogScript script;
    script.message(MessageType::Error, mensagem);
    QAction *a = fx->principal().ItemMenu(item);
    QVERIFY(a && a->isEnabled());
    vek::test::userActs(); // the menu chosen anew
    a->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(!fx->principal().findChild<TfrmGradeQuadro *>());
}

// --- Quadros 16 and 16A ------------------------------------------------------------------

void TestProvTec::novoEBloqueadoGuardamCadaUmOSeu()
{
    abre();
    auto *novo = menu<TfrmProvTecNovo>("PlanosNovos3");
    auto *bloq = menu<TfrmProvTecBloq>("PlanosBloqueados3");
    QVERIFY(novo && bloq && novo != static_cast<TfrmProvTec *>(bloq));
    QCOMPARE(novo->windowTitle(), QString("Provisões Técnicas - Planos Novos - Quadro 16"));
    QCOMPARE(bloq->windowTitle(), QString("Provisões Técnicas - Planos Bloqueados - Quadro 16"));
    QCOMPARE(Numero(novo, 3451), 250000.00);
    QCOMPARE(Numero(bloq, 3451), 80000.00);
    QVERIFY(!EditCampo(novo, 3450)); // a version of the quadro no longer in force
    vek::test::typeInto(EditCampo(novo, 3452), "11");
    vek::test::typeInto(EditCampo(bloq, 3452), "22");
    // Another month: each window's values go to January 2011 under its own situation.
    fx->principal().DefineReferencia("05432", Jan2010);
    const QString sql = "SELECT vdrValor FROM ValoresProvTec WHERE entCodigo = '05432' AND mrfMesAno = '2011-01-01' "
                        "AND cmpID = 3452 AND valSituPlano = :s";
    QCOMPARE(valor(sql, {{"s", "N"}}).toDouble(), 11.0);
    QCOMPARE(valor(sql, {{"s", "B"}}).toDouble(), 22.0);
    QVERIFY(EditCampo(novo, 3451)->text().isEmpty());
    QVERIFY(EditCampo(novo, 3450)); // both versions in force in 2010
    // And back: each reads its own.
    fx->principal().DefineReferencia("05432", Jan2011);
    QCOMPARE(Numero(novo, 3452), 11.00);
    QCOMPARE(Numero(bloq, 3452), 22.00);
    QCOMPARE(Numero(bloq, 3451), 80000.00);
    // The same item again brings the open window forward.
    QCOMPARE(menu<TfrmProvTecNovo>("PlanosNovos3"), novo);
}

void TestProvTec::valorEsvaziadoApagaALinha()
{
    abre();
    auto *frm = menu<TfrmProvTecEstr>("Provisestcnicasmoedaestrangeira1");
    QVERIFY(frm);
    QCOMPARE(frm->windowTitle(), QString("Quadro 16A - Provisões Técnicas em Moeda Estrangeira"));
    QCOMPARE(Numero(frm, 3470), 12000.00);
    QVERIFY(!frm->btnDesfaz->isEnabled());
    // Esc undoes what was typed.
    vek::test::typeInto(EditCampo(frm, 3470), "7");
    QVERIFY(frm->btnDesfaz->isEnabled());
    QTest::keyClick(EditCampo(frm, 3470), Qt::Key_Escape);
    QCOMPARE(Numero(frm, 3470), 12000.00);
    QVERIFY(!frm->btnDesfaz->isEnabled());
    vek::test::typeInto(EditCampo(frm, 3470), "");
    vek::test::typeInto(EditCampo(frm, 3471), "5");
    frm->btnSair->click();
    QCoreApplication::processEvents();
    const QString sql = "SELECT COUNT(*) FROM ValoresProvTec WHERE entCodigo = '05432' AND mrfMesAno = '2011-01-01' "
                        "AND cmpID = :c AND valSituPlano = 'N'";
    QCOMPARE(valor(sql, {{"c", 3470}}).toInt(), 0);
    QCOMPARE(valor(sql, {{"c", 3471}}).toInt(), 1);
    QCOMPARE(valor(sql, {{"c", 3451}}).toInt(), 1); // Quadro 16's rows untouched
}

// --- the additional capital --------------------------------------------------------------

void TestProvTec::parcela2ValidarGravaETotalSomenteLeitura()
{
    abre();
    auto *frm = menu<TfrmNovoValoresCACred2>("Parcela2CAcred21");
    QVERIFY(frm);
    QCOMPARE(Numero(frm, 7395), 50000.00);
    QVERIFY(EditCampo(frm, CampoTotalCAcred2)->isReadOnly());
    QVERIFY(!EditCampo(frm, 7395)->isReadOnly());
    vek::test::typeInto(EditCampo(frm, 7399), "9");
    // "Validar" stores what the screen shows before the validation reads it.
    QCOMPARE(valida(frm, "363", "SELECT vdrValor FROM ValoresCAcred2 WHERE entCodigo = '05432' "
                                "AND mrfMesAno = '2011-01-01' AND cmpID = 7399")
                 .toDouble(),
             9.0);
    QVERIFY(!frm->btnDesfaz->isEnabled());
}

void TestProvTec::cacred1TrocaDeQuadroGravaNoAnterior()
{
    abre();
    auto *frm = menu<TfrmCapAdRiscCred1>("SeguradoraseEAPCs1");
    QVERIFY(frm);
    QCOMPARE(frm->windowTitle(), QString("Quadro 85 - Capital Adicional - Parcela 1 (CACred1) - Segurador e EAPCs"));
    QCOMPARE(Numero(frm, 7367), 30000.00);
    QCOMPARE(frm->ValidaQuadros, QString("355"));
    vek::test::typeInto(EditCampo(frm, 7369), "4");
    // Another of the quadros while the window is open: saved, then the new quadro at once.
    QCOMPARE(AbreCapAdRiscCred1(357), frm);
    QCOMPARE(valor("SELECT vdrValor FROM ValoresCAcred1 WHERE entCodigo = '05432' AND mrfMesAno = '2011-01-01' "
                   "AND cmpID = 7369")
                 .toDouble(),
             4.0);
    QCOMPARE(frm->windowTitle(), QString("Quadro 86 - Capital Adicional - Parcela 1 (CACred1) - Segurador"));
    QCOMPARE(frm->QuadroBase, 357);
    QVERIFY(EditCampo(frm, 7375) && !EditCampo(frm, 7367));
    QVERIFY(!frm->dbControle->HasChanged());
}

void TestProvTec::resseguradorPorPrefixoETipoZero()
{
    abre();
    auto *frm = menu<TFrmCapAdiRiscCredcred1R>("Ressegurador1");
    QVERIFY(frm);
    QCOMPARE(frm->windowTitle(), QString("Quadro 84- Capital Adicional - Parcela 1 (CACred1) - Ressegurador"));
    QCOMPARE(frm->QuadroBase, 354);
    // The first type has no reinsurers: reinsurer 0, the list off.
    QCOMPARE(frm->cmbTipoRess->keyValue().toInt(), 0);
    QCOMPARE(frm->cmbRess->keyValue().toInt(), 0);
    QVERIFY(!frm->cmbRess->isEnabled());
    vek::test::typeInto(EditCampo(frm, 7363), "6");
    // Each type lists the reinsurers whose register code starts with its prefix, by name.
    struct Caso {
        int tipo;
        QList<int> ressegs;
    };
    for (const Caso &c : {Caso{2, {2, 4}}, Caso{1, {1}}, Caso{3, {5}}}) {
        vek::test::chooseKey(frm->cmbTipoRess, frm->qryTipoRess, "merCodigoCap", c.tipo);
        QList<int> lista;
        for (frm->sqlRessegurador->first(); !frm->sqlRessegurador->eof(); frm->sqlRessegurador->next())
            lista << frm->sqlRessegurador->fieldByName("rssID").asInteger();
        QCOMPARE(lista, c.ressegs);
        QCOMPARE(frm->cmbRess->keyValue().toInt(), c.ressegs.first());
        QVERIFY(frm->cmbRess->isEnabled());
    }
    // What was typed under type 0 was kept under reinsurer 0.
    QCOMPARE(valor("SELECT vdrValor FROM ValoresCAcred1Ress WHERE entCodigo = '05432' AND mrfMesAno = '2011-01-01' "
                   "AND merCodigoCap = 0 AND rssID = 0 AND cmpID = 7363")
                 .toDouble(),
             6.0);
}

void TestProvTec::resseguradorTrocadoPeloTecladoGrava()
{
    abre();
    auto *frm = menu<TFrmCapAdiRiscCredcred1R>("Ressegurador1");
    QVERIFY(frm);
    // Types and reinsurers chosen by the keyboard: each change saves, then loads.
    QTest::keyClick(frm->cmbTipoRess, Qt::Key_Down);
    QTest::keyClick(frm->cmbTipoRess, Qt::Key_Down);
    QCOMPARE(frm->cmbTipoRess->keyValue().toInt(), 2);
    QCOMPARE(frm->cmbRess->keyValue().toInt(), 2);
    QCOMPARE(Numero(frm, 7360), 15000.00);
    vek::test::typeInto(EditCampo(frm, 7361), "8");
    // The next reinsurer by the keyboard: saved under the one it was typed for.
    QTest::keyClick(frm->cmbRess, Qt::Key_Down);
    QCOMPARE(frm->cmbRess->keyValue().toInt(), 4);
    const QString sql = "SELECT vdrValor FROM ValoresCAcred1Ress WHERE entCodigo = '05432' AND mrfMesAno = '2011-01-01' "
                        "AND merCodigoCap = :t AND rssID = :r AND cmpID = :c";
    QCOMPARE(valor(sql, {{"t", 2}, {"r", 2}, {"c", 7361}}).toDouble(), 8.0);
    QVERIFY(EditCampo(frm, 7360)->text().isEmpty());
    vek::test::typeInto(EditCampo(frm, 7360), "3");
    QTest::keyClick(frm->cmbTipoRess, Qt::Key_Up);
    QCOMPARE(frm->cmbTipoRess->keyValue().toInt(), 1);
    QCOMPARE(valor(sql, {{"t", 2}, {"r", 4}, {"c", 7360}}).toDouble(), 3.0);
    // "Validar" saves first here too.
    vek::test::typeInto(EditCampo(frm, 7362), "2");
    QCOMPARE(valida(frm, "354", sql, {{"t", 1}, {"r", 1}, {"c", 7362}}).toDouble(), 2.0);
}

QTEST_MAIN(TestProvTec)
#include "tst_provtec.moc"
