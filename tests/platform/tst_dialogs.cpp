// The desktop's dialogs: a message box shows the text it is given as it
// stands (the user's or the database's text never becomes markup), a text
// taller than the screen scrolls in a box that stays on it, and a modal
// window hidden and shown again while it runs leaves the others usable once
// it closes.

#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    void textIsShownAsTyped_data();
    void textIsShownAsTyped();
    void longTextScrollsOnTheScreen();
    void windowHiddenWhileModalStaysOpen();
};

void TestDialogs::textIsShownAsTyped_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("tags and entities") << QString("O valor '<b>&\"'x' não é um número válido");
    QTest::newRow("a whole page") << QString("<html><body><h1>Título</h1></body></html>");
    QTest::newRow("comparisons") << QString("a < b e c > d &amp; e");
    QTest::newRow("lines") << QString("Linha 1\nLinha 2");
}

void TestDialogs::textIsShownAsTyped()
{
    QFETCH(QString, text);
    vek::ui::DialogBackend *previous = vek::ui::setDialogBackend(nullptr);
    Qt::TextFormat format = Qt::AutoText;
    QString shown;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        format = box->textFormat();
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
            shown = label->textFormat() == Qt::PlainText ? label->text() : QString();
        box->buttons().first()->click();
    });
    answer.start(10);
    vek::ui::showError(text);
    vek::ui::setDialogBackend(previous);
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(shown, text);
}

// A list longer than the screen is tall: the box keeps its title, text and
// button, and stays on the screen with its OK in reach; the text scrolls.
void TestDialogs::longTextScrollsOnTheScreen()
{
    QStringList linhas{QStringLiteral("Os relatórios abaixo não foram impressos:"), QString()};
    for (int i = 1; i <= 80; ++i)
        linhas << QStringLiteral("- Não foram preenchidas informações sobre o Quadro %1 - Mapas <b>Demonstrativos</b>.").arg(i);
    const QString text = linhas.join(QLatin1Char('\n'));
    vek::ui::DialogBackend *previous = vek::ui::setDialogBackend(nullptr);
    QString title, shown, failure;
    bool scrolls = false;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || !box->isVisible())
            return;
        title = box->windowTitle();
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
            shown = label->textFormat() == Qt::PlainText ? label->text() : QString();
        if (auto *area = box->findChild<QScrollArea *>())
            scrolls = area->verticalScrollBar()->maximum() > 0;
        QPushButton *ok = nullptr;
        for (QPushButton *b : box->findChildren<QPushButton *>())
            if (b->text() == QLatin1String("OK"))
                ok = b;
        const QRect free = box->screen()->availableGeometry();
        if (!free.contains(box->frameGeometry()))
            failure = QStringLiteral("box %1,%2 %3x%4 beyond the screen %5x%6")
                          .arg(box->x()).arg(box->y()).arg(box->width()).arg(box->height())
                          .arg(free.width()).arg(free.height());
        if (!ok) {
            failure += QStringLiteral(" no OK");
            box->close();
            return;
        }
        ok->click();
    });
    answer.start(10);
    const vek::ui::Answer r = vek::ui::messageBox(text, vek::ui::MessageType::Information);
    vek::ui::setDialogBackend(previous);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(r, vek::ui::Answer::Ok);
    QCOMPARE(title, QStringLiteral("Informação"));
    QCOMPARE(shown, text);
    QVERIFY(scrolls);
}

// A long run started from a modal window hides it and shows it again around
// a modal window of its own (the statistics validation does so with its files
// window): the window stays open until it is closed, and then the window
// behind takes a click again.
void TestDialogs::windowHiddenWhileModalStaysOpen()
{
    vek::ui::DialogBackend *previous = vek::ui::setDialogBackend(nullptr);
    QMainWindow main;
    auto *button = new QPushButton("x", &main);
    main.setCentralWidget(button);
    int clicks = 0;
    connect(button, &QPushButton::clicked, this, [&clicks] { ++clicks; });
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    const auto click = [&] {
        QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {}, button->mapTo(&main, button->rect().center()));
        QApplication::processEvents();
    };
    click();
    QCOMPARE(clicks, 1);

    bool stillOpen = false;
    {
        QDialog files(&main);
        QTimer::singleShot(0, &files, [&] {
            files.hide();
            QDialog errors(&main);
            QTimer::singleShot(0, &errors, [&] {
                files.show();
                files.hide();
                files.show();
                errors.reject();
            });
            vek::ui::execDialog(&errors);
            QTimer::singleShot(0, &files, [&] {
                stillOpen = files.isVisible();
                files.reject();
            });
        });
        vek::ui::execDialog(&files);
    }
    vek::ui::setDialogBackend(previous);
    QVERIFY(stillOpen);
    click();
    QCOMPARE(clicks, 2);
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
