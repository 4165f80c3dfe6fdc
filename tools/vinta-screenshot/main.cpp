// Renders the main window after a search and an analysis of a folder, to a PNG, without a
// display: the picture of the README.
//
// Usage: vinta-screenshot FOLDER OUT.png
// The dates are 01.01.2024 and 31.01.2024 as a user types them (each stands for 00:00 of its
// day), the window the README has a newcomer set for the sample that the build lays out.
#include "analysis/CommandFlow.h"
#include "base/Clock.h"
#include "platform/Application.h"
#include "platform/SystemDesktop.h"
#include "platform/regional/SystemRegionalSettings.h"
#include "ui/VintaMain.h"
#include "ui/widgets/DateEdit.h"

#include <QApplication>
#include <QPixmap>

#include <cstdio>

namespace {

// The folder dialog answered with the folder named on the command line.
class TGivenFolder final : public vinta::TFolderDialog {
public:
    explicit TGivenFolder(QString folder) : folder_(std::move(folder)) {}
    std::optional<QString> ChooseFolder(QWidget*, const QString&) override { return folder_; }

private:
    QString folder_;
};

} // namespace

int main(int argc, char** argv)
{
    using namespace vinta;
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: vinta-screenshot FOLDER OUT.png\n");
        return 2;
    }
    SetApplicationTitle(QStringLiteral("VINTA-Tarnwick"));
    // The folder as given, so that a relative one shows no path of the machine it ran on.
    TGivenFolder folderDialog(QString::fromLocal8Bit(argv[1]));
    TSystemDesktop system;
    const TDesktop desktop = system.Services(folderDialog);
    const TSystemClock clock;
    const TCommandFlow flow(SystemRegionalSettings(), clock, "/");
    TFVintaMain window(clock, flow, desktop);
    window.findChild<TDateEdit*>("edDateBeg")->SetValue(EncodeDate(2024, 1, 1));
    window.findChild<TDateEdit*>("edDateEnd")->SetValue(EncodeDate(2024, 1, 31));
    window.resize(980, 560);
    window.show();
    window.ChooseFolder();
    window.SearchFiles();
    window.AnalyzeFiles();
    QApplication::processEvents();
    if (!window.grab().save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "vinta-screenshot: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
