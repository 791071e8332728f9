/*
 * Replaces the dialog service's backend so that tests run without a user. Before main a backend
 * that refuses everything is installed; a DialogScript takes its place while it lives and then
 * puts the previous one back. The builder methods queue steps, and each box the code under test
 * shows passes through take, which records it and compares it with the first step in the queue. A
 * match yields the step's answer, anything else fails the test and yields a negative one.
 */
#include "support/DialogScript.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

namespace vek::test {

namespace dialogscript_detail {

QString kindName(ShownDialog::Kind k)
{
    switch (k) {
    case ShownDialog::Message: return QStringLiteral("message box");
    case ShownDialog::Folder: return QStringLiteral("folder chooser");
    case ShownDialog::OpenFile: return QStringLiteral("open-file chooser");
    case ShownDialog::SaveFile: return QStringLiteral("save-file chooser");
    case ShownDialog::Dialog: return QStringLiteral("modal window");
    }
    return {};
}

QString typeName(vek::ui::MessageType t)
{
    switch (t) {
    case vek::ui::MessageType::Error: return QStringLiteral("Error");
    case vek::ui::MessageType::Warning: return QStringLiteral("Warning");
    case vek::ui::MessageType::Information: return QStringLiteral("Information");
    case vek::ui::MessageType::Confirmation: return QStringLiteral("Confirmation");
    }
    return {};
}

// The answer that declines, chosen among the buttons the box has: a box with only Ok can give
// nothing but Ok.
vek::ui::Answer negative(vek::ui::Buttons b)
{
    switch (b) {
    case vek::ui::Buttons::Ok: return vek::ui::Answer::Ok;
    case vek::ui::Buttons::YesNo: return vek::ui::Answer::No;
    default: return vek::ui::Answer::Cancel;
    }
}

// Installed when a test process starts: no box may come up unannounced.
class RefuseAll : public vek::ui::DialogBackend {
public:
    vek::ui::Answer showMessage(QWidget *, const vek::ui::Message &m) override
    {
        // kind keeps its default, Message, which makes describe print the type and text.
        ShownDialog s;
        s.type = m.type;
        s.caption = m.caption;
        s.text = m.text;
        failTest(QStringLiteral("unexpected %1").arg(s.describe()));
        return negative(m.buttons);
    }
    QString chooseFolder(QWidget *, const QString &caption, const QString &) override
    {
        return refuse(caption);
    }
    QString chooseOpenFile(QWidget *, const QString &caption, const QString &, const QString &) override
    {
        return refuse(caption);
    }
    QString chooseSaveFile(QWidget *, const QString &caption, const QString &, const QString &) override
    {
        return refuse(caption);
    }
    int execDialog(QDialog *dialog) override
    {
        failTest(QStringLiteral("unexpected modal window %1").arg(dialog->objectName()));
        return QDialog::Rejected;
    }

private:
    QString refuse(const QString &caption)
    {
        failTest(QStringLiteral("unexpected chooser \"%1\"").arg(caption));
        return {};
    }
};

void installRefuseAll()
{
    // A function-local static, so it is built before it is handed over and stays valid for the
    // rest of the process.
    static RefuseAll refuse;
    vek::ui::setDialogBackend(&refuse);
}
// Runs during static initialisation, so the refusal is in place before any test code.
Q_CONSTRUCTOR_FUNCTION(installRefuseAll)

} // namespace dialogscript_detail

void failTest(const QString &message)
{
    // Outside a test function there is no test to mark as failed, so the process ends with the
    // message instead.
    if (!QTest::currentTestFunction())
        qFatal("%s", qPrintable(message));
    QTest::qFail(qPrintable(message), __FILE__, __LINE__);
}

QString ShownDialog::describe() const
{
    if (kind == Message)
        return QStringLiteral("%1 box \"%2\"").arg(dialogscript_detail::typeName(type), text);
    return QStringLiteral("%1 \"%2\"").arg(dialogscript_detail::kindName(kind), caption);
}

// The previous backend is kept for the destructor, so scripts may be nested as long as they end in
// reverse order.
DialogScript::DialogScript() : previous_(vek::ui::setDialogBackend(this)) {}

DialogScript::~DialogScript()
{
    vek::ui::setDialogBackend(previous_);
    // Leftover steps are reported only when the test has not failed already: they are then usually
    // a consequence of the first failure.
    if (!steps_.isEmpty() && QTest::currentTestFunction() && !QTest::currentTestFailed())
        failTest(QStringLiteral("expected but never shown: %1").arg(pending()));
}

DialogScript &DialogScript::message(vek::ui::MessageType type, const QString &textStart, vek::ui::Answer answer,
                                    std::function<void()> whenAsked)
{
    Step s;
    s.expected.kind = ShownDialog::Message;
    s.expected.type = type;
    // Compared with startsWith, so an empty textStart accepts a box with any text of that type.
    s.expected.text = textStart;
    s.answer = answer;
    s.whenAsked = std::move(whenAsked);
    steps_ << s;
    return *this;
}

DialogScript &DialogScript::chooser(ShownDialog::Kind kind, const QString &answer)
{
    Step s;
    s.expected.kind = kind;
    s.path = answer;
    steps_ << s;
    return *this;
}

DialogScript &DialogScript::folder(const QString &answer)
{
    return chooser(ShownDialog::Folder, answer);
}

DialogScript &DialogScript::openFile(const QString &answer)
{
    return chooser(ShownDialog::OpenFile, answer);
}

DialogScript &DialogScript::saveFile(const QString &answer, std::function<void()> whenAsked)
{
    chooser(ShownDialog::SaveFile, answer);
    // chooser has just appended its step, so the last one is this call's.
    steps_.last().whenAsked = std::move(whenAsked);
    return *this;
}

DialogScript &DialogScript::dialog(const QString &objectName, std::function<void(QDialog *)> handler)
{
    Step s;
    s.expected.kind = ShownDialog::Dialog;
    // The object name travels in caption, where execDialog also puts the name of the window shown.
    s.expected.caption = objectName;
    s.handler = std::move(handler);
    steps_ << s;
    return *this;
}

QString DialogScript::pending() const
{
    QStringList l;
    for (const Step &s : steps_)
        l << s.expected.describe();
    return l.join(QStringLiteral("; "));
}

bool DialogScript::take(const ShownDialog &shown, Step *step)
{
    // Recorded before the comparison, so shown() also lists the boxes that were not expected.
    shown_ << shown;
    if (steps_.isEmpty()) {
        failTest(QStringLiteral("unexpected %1").arg(shown.describe()));
        return false;
    }
    // The step is used up even when it does not match, so the next box is compared with the
    // following step.
    const Step next = steps_.takeFirst();
    bool matches = next.expected.kind == shown.kind;
    // Choosers match by kind alone; their caption, filter and proposed path are only recorded in
    // shown().
    if (matches && shown.kind == ShownDialog::Message)
        matches = next.expected.type == shown.type && shown.text.startsWith(next.expected.text);
    if (matches && shown.kind == ShownDialog::Dialog)
        matches = next.expected.caption == shown.caption;
    if (!matches) {
        failTest(QStringLiteral("expected %1, shown %2").arg(next.expected.describe(), shown.describe()));
        return false;
    }
    *step = next;
    return true;
}

vek::ui::Answer DialogScript::showMessage(QWidget *, const vek::ui::Message &m)
{
    ShownDialog s;
    s.kind = ShownDialog::Message;
    s.type = m.type;
    s.buttons = m.buttons;
    // An empty caption is recorded as the default one for the message type.
    s.caption = m.caption.isEmpty() ? vek::ui::defaultCaption(m.type) : m.caption;
    s.text = m.text;
    s.defaultAnswer = m.defaultAnswer;
    Step step;
    if (!take(s, &step))
        return dialogscript_detail::negative(m.buttons);
    if (onScreen_) {
        QWidget *ativa = QApplication::activeWindow();
        QMessageBox box(ativa);
        box.setText(m.text);
        // The box is the timer's context object, so the call cannot reach a destroyed box. exec
        // then runs a nested event loop until accept closes it after about 50 ms; its result is
        // ignored, since the answer comes from the step.
        QTimer::singleShot(50, &box, &QDialog::accept);
        box.exec();
        // The window manager gives the window its activation back.
        if (ativa)
            QApplication::setActiveWindow(ativa);
    }
    // Runs before the answer is returned, while the code under test is still waiting in its call;
    // with onScreen_ the real box has already closed.
    if (step.whenAsked)
        step.whenAsked();
    return step.answer;
}

DialogScript &DialogScript::onScreen()
{
    // Read at the moment a message box is shown, so it also covers steps listed earlier; choosers
    // and modal windows do not consult it.
    onScreen_ = true;
    return *this;
}

QString DialogScript::choose(ShownDialog::Kind kind, const QString &caption, const QString &start, const QString &filter)
{
    ShownDialog s;
    s.kind = kind;
    s.caption = caption;
    s.filter = filter;
    s.start = start;
    Step step;
    if (!take(s, &step))
        return QString();
    if (step.whenAsked)
        step.whenAsked();
    return step.path;
}

QString DialogScript::chooseFolder(QWidget *, const QString &caption, const QString &start)
{
    return choose(ShownDialog::Folder, caption, start);
}

QString DialogScript::chooseOpenFile(QWidget *, const QString &caption, const QString &start, const QString &filter)
{
    return choose(ShownDialog::OpenFile, caption, start, filter);
}

QString DialogScript::chooseSaveFile(QWidget *, const QString &caption, const QString &start, const QString &filter)
{
    return choose(ShownDialog::SaveFile, caption, start, filter);
}

int DialogScript::execDialog(QDialog *dialog)
{
    ShownDialog s;
    s.kind = ShownDialog::Dialog;
    s.caption = dialog->objectName();
    Step step;
    if (!take(s, &step))
        return QDialog::Rejected;
    // Clears a result left from an earlier use of the same window, so that an old Accepted is not
    // returned.
    dialog->setResult(QDialog::Rejected);
    // show returns at once, unlike exec, so the handler runs here, synchronously, with the window
    // visible.
    dialog->show();
    if (step.handler)
        step.handler(dialog);
    // A handler that leaves the window open counts as the user cancelling; one that called accept
    // has already hidden it, and its Accepted stands.
    if (dialog->isVisible())
        dialog->reject();
    return dialog->result();
}

} // namespace vek::test
