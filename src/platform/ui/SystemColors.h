#pragma once

#include "platform/ui/Colors.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace vek::ui {

// Colour values as the windows keep them: 0x00BBGGRR, a system colour
// (SystemColor | index of the colour) that follows the desktop's palette, or
// NoColor ("none": the caller falls back to another colour).
constexpr int NoColor = 0x1FFFFFFF;
constexpr int SystemColor = int(0xFF000000u);
constexpr int WindowColor = SystemColor | 5;
constexpr int WindowTextColor = SystemColor | 8;
constexpr int HighlightColor = SystemColor | 13;
constexpr int HighlightTextColor = SystemColor | 14;
constexpr int ButtonFaceColor = SystemColor | 15;
constexpr int ButtonTextColor = SystemColor | 18;
constexpr int InfoBackgroundColor = SystemColor | 24;

// The colour a value stands for; an invalid QColor for NoColor.
inline QColor resolveColor(int value, const QPalette &palette = QGuiApplication::palette())
{
    if (value == NoColor)
        return {};
    if ((value & SystemColor) != SystemColor)
        return fromTColor(value);
    switch (value & 0xFF) {
    case 5: return palette.color(QPalette::Base);
    case 8: return palette.color(QPalette::Text);
    case 13: return palette.color(QPalette::Highlight);
    case 14: return palette.color(QPalette::HighlightedText);
    case 15: return palette.color(QPalette::Button);
    case 18: return palette.color(QPalette::ButtonText);
    case 24: return palette.color(QPalette::ToolTipBase);
    default: return palette.color(QPalette::Window);
    }
}

} // namespace vek::ui
