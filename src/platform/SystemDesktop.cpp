#include "platform/SystemDesktop.h"

namespace vinta {

TDesktop TSystemDesktop::Services()
{
    return Services(folderDialog_);
}

TDesktop TSystemDesktop::Services(TFolderDialog& FolderDialog)
{
    return TDesktop{FolderDialog, saveDialog_, messageBoxes_, sounds_, opener_, helpViewer_};
}

} // namespace vinta
