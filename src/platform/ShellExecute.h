#pragma once
// Our stand-in for the Windows shell's "open": hands a web address or a file to the desktop's
// opener (xdg-open), which starts the application that the user has chosen for it.
#include <QString>

#include <functional>

namespace vinta {

// Starts the desktop's opener on Target without waiting for it, and returns as the platform's
// shell does: a value above 32 when the opener was started, 32 or less when nothing could be
// started (2: no opener, or an empty target). The target goes to the opener as one argument,
// never through a shell. Passes the call to the replacement where one is set.
int ShellExecuteOpen(const QString& Target);

// Tests put a function of their own here to see every target; an empty function brings the
// real opener back.
using TShellExecuteOpen = std::function<int(const QString& target)>;
void SetShellExecuteOpen(TShellExecuteOpen replacement);

} // namespace vinta
