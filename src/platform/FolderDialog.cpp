#include "platform/FolderDialog.h"

#include <QFileDialog>

namespace vinta {

std::optional<QString> TQtFolderDialog::ChooseFolder(QWidget* Parent, const QString& StartFolder)
{
    const QString folder = QFileDialog::getExistingDirectory(Parent, QString(), StartFolder);
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

} // namespace vinta
