#pragma once
// The help component that every form of the program carries, hooked in as the form is loaded.
#include "platform/Desktop.h"

class QWidget;

namespace vinta {

class TTwChmHelp;

// Creates the form's help component for "Vinta.chm" (owned by the form, showing its help in
// the desktop's help viewer), lets it take the form's keys now that the form is set up, and has
// a failure in a key handler shown by the application's error report.
void HookHelp(QWidget* form, const TDesktop& desktop, TTwChmHelp*& help);

} // namespace vinta
