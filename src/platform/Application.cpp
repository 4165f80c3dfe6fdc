#include "platform/ApplicationTitle.h"

namespace vinta {
namespace {

QString& Title()
{
    static QString title;
    return title;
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

} // namespace vinta
