#pragma once
// Our stand-in for the Windows system beep: plays the desktop's event sound that stands for a
// sound type, and returns at once. The types are the platform's (0, 0x10, 0x30, 0x40).
#include "platform/Desktop.h"

#include <cstdint>
#include <memory>

namespace vinta {

// The freedesktop event sound that plays a type: "bell" (0, and any type of no sound of its
// own), "dialog-error" (0x10), "dialog-warning" (0x30), "dialog-information" (0x40).
const char* EventSoundId(std::uint32_t Type);

// The desktop's event sounds through the sound server (libcanberra), one connection for the
// whole run, opened at the first beep.
class TEventSounds final : public TSounds {
public:
    TEventSounds();
    ~TEventSounds() override;
    TEventSounds(const TEventSounds&) = delete;
    TEventSounds& operator=(const TEventSounds&) = delete;

    // Plays the sound of Type without waiting for it; the window system's bell where no sound
    // can be played.
    void MessageBeep(std::uint32_t Type) override;

private:
    class TConnection;
    std::unique_ptr<TConnection> connection_;
};

} // namespace vinta
