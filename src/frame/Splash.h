#pragma once

#include "platform/ui/WindowMessage.h"

#include <QWidget>

class QLabel;

// Window message that closes the splash window.
constexpr int WM_FECHA_SPLASH = vek::ui::WM_USER + 33;

// The splash window shown while the program starts. It closes on the message
// WM_FECHA_SPLASH, which the main window posts before the first box of the
// start-up or, at the latest, when it is first shown.
class TfrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *parent = nullptr);
    ~TfrmSplash() override;

    QLabel *imgSplash;
    QLabel *lblProduto;        // product name, white over its black shadow
    QLabel *lblProdutoSombra;
    QLabel *lblTitulo;         // long title, white over its black shadow
    QLabel *lblTituloSombra;
    QLabel *lblVersao;

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
};

// The one splash window, or nullptr; the splash clears it when it closes.
extern TfrmSplash *frmSplash;
