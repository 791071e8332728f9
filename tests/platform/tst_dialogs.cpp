// The desktop's dialogs: a message box shows the text it is given as it
// stands (the user's or the database's text never becomes markup), a text
// taller than the screen scrolls in a box that stays on it, and a modal
// window hidden and shown again while it runs leaves the others usable once
// it closes; where a window goes in the screen's free area.

#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Refusal.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>
#include <optional>
#include <utility>

class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    void textIsShownAsTyped_data();
    void textIsShownAsTyped();
    void longTextScrollsOnTheScreen();
    void windowHiddenWhileModalStaysOpen();
    void activeAgainAfterChooserOrWindow();
    void enterAnswersTheDefault_data();
    void enterAnswersTheDefault();
    void refusalAfterAnAnswerIsShownAgain();
    void refusalToldOncePerPress();
    void refusalAfterItsLeadIsAlwaysTold();
    void everyPressIsTold_data();
    void everyPressIsTold();
    void titleShownWhole();
    void placeInside_data();
    void placeInside();
};

// Where a window's frame goes in the screen's free area (a panel takes the
// top 30 pixels of a 1366x768 screen): centred over the window it belongs
// to, moved just inside where it would stand out, at the area's edge where it
// is larger; a wanted place is kept only where the whole frame is inside.
void TestDialogs::placeInside_data()
{
    QTest::addColumn<QSize>("moldura");
    QTest::addColumn<QRect>("sobre");
    QTest::addColumn<std::optional<QPoint>>("querida");
    QTest::addColumn<QPoint>("posicao");
    const QRect principal(0, 30, 1366, 738);
    QTest::newRow("centred over the main window") << QSize(400, 300) << principal << std::optional<QPoint>()
                                                  << QPoint(483, 249);
    QTest::newRow("over a window to the right: moved in on the right")
        << QSize(400, 300) << QRect(1100, 100, 200, 200) << std::optional<QPoint>() << QPoint(966, 50);
    QTest::newRow("the options page of a new month, as tall as the area allows")
        << QSize(966, 738) << principal << std::optional<QPoint>() << QPoint(200, 30);
    QTest::newRow("taller than the area: at its top") << QSize(400, 800) << principal << std::optional<QPoint>()
                                                      << QPoint(483, 30);
    QTest::newRow("wider than the area: at its left") << QSize(1400, 300) << principal << std::optional<QPoint>()
                                                      << QPoint(0, 249);
    QTest::newRow("where it was closed, wholly inside") << QSize(400, 300) << principal
                                                        << std::optional<QPoint>(QPoint(120, 80)) << QPoint(120, 80);
    QTest::newRow("where it was closed, its foot below the area: centred")
        << QSize(400, 300) << principal << std::optional<QPoint>(QPoint(64, 500)) << QPoint(483, 249);
    QTest::newRow("where it was closed, under the panel: centred")
        << QSize(400, 300) << principal << std::optional<QPoint>(QPoint(64, 10)) << QPoint(483, 249);
}

void TestDialogs::placeInside()
{
    QFETCH(QSize, moldura);
    QFETCH(QRect, sobre);
    QFETCH(std::optional<QPoint>, querida);
    QFETCH(QPoint, posicao);
    const QRect area(0, 30, 1366, 738);
    QCOMPARE(vek::ui::placeInside(moldura, sobre, area, querida), posicao);
}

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

// A chooser closes right after its own question ("replace the file?"), a
// window right after its last box: the window manager, as they go, may give
// the focus to another window of ours (the one under the pointer) or to
// none. The window that was active when they opened is active again, so that
// the next key goes to it (Enter runs the window's action).
void TestDialogs::activeAgainAfterChooserOrWindow()
{
    vek::ui::DialogBackend *previous = vek::ui::setDialogBackend(nullptr);
    const auto restore = qScopeGuard([previous] { vek::ui::setDialogBackend(previous); });
    QMainWindow main;
    main.show();
    main.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &main);
    QDialog window(&main);
    window.show();
    window.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &window);

    // The chooser goes, and the main window takes the focus.
    bool chooserSeen = false;
    QTimer::singleShot(0, this, [&] {
        auto *chooser = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        chooserSeen = chooser != nullptr;
        if (chooser)
            chooser->reject();
        main.activateWindow();
    });
    vek::ui::chooseSaveFile("Gerar backup no arquivo", QString(), QString(), &window);
    QVERIFY(chooserSeen);
    QTRY_COMPARE(QApplication::activeWindow(), &window);

    // The window goes, opened from the main window, and no window takes the focus.
    window.hide();
    main.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &main);
    QDialog modal(&main);
    QTimer::singleShot(0, &modal, [&] {
        modal.reject();
        QApplication::setActiveWindow(nullptr);
    });
    vek::ui::execDialog(&modal);
    QTRY_COMPARE(QApplication::activeWindow(), &main);
}

void TestDialogs::enterAnswersTheDefault_data()
{
    QTest::addColumn<vek::ui::Answer>("defaultAnswer");
    QTest::addColumn<bool>("yes");
    QTest::newRow("Sim by default") << vek::ui::Answer::Yes << true;
    QTest::newRow("Não for a question that destroys") << vek::ui::Answer::No << false;
}

// One Enter on the box answers with its default button.
void TestDialogs::enterAnswersTheDefault()
{
    QFETCH(vek::ui::Answer, defaultAnswer);
    QFETCH(bool, yes);
    vek::ui::DialogBackend *previous = vek::ui::setDialogBackend(nullptr);
    QTimer enter;
    connect(&enter, &QTimer::timeout, this, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            QTest::keyClick(box, Qt::Key_Return);
    });
    enter.start(10);
    const bool answer = vek::ui::askYesNo("Tem certeza que deseja apagar o mês de referência : 06/2009?", nullptr,
                                          defaultAnswer);
    vek::ui::setDialogBackend(previous);
    QCOMPARE(answer, yes);
}

// A refusal is told once for one action of the user; a question answered is
// an action: the same refusal met in what the answer leads to is told again.
namespace {

// The desktop's boxes while it lives, each read and answered with its first
// button as it comes up.
class BoxesRead {
public:
    BoxesRead() : previous_(vek::ui::setDialogBackend(nullptr))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            shown << box->text();
            box->buttons().first()->click();
        });
        timer_.start(10);
    }
    ~BoxesRead() { vek::ui::setDialogBackend(previous_); }
    BoxesRead(const BoxesRead &) = delete;
    BoxesRead &operator=(const BoxesRead &) = delete;
    QStringList shown;

private:
    vek::ui::DialogBackend *previous_;
    QTimer timer_;
};

} // namespace

void TestDialogs::refusalAfterAnAnswerIsShownAgain()
{
    BoxesRead caixas;
    const QStringList &shown = caixas.shown;
    const vek::ConvertError refusal(QStringLiteral("Data inválida"));
    vek::ui::showException(refusal);
    vek::ui::showException(refusal);   // the same action: held back
    vek::ui::messageBox("Deseja salvar as alterações?", vek::ui::MessageType::Confirmation, vek::ui::Buttons::YesNoCancel);
    vek::ui::showException(refusal);
    vek::ui::showInformation("Concluído.");
    vek::ui::showException(refusal);   // an OK is no answer
    QCOMPARE(shown, QStringList({"Data inválida", "Deseja salvar as alterações?", "Data inválida", "Concluído."}));
}

// A refusal told after a lead line of its own box is told whole each time,
// with no press counted between (its action ran again); the same text met
// again by that action is held back.
void TestDialogs::refusalAfterItsLeadIsAlwaysTold()
{
    BoxesRead caixas;
    const vek::ConvertError refusal(QStringLiteral("A base de dados está danificada"));
    const QString lead = QStringLiteral("Erro ao gerar o backup.");
    vek::ui::showExceptionAfter(lead, refusal);
    vek::ui::showExceptionAfter(lead, refusal);
    vek::ui::showException(refusal);
    vek::ui::showExceptionAfter(lead, vek::Abort());
    QCOMPARE(caixas.shown, QStringList({lead, refusal.message(), lead, refusal.message(), lead}));
}

namespace {

// A control whose press and release each meet the same refusal, as a click
// that leaves a field refused and then runs its page's action does.
class RefusedTwice : public QWidget {
public:
    explicit RefusedTwice(const vek::Exception &refusal) : refusal_(refusal) {}

protected:
    void mousePressEvent(QMouseEvent *) override { vek::ui::showException(refusal_); }
    void mouseReleaseEvent(QMouseEvent *) override { vek::ui::showException(refusal_); }

private:
    const vek::Exception &refusal_;
};

// A field that refuses what it holds when the user leaves it, and gives the
// focus back; Enter moves on as Tab does, as the program's edits do.
class RefusedWhenLeft : public QLineEdit {
public:
    explicit RefusedWhenLeft(const vek::Exception &refusal) : refusal_(refusal) {}

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Return)
            focusNextChild();
        else
            QLineEdit::keyPressEvent(e);
    }
    void focusOutEvent(QFocusEvent *e) override
    {
        QLineEdit::focusOutEvent(e);
        if (!vek::ui::isLeave(this, e))
            return;
        vek::ui::showException(refusal_);
        vek::ui::returnFocusAfterRefusal(this);
    }

private:
    const vek::Exception &refusal_;
};

// The desktop's boxes while it lives, each answered with Enter as it comes
// up, as a user does; counts them.
class BoxesAnswered {
public:
    BoxesAnswered() : previous_(vek::ui::setDialogBackend(nullptr))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            ++shown;
            QTest::keyClick(box, Qt::Key_Return);
        });
        timer_.start(10);
    }
    ~BoxesAnswered() { vek::ui::setDialogBackend(previous_); }
    BoxesAnswered(const BoxesAnswered &) = delete;
    BoxesAnswered &operator=(const BoxesAnswered &) = delete;
    int shown = 0;

private:
    vek::ui::DialogBackend *previous_;
    QTimer timer_;
};

} // namespace

// An Enter that runs an action the program refuses is one action, and the
// box comes up before the key is let go; the next Enter, once the box is
// answered, is another, told again. A press and its release are one action,
// a box between them or not.
void TestDialogs::refusalToldOncePerPress()
{
    BoxesAnswered caixas;
    int &shown = caixas.shown;
    const vek::ConvertError refusal(QStringLiteral("Não foi possível gerar o backup."));
    QLineEdit campo;
    connect(&campo, &QLineEdit::returnPressed, this, [&refusal] { vek::ui::showException(refusal); });
    campo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&campo));
    QTest::keyClick(&campo, Qt::Key_Return);
    QCOMPARE(shown, 1);
    QTest::keyClick(&campo, Qt::Key_Return);
    QCOMPARE(shown, 2);
    RefusedTwice controle(refusal);
    controle.resize(40, 20);
    controle.show();
    QVERIFY(QTest::qWaitForWindowExposed(&controle));
    QTest::mouseClick(&controle, Qt::LeftButton);
    QCOMPARE(shown, 3);
}

void TestDialogs::everyPressIsTold_data()
{
    QTest::addColumn<QString>("second"); // what the user does after a first refusal
    // The key let go while the action ran (taken by the events it let
    // through), then again, let go only under its box: each Enter is told.
    QTest::newRow("Enter let go before its box, then Enter let go under it") << "enter";
    // The window moves the focus before the field clicked sees the press:
    // the field left refuses again, told although Enter's box cut it off.
    QTest::newRow("a field refused on Enter, then a click on another field") << "click";
}

// Each press of the user is told the refusal it meets, however the desktop
// orders the press, its release and the boxes: a press is counted as it
// begins, before what it does.
void TestDialogs::everyPressIsTold()
{
    QFETCH(QString, second);
    BoxesAnswered caixas;
    // A text of the row's own: a refusal told in another row is no refusal of this one.
    const vek::ConvertError refusal(QStringLiteral("O valor '12-' não é válido (%1).").arg(second));
    QWidget janela;
    auto *lay = new QVBoxLayout(&janela);
    auto *outro = new QLineEdit;
    QWindow *w = nullptr;
    if (second == "enter") {
        // Enter on a field runs an action the program refuses.
        lay->addWidget(outro);
        bool primeira = true;
        connect(outro, &QLineEdit::returnPressed, this, [&] {
            if (std::exchange(primeira, false))
                QTest::keyRelease(w, Qt::Key_Return);
            vek::ui::showException(refusal);
        });
        janela.show();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        w = janela.windowHandle();
        outro->setFocus();
        QTest::keyPress(w, Qt::Key_Return);
        QCOMPARE(caixas.shown, 1);
        QTest::keyPress(w, Qt::Key_Return);
        QTest::keyRelease(w, Qt::Key_Return);
    } else {
        auto *campo = new RefusedWhenLeft(refusal);
        lay->addWidget(campo);
        lay->addWidget(outro);
        janela.show();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        w = janela.windowHandle();
        campo->setFocus();
        QTest::keyPress(w, Qt::Key_Return);
        QCOMPARE(caixas.shown, 1);
        // The box gone, the desktop gives the window back its keys, the
        // focus back in the field.
        janela.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        QTRY_VERIFY(campo->hasFocus());
        QTest::keyRelease(w, Qt::Key_Return);
        const QPoint p = outro->mapTo(&janela, outro->rect().center());
        QTest::mousePress(w, Qt::LeftButton, {}, p);
        QTest::mouseRelease(w, Qt::LeftButton, {}, p);
    }
    QTRY_COMPARE(caixas.shown, 2);
    QTest::qWait(50);
    QCOMPARE(caixas.shown, 2);
}

// A box is wide enough for its title, in bold as the desktop writes it, with
// room for the frame's icon and buttons: the box shown by the program and the
// one a file dialog of Qt's shows before it replaces a file, titled with the
// dialog's caption; their texts are shorter than the title.
void TestDialogs::titleShownWhole()
{
    const QString title = QStringLiteral("Gerar backup no arquivo");
    vek::ui::DialogBackend *previous = vek::ui::setDialogBackend(nullptr);
    QList<int> widths;
    int needed = 0;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        QFont bold = box->font();
        bold.setBold(true);
        needed = QFontMetrics(bold).horizontalAdvance(title) + 100;
        widths << box->width();
        box->buttons().first()->click();
    });
    answer.start(10);
    vek::ui::messageBox("VEK.fbk já existe.", vek::ui::MessageType::Confirmation, vek::ui::Buttons::YesNo, title);
    QMessageBox::warning(nullptr, title, "VEK.fbk já existe.", QMessageBox::Yes | QMessageBox::No);
    vek::ui::setDialogBackend(previous);
    QCOMPARE(widths.size(), 2);
    for (int w : std::as_const(widths))
        QVERIFY2(w >= needed, qPrintable(QString("%1 pixels wide, the title needs %2").arg(w).arg(needed)));
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
