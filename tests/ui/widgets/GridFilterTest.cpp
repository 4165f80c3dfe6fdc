// Filtering a grid: the filter model's rules, the drop-down reached through the header, the
// marks of a filtered view, and filters that outlive the table's resets and appends.
#include "GridTestSupport.h"
#include "ui/widgets/GridFilterModel.h"
#include "ui/widgets/GridFilterPopup.h"
#include "ui/widgets/GridFilterValues.h"
#include "ui/widgets/GridHeaderView.h"

#include <QCheckBox>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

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
