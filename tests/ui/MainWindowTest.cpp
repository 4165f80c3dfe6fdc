// The main window driven as a user drives it: clicks and keys, read back from the grids.
#include "analysis/CommandFlow.h"
#include "base/DateTime.h"
#include "platform/Application.h"
#include "platform/HtmlHelp.h"
#include "platform/MessageBoxLayer.h"
#include "support/FixedClock.h"
#include "support/FormDriving.h"
#include "support/RecordingDesktop.h"
#include "support/ReportText.h"
#include "support/TempDir.h"
#include "support/TestSettings.h"
#include "ui/VintaMain.h"
#include "ui/about/VintaLicence.h"
#include "ui/widgets/DateEdit.h"
#include "ui/widgets/DatePopup.h"
#include "ui/widgets/GridFilterBar.h"
#include "ui/widgets/GridFilterModel.h"
#include "ui/widgets/GridView.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTimer>
#include <QtTest>

using namespace vinta;
using namespace vinta::test;

namespace {

// A department name and its shown total, in the order the view shows them.
QList<QPair<QString, QString>> ShownTotals(const TFVintaMain& window)
{
    const auto* view = window.findChild<TGridView*>("cxGridSumTableView");
    const QAbstractItemModel* model = view->model();
    QList<QPair<QString, QString>> rows;
    for (int r = 0; r < model->rowCount(); ++r)
        rows.append({model->index(r, 0).data().toString(), model->index(r, 1).data().toString()});
    return rows;
}

QStringList ShownFiles(const TFVintaMain& window)
{
    const auto* view = window.findChild<TGridView*>("cxFilesTableView");
    QStringList names;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        names.append(view->model()->index(r, 0).data().toString());
    return names;
}

QString Zl(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    TFixedClock clock_{TCivilDateTime{2024, 2, 10, 9, 30, 0, 0}};
    const TCommandFlow flow_{PolishCurrency(" "), clock_, "/"};
    // The folder dialog is cancelled unless a case answers it.
    std::unique_ptr<TRecordingDesktop> desktop_;

    std::unique_ptr<TFVintaMain> NewWindow(const TCommandFlow* flow = nullptr)
    {
        return std::make_unique<TFVintaMain>(clock_, flow ? *flow : flow_, desktop_->Services());
    }

    void Click(TFVintaMain& window, const char* button)
    {
        QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
    }

private slots:
    void init()
    {
        clock_.Set(TCivilDateTime{2024, 2, 10, 9, 30, 0, 0});
        desktop_ = std::make_unique<TRecordingDesktop>();
        SetApplicationTitle("VINTA-Tarnwick");
    }

    void DefaultWindowIsThePreviousMonth_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("beginYear");
        QTest::addColumn<int>("beginMonth");
        QTest::addColumn<int>("endDay");
        QTest::newRow("January") << 2024 << 1 << 17 << 2023 << 12 << 31;
        QTest::newRow("31 March, leap year") << 2024 << 3 << 31 << 2024 << 2 << 29;
        QTest::newRow("31 March") << 2023 << 3 << 31 << 2023 << 2 << 28;
        QTest::newRow("1 January") << 2025 << 1 << 1 << 2024 << 12 << 31;
    }

    void DefaultWindowIsThePreviousMonth()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(int, beginYear);
        QFETCH(int, beginMonth);
        QFETCH(int, endDay);
        clock_.Set(TCivilDateTime{year, month, day, 23, 59, 58, 400});
        const auto window = NewWindow();
        QCOMPARE(window->DateWindow().begin, EncodeDateTime({beginYear, beginMonth, 1, 0, 0, 0, 0}));
        QCOMPARE(window->DateWindow().end, EncodeDateTime({beginYear, beginMonth, endDay, 23, 59, 59, 999}));
    }

    // "Dziś" in either date editor is the day of the window's clock, at 00:00.
    void TheDateEditorsTakeTodayFromTheWindowsClock()
    {
        clock_.Set(TCivilDateTime{2023, 7, 4, 15, 45, 0, 0});
        const auto window = NewWindow();
        window->show();
        for (const char* name : {"edDateBeg", "edDateEnd"}) {
            auto* edit = window->findChild<TDateEdit*>(name);
            QPointer<TDatePopup> popup = edit->ShowPopup();
            QVERIFY(popup);
            QTest::mouseClick(popup->TodayButton(), Qt::LeftButton);
            QCOMPARE(edit->Value(), EncodeDate(2023, 7, 4));
        }
    }

    void WindowAsDesigned()
    {
        const auto window = NewWindow();
        QCOMPARE(window->windowTitle(), QString("VINTA - Tarnwick wersja 1.00.1"));
        QCOMPARE(window->minimumSize(), QSize(767, 361));
        const auto* folder = window->findChild<QLabel*>("lbFolder");
        QCOMPARE(folder->text(), QString("Folder:"));
        QCOMPARE(folder->palette().color(QPalette::Window), QColor(192, 220, 192));
        QCOMPARE(window->findChild<QLabel*>("Label1")->buddy(), window->findChild<QWidget*>("edDateBeg"));
        QCOMPARE(window->findChild<QLabel*>("Label2")->buddy(), window->findChild<QWidget*>("edDateEnd"));
        QCOMPARE(window->findChild<QSplitter*>("cxSplitter1")->handleWidth(), 4);
        const auto* files = window->findChild<TGridView*>("cxFilesTableView");
        QVERIFY(files->isColumnHidden(TFVintaMain::cxFilesTableViewColumn_FOLDER));
        QCOMPARE(files->model()->headerData(0, Qt::Horizontal).toString(), QString("Plik"));
        QCOMPARE(files->model()->headerData(1, Qt::Horizontal).toString(), QString("Czas zapisu"));
        const auto* totals = window->findChild<TGridView*>("cxGridSumTableView");
        QCOMPARE(totals->model()->headerData(0, Qt::Horizontal).toString(), Zl("Dział"));
        QCOMPARE(totals->model()->headerData(1, Qt::Horizontal).toString(), Zl("Suma obrotów"));
        QStringList menus;
        for (const QAction* action : window->menuBar()->actions())
            menus << action->text();
        QCOMPARE(menus, QStringList({"&Program", "&Funkcje", "Pomoc"}));
    }

    void KeyboardOrderOfTheLeftPanel()
    {
        const auto window = NewWindow();
        window->show();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        window->findChild<QWidget*>("Button1")->setFocus();
        QStringList order;
        for (int i = 0; i < 7; ++i) {
            QWidget* focus = QApplication::focusWidget();
            // A composite editor may hand the focus to its inner field.
            while (focus && focus->objectName().isEmpty())
                focus = focus->parentWidget();
            order << (focus ? focus->objectName() : QString("?"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order, QStringList({"Button1", "edDateBeg", "edDateEnd", "Button2", "Button3", "Button4", "Button6"}));
    }

    void ChoosingAFolder()
    {
        const auto window = NewWindow();
        desktop_->FolderAnswer = QString("/kopie/a&b <b>x</b> &lt;");
        window->FileList.ResizeRecords(2);
        window->DepartmentTotals.ResizeRecords(3);
        Click(*window, "Button1");
        QCOMPARE(window->windowTitle(), QString("VINTA - Tarnwick wersja 1.00.1 [/kopie/a&b <b>x</b> &lt;]"));
        const auto* folder = window->findChild<QLabel*>("lbFolder");
        QCOMPARE(folder->text(), QString("Folder: /kopie/a&b <b>x</b> &lt;"));
        QCOMPARE(folder->textFormat(), Qt::PlainText);
        QCOMPARE(window->SelectedFolder, std::string("/kopie/a&b <b>x</b> &lt;"));
        QCOMPARE(window->FileList.CountRecords(), 0);
        QCOMPARE(window->DepartmentTotals.CountRecords(), 0);

        // Cancel changes nothing; the dialog opens at the folder chosen last.
        desktop_->FolderAnswer.reset();
        window->FileList.ResizeRecords(2);
        window->findChild<QAction*>("WybrfolderuzkopiE1")->trigger();
        QCOMPARE(desktop_->FolderStarts, QStringList({"", "/kopie/a&b <b>x</b> &lt;"}));
        QCOMPARE(window->FileList.CountRecords(), 2);
        QCOMPARE(window->windowTitle(), QString("VINTA - Tarnwick wersja 1.00.1 [/kopie/a&b <b>x</b> &lt;]"));
        QCOMPARE(folder->text(), QString("Folder: /kopie/a&b <b>x</b> &lt;"));
    }

    void SearchAndAnalysisByClicks()
    {
        const TTempDir dir;
        const std::string a = dir.Write("a.txt", Report("05-01-2024 wt", {{"  Pieczywo ", "12.50"}, {"Nabia\xB3", "3.00"}}) +
                                                     Report("31-01-2024", {{"NABIA\xA3", "-1.25"}}));
        const std::string b = dir.Write("sub/b.TXT", Report("31-01-2024", {{"<b>&lt;", "1000.00"}}));
        const std::string old = dir.Write("old.txt", Report("06-01-2024", {{"Pieczywo", "99.00"}}));
        dir.Write("notes.doc", "x");
        SetWriteTime(a, 2024, 1, 5, 20, 0, 0);
        SetWriteTime(b, 2024, 1, 31, 23, 59, 1); // inside the default end of the window
        SetWriteTime(old, 2023, 11, 30, 12, 0, 0);
        const auto window = NewWindow();
        desktop_->FolderAnswer = QString::fromStdString(dir.Path());
        Click(*window, "Button1");
        Click(*window, "Button2");
        QStringList files = ShownFiles(*window);
        files.sort();
        QCOMPARE(files, QStringList({"a.txt", "b.TXT"}));
        QVERIFY(desktop_->Boxes.empty());

        Click(*window, "Button3");
        auto totalsShown = ShownTotals(*window);
        std::sort(totalsShown.begin(), totalsShown.end());
        QCOMPARE(totalsShown, (QList<QPair<QString, QString>>{
                                            {"<b>&lt;", Zl("1 000,00 zł")},
                                            {Zl("Nabiał"), Zl("1,75 zł")},
                                            {"Pieczywo", Zl("12,50 zł")}}));
        const auto* totals = window->findChild<TGridView*>("cxGridSumTableView");
        QCOMPARE(totals->model()->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight, Qt::AlignRight);

        // The menu twins run the same commands.
        window->findChild<QAction*>("Wyszukiwanieplikw1")->trigger();
        QCOMPARE(window->DepartmentTotals.CountRecords(), 0);
        window->findChild<QAction*>("Analizaplikw1")->trigger();
        QCOMPARE(window->DepartmentTotals.CountRecords(), 3);
        QVERIFY(desktop_->Boxes.empty());
        QVERIFY(!QApplication::overrideCursor());
    }

    void SortedAndFilteredViewThenAnalysingAgain()
    {
        const TTempDir dir;
        std::vector<std::pair<std::string, std::string>> departments;
        for (int i = 0; i < 30; ++i)
            departments.push_back({"Dzia\xB3 " + std::to_string(i), std::to_string(i * 7 % 11) + ".00"});
        const std::string path = dir.Write("r.txt", Report("15-01-2024", departments) + Report("16-01-2024", departments));
        SetWriteTime(path, 2024, 1, 16, 8, 0, 0);
        const auto window = NewWindow();
        desktop_->FolderAnswer = QString::fromStdString(dir.Path());
        Click(*window, "Button1");
        Click(*window, "Button2");
        Click(*window, "Button3");
        auto* view = window->findChild<TGridView*>("cxGridSumTableView");
        QCOMPARE(view->model()->rowCount(), 30);

        view->sortByColumn(1, Qt::DescendingOrder);
        auto* filter = qobject_cast<TGridFilterModel*>(view->model());
        QVERIFY(filter);
        filter->SetColumnFilter(1, {Zl("20,00 zł"), Zl("18,00 zł")});
        QCOMPARE(view->model()->rowCount(), 6);

        Click(*window, "Button3");
        QCOMPARE(window->DepartmentTotals.CountRecords(), 30);
        QCOMPARE(window->DepartmentTotals.LocateText(0, "DZIA\xA3 7"), 7);
        const auto shown = ShownTotals(*window);
        QCOMPARE(shown.size(), 6);
        QCOMPARE(shown.front().second, Zl("20,00 zł"));
        QCOMPARE(shown.back().second, Zl("18,00 zł"));
    }

    // A filter left on one write time, then another folder searched: the files found are hidden,
    // and the bar under the list says by what; its box shows them.
    void AFilterLeftFromAnEarlierSearchIsShownUnderTheList()
    {
        const TTempDir dir;
        const std::string first = dir.Write("pierwszy/a.txt", Report("05-01-2024", {{"Pieczywo", "2.00"}}));
        const std::string second = dir.Write("drugi/b.txt", Report("06-01-2024", {{"Pieczywo", "3.00"}}));
        SetWriteTime(first, 2024, 1, 5, 10, 0, 0);
        SetWriteTime(second, 2024, 1, 6, 10, 0, 0);
        const auto window = NewWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto* files = window->findChild<TGridView*>("cxFilesTableView");
        auto* filesBar = window->findChild<TGridFilterBar*>("cxFilesFilterBox");
        auto* totalsBar = window->findChild<TGridFilterBar*>("cxGridSumFilterBox");
        QVERIFY(filesBar && totalsBar);
        QVERIFY(!filesBar->isVisible() && !totalsBar->isVisible());

        desktop_->FolderAnswer = QString::fromStdString(dir.Path() + "/pierwszy");
        Click(*window, "Button1");
        Click(*window, "Button2");
        const QString time = files->model()->index(0, TFVintaMain::cxFilesTableViewColumn_TIME).data().toString();
        files->FilterModel()->SetColumnFilter(TFVintaMain::cxFilesTableViewColumn_TIME, {time});
        QCoreApplication::processEvents();
        QVERIFY(filesBar->isVisible());
        QVERIFY(!totalsBar->isVisible());

        desktop_->FolderAnswer = QString::fromStdString(dir.Path() + "/drugi");
        Click(*window, "Button1");
        Click(*window, "Button2");
        QCOMPARE(window->FileList.CountRecords(), 1);
        QVERIFY(ShownFiles(*window).isEmpty());
        QVERIFY(filesBar->isVisible());
        QCOMPARE(filesBar->Words(), QString("Czas zapisu = \"%1\"").arg(time));
        QTest::mouseClick(filesBar->SwitchBox(), Qt::LeftButton, {}, QPoint(6, filesBar->SwitchBox()->height() / 2));
        QCOMPARE(ShownFiles(*window), QStringList({"b.txt"}));
    }

    void EnterPressesTheFocusedButton_data()
    {
        AddEnterKeyRows();
    }

    // Enter presses the focused button as Space does, here and in the licence window it opens;
    // in a date editor it only settles the date.
    void EnterPressesTheFocusedButton()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        const TTempDir dir;
        const std::string file = dir.Write("kopia/a.txt", Report("05-01-2024", {{"Pieczywo", "2.00"}}));
        SetWriteTime(file, 2024, 1, 5, 10, 0, 0);
        const auto window = NewWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const auto press = [&](QWidget* control) {
            control->setFocus();
            QTest::keyClick(control, Qt::Key(key), modifiers);
        };
        desktop_->FolderAnswer = QString::fromStdString(dir.Path() + "/kopia");
        press(window->findChild<QPushButton*>("Button1"));
        QCOMPARE(window->SelectedFolder, dir.Path() + "/kopia");
        press(window->findChild<TDateEdit*>("edDateEnd")->LineEdit());
        QVERIFY(window->FileList.CountRecords() == 0);
        press(window->findChild<QPushButton*>("Button2"));
        QCOMPARE(ShownFiles(*window), QStringList({"a.txt"}));
        press(window->findChild<QPushButton*>("Button3"));
        QCOMPARE(ShownTotals(*window), (QList<QPair<QString, QString>>{{"Pieczywo", Zl("2,00 zł")}}));

        bool closedByEnter = false;
        {
            const TModalDrive driving = DriveNextModal<TFVintaLicence>([&](TFVintaLicence& licence) {
                press(Child<QPushButton>(licence, "bnClose"));
                closedByEnter = !licence.isVisible();
            });
            press(window->findChild<QPushButton*>("Button5"));
        }
        QVERIFY(closedByEnter);
        QVERIFY(desktop_->Boxes.empty());
    }

    // "31.02.2024" typed as the end: the field says it is no date, and the search runs on the
    // end date that the field still holds, the default one.
    void AnImpossibleEndDateIsShownAndTheLastGoodOneCounts()
    {
        const QLocale regional;
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        const auto restore = qScopeGuard([&regional] { QLocale::setDefault(regional); });
        const TTempDir dir;
        const std::string file = dir.Write("kopia/a.txt", Report("05-01-2024", {{"Pieczywo", "2.00"}}));
        SetWriteTime(file, 2024, 1, 31, 23, 0, 0);
        const auto window = NewWindow();
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        desktop_->FolderAnswer = QString::fromStdString(dir.Path() + "/kopia");
        Click(*window, "Button1");
        auto* end = window->findChild<TDateEdit*>("edDateEnd");
        end->setFocus();
        end->LineEdit()->selectAll();
        QTest::keyClicks(end->LineEdit(), "31.02.2024");
        Click(*window, "Button2");
        QCOMPARE(end->LineEdit()->text(), QString("31.02.2024"));
        QCOMPARE(end->Problem(), Zl("„31.02.2024” nie jest datą: luty 2024 ma 29 dni."));
        QCOMPARE(ShownFiles(*window), QStringList({"a.txt"}));
        QCOMPARE(end->Value(), EncodeDateTime({2024, 1, 31, 23, 59, 59, 999}));
    }

    // The date editors are named by their labels, the grids by what they hold.
    void ReadByNameOnTheAccessibilityBus()
    {
        const auto window = NewWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const auto name = [](QWidget* widget) { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name); };
        QCOMPARE(name(window->findChild<TDateEdit*>("edDateBeg")->LineEdit()), Zl("Data początkowa"));
        QCOMPARE(name(window->findChild<TDateEdit*>("edDateEnd")->LineEdit()), Zl("Data końcowa"));
        QCOMPARE(name(window->findChild<TGridView*>("cxFilesTableView")), Zl("Lista plików"));
        QCOMPARE(name(window->findChild<TGridView*>("cxGridSumTableView")), Zl("Obroty działów"));

        // The file list's cells read as shown.
        const TTempDir dir;
        const std::string file = dir.Write("kopia/a.txt", Report("05-01-2024", {{"Pieczywo", "2.00"}}));
        SetWriteTime(file, 2024, 1, 5, 10, 0, 0);
        desktop_->FolderAnswer = QString::fromStdString(dir.Path() + "/kopia");
        Click(*window, "Button1");
        Click(*window, "Button2");
        QAccessibleInterface* files = QAccessible::queryAccessibleInterface(window->findChild<TGridView*>("cxFilesTableView"));
        const QString time = window->findChild<TGridView*>("cxFilesTableView")->model()->index(0, TFVintaMain::cxFilesTableViewColumn_TIME).data().toString();
        QCOMPARE(time, QString("2024-01-05 10:00:00"));
        QCOMPARE(files->tableInterface()->cellAt(0, TFVintaMain::cxFilesTableViewColumn_FILE)->text(QAccessible::Name), QString("a.txt"));
        QCOMPARE(files->tableInterface()->cellAt(0, TFVintaMain::cxFilesTableViewColumn_TIME)->text(QAccessible::Name), time);
    }

    void FailuresGoToTheErrorReport_data()
    {
        // After a good report of one department (ten lines), a failing one in the same file.
        QTest::addColumn<QByteArray>("failing");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a date") << QByteArray(Report("31-13-2023", {{"A", "1.00"}}).c_str())
                                    << "'31-13-2023' is not a valid date.";
        QTest::newRow("report past the end") << QByteArray(JoinLines({"05-01-2024", "x", "y", "z", HeaderText(), "w"}).c_str())
                                             << "List index out of bounds (17)";
    }

    void FailuresGoToTheErrorReport()
    {
        QFETCH(QByteArray, failing);
        QFETCH(QString, message);
        const TTempDir dir;
        const std::string path = dir.Write("a.txt", Report("05-01-2024", {{"Pieczywo", "2.00"}}) + failing.toStdString());
        SetWriteTime(path, 2024, 1, 5, 20, 0, 0);
        // The flow's root stands for the current drive's root.
        const TCommandFlow rooted(PolishCurrency(" "), clock_, dir.Path());
        const auto window = NewWindow(&rooted);
        window->findChild<QAction*>("Wyszukiwanieplikw1")->trigger(); // no folder chosen: the root
        QCOMPARE(window->FileList.CountRecords(), 1);
        QApplication::setOverrideCursor(Qt::IBeamCursor);
        // The report is a real box over the window: its title, icon, text and one OK button.
        QString shownTitle, shownText;
        QStringList shownButtons;
        bool hasIcon = false;
        const TModalDrive driving = DriveNextModal<QDialog>([&](QDialog& box) {
            shownTitle = box.windowTitle();
            shownText = Child<QLabel>(box, "Text")->text();
            hasIcon = box.findChild<QLabel*>("Icon") != nullptr;
            for (const QPushButton* button : box.findChildren<QPushButton*>())
                shownButtons << button->text();
            QCOMPARE(box.parentWidget(), window.get());
            Press(box, Qt::Key_Return);
        });
        Click(*window, "Button3");
        QCOMPARE(desktop_->Boxes.size(), 1u);
        QCOMPARE(desktop_->Boxes[0].Caption, QString("VINTA-Tarnwick"));
        QCOMPARE(desktop_->Boxes[0].Text, message);
        QCOMPARE(desktop_->Boxes[0].Style, MB_ICONHAND | MB_OK);
        QCOMPARE(shownTitle, QString("VINTA-Tarnwick"));
        QCOMPARE(shownText, message);
        QVERIFY(hasIcon);
        QCOMPARE(shownButtons, QStringList{"OK"});
        // The totals keep what the command wrote before the failure.
        QCOMPARE(ShownTotals(*window), (QList<QPair<QString, QString>>{{"Pieczywo", Zl("2,00 zł")}}));
        // The busy cursor is gone, the one before it is back.
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::IBeamCursor);
        QApplication::restoreOverrideCursor();
        QVERIFY(window->isEnabled());
    }

    void HelpFromTheKeyboardAndTheMenu()
    {
        QStringList& calls = desktop_->Events;
        {
            const auto window = NewWindow();
            window->show();
            QApplication::setActiveWindow(window.get());
            QVERIFY(QTest::qWaitForWindowActive(window.get()));
            const QString path = QCoreApplication::applicationDirPath() + "/Vinta.chm";
            // F1 wherever the focus stands gives the window's topic.
            for (const char* control : {"Button2", "edDateEnd", "cxGridSumTableView"}) {
                window->findChild<QWidget*>(control)->setFocus();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1, Qt::ShiftModifier);
            QCOMPARE(calls, QStringList({QString("help 15 %1 1001").arg(path), QString("help 15 %1 1001").arg(path),
                                         QString("help 15 %1 1001").arg(path)}));
            calls.clear();
            window->findChild<QAction*>("ematypomocy1")->trigger();
            window->findChild<QAction*>("Indekspomocy1")->trigger();
            QCOMPARE(calls, QStringList({QString("help 1 %1 0").arg(path), "help 2 Vinta.chm 0"}));
            calls.clear();
        }
        // The window's help component closes the help windows as it goes.
        QCOMPARE(calls, QStringList({QString("help 18 %1 0").arg(QCoreApplication::applicationDirPath() + "/Vinta.chm")}));
    }

    void CloseEndsTheProgram_data()
    {
        QTest::addColumn<bool>("menu");
        QTest::newRow("button") << false;
        QTest::newRow("menu") << true;
    }

    void CloseEndsTheProgram()
    {
        QFETCH(bool, menu);
        const auto window = NewWindow();
        window->show();
        QTimer::singleShot(0, window.get(), [&] {
            if (menu)
                window->findChild<QAction*>("Zamknij1")->trigger();
            else
                Click(*window, "Button6");
        });
        QTimer::singleShot(5000, [] { QCoreApplication::exit(99); }); // only if the close did nothing
        QCOMPARE(QCoreApplication::exec(), 0);
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
