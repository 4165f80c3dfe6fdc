#include "ui/ErrorReport.h"

#include "base/Failure.h"
#include "platform/ApplicationTitle.h"

#include <QMessageBox>

#include <exception>

namespace vinta {
namespace {

TErrorReportSink& Sink()
{
    static TErrorReportSink sink;
    return sink;
}

} // namespace

void SetErrorReportSink(TErrorReportSink sink)
{
    Sink() = std::move(sink);
}

void ShowErrorReport(QWidget* parent, const QString& message)
{
    const QString text = QString::fromStdString(ErrorReportText(message.toStdString()));
    if (Sink()) {
        Sink()(ApplicationTitle(), text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void RunReportingFailures(QWidget* parent, const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& failure) {
        // Failures of the core carry their exact message; anything else (memory, a fault of
        // ours) is reported the same way rather than ending the program.
        ShowErrorReport(parent, QString::fromUtf8(failure.what()));
    }
}

} // namespace vinta
