#pragma once

class QLineEdit;

namespace vek::ui {

// A click into an empty edit with an input mask (CPF, CNPJ, dates...) puts
// the cursor at the first free place of the mask, so that what is typed next
// lands there instead of after the click point, where the mask drops it.
// Installs one application-wide filter; calling it again does nothing.
void installMaskedEditClickFix();

// The edit has a mask and nothing typed in it.
bool isEmptyMaskedEdit(const QLineEdit *edit);
// The first place of the mask still holding its blank character; 0 when none.
int firstFreeMaskPosition(const QLineEdit *edit);

} // namespace vek::ui
