#include "platform/ui/Dialogs.h"

#include "platform/core/Exception.h"
#include "platform/core/ExceptionHandler.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Placement.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <utility>

namespace vek::ui {

namespace dialogs_detail {

// The buttons of a box, with the texts the user reads.
QList<std::pair<QMessageBox::StandardButton, QString>> buttonsOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return {{QMessageBox::Ok, QStringLiteral("OK")}};
    case Buttons::OkCancel:
        return {{QMessageBox::Ok, QStringLiteral("OK")}, {QMessageBox::Cancel, QStringLiteral("Cancelar")}};
    case Buttons::YesNo:
        return {{QMessageBox::Yes, QStringLiteral("&Sim")}, {QMessageBox::No, QStringLiteral("&Não")}};
    case Buttons::YesNoCancel:
        return {{QMessageBox::Yes, QStringLiteral("&Sim")},
                {QMessageBox::No, QStringLiteral("&Não")},
                {QMessageBox::Cancel, QStringLiteral("Cancelar")}};
    }
    return {};
}

Answer answerOf(QMessageBox::StandardButton b)
{
    return b == QMessageBox::Yes ? Answer::Yes : b == QMessageBox::No ? Answer::No : b == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

QMessageBox::Icon iconOf(MessageType type)
{
    switch (type) {
    case MessageType::Error: return QMessageBox::Critical;
    case MessageType::Warning: return QMessageBox::Warning;
    case MessageType::Information: return QMessageBox::Information;
    case MessageType::Confirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// How tall a box's text is once it wraps, as a message box wraps it (at
// about 500 pixels).
int textHeight(const QString &text, const QFont &font)
{
    const QFontMetrics fm(font);
    int lines = 0;
    for (const QString &l : text.split(QLatin1Char('\n')))
        lines += std::max(1, (fm.horizontalAdvance(l) + 479) / 480);
    return lines * fm.lineSpacing();
}

const QLatin1String LongMessageBoxName("longMessageBox");

// How wide a box must be for the desktop to show its title whole: the title
// in bold, as window managers write it, and room for the frame's icon and
// buttons on either side of it.
int widthForTitle(const QString &title, const QFont &font)
{
    QFont negrito(font);
    negrito.setBold(true);
    return QFontMetrics(negrito).horizontalAdvance(title) + 140;
}

// Every message box, ours and those Qt's own dialogs show (a file dialog's
// question before it replaces a file, titled with the dialog's caption), is
// made at least as wide as its title needs: a box sizes itself by its text
// and buttons, and the desktop cut a longer title ("Gerar ba… o arquivo").
// Its layout gets a row of that width as the box is shown, where the box
// takes its size from.
class TitleWhole : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Show || !o->isWidgetType())
            return false;
        auto *box = qobject_cast<QMessageBox *>(o);
        auto *grade = box ? qobject_cast<QGridLayout *>(box->layout()) : nullptr;
        // Once a layout: the box builds a new one when its parts change.
        if (!grade || box->property(Widened).value<quintptr>() == quintptr(grade))
            return false;
        box->setProperty(Widened, QVariant::fromValue(quintptr(grade)));
        grade->addItem(new QSpacerItem(widthForTitle(box->windowTitle(), box->font()), 0, QSizePolicy::Minimum),
                       grade->rowCount(), 0, 1, grade->columnCount());
        return false;
    }

private:
    static constexpr const char *Widened = "vekTitleWhole";
};

void titlesWhole()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app && qobject_cast<QApplication *>(app))
        app->installEventFilter(new TitleWhole(app));
}
Q_COREAPP_STARTUP_FUNCTION(titlesWhole)

// A box whose text is taller than the screen leaves room for (a long list):
// the same title, icon and buttons, its text in a pane that scrolls, the
// whole box inside the screen.
int execLongMessage(QWidget *owner, const Message &m, const QRect &screen)
{
    QDialog box(owner);
    box.setObjectName(LongMessageBoxName);
    box.setWindowTitle(m.caption.isEmpty() ? defaultCaption(m.type) : m.caption);
    auto *icone = new QLabel(&box);
    const int lado = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    const QStyle::StandardPixmap figura = m.type == MessageType::Error     ? QStyle::SP_MessageBoxCritical
                                          : m.type == MessageType::Warning ? QStyle::SP_MessageBoxWarning
                                          : m.type == MessageType::Confirmation ? QStyle::SP_MessageBoxQuestion
                                                                                : QStyle::SP_MessageBoxInformation;
    icone->setPixmap(box.style()->standardIcon(figura, nullptr, &box).pixmap(lado, lado));
    icone->setAlignment(Qt::AlignTop);
    auto *texto = new QLabel(&box);
    texto->setObjectName(QStringLiteral("qt_msgbox_label"));
    texto->setTextFormat(Qt::PlainText);
    texto->setText(m.text);
    texto->setWordWrap(true);
    texto->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    texto->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto *rolagem = new QScrollArea(&box);
    rolagem->setWidget(texto);
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    auto *botoes = new QDialogButtonBox(&box);
    int resultado = m.buttons == Buttons::Ok ? QMessageBox::Ok : QMessageBox::Cancel; // closed without a button
    for (const auto &[botao, rotulo] : buttonsOf(m.buttons)) {
        // The two kinds of standard button share their values.
        QPushButton *b = botoes->addButton(QDialogButtonBox::StandardButton(int(botao)));
        b->setText(rotulo);
        if (m.defaultAnswer == answerOf(botao))
            b->setDefault(true);
        QObject::connect(b, &QPushButton::clicked, &box, [&box, &resultado, botao = botao] {
            resultado = botao;
            box.done(botao);
        });
    }
    auto *corpo = new QHBoxLayout;
    corpo->addWidget(icone, 0, Qt::AlignTop);
    corpo->addWidget(rolagem, 1);
    auto *layout = new QVBoxLayout(&box);
    layout->addLayout(corpo, 1);
    layout->addWidget(botoes);
    // As wide as its longest line, so that few lines wrap, within the screen.
    int linha = 0;
    for (const QString &l : m.text.split(QLatin1Char('\n')))
        linha = std::max(linha, texto->fontMetrics().horizontalAdvance(l));
    const int largura = std::min(screen.width() * 4 / 5,
                                 std::max({480, linha + lado + 100, widthForTitle(box.windowTitle(), box.font())}));
    box.resize(largura, screen.height() * 2 / 3);
    box.move(screen.left() + (screen.width() - box.width()) / 2, screen.top() + (screen.height() - box.height()) / 3);
    box.exec();
    return resultado;
}

// Places a dialog of its own at its first showing, centred over its parent
// window by the program's placement (a window of the program places itself
// again after this), and marks it placed: shown again after it was hidden
// for a while, it comes back where it was, not centred anew.
class PlacedOnce : public QObject {
public:
    explicit PlacedOnce(QDialog *d) : QObject(d)
    {
        setObjectName(QStringLiteral("vekPlacedOnce"));
        d->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && !e->spontaneous() && !placed_) {
            placed_ = true;
            auto *d = static_cast<QDialog *>(o);
            if (!d->testAttribute(Qt::WA_Moved)) {
                const QWidget *pai = d->parentWidget() ? d->parentWidget()->window() : nullptr;
                placeWindow(d, pai);
            }
        }
        return false;
    }

private:
    bool placed_ = false;
};

void keepsItsPlace(QDialog *dialog)
{
    if (!dialog->findChild<PlacedOnce *>(QStringLiteral("vekPlacedOnce"), Qt::FindDirectChildrenOnly))
        new PlacedOnce(dialog);
}

// Lets the events run for a while, the user's input held back.
void runEventsFor(int ms)
{
    QEventLoop espera;
    QTimer::singleShot(ms, &espera, &QEventLoop::quit);
    espera.exec(QEventLoop::ExcludeUserInputEvents);
}

// Waits, the user's input held back, until the desktop shows the window.
bool waitShown(const QPointer<QDialog> &d, int ms)
{
    QElapsedTimer t;
    t.start();
    for (;;) {
        if (!d)
            return true;
        const QWindow *h = d->windowHandle();
        if (h && (h->isExposed() || (d->windowState() & Qt::WindowMinimized)))
            return true;
        if (t.elapsed() >= ms)
            return false;
        runEventsFor(10);
    }
}

// Whether the user sees a window that was hidden and shown again. A window
// manager still taking the window away when it came back may leave it off
// the screen, while it counts as shown here (a modal one then blocks the
// others, and the user sees nothing to close): it is shown once more, after
// the window manager had time to finish.
bool onScreen(const QPointer<QDialog> &d)
{
    for (int vez = 0; vez < 3; ++vez) {
        if (waitShown(d, 1000))
            return true;
        d->hide();
        runEventsFor(150);
        if (d)
            d->show();
    }
    return waitShown(d, 1000);
}

// Whether the desktop has taken a shown window off the screen while the
// program shows another of its windows: the window manager unmapped it (it
// may, when the window was hidden and shown again in quick succession) and
// the user sees the windows it blocks, not it. A minimised window, or one
// gone with all the others (another workspace), is where the user put it.
bool lostByDesktop(const QDialog *d)
{
    const QWindow *h = d->windowHandle();
    if (!d->isVisible() || !h || h->isExposed() || (d->windowState() & Qt::WindowMinimized))
        return false;
    const QWidgetList janelas = QApplication::topLevelWidgets();
    return std::any_of(janelas.cbegin(), janelas.cend(), [d](const QWidget *w) {
        return w != d && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed();
    });
}

// Looks after a modal window while its loop runs: one the desktop loses
// (lostByDesktop for about a second) is hidden, which ends its loop, and
// shown again a moment later (execDialog then runs it on); marked lost, for
// execDialog to show it where its loop ended first.
class WatchesTheScreen : public QObject {
public:
    explicit WatchesTheScreen(QDialog *d) : QObject(d), dialog_(d)
    {
        timer_.setInterval(250);
        connect(&timer_, &QTimer::timeout, this, [this] {
            vezes_ = lostByDesktop(dialog_) ? vezes_ + 1 : 0;
            if (vezes_ < 4)
                return;
            vezes_ = 0;
            lost = true;
            dialog_->hide();
            QTimer::singleShot(150, this, [this] {
                if (lost) {
                    lost = false;
                    dialog_->show();
                }
            });
        });
        timer_.start();
    }

    bool lost = false;

private:
    QDialog *dialog_;
    QTimer timer_;
    int vezes_ = 0;
};

// Asks the window that was active when a chooser or a modal window of ours
// opened to be active again once it closed. What closes it may close
// another window right before (a chooser's own question, "replace the
// file?"; a box a window shows as its last word): the window manager,
// looking for a window to give the focus to as the first goes, may find
// only the second, gone by then (each of our windows hands the focus to its
// modal window), and leave the focus nowhere or with whatever lies under the
// pointer, so that no window of ours takes a key until clicked. A chooser
// opens nothing else; a modal window may have opened a window of its own,
// which keeps the activation (Always::No).
class GivesActivationBack {
public:
    enum class Always { Yes, No };
    GivesActivationBack(QWidget *parent, Always always) : before_(QApplication::activeWindow()), always_(always)
    {
        if (!before_ && parent)
            before_ = parent->window();
    }
    ~GivesActivationBack()
    {
        if (!before_ || !before_->isVisible())
            return;
        const QWidget *now = QApplication::activeWindow();
        if (always_ == Always::Yes || !now || !now->isVisible())
            before_->activateWindow();
    }
    GivesActivationBack(const GivesActivationBack &) = delete;
    GivesActivationBack &operator=(const GivesActivationBack &) = delete;

private:
    QPointer<QWidget> before_;
    Always always_;
};

class DesktopDialogs : public DialogBackend {
public:
    Answer showMessage(QWidget *parent, const Message &m) override
    {
        QWidget *owner = parent && parent->isVisible() ? parent : QApplication::activeWindow();
        // A splash screen closes itself, possibly while the box is up, and
        // would take the box with it.
        if (owner && owner->window()->windowType() == Qt::SplashScreen)
            owner = nullptr;
        QMessageBox box(owner);
        box.setWindowTitle(m.caption.isEmpty() ? defaultCaption(m.type) : m.caption);
        // The text may quote what the user typed or what the database holds.
        box.setTextFormat(Qt::PlainText);
        box.setText(m.text);
        box.setIcon(iconOf(m.type));
        for (const auto &[botao, rotulo] : buttonsOf(m.buttons)) {
            QPushButton *b = box.addButton(botao);
            b->setText(rotulo);
            if (m.defaultAnswer == answerOf(botao))
                box.setDefaultButton(b);
        }
        // The cursor may be busy when a box comes up; the box must be usable.
        const bool busy = QApplication::overrideCursor() != nullptr;
        if (busy)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
        QScreen *tela = owner ? owner->screen() : QGuiApplication::primaryScreen();
        const QRect livre = tela ? tela->availableGeometry() : QRect();
        const int r = livre.isValid() && textHeight(m.text, box.font()) > livre.height() / 2
                          ? execLongMessage(owner, m, livre)
                          : box.exec();
        if (busy)
            QApplication::restoreOverrideCursor();
        switch (r) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        case QMessageBox::Ok: return Answer::Ok;
        default: return m.buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
        }
    }

    QString chooseFolder(QWidget *parent, const QString &caption, const QString &start) override
    {
        auto d = createFileDialog(parent, caption, start);
        d->setFileMode(QFileDialog::Directory);
        d->setOption(QFileDialog::ShowDirsOnly);
        return chosen(*d);
    }

    QString chooseOpenFile(QWidget *parent, const QString &caption, const QString &start,
                           const QString &filter) override
    {
        auto d = createFileDialog(parent, caption, start, filter);
        d->setFileMode(QFileDialog::ExistingFile);
        return chosen(*d);
    }

    QString chooseSaveFile(QWidget *parent, const QString &caption, const QString &start,
                           const QString &filter) override
    {
        auto d = createFileDialog(parent, caption, start, filter);
        d->setAcceptMode(QFileDialog::AcceptSave);
        d->setFileMode(QFileDialog::AnyFile);
        return chosen(*d);
    }

    static QString chosen(QFileDialog &d)
    {
        const GivesActivationBack back(d.parentWidget(), GivesActivationBack::Always::Yes);
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
            return {};
        return d.selectedFiles().constFirst();
    }

    int execDialog(QDialog *dialog) override
    {
        // exec() returns as soon as its window is hidden, and clears the
        // window's modality even when it has been shown again since: such a
        // window would go on blocking the others after it closed. A window
        // still shown is still open, and is run on until it closes, or until
        // the program ends: then every run returns at once. It is run on
        // only where the user sees it (see onScreen); one the desktop will
        // not show is closed, so that the others take the mouse again.
        // While it runs, one the desktop loses is hidden, which ends the
        // loop, and shown again here.
        const GivesActivationBack back(dialog->parentWidget(), GivesActivationBack::Always::No);
        QPointer<QDialog> d(dialog);
        const bool modal = dialog->testAttribute(Qt::WA_ShowModal);
        keepsItsPlace(dialog);
        QPointer<WatchesTheScreen> vigia(new WatchesTheScreen(dialog));
        const auto semVigia = qScopeGuard([&vigia] { delete vigia.data(); });
        int r = dialog->exec();
        while (d && (d->isVisible() || (vigia && vigia->lost)) && !exitRequested()) {
            // Modal again before anything hides it: hidden, it lets the others go.
            d->setAttribute(Qt::WA_ShowModal, true);
            if (vigia && vigia->lost) {
                vigia->lost = false;
                runEventsFor(150);
                if (!d)
                    break;
                d->show();
            }
            if (!onScreen(d)) {
                if (d)
                    d->hide();
                r = QDialog::Rejected;
                break;
            }
            r = d->exec();
        }
        if (d && !d->isVisible())
            d->setAttribute(Qt::WA_ShowModal, modal);
        return r;
    }
};

DesktopDialogs &desktopDialogs()
{
    static DesktopDialogs d;
    return d;
}

DialogBackend *currentBackend = nullptr;
void countAnswer();
std::function<void()> beforeDialog;

DialogBackend &prepare()
{
    if (beforeDialog)
        beforeDialog();
    return dialogBackend();
}

} // namespace dialogs_detail

namespace dialogs_detail {
bool exiting = false;
}

void exitProgram(int code)
{
    dialogs_detail::exiting = true;
    QCoreApplication::exit(code);
}

bool exitRequested()
{
    return dialogs_detail::exiting;
}

QString defaultCaption(MessageType type)
{
    switch (type) {
    case MessageType::Error: return QStringLiteral("Erro");
    case MessageType::Warning: return QStringLiteral("Aviso");
    case MessageType::Information: return QStringLiteral("Informação");
    case MessageType::Confirmation: return QStringLiteral("Confirmação");
    }
    return {};
}

DialogBackend *setDialogBackend(DialogBackend *backend)
{
    DialogBackend *previous = dialogs_detail::currentBackend;
    dialogs_detail::currentBackend = backend;
    return previous;
}

DialogBackend &dialogBackend()
{
    return dialogs_detail::currentBackend ? *dialogs_detail::currentBackend : dialogs_detail::desktopDialogs();
}

std::function<void()> setBeforeDialogHook(std::function<void()> hook)
{
    std::function<void()> previous = std::move(dialogs_detail::beforeDialog);
    dialogs_detail::beforeDialog = std::move(hook);
    return previous;
}

Answer messageBox(const QString &text, MessageType type, Buttons buttons, const QString &caption, QWidget *parent)
{
    Message m;
    m.type = type;
    m.buttons = buttons;
    m.caption = caption;
    m.text = text;
    const Answer answer = dialogs_detail::prepare().showMessage(parent, m);
    // A question answered is an action of the user: a refusal met in what
    // the answer leads to is told, though it was told just before.
    if (buttons != Buttons::Ok)
        dialogs_detail::countAnswer();
    return answer;
}

void showError(const QString &text, QWidget *parent)
{
    messageBox(text, MessageType::Error, Buttons::Ok, {}, parent);
}

void showWarning(const QString &text, QWidget *parent)
{
    messageBox(text, MessageType::Warning, Buttons::Ok, {}, parent);
}

void showInformation(const QString &text, QWidget *parent)
{
    messageBox(text, MessageType::Information, Buttons::Ok, {}, parent);
}

bool askYesNo(const QString &text, QWidget *parent, Answer defaultAnswer)
{
    Message m;
    m.type = MessageType::Confirmation;
    m.buttons = Buttons::YesNo;
    m.text = text;
    m.defaultAnswer = defaultAnswer;
    return dialogs_detail::prepare().showMessage(parent, m) == Answer::Yes;
}

QString chooseFolder(const QString &caption, const QString &start, QWidget *parent)
{
    return dialogs_detail::prepare().chooseFolder(parent, caption, start);
}

QString chooseOpenFile(const QString &caption, const QString &start, const QString &filter, QWidget *parent)
{
    return dialogs_detail::prepare().chooseOpenFile(parent, caption, start, filter);
}

QString chooseSaveFile(const QString &caption, const QString &start, const QString &filter, QWidget *parent)
{
    return dialogs_detail::prepare().chooseSaveFile(parent, caption, start, filter);
}

namespace dialogs_detail {
int dialogsRunning = 0;
} // namespace dialogs_detail

int execDialog(QDialog *dialog)
{
    DialogBackend &backend = dialogs_detail::prepare();
    ++dialogs_detail::dialogsRunning;
    const auto fim = qScopeGuard([] { --dialogs_detail::dialogsRunning; });
    return backend.execDialog(dialog);
}

bool dialogRunning()
{
    return dialogs_detail::dialogsRunning > 0;
}

namespace dialogs_detail {

// Counts the user's actions: each key or mouse button pressed begins one,
// counted as it begins, before anything the press does (its window moves the
// focus, and so has a field check what it holds, before the widget under the
// pointer sees the press; a key may run a shortcut); a refusal met until the
// next press belongs to it, whenever the key or button is let go, a box
// between them or not. A press in a message box begins nothing: its OK ends
// the refusal it shows. Only the desktop's presses are the user's, not those
// the program sends on itself (Enter sent on as Tab). One press is seen more
// than once (as a shortcut override, by its window, by its widget): the same
// key or button at the same moment, not let go since, is the same press.
class UserInput : public QObject {
public:
    using QObject::QObject;
    quint64 count = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            break;
        case QEvent::KeyRelease:
        case QEvent::MouseButtonRelease:
            pressed_.reset();
            return false;
        default:
            return false;
        }
        if (!e->spontaneous() || !(o->isWidgetType() || o->isWindowType()))
            return false;
        if (inMessageBox(o)) {
            pressed_.reset();
            return false;
        }
        const auto *input = static_cast<const QInputEvent *>(e);
        const bool mouse = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick;
        const Press press{mouse, mouse ? int(static_cast<const QMouseEvent *>(e)->button())
                                       : static_cast<const QKeyEvent *>(e)->key(),
                          input->timestamp()};
        if (pressed_ != press) {
            pressed_ = press;
            ++count;
        }
        return false;
    }

private:
    struct Press {
        bool mouse = false;
        int which = 0; // the key, or the mouse button
        quint64 when = 0;
        bool operator==(const Press &) const = default;
    };

    // A widget of a message box, or the window the desktop shows one in.
    static bool inMessageBox(const QObject *o)
    {
        const QWidget *janela = nullptr;
        if (o->isWidgetType()) {
            janela = static_cast<const QWidget *>(o)->window();
        } else {
            const QWidgetList janelas = QApplication::topLevelWidgets();
            const auto w = std::find_if(janelas.cbegin(), janelas.cend(),
                                        [o](const QWidget *j) { return j->windowHandle() == o; });
            janela = w == janelas.cend() ? nullptr : *w;
        }
        return janela && (qobject_cast<const QMessageBox *>(janela) || janela->objectName() == LongMessageBoxName);
    }

    std::optional<Press> pressed_;
};

struct LastRefusal {
    QString text;
    quint64 input = 0;
    bool shown = false;
};

QPointer<UserInput> &userInput()
{
    static QPointer<UserInput> input;
    return input;
}

// From the start, so that the first key the user presses is counted.
void countUserInput()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app && !userInput()) {
        userInput() = new UserInput(app);
        app->installEventFilter(userInput());
    }
}
Q_COREAPP_STARTUP_FUNCTION(countUserInput)

void countAnswer()
{
    countUserInput();
    if (userInput())
        ++userInput()->count;
}

// True when the text was the last refusal shown and the user did nothing
// since: one action met the same refusal twice (a field left by a click
// that also saves its page).
bool alreadyShown(const QString &text)
{
    static LastRefusal last;
    countUserInput();
    const quint64 now = userInput() ? userInput()->count : 0;
    const bool repeated = last.shown && last.text == text && last.input == now;
    last = {text, now, true};
    return repeated;
}

} // namespace dialogs_detail

void userActed()
{
    dialogs_detail::countAnswer();
}

namespace dialogs_detail {
// The innermost ExceptionsShown of the user-interface thread.
ExceptionsShown *exceptionsShown = nullptr;
} // namespace dialogs_detail

ExceptionsShown::ExceptionsShown(std::function<void(const std::exception &)> beforeBox)
    : beforeBox_(std::move(beforeBox)), outer_(std::exchange(dialogs_detail::exceptionsShown, this))
{
}

ExceptionsShown::~ExceptionsShown()
{
    dialogs_detail::exceptionsShown = outer_;
}

namespace dialogs_detail {
QString exceptionText(const std::exception &e)
{
    const auto *v = dynamic_cast<const vek::Exception *>(&e);
    return v ? v->message() : QString::fromUtf8(e.what());
}
} // namespace dialogs_detail

void showException(const std::exception &e, QWidget *parent)
{
    if (dynamic_cast<const vek::Abort *>(&e))
        return;
    if (ExceptionsShown *escopo = dialogs_detail::exceptionsShown; escopo && escopo->beforeBox_)
        escopo->beforeBox_(e);
    const QString text = dialogs_detail::exceptionText(e);
    if (!dialogs_detail::alreadyShown(text))
        showError(text, parent);
}

void showExceptionAfter(const QString &lead, const std::exception &e, QWidget *parent)
{
    showError(lead, parent);
    if (dynamic_cast<const vek::Abort *>(&e))
        return;
    if (ExceptionsShown *escopo = dialogs_detail::exceptionsShown; escopo && escopo->beforeBox_)
        escopo->beforeBox_(e);
    // Told whatever the count of presses says: a box with the lead alone
    // would say that something failed and not what.
    const QString text = dialogs_detail::exceptionText(e);
    dialogs_detail::alreadyShown(text);
    showError(text, parent);
}

namespace dialogs_detail {
// Exceptions that leave a control's handler are shown like those of runGuarded.
const bool errorBoxIsDefaultHandler = [] {
    vek::setDefaultExceptionHandler([](const std::exception &e) { showException(e); });
    return true;
}();
} // namespace dialogs_detail

bool runGuarded(const std::function<void()> &body, QWidget *parent)
{
    try {
        body();
        return true;
    } catch (const std::exception &e) {
        showException(e, parent);
    }
    return false;
}

} // namespace vek::ui
