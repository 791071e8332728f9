#pragma once

// Included by one source file of a window test that needs what only a real
// desktop has: window frames. The test runs on an X display of its own (Xvfb
// on a free display number) under a window manager (openbox) that draws a
// title bar and borders round every window, as the user's desktop does; the
// offscreen platform draws none, so a fault that mixes a window's frame with
// its inside does not show there. Made by the test's main() before the
// application starts (not at file scope: the test's program holds other
// tests, which stay offscreen), it points DISPLAY and QT_QPA_PLATFORM at that
// display; the display and its window manager go when the test ends.

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <sys/types.h>

class QWidget;

namespace vek::test {

class TelaComMolduras {
public:
    explicit TelaComMolduras(QSize tamanho = QSize(1366, 768));
    ~TelaComMolduras();
    TelaComMolduras(const TelaComMolduras &) = delete;
    TelaComMolduras &operator=(const TelaComMolduras &) = delete;

    // Empty when the display and its window manager are up; otherwise why
    // not (the test then stays on the offscreen platform and must fail).
    QString Erro() const { return erro_; }
    // The programs of the display that are not installed (Xvfb, openbox and
    // the X tools the test reads windows with), by name: a machine that
    // tools/setup never prepared has no desktop to test on, and the test
    // says so and is skipped. Nothing was started then.
    QStringList Faltando() const { return faltando_; }
    QByteArray Display() const { return display_; }

    // Where the X server has the inside of the window (its client area, the
    // frame not included) and its frame, as xwininfo reads them: the server's
    // word, not Qt's idea. Invalid rectangles when it cannot be read.
    static QRect Interior(const QWidget *janela);
    static QRect Moldura(const QWidget *janela);
    // Whether the X server has the window mapped (xwininfo's "IsViewable").
    static bool Mapeada(const QWidget *janela);

private:
    void Inicia(QSize tamanho);

    QString erro_;
    QStringList faltando_;
    QByteArray display_;
    QByteArray pasta_;
    pid_t servidor_ = -1;
    pid_t gerente_ = -1;
};

} // namespace vek::test
