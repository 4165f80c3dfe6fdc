#include "platform/MessageBeep.h"

#include "platform/MessageBoxLayer.h"

#include <QApplication>

#ifdef VINTA_HAVE_CANBERRA
#include <canberra.h>
#endif

namespace vinta {

// A connection to the sound server; none where it cannot be opened or the build has no
// libcanberra.
class TEventSounds::TConnection {
public:
#ifdef VINTA_HAVE_CANBERRA
    TConnection()
    {
        if (ca_context_create(&context_) != CA_SUCCESS) {
            context_ = nullptr;
            return;
        }
        ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "VINTA", CA_PROP_APPLICATION_ID,
            "vinta", nullptr);
    }
    ~TConnection()
    {
        if (context_ != nullptr)
            ca_context_destroy(context_);
    }
    TConnection(const TConnection&) = delete;
    TConnection& operator=(const TConnection&) = delete;

    // Starts the sound and returns at once; false where it could not be started.
    bool Play(const char* eventId)
    {
        return context_ != nullptr
            && ca_context_play(context_, 0, CA_PROP_EVENT_ID, eventId, CA_PROP_CANBERRA_CACHE_CONTROL,
                   "permanent", nullptr)
            == CA_SUCCESS;
    }

private:
    ca_context* context_ = nullptr;
#else
    bool Play(const char*) { return false; }
#endif
};

const char* EventSoundId(std::uint32_t Type)
{
    switch (Type) {
    case MB_ICONHAND: return "dialog-error";
    case MB_ICONEXCLAMATION: return "dialog-warning";
    case MB_ICONASTERISK: return "dialog-information";
    default: return "bell";
    }
}

TEventSounds::TEventSounds() = default;

TEventSounds::~TEventSounds() = default;

void TEventSounds::MessageBeep(std::uint32_t Type)
{
    if (!connection_)
        connection_ = std::make_unique<TConnection>();
    if (!connection_->Play(EventSoundId(Type)) && qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
        QApplication::beep();
}

} // namespace vinta
