#pragma once
// Our stand-in for the HTML Help control's HtmlHelpA: shows a compiled help file (.chm) in the
// CHM viewer xCHM (`xchm`). Each request starts a viewer of its own, a program that runs until
// the user closes it or a close-all request ends it. The caller's window is not used: the
// viewer's windows are not this program's.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QWidget;

namespace vinta {

// The commands, with the platform's values.
inline constexpr unsigned HH_DISPLAY_TOC = 0x0001;
inline constexpr unsigned HH_DISPLAY_INDEX = 0x0002;
inline constexpr unsigned HH_HELP_CONTEXT = 0x000F;
inline constexpr unsigned HH_CLOSE_ALL = 0x0012;

// HH_DISPLAY_TOC: the file's contents, `xchm File`. HH_DISPLAY_INDEX: the same for the file
// as named (a bare name is found in the current directory; the viewer has no index command of
// its own, so it opens on the contents). HH_HELP_CONTEXT: the topic Data, `xchm
// --contextid=Data File`. HH_CLOSE_ALL: ends every viewer that this program has started and
// that still runs, whatever file it shows. The viewer gets its arguments as a list, never
// through a shell. Answers the started viewer's process id, 0 when none was started (an
// unknown command, HH_CLOSE_ALL, or no viewer to start). Passes the call to the replacement
// where one is set.
qint64 HtmlHelpA(QWidget* Caller, const QString& File, unsigned Command, std::uintptr_t Data);

// Tests put a function of their own here to see every call; an empty function brings the
// viewer back.
using THtmlHelp = std::function<qint64(QWidget* caller, const QString& file, unsigned command, std::uintptr_t data)>;
void SetHtmlHelp(THtmlHelp replacement);

// How viewers are started and ended. Start runs the program detached with the arguments and
// answers its process id (0 when it could not be started); End asks the viewer with that id
// to end. Tests put functions of their own here to see the argument lists without starting
// anything; empty functions bring the real ones back.
struct THelpViewerProcesses {
    std::function<qint64(const QString& program, const QStringList& arguments)> Start;
    std::function<void(qint64 pid)> End;
};
void SetHelpViewerProcesses(THelpViewerProcesses processes);

} // namespace vinta
