#pragma once
// The export dialog: writes the rows a grid view shows to a file in one of four formats and,
// when asked, opens the file in the application associated with its type.
#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QFileDialog;

namespace Ui {
class TFVintaExpGrid;
}

namespace vinta {

class TGridView;
class TTwChmHelp;

// What the save dialog is asked with, and the function that shows it (tests put their own).
struct TSaveDialogRequest {
    QString title;
    QStringList filters;
    int filterIndex = 1; // counts from 1
    QString defaultExtension;
    QString fileName;
};
using TSaveDialog = std::function<std::optional<QString>(QWidget* parent, const TSaveDialogRequest& request)>;

// The system's request to open a file with its associated application; raises a failure whose
// message is the system's reason when the request cannot be made.
using TOpenRequest = std::function<void(const QString& fileName)>;

class TFVintaExpGrid : public QDialog {
    Q_OBJECT
public:
    explicit TFVintaExpGrid(QWidget* owner);
    ~TFVintaExpGrid() override;

    // The grid whose view is exported; the creator owns it.
    TGridView* SourceGrid = nullptr;
    QString FileNameText() const;
    void SetFileNameText(const QString& text);

    // The format chosen in rgFormat, 0 to 3.
    int FormatIndex() const;

    // The save dialog as the program shows it, and the seams for tests.
    static std::optional<QString> ShowSaveDialog(QWidget* parent, const TSaveDialogRequest& request);
    static void SetSaveDialog(TSaveDialog dialog);
    // Called with the real save dialog once it is set up, just before it is shown modally.
    static void SetSaveDialogShownHook(std::function<void(QFileDialog&)> hook);
    static void SetOpenRequest(TOpenRequest request);
    // The system's open request: xdg-open on the file, started detached.
    static void OpenWithAssociatedApplication(const QString& fileName);

    // Called with every dialog that ExportResults has filled, just before it is shown modally,
    // so that tests can drive it.
    static void SetBeforeShow(std::function<void(TFVintaExpGrid&)> hook);
    static void RunBeforeShow(TFVintaExpGrid& dialog);

    void bnExportClick();
    void sbHtmFileClick();

protected:
    // No button is the default or the cancel button: Enter and Esc press nothing.
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::TFVintaExpGrid> ui;
    TTwChmHelp* TwChmHelp = nullptr;
};

} // namespace vinta
