#pragma once
// Our stand-in for the Windows system beep: plays the desktop's event sound that stands for a
// sound type, and returns at once. The types are the platform's (0, 0x10, 0x30, 0x40).
#include <cstdint>
#include <functional>

namespace vinta {

// Plays the sound of Type without waiting for it; the plain beep where no sound can be played.
// Passes the call to the replacement where one is set.
void MessageBeep(std::uint32_t Type);

// The freedesktop event sound that plays a type: "bell" (0, and any type of no sound of its
// own), "dialog-error" (0x10), "dialog-warning" (0x30), "dialog-information" (0x40).
const char* EventSoundId(std::uint32_t Type);

// Tests put a function of their own here to hear every beep; an empty function brings the
// real sounds back.
using TMessageBeep = std::function<void(std::uint32_t type)>;
void SetMessageBeep(TMessageBeep replacement);

} // namespace vinta
