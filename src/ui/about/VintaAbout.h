#pragma once
// The about box: the product, its maker with a link to the maker's web site, the author, the
// version and a legal warning, with one button that both Enter and Esc press.
#include "platform/Desktop.h"

#include <QDialog>

#include <memory>

class QKeyEvent;

namespace Ui {
class TFVintaAbout;
}

namespace vinta {

class TFVintaAbout : public QDialog {
    Q_OBJECT

public:
    // The desktop opens the link and says so where it cannot.
    explicit TFVintaAbout(const TDesktop& desktop, QWidget* parent = nullptr);
    ~TFVintaAbout() override;

    // "Wersja: 1.00.1" in labVersion: the product version, fixed with the text of this box.
    void ShowVersion();

    // Opens the maker's web site in the user's browser; where no browser can be started, says
    // so in an error box. The about box stays open either way.
    void lbWwwClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::TFVintaAbout> ui;
    const TDesktop desktop_;
};

// The about box while it is open; nullptr otherwise.
extern TFVintaAbout* FVintaAbout;

// Creates the about box, shows it modally and destroys it when the user has closed it.
void ShowAbout(const TDesktop& Desktop);

} // namespace vinta
