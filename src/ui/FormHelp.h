#pragma once
// The help component that every form of the program carries, hooked in as the form is loaded.
class QWidget;

namespace vinta {

class TTwChmHelp;

// Creates the form's help component for "Vinta.chm" (owned by the form), lets it take the form's
// keys now that the form is set up, and has a failure in a key handler shown by the application's
// error report.
void HookHelp(QWidget* form, TTwChmHelp*& help);

} // namespace vinta
