#include "lib/TwChmHelp.h"

#include "base/Failure.h"
#include "platform/HtmlHelp.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace vinta {

TTwChmHelp::TTwChmHelp(QObject* Owner, THelpViewer& viewer) : QObject(Owner), Viewer(viewer) {}

TTwChmHelp::~TTwChmHelp()
{
    Viewer.HtmlHelpA(nullptr, HelpPath, HH_CLOSE_ALL, 0);
}

// A form is a top-level widget.
QWidget* TTwChmHelp::OwnerForm() const
{
    auto* form = qobject_cast<QWidget*>(parent());
    return form && form->isWindow() ? form : nullptr;
}

// The window that help requests name as their caller: the top of the owner form's chain of
// windows, the main window for a dialog that it opened.
QWidget* TTwChmHelp::ApplicationWindow() const
{
    QWidget* window = OwnerForm();
    while (window && window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}

void TTwChmHelp::FormLoaded()
{
    QWidget* form = OwnerForm();
    TFormKeys* keys = TFormKeys::Of(form);
    if (!keys)
        throw EInvalidCast();
    SavedKeyDown = keys->OnKeyDown;
    // The handler outlives the component only when the component is destroyed apart from its
    // form; the form's keys then go on unhandled.
    keys->OnKeyDown = [self = QPointer<TTwChmHelp>(this)](QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) {
        if (self)
            self->HelpKeyDown(Sender, Key, Shift);
    };
    keys->KeyPreview = true;
    HelpPath = QCoreApplication::applicationDirPath() + QLatin1Char('/') + HelpFile;
}

void TTwChmHelp::HelpKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    if (Key == VK_F1 && (Shift & kShiftState) == Qt::NoModifier) {
        QWidget* form = OwnerForm();
        std::int32_t topic = 0;
        if (QWidget* active = form ? form->focusWidget() : nullptr) {
            topic = HelpContext(active);
            if (topic == 0) {
                if (auto* owner = qobject_cast<QWidget*>(ComponentOwner(active)))
                    topic = HelpContext(owner);
            }
        }
        if (topic == 0)
            topic = HelpContext(form);
        if (!HelpFile.isEmpty()) {
            if (topic < 0)
                throw ERangeError();
            Viewer.HtmlHelpA(ApplicationWindow(), HelpPath, HH_HELP_CONTEXT, static_cast<std::uintptr_t>(topic));
        }
        Key = 0;
    }
    if (SavedKeyDown)
        SavedKeyDown(Sender, Key, Shift);
}

void TTwChmHelp::ShowContents()
{
    Viewer.HtmlHelpA(ApplicationWindow(), HelpPath, HH_DISPLAY_TOC, 0);
}

void TTwChmHelp::ShowIndex()
{
    Viewer.HtmlHelpA(ApplicationWindow(), HelpFile, HH_DISPLAY_INDEX, 0);
}

} // namespace vinta
