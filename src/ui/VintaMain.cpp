#include "ui/VintaMain.h"

#include "analysis/FilesInTurn.h"
#include "export/ExportName.h"
#include "lib/TwChmHelp.h"
#include "ui/ErrorReport.h"
#include "ui/FormHelp.h"
#include "ui/TableModel.h"
#include "ui/VintaExpGrid.h"
#include "ui/about/VintaAbout.h"
#include "ui/about/VintaLicence.h"
#include "ui/widgets/GridView.h"
#include "ui_VintaMain.h"

#include <QApplication>
#include <QFile>

namespace vinta {
namespace {

// The busy cursor for a command that makes the user wait, restored also when it fails.
class TBusyCursor {
public:
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

// Money green, the colour of the folder strip.
const QColor kMoneyGreen(192, 220, 192);

} // namespace

TFVintaMain::TFVintaMain(const TClock& clock, const TCommandFlow& flow, const TDesktop& desktop, QWidget* parent)
    : QMainWindow(parent),
      ui(std::make_unique<Ui::TFVintaMain>()),
      clock_(clock),
      flow_(flow),
      desktop_(desktop)
{
    ui->setupUi(this);
    initialCaption_ = windowTitle();
    ui->edDateBeg->UseClock(clock_);
    ui->edDateEnd->UseClock(clock_);

    QPalette folderPalette = ui->lbFolder->palette();
    folderPalette.setColor(QPalette::Window, kMoneyGreen);
    ui->lbFolder->setPalette(folderPalette);
    // The splitter in the desktop colour.
    QPalette splitterPalette = ui->cxSplitter1->palette();
    splitterPalette.setColor(QPalette::Window, palette().color(QPalette::Window));
    ui->cxSplitter1->setPalette(splitterPalette);
    ui->cxSplitter1->setAutoFillBackground(true);
    ui->cxSplitter1->setStretchFactor(0, 0);
    ui->cxSplitter1->setStretchFactor(1, 1);
    ui->cxSplitter1->setSizes({256, 10000});

    filesModel_ = new TTableModel(FileList, flow_.Settings(), this);
    totalsModel_ = new TTableModel(DepartmentTotals, flow_.Settings(), this);
    // Each view shows its table through a filter of its own.
    ui->cxFilesTableView->setModel(filesModel_);
    ui->cxGridSumTableView->setModel(totalsModel_);
    ui->cxFilesTableView->setColumnHidden(cxFilesTableViewColumn_FOLDER, true);
    ui->cxGridSumTableView->SetColumnProportions({240, 109});

    ConnectHandlers();
    HookHelp(this, desktop_, TwChmHelp);
    FormCreate();
}

TFVintaMain::~TFVintaMain()
{
    // The models observe the tables, which are members and go before the window's children do:
    // the models go first.
    delete filesModel_;
    delete totalsModel_;
}

void TFVintaMain::ConnectHandlers()
{
    // Every handler runs under the application's error report.
    const auto on = [this](auto* sender, auto signal, void (TFVintaMain::*handler)()) {
        connect(sender, signal, this, [this, handler] {
            RunReportingFailures(desktop_, this, [this, handler] { (this->*handler)(); });
        });
    };
    on(ui->Button1, &QPushButton::clicked, &TFVintaMain::Button1Click);
    on(ui->Button2, &QPushButton::clicked, &TFVintaMain::Button2Click);
    on(ui->Button3, &QPushButton::clicked, &TFVintaMain::Button3Click);
    on(ui->Button4, &QPushButton::clicked, &TFVintaMain::Button4Click);
    on(ui->Button5, &QPushButton::clicked, &TFVintaMain::Button5Click);
    on(ui->Button6, &QPushButton::clicked, &TFVintaMain::Button6Click);
    on(ui->WybrfolderuzkopiE1, &QAction::triggered, &TFVintaMain::WybrfolderuzkopiE1Click);
    on(ui->Wyszukiwanieplikw1, &QAction::triggered, &TFVintaMain::Wyszukiwanieplikw1Click);
    on(ui->Analizaplikw1, &QAction::triggered, &TFVintaMain::Analizaplikw1Click);
    on(ui->Eksporttwynikw1, &QAction::triggered, &TFVintaMain::Eksporttwynikw1Click);
    on(ui->Zamknij1, &QAction::triggered, &TFVintaMain::Zamknij1Click);
    on(ui->Oprogramie2, &QAction::triggered, &TFVintaMain::Oprogramie2Click);
    on(ui->ematypomocy1, &QAction::triggered, &TFVintaMain::ematypomocy1Click);
    on(ui->Indekspomocy1, &QAction::triggered, &TFVintaMain::Indekspomocy1Click);
}

// The default date window is the whole previous calendar month; the end keeps the last
// millisecond of its day.
void TFVintaMain::FormCreate()
{
    const TDateWindow window = TDateWindow::PreviousMonth(clock_.Now());
    ui->edDateBeg->SetValue(window.begin);
    ui->edDateEnd->SetValue(window.end);
}

void TFVintaMain::Button1Click() { ChooseFolder(); }
void TFVintaMain::WybrfolderuzkopiE1Click() { ChooseFolder(); }
void TFVintaMain::Button2Click() { SearchFiles(); }
void TFVintaMain::Wyszukiwanieplikw1Click() { SearchFiles(); }
void TFVintaMain::Button3Click() { AnalyzeFiles(); }
void TFVintaMain::Analizaplikw1Click() { AnalyzeFiles(); }
void TFVintaMain::Button4Click() { ExportResults(); }
void TFVintaMain::Eksporttwynikw1Click() { ExportResults(); }
void TFVintaMain::Button5Click() { ShowLicence(this); }
void TFVintaMain::Button6Click() { EndProgram(); }
void TFVintaMain::Zamknij1Click() { EndProgram(); }
void TFVintaMain::Oprogramie2Click() { ShowAbout(desktop_); }
void TFVintaMain::ematypomocy1Click() { TwChmHelp->ShowContents(); }
void TFVintaMain::Indekspomocy1Click() { TwChmHelp->ShowIndex(); }

TDateWindow TFVintaMain::DateWindow() const
{
    return TDateWindow{ui->edDateBeg->Value(), ui->edDateEnd->Value()};
}

void TFVintaMain::ChooseFolder()
{
    const std::optional<QString> chosen =
        desktop_.FolderDialog.ChooseFolder(this, QFile::decodeName(SelectedFolder.c_str()));
    if (!chosen)
        return;
    FileList.ResizeRecords(0);
    DepartmentTotals.ResizeRecords(0);
    setWindowTitle(initialCaption_ + " [" + *chosen + "]");
    SelectedFolder = QFile::encodeName(*chosen).toStdString();
    ui->lbFolder->setText("Folder: " + QFile::decodeName(SelectedFolder.c_str()));
}

void TFVintaMain::SearchFiles()
{
    const TBusyCursor busy;
    flow_.SearchFiles(SelectedFolder, DateWindow(), FileList, DepartmentTotals);
}

void TFVintaMain::AnalyzeFiles()
{
    const TBusyCursor busy;
    // Each file read when its turn comes: the window does everything on its one thread.
    TFilesInTurn inTurn;
    flow_.AnalyzeFiles(DateWindow(), FileList, DepartmentTotals, inTurn);
}

void TFVintaMain::ExportResults()
{
    // Owned by the main window, and destroyed when it closes, also when an error escapes it.
    const std::unique_ptr<TFVintaExpGrid> FVintaExpGrid = std::make_unique<TFVintaExpGrid>(this, desktop_);
    FVintaExpGrid->SourceGrid = ui->cxGridSumTableView;
    FVintaExpGrid->SetFileNameText(ProposedExportName(DateWindow(), flow_.Settings()));
    FVintaExpGrid->exec();
}

void TFVintaMain::EndProgram()
{
    QCoreApplication::quit();
}

} // namespace vinta
