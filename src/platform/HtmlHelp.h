#pragma once
// Our stand-in for the HTML Help control's HtmlHelpA: shows a compiled help file (.chm) in the
// CHM viewer xCHM (`xchm`). Each request starts a viewer of its own, a program that runs until
// the user closes it or a close-all request ends it. The caller's window is not used: the
// viewer's windows are not this program's.
#include "platform/Desktop.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>

class QWidget;

namespace vinta {

// The commands, with the platform's values.
inline constexpr unsigned HH_DISPLAY_TOC = 0x0001;
inline constexpr unsigned HH_DISPLAY_INDEX = 0x0002;
inline constexpr unsigned HH_HELP_CONTEXT = 0x000F;
inline constexpr unsigned HH_CLOSE_ALL = 0x0012;

// One object for the whole program, so that a close-all request ends every viewer that any
// component has started.
class TXchmViewer final : public THelpViewer {
public:
    TXchmViewer() = default;
    // Lets go of the viewers still running; they stay open.
    ~TXchmViewer() override;
    TXchmViewer(const TXchmViewer&) = delete;
    TXchmViewer& operator=(const TXchmViewer&) = delete;

    // HH_DISPLAY_TOC: the file's contents, `xchm File`. HH_DISPLAY_INDEX: the same for the file
    // as named (a bare name is found in the current directory; the viewer has no index command
    // of its own, so it opens on the contents). HH_HELP_CONTEXT: the topic Data, `xchm
    // --contextid=Data File`. HH_CLOSE_ALL: ends every viewer started here that still runs,
    // whatever file it shows. The viewer is found on the PATH and gets its arguments as a list,
    // never through a shell. Answers the started viewer's process id, 0 when none was started
    // (an unknown command, HH_CLOSE_ALL, or no viewer to start).
    qint64 HtmlHelpA(QWidget* Caller, const QString& File, unsigned Command, std::uintptr_t Data) override;

private:
    // A started viewer is ended through a descriptor of its process, so that a signal can never
    // reach another process that has since been given the same id. Where the system cannot give
    // one, the viewer's command line is checked before the signal instead.
    struct TViewer {
        int pidfd = -1;
        QStringList arguments;
    };

    qint64 Start(const QStringList& arguments);
    void EndAll();
    void ForgetEnded();

    // Every viewer started and not yet ended or forgotten, by process id.
    std::map<qint64, TViewer> viewers_;
};

} // namespace vinta
