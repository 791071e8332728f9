#pragma once

#include <QColor>

namespace vek::ui {

// Colours as the settings and the grids' properties hold them: 0x00BBGGRR.
inline QColor fromTColor(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

inline int toTColor(const QColor &c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

} // namespace vek::ui
