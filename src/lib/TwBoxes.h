#pragma once
// The one place where the program puts a modal message in front of the user: a box with the
// title, icon and sound of its kind, a set of buttons, a default button, an optional help topic
// and an optional sound, answering the button that closed it.
#include "platform/Desktop.h"
#include "platform/MessageBoxLayer.h"

#include <QString>

#include <array>
#include <cstdint>

namespace vinta {

// The kind of message. Every value from 4 up is a custom box: the application title, no icon.
enum TBoxKind : std::uint8_t { bkWarning, bkError, bkInformation, bkConfirmation, bkCustom };

// The set of buttons, named left to right.
enum TBoxButtons : std::uint8_t { bsOk, bsOkCancel, bsYesNo, bsYesNoCancel, bsRetryCancel, bsAbortRetryIgnore };

// One button: the default button asked for and the button that closed the box. Each value is
// the box's button identifier less one.
enum TBoxButton : std::uint8_t { bbOk, bbCancel, bbAbort, bbRetry, bbIgnore, bbYes, bbNo, bbClose, bbHelp };

// The position, from 1 at the left, of each button (column) in each set (row); Help counts after
// the set's own buttons, and a button that the set lacks gives 1, the first button.
inline constexpr std::array<std::array<std::uint8_t, 9>, 6> DefaultButtonTable = {{
    //  OK Cancel Abort Retry Ignore Yes No Close Help
    {{1, 1, 1, 1, 1, 1, 1, 1, 2}}, // bsOk
    {{1, 2, 1, 1, 1, 1, 1, 1, 3}}, // bsOkCancel
    {{1, 1, 1, 1, 1, 1, 2, 1, 3}}, // bsYesNo
    {{1, 3, 1, 1, 1, 1, 2, 1, 4}}, // bsYesNoCancel
    {{1, 2, 1, 1, 1, 1, 1, 1, 3}}, // bsRetryCancel
    {{1, 1, 1, 2, 3, 1, 1, 1, 4}}, // bsAbortRetryIgnore
}};

// Each routine reaches the box, the sound and the help viewer through Desktop.

// Shows the box and returns when the user has closed it, with the button that closed it (bbOk
// where no box could be shown). HelpContext 0: no Help button; a topic number adds one. Beep:
// the kind's sound just before the box. The application-wide cursor shows as the default
// cursor while the box is open and is restored afterwards, also when the call fails. A negative
// HelpContext, a Buttons above bsAbortRetryIgnore or a DefaultButton above bbHelp raise
// ERangeError before any sound or box.
TBoxButton ShowMessageBox(const TDesktop& Desktop, const QString& Text, TBoxKind Kind, TBoxButtons Buttons,
    TBoxButton DefaultButton, std::int32_t HelpContext, bool Beep);

// An error with one OK button and no sound.
void ShowErrorBox(const TDesktop& Desktop, const QString& Text, std::int32_t HelpContext);

// The help handler of every box: passes the box's help topic to the application's context-help
// request and leaves the box open.
void BoxHelpCallback(const TDesktop& Desktop, const THelpInfo& HelpInfo);

} // namespace vinta
