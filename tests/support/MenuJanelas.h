#pragma once

// What the tests that open every window of the main menu share: the items
// that open no window of their own, an item's name, whether the user can
// reach it, and a dialog backend that answers every box negatively.

#include "platform/ui/Dialogs.h"

#include <QSet>
#include <QString>
#include <QStringList>

class QAction;
class QWidget;

namespace vek::test {

// Items that open no window of their own: they run a job, write a file, go
// to the network, print or arrange the windows.
const QSet<QString> &ItensSemJanela();

// The market's items are copies named after the item they copy (NomeModelo).
QString NomeItemMenu(const QAction *a);

// An item the user can reach: in a menu of the menu bar whose every menu above it is shown.
bool ItemAlcancavel(QAction *a);

// The names of the items of the main window's menus, each once.
QStringList ItensDoMenu(const QWidget *principal);
// The item of that name the user can choose now, or null. A command may
// rebuild the menu: an item is found again by name each time.
QAction *AcaoDoItem(const QWidget *principal, const QString &item);

// Answers every box with its negative button and every chooser with nothing,
// so that nothing a box would start runs; the modal windows are the subclass's.
class RespostasNegativas : public vek::ui::DialogBackend {
public:
    RespostasNegativas();
    ~RespostasNegativas() override;
    RespostasNegativas(const RespostasNegativas &) = delete;
    RespostasNegativas &operator=(const RespostasNegativas &) = delete;

    vek::ui::Answer showMessage(QWidget *, const vek::ui::Message &m) override;
    QString chooseFolder(QWidget *, const QString &, const QString &) override { return {}; }
    QString chooseOpenFile(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString chooseSaveFile(QWidget *, const QString &, const QString &, const QString &) override { return {}; }

private:
    vek::ui::DialogBackend *anterior_;
};

} // namespace vek::test
