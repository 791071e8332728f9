#pragma once

#include <Qt>

class QLineEdit;

namespace vek::ui {

// A click into an empty edit with an input mask (CPF, CNPJ, dates...), and
// the focus arriving in one by any way (Tab, a dialog that opens with it),
// put the cursor at the first free place of the mask, so that what is typed
// next lands there instead of at the end, where the mask drops it.
// Installs one application-wide filter; calling it again does nothing.
void installMaskedEditClickFix();

// Puts the cursor of an empty masked edit without a selection at the first
// free place of its mask; nothing for any other edit.
void placeCursorInEmptyMask(QLineEdit *edit);

// Where the focus arriving by `reason` leaves the cursor: an empty masked
// edit at its mask's first free place; a filled edit entered by the keyboard
// (Tab, Shift+Tab, a mnemonic) with its whole text selected, masked or not,
// so that what is typed replaces it; a click leaves the cursor where it was
// put. An edit that rewrites its text on focus calls it afterwards.
void placeCursorOnEntry(QLineEdit *edit, Qt::FocusReason reason);

// The edit has a mask and nothing typed in it.
bool isEmptyMaskedEdit(const QLineEdit *edit);
// The first place of the mask still holding its blank character; 0 when none.
int firstFreeMaskPosition(const QLineEdit *edit);

} // namespace vek::ui
