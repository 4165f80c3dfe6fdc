#include "platform/Application.h"

#include "platform/Desktop.h"
#include "platform/HtmlHelp.h"

#include <QApplication>

namespace vinta {
namespace {

QString& Title()
{
    static QString title;
    return title;
}

QString& HelpFile()
{
    static QString file;
    return file;
}

} // namespace

QString ApplicationTitle()
{
    return Title();
}

void SetApplicationTitle(const QString& title)
{
    Title() = title;
}

QString ApplicationHelpFile()
{
    return HelpFile();
}

void SetApplicationHelpFile(const QString& file)
{
    HelpFile() = file;
}

void ApplicationHelpContext(THelpViewer& Viewer, std::int32_t Context)
{
    if (HelpFile().isEmpty())
        return;
    // The viewer takes the topic as the platform's unsigned 32-bit value.
    Viewer.HtmlHelpA(QApplication::activeWindow(), HelpFile(), HH_HELP_CONTEXT,
        static_cast<std::uintptr_t>(static_cast<std::uint32_t>(Context)));
}

} // namespace vinta
