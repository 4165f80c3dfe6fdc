// The grid: read-only rows with one selected, sorting by amount and by text, the proportional
// columns, rows that grow for wrapped text, ellipsis and tooltips on cut cells only, plain text,
// the empty text and the row indicator.
#include "GridTestSupport.h"
#include "ui/widgets/GridDelegate.h"
#include "ui/widgets/GridFilterModel.h"
#include "ui/widgets/GridHeaderView.h"
#include "ui/widgets/GridRoles.h"
#include "ui/widgets/RowIndicatorHeader.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

#include <cmath>

using namespace vinta;
using namespace vinta::test;

namespace {

std::vector<TTestRow> Amounts()
{
    return {{"A", 1000000}, {"B", 90000}, {"C", -50000}, {"D", 100000}, {"E", -1000000}, {"F", 0}};
}

void ClickCaption(TGridView& view, int column)
{
    QTest::mouseClick(view.horizontalHeader()->viewport(), Qt::LeftButton, {},
                      CaptionPoint(view, column));
    Settle();
}

int DefaultRowHeight(const TGridView& view)
{
    return view.verticalHeader()->defaultSectionSize();
}

// Widths in the proportions within a pixel of rounding, filling the viewport exactly.
bool InProportion(const TGridView& view, int first, int second)
{
    const int a = view.columnWidth(0);
    const int b = view.columnWidth(1);
    return a + b == view.viewport()->width() &&
           std::abs(static_cast<double>(a) / (a + b) - static_cast<double>(first) / (first + second)) <
               1.5 / (a + b);
}

// Every shown column's width, by model column.
QList<int> Widths(const TGridView& view)
{
    QList<int> widths;
    for (int column = 0; column < view.model()->columnCount(); ++column)
        widths << (view.isColumnHidden(column) ? 0 : view.columnWidth(column));
    return widths;
}

// The shown columns fill the viewport exactly, and the caption row with them.
bool Fits(const TGridView& view)
{
    int total = 0;
    for (const int width : Widths(view))
        total += width;
    return total == view.viewport()->width() && view.horizontalHeader()->length() == total;
}

// Drags the right border of a column by the given pixels, as the mouse does it, in steps.
void DragBorder(TGridView& view, int column, int by)
{
    QHeaderView* header = view.horizontalHeader();
    const int border = header->sectionViewportPosition(column) + header->sectionSize(column);
    const int y = header->height() / 2;
    const QPoint start(border - 1, y);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, start);
    for (int step = 1; step <= 4; ++step) {
        const QPointF at(start.x() + by * step / 4, y);
        QMouseEvent move(QEvent::MouseMove, at, header->viewport()->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(header->viewport(), &move);
    }
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, start + QPoint(by, 0));
    Settle();
}

// A grid of three text columns in equal shares.
struct TThreeColumns {
    QStandardItemModel model{4, 3};
    TGridView view;

    explicit TThreeColumns(QSize size)
    {
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 3; ++column)
                model.setItem(row, column, new QStandardItem(QString("komórka %1.%2").arg(row).arg(column)));
        view.SetSourceModel(&model);
        view.resize(size);
        view.show();
        (void)QTest::qWaitForWindowExposed(&view);
        Settle();
    }
};

const QString kLongName =
    QStringLiteral("Artykuły spożywcze i przemysłowe sprzedawane na wagę w opakowaniach zbiorczych");
const QString kUnbreakable =
    QStringLiteral("Bardzodługanazwadziałubezżadnejspacjiktóranigdziesięniemieści");

} // namespace

class TGridViewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }

    void IsReadOnlyWithOneSelectedRow()
    {
        TShownGrid grid(Amounts());
        QVERIFY(grid.exposed);
        TGridView& view = grid.view;
        QCOMPARE(view.editTriggers(), QAbstractItemView::NoEditTriggers);
        const QRect cell = view.visualRect(view.model()->index(1, 0));
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, cell.center());
        QTest::keyClick(&view, Qt::Key_F2);
        QVERIFY(view.findChildren<QLineEdit*>().isEmpty());
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ControlModifier,
                          view.visualRect(view.model()->index(3, 1)).center());
        const QModelIndexList selected = view.selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.front().row(), 3);
    }

    void StartsInTheTablesOrder()
    {
        TShownGrid grid(Amounts());
        QCOMPARE(ColumnTexts(*grid.view.model(), 0), QStringList({"A", "B", "C", "D", "E", "F"}));
        QCOMPARE(grid.view.horizontalHeader()->sortIndicatorSection(), -1);
    }

    void SortsAmountsByValueNotText()
    {
        TShownGrid grid(Amounts());
        ClickCaption(grid.view, 1);
        QCOMPARE(ColumnTexts(*grid.view.model(), 0), QStringList({"E", "C", "F", "B", "D", "A"}));
        ClickCaption(grid.view, 1);
        QCOMPARE(ColumnTexts(*grid.view.model(), 0), QStringList({"A", "D", "B", "F", "C", "E"}));
        // A third click gives back the table's order.
        ClickCaption(grid.view, 1);
        QCOMPARE(ColumnTexts(*grid.view.model(), 0), QStringList({"A", "B", "C", "D", "E", "F"}));
    }

    void SortsTextInTheLocalesCollation()
    {
        TShownGrid grid(
            {{"Żywność", 1}, {"apteka", 2}, {"Zabawki", 3}, {"Ąbc", 4}, {"Bar", 5}, {"ćma", 6}});
        ClickCaption(grid.view, 0);
        QCOMPARE(ColumnTexts(*grid.view.model(), 0),
                 QStringList({"apteka", "Ąbc", "Bar", "ćma", "Zabawki", "Żywność"}));
    }

    void SortStaysThroughResetsAppendsAndChanges()
    {
        TShownGrid grid(Amounts());
        ClickCaption(grid.view, 1);
        grid.model.Reset({{"X", 30000}, {"Y", -10000}, {"Z", 20000}});
        QCOMPARE(ColumnTexts(*grid.view.model(), 0), QStringList({"Y", "Z", "X"}));
        grid.model.Append({"W", 25000});
        QCOMPARE(ColumnTexts(*grid.view.model(), 0), QStringList({"Y", "Z", "W", "X"}));
        grid.model.SetAmount(1, 40000); // Y
        QCOMPARE(ColumnTexts(*grid.view.model(), 0), QStringList({"Z", "W", "X", "Y"}));
    }

    void KeylessRowsFirstThenNumbersThenShownTexts()
    {
        QStandardItemModel model(0, 1);
        for (const char* text : {"b", "", "A", "c"})
            model.appendRow(new QStandardItem(QString::fromUtf8(text)));
        auto* number = new QStandardItem(QStringLiteral("x"));
        number->setData(5, kSortRole);
        model.appendRow(number);
        model.appendRow(new QStandardItem());
        TGridFilterModel filter;
        filter.setSourceModel(&model);
        const auto sourceRows = [&filter] {
            QList<int> rows;
            for (int row = 0; row < filter.rowCount(); ++row)
                rows << filter.mapToSource(filter.index(row, 0)).row();
            return rows;
        };
        filter.sort(0, Qt::AscendingOrder);
        QCOMPARE(sourceRows(), QList<int>({5, 4, 1, 2, 0, 3}));
        // A row added to a sorted view finds its place; a new sort takes it in.
        model.appendRow(new QStandardItem(QStringLiteral("a")));
        QCOMPARE(sourceRows(), QList<int>({5, 4, 1, 6, 2, 0, 3}));
        filter.sort(0, Qt::DescendingOrder);
        QCOMPARE(sourceRows(), QList<int>({3, 0, 2, 6, 1, 4, 5}));
        model.item(3)->setText(QStringLiteral("0"));
        QCOMPARE(sourceRows(), QList<int>({0, 2, 6, 3, 1, 4, 5}));
    }

    void AmountColumnIsRightAligned()
    {
        TShownGrid grid({{"A", 12345000}});
        const QModelIndex amount = grid.view.model()->index(0, 1);
        const QRect cell = grid.view.visualRect(amount);
        const QRect ink = InkBounds(grid.view.viewport()->grab().toImage(), cell);
        QVERIFY(!ink.isEmpty());
        QVERIFY2(cell.right() - ink.right() <= TGridDelegate::kHorizontalMargin + 2,
                 qPrintable(QString("cell %1, ink ends %2").arg(cell.right()).arg(ink.right())));
        QVERIFY(ink.left() - cell.left() > 10);
    }

    void ColumnsStretchInProportion()
    {
        TShownGrid grid(Amounts(), QSize(500, 300));
        grid.view.SetColumnProportions({240, 109});
        QVERIFY(InProportion(grid.view, 240, 109));
        grid.view.resize(800, 300);
        Settle();
        QVERIFY(InProportion(grid.view, 240, 109));
        // A moved column keeps its share.
        grid.view.horizontalHeader()->moveSection(0, 1);
        grid.view.resize(700, 300);
        Settle();
        QVERIFY(InProportion(grid.view, 240, 109));
        QVERIFY(!grid.view.ColumnsSizedByUser());
    }

    void HiddenColumnLeavesTheWidthToTheOthers()
    {
        TShownGrid grid(Amounts(), QSize(500, 300));
        grid.view.SetColumnProportions({240, 109});
        grid.view.setColumnHidden(1, true);
        Settle();
        QCOMPARE(grid.view.columnWidth(0), grid.view.viewport()->width());
        grid.view.setColumnHidden(1, false);
        Settle();
        QVERIFY(InProportion(grid.view, 240, 109));
        QVERIFY(!grid.view.ColumnsSizedByUser());
    }

    void ResizeTakesFromTheNeighbourAndKeepsTheFit()
    {
        TShownGrid grid(Amounts(), QSize(500, 300));
        grid.view.SetColumnProportions({240, 109});
        const int border = grid.view.horizontalHeader()->sectionViewportPosition(1);
        DragBorder(grid.view, 0, -60);
        QVERIFY(grid.view.ColumnsSizedByUser());
        const int chosen = grid.view.columnWidth(0);
        QCOMPARE(chosen, border - 60);
        QVERIFY(Fits(grid.view));
        // A wider view keeps the proportions the user left.
        const int other = grid.view.columnWidth(1);
        grid.view.resize(760, 300);
        Settle();
        QVERIFY(Fits(grid.view));
        QVERIFY(InProportion(grid.view, chosen, other));
        QVERIFY(!grid.view.horizontalScrollBar()->isVisible());
    }

    // Three columns, widened, narrowed and pushed as far as they go, moved, fitted by a double
    // click: only the right-hand neighbour in the order shown changes, and the total stays.
    void ResizeChangesOnlyTheNeighbour_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("by");
        QTest::addColumn<bool>("moved");
        QTest::newRow("first wider") << 0 << 80 << false;
        QTest::newRow("first narrower") << 0 << -50 << false;
        QTest::newRow("middle wider") << 1 << 40 << false;
        QTest::newRow("first past its neighbour") << 0 << 400 << false;
        QTest::newRow("moved: the neighbour is the one shown next") << 0 << 50 << true;
    }

    void ResizeChangesOnlyTheNeighbour()
    {
        QFETCH(int, column);
        QFETCH(int, by);
        QFETCH(bool, moved);
        TThreeColumns grid(QSize(600, 300));
        QHeaderView* header = grid.view.horizontalHeader();
        if (moved) {
            header->moveSection(2, 1); // shown: 0, 2, 1
            Settle();
        }
        const QList<int> before = Widths(grid.view);
        const int neighbour = header->logicalIndex(header->visualIndex(column) + 1);
        const int room = before[neighbour] - header->minimumSectionSize();
        const int gain = std::min(by, room);
        DragBorder(grid.view, column, by);
        const QList<int> after = Widths(grid.view);
        QCOMPARE(after[column], before[column] + gain);
        QCOMPARE(after[neighbour], before[neighbour] - gain);
        for (int other = 0; other < 3; ++other) {
            if (other != column && other != neighbour)
                QCOMPARE(after[other], before[other]);
        }
        QVERIFY(Fits(grid.view));
        QVERIFY(!grid.view.horizontalScrollBar()->isVisible());
    }

    void LastColumnsRightBorderIsTheViewsEdge()
    {
        TThreeColumns grid(QSize(600, 300));
        const QList<int> before = Widths(grid.view);
        DragBorder(grid.view, 2, -70);
        QCOMPARE(Widths(grid.view), before);
        QVERIFY(Fits(grid.view));
    }

    void DoubleClickOnABorderFitsTheColumnAndKeepsTheTotal()
    {
        TThreeColumns grid(QSize(600, 300));
        QHeaderView* header = grid.view.horizontalHeader();
        const QList<int> before = Widths(grid.view);
        const int border = header->sectionViewportPosition(0) + header->sectionSize(0);
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, QPoint(border - 1, header->height() / 2));
        Settle();
        const QList<int> after = Widths(grid.view);
        QVERIFY(after[0] != before[0]);
        QCOMPARE(after[0] + after[1], before[0] + before[1]);
        QCOMPARE(after[2], before[2]);
        QVERIFY(Fits(grid.view));
    }

    void RowsGrowForWrappedTextAndShrinkBack()
    {
        TShownGrid grid({{kLongName, 10000}, {"Pieczywo", 20000}}, QSize(300, 300));
        TGridView& view = grid.view;
        view.SetColumnProportions({240, 109});
        Settle();
        const int single = DefaultRowHeight(view);
        QVERIFY2(view.rowHeight(0) >= 2 * single - 2 * TGridDelegate::kVerticalMargin,
                 qPrintable(QString("%1 vs %2").arg(view.rowHeight(0)).arg(single)));
        QCOMPARE(view.rowHeight(1), single);
        QVERIFY(view.CellToolTip(view.model()->index(0, 0)).isEmpty());
        // All the wrapped lines are drawn: ink reaches the lower half of the cell.
        const QRect cell = view.visualRect(view.model()->index(0, 0));
        const QRect ink = InkBounds(view.viewport()->grab().toImage(), cell);
        QVERIFY(ink.bottom() > cell.center().y() + 2);

        view.resize(1400, 300);
        Settle();
        QCOMPARE(view.rowHeight(0), single);
        view.resize(300, 300);
        Settle();
        QVERIFY(view.rowHeight(0) > single);
        grid.model.SetName(0, QStringLiteral("Chleb"));
        Settle();
        QCOMPARE(view.rowHeight(0), single);
    }

    void OnlyRowsOnScreenAreSized()
    {
        std::vector<TTestRow> rows(3000, TTestRow{kLongName, 10000});
        TShownGrid grid(std::move(rows), QSize(300, 300));
        TGridView& view = grid.view;
        const int single = DefaultRowHeight(view);
        QVERIFY(view.rowHeight(0) > single);
        QCOMPARE(view.rowHeight(2999), single);
        view.scrollToBottom();
        Settle();
        QVERIFY(view.rowHeight(2999) > single);
        // The end of the table stays in sight after its rows grew.
        const int last = view.rowViewportPosition(2999) + view.rowHeight(2999);
        QVERIFY2(last <= view.viewport()->height(), qPrintable(QString::number(last)));
        QCOMPARE(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
    }

    void CutCellsAloneShowTheWholeTextAsTooltip()
    {
        QString manyLines;
        for (int i = 0; i < 40; ++i)
            manyLines += QStringLiteral("słowo ");
        TShownGrid grid({{kUnbreakable, 1}, {"Pieczywo", 2}, {kLongName, 3}, {manyLines.trimmed(), 4}},
                        QSize(300, 400));
        TGridView& view = grid.view;
        view.SetColumnProportions({240, 109});
        Settle();
        const QAbstractItemModel& shown = *view.model();
        QCOMPARE(view.CellToolTip(shown.index(0, 0)), kUnbreakable);
        QVERIFY(view.CellToolTip(shown.index(1, 0)).isEmpty());
        QVERIFY(view.CellToolTip(shown.index(2, 0)).isEmpty());
        QCOMPARE(view.CellToolTip(shown.index(3, 0)), manyLines.trimmed());
        QCOMPARE(view.rowHeight(3),
                 TGridDelegate::CellHeight(view.font(), TGridDelegate::kMaxLines) + 1);
        // The cut line ends with an ellipsis within the cell.
        const TCellLines lines = TGridDelegate::LayOut(kUnbreakable, view.font(), 100, 3);
        QVERIFY(lines.cut);
        QCOMPARE(lines.lines.size(), 1);
        QVERIFY(lines.lines.front().endsWith(QChar(0x2026)));
        QVERIFY(view.fontMetrics().horizontalAdvance(lines.lines.front()) <= 100);
    }

    void TooltipShowsMarkupLiterally()
    {
        const QString name = QStringLiteral("<b>x</b>&lt;") + kUnbreakable;
        TShownGrid grid({{name, 1}}, QSize(300, 300));
        TGridView& view = grid.view;
        const QRect cell = view.visualRect(view.model()->index(0, 0));
        QHelpEvent help(QEvent::ToolTip, cell.center(), view.viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(view.viewport(), &help);
        QVERIFY(QToolTip::isVisible());
        QTextDocument shown;
        shown.setHtml(QToolTip::text());
        QCOMPARE(shown.toPlainText(), name);
        QToolTip::hideText();
    }

    void CellsShowMarkupAndAmpersandsLiterally_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("tags") << "<b>x</b>";
        QTest::newRow("entity") << "&lt;";
        QTest::newRow("ampersand") << "A & B";
        QTest::newRow("accelerator") << "&Zamknij";
    }

    void CellsShowMarkupAndAmpersandsLiterally()
    {
        QFETCH(QString, name);
        TShownGrid grid({{name, 1}}, QSize(400, 200));
        const QRect cell = grid.view.visualRect(grid.view.model()->index(0, 0));
        const QRect ink = InkBounds(grid.view.viewport()->grab().toImage(), cell);
        const int expected = grid.view.fontMetrics().horizontalAdvance(name);
        QVERIFY2(std::abs(ink.width() - expected) <= 3,
                 qPrintable(QString("ink %1 px, text %2 px").arg(ink.width()).arg(expected)));
    }

    void EmptyViewShowsItsText()
    {
        QCOMPARE(TGridView::EmptyText(), QStringLiteral("<Brak danych do pokazania>"));
        TShownGrid grid({}, QSize(400, 200));
        const QImage empty = grid.view.viewport()->grab().toImage();
        const QRect band(0, 0, empty.width(), 3 * grid.view.fontMetrics().height());
        const QRect ink = InkBounds(empty, band);
        const int expected = grid.view.fontMetrics().horizontalAdvance(TGridView::EmptyText());
        QVERIFY2(std::abs(ink.width() - expected) <= 3,
                 qPrintable(QString("ink %1 px, text %2 px").arg(ink.width()).arg(expected)));
        QVERIFY(std::abs(ink.center().x() - empty.width() / 2) <= 2);

        grid.model.Append({"A", 1});
        Settle();
        // Where the text stood, above the first row's lower grid line, there is now at most the
        // line between the columns.
        const QRect stood(ink.left(), ink.top(), ink.width(), grid.view.rowHeight(0) - 2 - ink.top());
        QVERIFY(InkBounds(grid.view.viewport()->grab().toImage(), stood).width() <= 2);

        // A filter that leaves no row shows it too.
        grid.view.FilterModel()->SetColumnFilter(0, {QStringLiteral("nothing")});
        Settle();
        QCOMPARE(InkBounds(grid.view.viewport()->grab().toImage(), band).width(), ink.width());
    }

    void RowIndicatorMarksTheCurrentRow()
    {
        TShownGrid grid(Amounts());
        TGridView& view = grid.view;
        QVERIFY(view.verticalHeader()->width() <= TRowIndicatorHeader::kWidth + 2);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                          view.visualRect(view.model()->index(2, 0)).center());
        Settle();
        QCOMPARE(view.RowIndicator()->MarkedRow(), 2);
        const QImage indicator = view.verticalHeader()->viewport()->grab().toImage();
        const auto section = [&](int row) {
            return QRect(2, view.rowViewportPosition(row) + 2, indicator.width() - 4,
                         view.rowHeight(row) - 4);
        };
        QVERIFY(!InkBounds(indicator, section(2)).isEmpty());
        QVERIFY(InkBounds(indicator, section(0)).isEmpty());
        QVERIFY(InkBounds(indicator, section(4)).isEmpty());
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(view.RowIndicator()->MarkedRow(), 3);
    }

    void CaptionsComeFromTheModel()
    {
        TShownGrid grid(Amounts());
        QCOMPARE(grid.view.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Dział"));
        QVERIFY(grid.view.horizontalHeader()->isVisible());
        QVERIFY(grid.view.horizontalHeader()->sectionsMovable());
        QCOMPARE(grid.view.horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    }
};

QTEST_MAIN(TGridViewTest)
#include "GridViewTest.moc"
