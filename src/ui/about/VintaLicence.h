#pragma once
// The licence-terms window: the licence text, read-only, and a close button that Esc presses.
#include <QDialog>

#include <memory>

class QKeyEvent;

namespace Ui {
class TFVintaLicence;
}

namespace vinta {

class TFVintaLicence : public QDialog {
    Q_OBJECT

public:
    explicit TFVintaLicence(QWidget* parent = nullptr);
    ~TFVintaLicence() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::TFVintaLicence> ui;
};

// The licence-terms window while it is open; nullptr otherwise.
extern TFVintaLicence* FVintaLicence;

// Creates the licence-terms window owned by Owner, shows it modally and destroys it when the
// user has closed it, also where showing it fails.
void ShowLicence(QWidget* Owner);

} // namespace vinta
