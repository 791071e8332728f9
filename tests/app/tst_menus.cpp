// The current reference and the main menu, asserted through the real QMenu tree.

#include "frame/Global.h"
#include "app/Princ.h"
#include "platform/settings/Registry.h"
#include "platform/ui/Mnemonics.h"
#include "support/DialogScript.h"
#include "support/MenuJanelas.h"
#include "support/Sandbox.h"
#include "support/TestDb.h"
#include "validation/ProcessaValidacao.h"

#include <QDialog>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>
#include <functional>

namespace {

// Companies of the fixture. The first character of a code is its market's prefix.
const char *const Empresas = R"(
INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME, entFinsLucrativos, pdeOperSeguros, pdeOperPrevidencia,
                       pdeOperPrevidenciaBloq, pdeOperVida, pdeOperPGBL, pdeOperVGBL) VALUES
 ('01234', '2002-06-01', 'Seguradora Atlântica', 'S', -1, -1, 0, -1, 0, -1),
 ('01234', '2009-03-01', 'Seguradora Atlântica', 'S', -1, -1, 0, -1, 0, -1),
 ('01234', '2009-06-01', 'Seguradora Atlântica', 'S', -1, -1, 0, -1, 0, -1),
 ('01234', '2010-05-01', 'Seguradora Atlântica', 'S', -1, -1, 0, -1, 0, -1),
 ('01234', '2011-03-01', 'Seguradora Atlântica', 'S', -1, -1, 0, -1, 0, -1),
 ('05555', '2009-06-01', 'Seguradora Bandeirante', 'S', -1, 0, 0, 0, 0, 0),
 ('10001', '2004-09-01', 'Previdência Serrana', 'S', 0, -1, 0, 0, -1, 0),
 ('10001', '2009-06-01', 'Previdência Serrana', 'S', 0, -1, 0, 0, -1, 0),
 ('10001', '2005-08-01', 'Previdência Serrana', 'S', 0, -1, 0, 0, -1, 0),
 ('10065', '2005-08-01', 'Montepio dos Servidores', 'N', 0, -1, -1, 0, 0, 0),
 ('10065', '2005-09-01', 'Montepio dos Servidores', 'N', 0, -1, -1, 0, 0, 0),
 ('20001', '2009-06-01', 'Capitalização Paulista', 'S', 0, 0, 0, 0, 0, 0),
 ('30001', '2010-03-01', 'Resseguradora Nacional', 'S', 0, 0, 0, 0, 0, 0),
 ('70001', '2009-06-01', 'Corretora de Resseguros Austral', 'S', 0, 0, 0, 0, 0, 0);
)";

// The visible items of a menu, by component name (a copy by its template's).
QStringList visiveis(const QMenu *m)
{
    QStringList r;
    for (const QAction *a : m->actions())
        if (a->isVisible())
            r << vek::test::NomeItemMenu(a);
    return r;
}

// The copies between the two markers of the Edit menu.
QList<QAction *> areaMercado(const TfrmPrinc &frm)
{
    const QList<QAction *> itens = frm.mnuEditar->actions();
    return itens.mid(itens.indexOf(frm.mnuMercadoInicio) + 1,
                     itens.indexOf(frm.mnuMercadoFim) - itens.indexOf(frm.mnuMercadoInicio) - 1);
}

QStringList nomes(const QList<QAction *> &itens)
{
    QStringList r;
    for (const QAction *a : itens)
        r << vek::test::NomeItemMenu(a);
    return r;
}

// The copy of a template item below a menu, at any depth.
QAction *copia(const QMenu *m, const QString &modelo)
{
    for (QAction *a : m->actions()) {
        if (a->property("NomeModelo").toString() == modelo)
            return a;
        if (a->menu())
            if (QAction *c = copia(a->menu(), modelo))
                return c;
    }
    return nullptr;
}

// Every item of the menu bar with this tag, templates and copies.
void comTag(const QMenu *m, int tag, QList<QAction *> &r)
{
    for (QAction *a : m->actions()) {
        if (a->data().toInt() == tag)
            r << a;
        if (a->menu())
            comTag(a->menu(), tag, r);
    }
}

// Every company and month of the fixture.
const QList<QPair<QString, QDate>> &Referencias()
{
    static const QList<QPair<QString, QDate>> r = {
        {"01234", QDate(2002, 6, 1)}, {"01234", QDate(2009, 3, 1)}, {"01234", QDate(2009, 6, 1)},
        {"01234", QDate(2010, 5, 1)}, {"01234", QDate(2011, 3, 1)}, {"05555", QDate(2009, 6, 1)}, {"10001", QDate(2004, 9, 1)},
        {"10001", QDate(2005, 8, 1)}, {"10001", QDate(2009, 6, 1)}, {"10065", QDate(2005, 8, 1)},
        {"10065", QDate(2005, 9, 1)}, {"20001", QDate(2009, 6, 1)}, {"30001", QDate(2010, 3, 1)},
        {"70001", QDate(2009, 6, 1)}};
    return r;
}

} // namespace

class TestMenus : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void menuAtCreation();
    void menuOfEachCompany_data();
    void menuOfEachCompany();
    void validTagShownEverywhere();
    void submenuFollowsItsChildren();
    void marketChangeReplacesCopies();
    void technicalProvisionsByMonth_data();
    void technicalProvisionsByMonth();
    void planKindsFromApril2009_data();
    void planKindsFromApril2009();
    void header_data();
    void header();
    void referenceThatDoesNotExist();
    void emptyDatabase();
    void firstShowSetsTheStoredReference();
    void commands();
    void accessKeysOncePerMenu();
    void accessKeysAsAtTheStart();
    void itemsOfAMenuReadApart();
    void informationTechnologyWhereItOpens();
    void altLetterOpensTheMenuEveryTime();
    void activeWindowKeepsItsAccessKeys();

private:
    std::unique_ptr<TfrmPrinc> abre();
    std::unique_ptr<vek::test::Sandbox> sandbox;
    std::unique_ptr<vek::test::TestDb> db;
    std::unique_ptr<TdmProcessaValidacao> modulo;
};

void TestMenus::init()
{
    sandbox = std::make_unique<vek::test::Sandbox>();
    db = std::make_unique<vek::test::TestDb>();
    db->exec(QString::fromUtf8(Empresas));
    modulo = std::make_unique<TdmProcessaValidacao>();
    ErroInicializacao = false;
    // A stored reference: the first show sets it instead of asking for one.
    vek::settings::RegistryKey(ChaveVEKKERVO).writeString("Empresa", "01234");
    vek::settings::RegistryKey(ChaveVEKKERVO).writeString("MesAno", "06/2009");
}

void TestMenus::cleanup()
{
    modulo.reset();
    db.reset();
    sandbox.reset();
}

std::unique_ptr<TfrmPrinc> TestMenus::abre()
{
    db->connection().close();
    auto frm = std::make_unique<TfrmPrinc>(QStringList{db->dir()});
    frm->show();
    QCoreApplication::processEvents();
    return frm;
}

void TestMenus::menuAtCreation()
{
    vek::test::TestDb vazio;
    vazio.connection().close();
    TfrmPrinc frm({vazio.dir()});
    QStringList barra;
    for (const QAction *a : frm.menuBar()->actions())
        barra << a->objectName() + (a->isVisible() ? "" : "(oculto)");
    QCOMPARE(barra, QStringList({"mnuArquivo", "mnuEditar", "mnuEditarTambrix(oculto)", "mnuConclusao",
                                 "mnuControle(oculto)", "mnuRelatorios", "mnuConsulta", "mnuJanelas", "mnuAjuda",
                                 "mnuMercados(oculto)"}));
    // The control menu is hidden with all its descendants; the fixed list applies.
    QVERIFY(!frm.ItemMenu("mnuTBXValidacao")->isVisible());
    QVERIFY(!frm.ItemMenu("Regras1")->isVisible());
    QVERIFY(!frm.ItemMenu("MnuRelCateg")->isVisible());
    QVERIFY(frm.ItemMenu("MnuManuContRess")->isVisible());
    QVERIFY(!frm.ItemMenu("ManutenodaBase1")->isVisible());
    QCOMPARE(frm.SobreoVEKdeseguradoras1->text(), QString("&Sobre o VEKKERVO..."));
    QCOMPARE(frm.ItemMenu("ExcluiFundo")->text(), QString("Excluir fundo de investimento..."));
    QCOMPARE(frm.ItemMenu("mnuCapitalizacao")->data().toInt(), 220);
    QCOMPARE(frm.ItemMenu("mnuCapitalizacao")->menu()->title(), QString("&Capitalização"));
    QVERIFY(frm.ItemMenu("N10")->isSeparator());
    // Alt+S in "Arquivo" ends the program: no other item there has that key.
    QStringList comS;
    for (const QAction *a : frm.ItemMenu("mnuArquivo")->menu()->actions())
        if (a->isVisible() && a->text().contains("&S", Qt::CaseInsensitive))
            comS << a->objectName();
    QCOMPARE(comS, QStringList{"Sair1"});
}

void TestMenus::menuOfEachCompany_data()
{
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QStringList>("copias");
    QTest::addColumn<QStringList>("visiveis");
    QTest::addColumn<QStringList>("ocultos");
    QTest::newRow("insurer with pension: both submenus")
        << "01234" << QDate(2009, 6, 1) << QStringList{"mnuSeguro", "mnuPrevidencia"}
        << QStringList{"Mercado1", "ANAPP1", "MnuManuContRess", "Transferencias", "mnuCadastroVGBL", "mnuTransEst"}
        << QStringList{"Resseguradoras1", "mnuValEst", "mnuConsulta", "FIE1"};
    QTest::newRow("insurer without pension: the insurance items themselves")
        << "05555" << QDate(2009, 6, 1)
        << QStringList{"Mapas1", "Mapasporvigncia2", "OperacaoResseg", "mnuDistRegSeg", "SinistroPrmioProjetado1"}
        << QStringList{"Mercado1", "mnuTransEst"}
        << QStringList{"ANAPP1", "Transferencias", "mnuCadastroVGBL", "mnuMovVidaIndividual"};
    QTest::newRow("pension company")
        << "10001" << QDate(2009, 6, 1) << QStringList{"mnuMovPlanoBeneficio1", "Movimentoporvidaindividual1"}
        << QStringList{"ANAPP1", "Transferencias", "MnuManuContRess", "mnuTransEst"}
        << QStringList{"mnuMovPlanoBeneficio2", "mnuCadastroVGBL"};
    QTest::newRow("pension company before the statistics files")
        << "10001" << QDate(2004, 9, 1)
        << QStringList{"mnuMovPlanoBeneficio1", "Movimentoporvidaindividual1", "mnuQTPrev"}
        << QStringList{} << QStringList{"mnuTransEst", "FIE1"};
    QTest::newRow("capitalisation company")
        << "20001" << QDate(2009, 6, 1) << QStringList{"ProvisodeTtulos1", "Movimentodettulos1"}
        << QStringList{"mnuDistRegCap"} << QStringList{"MnuManuContRess", "ANAPP1", "mnuTransEst"};
    QTest::newRow("local reinsurer")
        << "30001" << QDate(2010, 3, 1)
        << QStringList{"mnuMapasResseg", "MovRessegurosCedenteM", "MapasDemonstrativosporGrupos1",
                       "MovimentaodeRessegurosAceite1", "MovimentaodeRessegurosRepasse1"}
        << QStringList{} << QStringList{"Mercado1", "MnuManuContRess", "Transferencias", "ANAPP1"};
    QTest::newRow("reinsurance broker: no market menu")
        << "70001" << QDate(2009, 6, 1) << QStringList{} << QStringList{"Entidades1", "CadPessoas"}
        << QStringList{"Mercado1", "MnuManuContRess", "Preenchercamposcomzero1",
                       "Excluicamposforadoperododevigncia1", "ProvTec1", "mnuTransEst"};
}

void TestMenus::menuOfEachCompany()
{
    QFETCH(QString, empresa);
    QFETCH(QDate, mes);
    QFETCH(QStringList, copias);
    QFETCH(QStringList, visiveis);
    QFETCH(QStringList, ocultos);
    auto frm = abre();
    frm->DefineReferencia(empresa, mes);
    QStringList area;
    for (const QAction *a : areaMercado(*frm))
        if (a->isVisible())
            area << vek::test::NomeItemMenu(a);
    QCOMPARE(area, copias);
    for (const QString &n : visiveis)
        QVERIFY2(frm->ItemMenu(n)->isVisible(), qPrintable(n));
    for (const QString &n : ocultos)
        QVERIFY2(!frm->ItemMenu(n)->isVisible(), qPrintable(n));
    // Balance and statements: valid for every market but the broker's.
    QCOMPARE(frm->ItemMenu("Balanco1")->isVisible(), empresa != "70001");
}

void TestMenus::validTagShownEverywhere()
{
    auto frm = abre();
    for (const QDate mes : {QDate(2009, 3, 1), QDate(2002, 6, 1)}) {
        frm->DefineReferencia("01234", mes);
        const bool valido = QuadrosValidos.contains("231");
        QCOMPARE(valido, mes.year() == 2009); // rentability is reported from 11/2002
        QList<QAction *> itens;
        for (const QAction *topo : frm->menuBar()->actions())
            comTag(topo->menu(), 231, itens);
        int copias = 0;
        for (const QAction *a : itens) {
            QVERIFY2(a->isVisible() == valido, qPrintable(vek::test::NomeItemMenu(a)));
            copias += a->property("NomeModelo").isValid();
        }
        // The pension and VGBL rentability submenus and their items, copied under both market submenus.
        QCOMPARE(copias, valido ? 10 : 0);
    }
}

void TestMenus::submenuFollowsItsChildren()
{
    // 361 stays valid without its two items; 364 goes while its item 363 stays.
    db->exec("DELETE FROM QuadrosMercado WHERE QUAID IN (354, 355, 364)");
    auto frm = abre();
    frm->DefineReferencia("01234", QDate(2011, 3, 1));
    QVERIFY(QuadrosValidos.contains("361"));
    QVERIFY(!QuadrosValidos.contains("364"));
    QVERIFY(!frm->ItemMenu("Parcela1CAcred11")->isVisible());
    QVERIFY(frm->ItemMenu("CapitalAdicionalbaseadonosRiscosdeCrdito1")->isVisible());
    // The copy in the Edit menu shows the same.
    const QAction *seguros = areaMercado(*frm).value(0);
    QCOMPARE(vek::test::NomeItemMenu(seguros), QString("mnuSeguro"));
    const QAction *capital = copia(seguros->menu(), "CapitalAdicionalbaseadonosRiscosdeCrdito1");
    QVERIFY(capital && capital->isVisible());
    QCOMPARE(visiveis(capital->menu()), QStringList{"Parcela2CAcred21"});
}

void TestMenus::marketChangeReplacesCopies()
{
    auto frm = abre();
    frm->DefineReferencia("01234", QDate(2009, 6, 1));
    QCOMPARE(nomes(areaMercado(*frm)), QStringList({"mnuSeguro", "mnuPrevidencia"}));
    frm->DefineReferencia("10001", QDate(2009, 6, 1));
    // Nothing of the previous copies is left between the markers.
    QCOMPARE(nomes(areaMercado(*frm)), QStringList({"mnuMovPlanoBeneficio1", "Movimentoporvidaindividual1"}));
    frm->DefineReferencia("70001", QDate(2009, 6, 1));
    QVERIFY(areaMercado(*frm).isEmpty());
}

void TestMenus::technicalProvisionsByMonth_data()
{
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<bool>("provTec1");
    QTest::addColumn<bool>("provTec2");
    QTest::addColumn<bool>("bens2");
    QTest::newRow("blocked plans, 08/2005: the split form") << "10065" << QDate(2005, 8, 1) << false << true << true;
    QTest::newRow("blocked plans, 09/2005: the single form") << "10065" << QDate(2005, 9, 1) << true << false << true;
    QTest::newRow("other company, 08/2005") << "10001" << QDate(2005, 8, 1) << true << false << false;
}

void TestMenus::technicalProvisionsByMonth()
{
    QFETCH(QString, empresa);
    QFETCH(QDate, mes);
    QFETCH(bool, provTec1);
    QFETCH(bool, provTec2);
    QFETCH(bool, bens2);
    auto frm = abre();
    frm->DefineReferencia(empresa, mes);
    QCOMPARE(EmpresaComPlanosBloqueados, empresa == "10065");
    QCOMPARE(frm->ItemMenu("ProvTec1")->isVisible(), provTec1);
    QCOMPARE(frm->ItemMenu("ProvTec2")->isVisible(), provTec2);
    QCOMPARE(frm->ItemMenu("Bensvinculados1")->isVisible(), !bens2);
    QCOMPARE(frm->ItemMenu("Bensvinculados2")->isVisible(), bens2);
    // From 03/2005 the asset items are about real estate.
    QCOMPARE(frm->ItemMenu("Bensvinculados2")->text(), QString("Imóveis &Vinculados..."));
    QCOMPARE(frm->ItemMenu("BensLivres1")->text(), QString("Imóveis Livres..."));
    // The blocked-plan pension company gets the split plan submenu.
    QCOMPARE(frm->ItemMenu("mnuMovPlanoBeneficio2")->isVisible(), empresa == "10065");
}

void TestMenus::planKindsFromApril2009_data()
{
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<bool>("pgbl");
    QTest::addColumn<bool>("vgbl");
    QTest::addColumn<bool>("itensPgbl");
    QTest::addColumn<bool>("itensVgbl");
    QTest::newRow("06/2009, VGBL only") << QDate(2009, 6, 1) << false << true << false << true;
    QTest::newRow("06/2009, PGBL only") << QDate(2009, 6, 1) << true << false << true << false;
    QTest::newRow("06/2009, neither") << QDate(2009, 6, 1) << false << false << false << false;
    QTest::newRow("06/2009, both") << QDate(2009, 6, 1) << true << true << true << true;
    QTest::newRow("03/2009, neither: everything copied") << QDate(2009, 3, 1) << false << false << true << true;
}

void TestMenus::planKindsFromApril2009()
{
    QFETCH(QDate, mes);
    QFETCH(bool, pgbl);
    QFETCH(bool, vgbl);
    QFETCH(bool, itensPgbl);
    QFETCH(bool, itensVgbl);
    db->exec(QString("UPDATE Entidades SET pdeOperPGBL = %1, pdeOperVGBL = %2 WHERE entCodigo = '01234'")
                 .arg(pgbl ? -1 : 0)
                 .arg(vgbl ? -1 : 0));
    auto frm = abre();
    frm->DefineReferencia("01234", mes);
    const QList<QAction *> area = areaMercado(*frm);
    QCOMPARE(nomes(area), QStringList({"mnuSeguro", "mnuPrevidencia"}));
    const QStringList previdencia = visiveis(copia(area[1]->menu(), "Movimentoporvidaindividual1")->menu());
    const QStringList vgblCopiado = visiveis(copia(area[0]->menu(), "mnuEditarVGBL")->menu());
    for (const char *n : {"MnuPrevRentCobDif", "MnuPrevRentCobBen", "N14", "Ativos1"})
        QVERIFY2(previdencia.contains(n) == itensPgbl, n);
    for (const char *n : {"MnuSegRentCobDif", "MnuSegRentCobBen", "N15", "Fundos1"})
        QVERIFY2(vgblCopiado.contains(n) == itensVgbl, n);
    // The other items are always there; the templates themselves keep every item.
    QVERIFY(previdencia.contains("MovimentoPerododediferimento1"));
    QVERIFY(vgblCopiado.contains("Distribuioregional2"));
    QVERIFY(frm->ItemMenu("MnuPrevRentCobDif")->isVisible());
}

void TestMenus::header_data()
{
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QString>("trimestre");
    QTest::newRow("January") << QDate(2010, 1, 1) << "2010/1";
    QTest::newRow("March") << QDate(2010, 3, 1) << "2010/1";
    QTest::newRow("April") << QDate(2010, 4, 1) << "2010/2";
    QTest::newRow("December") << QDate(2010, 12, 1) << "2010/4";
}

void TestMenus::header()
{
    QFETCH(QDate, mes);
    QFETCH(QString, trimestre);
    db->exec(QString("INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '%1', 'Seguradora Atlântica')")
                 .arg(mes.toString(Qt::ISODate)));
    auto frm = abre();
    frm->DefineReferencia("01234x", mes); // five characters count
    QCOMPARE(frm->txtTrimestre->text(), trimestre);
    QCOMPARE(frm->txtMesANo->text(), mes.toString("MM/yyyy"));
    QCOMPARE(frm->txtCodigo->text(), QString("0123-4"));
    QCOMPARE(frm->txtNome->text(), QString("Seguradora Atlântica"));
    QCOMPARE(frm->NomeEmpresa, QString("Seguradora Atlântica"));
    QCOMPARE(EmpresaAtual, QString("01234"));
    QCOMPARE(CodigoEmpresaAtual, QString("01234"));
    QCOMPARE(MercadoAtual, 2);
    // The callers update the month's SQL literal.
    frm->AtualizaMesAnoSQL();
    QCOMPARE(frm->MesAnoSQL, "'" + mes.toString(Qt::ISODate) + "'");
}

void TestMenus::referenceThatDoesNotExist()
{
    auto frm = abre();
    frm->DefineReferencia("01234", QDate(2001, 1, 1));
    // The company whose name sorts first ("Capitalização Paulista"), its latest month.
    QCOMPARE(EmpresaAtual, QString("20001"));
    QCOMPARE(MesAnoAtual, QDate(2009, 6, 1));
    QCOMPARE(MercadoAtual, 6);
    QCOMPARE(frm->txtNome->text(), QString("Capitalização Paulista"));
    vek::settings::RegistryKey chave(ChaveVEKKERVO);
    QCOMPARE(chave.readString("Empresa"), QString("20001"));
    QCOMPARE(chave.readString("MesAno"), QString("06/2009"));
}

void TestMenus::emptyDatabase()
{
    db->exec("DELETE FROM Entidades");
    auto frm = abre();
    vek::settings::RegistryKey(ChaveVEKKERVO).writeString("Empresa", "01234");
    frm->DefineReferencia("01234", QDate(2009, 6, 1));
    QCOMPARE(EmpresaAtual, QString());
    QVERIFY(!MesAnoAtual.isValid());
    QCOMPARE(MercadoAtual, -1);
    QVERIFY(QuadrosValidos.isEmpty());
    QVERIFY(areaMercado(*frm).isEmpty());
    QCOMPARE(vek::settings::RegistryKey(ChaveVEKKERVO).readString("Empresa"), QString());
    // No quadro is valid: every tagged item is hidden, the untagged ones stay.
    QVERIFY(!frm->ItemMenu("Entidades1")->isVisible());
    QVERIFY(frm->ItemMenu("Sair1")->isVisible());
}

void TestMenus::firstShowSetsTheStoredReference()
{
    vek::settings::RegistryKey chave(ChaveVEKKERVO);
    chave.writeString("Empresa", "10001");
    chave.writeString("MesAno", "6/2009");
    auto frm = abre();
    QCOMPARE(EmpresaAtual, QString("10001"));
    QCOMPARE(MesAnoAtual, QDate(2009, 6, 1));
    QCOMPARE(frm->MesAnoSQL, QString("'2009-06-01'"));
    QCOMPARE(frm->txtNome->text(), QString("Previdência Serrana"));
    QCOMPARE(nomes(areaMercado(*frm)), QStringList({"mnuMovPlanoBeneficio1", "Movimentoporvidaindividual1"}));
}

void TestMenus::commands()
{
    auto frm = abre();
    frm->DefineReferencia("01234", QDate(2009, 6, 1));
    QVERIFY(frm->ItemMenu("MnuManuContRess")->isEnabled());
    // Commands of windows that do not exist yet: present and disabled, in the copies too.
    QVERIFY(!frm->ItemMenu("Mapasporvigncia1")->isEnabled());
    QVERIFY(copia(areaMercado(*frm)[0]->menu(), "Mapas1")->isEnabled());
    QVERIFY(frm->ItemMenu("ProvTec1")->isEnabled());
    QVERIFY(frm->ItemMenu("Sair1")->isEnabled());

    // The About box from the menu.
    vek::test::DialogScript script;
    script.dialog("frmAbout", [](QDialog *d) { d->accept(); });
    frm->SobreoVEKdeseguradoras1->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    // Opening the federation's submenu hides its receipt query.
    QAction *buscar = frm->ItemMenu("BuscarProtocolosdeRecebimento1");
    QVERIFY(buscar->isVisible());
    emit frm->ItemMenu("ANAPP1")->menu()->aboutToShow();
    QVERIFY(!buscar->isVisible());

    // A click on the header asks for the reference.
    {
        vek::test::DialogScript escolha;
        escolha.dialog("frmReferencia", [](QDialog *d) { d->reject(); });
        QTest::mouseClick(frm->txtNome, Qt::LeftButton);
        QVERIFY2(escolha.finished(), qPrintable(escolha.pending()));
    }
    QCOMPARE(EmpresaAtual, QString("01234"));

    frm->Sair1->trigger();
    QVERIFY(!frm->isVisible());
}

// Every menu, for every company and month of the fixture: the items a menu
// shows have one access key each, so that a letter runs or opens its item
// instead of walking between two; the menu bar takes the key of each of its
// items, shown or not, so there every key is one item's.
void TestMenus::accessKeysOncePerMenu()
{
    auto frm = abre();
    QStringList falhas;
    const auto confere = [&falhas](const QList<QAction *> &itens, bool barra, const QString &onde) {
        QHash<QChar, QString> donos;
        for (const QAction *a : itens) {
            const QChar tecla = vek::ui::mnemonicOf(a->text());
            if (a->isSeparator() || tecla.isNull() || (!barra && !a->isVisible()))
                continue;
            if (donos.contains(tecla))
                falhas << QString("%1: \"%2\" e \"%3\" em %4").arg(onde, donos.value(tecla), a->text()).arg(tecla);
            else
                donos.insert(tecla, a->text());
        }
    };
    for (const auto &[empresa, mes] : Referencias()) {
        frm->DefineReferencia(empresa, mes);
        const QString ref = empresa + mes.toString(" MM/yyyy");
        confere(frm->menuBar()->actions(), true, ref + " barra");
        for (const QMenu *m : frm->menuBar()->findChildren<QMenu *>())
            confere(m->actions(), false, ref + " " + m->title());
    }
    for (const QString &f : std::as_const(falhas))
        qWarning().noquote() << f;
    QVERIFY2(falhas.isEmpty(), qPrintable(QString("%1 teclas repetidas (acima)").arg(falhas.size())));
    // A letter kept by the first item moves in the second to another of its own.
    frm->DefineReferencia("01234", QDate(2009, 6, 1));
    QCOMPARE(frm->ItemMenu("Entidades1")->text(), QString("&Dados cadastrais..."));
}

// A reference chosen again, after others, gives every item of the Edit menu
// the key it had when the program started there: the market's items copied
// into it (the insurance items of a company that also runs pension plans)
// take the keys of their templates as they were given, not as the last
// rebuild moved them.
void TestMenus::accessKeysAsAtTheStart()
{
    vek::settings::RegistryKey(ChaveVEKKERVO).writeString("MesAno", "05/2010");
    auto frm = abre();
    const auto editar = [&frm] {
        QStringList r;
        const std::function<void(const QMenu *, const QString &)> desce = [&](const QMenu *m, const QString &acima) {
            for (const QAction *a : m->actions())
                if (a->isVisible() && !a->isSeparator()) {
                    r << acima + a->text();
                    if (a->menu())
                        desce(a->menu(), acima + a->text() + " > ");
                }
        };
        desce(frm->mnuEditar, QString());
        return r;
    };
    const QStringList inicio = editar();
    QVERIFY(inicio.contains("&Seguros > M&apas por Vigência...") || inicio.contains("&Seguros > Mapas &por Vigência..."));
    for (const auto &[empresa, mes] : Referencias())
        frm->DefineReferencia(empresa, mes);
    frm->DefineReferencia("01234", QDate(2010, 5, 1));
    QCOMPARE(editar(), inicio);
}

// Two items the File menu (or one of its submenus) shows at once never read
// alike: the user could not tell which one opens what (the contract
// registers by line and by group, both valid for an insurer from 2008).
void TestMenus::itemsOfAMenuReadApart()
{
    auto frm = abre();
    QMenu *arquivo = frm->ItemMenu("mnuArquivo")->menu();
    QList<QMenu *> menus = arquivo->findChildren<QMenu *>();
    menus.prepend(arquivo);
    QStringList falhas;
    for (const auto &[empresa, mes] : Referencias()) {
        frm->DefineReferencia(empresa, mes);
        for (const QMenu *m : std::as_const(menus)) {
            QSet<QString> vistos;
            for (const QAction *a : m->actions()) {
                if (a->isSeparator() || !a->isVisible())
                    continue;
                const QString texto = QString(a->text()).remove('&');
                if (vistos.contains(texto))
                    falhas << QString("%1 %2, %3: \"%4\"").arg(empresa, mes.toString("MM/yyyy"), m->title(), texto);
                vistos.insert(texto);
            }
        }
    }
    for (const QString &f : std::as_const(falhas))
        qWarning().noquote() << f;
    QVERIFY2(falhas.isEmpty(), qPrintable(QString("%1 itens repetidos (acima)").arg(falhas.size())));
    frm->DefineReferencia("01234", QDate(2009, 6, 1));
    QCOMPARE(frm->ItemMenu("ContratosdeResseguro2")->text(), QString("&Contratos de Resseguro por Ramo..."));
    QCOMPARE(frm->ItemMenu("ContratodeResseguro1")->text(), QString("Contratos de Resseguro por &Grupo..."));
}

// Alt+E opens "Editar" each time it is pressed, whatever other "Editar" the
// bar keeps hidden; then D runs "Dados cadastrais", the one item with that key.
void TestMenus::altLetterOpensTheMenuEveryTime()
{
    auto frm = abre();
    frm->DefineReferencia("01234", QDate(2009, 6, 1));
    frm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frm.get()));
    for (int vez = 1; vez <= 3; ++vez) {
        QTest::keyClick(frm.get(), Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY2(QApplication::activePopupWidget() == frm->mnuEditar, qPrintable(QString("vez %1").arg(vez)));
        QTest::keyClick(frm->mnuEditar, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QTest::keyClick(frm->menuBar(), Qt::Key_Escape);
    }
    QTest::keyClick(frm.get(), Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget() == frm->mnuEditar);
    QSignalSpy dados(frm->ItemMenu("Entidades1"), &QAction::triggered);
    QTest::keyClick(frm->mnuEditar, Qt::Key_D);
    QCOMPARE(dados.size(), 1);
}

// While a window of the document area is active, the access keys of its
// controls are its own: Alt+R presses its "Sai&r" instead of opening
// "&Relatórios", which meanwhile answers to another letter of its caption;
// once the window is closed the menu has its letter back.
void TestMenus::activeWindowKeepsItsAccessKeys()
{
    // A line the company runs: the maps window opens with it.
    db->exec("INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome, ramInicioVigencia, ramFimVigencia) VALUES "
             "('11', '01', 'Incêndio', '2000-01-01', '2100-01-01');"
             "INSERT INTO RamosOperacao VALUES ('01234', '2009-06-01', '11', '01');");
    auto frm = abre();
    frm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frm.get()));
    QAction *relatorios = frm->ItemMenu("mnuRelatorios");
    QCOMPARE(relatorios->text(), QString("&Relatórios"));
    frm->ExecutaComando("Mapasporvigncia2");
    const QPointer<QMdiSubWindow> janela = frm->AreaDocumentos()->activeSubWindow();
    QVERIFY(janela);
    QCOMPARE(janela->widget()->windowTitle(), QString("Quadro 68 - Mapas por vigência"));
    const QChar outra = vek::ui::mnemonicOf(relatorios->text());
    QVERIFY2(!outra.isNull() && outra != QLatin1Char('R'), qPrintable(relatorios->text()));

    QTest::keyClick(frm.get(), Qt::Key(outra.unicode()), Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget() == relatorios->menu());
    QTest::keyClick(relatorios->menu(), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QTest::keyClick(frm->menuBar(), Qt::Key_Escape);
    QVERIFY(janela);

    QWidget *foco = QApplication::focusWidget();
    QVERIFY(foco && janela->isAncestorOf(foco));
    QTest::keyClick(foco, Qt::Key_R, Qt::AltModifier);
    QTRY_VERIFY(!janela);
    QVERIFY(!QApplication::activePopupWidget());
    QCOMPARE(relatorios->text(), QString("&Relatórios"));
}

// The information-technology questionnaire is offered, as a window and as a
// print-out, in the months it opens in (December from 08/2005) and nowhere
// else, where it would only say that it is not available.
void TestMenus::informationTechnologyWhereItOpens()
{
    db->exec("INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME, entFinsLucrativos, pdeOperSeguros, "
             "pdeOperPrevidencia, pdeOperPrevidenciaBloq, pdeOperVida, pdeOperPGBL, pdeOperVGBL) VALUES "
             "('01234', '2009-12-01', 'Seguradora Atlântica', 'S', -1, -1, 0, -1, 0, -1)");
    auto frm = abre();
    for (const QDate mes : {QDate(2009, 6, 1), QDate(2009, 12, 1), QDate(2011, 3, 1)}) {
        frm->DefineReferencia("01234", mes);
        const bool oferecido = mes.month() == 12;
        QCOMPARE(frm->ItemMenu("QuestionriodeInformtica1")->isVisible(), oferecido);
        QCOMPARE(frm->ItemMenu("QuestionriodeInformtica2")->isVisible(), oferecido);
        // The other questionnaires keep their menus.
        QVERIFY(frm->ItemMenu("Questionrios1")->isVisible());
    }
}

QTEST_MAIN(TestMenus)
#include "tst_menus.moc"
