#include "platform/WindowFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace vinta {
namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

void WriteMotifHints(xcb_connection_t* connection, xcb_window_t window, const TMotifHints& hints)
{
    const xcb_atom_t atom = Atom(connection, "_MOTIF_WM_HINTS");
    if (atom == XCB_ATOM_NONE)
        return;
    // flags, functions, decorations, input mode, status
    const std::array<std::uint32_t, 5> record = {hints.Flags, hints.Functions, hints.Decorations, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom, atom, 32, record.size(), record.data());
    xcb_flush(connection);
}

// Writes the hints as the form is shown: Qt has made its window and written its own hints by
// then, and maps the window only after the show event.
class TFrameHintsWriter final : public QObject {
public:
    explicit TFrameHintsWriter(QWidget& form) : QObject(&form), form_(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &form_ && event->type() == QEvent::Show && form_.isWindow()) {
            const auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
            if (x11 != nullptr && x11->connection() != nullptr && form_.internalWinId() != 0) {
                const bool fixedSize = form_.minimumSize() == form_.maximumSize();
                WriteMotifHints(x11->connection(), static_cast<xcb_window_t>(form_.internalWinId()),
                    MotifHintsFor(form_.windowFlags(), fixedSize));
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& form_;
};

} // namespace

TMotifHints MotifHintsFor(Qt::WindowFlags flags, bool fixedSize)
{
    const Qt::WindowType type = static_cast<Qt::WindowType>(int(flags & Qt::WindowType_Mask));
    TMotifHints hints;
    hints.Flags = MWM_HINTS_FUNCTIONS | MWM_HINTS_DECORATIONS;
    if (flags.testFlag(Qt::FramelessWindowHint) || type == Qt::SplashScreen || type == Qt::Popup || type == Qt::ToolTip)
        return hints;
    hints.Functions = MWM_FUNC_MOVE;
    hints.Decorations = MWM_DECOR_BORDER | MWM_DECOR_TITLE;
    if (!fixedSize) {
        hints.Functions |= MWM_FUNC_RESIZE;
        hints.Decorations |= MWM_DECOR_RESIZEH;
    }
    if (flags.testFlag(Qt::WindowSystemMenuHint))
        hints.Decorations |= MWM_DECOR_MENU;
    if (flags.testFlag(Qt::WindowMinimizeButtonHint)) {
        hints.Functions |= MWM_FUNC_MINIMIZE;
        hints.Decorations |= MWM_DECOR_MINIMIZE;
    }
    if (flags.testFlag(Qt::WindowMaximizeButtonHint) && !fixedSize) {
        hints.Functions |= MWM_FUNC_MAXIMIZE;
        hints.Decorations |= MWM_DECOR_MAXIMIZE;
    }
    if (flags.testFlag(Qt::WindowCloseButtonHint))
        hints.Functions |= MWM_FUNC_CLOSE;
    return hints;
}

void KeepFrameHints(QWidget& form)
{
    form.installEventFilter(new TFrameHintsWriter(form));
}

} // namespace vinta
