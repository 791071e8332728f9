#include "frame/DBNavigatorVek.h"
#include "frame/KERVODBGrid.h"
#include "platform/core/Exception.h"
#include "platform/sql/Query.h"
#include "platform/text/Format.h"
#include "platform/ui/TextWidth.h"
#include "platform/ui/TypingLimit.h"
#include "support/DialogScript.h"
#include "support/OpenedUrls.h"
#include "support/TestDb.h"
#include "support/Xlsx.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using vek::data::DataSet;
using vek::data::DataSource;
using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

const char *const fixture = R"(
CREATE TABLE FxLista (
    codigo INTEGER NOT NULL PRIMARY KEY,
    nome   VARCHAR(30) COLLATE NOCASE,
    valor  REAL,
    data   DATE,
    obs    TEXT COLLATE NOCASE
);
INSERT INTO FxLista VALUES (1, 'Beta', 10.5, '2009-03-01', 'nota');
INSERT INTO FxLista VALUES (2, 'alfa', 9, '2009-01-15', NULL);
INSERT INTO FxLista VALUES (3, 'Gama <&>', 100, '2008-12-31', NULL);
INSERT INTO FxLista VALUES (4, 'alfa', 1000.25, '2010-01-01', NULL);
INSERT INTO FxLista VALUES (5, '007', NULL, NULL, NULL);
)";

QList<int> codigos(DataSet &ds)
{
    QList<int> r;
    for (int row = 0; row < ds.recordCount(); ++row)
        r << int(ds.rowValue(row, ds.fieldByName("codigo")).toLongLong());
    return r;
}

QPoint centroTitulo(TKERVODBGrid &g, int col)
{
    QHeaderView *h = g.horizontalHeader();
    return QPoint(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2);
}

// What a cell of the grid shows of its text (the delegate's room, to the pixel).
QString mostradoNaCelula(const TKERVODBGrid &g, const QModelIndex &i)
{
    const int margem = g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1;
    return QFontMetrics(g.font()).elidedText(i.data().toString(), Qt::ElideRight, g.visualRect(i).width() - 2 * margem);
}

} // namespace

class TestKervoDbGrid : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void titleClicksSortTheDataSet();
    void refusedSortKeepsTheOrder();
    void clipboardHasEditTextsAndKeepsTheRecord();
    void htmlHasDisplayTextsAndNeedsAnOpenDataSet();
    void spreadsheetWithTitle();
    void navigatorFollowsTheDataSet();
    void footerSumsWhenAsked();
    void valuesAtTheFieldsWidth_data();
    void valuesAtTheFieldsWidth();
    void storedValueWiderThanItsFormatShowsWhole();
    void wideValueCellNotCut_data();
    void wideValueCellNotCut();
    void editorTakesWhatTheColumnHolds();
    void numbersTypedOrPastedAreStoredAsShown();
    void dateEditorStaysInItsCell();
    void columnsAsWideAsWhatTheyShow_data();
    void columnsAsWideAsWhatTheyShow();
    void aValueStoredWidensItsColumn();
    void theWidestTextIsFoundAmongMany();

private:
    std::unique_ptr<vek::test::TestDb> db_;
    std::unique_ptr<DataSet> ds_;
    std::unique_ptr<DataSource> src_;
};

void TestKervoDbGrid::init()
{
    vek::test::clearOpenedUrls();
    db_ = std::make_unique<vek::test::TestDb>();
    db_->exec(fixture);
    ds_ = std::make_unique<DataSet>(db_->connection(), "SELECT codigo, nome, valor, data, obs FROM FxLista ORDER BY codigo");
    ds_->open();
    ds_->fieldByName("valor").setDisplayFormat("#,##0.00");
    ds_->fieldByName("codigo").setDisplayLabel("Código");
    src_ = std::make_unique<DataSource>(ds_.get());
}

void TestKervoDbGrid::cleanup()
{
    src_.reset();
    ds_.reset();
    db_.reset();
}

void TestKervoDbGrid::titleClicksSortTheDataSet()
{
    TKERVODBGrid g;
    g.SetDataSource(src_.get());
    g.resize(600, 300);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QCOMPARE(g.ColumnCount(), 5);
    QCOMPARE(g.model()->headerData(0, Qt::Horizontal).toString(), "Código");
    QWidget *cab = g.horizontalHeader()->viewport();
    ds_->locate("codigo", 3);

    QTest::mouseClick(cab, Qt::LeftButton, {}, centroTitulo(g, 1));
    QCOMPARE(ds_->sort(), "nome ASC");
    QCOMPARE(codigos(*ds_), QList<int>({5, 2, 4, 1, 3}));   // equal names keep their order
    QCOMPARE(ds_->fieldByName("codigo").asInteger(), 3);    // the current record stays
    QTest::mouseClick(cab, Qt::LeftButton, {}, centroTitulo(g, 1));
    QCOMPARE(ds_->sort(), "nome DESC");
    QCOMPARE(g.Column(1).SortType, stDescending);

    QTest::mouseClick(cab, Qt::LeftButton, {}, centroTitulo(g, 2));
    QCOMPARE(ds_->sort(), "valor ASC");
    QCOMPARE(g.Column(1).SortType, stNone);
    QCOMPARE(codigos(*ds_), QList<int>({5, 2, 1, 3, 4}));
    QTest::mouseClick(cab, Qt::LeftButton, Qt::ShiftModifier, centroTitulo(g, 1));
    QCOMPARE(ds_->sort(), "valor ASC, nome ASC");
    QTest::mouseClick(cab, Qt::LeftButton, Qt::ShiftModifier, centroTitulo(g, 1));
    QCOMPARE(ds_->sort(), "valor ASC, nome DESC");
    // The others go in column order, the clicked one last.
    QTest::mouseClick(cab, Qt::LeftButton, Qt::ShiftModifier, centroTitulo(g, 3));
    QCOMPARE(ds_->sort(), "nome DESC, valor ASC, data ASC");

    // A memo column, and an empty dataset, do not sort.
    QTest::mouseClick(cab, Qt::LeftButton, {}, centroTitulo(g, 4));
    QCOMPARE(ds_->sort(), "nome DESC, valor ASC, data ASC");
    QCOMPARE(g.Column(4).SortType, stNone);
    ds_->setFilter("codigo > 100");
    ds_->setFiltered(true);
    g.TitleClick(0);
    QCOMPARE(ds_->sort(), "nome DESC, valor ASC, data ASC");
}

void TestKervoDbGrid::refusedSortKeepsTheOrder()
{
    TKERVODBGrid g;
    g.SetDataSource(src_.get());
    g.SetColumns({{"nome", "Nome"}, {"nada", "Nada", true, stAscending}});
    ds_->setSort("valor DESC");
    vek::test::DialogScript script;
    script.message(MessageType::Error, "Não é possível ordernar esse campo. ");
    g.TitleClick(0, Qt::ShiftModifier);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(script.shown().first().text, "Não é possível ordernar esse campo. ");
    QCOMPARE(ds_->sort(), "valor DESC");
    QCOMPARE(codigos(*ds_), QList<int>({4, 3, 1, 2, 5}));
}

void TestKervoDbGrid::clipboardHasEditTextsAndKeepsTheRecord()
{
    TKERVODBGrid g;
    g.SetDataSource(src_.get());
    ds_->fieldByName("obs").setVisible(false);
    g.RestoreDefaultColumns();
    QCOMPARE(g.ColumnCount(), 4);
    ds_->locate("codigo", 2);
    g.CopiaParaClipboard();
    QCOMPARE(QGuiApplication::clipboard()->text(),
             "Código\tnome\tvalor\tdata\t\r\n"
             "1\tBeta\t10,5\t01/03/2009\t\r\n"
             "2\talfa\t9\t15/01/2009\t\r\n"
             "3\tGama <&>\t100\t31/12/2008\t\r\n"
             "4\talfa\t1000,25\t01/01/2010\t\r\n"
             "5\t007\t\t\t\r\n");
    QCOMPARE(ds_->fieldByName("codigo").asInteger(), 2);

    // A column the window hides is left out; a closed dataset copies nothing.
    g.Column(1).Visible = false;
    g.AtualizaColunas();
    g.CopiaParaClipboard();
    QVERIFY(QGuiApplication::clipboard()->text().startsWith("Código\tvalor\tdata\t\r\n1\t10,5\t"));
    ds_->close();
    QGuiApplication::clipboard()->setText("antes");
    g.CopiaParaClipboard();
    QCOMPARE(QGuiApplication::clipboard()->text(), "antes");
}

void TestKervoDbGrid::htmlHasDisplayTextsAndNeedsAnOpenDataSet()
{
    QTemporaryDir dir;
    TKERVODBGrid g;
    g.setObjectName("grdLista");
    g.SetDataSource(src_.get());
    g.SetColumns({{"nome", "Nome"}, {"valor", "Valor"}});
    ds_->setFilter("codigo >= 3 AND codigo <= 4");
    ds_->setFiltered(true);
    vek::test::DialogScript script;
    script.saveFile(dir.filePath("lista"));
    g.ExportaHTML();
    QFile f(dir.filePath("lista.html"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray pagina = f.readAll();
    QVERIFY(pagina.startsWith("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\"><HTML><HEAD><TITLE>grdLista</TITLE>\r\n"));
    const QByteArray celula = "<td align=\"left\" bgcolor=#FFFFFF><font Cleaned=\"font-family: MS Sans Serif; "
                              "font-size: 8pt; color: #000000\">";
    QVERIFY(pagina.contains("<td align=\"left\">Nome</td>\r\n<td align=\"left\">Valor</td>\r\n</tr>\r\n<tr>\r\n"
                            + celula + "Gama &lt;&amp;&gt;</td>\r\n" + celula + "100,00</td>\r\n</tr>\r\n<tr>\r\n"
                            + celula + "alfa</td>\r\n" + celula + "1.000,25</td>\r\n</tr>\r\n</TABLE>"));

    ds_->close();
    script.saveFile(dir.filePath("fechado.html"));
    g.ExportaHTML();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(!QFile::exists(dir.filePath("fechado.html")));
}

void TestKervoDbGrid::spreadsheetWithTitle()
{
    TKERVODBGrid g;
    g.setObjectName("grdLista");
    g.SetDataSource(src_.get());
    ds_->fieldByName("obs").setVisible(false);
    g.RestoreDefaultColumns();
    g.TituloXLS = "Lista de teste";
    g.ExportaExcel();
    QCOMPARE(vek::test::openedUrls().size(), 1);
    const QString arquivo = vek::test::openedUrls().first().toLocalFile();
    const QJsonObject x = vek::test::readXlsx(arquivo);
    QFile::remove(arquivo);
    const QJsonObject cells = x["cells"].toObject();
    auto cel = [&](const char *ref) { return cells[ref].toObject(); };
    QCOMPARE(cel("A1")["value"].toString(), "Lista de teste");
    QVERIFY(!cel("A1")["bold"].toBool());
    QCOMPARE(cel("A2")["value"].toString(), "Código");
    QCOMPARE(cel("B2")["fill"].toString(), "FFC0C0C0");
    QVERIFY(cel("D2")["bold"].toBool());
    QCOMPARE(cel("A3")["value"].toDouble(), 1.0);
    QCOMPARE(cel("C6")["value"].toDouble(), 1000.25);
    QCOMPARE(cel("D3")["value"].toString(), "2009-03-01");
    // A text field's column keeps its texts, leading zeros and all.
    QCOMPARE(cel("B7")["value"].toString(), "007");
    QCOMPARE(cel("B7")["format"].toString(), "@");
    QCOMPARE(cel("A7")["kind"].toString(), "n");
}

void TestKervoDbGrid::navigatorFollowsTheDataSet()
{
    TDBNavigatorVek nav;
    nav.SetDataSource(src_.get());
    auto ativo = [&](TNavigateBtn b) { return nav.Button(b)->isEnabled(); };
    QVERIFY(!ativo(nbFirst) && !ativo(nbPrior) && ativo(nbNext) && ativo(nbLast));
    QVERIFY(ativo(nbInsert) && ativo(nbEdit) && ativo(nbDelete) && !ativo(nbPost) && !ativo(nbCancel));
    QList<TNavigateBtn> feitos;
    nav.OnClick = [&](TDBNavigatorVek *, TNavigateBtn b) { feitos << b; };

    nav.Button(nbLast)->click();
    QCOMPARE(ds_->fieldByName("codigo").asInteger(), 5);
    QVERIFY(ativo(nbFirst) && !ativo(nbNext));
    nav.Button(nbPrior)->click();
    QCOMPARE(ds_->fieldByName("codigo").asInteger(), 4);

    nav.Button(nbEdit)->click();
    QVERIFY(ativo(nbPost) && ativo(nbCancel) && !ativo(nbEdit));
    ds_->fieldByName("nome").setValue("delta");
    nav.Button(nbPost)->click();
    QCOMPARE(db_->connection().scalar("SELECT nome FROM FxLista WHERE codigo = 4").toString(), "delta");

    // A refusing handler stops the action silently.
    nav.BeforeAction = [](TDBNavigatorVek *, TNavigateBtn b) {
        if (b == nbFirst)
            throw vek::Abort();
    };
    nav.Button(nbFirst)->click();
    QCOMPARE(ds_->fieldByName("codigo").asInteger(), 4);

    vek::test::DialogScript script;
    script.message(MessageType::Confirmation, "Excluir registro?", Answer::No)
        .message(MessageType::Confirmation, "Excluir registro?", Answer::Yes);
    nav.Button(nbDelete)->click();
    QCOMPARE(ds_->recordCount(), 5);
    nav.Button(nbDelete)->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(db_->connection().scalar("SELECT COUNT(*) FROM FxLista").toInt(), 4);
    QCOMPARE(feitos, QList<TNavigateBtn>({nbLast, nbPrior, nbEdit, nbPost, nbDelete}));
}

void TestKervoDbGrid::footerSumsWhenAsked()
{
    for (int i = 6; i < 40; ++i)
        db_->exec(QStringLiteral("INSERT INTO FxLista (codigo, nome, valor) VALUES (%1, 'x', 1)").arg(i));
    ds_->requery();
    TKERVODBGrid g;
    g.SetDataSource(src_.get());
    g.SetColumns({{"nome", "Nome"}, {"valor", "Valor", true, stNone, 0, fkSum}, {"codigo", "Código", true, stNone, 0, fkSum}});
    g.SetFooter(true);
    g.resize(400, 200);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.RecalculaRodape();
    // Null counts as nothing; each column in its field's format, an integer without decimals.
    QCOMPARE(g.TextoRodape(1), QString("1.153,75"));
    QCOMPARE(g.TextoRodape(2), QString("780"));
    QCOMPARE(g.TextoRodape(0), QString());

    // A post changes nothing until the owner asks again.
    QVERIFY(ds_->locate("codigo", 3));
    ds_->edit();
    ds_->fieldByName("valor").setValue(200.0);
    ds_->post();
    QCOMPARE(g.ValorRodape("valor"), 1153.75);
    g.RecalculaRodape();
    QCOMPARE(g.ValorRodape("VALOR"), 1253.75);

    // The footer sits below the records, and the last record can be scrolled above it.
    auto *rodape = g.findChild<QWidget *>("rodape");
    QVERIFY(rodape && rodape->isVisible());
    QCOMPARE(rodape->geometry().top(), g.viewport()->geometry().bottom() + 1);
    g.scrollToBottom();
    QVERIFY(g.viewport()->rect().contains(g.visualRect(g.model()->index(ds_->recordCount() - 1, 0))));

    // A closed dataset has no sums; switched off, the footer goes.
    ds_->close();
    g.RecalculaRodape();
    QCOMPARE(g.TextoRodape(1), QString());
    g.SetFooter(false);
    QVERIFY(!rodape->isVisible());
}

void TestKervoDbGrid::valuesAtTheFieldsWidth_data()
{
    QTest::addColumn<int>("casas");
    QTest::addColumn<QString>("exibido");
    // A number field holds 15 significant digits, its decimals among them:
    // the widest value and the smallest of each number of decimals.
    auto milhares = [](QString inteiros) {
        for (qsizetype p = inteiros.size() - 3; p > 0; p -= 3)
            inteiros.insert(p, '.');
        return inteiros;
    };
    for (int casas = 0; casas <= 9; ++casas) {
        const QString decimais = casas ? "," + QString(casas, '9') : QString();
        QTest::addRow("%d decimais, o maior", casas) << casas << milhares(QString(15 - casas, '9')) + decimais;
    }
    QTest::newRow("o menor centavo") << 2 << "0,01";
    QTest::newRow("o menor de nove decimais") << 9 << "0,000000001";
    QTest::newRow("negativo no limite") << 2 << "-9.999.999.999.999,99";
    QTest::newRow("um centavo abaixo") << 2 << "9.999.999.999.999,98";
    QTest::newRow("treze dígitos") << 2 << "-9.876.543.210.987,65";
    QTest::newRow("doze e três") << 3 << "999.999.999.999,999";
    QTest::newRow("seis e nove") << 9 << "-123.456,123456789";
}

// Every value a number field holds shows, reads back, rounds in the database
// (ROUNDHALFUP at its decimals, as a validation run does) and exports as itself.
void TestKervoDbGrid::valuesAtTheFieldsWidth()
{
    QFETCH(int, casas);
    QFETCH(QString, exibido);
    const QString escrito = QString(exibido).remove('.');
    const double valor = vek::text::readNumber(exibido);
    QCOMPARE(vek::text::floatToStr(valor), escrito);

    db_->exec("CREATE TABLE FxLargura (codigo INTEGER NOT NULL PRIMARY KEY, valor REAL);");
    vek::sql::Query insere(db_->connection(), "INSERT INTO FxLargura (codigo, valor) VALUES (1, :valor)");
    insere.bind("valor", valor).exec();
    vek::sql::Query arredonda(db_->connection(), "UPDATE FxLargura SET valor = ROUNDHALFUP(valor, :casas)");
    arredonda.bind("casas", casas).exec();
    QCOMPARE(db_->connection().scalar("SELECT valor FROM FxLargura").toDouble(), valor);

    DataSet ds(db_->connection(), "SELECT codigo, valor FROM FxLargura");
    ds.open();
    vek::data::Field &campo = ds.fieldByName("valor");
    campo.setDisplayFormat(casas ? "#,##0." + QString(casas, '0') : QStringLiteral("#,##0"));
    QCOMPARE(campo.displayText(), exibido);
    QCOMPARE(campo.asString(), escrito);
    // Typed as shown, the value is taken whole, not refused as too wide.
    ds.edit();
    campo.setText(exibido);
    QCOMPARE(campo.asFloat(), valor);
    ds.cancel();

    DataSource fonte(&ds);
    TKERVODBGrid g;
    g.setObjectName("grdLargura");
    g.SetDataSource(&fonte);
    g.SetColumns({{"codigo", "Código"}, {"valor", "Valor"}});
    g.CopiaParaClipboard();
    QCOMPARE(QGuiApplication::clipboard()->text(), "Código\tValor\t\r\n1\t" + escrito + "\t\r\n");

    QTemporaryDir dir;
    vek::test::DialogScript script;
    script.saveFile(dir.filePath("largura.html"));
    g.ExportaHTML();
    QFile f(dir.filePath("largura.html"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY2(f.readAll().contains(">" + exibido.toLatin1() + "</td>"), qPrintable(exibido));

    g.TituloXLS = "Largura";
    g.ExportaExcel();
    QCOMPARE(vek::test::openedUrls().size(), 1);
    const QString arquivo = vek::test::openedUrls().first().toLocalFile();
    const QJsonObject celula = vek::test::readXlsx(arquivo)["cells"].toObject()["B3"].toObject();
    QFile::remove(arquivo);
    QCOMPARE(celula["kind"].toString(), "n");
    QCOMPARE(celula["value"].toDouble(), valor);
}

// A stored value with more digits before the comma than the format leaves
// room for (a rate of 13 digits shown with five decimals, written by another
// tool) is not cut: its column widens to it.
void TestKervoDbGrid::storedValueWiderThanItsFormatShowsWhole()
{
    db_->exec("UPDATE FxLista SET valor = -9999999999999.99 WHERE codigo = 3");
    ds_->requery();
    ds_->fieldByName("valor").setDisplayFormat("#0.00000");
    TKERVODBGrid g;
    g.SetDataSource(src_.get());
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QApplication::processEvents();
    const QString mostrado = g.model()->index(2, 2).data().toString();
    QCOMPARE(mostrado, QString("-9999999999999,99000"));
    QVERIFY2(g.columnWidth(2) > g.fontMetrics().horizontalAdvance(mostrado),
             qPrintable(QString::number(g.columnWidth(2))));
}

void TestKervoDbGrid::wideValueCellNotCut_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("mostrado");
    QTest::newRow("18 digits") << 123456789012345678.0 << "123.456.789.012.346.000,00";
    QTest::newRow("16 digits") << -1234567890123456.0 << "-1.234.567.890.123.460,00";
    QTest::newRow("14 digits") << 98765432109876.5 << "98.765.432.109.876,50";
    QTest::newRow("13 digits") << 1111111111111.11 << "1.111.111.111.111,11";
}

// A stored value wider than its format leaves room for, in a grid with a
// footer summing it: the column widens so that the cell shows the value
// whole, never cut with an ellipsis, as the footer shows the sum. A text
// wider than its cell by a fraction of a pixel is cut, so the column is
// measured to the fraction.
void TestKervoDbGrid::wideValueCellNotCut()
{
    QFETCH(double, valor);
    QFETCH(QString, mostrado);
    db_->exec(QString("UPDATE FxLista SET valor = %1 WHERE codigo = 3").arg(valor, 0, 'f', 2));
    db_->exec("UPDATE FxLista SET valor = NULL WHERE codigo <> 3");
    ds_->requery();
    ds_->fieldByName("valor").setDisplayFormat("#,##0.00");
    TKERVODBGrid g;
    g.SetDataSource(src_.get());
    g.SetColumns({{"nome", "Nome"}, {"valor", "Valor", true, stNone, 0, fkSum}});
    g.SetFooter(true);
    g.RecalculaRodape();
    g.resize(700, 300);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QApplication::processEvents();
    const QModelIndex celula = g.model()->index(2, 1);
    QCOMPARE(celula.data().toString(), mostrado);
    QCOMPARE(g.TextoRodape(1), mostrado);
    QCOMPARE(mostradoNaCelula(g, celula), mostrado);
}

// A cell typed in place takes no more characters than its text column holds;
// a long text column, a number and a masked column keep the editor's own limit.
// A text stored wider than its column shows whole in the editor, and left
// untouched it is written back whole.
void TestKervoDbGrid::editorTakesWhatTheColumnHolds()
{
    const QString largo = "Seguro de riscos diversos das filiais do Norte"; // 46 characters, the column 30
    db_->connection().execute("UPDATE FxLista SET nome = :n WHERE codigo = 2", {{"n", largo}});
    ds_->close();
    ds_->open();
    TKERVODBGrid g;
    g.SetDataSource(src_.get());
    g.resize(600, 300);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    const auto limite = [&g](int col) {
        const QModelIndex i = g.model()->index(0, col);
        g.setCurrentIndex(i);
        g.edit(i);
        auto *e = g.findChild<QLineEdit *>();
        const int n = e ? vek::ui::typingLimit(e) : -1;
        if (e)
            QTest::keyClick(e, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return n;
    };
    QCOMPARE(limite(1), 30);     // nome VARCHAR(30)
    QCOMPARE(limite(2), 32767);  // valor
    QCOMPARE(limite(4), 32767);  // obs TEXT
    ds_->fieldByName("nome").setEditMask("000;0;_");
    QCOMPARE(LimiteDoEditor(ds_->fieldByName("nome")), 32767);
    ds_->fieldByName("nome").setEditMask("");

    {
        const QModelIndex i = g.model()->index(1, 1);
        QCOMPARE(i.data().toString(), largo);
        g.setCurrentIndex(i);
        g.edit(i);
        auto *e = g.findChild<QLineEdit *>();
        QVERIFY(e);
        QCOMPARE(e->text(), largo);
        emit g.itemDelegate()->commitData(e);
        ds_->checkBrowseMode();
        QCOMPARE(db_->connection().scalar("SELECT nome FROM FxLista WHERE codigo = 2").toString(), largo);
        // What is typed over it is the column's worth again.
        e->selectAll();
        QTest::keyClicks(e, QString(40, QChar('y')));
        QCOMPARE(e->text(), QString(30, QChar('y')));
        QTest::keyClick(e, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ds_->cancel();
    }

    // Typed past the limit, the stored name is the column's worth.
    ds_->fieldByName("nome").setEditMask("");
    const QModelIndex i = g.model()->index(0, 1);
    g.setCurrentIndex(i);
    g.edit(i);
    auto *e = g.findChild<QLineEdit *>();
    QVERIFY(e);
    e->selectAll();
    QTest::keyClicks(e, QString(40, QChar('x')));
    emit g.itemDelegate()->commitData(e);
    ds_->post();
    QCOMPARE(db_->connection().scalar("SELECT nome FROM FxLista WHERE codigo = 1").toString(), QString(30, QChar('x')));
}

// A number typed or pasted into a cell is stored at the decimals its column
// shows: what is read is what is stored, summed and sent.
void TestKervoDbGrid::numbersTypedOrPastedAreStoredAsShown()
{
    TKERVODBGrid g;
    g.SetDataSource(src_.get());
    g.resize(600, 300);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    const auto digita = [&g](int row, const std::function<void(QLineEdit *)> &entra) {
        const QModelIndex i = g.model()->index(row, 2);
        g.setCurrentIndex(i);
        g.edit(i);
        QLineEdit *e = qobject_cast<QLineEdit *>(g.indexWidget(i));
        QVERIFY(e);
        e->selectAll();
        entra(e);
        QTest::keyClick(e, Qt::Key_Tab);
    };
    const auto gravado = [this](int codigo) {
        return db_->connection().scalar(QString("SELECT valor FROM FxLista WHERE codigo = %1").arg(codigo)).toDouble();
    };
    digita(0, [](QLineEdit *e) { QTest::keyClicks(e, "1,239"); });
    QCOMPARE(g.model()->index(0, 2).data().toString(), QString("1,24"));
    ds_->post();
    QCOMPARE(gravado(1), 1.24);
    // A number pasted with points between groups of three digits: they
    // separate thousands, the comma the decimals.
    QGuiApplication::clipboard()->setText("1.234,567");
    digita(1, [](QLineEdit *e) { QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier); });
    QCOMPARE(g.model()->index(1, 2).data().toString(), QString("1.234,57"));
    ds_->post();
    QCOMPARE(gravado(2), 1234.57);
    // Typed, as in the number box: "1.234" is one thousand two hundred and thirty-four.
    digita(2, [](QLineEdit *e) { QTest::keyClicks(e, "1.234"); });
    QCOMPARE(g.model()->index(2, 2).data().toString(), QString("1.234,00"));
    ds_->post();
    QCOMPARE(gravado(3), 1234.0);

    // Tab from a cell just typed opens the next one with its text selected,
    // also in a window that stores the cell left as its editor closes: what
    // is typed replaces it.
    QObject::connect(&g, &TKERVODBGrid::EdicaoEncerrada, &g, [this] { ds_->checkBrowseMode(); });
    g.setFocus();
    g.setCurrentIndex(g.model()->index(1, 1));
    QTest::keyClick(&g, 'Z');
    QTest::keyClicks(QApplication::focusWidget(), "eta");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    auto *seguinte = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(seguinte);
    QCOMPARE(g.currentIndex().column(), 2);
    QCOMPARE(seguinte->text(), QString("1234,57"));
    QCOMPARE(seguinte->selectedText(), seguinte->text());
    QTest::keyClicks(seguinte, "7");
    QTest::keyClick(seguinte, Qt::Key_Tab);
    QCOMPARE(db_->connection().scalar("SELECT nome FROM FxLista WHERE codigo = 2").toString(), QString("Zeta"));
    QCOMPARE(gravado(2), 7.0);
}

// The editor of a date keeps to its cell as the date is typed: the next
// cell's text stays in sight, whole.
void TestKervoDbGrid::dateEditorStaysInItsCell()
{
    TKERVODBGrid g;
    g.SetDataSource(src_.get());
    g.SetColumns({{"data", "Início"}, {"obs", "Obs"}});
    g.resize(600, 300);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    const QModelIndex data = g.model()->index(0, 0);
    g.setCurrentIndex(data);
    g.edit(data);
    QLineEdit *e = qobject_cast<QLineEdit *>(g.indexWidget(data));
    QVERIFY(e);
    e->selectAll();
    QTest::keyClicks(e, "31122009");
    QCOMPARE(e->displayText(), QString("31/12/2009"));
    QVERIFY2(e->geometry().right() < g.visualRect(g.model()->index(0, 1)).left(),
             qPrintable(QString("editor %1 wide in a column of %2").arg(e->width()).arg(g.columnWidth(0))));
    QTest::keyClick(e, Qt::Key_Tab);
    QCOMPARE(g.model()->index(0, 0).data().toString(), QString("31/12/2009"));
}

namespace {

// The registers' lists: a description of 100 characters holding a few words,
// a number kept as digits and shown with its dots, a date.
const char *const FixtureCadastro = R"(
CREATE TABLE FxCadastro (
    codigo    INTEGER NOT NULL PRIMARY KEY,
    descricao VARCHAR(100) COLLATE NOCASE,
    cnpj      VARCHAR(14) COLLATE NOCASE,
    data      DATE,
    obs       TEXT COLLATE NOCASE
);
INSERT INTO FxCadastro VALUES (1, 'Transferência de controle acionário', '55667788000199', '2009-06-10', NULL);
INSERT INTO FxCadastro VALUES (2, 'Cisão', '11222333000144', '2008-12-31', NULL);
)";

} // namespace

void TestKervoDbGrid::columnsAsWideAsWhatTheyShow_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<int>("largura"); // the width the window gives the column (0: none)
    QTest::addColumn<QString>("maisLargo");
    QTest::newRow("100 characters holding a few words") << "descricao" << 0 << "Transferência de controle acionário";
    QTest::newRow("a date") << "data" << 0 << "10/06/2009";
    QTest::newRow("a CNPJ its window writes with dots") << "cnpj" << 0 << "55.667.788/0001-99";
    QTest::newRow("narrower than its text by the window") << "descricao" << 60 << "Transferência de controle acionário";
}

// A column of texts is as wide as its title and the widest text its rows
// show, not as the characters its field could hold (a column of 100
// characters would push the others behind a scroll bar); a text the window
// writes as the dataset opens (a CNPJ with its dots), or a width the window
// gives narrower than a text, cut nothing.
void TestKervoDbGrid::columnsAsWideAsWhatTheyShow()
{
    QFETCH(QString, campo);
    QFETCH(int, largura);
    QFETCH(QString, maisLargo);
    db_->exec(FixtureCadastro);
    DataSet ds(db_->connection(), "SELECT codigo, descricao, cnpj, data, obs FROM FxCadastro ORDER BY codigo");
    // As a list window does, once its grid was told the dataset opened.
    ds.afterOpen = [](DataSet &d) {
        d.fieldByName("cnpj").onGetText = [](vek::data::Field &f, bool) {
            const QString n = f.asString();
            return n.size() == 14 ? QString("%1.%2.%3/%4-%5").arg(n.left(2), n.mid(2, 3), n.mid(5, 3), n.mid(8, 4), n.right(2)) : n;
        };
    };
    DataSource fonte(&ds);
    TKERVODBGrid g;
    g.SetDataSource(&fonte);
    g.SetColumns({{"codigo", "Código"}, {campo, "Título", true, stNone, largura}});
    g.resize(1000, 300);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    ds.open();
    QApplication::processEvents();
    const QModelIndex celula = g.model()->index(0, 1);
    QCOMPARE(celula.data().toString(), maisLargo);
    QCOMPARE(mostradoNaCelula(g, celula), maisLargo);
    const int precisa = std::max({vek::ui::tableCellWidthFor(&g, maisLargo), g.horizontalHeader()->sectionSizeHint(1), largura});
    QVERIFY2(g.columnWidth(1) <= precisa + 2,
             qPrintable(QString("%1 px for a text of %2").arg(g.columnWidth(1)).arg(precisa)));
    // Sorted, it is measured again, as wide.
    g.TitleClick(1);
    QApplication::processEvents();
    QCOMPARE(mostradoNaCelula(g, g.model()->index(1, 1)), maisLargo);
}

// A value typed or stored in a row widens its column when wider than every
// other; a memo keeps the width its field gives it.
void TestKervoDbGrid::aValueStoredWidensItsColumn()
{
    db_->exec(FixtureCadastro);
    DataSet ds(db_->connection(), "SELECT codigo, descricao, obs FROM FxCadastro ORDER BY codigo");
    ds.open();
    DataSource fonte(&ds);
    TKERVODBGrid g;
    g.SetDataSource(&fonte);
    g.SetColumns({{"descricao", "Ato"}, {"obs", "Obs"}});
    g.resize(1000, 300);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QApplication::processEvents();
    const int memo = g.columnWidth(1);
    const QString longo = "Incorporação de sociedade controlada com aumento do capital social";
    ds.setRecNo(2);
    ds.edit();
    ds.fieldByName("descricao").setValue(longo);
    ds.fieldByName("obs").setValue(longo + " " + longo + " " + longo);
    ds.post();
    QApplication::processEvents();
    QCOMPARE(mostradoNaCelula(g, g.model()->index(1, 0)), longo);
    QCOMPARE(g.columnWidth(1), memo);
}

// Among many texts the widest in the font shows whole, whether it has the
// most characters or not: narrow letters in long texts, wide ones in short
// texts, pairs the font kerns, accents.
void TestKervoDbGrid::theWidestTextIsFoundAmongMany()
{
    const QStringList textos = {QString(60, 'i'),         "WWWWWWWWWWWWWWWWWWWW", "AVAVAVAVAVAVAVAVAVAVAVAV",
                                "Ação Çãõ ÁÉÍÓÚ ãõ ÇÃÕ",   "MMMMMMMMMMMMMMMMMMMM", QString(70, 'l'),
                                "To Ty Tw Te Ta Yo Va Wa", "1.234.567,89 / 0001-99"};
    db_->exec("CREATE TABLE FxTextos (codigo INTEGER NOT NULL PRIMARY KEY, texto VARCHAR(100));");
    vek::sql::Transaction t(db_->connection());
    vek::sql::Query insere(db_->connection(), "INSERT INTO FxTextos (codigo, texto) VALUES (:codigo, :texto)");
    // Each text among many narrower ones, before and after them.
    for (int k = 0; k < 400; ++k)
        insere.bind("codigo", k).bind("texto", k % 50 == 7 ? textos.at(k / 50) : QString("texto %1").arg(k)).exec();
    t.commit();
    DataSet ds(db_->connection(), "SELECT codigo, texto FROM FxTextos ORDER BY codigo");
    ds.open();
    DataSource fonte(&ds);
    TKERVODBGrid g;
    g.SetDataSource(&fonte);
    g.resize(1200, 300);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QApplication::processEvents();
    int maior = 0;
    for (int k = 0; k < textos.size(); ++k) {
        const QModelIndex celula = g.model()->index(k * 50 + 7, 1);
        QCOMPARE(mostradoNaCelula(g, celula), textos.at(k));
        maior = std::max(maior, vek::ui::tableCellWidthFor(&g, textos.at(k)));
    }
    QVERIFY2(g.columnWidth(1) <= maior + 2, qPrintable(QString("%1 px for %2").arg(g.columnWidth(1)).arg(maior)));
}

QTEST_MAIN(TestKervoDbGrid)
#include "tst_kervodbgrid.moc"
