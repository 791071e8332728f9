#pragma once

// The dialog service: every message box, confirmation, folder chooser, file
// chooser and modal window of the system is shown through these functions, so
// that one backend decides how. The desktop backend uses Qt's dialogs; tests
// install a scripted backend (tests/support/DialogScript.h) that answers from a
// list of expected boxes and never blocks.

#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace vek::ui {

enum class MessageType { Error, Warning, Information, Confirmation };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct Message {
    MessageType type = MessageType::Information;
    Buttons buttons = Buttons::Ok;
    QString caption;   // empty: the caption of the type ("Erro", "Aviso", "Informação", "Confirmação")
    QString text;
    // The button Enter presses; empty: the first ("Sim", "OK").
    std::optional<Answer> defaultAnswer;
};

QString defaultCaption(MessageType type);

class DialogBackend {
public:
    virtual ~DialogBackend() = default;
    virtual Answer showMessage(QWidget *parent, const Message &message) = 0;
    // Each chooser returns the chosen path, or an empty text when cancelled.
    virtual QString chooseFolder(QWidget *parent, const QString &caption, const QString &start) = 0;
    virtual QString chooseOpenFile(QWidget *parent, const QString &caption, const QString &start,
                                   const QString &filter) = 0;
    virtual QString chooseSaveFile(QWidget *parent, const QString &caption, const QString &start,
                                   const QString &filter) = 0;
    // Shows a window of our own modally and returns its result (QDialog::Accepted...).
    virtual int execDialog(QDialog *dialog) = 0;
};

// Installs a backend (not owned) and returns the previous one; nullptr puts the
// desktop backend back.
DialogBackend *setDialogBackend(DialogBackend *backend);
DialogBackend &dialogBackend();

// Called before every box, chooser or modal window, whichever backend shows it
// (the start-up uses it to take the splash window away first). Returns the
// previous hook.
std::function<void()> setBeforeDialogHook(std::function<void()> hook);

// --- the one way to show things ---------------------------------------------
Answer messageBox(const QString &text, MessageType type, Buttons buttons = Buttons::Ok,
                  const QString &caption = {}, QWidget *parent = nullptr);
void showError(const QString &text, QWidget *parent = nullptr);
void showWarning(const QString &text, QWidget *parent = nullptr);
void showInformation(const QString &text, QWidget *parent = nullptr);
// A confirmation box, true on "Sim"; Enter presses defaultAnswer ("Não" for
// a question whose "Sim" destroys what is stored).
bool askYesNo(const QString &text, QWidget *parent = nullptr, Answer defaultAnswer = Answer::Yes);

QString chooseFolder(const QString &caption, const QString &start = {}, QWidget *parent = nullptr);
QString chooseOpenFile(const QString &caption, const QString &start = {}, const QString &filter = {},
                       QWidget *parent = nullptr);
QString chooseSaveFile(const QString &caption, const QString &start = {}, const QString &filter = {},
                       QWidget *parent = nullptr);
int execDialog(QDialog *dialog);
// True while a window of our own runs modally through execDialog, whichever
// backend shows it (a test's script runs it without showing it).
bool dialogRunning();
// Ends the program: its main event loop returns the code, and a modal window
// run by execDialog is not run again (it goes with the program).
void exitProgram(int code);
bool exitRequested();   // exitProgram was called

// Shows an exception that left a handler: a vek::Abort is silent, any other
// exception is shown in an error box with its text, once for one action of
// the user: the same text again with no key nor mouse button pressed since
// (outside the box), nor a question answered, is not shown again.
void showException(const std::exception &e, QWidget *parent = nullptr);
// The same, told after a lead line of its own box ("Erro ao gerar o
// backup."): the two boxes are one telling, and the exception's text always
// follows its lead, whatever was told before (a vek::Abort shows the lead
// alone). The same text met again by the same action is held back after it.
void showExceptionAfter(const QString &lead, const std::exception &e, QWidget *parent = nullptr);
// A request of the user that comes through the desktop, without a key or
// button of ours (a window's close from its frame or by Alt+F4), is an action
// too: a refusal it meets is told, though it was told just before.
void userActed();

// While one lives, each exception showException is given (runGuarded's
// among them, whoever catches it: a handler of a window's own list, its
// grid) is handed to the innermost one first, before its box is shown (or
// not shown again). A window's load so learns that what it read failed, and
// hides itself before the box.
class ExceptionsShown {
public:
    explicit ExceptionsShown(std::function<void(const std::exception &)> beforeBox);
    ~ExceptionsShown();
    ExceptionsShown(const ExceptionsShown &) = delete;
    ExceptionsShown &operator=(const ExceptionsShown &) = delete;

private:
    friend void showException(const std::exception &e, QWidget *parent);
    friend void showExceptionAfter(const QString &lead, const std::exception &e, QWidget *parent);
    std::function<void(const std::exception &)> beforeBox_;
    ExceptionsShown *outer_;
};

// Runs an event handler's body: a vek::Abort is silent, any other exception
// is shown in an error box with its text. Returns false when it threw.
// No exception crosses the Qt event loop.
bool runGuarded(const std::function<void()> &body, QWidget *parent = nullptr);

// Connects a signal to a handler (a function without arguments) that runs
// through runGuarded, with the context window as the parent of its boxes.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection connectGuarded(const Sender *sender, Signal signal, QWidget *context, Handler handler)
{
    return QObject::connect(sender, signal, context, [context, handler] { runGuarded(handler, context); });
}

} // namespace vek::ui
