#pragma once
// The application's default error report: what a failure that no command catches shows. One
// place for every command, so that each reports alike.
#include <QString>

#include <functional>

class QWidget;

namespace vinta {

// A message box titled with the application title, the error icon and one OK button, showing
// the message with "." appended where its last character sorts after ".".
void ShowErrorReport(QWidget* parent, const QString& message);

// Runs a command; a failure that escapes it is shown by the error report, and the command ends.
void RunReportingFailures(QWidget* parent, const std::function<void()>& command);

// Tests put a function of their own here to see the report instead of a modal box; the
// function receives the title and the text.
using TErrorReportSink = std::function<void(const QString& title, const QString& text)>;
void SetErrorReportSink(TErrorReportSink sink);

} // namespace vinta
