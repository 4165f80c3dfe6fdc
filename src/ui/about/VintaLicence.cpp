#include "ui/about/VintaLicence.h"

#include "ui_VintaLicence.h"

#include "resources/Resources.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>

namespace vinta {

TFVintaLicence* FVintaLicence = nullptr;

namespace {

QString LicenceText()
{
    InitResources();
    QFile file(QStringLiteral(":/vinta/licence.html"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

TFVintaLicence::TFVintaLicence(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFVintaLicence>())
{
    InitResources();
    ui->setupUi(this);
    // An ordinary window frame: resizable, with the usual system buttons.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
        | Qt::WindowCloseButtonHint);
    setWindowIcon(ProgramIcon());
    QFont font = this->font();
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    setFont(font);

    // The text on the colour of the menu bar, as a page to read rather than a field to fill.
    QPalette colours = ui->cxRichEdit1->palette();
    colours.setColor(QPalette::Base, QApplication::palette("QMenuBar").color(QPalette::Window));
    ui->cxRichEdit1->setPalette(colours);
    ui->cxRichEdit1->setHtml(LicenceText());

    connect(ui->bnClose, &QPushButton::clicked, this, &QDialog::reject);
}

TFVintaLicence::~TFVintaLicence() = default;

void TFVintaLicence::keyPressEvent(QKeyEvent* event)
{
    // The close button is the cancel button: Esc presses it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        ui->bnClose->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ShowLicence(QWidget* Owner)
{
    auto form = std::make_unique<TFVintaLicence>(Owner);
    const QPointer<TFVintaLicence> alive = form.get();
    FVintaLicence = form.get();
    struct TForget {
        ~TForget() { FVintaLicence = nullptr; }
    } forget;
    form->exec();
    // An owner that closed while the window was open has taken the window along.
    if (alive.isNull())
        (void)form.release();
}

} // namespace vinta
