#pragma once

// The small waiting window shown, not modally, while a long preparation runs.

#include <QDialog>

class QLabel;

class TfrmdlgAguarde : public QDialog {
    Q_OBJECT
public:
    explicit TfrmdlgAguarde(QWidget *parent = nullptr);
    QLabel *Label1;
};

// Shows the window for the length of a scope and closes and frees it when the
// scope is left, also by an exception; pending events are processed once it
// is on the screen.
class AguardeEscopo {
public:
    AguardeEscopo();
    ~AguardeEscopo();
    AguardeEscopo(const AguardeEscopo &) = delete;
    AguardeEscopo &operator=(const AguardeEscopo &) = delete;
    TfrmdlgAguarde *Janela() const { return janela_; }

private:
    TfrmdlgAguarde *janela_;
};
