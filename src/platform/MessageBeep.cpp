#include "platform/MessageBeep.h"

#include "platform/MessageBoxLayer.h"

#include <QApplication>

#ifdef VINTA_HAVE_CANBERRA
#include <canberra.h>
#endif

namespace vinta {
namespace {

TMessageBeep& Replacement()
{
    static TMessageBeep replacement;
    return replacement;
}

#ifdef VINTA_HAVE_CANBERRA
// One connection to the sound server for the whole run, opened at the first beep; none where
// it cannot be opened.
class TSoundContext {
public:
    TSoundContext()
    {
        if (ca_context_create(&context_) != CA_SUCCESS) {
            context_ = nullptr;
            return;
        }
        ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "VINTA", CA_PROP_APPLICATION_ID,
            "vinta", nullptr);
    }
    ~TSoundContext()
    {
        if (context_ != nullptr)
            ca_context_destroy(context_);
    }
    TSoundContext(const TSoundContext&) = delete;
    TSoundContext& operator=(const TSoundContext&) = delete;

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
};

bool PlayEventSound(const char* eventId)
{
    static TSoundContext context;
    return context.Play(eventId);
}
#else
bool PlayEventSound(const char*)
{
    return false;
}
#endif

} // namespace

const char* EventSoundId(std::uint32_t Type)
{
    switch (Type) {
    case MB_ICONHAND: return "dialog-error";
    case MB_ICONEXCLAMATION: return "dialog-warning";
    case MB_ICONASTERISK: return "dialog-information";
    default: return "bell";
    }
}

void MessageBeep(std::uint32_t Type)
{
    if (Replacement()) {
        Replacement()(Type);
        return;
    }
    if (!PlayEventSound(EventSoundId(Type)) && qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
        QApplication::beep();
}

void SetMessageBeep(TMessageBeep replacement)
{
    Replacement() = std::move(replacement);
}

} // namespace vinta
