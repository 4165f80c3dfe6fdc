#pragma once
// The application's title: the name of the program as a whole, read by the error report and by
// the message boxes that have no title of their own. Kept apart from Qt's application display
// name, which Qt would append to every window caption.
#include <QString>

namespace vinta {

QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

} // namespace vinta
