// The detail windows of the plan and reinsurance registers, opened from the
// main menu on the sample company in May 2010 over a stored row,
// fit a 1024x768 screen with room for the title bar, and a window of pages
// shows every page's caption without scrolling its tab bar.

#include "app/Princ.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

class TestDetalhesTela : public QObject {
    Q_OBJECT
private slots:
    void cabeNaTela_data();
    void cabeNaTela();
};

void TestDetalhesTela::cabeNaTela_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("detalhe");
    const struct {
        const char *item, *detalhe;
    } janelas[] = {
        {"CadPGBL", "frmPGBLDet"},
        {"mnuCadastroVGBL", "frmVGBLDet"},
        {"CadPlanBen", "frmCadPlanosDet"},
        {"CadastrodeplanosVidaInd", "frmCadPlanosDet"},
        {"CadImoveis", "frmCadImoveisDet"},
        {"ContratosdeResseguro2", "frmCadContratosRsgDet"},
        {"ContratodeResseguro1", "frmCadContratosRsgRDet"},
    };
    for (const auto &j : janelas)
        QTest::newRow(j.item) << j.item << j.detalhe;
}

void TestDetalhesTela::cabeNaTela()
{
    QFETCH(QString, item);
    QFETCH(QString, detalhe);
    auto fx = vek::test::MainWindowFixture::withSample(QStringLiteral("05432"), QDate(2010, 5, 1));
    fx->principal().ItemMenu(item)->trigger();
    QMdiSubWindow *lista = fx->principal().AreaDocumentos()->activeSubWindow();
    QVERIFY(lista);
    auto *b = lista->findChild<QToolButton *>(QStringLiteral("btnEdita"));
    QVERIFY(b && b->isEnabled());

    const QSize tela(1024, 768 - 30); // the title bar takes the rest
    bool visto = false;
    vek::test::DialogScript script;
    script.dialog(detalhe, [&](QDialog *d) {
        visto = true;
        const QSize minimo = d->minimumSizeHint().expandedTo(d->minimumSize());
        QVERIFY2(minimo.width() <= tela.width() && minimo.height() <= tela.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(minimo.width()).arg(minimo.height())));
        QVERIFY2(d->width() <= tela.width() && d->height() <= tela.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(d->width()).arg(d->height())));
        for (QTabWidget *t : d->findChildren<QTabWidget *>())
            if (t->isVisible())
                QVERIFY2(t->tabBar()->sizeHint().width() <= t->width(), qPrintable(t->objectName()));
    });
    b->click();
    QVERIFY(visto);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

QTEST_MAIN(TestDetalhesTela)
#include "tst_detalhestela.moc"
