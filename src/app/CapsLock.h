#pragma once

namespace app
{

// Caps Lock of the X11 keyboard, through XKB; no-op on other platforms (or with the offscreen one).
// Returns false when there is no keyboard to ask.
bool capsLockState(bool *on);
void setCapsLockState(bool on);

} // namespace app
