#pragma once
// The main window: the date window, the commands, the file list and the department totals.
// moc cannot parse the C++20 library headers that the core's headers bring in, and needs none
// of their names.
#ifndef Q_MOC_RUN
#include "analysis/CommandFlow.h"
#include "base/DateWindow.h"
#include "tables/DepartmentTotals.h"
#include "tables/FileList.h"
#endif

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>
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

    // The clock gives the default date window and the current year of the report dates; the
    // settings are the user's regional settings.
    TFVintaMain(const TClock& clock, TRegionalSettings settings, QWidget* parent = nullptr);
    ~TFVintaMain() override;

    // The folder browse dialog: the chosen folder, or nothing when the user cancels. Tests put a
    // function of their own here.
    using TFolderBrowser = std::function<std::optional<QString>(QWidget* parent, const QString& startFolder)>;
    void SetFolderBrowser(TFolderBrowser browser) { browseFolder_ = std::move(browser); }
    // Where a search of the empty folder starts ("/"); tests put a tree of their own there.
    void SetRootFolder(std::string root) { flow_.SetRootFolder(std::move(root)); }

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
    TCommandFlow flow_;
    TFolderBrowser browseFolder_;
    QString initialCaption_;
    TTableModel* filesModel_ = nullptr;
    TTableModel* totalsModel_ = nullptr;
};

} // namespace vinta
