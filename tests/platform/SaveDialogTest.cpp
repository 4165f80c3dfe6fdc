// The save dialog as the program shows it: Qt's own, on the filter and name it is asked for,
// "*.htm;*.html" offering both kinds of page though Qt splits a filter's patterns at blanks
// only; a confirmed name comes back whole, a cancel as nothing. The dialog is real, driven once
// it shows modally.
#include "platform/SaveDialog.h"

#include "support/FormDriving.h"
#include "support/TempDir.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QFileSystemModel>
#include <QtTest>

using namespace vinta;
using namespace vinta::test;

namespace {

QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

TSaveDialogRequest PageRequest(const QString& folder)
{
    TSaveDialogRequest request;
    request.title = U("Nazwa pliku docelowego");
    request.filters = {U("Skoroszyt Microsoft Excel (*.xls)"), U("Strona sieci Web (*.htm; *.html)")};
    request.filterIndex = 2;
    request.defaultExtension = "htm";
    request.fileName = folder + "/*.htm; *.html";
    return request;
}

} // namespace

class SaveDialogTest : public QObject {
    Q_OBJECT

private slots:
    void offersWhatTheFiltersName();
    void aConfirmedNameComesBackWhole();
};

void SaveDialogTest::offersWhatTheFiltersName()
{
    const TTempDir dir;
    for (const char* name : {"a.htm", "b.html", "c.xls", "d.txt"})
        dir.Write(name, "x");
    QStringList seen;
    const TModalDrive driving = DriveNextModal<QFileDialog>([&](QFileDialog& dialog) {
        seen << dialog.windowTitle() << dialog.selectedNameFilter() << dialog.defaultSuffix();
        const auto* model = dialog.findChild<QFileSystemModel*>();
        QVERIFY(model);
        seen << model->nameFilters().join(",");
        QVERIFY(!dialog.testOption(QFileDialog::DontConfirmOverwrite));
        QVERIFY(dialog.isSizeGripEnabled());
        QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
        Press(dialog, Qt::Key_Escape);
    });
    QVERIFY(!TQtSaveDialog().ChooseSaveName(nullptr, PageRequest(QString::fromStdString(dir.Path()))));
    QCOMPARE(seen, QStringList({U("Nazwa pliku docelowego"), U("Strona sieci Web (*.htm; *.html)"), "htm", "*.htm,*.html"}));
}

void SaveDialogTest::aConfirmedNameComesBackWhole()
{
    const TTempDir dir;
    const QString folder = QString::fromStdString(dir.Path());
    const TModalDrive driving = DriveNextModal<QFileDialog>([&](QFileDialog& dialog) {
        // The user types a name and presses Enter.
        auto* name = Child<QLineEdit>(dialog, "fileNameEdit");
        name->setText("raport");
        QTest::keyClick(name, Qt::Key_Return);
    });
    QCOMPARE(TQtSaveDialog().ChooseSaveName(nullptr, PageRequest(folder)), std::optional<QString>(folder + "/raport.htm"));
}

QTEST_MAIN(SaveDialogTest)
#include "SaveDialogTest.moc"
