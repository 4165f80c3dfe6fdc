#pragma once
// The splash window: the program's picture with its version number, shown at start for a few
// seconds on top of everything, taking no input, closing and freeing itself at its timer.
#include <QWidget>

#include <memory>

class QCloseEvent;
class QTimer;

namespace Ui {
class TFVintaSplash;
}

namespace vinta {

class TVersion;

class TFVintaSplash : public QWidget {
    Q_OBJECT

public:
    explicit TFVintaSplash(QWidget* parent = nullptr);
    ~TFVintaSplash() override;

    // "Wersja <major>.<minor>" in labVersion.
    void ShowVersion(const TVersion& Version);

    void FormActivate();
    void FormClose(QCloseEvent* event);
    void TimerTimer();

    // Designed disabled with interval 0; ShowSplash sets and starts it.
    QTimer* Timer;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Ui::TFVintaSplash> ui;
};

// Creates, fills and shows a splash window that closes itself after Seconds seconds (never, for
// 0), and returns at once. The window frees itself when it closes, or when the application's
// message loop ends. Raises ERangeError for a negative Seconds and EIntOverflow where Seconds in
// milliseconds leaves the 32-bit range, before anything is created. The window belongs to the
// application, not to the caller.
void ShowSplash(int Seconds, const TVersion& Version);

} // namespace vinta
