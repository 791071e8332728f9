// The controls a report adds to its bands at run time: what each creates, the
// band growth of data texts and expressions (labels never grow a band), the
// summary sums over the report's records, ten lines laid out on one band,
// and the errors of a bad field index or expression.

#include "frame/Global.h"
#include "frame/InsereControlesQR.h"
#include "platform/report/Layout.h"
#include "support/PageTexts.h"

#include <QtTest>

namespace rpt = vek::report;

namespace {

const QFont Fonte = rpt::designFont(QStringLiteral("Arial"), 8);

// V2 is empty in the first record. The source is returned by value, and the tests hand its address
// to controls and reports, so the caller's copy must outlive them.
rpt::RowsDataSource Valores()
{
    rpt::RowsDataSource ds({QStringLiteral("Nome"), QStringLiteral("V1"), QStringLiteral("V2")});
    ds.appendRow({QStringLiteral("a"), 1234.5, QVariant()});
    ds.appendRow({QStringLiteral("b"), 10.0, 2.25});
    return ds;
}

} // namespace

class TestInsereControlesQR : public QObject {
    Q_OBJECT
private slots:
    void controlesCriados();
    void crescimento_data();
    void crescimento();
    void dezLinhasESomas();
    void erros();
};

void TestInsereControlesQR::controlesCriados()
{
    rpt::RowsDataSource ds = Valores();
    rpt::Report r;
    rpt::Band *b = r.addBand(rpt::BandType::Detail, QStringLiteral("det"), 40);
    TInsereControlesQR f;

    // The rectangle is 15 wider than the width asked for: 100 gives 115, and 60 gives 75 further
    // down. The flag after the width chooses between wrapping the text (true) and sizing to it
    // (false).
    rpt::Item *l = f.InsereLabel(100, false, Qt::yellow, 10, 5, 15, b, QStringLiteral("Mês 1:"), Fonte, Qt::AlignRight);
    QCOMPARE(l->rect, QRectF(10, 5, 115, 15));
    QVERIFY(l->autoSize && !l->wordWrap);
    QVERIFY(!l->background.isValid()); // transparent whatever the colour
    QCOMPARE(l->font, Fonte);
    QVERIFY(l->alignment & Qt::AlignRight);
    rpt::Item *w = f.InsereLabel(60, true, Qt::white, 10, 20, 30, b, QStringLiteral("x"), Fonte, Qt::AlignLeft);
    QVERIFY(w->wordWrap && !w->autoSize);
    QCOMPARE(w->rect.width(), 75.0);

    // The field is given by position, counted from zero over the source's fields: 0 is Nome, so 2
    // resolves to V2.
    rpt::Item *d = f.InsereDBText(&ds, 2, 200, 5, b, QStringLiteral("#,##0.00"), Fonte, Qt::AlignRight);
    QCOMPARE(d->dataSource, &ds);
    QCOMPARE(d->field, QStringLiteral("V2"));
    QCOMPARE(d->mask, QStringLiteral("#,##0.00"));
    QCOMPARE(d->rect.topLeft(), QPointF(200, 5));
    QVERIFY(!d->background.isValid());

    // Each kind of control has its own pointer to the last one inserted. The data text added after
    // the label leaves UltimoLabel on w, and UltimaExpr stays null because no expression was
    // inserted.
    QCOMPARE(f.UltimoLabel, w);
    QCOMPARE(f.UltimoDBText, d);
    QCOMPARE(f.UltimaExpr, nullptr);
}

void TestInsereControlesQR::crescimento_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<double>("topo");
    QTest::addColumn<double>("altura");
    const double h = TInsereControlesQR::AlturaValor;
    QTest::newRow("data text inside") << "db" << 40.0 << 80.0;
    // A top equal to the band's height does not grow it; only a top beyond it does, as 81 against
    // 80 on the next row.
    QTest::newRow("data text at the edge") << "db" << 80.0 << 80.0;
    QTest::newRow("data text below") << "db" << 81.0 << 80 + 8 * h;
    // Growth is one fixed step of 8 * h, however far below the value lies: a top of 100 adds as
    // much as 81 did.
    QTest::newRow("expression below") << "expr" << 100.0 << 80 + 8 * h;
    QTest::newRow("label below keeps the band") << "label" << 200.0 << 80.0;
}

void TestInsereControlesQR::crescimento()
{
    QFETCH(QString, tipo);
    QFETCH(double, topo);
    QFETCH(double, altura);
    rpt::RowsDataSource ds = Valores();
    rpt::Report r;
    r.dataSource = &ds;
    rpt::Band *b = r.addBand(rpt::BandType::Summary, QStringLiteral("res"), 80);
    TInsereControlesQR f;
    // Expressions find their source by this name, so it has to be registered before InsereExpr
    // parses SUM(qryValores.V1).
    f.DefineConsulta(QStringLiteral("qryValores"), &ds);
    if (tipo == QLatin1String("db"))
        f.InsereDBText(&ds, 1, 10, topo, b, {}, Fonte, Qt::AlignRight);
    else if (tipo == QLatin1String("expr"))
        f.InsereExpr(10, topo, b, {}, QStringLiteral("SUM(qryValores.V1)"), Qt::AlignRight, Fonte);
    else
        f.InsereLabel(100, false, b->color, 10, topo, 15, b, QStringLiteral("t"), Fonte, Qt::AlignRight);
    QCOMPARE(b->height, altura);
}

void TestInsereControlesQR::dezLinhasESomas()
{
    // Ten lines, a caption and a value each, from 60 down every 20: the band
    // grows as values fall below it, and holds every line.
    rpt::RowsDataSource ds({QStringLiteral("Chave")});
    QStringList campos{QStringLiteral("Chave")};
    for (int k = 1; k <= 10; ++k)
        campos << QStringLiteral("ID_%1").arg(k);
    // Replaces the single-field list with Chave, ID_1 to ID_10 before rows are added. With Chave
    // at position 0, field k is ID_k, which lets the loop use k both as index and in the name.
    ds.setFields(campos);
    ds.appendRow({QStringLiteral("a"), 1234.5, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 10.0});
    ds.appendRow({QStringLiteral("b"), 0.5, QVariant(), 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 20.0});
    rpt::Report r;
    r.dataSource = &ds;
    rpt::Band *det = r.addBand(rpt::BandType::Detail, QStringLiteral("banDados"), 80);
    rpt::Band *res = r.addBand(rpt::BandType::Summary, QStringLiteral("banTotais"), 80);
    TInsereControlesQR f;
    f.DefineConsulta(QStringLiteral("sqlDados"), &ds);
    for (int k = 1; k <= 10; ++k) {
        // Captions and values run from 60 to 240, and the sums 22 lower, from 82 to 262, on the
        // summary band. The query and field names are written in another case on purpose of the
        // check: they must resolve all the same.
        const double t = 60 + 20 * (k - 1);
        f.InsereLabel(100, false, det->color, 10, t, 15, det, QStringLiteral("Mês %1:").arg(k), Fonte, Qt::AlignRight)
            ->name = QStringLiteral("lbl%1").arg(k);
        f.InsereDBText(&ds, k, 135, t, det, QStringLiteral("#,##0.00"), Fonte, Qt::AlignRight)->name =
            QStringLiteral("db%1").arg(k);
        f.InsereExpr(135, t + 22, res, QStringLiteral("#,##0.00"), QStringLiteral("sum(SQLDADOS.id_%1)").arg(k),
                     Qt::AlignRight, Fonte)
            ->name = QStringLiteral("qrx%1").arg(k);
    }
    // 80, then past the value at 100 and the one at 220.
    const double h = TInsereControlesQR::AlturaValor;
    // The tops of 60 and 80 fit the starting 80. The one at 100 adds a step, which has to cover
    // 120 to 200 but not 220; that one adds the second step, enough for 240.
    QCOMPARE(det->height, 80 + 2 * 8 * h);
    for (const rpt::Item *it : det->items())
        QVERIFY2(it->rect.bottom() <= det->height, qPrintable(it->name));
    for (const rpt::Item *it : res->items())
        QVERIFY2(it->rect.bottom() <= res->height, qPrintable(it->name));

    const rpt::Document doc = rpt::layout(r);
    // The detail band prints once per record, so two records give two texts per control, while a
    // summary expression gives one.
    QCOMPARE(vek::test::itemTexts(doc, QStringLiteral("lbl10")), QStringList({"Mês 10:", "Mês 10:"}));
    QCOMPARE(vek::test::itemTexts(doc, QStringLiteral("db1")), QStringList({"1.234,50", "0,50"}));
    QCOMPARE(vek::test::itemTexts(doc, QStringLiteral("db2")), QStringList({"1,00", ""}));
    // The sums run over the printed records; an empty value counts nothing.
    QCOMPARE(vek::test::itemTexts(doc, QStringLiteral("qrx1")), QStringList{"1.235,00"});
    // ID_2 is 1.0 in the first record and empty in the second, so the sum is 1,00. ID_10 adds 10
    // and 20 to give 30,00.
    QCOMPARE(vek::test::itemTexts(doc, QStringLiteral("qrx2")), QStringList{"1,00"});
    QCOMPARE(vek::test::itemTexts(doc, QStringLiteral("qrx10")), QStringList{"30,00"});
    // Each caption's right edge stays where its width puts it.
    const rpt::PageItem *l1 = doc.pages.first().item(QStringLiteral("lbl1"));
    // Left 10 plus the widened 115 puts the right edge 125 into the content area. The caption
    // sizes itself to its text, so a right-aligned one has to move its left edge and not this one.
    QCOMPARE(l1->rect.right(), r.page.contentRect().left() + 10 + 115);
    // Arial prints with its metric-compatible face.
    QCOMPARE(l1->font.family(), rpt::printFont(Fonte).family());
}

void TestInsereControlesQR::erros()
{
    rpt::RowsDataSource ds = Valores();
    rpt::Report r;
    rpt::Band *b = r.addBand(rpt::BandType::Summary, QStringLiteral("res"), 20);
    TInsereControlesQR f;
    f.DefineConsulta(QStringLiteral("q"), &ds);
    // Valores has fields 0 to 2, so 3 is the first index past the end, and -1 below covers the
    // other side.
    QVERIFY_THROWS_EXCEPTION(EVek, f.InsereDBText(&ds, 3, 0, 0, b, {}, Fonte, Qt::AlignLeft));
    QVERIFY_THROWS_EXCEPTION(EVek, f.InsereDBText(&ds, -1, 0, 0, b, {}, Fonte, Qt::AlignLeft));
    // An unknown query, an unknown field, a field without a sum, another function and a sum with
    // something after it: what is accepted is a single SUM over a field of a registered query.
    for (const char *e : {"SUM(outra.V1)", "SUM(q.V9)", "q.V1", "MEDIA(q.V1)", "SUM(q.V1) + 1"})
        QVERIFY_THROWS_EXCEPTION(EVek, f.InsereExpr(0, 0, b, {}, QString::fromLatin1(e), Qt::AlignLeft, Fonte));
    // A refused call must leave nothing on the band, so an item may not stay there when its index
    // or expression turns out to be bad.
    QVERIFY(b->items().isEmpty());
    QCOMPARE(b->height, 20.0);
}

QTEST_MAIN(TestInsereControlesQR)
#include "tst_inserecontrolesqr.moc"
