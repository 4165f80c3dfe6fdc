#pragma once
// The program's pictures (splash, about box, icon) and the licence terms as Qt resources under
// ":/vinta".
#include <QIcon>

namespace vinta {

// Registers the resources. A static library's resource object is linked only when something
// refers to it, so every user of the pictures calls this first; calling it again does nothing.
void InitResources();

// The program icon in all its drawn sizes, for the application's windows.
QIcon ProgramIcon();

} // namespace vinta
