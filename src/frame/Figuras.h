#pragma once

// The pictures of the frame (splash, logo of the empty main area, window
// icon), drawn at run time so that no image file needs to ship.

#include <QIcon>
#include <QImage>

QImage FiguraSplash();
QImage FiguraLogo();
QIcon IconeVek();

// The product's long title, in the three lines the About box and the splash show.
extern const char *const TituloLongo[3];
