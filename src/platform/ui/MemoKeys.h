#pragma once

namespace vek::ui {

// Memos (plain and rich text edits) take no Tab as a character: Tab and
// Shift+Tab leave them as they leave an edit, and the keyboard entering an
// editable memo (Tab, Shift+Tab, a mnemonic) selects its whole text, so that
// what is typed replaces it; a click leaves the cursor where it was put.
// Installs one application-wide filter; calling it again does nothing.
void installMemoTabKeys();

} // namespace vek::ui
