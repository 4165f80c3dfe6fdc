#pragma once
// The desktop that the widget suites hand in: it answers the folder and save dialogs as the test
// has scripted them, records every message box, beep, open request and help-viewer call in the
// order they came, and shows a real message box, for the test to drive, unless the test answers
// boxes itself.
#include "platform/Desktop.h"
#include "platform/MessageBoxLayer.h"
#include "platform/SaveDialog.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace vinta::test {

struct THelpCall {
    QWidget* Caller = nullptr;
    QString File;
    unsigned Command = 0;
    std::uintptr_t Data = 0;
};

class TRecordingDesktop final : public TFolderDialog,
                                public TSaveDialog,
                                public TMessageBoxes,
                                public TSounds,
                                public TShellOpener,
                                public THelpViewer {
public:
    // The services to hand in, all of them this double.
    TDesktop Services();

    // The folder dialog's answer at every opening; nothing: the user cancels.
    std::optional<QString> FolderAnswer;
    QStringList FolderStarts;

    // The save dialog's answer at every opening; nothing: the user cancels.
    std::optional<QString> SaveAnswer;
    std::vector<TSaveDialogRequest> SaveRequests;

    // Every box asked for. AnswerBox, where set, answers a box without showing it; otherwise the
    // real box shows.
    std::vector<TMsgBoxParams> Boxes;
    std::function<int(const TMsgBoxParams& params)> AnswerBox;

    std::vector<std::uint32_t> Beeps;

    // Every target of an open request; where OpenFailure is set, the request fails with it as
    // the system's reason.
    QStringList Opened;
    std::optional<QString> OpenFailure;

    std::vector<THelpCall> HelpCalls;

    // Everything above in the order it came: "folder START", "save FILENAME", "box
    // CAPTION|TEXT", "beep TYPE", "open TARGET", "help COMMAND FILE DATA"; a test may add
    // entries of its own.
    QStringList Events;

    std::optional<QString> ChooseFolder(QWidget* Parent, const QString& StartFolder) override;
    std::optional<QString> ChooseSaveName(QWidget* Parent, const TSaveDialogRequest& Request) override;
    int MessageBoxIndirect(const TMsgBoxParams& Params) override;
    void MessageBeep(std::uint32_t Type) override;
    void Open(const QString& Target) override;
    qint64 HtmlHelpA(QWidget* Caller, const QString& File, unsigned Command, std::uintptr_t Data) override;

private:
    TQtMessageBoxes realBoxes_;
};

} // namespace vinta::test
