#pragma once
// The desktop's own services for a whole run, made in one place for every program that shows
// the main window.
#include "platform/Desktop.h"
#include "platform/FolderDialog.h"
#include "platform/HtmlHelp.h"
#include "platform/MessageBeep.h"
#include "platform/MessageBoxLayer.h"
#include "platform/SaveDialog.h"
#include "platform/ShellExecute.h"

namespace vinta {

class TSystemDesktop {
public:
    TSystemDesktop() = default;
    TSystemDesktop(const TSystemDesktop&) = delete;
    TSystemDesktop& operator=(const TSystemDesktop&) = delete;

    // The services as the system gives them.
    TDesktop Services();
    // The same, with a folder chooser of the caller's own in place of the folder dialog.
    TDesktop Services(TFolderDialog& FolderDialog);

private:
    TQtFolderDialog folderDialog_;
    TQtSaveDialog saveDialog_;
    TQtMessageBoxes messageBoxes_;
    TEventSounds sounds_;
    TXdgOpener opener_;
    TXchmViewer helpViewer_;
};

} // namespace vinta
