#include "mainform.h"

#include "characterkeyfilter.h"
#include "formlayout.h"
#include "solver.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace {

// The fields of a1, b1, c1, a2, b2 and c2, in the order the solver takes them.
constexpr std::array<const char*, 6> kCoefficientFields = {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"};
constexpr std::array<const char*, 2> kResultLabels = {"Label7", "Label8"};
constexpr const char* kFirstField = "Text1";

QString ToQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::u16string_view View(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

template <typename Control>
Control* Find(const QWidget* form, const char* name)
{
    return form->findChild<Control*>(QString::fromLatin1(name));
}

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

bool TakesFocus(ControlKind kind)
{
    return kind == ControlKind::TextField || kind == ControlKind::PushButton;
}

// Places a control by its twips; edges are converted rather than sizes, so that
// controls which touch or overlap in twips do so in pixels at any resolution.
void Place(QWidget* control, const ControlLayout& row, int dpiX, int dpiY)
{
    const int left = TwipsToPixels(row.left, dpiX);
    const int top = TwipsToPixels(row.top, dpiY);
    const int right = TwipsToPixels(row.left + row.width, dpiX);
    const int bottom = TwipsToPixels(row.top + row.height, dpiY);
    control->setGeometry(left, top, right - left, bottom - top);
}

// Tab moves through the controls that take the focus by their tab index, not by
// their order in the layout.
void ChainByTabIndex(const QWidget* form)
{
    std::vector<const ControlLayout*> focusable;
    for (const ControlLayout& row : kMainFormControls) {
        if (TakesFocus(row.kind))
            focusable.push_back(&row);
    }
    std::ranges::sort(focusable, {}, &ControlLayout::tabIndex);
    for (std::size_t i = 1; i < focusable.size(); ++i)
        QWidget::setTabOrder(Find<QWidget>(form, focusable[i - 1]->name), Find<QWidget>(form, focusable[i]->name));
    if (!focusable.empty())
        Find<QWidget>(form, focusable.front()->name)->setFocus();
}

void ShowMessage(QWidget* window, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, window);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void ShowResult(QLabel* label, std::u16string_view text)
{
    // The tooltip holds the whole value, which the label may cut at its edge.
    label->setText(ToQString(text));
    label->setToolTip(label->text());
}

} // namespace

MainForm::MainForm(const QString& applicationTitle, QWidget* parent)
    : QWidget(parent)
    , m_applicationTitle(applicationTitle)
{
    setWindowTitle(ToQString(kMainFormCaption));
    const int dpiX = logicalDpiX();
    const int dpiY = logicalDpiY();
    resize(TwipsToPixels(kClientWidthTwips, dpiX), TwipsToPixels(kClientHeightTwips, dpiY));

    for (const ControlLayout& row : kMainFormControls) {
        QWidget* container = row.container ? Find<QWidget>(this, row.container) : this;
        QWidget* control = CreateControl(row, container);
        control->setObjectName(QString::fromLatin1(row.name));
        control->setProperty("TabIndex", row.tabIndex);
        control->setFont(MakeFont(FontFor(row.font)));
        Place(control, row, dpiX, dpiY);
    }
    ChainByTabIndex(this);

    connect(Find<QPushButton>(this, "Command1"), &QPushButton::clicked, this, &MainForm::Command1_Click);
    connect(Find<QPushButton>(this, "Command2"), &QPushButton::clicked, this, &MainForm::Command2_Click);
    auto* text6Keys = new CharacterKeyFilter(Find<QLineEdit>(this, "Text6"));
    connect(text6Keys, &CharacterKeyFilter::characterTyped, this, &MainForm::Text6_KeyPress);
}

void MainForm::Command1_Click()
{
    std::array<QString, kCoefficientFields.size()> texts;
    std::ranges::transform(kCoefficientFields, texts.begin(),
                           [this](const char* name) { return Find<QLineEdit>(this, name)->text(); });

    const solver::SolveOutcome outcome = solver::SolveSystem(View(texts[0]), View(texts[1]), View(texts[2]),
                                                             View(texts[3]), View(texts[4]), View(texts[5]));

    if (outcome.Kind == solver::OutcomeKind::Unique) {
        ShowResult(Find<QLabel>(this, "Label7"), outcome.XText);
        ShowResult(Find<QLabel>(this, "Label8"), outcome.YText);
        return;
    }
    ShowMessage(this, m_applicationTitle, ToQString(outcome.MessageText));
    if (outcome.ClearAfterMessage)
        Command2_Click();
    else
        Find<QLineEdit>(this, kFirstField)->setFocus();
}

void MainForm::Command2_Click()
{
    for (const char* name : kCoefficientFields)
        Find<QLineEdit>(this, name)->setText(QString());
    for (const char* name : kResultLabels) {
        Find<QLabel>(this, name)->setText(QString());
        Find<QLabel>(this, name)->setToolTip(QString());
    }
    Find<QLineEdit>(this, kFirstField)->setFocus();
}

void MainForm::Text6_KeyPress(std::int16_t& KeyAscii)
{
    if (KeyAscii == 13)
        Command1_Click();
}
