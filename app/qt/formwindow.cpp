#include "formwindow.h"

#include "applicationinfo.h"
#include "characterkeyfilter.h"
#include "commandbutton.h"
#include "formevents.h"
#include "qtstrings.h"
#include "resultlabel.h"
#include "solutionannouncement.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <cassert>
#include <iterator>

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
        QLabel* label = IsResultLabel(row.id) ? new ResultLabel(row, container) : new QLabel(container);
        label->setTextFormat(Qt::PlainText);
        label->setText(caption);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setFocusPolicy(Qt::NoFocus);
        return label;
    }
    case ControlKind::TextField: {
        auto* field = new QLineEdit(caption, container);
        field->setMaxLength(kFieldMaxLength);
        field->setAccessibleName(ToQString(AccessibleName(row, {})));
        return field;
    }
    case ControlKind::PushButton:
        break;
    }
    return new CommandButton(caption, container);
}

// A short prompt makes a narrow box, and its title bar then cuts the caption.
// A window manager shows the caption in bold beside the window icon and close
// button. On Wayland Qt draws the title bar itself: the caption at 14 pixels,
// centred across the bar and cut where the room of its three buttons begins
// (77 pixels from the right, their margin included), with a 3-pixel border at
// either side. The box is kept wide enough for both.
int ReadableCaptionWidth(const QMessageBox& box)
{
    constexpr int kTitleBarRoomInLines = 8; // the window icon, the close button and margins
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    const int managerWidth = metrics.horizontalAdvance(box.windowTitle()) + kTitleBarRoomInLines * metrics.height();
    if (!QGuiApplication::platformName().startsWith(u"wayland"))
        return managerWidth;

    constexpr int kQtCaptionPixels = 14;
    constexpr int kQtButtonsRoom = 77;
    constexpr int kQtBorder = 3;
    QFont qtTitleFont = QGuiApplication::font();
    qtTitleFont.setPixelSize(kQtCaptionPixels);
    const int captionWidth = QFontMetrics(qtTitleFont).horizontalAdvance(box.windowTitle());
    return std::max(managerWidth, captionWidth + 2 * (kQtButtonsRoom - kQtBorder));
}

void KeepCaptionReadable(QMessageBox& box)
{
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(ReadableCaptionWidth(box), 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

FormWindow::FormWindow(const ApplicationInfo& info, QWidget* parent)
    : QWidget(parent)
    , m_applicationTitle(ToQString(info.Title))
{
    setObjectName(QString::fromLatin1(kWindowName));
    setWindowTitle(ToQString(kMainFormCaption));
    const Resolution dpi{logicalDpiX(), logicalDpiY()};
    const PixelRect client = ClientAreaPixels(dpi);
    resize(client.width, client.height);

    for (const ControlLayout& row : kMainFormControls) {
        QWidget* container = row.container ? control<QWidget>(*row.container) : this;
        QWidget* widget = CreateControl(row, container);
        widget->setObjectName(ToQString(row.name));
        widget->setProperty("TabIndex", row.tabIndex);
        widget->setFont(MakeFont(FontFor(row.font)));
        const PixelRect rect = ContainerPixels(row, dpi);
        widget->setGeometry(rect.left, rect.top, rect.width, rect.height);
        m_controls[static_cast<std::size_t>(row.id)] = widget;
    }
    // Raised from the bottom up, each control lies over those after it in the
    // stacking order among its container's controls.
    for (auto id = kStackingOrder.rbegin(); id != kStackingOrder.rend(); ++id)
        control<QWidget>(*id)->raise();
    // Tab moves by tab index, not by the order in which the controls were made.
    for (std::size_t i = 1; i < kFocusOrder.size(); ++i)
        QWidget::setTabOrder(control<QWidget>(kFocusOrder[i - 1]), control<QWidget>(kFocusOrder[i]));
    control<QWidget>(kFirstFocus)->setFocus();

    m_solution = new SolutionAnnouncement([this](ControlId label) { return ToU16String(control<QLabel>(label)->text()); },
                                          control<QWidget>(*LayoutOf(kResultLabels.front()).container));

    for (const ClickEvent& click : kClickEvents) {
        connect(control<QPushButton>(click.button), &QPushButton::clicked, this,
                [this, handler = click.handler] { (m_form.*handler)(); });
    }
    for (const KeyPressEvent& keyPress : kKeyPressEvents) {
        new CharacterKeyFilter(control<QWidget>(keyPress.field),
                               [this, handler = keyPress.handler](std::int16_t& keyAscii) {
                                   (m_form.*handler)(keyAscii);
                               });
    }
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
    assert(IsResultLabel(label));
    control<ResultLabel>(label)->setValue(ToQString(caption));
    m_solution->valueChanged();
}

void FormWindow::SetFocus(ControlId control)
{
    this->control<QWidget>(control)->setFocus();
}

void FormWindow::ShowMessage(std::u16string_view prompt)
{
    // A plain dialog: a title bar with a close button at most, and no minimize
    // or maximize button that a window manager would otherwise add.
    const Qt::WindowFlags plainDialog =
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    QMessageBox box(QMessageBox::NoIcon, m_applicationTitle, ToQString(prompt), QMessageBox::Ok, this, plainDialog);
    box.setTextFormat(Qt::PlainText);
    // What a screen reader says of an alert beside its caption. Orca 48 reads
    // the box's labels only where they hold three words or more, which a
    // Chinese sentence, written without spaces, never does.
    box.setAccessibleDescription(box.text());
    box.setWindowModality(Qt::ApplicationModal);
    // Qt's own OK: a GNOME or GTK platform theme would name it "&OK", 确定(O).
    box.button(QMessageBox::Ok)->setText(QCoreApplication::translate("QPlatformTheme", "OK"));
    KeepCaptionReadable(box);
    box.exec();
}
