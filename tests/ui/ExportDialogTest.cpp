// The export dialog driven by keys and clicks, and the rules that settle the file's name.
#include "analysis/CommandFlow.h"
#include "platform/MessageBoxLayer.h"
#include "platform/SaveDialog.h"
#include "support/FixedClock.h"
#include "support/FormDriving.h"
#include "support/RecordingDesktop.h"
#include "support/ReportText.h"
#include "support/TempDir.h"
#include "support/TestSettings.h"
#include "ui/VintaExpGrid.h"
#include "ui/VintaMain.h"
#include "ui/widgets/DateEdit.h"
#include "ui/widgets/GridFilterModel.h"
#include "ui/widgets/GridView.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>

using namespace vinta;
using namespace vinta::test;

namespace {

QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

std::string ReadAll(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

class ExportDialogTest : public QObject {
    Q_OBJECT

private:
    TFixedClock clock_{TCivilDateTime{2024, 2, 10, 9, 30, 0, 0}};
    // The flows of the windows made, kept as long as the test runs: a window refers to its flow.
    std::deque<TCommandFlow> flows_;
    // The save dialog is cancelled and the open request made unless a case says otherwise.
    std::unique_ptr<TRecordingDesktop> desktop_;
    QString savedCurrent_;

    // A main window whose totals hold three departments in record order C, a, B.
    std::unique_ptr<TFVintaMain> FilledWindow(const TTempDir& dir, const TRegionalSettings& settings = PolishCurrency(" "))
    {
        const std::string path = dir.Write("kopia/r.txt", Report("15" + settings.dateSeparator + "01" + settings.dateSeparator + "2024", {{"Cukier", "3.00"}, {"\xB3" "adne", "1234.50"}, {"B<&>", "-2.25"}}));
        SetWriteTime(path, 2024, 1, 15, 20, 0, 0);
        const TCommandFlow& flow = flows_.emplace_back(settings, clock_, "/");
        auto window = std::make_unique<TFVintaMain>(clock_, flow, desktop_->Services());
        desktop_->FolderAnswer = QString::fromStdString(dir.Path() + "/kopia");
        window->ChooseFolder();
        window->SearchFiles();
        window->AnalyzeFiles();
        return window;
    }

    // Runs the export command; drive is called with the shown dialog inside its modal loop, and
    // a dialog that it leaves open is closed.
    void Export(TFVintaMain& window, const std::function<void(TFVintaExpGrid&)>& drive)
    {
        QPointer<TFVintaExpGrid> shown;
        {
            const TModalDrive driving = DriveNextModal<TFVintaExpGrid>([&](TFVintaExpGrid& dialog) {
                shown = &dialog;
                drive(dialog);
            });
            window.ExportResults();
        }
        QVERIFY(shown.isNull()); // destroyed once closed
    }

    // Clicks the export button and answers the error box that follows with OK; the box's title
    // and text, as shown.
    static QString ExportFailing(TFVintaExpGrid& dialog)
    {
        QString shown;
        const TModalDrive driving = DriveNextModal<QDialog>([&shown](QDialog& box) {
            shown = box.windowTitle() + "|" + Child<QLabel>(box, "Text")->text();
            Press(box, Qt::Key_Return);
        });
        Click(dialog, "bnExport");
        return shown;
    }

    // A click where the user aims: a radio button or check box on its mark, a button anywhere.
    static void Click(TFVintaExpGrid& dialog, const char* name)
    {
        QAbstractButton* button = dialog.findChild<QAbstractButton*>(name);
        QVERIFY(button);
        const bool marked = qobject_cast<QRadioButton*>(button) || qobject_cast<QCheckBox*>(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, marked ? QPoint(6, button->height() / 2) : QPoint());
    }

private slots:
    void init()
    {
        desktop_ = std::make_unique<TRecordingDesktop>();
        savedCurrent_ = QDir::currentPath();
    }

    void cleanup() { QDir::setCurrent(savedCurrent_); }

    void DialogAsDesigned()
    {
        const TTempDir dir;
        const auto window = FilledWindow(dir);
        Export(*window, [&](TFVintaExpGrid& dialog) {
            QCOMPARE(dialog.windowTitle(), U("Eksport danych do pliku"));
            QCOMPARE(dialog.size(), QSize(419, 222));
            QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
            QVERIFY(dialog.isModal());
            QVERIFY(dialog.findChild<QRadioButton*>("rgFormatItem0")->isChecked());
            QVERIFY(dialog.findChild<QCheckBox*>("cbOpen")->isChecked());
            QCOMPARE(dialog.findChild<QProgressBar*>("ProgressBar")->value(), 0);
            QCOMPARE(dialog.FileNameText(), U("Obroty działów (2024-01-01 - 2024-01-31)"));
            QCOMPARE(dialog.SourceGrid, window->findChild<TGridView*>("cxGridSumTableView"));
            QCOMPARE(dialog.findChild<QToolButton*>("sbHtmFile")->focusPolicy(), Qt::NoFocus);
            // The picture button is read by what it does.
            QCOMPARE(QAccessible::queryAccessibleInterface(dialog.findChild<QToolButton*>("sbHtmFile"))->text(QAccessible::Name),
                     U("Wybierz plik docelowy"));
            for (const char* name : {"bnExport", "bnClose"}) {
                const auto* button = dialog.findChild<QPushButton*>(name);
                QVERIFY(!button->isDefault());
                QVERIFY(!button->autoDefault());
            }
            // Enter and Esc press nothing.
            dialog.findChild<QLineEdit*>("edFileName")->setFocus();
            QTest::keyClick(&dialog, Qt::Key_Return);
            QTest::keyClick(&dialog, Qt::Key_Escape);
            QTest::keyClick(dialog.findChild<QLineEdit*>("edFileName"), Qt::Key_Escape);
            QVERIFY(dialog.isVisible());
            QVERIFY(desktop_->Boxes.empty());
            Click(dialog, "bnClose");
            QVERIFY(!dialog.isVisible());
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        });
        QVERIFY(desktop_->Opened.isEmpty());
    }

    void EnterPressesTheFocusedButton_data()
    {
        AddEnterKeyRows();
    }

    // No button is the default: Enter on a radio button, the check box or in the name box presses
    // nothing, while a focused button takes Enter as it takes Space.
    void EnterPressesTheFocusedButton()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        const TTempDir dir;
        const auto window = FilledWindow(dir);
        const QString name = QString::fromStdString(dir.Path() + "/raport");
        const auto press = [&](QWidget* control) {
            control->setFocus();
            QTest::keyClick(control, Qt::Key(key), modifiers);
        };
        int closedWith = -1;
        Export(*window, [&](TFVintaExpGrid& dialog) {
            dialog.SetFileNameText(name);
            for (const char* control : {"rgFormatItem2", "cbOpen", "edFileName"}) {
                press(Child<QWidget>(dialog, control));
                QVERIFY2(dialog.isVisible(), control);
            }
            QVERIFY(Child<QRadioButton>(dialog, "rgFormatItem0")->isChecked());
            QVERIFY(Child<QCheckBox>(dialog, "cbOpen")->isChecked());
            QVERIFY(desktop_->Boxes.empty());
            QVERIFY(!QFileInfo::exists(name + ".xls"));
            press(Child<QPushButton>(dialog, "bnExport"));
            closedWith = dialog.isVisible() ? -1 : dialog.result();
        });
        QCOMPARE(closedWith, int(QDialog::Accepted));
        QVERIFY(QFileInfo::exists(name + ".xls"));
        QCOMPARE(desktop_->Opened, QStringList{name + ".xls"});

        closedWith = -1;
        Export(*window, [&](TFVintaExpGrid& dialog) {
            press(Child<QPushButton>(dialog, "bnClose"));
            closedWith = dialog.isVisible() ? -1 : dialog.result();
        });
        QCOMPARE(closedWith, int(QDialog::Rejected));
        QCOMPARE(desktop_->Opened.size(), 1);
    }

    void HelpOfTheDialog()
    {
        const TTempDir dir;
        const auto window = FilledWindow(dir);
        Export(*window, [&](TFVintaExpGrid& dialog) {
            dialog.findChild<QLineEdit*>("edFileName")->setFocus();
            QTest::keyClick(dialog.findChild<QLineEdit*>("edFileName"), Qt::Key_F1);
            QVERIFY(dialog.isVisible());
        });
        // Topic 1002, then the dialog's component closes the help windows as the dialog goes.
        QStringList calls;
        for (const THelpCall& call : desktop_->HelpCalls)
            calls << QString("%1 %2 %3").arg(call.Command).arg(QFileInfo(call.File).fileName()).arg(call.Data);
        QCOMPARE(calls, QStringList({"15 Vinta.chm 1002", "18 Vinta.chm 0"}));
    }

    void SaveDialogPerFormat_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("filterIndex");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("Excel") << "rgFormatItem0" << 1 << "xls" << "*.xls";
        QTest::newRow("HTML") << "rgFormatItem1" << 2 << "htm" << "*.htm; *.html";
        QTest::newRow("XML") << "rgFormatItem2" << 3 << "xml" << "*.xml";
        QTest::newRow("Text") << "rgFormatItem3" << 4 << "txt" << "*.txt";
    }

    void SaveDialogPerFormat()
    {
        QFETCH(QString, format);
        QFETCH(int, filterIndex);
        QFETCH(QString, extension);
        QFETCH(QString, fileName);
        const TTempDir dir;
        const auto window = FilledWindow(dir);
        Export(*window, [&](TFVintaExpGrid& dialog) {
            Click(dialog, format.toLatin1().constData());
            dialog.SetFileNameText("  \t ");
            Click(dialog, "sbHtmFile"); // cancelled: the name stays
            QCOMPARE(dialog.FileNameText(), QString("  \t "));
            dialog.SetFileNameText(" wynik ");
            desktop_->SaveAnswer = QString("/tmp/wybrany.plik");
            Click(dialog, "sbHtmFile");
            QCOMPARE(dialog.FileNameText(), QString("/tmp/wybrany.plik"));
        });
        const std::vector<TSaveDialogRequest>& saveRequests = desktop_->SaveRequests;
        QCOMPARE(saveRequests.size(), 2u);
        for (const TSaveDialogRequest& request : saveRequests) {
            QCOMPARE(request.title, U("Nazwa pliku docelowego"));
            QCOMPARE(request.filters, QStringList({U("Skoroszyt Microsoft Excel (*.xls)"), U("Strona sieci Web (*.htm; *.html)"),
                                                   U("Pliki XML (*.xml)"), U("Pliki testowy (*.txt)"), U("Wszystkie pliki (*.*)")}));
            QCOMPARE(request.filterIndex, filterIndex);
            QCOMPARE(request.defaultExtension, extension);
        }
        QCOMPARE(saveRequests[0].fileName, fileName);
        QCOMPARE(saveRequests[1].fileName, QString("wynik"));
    }

    void FailuresKeepTheDialogAndTheTypedName()
    {
        const TTempDir dir;
        QDir::setCurrent(QString::fromStdString(dir.Path()));
        const auto window = FilledWindow(dir);
        QStringList shown; // the boxes as the user sees them
        Export(*window, [&](TFVintaExpGrid& dialog) {
            dialog.SetFileNameText(" \t ");
            shown << ExportFailing(dialog);
            dialog.SetFileNameText(" brak/folderu/raport ");
            shown << ExportFailing(dialog);
            QCOMPARE(dialog.FileNameText(), QString(" brak/folderu/raport "));
            desktop_->OpenFailure = QString("xdg-open: No such file or directory");
            dialog.SetFileNameText("raport");
            shown << ExportFailing(dialog);
            QVERIFY(dialog.isVisible());
            QCOMPARE(dialog.findChild<QProgressBar*>("ProgressBar")->value(), 0);
            QCOMPARE(dialog.FileNameText(), QString("raport"));
        });
        QStringList boxes;
        for (const TMsgBoxParams& box : desktop_->Boxes) {
            boxes << box.Caption + "|" + box.Text;
            QCOMPARE(box.Style, MB_TOPMOST | MB_ICONHAND | MB_OK);
        }
        QCOMPARE(boxes.size(), 3);
        QCOMPARE(boxes[0], U("Błąd|Brak nazwy pliku wyjściowego"));
        const QString missing = QString::fromStdString(dir.Path()) + "/brak/folderu/raport.xls";
        QVERIFY2(boxes[1].startsWith(U("Błąd|Niepowodzenie eksportu danych do pliku <") + missing + ">\r\n"), qPrintable(boxes[1]));
        QVERIFY2(boxes[1].size() > U("Błąd|Niepowodzenie eksportu danych do pliku <").size() + missing.size() + 3, qPrintable(boxes[1]));
        QCOMPARE(boxes[2], U("Błąd|Niepowodzenie uruchomienia zewnętrznej aplikacji.\r\nxdg-open: No such file or directory"));
        // The real boxes show the same, with a line break for CR LF.
        for (QString& box : boxes)
            box.replace("\r\n", "\n");
        QCOMPARE(shown, boxes);
        // The open request failed after the file was written.
        QVERIFY(QFile::exists(QString::fromStdString(dir.Path()) + "/raport.xls"));
        QVERIFY(!QFile::exists(QString::fromStdString(dir.Path()) + "/brak"));
    }

    void ExportsWhatTheViewShows()
    {
        const TTempDir dir;
        QDir::setCurrent(QString::fromStdString(dir.Path()));
        const auto window = FilledWindow(dir);
        auto* view = window->findChild<TGridView*>("cxGridSumTableView");
        view->sortByColumn(1, Qt::DescendingOrder);
        view->FilterModel()->SetColumnFilter(1, {U("1 234,50 zł"), U("-2,25 zł")});
        view->horizontalHeader()->moveSection(1, 0);
        std::ofstream(dir.Path() + "/raport.txt") << "stara zawartość";
        Export(*window, [&](TFVintaExpGrid& dialog) {
            Click(dialog, "rgFormatItem3");
            dialog.SetFileNameText(" raport ");
            Click(dialog, "bnExport");
            QVERIFY(!dialog.isVisible());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(dialog.findChild<QProgressBar*>("ProgressBar")->value(), 100);
        });
        QVERIFY(desktop_->Boxes.empty());
        const QString written = QString::fromStdString(dir.Path()) + "/raport.txt";
        QCOMPARE(desktop_->Opened, QStringList({written}));
        // The shown order, the moved columns, the cells as the grid shows them; an existing file
        // is replaced without a question.
        QCOMPARE(ReadAll(written), std::string("Suma obrotów  Dział  \r\n"
                                               "1 234,50 zł   ładne  \r\n"
                                               "-2,25 zł      B<&>   \r\n"));
    }

    void UncheckedOpenClosesWithoutOpening()
    {
        const TTempDir dir;
        QDir::setCurrent(QString::fromStdString(dir.Path()));
        const auto window = FilledWindow(dir);
        Export(*window, [&](TFVintaExpGrid& dialog) {
            Click(dialog, "cbOpen");
            Click(dialog, "rgFormatItem1");
            dialog.SetFileNameText("strona");
            Click(dialog, "bnExport");
            QVERIFY(!dialog.isVisible());
        });
        QVERIFY(desktop_->Opened.isEmpty());
        QVERIFY(QFile::exists(QString::fromStdString(dir.Path()) + "/strona.html"));
    }

    // With "." as the date separator the proposed name's last dot starts ".01)", which is no
    // extension: the defaults write a workbook named so.
    void DefaultsWriteAWorkbookWhateverTheDateSeparator()
    {
        const TTempDir dir;
        QDir::setCurrent(QString::fromStdString(dir.Path()));
        TRegionalSettings settings = PolishCurrency(" ");
        settings.dateSeparator = ".";
        const auto window = FilledWindow(dir, settings);
        Export(*window, [&](TFVintaExpGrid& dialog) {
            QCOMPARE(dialog.FileNameText(), U("Obroty działów (2024.01.01 - 2024.01.31)"));
            Click(dialog, "bnExport");
            QVERIFY(!dialog.isVisible());
        });
        QVERIFY(desktop_->Boxes.empty());
        const QString written = QString::fromStdString(dir.Path()) + U("/Obroty działów (2024.01.01 - 2024.01.31).xls");
        QCOMPARE(desktop_->Opened, QStringList({written}));
        QCOMPARE(ReadAll(written).substr(0, 4), std::string("\xD0\xCF\x11\xE0")); // a compound file
    }

    // Qt shows a byte of a name that is no part of UTF-8 as U+FFFD (its save dialog lists no such
    // entry, but a name pasted from elsewhere shows it so): the name still reaches the file of
    // those bytes, not a new file of the name Qt shows.
    void ANameShownWithTheReplacementCharacterIsWrittenUnderItsBytes()
    {
        const TTempDir dir;
        QDir::setCurrent(QString::fromStdString(dir.Path()));
        const std::string existing = dir.Write("kopia\xFF/raport\xB1.txt", "stara");
        const auto window = FilledWindow(dir);
        Export(*window, [&](TFVintaExpGrid& dialog) {
            Click(dialog, "rgFormatItem3");
            dialog.SetFileNameText(QFile::decodeName(QByteArray::fromStdString(existing)));
            Click(dialog, "bnExport");
            QVERIFY(!dialog.isVisible());
        });
        QVERIFY(desktop_->Boxes.empty());
        std::ifstream in(existing, std::ios::binary);
        QCOMPARE(std::string(std::istreambuf_iterator<char>(in), {}).substr(0, 7), std::string("Dział "));
        // No folder or file of the name Qt shows was made.
        std::vector<std::string> names;
        for (const auto& folder : {dir.Path(), dir.Path() + "/kopia\xFF"})
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        QCOMPARE(names, (std::vector<std::string>{"kopia", "kopia\xFF", "raport\xB1.txt"}));
    }
};

QTEST_MAIN(ExportDialogTest)
#include "ExportDialogTest.moc"
