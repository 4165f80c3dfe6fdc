#pragma once
// The folder browse dialog: Qt's own, the same on every desktop.
#include "platform/Desktop.h"

namespace vinta {

class TQtFolderDialog final : public TFolderDialog {
public:
    // Modal over Parent, opened at StartFolder (empty: the current directory); lists folders
    // only. An empty answer counts as a cancel.
    std::optional<QString> ChooseFolder(QWidget* Parent, const QString& StartFolder) override;
};

} // namespace vinta
