#include "lib/TwBoxes.h"

#include "base/Failure.h"
#include "platform/Application.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>

#include <cstddef>

namespace vinta {
namespace {

// A busy cursor left by a long command would show over the box: while the box is open the
// cursor is the default one, and whatever was set before comes back when the call ends.
class TDefaultCursor {
public:
    TDefaultCursor()
        : pushed_(QGuiApplication::overrideCursor() != nullptr)
    {
        if (pushed_)
            QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    }
    ~TDefaultCursor()
    {
        if (pushed_)
            QGuiApplication::restoreOverrideCursor();
    }
    TDefaultCursor(const TDefaultCursor&) = delete;
    TDefaultCursor& operator=(const TDefaultCursor&) = delete;

private:
    bool pushed_;
};

struct TKindLook {
    const char* title; // nullptr: the application title
    std::uint32_t icon;
    std::uint32_t sound;
};

// The warning and the confirmation play another sound than their icon's, as they always have.
TKindLook KindLook(TBoxKind kind)
{
    switch (kind) {
    case bkWarning: return {"Ostrzeżenie", MB_ICONEXCLAMATION, MB_ICONASTERISK};
    case bkError: return {"Błąd", MB_ICONHAND, MB_ICONHAND};
    case bkInformation: return {"Informacja", MB_ICONINFORMATION, MB_OK};
    case bkConfirmation: return {"Potwierdzenie", MB_ICONQUESTION, MB_ICONEXCLAMATION};
    default: return {nullptr, 0, MB_OK};
    }
}

std::uint32_t SetStyle(TBoxButtons buttons)
{
    switch (buttons) {
    case bsOk: return MB_OK;
    case bsOkCancel: return MB_OKCANCEL;
    case bsYesNo: return MB_YESNO;
    case bsYesNoCancel: return MB_YESNOCANCEL;
    case bsRetryCancel: return MB_RETRYCANCEL;
    case bsAbortRetryIgnore: return MB_ABORTRETRYIGNORE;
    }
    throw ERangeError();
}

std::uint32_t DefaultButtonStyle(TBoxButtons buttons, TBoxButton defaultButton)
{
    if (std::size_t{buttons} >= DefaultButtonTable.size() || std::size_t{defaultButton} >= DefaultButtonTable[0].size())
        throw ERangeError();
    return (DefaultButtonTable[buttons][defaultButton] - 1u) * 0x100u;
}

} // namespace

TBoxButton ShowMessageBox(const TDesktop& Desktop, const QString& Text, TBoxKind Kind, TBoxButtons Buttons,
    TBoxButton DefaultButton, std::int32_t HelpContext, bool Beep)
{
    const TDefaultCursor cursor;
    const TKindLook look = KindLook(Kind);
    const std::uint32_t style = look.icon | MB_APPLMODAL | MB_TOPMOST | SetStyle(Buttons)
        | (HelpContext != 0 ? MB_HELP : 0u) | DefaultButtonStyle(Buttons, DefaultButton);

    TMsgBoxParams params;
    params.Owner = QApplication::activeWindow();
    params.Instance = QCoreApplication::instance();
    params.Text = Text;
    params.Caption = look.title != nullptr ? QString::fromUtf8(look.title) : ApplicationTitle();
    params.Style = style;
    // The record holds the topic unsigned.
    if (HelpContext < 0)
        throw ERangeError();
    params.ContextHelpId = static_cast<std::uint32_t>(HelpContext);
    params.Callback = [Desktop](const THelpInfo& HelpInfo) { BoxHelpCallback(Desktop, HelpInfo); };
    params.LanguageId = LANG_POLISH_DEFAULT;

    if (Beep)
        Desktop.Sounds.MessageBeep(look.sound);
    const int answer = Desktop.MessageBoxes.MessageBoxIndirect(params);
    return answer >= IDOK && answer <= IDHELP ? static_cast<TBoxButton>(answer - 1) : bbOk;
}

void ShowErrorBox(const TDesktop& Desktop, const QString& Text, std::int32_t HelpContext)
{
    ShowMessageBox(Desktop, Text, bkError, bsOk, bbOk, HelpContext, false);
}

void BoxHelpCallback(const TDesktop& Desktop, const THelpInfo& HelpInfo)
{
    ApplicationHelpContext(Desktop.HelpViewer, static_cast<std::int32_t>(HelpInfo.ContextId));
}

} // namespace vinta
