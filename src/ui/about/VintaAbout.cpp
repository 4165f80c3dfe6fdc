#include "ui/about/VintaAbout.h"

#include "ui_VintaAbout.h"

#include "lib/TwBoxes.h"
#include "platform/ShellExecute.h"
#include "resources/Resources.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

namespace vinta {

TFVintaAbout* FVintaAbout = nullptr;

namespace {

// The forms' fonts of the older desktop, with their metric twins where they are missing.
void UseFamilies(QWidget* widget, const QStringList& families)
{
    QFont font = widget->font();
    font.setFamilies(families);
    widget->setFont(font);
}

} // namespace

TFVintaAbout::TFVintaAbout(const TDesktop& desktop, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFVintaAbout>()), desktop_(desktop)
{
    InitResources();
    ui->setupUi(this);
    // A dialog frame with a caption only: no close box, no system menu, not resizable.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowIcon(ProgramIcon());
    UseFamilies(this, {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    QFont title = ui->Label3->font();
    title.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    title.setPixelSize(19);
    ui->Label3->setFont(title);

    // The labels that size themselves to their text.
    for (QLabel* label : {ui->Label3, ui->lbWww, ui->Label1, ui->labVersion})
        label->adjustSize();
    ui->Label4->resize(ui->Label4->width(), ui->Label4->heightForWidth(ui->Label4->width()));

    ui->lbWww->installEventFilter(this);
    connect(ui->btnOk, &QPushButton::clicked, this, &QDialog::accept);
}

TFVintaAbout::~TFVintaAbout() = default;

void TFVintaAbout::ShowVersion()
{
    ui->labVersion->setText(QStringLiteral("Wersja: 1.00.1"));
    ui->labVersion->adjustSize();
}

void TFVintaAbout::lbWwwClick()
{
    if (ShellExecuteOpen(desktop_.Opener, ui->lbWww->text()) <= 32) {
        desktop_.Sounds.MessageBeep(0);
        ShowMessageBox(desktop_, QStringLiteral("Nie można uruchomić domyślnej przeglądarki internetowej"), bkError,
            bsOk, bbOk, 0, false);
    }
}

bool TFVintaAbout::eventFilter(QObject* watched, QEvent* event)
{
    // A click: the left button released over the link.
    if (watched == ui->lbWww && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && ui->lbWww->rect().contains(mouse->position().toPoint())) {
            lbWwwClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFVintaAbout::keyPressEvent(QKeyEvent* event)
{
    // The one button is also the cancel button: Esc presses it, and the box closes with OK.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        ui->btnOk->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ShowAbout(const TDesktop& Desktop)
{
    // Owned by the application, not by a window: no parent, freed here.
    auto form = std::make_unique<TFVintaAbout>(Desktop);
    FVintaAbout = form.get();
    struct TForget {
        ~TForget() { FVintaAbout = nullptr; }
    } forget;
    form->ShowVersion();
    // Centred over the main window, which opened it and waits below it.
    if (const QWidget* opener = QApplication::activeWindow()) {
        form->winId();
        form->windowHandle()->setTransientParent(opener->windowHandle());
        form->move(opener->frameGeometry().center() - form->rect().center());
    }
    form->exec();
}

} // namespace vinta
