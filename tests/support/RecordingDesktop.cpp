#include "support/RecordingDesktop.h"

#include "base/Failure.h"

namespace vinta::test {

TDesktop TRecordingDesktop::Services()
{
    return TDesktop{*this, *this, *this, *this, *this, *this};
}

std::optional<QString> TRecordingDesktop::ChooseFolder(QWidget* /*Parent*/, const QString& StartFolder)
{
    FolderStarts << StartFolder;
    Events << QStringLiteral("folder ") + StartFolder;
    return FolderAnswer;
}

std::optional<QString> TRecordingDesktop::ChooseSaveName(QWidget* /*Parent*/, const TSaveDialogRequest& Request)
{
    SaveRequests.push_back(Request);
    Events << QStringLiteral("save ") + Request.fileName;
    return SaveAnswer;
}

int TRecordingDesktop::MessageBoxIndirect(const TMsgBoxParams& Params)
{
    Boxes.push_back(Params);
    Events << QStringLiteral("box ") + Params.Caption + QLatin1Char('|') + Params.Text;
    return AnswerBox ? AnswerBox(Params) : realBoxes_.MessageBoxIndirect(Params);
}

void TRecordingDesktop::MessageBeep(std::uint32_t Type)
{
    Beeps.push_back(Type);
    Events << QStringLiteral("beep %1").arg(Type);
}

void TRecordingDesktop::Open(const QString& Target)
{
    Opened << Target;
    Events << QStringLiteral("open ") + Target;
    if (OpenFailure)
        throw EFailure(OpenFailure->toStdString());
}

qint64 TRecordingDesktop::HtmlHelpA(QWidget* Caller, const QString& File, unsigned Command, std::uintptr_t Data)
{
    HelpCalls.push_back({Caller, File, Command, Data});
    Events << QStringLiteral("help %1 %2 %3").arg(Command).arg(File).arg(static_cast<quint64>(Data));
    return 0;
}

} // namespace vinta::test
