#pragma once
// The export dialog: writes the rows a grid view shows to a file in one of four formats and,
// when asked, opens the file in the application associated with its type.
#include "platform/Desktop.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class TFVintaExpGrid;
}

namespace vinta {

class TGridView;
class TTwChmHelp;

class TFVintaExpGrid : public QDialog {
    Q_OBJECT
public:
    // The desktop gives the save dialog, the opener of the written file, the error boxes and
    // the help viewer.
    TFVintaExpGrid(QWidget* owner, const TDesktop& desktop);
    ~TFVintaExpGrid() override;

    // The grid whose view is exported; the creator owns it.
    TGridView* SourceGrid = nullptr;
    QString FileNameText() const;
    void SetFileNameText(const QString& text);

    // The format chosen in rgFormat, 0 to 3.
    int FormatIndex() const;

    void bnExportClick();
    void sbHtmFileClick();

protected:
    // No button is the default or the cancel button: Enter and Esc press nothing.
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::TFVintaExpGrid> ui;
    const TDesktop desktop_;
    TTwChmHelp* TwChmHelp = nullptr;
};

} // namespace vinta
