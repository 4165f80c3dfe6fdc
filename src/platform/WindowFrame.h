#pragma once
// The frame that the window manager draws round a form. A form asks for its frame through Qt's
// window flags; on X11 Qt passes them on as Motif hints (_MOTIF_WM_HINTS) that leave window
// managers free to draw every button: a caption-only frame is written without its decorations
// field, and a fixed-size dialog still offers resizing. KeepFrameHints writes instead the hints
// that follow from the flags and the form's fixed size, right before the form is mapped, so
// that the window manager draws only what the flags name. The window's type
// (_NET_WM_WINDOW_TYPE) and its size hints stay Qt's; the actions that the window manager then
// allows are its own (_NET_WM_ALLOWED_ACTIONS).
#include <QtGlobal>
#include <Qt>

#include <cstdint>

class QWidget;

namespace vinta {

// Motif's hint record, the fields that window managers read; the values are Motif's.
inline constexpr std::uint32_t MWM_HINTS_FUNCTIONS = 1U << 0;
inline constexpr std::uint32_t MWM_HINTS_DECORATIONS = 1U << 1;

inline constexpr std::uint32_t MWM_FUNC_ALL = 1U << 0;
inline constexpr std::uint32_t MWM_FUNC_RESIZE = 1U << 1;
inline constexpr std::uint32_t MWM_FUNC_MOVE = 1U << 2;
inline constexpr std::uint32_t MWM_FUNC_MINIMIZE = 1U << 3;
inline constexpr std::uint32_t MWM_FUNC_MAXIMIZE = 1U << 4;
inline constexpr std::uint32_t MWM_FUNC_CLOSE = 1U << 5;

inline constexpr std::uint32_t MWM_DECOR_ALL = 1U << 0;
inline constexpr std::uint32_t MWM_DECOR_BORDER = 1U << 1;
inline constexpr std::uint32_t MWM_DECOR_RESIZEH = 1U << 2;
inline constexpr std::uint32_t MWM_DECOR_TITLE = 1U << 3;
inline constexpr std::uint32_t MWM_DECOR_MENU = 1U << 4;
inline constexpr std::uint32_t MWM_DECOR_MINIMIZE = 1U << 5;
inline constexpr std::uint32_t MWM_DECOR_MAXIMIZE = 1U << 6;

struct TMotifHints {
    std::uint32_t Flags = 0;
    std::uint32_t Functions = 0;
    std::uint32_t Decorations = 0;

    friend bool operator==(const TMotifHints&, const TMotifHints&) = default;
};

// The hints that a form's window flags ask for (the flags as the form holds them, after Qt has
// completed them). A frameless window or a splash has no decorations and offers the user
// nothing to do with it; otherwise the frame has a border and a caption, a window menu where
// the flags name the system menu, a close box, a minimise and a maximise button each where its
// flag is set; a form of fixed size can neither be resized nor maximised.
TMotifHints MotifHintsFor(Qt::WindowFlags flags, bool fixedSize);

// From now on, each time the form is shown on X11, writes MotifHintsFor its flags and its size
// (fixed where its smallest and largest sizes are one) to its window before the window manager
// sees it. Elsewhere (Wayland, no display) it does nothing: a Wayland compositor draws frames by
// its own rules.
void KeepFrameHints(QWidget& form);

} // namespace vinta
