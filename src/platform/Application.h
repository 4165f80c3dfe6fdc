#pragma once
// Our stand-in for the state of the application object that the start-up sequence sets: the
// program's title and its application-wide help file, and the context-help request that reads
// the help file. The title is the name of the program as a whole, read by the error report and
// by the message boxes that have no title of their own; it is kept apart from Qt's application
// display name, which Qt would append to every window caption.
#include <QString>

#include <cstdint>

namespace vinta {

class THelpViewer;

QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

// The application-wide help file; empty for none. The program's windows carry their help
// themselves, so the start-up sequence sets none.
QString ApplicationHelpFile();
void SetApplicationHelpFile(const QString& file);

// The application's context-help request: the topic of the application's help file in the
// viewer; nothing where the application has no help file.
void ApplicationHelpContext(THelpViewer& Viewer, std::int32_t Context);

} // namespace vinta
