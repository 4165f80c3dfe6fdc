#include "platform/SaveDialog.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QRegularExpression>

namespace vinta {
namespace {

// The patterns of a filter as the file system model takes them: the text in its last
// parentheses, split at blanks and at ";" (Qt splits at blanks only).
QStringList FilterPatterns(const QString& filter)
{
    const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
    const qsizetype close = filter.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < open)
        return {filter};
    return filter.mid(open + 1, close - open - 1).split(QRegularExpression(QStringLiteral("[ ;]")), Qt::SkipEmptyParts);
}

} // namespace

std::optional<QString> TQtSaveDialog::ChooseSaveName(QWidget* Parent, const TSaveDialogRequest& Request)
{
    QFileDialog dialog(Parent, Request.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setSizeGripEnabled(true);
    dialog.setNameFilters(Request.filters);
    dialog.setDefaultSuffix(Request.defaultExtension);
    auto* model = dialog.findChild<QFileSystemModel*>();
    // The model hears of the chosen filter after the dialog has set Qt's reading of it.
    const auto usePatterns = [&](const QString& filter) {
        if (model)
            model->setNameFilters(FilterPatterns(filter));
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, usePatterns);
    const int index = Request.filterIndex - 1;
    if (index >= 0 && index < Request.filters.size()) {
        dialog.selectNameFilter(Request.filters[index]);
        usePatterns(Request.filters[index]);
    }
    dialog.selectFile(Request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace vinta
