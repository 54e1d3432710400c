// The floor: one window of Tovarel's size showing one label, and nothing else.
//
// Arguments add one part of Tovarel's window at a time, so that measure.py can
// tell what each part costs over the floor:
//   chinese-text   the label shows the window's Chinese captions
//   chinese-fonts  a group box and a button with Chinese captions, in the Song
//                  faces at the sizes and weights the window asks for
//   fields         six text fields in the window's bold serif face
//   same-content   instead of the label, everything Tovarel's window shows: its
//                  eighteen controls as plain Qt widgets from the same layout
//                  table, with their captions, fonts and places, in the same
//                  style; none of the program's own code behind them

#include "formlayout.h"

#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include <array>

namespace {

QFont Face(const QStringList& families, int pixels, bool bold)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

const QStringList kSongFamilies = {
    QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("NSimSun"), QStringLiteral("Noto Serif CJK SC"),
    QStringLiteral("Source Han Serif SC"), QStringLiteral("Source Han Serif CN"), QStringLiteral("AR PL UMing CN"),
};
const QStringList kRomanFamilies = {
    QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"),
    QStringLiteral("Nimbus Roman"), QStringLiteral("DejaVu Serif"), QStringLiteral("serif"),
};

QString Text(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QWidget* SameControl(const ControlLayout& row, QWidget* container)
{
    const QString caption = Text(row.caption);
    switch (row.kind) {
    case ControlKind::GroupBox:
        return new QGroupBox(caption, container);
    case ControlKind::Label:
        return new QLabel(caption, container);
    case ControlKind::TextField:
        return new QLineEdit(caption, container);
    case ControlKind::PushButton:
        break;
    }
    return new QPushButton(caption, container);
}

// Tovarel's window with the same content and nothing else.
int ShowSameContent(QApplication& application)
{
    QApplication::setStyle(QStringLiteral("Windows"));
    QWidget window;
    window.setWindowTitle(Text(kMainFormCaption));
    const Resolution dpi{window.logicalDpiX(), window.logicalDpiY()};
    const PixelRect client = ClientAreaPixels(dpi);
    window.resize(client.width, client.height);
    std::array<QWidget*, kMainFormControls.size()> controls{};
    for (const ControlLayout& row : kMainFormControls) {
        QWidget* container = row.container ? controls[static_cast<std::size_t>(*row.container)] : &window;
        QWidget* control = SameControl(row, container);
        const FontLayout& layout = FontFor(row.font);
        QStringList families;
        for (std::u16string_view family : layout.families)
            families << Text(family);
        QFont font;
        font.setFamilies(families);
        font.setPointSizeF(layout.pointSize);
        font.setWeight(static_cast<QFont::Weight>(layout.weight));
        control->setFont(font);
        const PixelRect rect = ContainerPixels(row, dpi);
        control->setGeometry(rect.left, rect.top, rect.width, rect.height);
        controls[static_cast<std::size_t>(row.id)] = control;
    }
    window.show();
    return application.exec();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QStringList parts = QApplication::arguments().mid(1);
    if (parts.contains(QStringLiteral("same-content")))
        return ShowSameContent(application);

    QLabel label(parts.contains(QStringLiteral("chinese-text")) ? QStringLiteral("方程组的解 求解 再来")
                                                                 : QStringLiteral("Tovarel"));
    label.setFixedSize(792, 565);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);

    if (parts.contains(QStringLiteral("chinese-fonts"))) {
        auto* box = new QGroupBox(QStringLiteral("方程组的解"), &label);
        box->setFont(Face(kSongFamilies, 16, false));
        box->setGeometry(384, 296, 361, 233);
        auto* button = new QPushButton(QStringLiteral("求解"), &label);
        button->setFont(Face(kSongFamilies, 35, true));
        button->setGeometry(128, 336, 161, 57);
    }
    if (parts.contains(QStringLiteral("fields"))) {
        for (int i = 0; i < 6; ++i) {
            auto* field = new QLineEdit(&label);
            field->setFont(Face(kRomanFamilies, 56, true));
            field->setGeometry(80 + (i % 3) * 240, 56 + (i / 3) * 112, 161, 71);
        }
    }

    label.show();
    return application.exec();
}
