#pragma once

#include "platform/ui/Dialogs.h"

#include <QList>
#include <QString>
#include <functional>

class QDialog;

namespace vek::test {

// What the code under test showed through the dialog service.
struct ShownDialog {
    enum Kind { Message, Folder, OpenFile, SaveFile, Dialog };
    Kind kind = Message;
    vek::ui::MessageType type = vek::ui::MessageType::Information;
    vek::ui::Buttons buttons = vek::ui::Buttons::Ok;
    QString caption;   // a message box's caption; a chooser's caption; a window's objectName
    QString text;      // a message box's text
    std::optional<vek::ui::Answer> defaultAnswer; // the button Enter presses in a message box
    QString filter;    // a file chooser's filter
    QString start;     // a chooser's proposed path
    QString describe() const;
};

// Answers the dialog service from a list of expected boxes while it lives:
//
//     vek::test::DialogScript script;
//     script.message(MessageType::Confirmation, "Deseja iniciar", Answer::Yes)
//           .message(MessageType::Error, "Não foi possível atualizar a base");
//     ... code under test ...
//     QVERIFY(script.finished());
//
// Boxes must come in the listed order. A box that is not expected, or that
// differs in type or text, fails the running test and gets the negative answer
// (No, Cancel, an empty path, a rejected window); nothing ever waits for a user.
// Expected boxes that never came fail the test when the script goes away.
// Every test process starts with a backend that refuses every box in this way.
class DialogScript : public vek::ui::DialogBackend {
public:
    DialogScript();
    ~DialogScript() override;
    DialogScript(const DialogScript &) = delete;
    DialogScript &operator=(const DialogScript &) = delete;

    // A message box of this type whose text begins with textStart;
    // whenAsked, when given, runs while it is up (what the user does before
    // answering).
    DialogScript &message(vek::ui::MessageType type, const QString &textStart,
                          vek::ui::Answer answer = vek::ui::Answer::Ok, std::function<void()> whenAsked = {});
    DialogScript &folder(const QString &answer);    // folder chooser; "" cancels
    DialogScript &openFile(const QString &answer);
    // whenAsked, when given, runs while the chooser is up (what the user sees then).
    DialogScript &saveFile(const QString &answer, std::function<void()> whenAsked = {});
    // A modal window of our own, found by objectName. It is shown (offscreen)
    // and handed to the handler, which types and clicks; the result is the
    // window's result when the handler returns (Rejected when still open).
    DialogScript &dialog(const QString &objectName, std::function<void(QDialog *)> handler);

    // Every box expected from now on is really shown, modal, for a moment
    // before its listed answer closes it, as a box waits for a user: it takes
    // the focus and runs the event loop under the code that showed it (what
    // was queued or timed meanwhile runs then), and the focus comes back
    // when it closes. A box not expected is answered at once, as ever.
    DialogScript &onScreen();

    bool finished() const { return steps_.isEmpty(); }
    QString pending() const;                       // the steps not yet shown
    const QList<ShownDialog> &shown() const { return shown_; }

    vek::ui::Answer showMessage(QWidget *parent, const vek::ui::Message &m) override;
    QString chooseFolder(QWidget *parent, const QString &caption, const QString &start) override;
    QString chooseOpenFile(QWidget *parent, const QString &caption, const QString &start,
                           const QString &filter) override;
    QString chooseSaveFile(QWidget *parent, const QString &caption, const QString &start,
                           const QString &filter) override;
    int execDialog(QDialog *dialog) override;

private:
    struct Step {
        ShownDialog expected;
        vek::ui::Answer answer = vek::ui::Answer::Ok;
        QString path;
        std::function<void(QDialog *)> handler;
        std::function<void()> whenAsked;
    };
    DialogScript &chooser(ShownDialog::Kind kind, const QString &answer);
    // Takes the next step when it matches what was shown; fails the test otherwise.
    bool take(const ShownDialog &shown, Step *step);
    QString choose(ShownDialog::Kind kind, const QString &caption, const QString &start, const QString &filter = {});

    QList<Step> steps_;
    QList<ShownDialog> shown_;
    bool onScreen_ = false;
    vek::ui::DialogBackend *previous_;
};

// Fails the running test (or ends a process that runs none) with this text.
void failTest(const QString &message);

} // namespace vek::test
