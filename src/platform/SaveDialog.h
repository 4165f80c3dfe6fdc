#pragma once
// The save-file dialog: what it is asked with, and Qt's own dialog that shows it.
#include "platform/Desktop.h"

#include <QString>
#include <QStringList>

namespace vinta {

struct TSaveDialogRequest {
    QString title;
    // "Description (patterns)", the patterns split at blanks and at ";".
    QStringList filters;
    int filterIndex = 1; // counts from 1
    // Added to a typed name without one.
    QString defaultExtension;
    QString fileName;
};

class TQtSaveDialog final : public TSaveDialog {
public:
    // Modal over Parent, resizable; asks before it accepts an existing file.
    std::optional<QString> ChooseSaveName(QWidget* Parent, const TSaveDialogRequest& Request) override;
};

} // namespace vinta
