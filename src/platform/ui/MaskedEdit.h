#pragma once

class QLineEdit;

namespace vek::ui {

// A click into an empty edit with an input mask (CPF, CNPJ, dates...), and
// the focus arriving in one by any way (Tab, a dialog that opens with it),
// put the cursor at the first free place of the mask, so that what is typed
// next lands there instead of at the end, where the mask drops it.
// Installs one application-wide filter; calling it again does nothing.
void installMaskedEditClickFix();

// Puts the cursor of an empty masked edit without a selection at the first
// free place of its mask; nothing for any other edit. An edit that rewrites
// its text on focus calls it afterwards.
void placeCursorInEmptyMask(QLineEdit *edit);

// The edit has a mask and nothing typed in it.
bool isEmptyMaskedEdit(const QLineEdit *edit);
// The first place of the mask still holding its blank character; 0 when none.
int firstFreeMaskPosition(const QLineEdit *edit);

} // namespace vek::ui
