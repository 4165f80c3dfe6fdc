// Filtering a grid: the filter model's rules, the drop-down reached through the header, the
// marks of a filtered view, filters that outlive the table's resets and appends, and the bar
// under a filtered grid that says so and switches the filter off or clears it.
#include "GridTestSupport.h"
#include "ui/widgets/GridFilterBar.h"
#include "ui/widgets/GridFilterModel.h"
#include "ui/widgets/GridFilterPopup.h"
#include "ui/widgets/GridFilterValues.h"
#include "ui/widgets/GridHeaderView.h"

#include <QCheckBox>
#include <QListView>
#include <QAccessible>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vinta;
using namespace vinta::test;

namespace {

std::vector<TTestRow> Departments()
{
    return {{"Pieczywo", 100000}, {"Nabiał", 90000},  {"Pieczywo", -50000},
            {"Alkohol", 1000000}, {"Nabiał", 100000}, {"Żywność", 0}};
}

void DeletePopups()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Toggles a drop-down row's check box with the keyboard, as a user can.
void ToggleWithSpace(TGridFilterPopup& popup, const QString& text)
{
    const QStringList texts = ColumnTexts(*popup.Values(), 0);
    const int row = static_cast<int>(texts.indexOf(text));
    QVERIFY2(row >= 0, qPrintable(text));
    popup.List()->setCurrentIndex(popup.Values()->index(row));
    QTest::keyClick(popup.List(), Qt::Key_Space);
}

// A grid with its filter bar under it, as the main window holds each of its grids.
struct TGridWithBar {
    TTestTableModel model;
    QWidget container;
    TGridView* view;
    TGridFilterBar* bar;
    bool exposed = false;

    explicit TGridWithBar(std::vector<TTestRow> rows, QSize size = QSize(420, 300)) : model(std::move(rows))
    {
        auto* layout = new QVBoxLayout(&container);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        view = new TGridView(&container);
        bar = new TGridFilterBar(&container);
        layout->addWidget(view);
        layout->addWidget(bar);
        view->SetSourceModel(&model);
        bar->SetView(view);
        container.resize(size);
        container.show();
        exposed = QTest::qWaitForWindowExposed(&container);
        Settle();
    }

    TGridFilterModel& Filter() const { return *view->FilterModel(); }
};

// A click on a check box's mark, where the user aims.
void ClickMark(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    Settle();
}

} // namespace

class TGridFilterTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }

    void FiltersKeepRowsWithAllowedTexts()
    {
        TTestTableModel model(Departments());
        TGridFilterModel filter;
        filter.setSourceModel(&model);
        QSignalSpy changed(&filter, &TGridFilterModel::FiltersChanged);
        QVERIFY(!filter.IsFiltered());

        filter.SetColumnFilter(0, {"Pieczywo", "Alkohol"});
        QCOMPARE(ColumnTexts(filter, 0), QStringList({"Pieczywo", "Pieczywo", "Alkohol"}));
        QVERIFY(filter.IsFiltered(0));
        QVERIFY(!filter.IsFiltered(1));
        // Filters on two columns must both hold.
        filter.SetColumnFilter(1, {TTestTableModel::AmountText(100000)});
        QCOMPARE(ColumnTexts(filter, 0), QStringList({"Pieczywo"}));
        filter.ClearColumnFilter(0);
        QCOMPARE(ColumnTexts(filter, 0), QStringList({"Pieczywo", "Nabiał"}));
        filter.ClearAllFilters();
        QCOMPARE(filter.rowCount(), 6);
        QVERIFY(!filter.IsFiltered());
        // An empty set of allowed texts leaves no row.
        filter.SetColumnFilter(0, {});
        QCOMPARE(filter.rowCount(), 0);
        QVERIFY(filter.IsFiltered(0));
        QCOMPARE(changed.count(), 5);
    }

    void FiltersOutliveResetsAndAppends()
    {
        TTestTableModel model(Departments());
        TGridFilterModel filter;
        filter.setSourceModel(&model);
        filter.SetColumnFilter(0, {"Nabiał"});
        model.Reset({{"Nabiał", 1}, {"Mięso", 2}, {"Nabiał", 3}});
        QCOMPARE(ColumnTexts(filter, 0), QStringList({"Nabiał", "Nabiał"}));
        model.Append({"Mięso", 4});
        model.Append({"Nabiał", 5});
        QCOMPARE(filter.rowCount(), 3);
        // A changed text leaves or joins the filtered rows.
        model.SetName(1, QStringLiteral("Nabiał"));
        QCOMPARE(filter.rowCount(), 4);
        model.Reset({{"Mięso", 1}});
        QCOMPARE(filter.rowCount(), 0);
        QVERIFY(filter.IsFiltered(0));
        QCOMPARE(filter.AllowedTexts(0), QSet<QString>({"Nabiał"}));
    }

    void FilterAndSortTogether()
    {
        TTestTableModel model(Departments());
        TGridFilterModel filter;
        filter.setSourceModel(&model);
        filter.sort(1, Qt::AscendingOrder);
        filter.SetColumnFilter(0, {"Pieczywo", "Nabiał"});
        QCOMPARE(
            ColumnTexts(filter, 1),
            QStringList({TTestTableModel::AmountText(-50000), TTestTableModel::AmountText(90000),
                         TTestTableModel::AmountText(100000), TTestTableModel::AmountText(100000)}));
        model.Append({"Nabiał", -90000});
        QCOMPARE(filter.index(0, 1).data().toString(), TTestTableModel::AmountText(-90000));
    }

    void DropDownListsDistinctTextsInSortOrder()
    {
        TShownGrid grid(Departments());
        QVERIFY(grid.exposed);
        QPointer<TGridFilterPopup> names = grid.view.GridHeader()->OpenFilterPopup(0);
        QVERIFY(names && names->isVisible());
        QCOMPARE(ColumnTexts(*names->Values(), 0),
                 QStringList({"Alkohol", "Nabiał", "Pieczywo", "Żywność"}));
        QCOMPARE(names->Values()->CheckedCount(), 4);
        QCOMPARE(names->AllBox()->checkState(), Qt::Checked);
        QVERIFY(!names->ClearButton()->isEnabled());
        names->close();
        DeletePopups();

        // Amounts by value, not by their text ("1 000,00 zł" would come first as text).
        QPointer<TGridFilterPopup> amounts = grid.view.GridHeader()->OpenFilterPopup(1);
        QCOMPARE(ColumnTexts(*amounts->Values(), 0),
                 QStringList({TTestTableModel::AmountText(-50000), TTestTableModel::AmountText(0),
                              TTestTableModel::AmountText(90000), TTestTableModel::AmountText(100000),
                              TTestTableModel::AmountText(1000000)}));
        amounts->close();
        DeletePopups();
    }

    void DropDownChecksFilterAtOnce()
    {
        TShownGrid grid(Departments());
        TGridFilterModel& filter = *grid.view.FilterModel();
        QPointer<TGridFilterPopup> popup = grid.view.GridHeader()->OpenFilterPopup(0);
        ToggleWithSpace(*popup, "Pieczywo");
        QCOMPARE(ColumnTexts(filter, 0), QStringList({"Nabiał", "Alkohol", "Nabiał", "Żywność"}));
        QCOMPARE(filter.AllowedTexts(0), QSet<QString>({"Alkohol", "Nabiał", "Żywność"}));
        QCOMPARE(popup->AllBox()->checkState(), Qt::PartiallyChecked);
        QVERIFY(popup->ClearButton()->isEnabled());
        // Checking it again checks all: no filter is left.
        ToggleWithSpace(*popup, "Pieczywo");
        QVERIFY(!filter.IsFiltered(0));
        QCOMPARE(filter.rowCount(), 6);

        // "(Wszystkie)" unchecks all, then checks all.
        QTest::mouseClick(popup->AllBox(), Qt::LeftButton);
        QCOMPARE(popup->AllBox()->checkState(), Qt::Unchecked);
        QCOMPARE(filter.rowCount(), 0);
        ToggleWithSpace(*popup, "Żywność");
        QCOMPARE(ColumnTexts(filter, 0), QStringList({"Żywność"}));
        QTest::mouseClick(popup->AllBox(), Qt::LeftButton);
        QCOMPARE(popup->AllBox()->checkState(), Qt::Checked);
        QVERIFY(!filter.IsFiltered(0));
        popup->close();
        DeletePopups();
    }

    void DropDownReopensWithTheFiltersChecks()
    {
        TShownGrid grid(Departments());
        grid.view.FilterModel()->SetColumnFilter(0, {"Nabiał", "Alkohol"});
        QPointer<TGridFilterPopup> popup = grid.view.GridHeader()->OpenFilterPopup(0);
        TGridFilterValues& values = *popup->Values();
        QCOMPARE(values.CheckedTexts(), QSet<QString>({"Nabiał", "Alkohol"}));
        QCOMPARE(popup->AllBox()->checkState(), Qt::PartiallyChecked);
        // "Wyczyść filtr" drops the filter and closes the drop-down.
        QTest::mouseClick(popup->ClearButton(), Qt::LeftButton);
        DeletePopups();
        QVERIFY(!popup);
        QVERIFY(!grid.view.FilterModel()->IsFiltered());
        QCOMPARE(grid.view.model()->rowCount(), 6);
    }

    void EscClosesTheDropDown()
    {
        TShownGrid grid(Departments());
        QPointer<TGridFilterPopup> popup = grid.view.GridHeader()->OpenFilterPopup(0);
        QTest::keyClick(popup->List(), Qt::Key_Escape);
        DeletePopups();
        QVERIFY(!popup);
        QVERIFY(!grid.view.FilterModel()->IsFiltered());
    }

    void FilterButtonOpensTheDropDownWithoutSorting()
    {
        TShownGrid grid(Departments());
        TGridHeaderView* header = grid.view.GridHeader();
        const QRect button = header->FilterButtonRect(1);
        QVERIFY(button.isValid());
        QVERIFY(button.right() < header->sectionViewportPosition(1) + header->sectionSize(1));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, button.center());
        QPointer<TGridFilterPopup> popup = header->FilterPopup();
        QVERIFY(popup && popup->isVisible());
        QCOMPARE(popup->Column(), 1);
        QCOMPARE(header->sortIndicatorSection(), -1);
        QCOMPARE(ColumnTexts(*grid.view.model(), 0).front(), QStringLiteral("Pieczywo"));
        popup->close();
        DeletePopups();
        // A click beside the button still sorts.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, CaptionPoint(grid.view, 0));
        QCOMPARE(header->sortIndicatorSection(), 0);
    }

    void FiltersSwitchOffAndOnWithoutBeingLost()
    {
        TTestTableModel model(Departments());
        TGridFilterModel filter;
        filter.setSourceModel(&model);
        QSignalSpy changed(&filter, &TGridFilterModel::FiltersChanged);
        filter.SetColumnFilter(0, {"Nabiał"});
        filter.SetColumnFilter(1, {TTestTableModel::AmountText(90000)});
        QCOMPARE(filter.rowCount(), 1);

        filter.SetFiltersEnabled(false);
        QCOMPARE(filter.rowCount(), 6);
        QVERIFY(!filter.IsFiltered());
        QVERIFY(!filter.IsFiltered(0));
        QVERIFY(filter.HasFilters());
        QVERIFY(filter.HasFilter(0));
        QCOMPARE(filter.FilteredColumns(), QList<int>({0, 1}));
        QCOMPARE(filter.AllowedTexts(0), QSet<QString>({"Nabiał"}));
        // A refilled table stays unfiltered while the switch is off.
        model.Reset(Departments());
        QCOMPARE(filter.rowCount(), 6);
        filter.SetFiltersEnabled(true);
        QCOMPARE(filter.rowCount(), 1);

        // Clearing one column leaves the switch as it is; a column's filter set anew turns it on.
        filter.SetFiltersEnabled(false);
        filter.ClearColumnFilter(1);
        QVERIFY(!filter.FiltersEnabled());
        QCOMPARE(filter.rowCount(), 6);
        filter.SetColumnFilter(0, {"Nabiał", "Alkohol"});
        QVERIFY(filter.FiltersEnabled());
        QCOMPARE(filter.rowCount(), 3);
        // With no filter left the switch is on again, ready for the next one.
        filter.SetFiltersEnabled(false);
        filter.ClearAllFilters();
        QVERIFY(filter.FiltersEnabled());
        QVERIFY(!filter.HasFilters());
        QCOMPARE(changed.count(), 9);
    }

    void FilterInWords_data()
    {
        QTest::addColumn<QList<int>>("columns");
        QTest::addColumn<QList<QStringList>>("allowed");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QString>("words");
        QTest::newRow("one text") << QList<int>{1} << QList<QStringList>{{"2024.01.05 10:00:00"}} << false
                                  << R"(Czas = "2024.01.05 10:00:00")";
        QTest::newRow("texts in the locale's order")
            << QList<int>{0} << QList<QStringList>{{"Żywność", "apteka", "Ćma", "Cukier"}} << false
            << R"(Plik = "apteka" lub "Cukier" lub "Ćma" lub "Żywność")";
        QTest::newRow("numbers in numeric order")
            << QList<int>{0} << QList<QStringList>{{"r10.txt", "r9.txt"}} << false << R"(Plik = "r9.txt" lub "r10.txt")";
        QTest::newRow("no text allowed") << QList<int>{1} << QList<QStringList>{{}} << false
                                         << "Czas: nie wybrano żadnej wartości";
        QTest::newRow("two columns in the order shown")
            << QList<int>{1, 0} << QList<QStringList>{{"b"}, {"a"}} << false << R"(Plik = "a" i Czas = "b")";
        QTest::newRow("two columns, moved") << QList<int>{1, 0} << QList<QStringList>{{"b"}, {"a"}} << true
                                            << R"(Czas = "b" i Plik = "a")";
        QStringList eleven;
        QStringList twelve;
        for (int i = 1; i <= 12; ++i) {
            if (i <= 11)
                eleven << QString("%1").arg(i, 2, 10, QLatin1Char('0'));
            twelve << QString("%1").arg(i, 2, 10, QLatin1Char('0'));
        }
        QTest::newRow("eleven texts") << QList<int>{0} << QList<QStringList>{eleven} << false
                                      << R"(Plik = "01" lub "02" lub "03" lub "04" lub "05" lub "06" lub "07" lub "08" lub "09" lub "10" lub jeszcze 1 wartość)";
        QTest::newRow("twelve texts") << QList<int>{0} << QList<QStringList>{twelve} << false
                                      << R"(Plik = "01" lub "02" lub "03" lub "04" lub "05" lub "06" lub "07" lub "08" lub "09" lub "10" lub jeszcze 2 wartości)";
    }

    void FilterInWords()
    {
        QFETCH(QList<int>, columns);
        QFETCH(QList<QStringList>, allowed);
        QFETCH(bool, moved);
        QFETCH(QString, words);
        QStandardItemModel source(0, 2);
        source.setHorizontalHeaderLabels({"Plik", "Czas"});
        TGridFilterModel filter;
        filter.setSourceModel(&source);
        QHeaderView header(Qt::Horizontal);
        header.setModel(&filter);
        if (moved)
            header.moveSection(1, 0);
        QCOMPARE(TGridFilterBar::FilterWords(filter, &header), QString());
        for (qsizetype i = 0; i < columns.size(); ++i)
            filter.SetColumnFilter(columns[i], QSet<QString>(allowed[i].cbegin(), allowed[i].cend()));
        QCOMPARE(TGridFilterBar::FilterWords(filter, &header), words);
    }

    // The scene that hid new results: a filter on one value, then a table refilled without it.
    // The bar stays to say why the grid is empty, its box shows every row, its cross drops it.
    void BarShowsAFilterThatHidesEveryRow()
    {
        TGridWithBar grid(Departments());
        QVERIFY(grid.exposed);
        QVERIFY(!grid.bar->isVisible());
        grid.Filter().SetColumnFilter(0, {"Nabiał"});
        Settle();
        QVERIFY(grid.bar->isVisible());
        QCOMPARE(grid.bar->Words(), QString(R"(Dział = "Nabiał")"));
        QVERIFY(grid.bar->SwitchBox()->isChecked());
        // The bar takes its room from the grid, under it.
        QVERIFY(grid.bar->geometry().top() >= grid.view->geometry().bottom());
        QCOMPARE(grid.bar->geometry().bottom(), grid.container.height() - 1);

        grid.model.Reset({{"Mięso", 1}, {"Pieczywo", 2}});
        Settle();
        QCOMPARE(grid.view->model()->rowCount(), 0);
        QVERIFY(grid.bar->isVisible());
        QCOMPARE(grid.bar->Words(), QString(R"(Dział = "Nabiał")"));

        // Off: every row shows, the caption is no longer marked, the bar stays with its words.
        ClickMark(grid.bar->SwitchBox());
        QVERIFY(!grid.bar->SwitchBox()->isChecked());
        QCOMPARE(ColumnTexts(*grid.view->model(), 0), QStringList({"Mięso", "Pieczywo"}));
        QVERIFY(!grid.Filter().IsFiltered(0));
        QVERIFY(grid.bar->isVisible());
        // On again: the filter is back.
        ClickMark(grid.bar->SwitchBox());
        QCOMPARE(grid.view->model()->rowCount(), 0);
        QVERIFY(grid.Filter().IsFiltered(0));

        QCOMPARE(grid.bar->ClearButton()->toolTip(), QString("Wyczyść filtr"));
        QTest::mouseClick(grid.bar->ClearButton(), Qt::LeftButton);
        Settle();
        QVERIFY(!grid.Filter().HasFilters());
        QCOMPARE(grid.view->model()->rowCount(), 2);
        QVERIFY(!grid.bar->isVisible());
    }

    void BarFollowsTheDropDownAndTheSwitchFollowsTheModel()
    {
        TGridWithBar grid(Departments());
        QPointer<TGridFilterPopup> popup = grid.view->GridHeader()->OpenFilterPopup(0);
        ToggleWithSpace(*popup, "Pieczywo");
        Settle();
        QVERIFY(grid.bar->isVisible());
        QCOMPARE(grid.bar->Words(), QString(R"(Dział = "Alkohol" lub "Nabiał" lub "Żywność")"));
        ToggleWithSpace(*popup, "Pieczywo");
        Settle();
        QVERIFY(!grid.bar->isVisible());
        popup->close();
        DeletePopups();

        // Switched off from elsewhere, the box shows it; a drop-down reopened then shows the
        // filter that waits, and a change there switches the filters on.
        grid.Filter().SetColumnFilter(0, {"Nabiał", "Alkohol"});
        grid.Filter().SetFiltersEnabled(false);
        Settle();
        QVERIFY(!grid.bar->SwitchBox()->isChecked());
        popup = grid.view->GridHeader()->OpenFilterPopup(0);
        QCOMPARE(popup->Values()->CheckedTexts(), QSet<QString>({"Nabiał", "Alkohol"}));
        ToggleWithSpace(*popup, "Żywność");
        Settle();
        QVERIFY(grid.bar->SwitchBox()->isChecked());
        QCOMPARE(grid.view->model()->rowCount(), 4);
        popup->close();
        DeletePopups();
    }

    // A long filter is cut to the bar's width, never widening the grid; its tooltip and its name
    // on the accessibility bus hold it whole.
    void LongFilterIsCutToTheBarsWidth()
    {
        std::vector<TTestRow> rows;
        for (int i = 0; i < 30; ++i)
            rows.push_back({QString("Dział numer %1 o długiej nazwie").arg(i), i});
        TGridWithBar grid(rows, QSize(260, 300));
        QSet<QString> allowed;
        for (int i = 0; i < 20; ++i)
            allowed.insert(rows[static_cast<std::size_t>(i)].name);
        grid.Filter().SetColumnFilter(0, allowed);
        Settle();
        QCheckBox* box = grid.bar->SwitchBox();
        QVERIFY(box->text().endsWith(QChar(0x2026)));
        QVERIFY(box->geometry().right() < grid.bar->width());
        QCOMPARE(grid.container.width(), 260);
        QVERIFY(grid.bar->minimumSizeHint().width() < 100);
        QCOMPARE(box->toolTip(), grid.bar->Words());
        QVERIFY(grid.bar->Words().endsWith("lub jeszcze 10 wartości"));
        QCOMPARE(box->accessibleName(), "Filtr: " + grid.bar->Words());
        // Wider, more of it shows.
        const int shown = static_cast<int>(box->text().size());
        grid.container.resize(700, 300);
        Settle();
        QVERIFY(box->text().size() > shown);
    }

    // A screen reader reads the grid's captions and cells by their shown texts, the drop-down
    // by the column it filters, its values and buttons by their texts, the bar by its filter.
    void ReadByNameOnTheAccessibilityBus()
    {
        TGridWithBar grid(Departments());
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid.view);
        QVERIFY(table && table->tableInterface());
        QStringList captions;
        QStringList cells;
        for (int i = 0; i < table->childCount(); ++i) {
            const QAccessibleInterface* child = table->child(i);
            if (child->role() == QAccessible::ColumnHeader)
                captions << child->text(QAccessible::Name);
        }
        for (int column = 0; column < 2; ++column)
            cells << table->tableInterface()->cellAt(0, column)->text(QAccessible::Name);
        QCOMPARE(captions, QStringList({"Dział", "Suma obrotów"}));
        const QAbstractItemModel& shown = *grid.view->model();
        QCOMPARE(cells, QStringList({shown.index(0, 0).data().toString(), shown.index(0, 1).data().toString()}));
        QVERIFY(cells[1].endsWith(QStringLiteral("zł")));

        QPointer<TGridFilterPopup> popup = grid.view->GridHeader()->OpenFilterPopup(0);
        QAccessibleInterface* drop = QAccessible::queryAccessibleInterface(popup.data());
        QCOMPARE(drop->text(QAccessible::Name), QStringLiteral("Filtr kolumny Dział"));
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(popup->List());
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Wartości kolumny Dział"));
        QStringList values;
        for (int i = 0; i < list->childCount(); ++i) {
            values << list->child(i)->text(QAccessible::Name);
            QVERIFY(list->child(i)->state().checkable);
            QVERIFY(list->child(i)->state().checked);
        }
        QCOMPARE(values, ColumnTexts(*popup->Values(), 0));
        QCOMPARE(QAccessible::queryAccessibleInterface(popup->AllBox())->text(QAccessible::Name), QStringLiteral("(Wszystkie)"));
        QCOMPARE(QAccessible::queryAccessibleInterface(popup->ClearButton())->text(QAccessible::Name),
                 QStringLiteral("Wyczyść filtr"));
        ToggleWithSpace(*popup, "Nabiał");
        QVERIFY(!list->child(static_cast<int>(values.indexOf("Nabiał")))->state().checked);
        popup->close();
        DeletePopups();

        Settle();
        QCOMPARE(QAccessible::queryAccessibleInterface(grid.bar->SwitchBox())->text(QAccessible::Name),
                 "Filtr: " + grid.bar->Words());
        QCOMPARE(QAccessible::queryAccessibleInterface(grid.bar->ClearButton())->text(QAccessible::Name),
                 QStringLiteral("Wyczyść filtr"));
    }

    // Enter on the drop-down's focused clear button presses it; elsewhere Enter closes it.
    void EnterInTheDropDown()
    {
        TGridWithBar grid(Departments());
        grid.Filter().SetColumnFilter(0, {"Nabiał"});
        QPointer<TGridFilterPopup> popup = grid.view->GridHeader()->OpenFilterPopup(0);
        QTest::keyClick(popup->List(), Qt::Key_Return);
        DeletePopups();
        QVERIFY(!popup);
        QVERIFY(grid.Filter().HasFilter(0));

        popup = grid.view->GridHeader()->OpenFilterPopup(0);
        popup->ClearButton()->setFocus();
        QTest::keyClick(popup->ClearButton(), Qt::Key_Enter, Qt::KeypadModifier);
        DeletePopups();
        QVERIFY(!popup);
        QVERIFY(!grid.Filter().HasFilters());
    }

    void FilteredViewShowsThatItIs()
    {
        TShownGrid grid(Departments(), QSize(420, 240));
        TGridHeaderView* header = grid.view.GridHeader();
        const auto section = [&](int column) {
            return QRect(header->sectionViewportPosition(column) + 2, 2, header->sectionSize(column) - 4,
                         header->height() - 4);
        };
        const QImage before = header->viewport()->grab().toImage();
        grid.view.FilterModel()->SetColumnFilter(0, {"Nabiał"});
        Settle();
        const QImage after = header->viewport()->grab().toImage();
        // The filtered caption's section is tinted; the other stays as it was.
        QVERIFY(AverageColour(before, section(0)) != AverageColour(after, section(0)));
        QCOMPARE(after.copy(section(1)), before.copy(section(1)));
        // Its filter button is filled.
        const QRect button = header->FilterButtonRect(0).adjusted(2, 2, -2, -2);
        QVERIFY(AverageColour(before, button) != AverageColour(after, button));

        grid.view.FilterModel()->ClearAllFilters();
        Settle();
        QCOMPARE(header->viewport()->grab().toImage(), before);
    }
};

QTEST_MAIN(TGridFilterTest)
#include "GridFilterTest.moc"
