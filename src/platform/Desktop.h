#pragma once
// What the desktop program does to the world outside it, one small interface per facility:
// the folder and save dialogs, the message box, the event sounds, the shell's opener and the
// help viewer. main creates the real ones once and hands them on in a TDesktop; every window
// and component reaches the outside world only through what it is given.
#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <optional>

class QWidget;

namespace vinta {

struct TMsgBoxParams;
struct TSaveDialogRequest;

// The folder browse dialog, opened at StartFolder (empty: where the dialog opens by itself).
class TFolderDialog {
public:
    virtual ~TFolderDialog() = default;
    // The chosen folder; nothing when the user cancels.
    virtual std::optional<QString> ChooseFolder(QWidget* Parent, const QString& StartFolder) = 0;
};

// The save-file dialog.
class TSaveDialog {
public:
    virtual ~TSaveDialog() = default;
    // The full name of the file the user confirmed; nothing when the user cancels.
    virtual std::optional<QString> ChooseSaveName(QWidget* Parent, const TSaveDialogRequest& Request) = 0;
};

// The platform's message box called with a parameter record (MessageBoxIndirect).
class TMessageBoxes {
public:
    virtual ~TMessageBoxes() = default;
    // Returns when the user has closed the box: the identifier of the button that closed it,
    // 0 where no box could be shown.
    virtual int MessageBoxIndirect(const TMsgBoxParams& Params) = 0;
};

// The system's event sounds (MessageBeep).
class TSounds {
public:
    virtual ~TSounds() = default;
    // Starts the sound of a sound type (0, 0x10, 0x30, 0x40) and returns at once.
    virtual void MessageBeep(std::uint32_t Type) = 0;
};

// The shell's "open": a file or web address handed to the application the user has chosen
// for it, without waiting for it.
class TShellOpener {
public:
    virtual ~TShellOpener() = default;
    // Raises EFailure with the system's reason where the request cannot be made.
    virtual void Open(const QString& Target) = 0;
};

// The help viewer of compiled help files (HtmlHelpA); the commands are in HtmlHelp.h.
class THelpViewer {
public:
    virtual ~THelpViewer() = default;
    // Answers the started viewer's process id, 0 where none was started.
    virtual qint64 HtmlHelpA(QWidget* Caller, const QString& File, unsigned Command, std::uintptr_t Data) = 0;
};

// The services as main fills them; they outlive every window that is given them.
struct TDesktop {
    TFolderDialog& FolderDialog;
    TSaveDialog& SaveDialog;
    TMessageBoxes& MessageBoxes;
    TSounds& Sounds;
    TShellOpener& Opener;
    THelpViewer& HelpViewer;
};

} // namespace vinta
