#pragma once
// Context help from one compiled help file (.chm) beside the program's executable: a component
// owned by a form. Once the form has been set up it takes the form's key-down event, so that F1
// anywhere on the form opens the topic of the focused control or of the form; it offers the
// help file's contents and index for a Help menu, and closes the help windows when destroyed.
#include "platform/Desktop.h"
#include "platform/FormKeys.h"

#include <QObject>
#include <QString>

namespace vinta {

class TTwChmHelp : public QObject {
public:
    // Inert until FormLoaded. The viewer shows the help and must outlive the component.
    TTwChmHelp(QObject* Owner, THelpViewer& viewer);
    // Closes every help window that the program has opened, from whichever form.
    ~TTwChmHelp() override;

    TTwChmHelp(const TTwChmHelp&) = delete;
    TTwChmHelp& operator=(const TTwChmHelp&) = delete;

    // The help file's name, stored with the form; read and written with no side effect.
    QString HelpFile;

    // Called by the owner form right after its controls and settings have been set up (its
    // stored description). Takes over the form's key-down handler, keeping the old one, switches
    // key preview on and fixes HelpPath from HelpFile as it is now. Raises EInvalidCast when the
    // owner is no form.
    void FormLoaded();

    // The form's key-down handler: F1 without Shift, Control and Alt shows the topic of the
    // focused control, of that control's owner or of the form (the first that is not 0) and
    // uses the key up; then every key goes to the handler that the form had before. A negative
    // topic raises ERangeError before anything else is done.
    void HelpKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);

    // The help file's contents, from the executable's directory.
    void ShowContents();
    // The help file's index, the file named as HelpFile names it.
    void ShowIndex();

private:
    QWidget* OwnerForm() const;
    QWidget* ApplicationWindow() const;

    THelpViewer& Viewer;
    QString HelpPath;
    TKeyEvent SavedKeyDown;
};

} // namespace vinta
