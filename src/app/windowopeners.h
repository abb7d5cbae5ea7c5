#pragma once

namespace tv {

// Registers the openers of every window that exists, every tab of the case
// window and every contribution to another subsystem's tab; called once at
// start-up.
void registerWindowOpeners();

// Registers the case window's tabs and the contributions to them, the part
// of registerWindowOpeners that fills the case window.
void registerCaseWindowContents();

} // namespace tv
