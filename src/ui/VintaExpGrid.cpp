#include "ui/VintaExpGrid.h"

#include "export/ExportFailure.h"
#include "export/ExportFormat.h"
#include "export/ExportName.h"
#include "export/ExportToFile.h"
#include "lib/TwBoxes.h"
#include "platform/SaveDialog.h"
#include "ui/FormHelp.h"
#include "ui/GridExport.h"
#include "ui/widgets/GridView.h"
#include "ui_VintaExpGrid.h"

#include <QFile>
#include <QKeyEvent>

#include <array>
#include <exception>

namespace vinta {
namespace {

// The format chosen in rgFormat: its items stand in the order of the format table.
const TExportFormatRow& ChosenFormat(int index)
{
    return kExportFormats[static_cast<std::size_t>(index)];
}

} // namespace

TFVintaExpGrid::TFVintaExpGrid(QWidget* owner, const TDesktop& desktop)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TFVintaExpGrid>()),
      desktop_(desktop)
{
    ui->setupUi(this);
    // The controls stand at fixed places made for an 8-point font of Arial's widths: where "MS Sans
    // Serif" is missing, Liberation Sans (metric-compatible with Arial) takes its place.
    QFont formFont = font();
    formFont.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    setFont(formFont);
    setFixedSize(size());
    HookHelp(this, desktop_, TwChmHelp);
    ui->sbHtmFile->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    connect(ui->bnExport, &QPushButton::clicked, this, [this] { bnExportClick(); });
    connect(ui->sbHtmFile, &QToolButton::clicked, this, [this] { sbHtmFileClick(); });
}

TFVintaExpGrid::~TFVintaExpGrid() = default;

QString TFVintaExpGrid::FileNameText() const
{
    return ui->edFileName->text();
}

void TFVintaExpGrid::SetFileNameText(const QString& text)
{
    ui->edFileName->setText(text);
}

int TFVintaExpGrid::FormatIndex() const
{
    const std::array<QRadioButton*, 4> items = {ui->rgFormatItem0, ui->rgFormatItem1, ui->rgFormatItem2, ui->rgFormatItem3};
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i]->isChecked())
            return static_cast<int>(i);
    return 0;
}

void TFVintaExpGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFVintaExpGrid::sbHtmFileClick()
{
    const TExportFormatRow& row = ChosenFormat(FormatIndex());
    TSaveDialogRequest request;
    request.title = QStringLiteral("Nazwa pliku docelowego");
    for (const std::string_view filter : kSaveFilters)
        request.filters << QString::fromUtf8(filter);
    request.filterIndex = row.saveFilterIndex;
    request.defaultExtension = QString::fromUtf8(row.saveExtension);
    request.fileName = QString::fromUtf8(row.saveFileName);
    const QString typed = TrimName(ui->edFileName->text());
    if (!typed.isEmpty())
        request.fileName = typed;
    if (const std::optional<QString> chosen = desktop_.SaveDialog.ChooseSaveName(this, request))
        ui->edFileName->setText(*chosen);
}

void TFVintaExpGrid::bnExportClick()
{
    QString name;
    try {
        // The name's own bytes, also where Qt showed a byte of it as U+FFFD.
        name = QFile::decodeName(QByteArray::fromStdString(ExportToFile(
            ShownRowsOf(*SourceGrid), NameBytes(ui->edFileName->text()), ChosenFormat(FormatIndex()).format)));
    } catch (const EExportFailure& failure) {
        ShowErrorBox(desktop_, QString::fromUtf8(failure.what()), 0);
        return;
    }
    if (ui->cbOpen->isChecked()) {
        try {
            desktop_.Opener.Open(name);
        } catch (const std::exception& failure) {
            ShowErrorBox(desktop_, QStringLiteral("Niepowodzenie uruchomienia zewnętrznej aplikacji.\r\n") + QString::fromUtf8(failure.what()), 0);
            return;
        }
    }
    ui->ProgressBar->setValue(ui->ProgressBar->maximum());
    accept();
}

} // namespace vinta
