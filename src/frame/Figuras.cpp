#include "frame/Figuras.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

const char *const TituloLongo[3] = {
    "Sistema de Envio",
    "de Informações Periódicas",
    "dos Mercados Supervisionados",
};

namespace figuras_detail {

const QColor azulVek(0x1F, 0x3A, 0x68);
const QColor douradoVek(0xD9, 0xA4, 0x1E);

// A blue rounded box with a golden stripe and a white text: the mark of the
// logo and of the icon, at their sizes.
struct Marca {
    QRectF caixa;
    qreal raio;
    QRect faixa;
    QRect areaTexto;
    int tamanhoFonte;
    QString texto;
};

void desenhaMarca(QImage &img, const Marca &m)
{
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath caixa;
    caixa.addRoundedRect(m.caixa, m.raio, m.raio);
    p.fillPath(caixa, azulVek);
    p.fillRect(m.faixa, douradoVek);
    p.setFont(QFont(QStringLiteral("Arial"), m.tamanhoFonte, QFont::Bold));
    p.setPen(Qt::white);
    p.drawText(m.areaTexto, Qt::AlignCenter, m.texto);
}

} // namespace figuras_detail

QImage FiguraSplash()
{
    QImage img(420, 240, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, img.height());
    g.setColorAt(0, figuras_detail::azulVek.lighter(140));
    g.setColorAt(1, figuras_detail::azulVek.darker(130));
    p.fillRect(img.rect(), g);
    p.fillRect(QRect(0, img.height() - 8, img.width(), 8), figuras_detail::douradoVek);
    return img;
}

QImage FiguraLogo()
{
    // White around the mark: the top-left colour is replaced by the colour of
    // the area behind the logo when the main window is shown.
    QImage img(320, 120, QImage::Format_RGB32);
    img.fill(Qt::white);
    figuras_detail::desenhaMarca(img, {QRectF(10, 10, 300, 100), 14, QRect(30, 88, 260, 4), QRect(10, 14, 300, 72), 32,
                                       QStringLiteral("VEKKERVO")});
    return img;
}

QIcon IconeVek()
{
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    figuras_detail::desenhaMarca(img, {QRectF(1, 1, 30, 30), 5, QRect(6, 25, 20, 2), QRect(0, 0, 32, 26), 14,
                                       QStringLiteral("V")});
    return QIcon(QPixmap::fromImage(img));
}
