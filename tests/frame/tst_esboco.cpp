// The outline of the outline windows: no entry is cut, in an outline of our
// own and in the exclusive-funds window of the sample company (June 2006),
// whose results entry is the longest of its level; a change of page the
// window refuses leaves the page shown highlighted, in an outline and in a
// plain list of pages, after a click as the desktop delivers it.

#include "app/Princ.h"
#include "frame/Esboco.h"
#include "frame/Global.h"
#include "platform/ui/Dialogs.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/Typing.h"

#include <QAction>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>
#include <QVBoxLayout>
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
    void trocaRecusadaDeixaDestaqueNaPagina_data();
    void trocaRecusadaDeixaDestaqueNaPagina();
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

void TestEsboco::trocaRecusadaDeixaDestaqueNaPagina_data()
{
    QTest::addColumn<bool>("lista");
    QTest::newRow("outline") << false;
    QTest::newRow("list of pages") << true;
}

// The window puts the entry shown back as current and refuses (the page
// cannot be left); the click that chose another entry is delivered as the
// desktop does it, the refusal's box running the event loop under the
// press, and the release coming after.
void TestEsboco::trocaRecusadaDeixaDestaqueNaPagina()
{
    QFETCH(bool, lista);
    QWidget janela;
    const QStringList paginas{"Cadastro", "Operações", "Dados básicos"};
    QAbstractItemView *vista = nullptr;
    std::function<int()> atual;
    std::function<void(int)> marca;
    int mostrada = -1;
    bool recusa = false;
    const auto escolhe = [&] {
        if (recusa && atual() != mostrada) {
            marca(mostrada);
            throw EVekError(QStringLiteral("A página não pode ser deixada."));
        }
        mostrada = atual();
    };
    TEsboco e;
    QListWidget *l = nullptr;
    if (lista) {
        l = new QListWidget(&janela);
        l->addItems(paginas);
        DestaqueSegueAtual(l);
        vek::ui::connectGuarded(l, &QListWidget::currentRowChanged, &janela, escolhe);
        (new QVBoxLayout(&janela))->addWidget(l);
        janela.resize(300, 300);
        vista = l;
        atual = [l] { return l->currentRow(); };
        marca = [l](int i) {
            const QSignalBlocker bloqueio(l);
            l->setCurrentRow(i);
        };
    } else {
        std::vector<TEntradaEsboco> entradas;
        for (const QString &p : paginas)
            entradas.push_back({p, 1});
        e = MontaEsboco(&janela, entradas, {230, 24, true});
        FechaEsboco(&janela, e, QString(), QString(), QSize(720, 440), {escolhe, [] {}, [] {}});
        vista = e.outPaginas;
        atual = [&e] { return e.outPaginas->indexOfTopLevelItem(e.outPaginas->currentItem()); };
        marca = [&e](int i) {
            const QSignalBlocker bloqueio(e.outPaginas);
            e.outPaginas->setCurrentItem(e.Itens.at(size_t(i)));
        };
    }
    janela.show();
    QApplication::setActiveWindow(&janela);
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    vista->setCurrentIndex(vista->model()->index(0, 0));
    QCOMPARE(mostrada, 0);
    const auto destacadas = [vista] {
        QList<int> r;
        for (const QModelIndex &i : vista->selectionModel()->selectedIndexes())
            r << i.row();
        return r;
    };
    const auto clica = [vista](int linha) {
        vek::test::deliverClick(vista->viewport(), vista->visualRect(vista->model()->index(linha, 0)).center());
    };

    recusa = true;
    {
        vek::test::DialogScript script;
        script.onScreen().message(vek::ui::MessageType::Error, "A página não pode ser deixada.");
        clica(1);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(mostrada, 0);
    QCOMPARE(atual(), 0);
    QCOMPARE(destacadas(), QList<int>{0});

    // Accepted, by a click and by a key, the highlight goes with the page.
    recusa = false;
    clica(2);
    QCOMPARE(mostrada, 2);
    QCOMPARE(destacadas(), QList<int>{2});
    vista->setFocus();
    QTest::keyClick(vista, Qt::Key_Up);
    QTest::qWait(20);
    QCOMPARE(mostrada, 1);
    QCOMPARE(destacadas(), QList<int>{1});
}

QTEST_MAIN(TestEsboco)
#include "tst_esboco.moc"
