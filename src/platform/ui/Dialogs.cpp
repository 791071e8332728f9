#include "platform/ui/Dialogs.h"

#include "platform/core/Exception.h"
#include "platform/core/ExceptionHandler.h"
#include "platform/ui/FileDialog.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace vek::ui {

namespace dialogs_detail {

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
        switch (m.type) {
        case MessageType::Error: box.setIcon(QMessageBox::Critical); break;
        case MessageType::Warning: box.setIcon(QMessageBox::Warning); break;
        case MessageType::Information: box.setIcon(QMessageBox::Information); break;
        case MessageType::Confirmation: box.setIcon(QMessageBox::Question); break;
        }
        auto add = [&box, &m](QMessageBox::StandardButton b, const QString &text) {
            QPushButton *button = box.addButton(b);
            button->setText(text);
            const Answer answer = b == QMessageBox::Yes ? Answer::Yes
                                  : b == QMessageBox::No ? Answer::No
                                  : b == QMessageBox::Ok ? Answer::Ok
                                                         : Answer::Cancel;
            if (m.defaultAnswer == answer)
                box.setDefaultButton(button);
        };
        switch (m.buttons) {
        case Buttons::Ok:
            add(QMessageBox::Ok, QStringLiteral("OK"));
            break;
        case Buttons::OkCancel:
            add(QMessageBox::Ok, QStringLiteral("OK"));
            add(QMessageBox::Cancel, QStringLiteral("Cancelar"));
            break;
        case Buttons::YesNo:
            add(QMessageBox::Yes, QStringLiteral("&Sim"));
            add(QMessageBox::No, QStringLiteral("&Não"));
            break;
        case Buttons::YesNoCancel:
            add(QMessageBox::Yes, QStringLiteral("&Sim"));
            add(QMessageBox::No, QStringLiteral("&Não"));
            add(QMessageBox::Cancel, QStringLiteral("Cancelar"));
            break;
        }
        // The cursor may be busy when a box comes up; the box must be usable.
        const bool busy = QApplication::overrideCursor() != nullptr;
        if (busy)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
        const int r = box.exec();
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
        // the program ends: then every run returns at once.
        QPointer<QDialog> d(dialog);
        int r = dialog->exec();
        while (d && d->isVisible() && !exitRequested())
            r = d->exec();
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

int execDialog(QDialog *dialog)
{
    return dialogs_detail::prepare().execDialog(dialog);
}

namespace dialogs_detail {

// Counts the keys and mouse buttons the user presses, each when it is let go
// (a refusal met while one is down belongs to it), but in a message box: its
// OK ends the refusal it shows, it is no new action.
class UserInput : public QObject {
public:
    using QObject::QObject;
    quint64 count = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (!o->isWidgetType())
            return false;
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            down_ = !qobject_cast<QMessageBox *>(static_cast<QWidget *>(o)->window());
            break;
        case QEvent::KeyRelease:
        case QEvent::MouseButtonRelease:
            if (down_)
                ++count;
            down_ = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool down_ = false;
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

// From the start, so that the first key the user lets go is counted.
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

void showException(const std::exception &e, QWidget *parent)
{
    if (dynamic_cast<const vek::Abort *>(&e))
        return;
    const auto *v = dynamic_cast<const vek::Exception *>(&e);
    const QString text = v ? v->message() : QString::fromUtf8(e.what());
    if (!dialogs_detail::alreadyShown(text))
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
