// The folder browse dialog as the program shows it: Qt's own, listing folders, opened at the
// folder it is asked for; the chosen folder comes back, a cancel as nothing. The dialog is real,
// driven once it shows modally.
#include "platform/FolderDialog.h"

#include "support/FormDriving.h"
#include "support/TempDir.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QtTest>

using namespace vinta;
using namespace vinta::test;

class FolderDialogTest : public QObject {
    Q_OBJECT

private slots:
    void opensAtTheStartFolderAndAnswersTheChoice();
    void cancelAnswersNothing();
};

void FolderDialogTest::opensAtTheStartFolderAndAnswersTheChoice()
{
    const TTempDir dir;
    dir.Write("kopia/r.txt", "x");
    const QString start = QString::fromStdString(dir.Path());
    QString opened;
    bool foldersOnly = false;
    const TModalDrive driving = DriveNextModal<QFileDialog>([&](QFileDialog& dialog) {
        opened = dialog.directory().absolutePath();
        foldersOnly = dialog.fileMode() == QFileDialog::Directory;
        // The user types the folder's name and presses Enter.
        auto* name = Child<QLineEdit>(dialog, "fileNameEdit");
        name->setText("kopia");
        QTest::keyClick(name, Qt::Key_Return);
    });
    QCOMPARE(TQtFolderDialog().ChooseFolder(nullptr, start), std::optional<QString>(start + "/kopia"));
    QCOMPARE(opened, start);
    QVERIFY(foldersOnly);
}

void FolderDialogTest::cancelAnswersNothing()
{
    const TModalDrive driving = DriveNextModal<QFileDialog>([](QFileDialog& dialog) { Press(dialog, Qt::Key_Escape); });
    QCOMPARE(TQtFolderDialog().ChooseFolder(nullptr, QString()), std::nullopt);
}

QTEST_MAIN(FolderDialogTest)
#include "FolderDialogTest.moc"
