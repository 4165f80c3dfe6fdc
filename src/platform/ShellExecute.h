#pragma once
// Our stand-in for the Windows shell's "open": hands a web address or a file to the desktop's
// opener (xdg-open), which starts the application that the user has chosen for it.
#include "platform/Desktop.h"

#include <QString>

namespace vinta {

// The desktop's opener, xdg-open, found on the PATH.
class TXdgOpener final : public TShellOpener {
public:
    // Starts the opener on Target without waiting for it, its output going nowhere. The target
    // goes to the opener as one argument, never through a shell; a relative name that begins
    // with "-" goes as its absolute name, so as not to be read as an option. Raises EFailure
    // "xdg-open: " and the system's reason where the opener cannot be started.
    void Open(const QString& Target) override;
};

// The shell's open request as the platform answers it: a value above 32 when Opener has
// started the application, 32 or less when nothing could be started (2: the opener failed,
// or an empty target, which is not handed on).
int ShellExecuteOpen(TShellOpener& Opener, const QString& Target);

} // namespace vinta
