#pragma once
// The application's default error report: what a failure that no command catches shows. One
// place for every command and every form's key handler, so that each reports alike.
#include "platform/Desktop.h"

#include <QString>

#include <functional>

class QWidget;

namespace vinta {

// A message box of the desktop's, owned by parent, titled with the application title, with the
// error icon and one OK button, showing the message with "." appended where its last character
// sorts after ".".
void ShowErrorReport(const TDesktop& Desktop, QWidget* parent, const QString& message);

// Runs a command; a failure that escapes it is shown by the error report, and the command ends.
void RunReportingFailures(const TDesktop& Desktop, QWidget* parent, const std::function<void()>& command);

} // namespace vinta
