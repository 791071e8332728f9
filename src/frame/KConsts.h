#pragma once

// Constants of the string grids: colour values as the windows keep them and
// the grid options.

#include "platform/ui/SystemColors.h"

#include <QAbstractItemView>
#include <QFlags>

using TColor = int;

constexpr TColor clNone = vek::ui::NoColor;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clGray = 0x808080;     // 8421504
constexpr TColor clSilver = 0xC0C0C0;   // 12632256
constexpr TColor clWindow = vek::ui::WindowColor;
constexpr TColor clWindowText = vek::ui::WindowTextColor;
constexpr TColor clBtnFace = vek::ui::ButtonFaceColor;
constexpr TColor clHighlight = vek::ui::HighlightColor;
constexpr TColor clHighlightText = vek::ui::HighlightTextColor;
constexpr TColor clInfoBk = vek::ui::InfoBackgroundColor;

// Options of the string grids (the ones the windows set).
enum TGridOption {
    goFixedVertLine = 0x1,
    goFixedHorzLine = 0x2,
    goVertLine = 0x4,
    goHorzLine = 0x8,
    goRangeSelect = 0x10,
    goDrawFocusSelected = 0x20,
    goRowSizing = 0x40,
    goColSizing = 0x80,
    goRowMoving = 0x100,
    goColMoving = 0x200,
    goEditing = 0x400,
    goTabs = 0x800,
    goRowSelect = 0x1000,
    goAlwaysShowEditor = 0x2000,
    goThumbTracking = 0x4000,
};
Q_DECLARE_FLAGS(TGridOptions, TGridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TGridOptions)

enum TColumnSorting { csNone, csAsc, csDsc };

// What opens a grid's editor: a double click, F2 or typing, when the grid may be edited.
inline QAbstractItemView::EditTriggers GatilhosDeEdicao(bool editavel)
{
    return editavel ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed
                    : QAbstractItemView::NoEditTriggers;
}
