/*
 * Exercises the main window and the functions around it: the window's stored placement, the base
 * directory, the first show with its choice of company and month, the change of database
 * directory, query helpers, the About box and the transmission log. The pure calculations run on
 * rows of data, while the window tests build a TfrmPrinc over a temporary database, mostly through
 * abre(). State passes between the steps through registry keys and globals such as
 * ErroInicializacao, CaminhoBase and TipoTransmissao, so init() and cleanup() renew the
 * surroundings for each row. Modal windows are answered by a DialogScript, which has to be filled
 * before the call that opens them.
 */
#include "app/About.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "frame/KERVOEdits.h"
#include "app/Princ.h"
#include "frame/LogTransmissao.h"
#include "frame/Splash.h"
#include "platform/data/DataControls.h"
#include "platform/settings/Registry.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Desktop.h"
#include "platform/system/ProgramDir.h"
#include "submission/EnviaDados.h"
#include "support/DialogScript.h"
#include "support/Sandbox.h"
#include "support/TestDb.h"
#include "validation/ProcessaValidacao.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

using vek::ui::MessageType;

class TestPrinc : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each row of a data-driven test, not once per function. The rows
    // rely on it: diretorioBase() stores PathBase in its first two rows and expects none in the
    // third.
    void init();
    void cleanup();
    void calculaPosicao_data();
    void calculaPosicao();
    void posicaoLogo_data();
    void posicaoLogo();
    void diretorioBase_data();
    void diretorioBase();
    void placementSurvivesRestart();
    void primeiraVezNaAreaLivre();
    void firstShow_data();
    void firstShow();
    void failingStepDoesNotSkipTheRest();
    void selectingAnotherDirectory_data();
    void selectingAnotherDirectory();
    void services();
    void aboutBox();
    void traceLog();

private:
    // A main window over the database of db, shown and through its first show;
    // with guardada, a reference is stored first, so that none is asked for.
    std::unique_ptr<TfrmPrinc> abre(vek::test::TestDb &db, bool guardada = true);
    // Created before the module and released after it, so that the module's whole life falls
    // within the sandbox.
    std::unique_ptr<vek::test::Sandbox> sandbox;
    std::unique_ptr<TdmProcessaValidacao> modulo;
};

void TestPrinc::init()
{
    sandbox = std::make_unique<vek::test::Sandbox>();
    modulo = std::make_unique<TdmProcessaValidacao>();
    // A global that outlives a window: left true by one test, it would make abre() return the next
    // window without showing it.
    ErroInicializacao = false;
}

void TestPrinc::cleanup()
{
    // Reverse order of init(): the module goes while the sandbox still exists.
    modulo.reset();
    sandbox.reset();
}

std::unique_ptr<TfrmPrinc> TestPrinc::abre(vek::test::TestDb &db, bool guardada)
{
    // Company "00000" with a month is enough to keep the reference dialog from opening.
    // firstShow() passes false, because there the reference has to come from the database.
    if (guardada) {
        vek::settings::RegistryKey(ChaveVEKKERVO).writeString("Empresa", "00000");
        vek::settings::RegistryKey(ChaveVEKKERVO).writeString("MesAno", "01/2009");
    }
    // The test lets go of its own connection before the window opens the same database from its
    // directory. From here on the tests reach the data through the window's dbVEK.
    db.connection().close();
    auto frm = std::make_unique<TfrmPrinc>(QStringList{db.dir()});
    // A window whose start failed is returned unshown. Otherwise the events are processed here, so
    // that the work of the first show is done, dialogs included, before the caller goes on; any
    // script must therefore be ready before abre() is called.
    if (!ErroInicializacao) {
        frm->show();
        QCoreApplication::processEvents();
    }
    return frm;
}

void TestPrinc::calculaPosicao_data()
{
    // The fields of PosicaoGravada stand in the order state, left, top, height, width, with the
    // height before the width, unlike QRect. Each may be missing, which is not the same as zero.
    QTest::addColumn<PosicaoGravada>("gravada");
    QTest::addColumn<int>("estado");
    QTest::addColumn<QRect>("geometria");
    // Screen 1280x1024; the default is maximised over the free area.
    QTest::newRow("nothing stored") << PosicaoGravada{} << 2 << QRect(0, 30, 1280, 994);
    QTest::newRow("stored normal window, Altura is the height, Largura the width")
        << PosicaoGravada{0, 10, 20, 700, 1000} << 0 << QRect(10, 20, 1000, 700);
    // The stored position is dropped but the size kept: (1280 - 1000) / 2 = 140 and (1024 - 700) /
    // 2 = 162.
    QTest::newRow("negative left: centred at the stored size")
        << PosicaoGravada{0, -8, 20, 700, 1000} << 0 << QRect(140, 162, 1000, 700);
    // The limit applies to the right edge, not to the width alone: 100 + 1200 = 1300 passes 1280,
    // though 1200 would fit by itself.
    QTest::newRow("wider than the screen from its left: 794x550, position kept")
        << PosicaoGravada{0, 100, 100, 500, 1200} << 0 << QRect(100, 100, 794, 550);
    // The bottom edge, 600 + 600 = 1200, passes 1024. The size falls back to 794x550 while the
    // position and the state 1 remain, even though the new bottom, 1150, is still below the
    // screen.
    QTest::newRow("taller than the screen: 794x550")
        << PosicaoGravada{1, 0, 600, 600, 600} << 1 << QRect(0, 600, 794, 550);
    // An incomplete position counts as none: the stored 10 is ignored and the 800x600 window
    // centred at (1280 - 800) / 2 = 240 and (1024 - 600) / 2 = 212. The missing state comes from
    // the default, 2.
    QTest::newRow("only PosX stored: centred") << PosicaoGravada{{}, 10, {}, 600, 800} << 2 << QRect(240, 212, 800, 600);
    // Here size and position are both replaced: 794x550 centred gives (1280 - 794) / 2 = 243 and
    // (1024 - 550) / 2 = 237.
    QTest::newRow("left beyond the screen") << PosicaoGravada{0, 1300, 10, 200, 200} << 0 << QRect(243, 237, 794, 550);
}

void TestPrinc::calculaPosicao()
{
    QFETCH(PosicaoGravada, gravada);
    QFETCH(int, estado);
    QFETCH(QRect, geometria);
    PosicaoJanela padrao;
    padrao.Estado = 2;
    padrao.Geometria = QRect(0, 30, 1280, 994); // a panel above
    const PosicaoJanela p = CalculaPosicao(gravada, padrao, QSize(1280, 1024));
    QCOMPARE(p.Estado, estado);
    QCOMPARE(p.Geometria, geometria);
}

void TestPrinc::posicaoLogo_data()
{
    QTest::addColumn<QSize>("janela");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<std::optional<QPoint>>("posicao");
    // The window's size decides whether there is a logo, the area's size where it goes. For the
    // 320x120 picture: (780 - 320) / 2 = 230 and (500 - 120) / 2 = 190.
    QTest::newRow("centred") << QSize(800, 600) << QSize(780, 500) << std::optional<QPoint>(QPoint(230, 190));
    QTest::newRow("odd remainder truncated") << QSize(800, 600) << QSize(321, 121) << std::optional<QPoint>(QPoint(0, 0));
    // A negative remainder is kept, so the picture overhangs both sides equally: (100 - 320) / 2 =
    // -110.
    QTest::newRow("picture wider than the area: toward zero")
        << QSize(800, 600) << QSize(100, 121) << std::optional<QPoint>(QPoint(-110, 0));
    // With the two rows below, this fixes the limit: width and height must both be above 400, and
    // exactly 400 in either gives no position.
    QTest::newRow("401 by 401 shows it") << QSize(401, 401) << QSize(320, 120) << std::optional<QPoint>(QPoint(0, 0));
    QTest::newRow("narrow window: none") << QSize(400, 800) << QSize(380, 700) << std::optional<QPoint>();
    QTest::newRow("low window: none") << QSize(800, 400) << QSize(780, 300) << std::optional<QPoint>();
}

void TestPrinc::posicaoLogo()
{
    QFETCH(QSize, janela);
    QFETCH(QSize, area);
    QFETCH(std::optional<QPoint>, posicao);
    QCOMPARE(PosicaoLogo(janela, area, QSize(320, 120)), posicao);
}

void TestPrinc::diretorioBase_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("pathBase");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("argument wins over PathBase") << QStringList{"/srv/vek"} << "/mnt/rede/" << "/srv/vek/";
    QTest::newRow("PathBase without argument") << QStringList{} << "/mnt/rede" << "/mnt/rede/";
    // "(program)" is a placeholder. The rows are built before init() creates the sandbox, so its
    // program directory cannot be written here; the test puts it in later.
    QTest::newRow("neither: beside the program") << QStringList{} << QString() << "(program)";
}

void TestPrinc::diretorioBase()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QString, pathBase);
    QFETCH(QString, esperado);
    // A null PathBase means that the value is not written at all, which differs from storing an
    // empty text.
    if (!pathBase.isNull())
        vek::settings::RegistryKey(ChaveVEKKERVO).writeString("PathBase", pathBase);
    if (esperado == "(program)")
        esperado = sandbox->programDir();
    QCOMPARE(DiretorioBaseInicial(argumentos), esperado);
}

void TestPrinc::placementSurvivesRestart()
{
    vek::test::TestDb db;
    {
        vek::settings::RegistryKey k(ChaveStartUp);
        // Without a stored state the window would start maximised, and the geometry set below
        // would not be that of a normal window.
        k.writeInteger("Estado", 0);
    }
    auto frm = abre(db);
    frm->setGeometry(40, 30, 700, 500);
    // Destroying the window is what leaves its placement in the registry; the values are read only
    // after this.
    frm.reset();
    vek::settings::RegistryKey k(ChaveStartUp);
    QCOMPARE(k.readInteger("PosX"), 40);
    QCOMPARE(k.readInteger("PosY"), 30);
    QCOMPARE(k.readInteger("Altura"), 500);
    QCOMPARE(k.readInteger("Largura"), 700);
    QCOMPARE(k.readInteger("Estado"), 0);

    frm = abre(db);
    QCOMPARE(frm->geometry(), QRect(40, 30, 700, 500));
    QCOMPARE(frm->windowState(), Qt::WindowNoState);
}

// Nothing stored: the window starts maximised and, where the desktop does
// not maximise it, over the screen's free area all the same (the placement
// it returns to); closed, it reopens there.
void TestPrinc::primeiraVezNaAreaLivre()
{
    vek::test::TestDb db;
    const QRect livre = QGuiApplication::primaryScreen()->availableGeometry();
    auto frm = abre(db);
    QVERIFY(frm->windowState() & Qt::WindowMaximized);
    // normalGeometry() is the place the window returns to when no longer maximised, so it can be
    // compared whether or not the desktop really maximises.
    QCOMPARE(frm->normalGeometry(), livre);
    frm.reset();
    {
        vek::settings::RegistryKey k(ChaveStartUp);
        // QRect takes the width before the height, hence Largura before Altura.
        QCOMPARE(QRect(k.readInteger("PosX"), k.readInteger("PosY"), k.readInteger("Largura"), k.readInteger("Altura")),
                 livre);
        QCOMPARE(k.readInteger("Estado"), 2);
    }
    frm = abre(db);
    QVERIFY(frm->windowState() & Qt::WindowMaximized);
    QCOMPARE(frm->normalGeometry(), livre);
}

void TestPrinc::firstShow_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("aviso");
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<QString>("mesAno");
    QTest::addColumn<QString>("escolhida"); // the company chosen in the reference dialog; empty: no dialog
    // Two months of the same company still count as one company: no dialog is expected, and July
    // is taken over June.
    const QString umaEmpresa = "INSERT INTO Entidades (entCodigo, mrfMesAno) VALUES ('01234', '2009-06-01');"
                               "INSERT INTO Entidades (entCodigo, mrfMesAno) VALUES ('01234', '2009-07-01');";
    QTest::newRow("one company: its latest month") << umaEmpresa << false << "01234" << "07/2009" << "";
    QTest::newRow("two companies: the user chooses")
        << umaEmpresa + "INSERT INTO Entidades (entCodigo, mrfMesAno) VALUES ('10065', '2009-08-01');" << false
        << "10065" << "08/2009" << "10065";
    // The setup runs after the general update to 83, so 82 is what remains. The warning does not
    // stop the start: the reference is still chosen.
    QTest::newRow("reference tables 82: warned")
        << "UPDATE CONSTS SET cntVersaoTabelasFixas = 82;" + umaEmpresa << true << "01234" << "07/2009" << "";
}

void TestPrinc::firstShow()
{
    QFETCH(QString, setup);
    QFETCH(bool, aviso);
    QFETCH(QString, empresa);
    QFETCH(QString, mesAno);
    QFETCH(QString, escolhida);
    vek::test::TestDb db;
    db.exec("UPDATE CONSTS SET cntVersaoTabelasFixas = 83;" + setup);
    vek::test::DialogScript script;
    if (aviso)
        script.message(MessageType::Error, "Esta versão do VEKKERVO requer uma versão de atualizafixas mais recente. "
                                           "Favor obter uma versão mais nova na página da KERVO.");
    if (!escolhida.isEmpty())
        script.dialog("frmReferencia", [&escolhida](QDialog *d) {
            auto *empresas = d->findChild<QComboBox *>("cmbEntidade");
            // The company is found by the code kept as the item's data, so the test does not
            // depend on the text shown in the box.
            empresas->setCurrentIndex(empresas->findData(escolhida));
            d->findChild<QPushButton *>("btnOk")->click();
        });
    auto frm = abre(db, false);
    // Fails when an expected box or dialog never appeared, and names those still pending.
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(frm->windowTitle(), QString("VEKKERVO 2.2"));
    QCOMPARE(frm->VersaoTabelasFixas, aviso ? 82 : 83);
    vek::settings::RegistryKey k(ChaveVEKKERVO);
    QCOMPARE(k.readString("Empresa"), empresa);
    QCOMPARE(k.readString("MesAno"), mesAno);
    // The name fills the header up to the month panel.
    QCOMPARE(frm->txtNome->x() + frm->txtNome->width(), frm->bokMesAno->x());
}

void TestPrinc::failingStepDoesNotSkipTheRest()
{
    vek::test::TestDb db;
    db.exec("INSERT INTO Entidades (entCodigo, mrfMesAno) VALUES ('01234', '2009-07-01')");
    db.connection().close();
    // The window is built by hand instead of through abre(), because the table has to vanish
    // between construction and first show. The splash must be in the global before the constructor
    // runs, since SplashAberto is already checked right after it.
    auto *splash = new TfrmSplash;
    frmSplash = splash;
    splash->show();
    TfrmPrinc frm({db.dir()});
    QVERIFY(frm.SplashAberto);
    // The versions cannot be read any more once the window is up.
    frm.dbVEK->execute("DROP TABLE CONSTS");
    vek::test::DialogScript script;
    script.message(MessageType::Error, "A tabela CONSTS não existe na base de dados.");
    frm.show();
    QCoreApplication::processEvents();
    // No reference was stored beforehand, so "01234" can only come from the step that picks the
    // single company in Entidades.
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Later steps ran all the same: the reference was chosen and the splash told to close.
    QCOMPARE(vek::settings::RegistryKey(ChaveVEKKERVO).readString("Empresa"), QString("01234"));
    QVERIFY(!frm.SplashAberto);
    // The splash goes away some time after being told to, so the check keeps processing events
    // until the global is null.
    QTRY_VERIFY(frmSplash == nullptr);
}

void TestPrinc::selectingAnotherDirectory_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("usable database") << "" << "";
    QTest::newRow("refused database closes the program")
        << "UPDATE CONSTS SET cntVersaoEsquema = 7" << "A versão da base VEK.MDB que está em uso é incompatível";
}

void TestPrinc::selectingAnotherDirectory()
{
    QFETCH(QString, setup);
    QFETCH(QString, refusal);
    vek::test::TestDb db;
    auto frm = abre(db);
    vek::test::TestDb outra;
    if (!setup.isEmpty())
        outra.exec(setup);
    outra.connection().close();
    // Gives the file a mixed-case name. The last check expects the connection to carry this exact
    // spelling, which matters where file names are case-sensitive.
    QVERIFY(QFile::rename(outra.path(), outra.dir() + "/Vek.mdb"));

    vek::test::DialogScript script;
    script.dialog("frmSelecionaDir", [&](QDialog *d) {
        d->findChild<QLineEdit *>("txtDir")->setText(outra.dir());
        d->findChild<QPushButton *>("btnSelecionar")->click();
    });
    // A reference is already stored by abre(), yet a change of database asks for it again.
    // Rejecting that dialog leaves the window open.
    if (!refusal.isEmpty())
        script.message(MessageType::Error, refusal);
    else // then the choice of company and month
        script.dialog("frmReferencia", [](QDialog *d) { d->reject(); });
    frm->mnuSelDirRede->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The new directory stays in force even when its database is refused: the window is then
    // hidden and the connection closed, but both still point to the new place.
    QCOMPARE(CaminhoBase, outra.dir() + "/");
    QCOMPARE(frm->isVisible(), refusal.isEmpty());
    QCOMPARE(frm->dbVEK->isOpen(), refusal.isEmpty());
    QCOMPARE(LeChaveConexao(*frm->dbVEK, "Data Source"), outra.dir() + "/Vek.mdb");
}

void TestPrinc::services()
{
    vek::test::TestDb db;
    auto frm = abre(db);
    // With no rows to count from, the first code is 1; after 9990 and 9991 are inserted below, the
    // next is 9992.
    QCOMPARE(frm->ProximoCodigo("Entidades", "mrfMesAno") , 1);
    frm->dbVEK->execute("INSERT INTO Quadros (QUAID) VALUES (9990), (9991)");
    QCOMPARE(frm->ProximoCodigo("Quadros", "QUAID"), 9992);

    // The parameter is written :Q here, bound as "q", and read back as "Q" from a query that says
    // :q, so names must match regardless of case. The source query is never executed; its bound
    // value is enough.
    vek::sql::Query origem(*frm->dbVEK, "SELECT :Q");
    origem.bind("q", 9991);
    vek::sql::Query &c = frm->PreparaConsulta("SELECT QUANUM FROM Quadros WHERE QUAID = :q", &origem);
    // The result is the window's own sqlConsulta, not a new query, so callers share it and must
    // not delete it.
    QCOMPARE(&c, frm->sqlConsulta.get());
    QCOMPARE(c.params().value("Q").toInt(), 9991);
    c.exec();
    QVERIFY(c.next());

    // Made editable and white: data-bound edits (CPF/CNPJ too), data-bound
    // date edits and lookup boxes; plain combo boxes enabled. Others untouched.
    const QColor cinza = vek::ui::fromTColor(CorSomenteLeitura);
    QWidget janela;
    auto *dbEdit = new vek::data::DBEdit(&janela);
    auto *cpf = new TKERVODBCPFCNPJ(&janela);
    auto *data = new TKERVODBDateEdit(&janela);
    auto *lookup = new vek::data::DBLookupComboBox(&janela);
    auto *combo = new QComboBox(&janela);
    auto *dbCombo = new vek::data::DBComboBox(&janela);
    auto *texto = new QLineEdit(&janela);
    auto *numero = new TKERVOFloatEdit(&janela);
    auto *memo = new vek::data::DBMemo(&janela);
    // Everything starts locked. The line edits share a loop; the lookup box and the memo have
    // their own setReadOnly(), and the combo boxes are disabled instead.
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{dbEdit, cpf, data, texto, numero})
        e->setReadOnly(true);
    lookup->setReadOnly(true);
    memo->setReadOnly(true);
    combo->setEnabled(false);
    dbCombo->setEnabled(false);
    // Direct children only: composite controls have inner widgets of their own, which must not be
    // handled as separate fields. The colour is set before HabilitaControle(), so that a control
    // it leaves alone can be recognised by its grey.
    for (QWidget *w : janela.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        AplicaCorEdicao(w, false);
        frm->HabilitaControle(w);
    }
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{dbEdit, cpf, data}) {
        QVERIFY2(!e->isReadOnly(), qPrintable(e->metaObject()->className()));
        QCOMPARE(e->palette().color(QPalette::Base), QColor(Qt::white));
    }
    QVERIFY(!lookup->isReadOnly());
    QVERIFY(combo->isEnabled());
    QCOMPARE(combo->palette().color(QPalette::Base), QColor(Qt::white));
    QVERIFY(texto->isReadOnly() && numero->isReadOnly() && memo->isReadOnly() && !dbCombo->isEnabled());
    for (QWidget *w : std::initializer_list<QWidget *>{texto, numero, memo, dbCombo})
        QCOMPARE(w->palette().color(QPalette::Base), cinza);
}

void TestPrinc::aboutBox()
{
    vek::test::TestDb db;
    auto frm = abre(db);
    // Set by hand so that the "Base 83" expected below does not depend on the test database.
    frm->VersaoTabelasFixas = 83;
    QString base, compilacao;
    vek::test::DialogScript script;
    script.dialog("frmAbout", [&](QDialog *d) {
        QCOMPARE(d->windowTitle(), QString("Sobre o VEKKERVO"));
        // The texts are copied out while the dialog exists and compared after AbreAbout() has
        // returned.
        base = d->findChild<QLabel *>("lblBase")->text();
        compilacao = d->findChild<QLabel *>("lblCompilacao")->text();
        // The regulator's site with no browser to take it: told in a box.
        const vek::ui::OpenUrlHook anterior = vek::ui::setOpenUrlHook([](const QUrl &) { return false; });
        emit d->findChild<QLabel *>("lblSiteKervo")->linkActivated("https://www.kervo.gov.br");
        vek::ui::setOpenUrlHook(anterior);
        QTest::keyClick(d, Qt::Key_F5);
        d->accept();
    });
    script.message(vek::ui::MessageType::Error,
                   "Não foi possível abrir a página https://www.kervo.gov.br no navegador de Internet.");
    // Emptied first, so that the "0" found at the end must have been set by the transmission F5
    // started.
    TipoTransmissao.clear();
    // F5 starts the transmission to KERVO; here the user refuses the responsibility term.
    bool termo = false;
    // The program's own function is kept and put back right after the call, since the replacement
    // refers to the local termo and must not outlive this test.
    const std::function<bool()> termoDoPrograma = AceitaTermoResponsabilidade;
    AceitaTermoResponsabilidade = [&termo] {
        termo = true;
        return false;
    };
    AbreAbout();
    AceitaTermoResponsabilidade = termoDoPrograma;
    QVERIFY(script.finished());
    QVERIFY(termo);
    // Refusing the term must not leave the log switched on.
    QVERIFY(!LogTransmissaoAtivo);
    QCOMPARE(base, "Base de dados em " + db.path());
    QCOMPARE(compilacao, QString("Compilação 215 - Base 83"));
    QCOMPARE(TipoTransmissao, QString("0"));
    QVERIFY(PrimeiraValidacao);
}

void TestPrinc::traceLog()
{
    // The line is the moment, with day, month and time padded to two digits, a semicolon, and then
    // the text unchanged.
    QCOMPARE(LinhaLogTransmissao(QDateTime(QDate(2010, 3, 5), QTime(14, 3, 9)), "GD;Cópia de arquivo;I;"),
             QString("05.03.2010 14:03:09;GD;Cópia de arquivo;I;"));

    const QString arquivo = sandbox->path("TransBeta.txt");
    GravaLogTransmissao("GD;DBExport;I"); // not logging: nothing
    QVERIFY(!QFile::exists(arquivo));

    // Reads the file through a handle of its own at each call, so it sees what has reached the
    // disk rather than what the log still holds in memory.
    auto linhas = [&arquivo] {
        QFile f(arquivo);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    };
    AbreLogTransmissao();
    GravaLogTransmissao("GD;DBExport;I");
    GravaLogTransmissao("ED; Usuario;I");
    // Flushed per line: on disk before the log is closed.
    QStringList l = linhas();
    QCOMPARE(l.size(), 2);
    QVERIFY(QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d;GD;DBExport;I$").match(l[0]).hasMatch());
    QVERIFY(l[1].endsWith(";ED; Usuario;I"));
    FechaLogTransmissao();

    // Opening again starts the file afresh: the two earlier lines disappear. The line written
    // after closing is dropped, which leaves exactly one.
    AbreLogTransmissao();
    GravaLogTransmissao("V;Fim de validação");
    FechaLogTransmissao();
    GravaLogTransmissao("GD;Compactacao;I");
    l = linhas();
    QCOMPARE(l.size(), 1);
    QVERIFY(l[0].endsWith(";V;Fim de validação"));
}

QTEST_MAIN(TestPrinc)
#include "tst_princ.moc"
