#pragma once
// Our stand-in for the Windows message box called with a parameter record: the caller describes
// the box with the platform's style bits, and gets back the platform's identifier of the button
// that closed it. The box itself is drawn with Qt. The numeric values are the platform's, so
// that what the message-box unit composes can be checked as plain numbers.
#include "platform/Desktop.h"

#include <QString>

#include <cstdint>
#include <functional>

class QObject;
class QWidget;

namespace vinta {

// Button sets (the low four bits of the style).
inline constexpr std::uint32_t MB_OK = 0x0;
inline constexpr std::uint32_t MB_OKCANCEL = 0x1;
inline constexpr std::uint32_t MB_ABORTRETRYIGNORE = 0x2;
inline constexpr std::uint32_t MB_YESNOCANCEL = 0x3;
inline constexpr std::uint32_t MB_YESNO = 0x4;
inline constexpr std::uint32_t MB_RETRYCANCEL = 0x5;
inline constexpr std::uint32_t MB_TYPEMASK = 0xF;
// Icons; the same values name the sounds of the beep layer.
inline constexpr std::uint32_t MB_ICONHAND = 0x10;
inline constexpr std::uint32_t MB_ICONQUESTION = 0x20;
inline constexpr std::uint32_t MB_ICONEXCLAMATION = 0x30;
inline constexpr std::uint32_t MB_ICONASTERISK = 0x40;
inline constexpr std::uint32_t MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr std::uint32_t MB_ICONMASK = 0xF0;
// The default button, as its position less one, times 0x100.
inline constexpr std::uint32_t MB_DEFBUTTON1 = 0x000;
inline constexpr std::uint32_t MB_DEFBUTTON2 = 0x100;
inline constexpr std::uint32_t MB_DEFBUTTON3 = 0x200;
inline constexpr std::uint32_t MB_DEFBUTTON4 = 0x300;
inline constexpr std::uint32_t MB_DEFMASK = 0xF00;
// Modality and the rest.
inline constexpr std::uint32_t MB_APPLMODAL = 0x0;
inline constexpr std::uint32_t MB_HELP = 0x4000;
inline constexpr std::uint32_t MB_TOPMOST = 0x40000;

// The identifiers of the buttons, as the box answers them; 0 when no box could be shown.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr int IDCLOSE = 8;
inline constexpr int IDHELP = 9;

// Polish with the default sub-language: the box labels its buttons in Polish.
inline constexpr std::uint32_t LANG_POLISH_DEFAULT = 0x0415;

// What a help request from an open box carries to the box's help callback.
struct THelpInfo {
    std::uint32_t Size = sizeof(THelpInfo);
    std::uint32_t ContextId = 0;
};
using TMsgBoxCallback = std::function<void(const THelpInfo& info)>;

// The record that describes one box.
struct TMsgBoxParams {
    std::uint32_t Size = sizeof(TMsgBoxParams);
    // The window the box belongs to and is centred over; none: the screen.
    QWidget* Owner = nullptr;
    // The program the box belongs to (the application object).
    QObject* Instance = nullptr;
    // May hold line breaks as CR LF.
    QString Text;
    QString Caption;
    std::uint32_t Style = 0;
    // A picture of the caller's own instead of the style's icon: not used, always empty.
    QString IconName;
    // Handed to Callback when the user presses Help.
    std::uint32_t ContextHelpId = 0;
    TMsgBoxCallback Callback;
    std::uint32_t LanguageId = 0;
};

// The box drawn with Qt.
class TQtMessageBoxes final : public TMessageBoxes {
public:
    // Shows the box described by Params, application-modal, and returns when the user has
    // closed it: the identifier of the button that closed it, or 0 where no box could be shown
    // (no application object with windows, or a button set the box does not know).
    int MessageBoxIndirect(const TMsgBoxParams& Params) override;
};

} // namespace vinta
