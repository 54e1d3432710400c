#include "formwindow.h"

#include "applicationinfo.h"
#include "characterkeyfilter.h"
#include "qtstrings.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <limits>

namespace {

constexpr const char* kWindowName = "MainForm";

QFont MakeFont(const FontLayout& layout)
{
    QStringList families;
    for (std::u16string_view family : layout.families)
        families << ToQString(family);
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(layout.pointSize);
    font.setWeight(static_cast<QFont::Weight>(layout.weight));
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

QWidget* CreateControl(const ControlLayout& row, QWidget* container)
{
    const QString caption = ToQString(row.caption);
    switch (row.kind) {
    case ControlKind::GroupBox: {
        auto* box = new QGroupBox(caption, container);
        box->setFocusPolicy(Qt::NoFocus);
        return box;
    }
    case ControlKind::Label: {
        auto* label = new QLabel(container);
        label->setTextFormat(Qt::PlainText);
        label->setText(caption);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setFocusPolicy(Qt::NoFocus);
        // A result label's accessible name is the value it shows; what the
        // value stands for goes into its description.
        if (!row.role.empty())
            label->setAccessibleDescription(ToQString(row.role));
        label->lower(); // beneath the fields it overlaps
        return label;
    }
    case ControlKind::TextField: {
        auto* field = new QLineEdit(caption, container);
        field->setMaxLength(std::numeric_limits<int>::max());
        field->setAccessibleName(ToQString(row.role));
        return field;
    }
    case ControlKind::PushButton:
        break;
    }
    auto* button = new QPushButton(caption, container);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// Places a control by its twips; edges are converted rather than sizes, so that
// controls which touch or overlap in twips do so in pixels at any resolution.
void Place(QWidget* control, const TwipsRect& rect, int dpiX, int dpiY)
{
    const int left = TwipsToPixels(rect.left, dpiX);
    const int top = TwipsToPixels(rect.top, dpiY);
    const int right = TwipsToPixels(rect.right(), dpiX);
    const int bottom = TwipsToPixels(rect.bottom(), dpiY);
    control->setGeometry(left, top, right - left, bottom - top);
}

} // namespace

FormWindow::FormWindow(const ApplicationInfo& info, QWidget* parent)
    : QWidget(parent)
    , m_applicationTitle(ToQString(info.Title))
{
    setObjectName(QString::fromLatin1(kWindowName));
    setWindowTitle(ToQString(kMainFormCaption));
    const int dpiX = logicalDpiX();
    const int dpiY = logicalDpiY();
    resize(TwipsToPixels(kClientWidthTwips, dpiX), TwipsToPixels(kClientHeightTwips, dpiY));

    for (const ControlLayout& row : kMainFormControls) {
        QWidget* container = row.container ? control<QWidget>(*row.container) : this;
        QWidget* widget = CreateControl(row, container);
        widget->setObjectName(ToQString(row.name));
        widget->setProperty("TabIndex", row.tabIndex);
        widget->setFont(MakeFont(FontFor(row.font)));
        Place(widget, row.rect, dpiX, dpiY);
        m_controls[static_cast<std::size_t>(row.id)] = widget;
    }
    // Tab moves by tab index, not by the order in which the controls were made.
    for (std::size_t i = 1; i < kFocusOrder.size(); ++i)
        QWidget::setTabOrder(control<QWidget>(kFocusOrder[i - 1]), control<QWidget>(kFocusOrder[i]));
    control<QWidget>(kFocusOrder.front())->setFocus();

    connect(control<QPushButton>(ControlId::Command1), &QPushButton::clicked, this,
            [this] { m_form.Command1_Click(); });
    connect(control<QPushButton>(ControlId::Command2), &QPushButton::clicked, this,
            [this] { m_form.Command2_Click(); });
    auto* text6Keys = new CharacterKeyFilter(control<QLineEdit>(ControlId::Text6));
    connect(text6Keys, &CharacterKeyFilter::characterTyped, this,
            [this](std::int16_t& code) { m_form.Text6_KeyPress(code); });
}

template <typename Control>
Control* FormWindow::control(ControlId id) const
{
    return static_cast<Control*>(m_controls[static_cast<std::size_t>(id)]);
}

std::u16string FormWindow::FieldText(ControlId field) const
{
    return ToU16String(control<QLineEdit>(field)->text());
}

void FormWindow::SetFieldText(ControlId field, std::u16string_view text)
{
    control<QLineEdit>(field)->setText(ToQString(text));
}

void FormWindow::SetLabelCaption(ControlId label, std::u16string_view caption)
{
    // The tooltip holds the whole value, which the label may cut at its edge.
    auto* target = control<QLabel>(label);
    target->setText(ToQString(caption));
    target->setToolTip(target->text());
}

void FormWindow::SetFocus(ControlId control)
{
    this->control<QWidget>(control)->setFocus();
}

void FormWindow::ShowMessage(std::u16string_view prompt)
{
    QMessageBox box(QMessageBox::NoIcon, m_applicationTitle, ToQString(prompt), QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}
