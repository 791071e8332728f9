/*
 * Builds the start-up window from a picture label and five text labels, which the constructor
 * creates hidden and showEvent sizes, places and reveals. The window takes the size of the picture
 * and is centred on the primary screen. WM_FECHA_SPLASH ends it through event(), and both that
 * path and the destructor clear frmSplash when it still points here, so that the global does not
 * outlive the window.
 */
#include "frame/Splash.h"

#include "frame/Figuras.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

TfrmSplash *frmSplash = nullptr;

namespace splash_detail {

QLabel *rotulo(QWidget *pai, const QString &objectName, const QString &texto, int tamanho, const QColor &cor)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(objectName);
    QFont f(QStringLiteral("Arial"), tamanho, QFont::Bold);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
    l->adjustSize();
    return l;
}

} // namespace splash_detail

TfrmSplash::TfrmSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    // close() must only hide the window, because event() schedules the deletion itself with
    // deleteLater().
    setAttribute(Qt::WA_DeleteOnClose, false);
    imgSplash = new QLabel(this);
    imgSplash->setObjectName(QStringLiteral("imgSplash"));
    imgSplash->setPixmap(QPixmap::fromImage(FiguraSplash()));
    imgSplash->adjustSize();
    imgSplash->hide();

    const QString titulo = QString::fromUtf8(TituloLongo[0]) + QLatin1Char(' ') + QString::fromUtf8(TituloLongo[1])
        + QLatin1Char('\n') + QString::fromUtf8(TituloLongo[2]);
    lblProdutoSombra = splash_detail::rotulo(this, QStringLiteral("lblProdutoSombra"), QStringLiteral("VEKKERVO"), 34, Qt::black);
    lblProduto = splash_detail::rotulo(this, QStringLiteral("lblProduto"), QStringLiteral("VEKKERVO"), 34, Qt::white);
    lblTituloSombra = splash_detail::rotulo(this, QStringLiteral("lblTituloSombra"), titulo, 11, Qt::black);
    lblTitulo = splash_detail::rotulo(this, QStringLiteral("lblTitulo"), titulo, 11, Qt::white);
    lblVersao = splash_detail::rotulo(this, QStringLiteral("lblVersao"), QString(), 10, Qt::white);
    // The shadow labels were created before their white twins and so lie beneath them. The
    // product's shadow sits 2 pixels right and 2 down, the title's 1 right and 2 down.
    lblProdutoSombra->move(26, 52);
    lblProduto->move(24, 50);
    lblTituloSombra->move(27, 122);
    lblTitulo->move(26, 120);
    for (QLabel *l : {lblProduto, lblProdutoSombra, lblTitulo, lblTituloSombra, lblVersao})
        l->hide();
}

TfrmSplash::~TfrmSplash()
{
    if (frmSplash == this)
        frmSplash = nullptr;
}

void TfrmSplash::showEvent(QShowEvent *e)
{
    imgSplash->show();
    imgSplash->lower();
    for (QLabel *l : {lblProdutoSombra, lblProduto, lblTituloSombra, lblTitulo, lblVersao})
        l->show();
    lblVersao->setText(QStringLiteral("Versão 2.2"));
    lblVersao->adjustSize();
    imgSplash->move(0, 0);
    setFixedSize(imgSplash->size());
    // width() and height() are the picture's only after setFixedSize. With a picture 400 wide and
    // a label 80 wide, x is 400 - 80 - 16 = 304.
    lblVersao->move(width() - lblVersao->width() - 16, height() - lblVersao->height() - 16);
    if (QScreen *tela = QGuiApplication::primaryScreen()) {
        const QRect r = tela->geometry();
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
    QWidget::showEvent(e);
}

bool TfrmSplash::event(QEvent *e)
{
    if (vek::ui::isWindowMessage(e, WM_FECHA_SPLASH)) {
        close();
        deleteLater(); // released, not freed: it is still handling this message
        if (frmSplash == this)
            frmSplash = nullptr;
        return true;
    }
    return QWidget::event(e);
}
