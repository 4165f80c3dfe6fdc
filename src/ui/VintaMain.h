#pragma once
// The main window: the date window, the commands, the file list and the department totals.
// moc cannot parse the C++20 library headers that the core's headers bring in, and needs none
// of their names.
#ifndef Q_MOC_RUN
#include "analysis/CommandFlow.h"
#include "base/DateWindow.h"
#include "platform/Desktop.h"
#include "tables/DepartmentTotals.h"
#include "tables/FileList.h"
#endif

#include <QMainWindow>

#include <memory>
#include <string>

namespace Ui {
class TFVintaMain;
}

namespace vinta {

class TTableModel;
class TTwChmHelp;

class TFVintaMain : public QMainWindow {
    Q_OBJECT
public:
    // The columns of the two views.
    static constexpr int cxFilesTableViewColumn_FILE = TFileList::kFileName;
    static constexpr int cxFilesTableViewColumn_TIME = TFileList::kWriteTime;
    static constexpr int cxFilesTableViewColumn_FOLDER = TFileList::kFullPath;
    static constexpr int cxGridSumTableViewColumn1 = TDepartmentTotals::kName;
    static constexpr int cxGridSumTableViewColumn2 = TDepartmentTotals::kTurnover;

    // The clock gives the default date window and the date editors' today; the flow runs the
    // search and the analysis with the user's regional settings; the desktop is what the window
    // and the windows it opens do to the outside world. All three outlive the window.
    TFVintaMain(const TClock& clock, const TCommandFlow& flow, const TDesktop& desktop, QWidget* parent = nullptr);
    ~TFVintaMain() override;

    // The commands.
    void ChooseFolder();
    void SearchFiles();
    void AnalyzeFiles();
    void ExportResults();

    TDateWindow DateWindow() const;

    // The folder last chosen, as the file system spells it; empty until the first choice.
    std::string SelectedFolder;
    TFileList FileList;
    TDepartmentTotals DepartmentTotals;

private:
    // Event handlers: each calls one command and holds no logic.
    void FormCreate();
    void Button1Click();
    void WybrfolderuzkopiE1Click();
    void Button2Click();
    void Wyszukiwanieplikw1Click();
    void Button3Click();
    void Analizaplikw1Click();
    void Button4Click();
    void Eksporttwynikw1Click();
    void Button5Click();
    void Button6Click();
    void Zamknij1Click();
    void Oprogramie2Click();
    void ematypomocy1Click();
    void Indekspomocy1Click();

    void ConnectHandlers();
    void EndProgram();

    std::unique_ptr<Ui::TFVintaMain> ui;
    TTwChmHelp* TwChmHelp = nullptr;
    const TClock& clock_;
    const TCommandFlow& flow_;
    const TDesktop desktop_;
    QString initialCaption_;
    TTableModel* filesModel_ = nullptr;
    TTableModel* totalsModel_ = nullptr;
};

} // namespace vinta
