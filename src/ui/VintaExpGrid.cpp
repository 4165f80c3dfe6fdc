#include "ui/VintaExpGrid.h"

#include "base/Failure.h"
#include "export/ExportFailure.h"
#include "export/ExportFormat.h"
#include "export/ExportName.h"
#include "export/ExportToFile.h"
#include "lib/TwBoxes.h"
#include "ui/ErrorReport.h"
#include "ui/FormHelp.h"
#include "ui/GridExport.h"
#include "ui/widgets/GridView.h"
#include "ui_VintaExpGrid.h"

#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QProcess>

#include <array>
#include <exception>

namespace vinta {
namespace {

// The format chosen in rgFormat: its items stand in the order of the format table.
const TExportFormatRow& ChosenFormat(int index)
{
    return kExportFormats[static_cast<std::size_t>(index)];
}

TSaveDialog& SaveDialogSeam()
{
    static TSaveDialog dialog = &TFVintaExpGrid::ShowSaveDialog;
    return dialog;
}

TOpenRequest& OpenRequestSeam()
{
    static TOpenRequest request = &TFVintaExpGrid::OpenWithAssociatedApplication;
    return request;
}

// The patterns of a filter as the file system model takes them: the text in its last
// parentheses, split at blanks and at ";" (Qt splits at blanks only).
QStringList FilterPatterns(const QString& filter)
{
    const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
    const qsizetype close = filter.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < open)
        return {filter};
    QStringList patterns;
    for (const QString& part : filter.mid(open + 1, close - open - 1).split(QRegularExpression(QStringLiteral("[ ;]")), Qt::SkipEmptyParts))
        patterns << part;
    return patterns;
}

std::function<void(QFileDialog&)>& SaveDialogShownSeam()
{
    static std::function<void(QFileDialog&)> hook;
    return hook;
}

std::function<void(TFVintaExpGrid&)>& BeforeShowSeam()
{
    static std::function<void(TFVintaExpGrid&)> hook;
    return hook;
}

} // namespace

void TFVintaExpGrid::SetBeforeShow(std::function<void(TFVintaExpGrid&)> hook)
{
    BeforeShowSeam() = std::move(hook);
}

void TFVintaExpGrid::RunBeforeShow(TFVintaExpGrid& dialog)
{
    if (BeforeShowSeam())
        BeforeShowSeam()(dialog);
}

TFVintaExpGrid::TFVintaExpGrid(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TFVintaExpGrid>())
{
    ui->setupUi(this);
    // The controls stand at fixed places made for an 8-point font of Arial's widths: where "MS Sans
    // Serif" is missing, Liberation Sans (metric-compatible with Arial) takes its place.
    QFont formFont = font();
    formFont.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    setFont(formFont);
    setFixedSize(size());
    HookHelp(this, TwChmHelp);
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

void TFVintaExpGrid::SetSaveDialog(TSaveDialog dialog)
{
    SaveDialogSeam() = dialog ? std::move(dialog) : TSaveDialog(&TFVintaExpGrid::ShowSaveDialog);
}

void TFVintaExpGrid::SetSaveDialogShownHook(std::function<void(QFileDialog&)> hook)
{
    SaveDialogShownSeam() = std::move(hook);
}

void TFVintaExpGrid::SetOpenRequest(TOpenRequest request)
{
    OpenRequestSeam() = request ? std::move(request) : TOpenRequest(&TFVintaExpGrid::OpenWithAssociatedApplication);
}

std::optional<QString> TFVintaExpGrid::ShowSaveDialog(QWidget* parent, const TSaveDialogRequest& request)
{
    QFileDialog dialog(parent, request.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setSizeGripEnabled(true);
    dialog.setNameFilters(request.filters);
    dialog.setDefaultSuffix(request.defaultExtension);
    auto* model = dialog.findChild<QFileSystemModel*>();
    // The model hears of the chosen filter after the dialog has set Qt's reading of it.
    const auto usePatterns = [&](const QString& filter) {
        if (model)
            model->setNameFilters(FilterPatterns(filter));
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, usePatterns);
    const int index = request.filterIndex - 1;
    if (index >= 0 && index < request.filters.size()) {
        dialog.selectNameFilter(request.filters[index]);
        usePatterns(request.filters[index]);
    }
    dialog.selectFile(request.fileName);
    if (SaveDialogShownSeam())
        SaveDialogShownSeam()(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

void TFVintaExpGrid::OpenWithAssociatedApplication(const QString& fileName)
{
    QProcess opener;
    opener.setProgram(QStringLiteral("xdg-open"));
    opener.setArguments({fileName});
    opener.setStandardInputFile(QProcess::nullDevice());
    opener.setStandardOutputFile(QProcess::nullDevice());
    opener.setStandardErrorFile(QProcess::nullDevice());
    if (!opener.startDetached())
        throw EFailure((QStringLiteral("xdg-open: ") + opener.errorString()).toStdString());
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
    if (const std::optional<QString> chosen = SaveDialogSeam()(this, request))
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
        ShowErrorBox(QString::fromUtf8(failure.what()), 0);
        return;
    }
    if (ui->cbOpen->isChecked()) {
        try {
            OpenRequestSeam()(name);
        } catch (const std::exception& failure) {
            ShowErrorBox(QStringLiteral("Niepowodzenie uruchomienia zewnętrznej aplikacji.\r\n") + QString::fromUtf8(failure.what()), 0);
            return;
        }
    }
    ui->ProgressBar->setValue(ui->ProgressBar->maximum());
    accept();
}

} // namespace vinta
