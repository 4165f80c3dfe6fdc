#include "ui/FormHelp.h"

#include "lib/TwChmHelp.h"
#include "platform/FormKeys.h"
#include "ui/ErrorReport.h"

#include <QWidget>

namespace vinta {

void HookHelp(QWidget* form, const TDesktop& desktop, TTwChmHelp*& help)
{
    help = new TTwChmHelp(form, desktop.HelpViewer);
    help->setObjectName(QStringLiteral("TwChmHelp"));
    help->HelpFile = QStringLiteral("Vinta.chm");
    help->FormLoaded();
    if (TFormKeys* keys = TFormKeys::Of(form))
        keys->RunHandler = [desktop, form](const std::function<void()>& handler) {
            RunReportingFailures(desktop, form, handler);
        };
}

} // namespace vinta
