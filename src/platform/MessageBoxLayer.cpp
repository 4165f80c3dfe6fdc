#include "platform/MessageBoxLayer.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <vector>

namespace vinta {
namespace {

// The buttons of a set, left to right; nothing for a set the box does not know.
std::vector<int> SetButtons(std::uint32_t type)
{
    switch (type) {
    case MB_OK: return {IDOK};
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {};
    }
}

QString ButtonLabel(int id, std::uint32_t languageId)
{
    static const char* const polish[] = {"OK", "Anuluj", "Przerwij", "Ponów próbę", "Ignoruj", "Tak", "Nie", "Zamknij", "Pomoc"};
    static const char* const english[] = {"OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No", "Close", "Help"};
    // The primary language is the low ten bits of a language identifier.
    const bool inPolish = (languageId & 0x3FF) == (LANG_POLISH_DEFAULT & 0x3FF);
    return QString::fromUtf8((inPolish ? polish : english)[id - 1]);
}

QStyle::StandardPixmap IconPixmap(std::uint32_t icon)
{
    switch (icon) {
    case MB_ICONHAND: return QStyle::SP_MessageBoxCritical;
    case MB_ICONQUESTION: return QStyle::SP_MessageBoxQuestion;
    case MB_ICONEXCLAMATION: return QStyle::SP_MessageBoxWarning;
    default: return QStyle::SP_MessageBoxInformation;
    }
}

// What Esc and the close box answer: Cancel where the set has it, OK for a lone OK; nothing
// (0) for Yes/No and Abort/Retry/Ignore, which the user must answer with a button.
int EscapeAnswer(const std::vector<int>& buttons)
{
    if (std::find(buttons.begin(), buttons.end(), IDCANCEL) != buttons.end())
        return IDCANCEL;
    if (buttons == std::vector<int>{IDOK})
        return IDOK;
    return 0;
}

class TMessageBoxDialog : public QDialog {
public:
    TMessageBoxDialog(const TMsgBoxParams& params, const std::vector<int>& setButtons)
        : QDialog(params.Owner), escapeAnswer_(EscapeAnswer(setButtons))
    {
        setWindowTitle(params.Caption);
        Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (escapeAnswer_ != 0)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if ((params.Style & MB_TOPMOST) != 0)
            flags |= Qt::WindowStaysOnTopHint;
        setWindowFlags(flags);
        // Every modality the style can ask for keeps the whole application waiting.
        setWindowModality(Qt::ApplicationModal);

        auto* layout = new QVBoxLayout(this);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        const int gap = style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
        layout->setSpacing(2 * std::max(gap, 6));

        auto* message = new QHBoxLayout;
        message->setSpacing(2 * std::max(gap, 6));
        const std::uint32_t icon = params.Style & MB_ICONMASK;
        if (icon != 0) {
            auto* iconLabel = new QLabel(this);
            iconLabel->setObjectName(QStringLiteral("Icon"));
            const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
            iconLabel->setPixmap(style()->standardIcon(IconPixmap(icon), nullptr, this).pixmap(size, size));
            message->addWidget(iconLabel, 0, Qt::AlignTop);
        }
        auto* text = new QLabel(this);
        text->setObjectName(QStringLiteral("Text"));
        text->setTextFormat(Qt::PlainText);
        QString shown = params.Text;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        text->setText(shown);
        // Short lines stay on one line each; a long one wraps at a width that still reads well.
        const int widest = text->fontMetrics().averageCharWidth() * 70;
        if (text->sizeHint().width() > widest) {
            text->setWordWrap(true);
            text->setFixedWidth(widest);
        }
        message->addWidget(text, 1, Qt::AlignVCenter);
        layout->addLayout(message);

        std::vector<int> ids = setButtons;
        if ((params.Style & MB_HELP) != 0)
            ids.push_back(IDHELP);
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        std::vector<QPushButton*> buttons;
        int width = 75;
        for (const int id : ids) {
            auto* button = new QPushButton(ButtonLabel(id, params.LanguageId), this);
            width = std::max(width, button->sizeHint().width());
            if (id == IDHELP) {
                const TMsgBoxCallback callback = params.Callback;
                const std::uint32_t context = params.ContextHelpId;
                // Help leaves the box open.
                connect(button, &QPushButton::clicked, this, [callback, context] {
                    if (callback) {
                        THelpInfo info;
                        info.ContextId = context;
                        callback(info);
                    }
                });
            } else {
                connect(button, &QPushButton::clicked, this, [this, id] { done(id); });
            }
            row->addWidget(button);
            buttons.push_back(button);
        }
        // Buttons of one width, as a row of equals.
        for (QPushButton* button : buttons)
            button->setFixedWidth(width);
        layout->addLayout(row);

        // A position beyond the last button names the first.
        std::size_t position = (params.Style & MB_DEFMASK) >> 8;
        if (position >= buttons.size())
            position = 0;
        buttons[position]->setDefault(true);
        buttons[position]->setFocus();
    }

protected:
    // Esc and the close box come here.
    void reject() override
    {
        if (escapeAnswer_ != 0)
            done(escapeAnswer_);
    }

private:
    int escapeAnswer_;
};

} // namespace

int TQtMessageBoxes::MessageBoxIndirect(const TMsgBoxParams& Params)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return 0;
    const std::vector<int> setButtons = SetButtons(Params.Style & MB_TYPEMASK);
    if (setButtons.empty())
        return 0;
    auto box = std::make_unique<TMessageBoxDialog>(Params, setButtons);
    const QPointer<TMessageBoxDialog> alive = box.get();
    const int answer = box->exec();
    // An owner that closed while the box was open has taken the box along.
    if (alive.isNull())
        (void)box.release();
    return answer;
}

} // namespace vinta
