#include "ui/ErrorReport.h"

#include "base/Failure.h"
#include "platform/Application.h"
#include "platform/MessageBoxLayer.h"

#include <QCoreApplication>

#include <exception>

namespace vinta {

void ShowErrorReport(const TDesktop& Desktop, QWidget* parent, const QString& message)
{
    TMsgBoxParams params;
    params.Owner = parent;
    params.Instance = QCoreApplication::instance();
    params.Text = QString::fromStdString(ErrorReportText(message.toStdString()));
    params.Caption = ApplicationTitle();
    params.Style = MB_ICONHAND | MB_OK;
    params.LanguageId = LANG_POLISH_DEFAULT;
    Desktop.MessageBoxes.MessageBoxIndirect(params);
}

void RunReportingFailures(const TDesktop& Desktop, QWidget* parent, const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& failure) {
        // Failures of the core carry their exact message; anything else (memory, a fault of
        // ours) is reported the same way rather than ending the program.
        ShowErrorReport(Desktop, parent, QString::fromUtf8(failure.what()));
    }
}

} // namespace vinta
