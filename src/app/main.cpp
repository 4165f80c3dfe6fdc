// VINTA: the start-up sequence of the desktop program.
#include "analysis/CommandFlow.h"
#include "app/DisplayCheck.h"
#include "app/VintaReg.h"
#include "base/Clock.h"
#include "base/Failure.h"
#include "platform/Application.h"
#include "platform/SystemDesktop.h"
#include "platform/regional/SystemRegionalSettings.h"
#include "resources/Resources.h"
#include "ui/VintaMain.h"
#include "ui/splash/VintaSplash.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdlib>
#include <iostream>
#include <memory>

int main(int argc, char** argv)
{
    using namespace vinta;
    // The settings object comes first, before the application object: a version block that
    // cannot be read ends the program before any window of its own.
    std::unique_ptr<TVintaReg> settings;
    try {
        settings = std::make_unique<TVintaReg>();
    } catch (const EFailure& failure) {
        std::cerr << failure.what() << '\n';
        return 1;
    }
    // Without a display Qt's platform would abort the program: say what is missing instead.
    if (const auto missing = MissingDisplayMessage({argv, argv + argc}, [](const char* name) { return std::getenv(name); })) {
        std::cerr << *missing << '\n';
        return 1;
    }
    VintaSettings = settings.get();

    int status = 0;
    {
        QApplication application(argc, argv);
        // The program speaks Polish whatever the locale: Qt's own dialogs and buttons too.
        QTranslator qtTexts;
        if (qtTexts.load(QStringLiteral("qtbase_pl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QApplication::installTranslator(&qtTexts);
        QApplication::setWindowIcon(ProgramIcon());
        // Lets the desktop match the windows to the program's desktop entry and its icon.
        QGuiApplication::setDesktopFileName(QStringLiteral("vinta"));
        ShowSplash(6, VintaSettings->Version);
        // No help file of the application's own: the windows carry their help themselves.
        SetApplicationHelpFile(QString());
        SetApplicationTitle(QStringLiteral("VINTA-Tarnwick"));

        // What the program does to the outside world, for the whole run, handed to the main
        // window and on to the windows it opens.
        TSystemDesktop system;
        const TDesktop desktop = system.Services();

        const TSystemClock clock;
        // A search before any folder is chosen starts at the root of the file system, which
        // stands for the current drive's root.
        const TCommandFlow flow(SystemRegionalSettings(), clock, "/");
        TFVintaMain FVintaMain(clock, flow, desktop);
        FVintaMain.show();
        status = QApplication::exec();
    }

    VintaSettings = nullptr;
    return status;
}
