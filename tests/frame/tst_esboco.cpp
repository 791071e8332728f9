// The outline of the outline windows: no entry is cut, in an outline of our
// own and in the exclusive-funds window of the sample company (June 2006),
// whose results entry is the longest of its level.

#include "app/Princ.h"
#include "frame/Esboco.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The entries whose text does not fit in the outline's visible width.
QStringList Cortadas(QTreeWidget *arvore)
{
    QStringList r;
    for (QTreeWidgetItemIterator it(arvore); *it; ++it) {
        const QRect area = arvore->visualItemRect(*it);
        const int fim = area.left() + QFontMetrics((*it)->font(0)).horizontalAdvance((*it)->text(0));
        if (fim > arvore->viewport()->width() || (*it)->toolTip(0) != (*it)->text(0))
            r << (*it)->text(0);
    }
    return r;
}

} // namespace

class TestEsboco : public QObject {
    Q_OBJECT
private slots:
    void entradasInteiras_data();
    void entradasInteiras();
    void janelaFundosExclusivos();
};

void TestEsboco::entradasInteiras_data()
{
    QTest::addColumn<bool>("negrito");
    QTest::newRow("bold titles") << true;
    QTest::newRow("decorated roots") << false;
}

void TestEsboco::entradasInteiras()
{
    QFETCH(bool, negrito);
    QWidget janela;
    const std::vector<TEntradaEsboco> entradas{
        {QStringLiteral("Fundos"), 1},
        {QStringLiteral("Quadro 78  - Futuros e Swaps"), 2},
        {QStringLiteral("Quadro 81  - Resultados e Outros Valores"), 2},
    };
    TEsboco e = MontaEsboco(&janela, entradas, {230, 24, negrito});
    FechaEsboco(&janela, e, QString(), QString(), QSize(720, 440), {[] {}, [] {}, [] {}});
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    QCOMPARE(Cortadas(e.outPaginas), QStringList());
    QVERIFY(e.outPaginas->width() >= 230);
}

void TestEsboco::janelaFundosExclusivos()
{
    auto fx = vek::test::MainWindowFixture::withSample(std::function<void(vek::test::TestDb &)>(), QDate(2006, 6, 1));
    fx->principal().ItemMenu(QStringLiteral("ComposiodosFundosExclusivosdeTtulosPblicos1"))->trigger();
    QMdiSubWindow *sub = fx->principal().findChild<QMdiArea *>()->activeSubWindow();
    QVERIFY(sub);
    auto *arvore = sub->widget()->findChild<QTreeWidget *>(QStringLiteral("outPaginas"));
    QVERIFY(arvore);
    QCOMPARE(Cortadas(arvore), QStringList());
    QVERIFY(sub->width() <= 1024);
}

QTEST_MAIN(TestEsboco)
#include "tst_esboco.moc"
