// The window as it stands before any command: every control's kind, container,
// caption, place, font and tab order, the client size, the focus at start, the
// stacking of fields over labels, and a layout that resizing leaves alone.
//
// The expected values are written out here and, for the places, in the pixels
// every platform's tests share (expectedlayout.h), apart from the window's own
// table. The test runs a second time under QT_SCALE_FACTOR=2, where the same
// logical pixels must come out.

#include "applicationinfo.h"
#include "expectedlayout.h"
#include "formlayout.h"
#include "formprobe.h"
#include "formwindow.h"
#include "qtplatform.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <array>
#include <map>

using namespace Qt::StringLiterals;

namespace {

constexpr int kTwipsPerPixel = 15; // at 96 dots per inch

// Where the control stands in the window's client area, in logical pixels.
QRect ExpectedClientRect(const char* name)
{
    for (const ExpectedPixels& expected : kExpectedPixels) {
        if (expected.dotsPerInch == 96 && LayoutOf(expected.control).name == std::string_view(name)) {
            const PixelRect& r = expected.client;
            return {r.left, r.top, r.width, r.height};
        }
    }
    qFatal("no pixels written out for %s", name);
}

const QString kRoman = QStringLiteral("Liberation Serif");   // stands in for Times New Roman
const QString kSong = QStringLiteral("Noto Serif CJK SC");   // stands in for 宋体

const std::array<const char*, 8> kTabCycle = {"Text1", "Text2", "Text3", "Text4",
                                              "Text5", "Text6", "Command1", "Command2"};
const std::array<const char*, 10> kNeverFocused = {"Frame1", "Frame2", "Label1", "Label2", "Label3",
                                                   "Label4", "Label5", "Label6", "Label7", "Label8"};

QWidget* Control(const FormWindow& form, const char* name)
{
    return FindControl(&form, name);
}

QString Caption(const QWidget* control)
{
    if (auto* box = qobject_cast<const QGroupBox*>(control))
        return box->title();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (auto* field = qobject_cast<const QLineEdit*>(control))
        return field->text();
    if (auto* button = qobject_cast<const QPushButton*>(control))
        return button->text();
    return QStringLiteral("<not a control>");
}

// A point of the control, in its own coordinates, that no other control covers
// (a null point if there is none).
QPoint UncoveredPoint(const FormWindow& form, const QWidget& control)
{
    for (int y = 2; y < control.height(); y += 4) {
        for (int x = 2; x < control.width(); x += 4) {
            if (form.childAt(control.mapTo(&form, QPoint(x, y))) == &control)
                return {x, y};
        }
    }
    return {};
}

std::map<QString, QRect> Geometries(const FormWindow& form)
{
    std::map<QString, QRect> geometries;
    for (const QWidget* child : form.findChildren<QWidget*>())
        geometries[child->objectName()] = child->geometry();
    return geometries;
}

} // namespace

class TestMainFormLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controls_data();
    void controls();
    void eighteenControlsAndNothingElse();
    void window();
    void startState();
    void tabCycle();
    void clickingLabelsAndFramesLeavesFocus();
    void fieldsLieOverLabels();
    void everyControlInsideItsContainer();
    void resizingMovesNothing();
    void longTextKeepsFieldSize();

private:
    void showForm();

    FormWindow* m_form = nullptr;
};

void TestMainFormLayout::initTestCase()
{
    PrepareApplication(*qApp, kApplicationInfo);
}

void TestMainFormLayout::init()
{
    m_form = new FormWindow(kApplicationInfo);
    QCOMPARE(m_form->logicalDpiX(), 96);
    QCOMPARE(m_form->logicalDpiY(), 96);
}

void TestMainFormLayout::cleanup()
{
    delete m_form;
    m_form = nullptr;
}

void TestMainFormLayout::showForm()
{
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
}

void TestMainFormLayout::controls_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("clientRect");
    QTest::addColumn<QString>("face");
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("tabIndex");

    const auto row = [](const char* name, const char* className, const char* container, const QString& caption,
                        const QString& face, double points, int pixels, bool bold, int tabIndex) {
        QTest::newRow(name) << QString::fromLatin1(className) << QString::fromLatin1(container) << caption
                            << ExpectedClientRect(name) << face << points << pixels << bold << tabIndex;
    };
    // Fonts as they resolve on Debian.
    row("Frame2", "QGroupBox", "MainForm", u"方程组的解"_s, kSong, 12.0, 16, false, 13);
    row("Label5", "QLabel", "Frame2", "X="_L1, kRoman, 42.0, 56, true, 17);
    row("Label6", "QLabel", "Frame2", "Y="_L1, kRoman, 42.0, 56, true, 16);
    row("Label7", "QLabel", "Frame2", QString(), kRoman, 42.0, 56, true, 15);
    row("Label8", "QLabel", "Frame2", QString(), kRoman, 42.0, 56, true, 14);
    row("Frame1", "QGroupBox", "MainForm", "Tovarel"_L1, kSong, 12.0, 16, false, 8);
    row("Text1", "QLineEdit", "Frame1", QString(), kRoman, 42.0, 56, true, 0);
    row("Text2", "QLineEdit", "Frame1", QString(), kRoman, 42.0, 56, true, 1);
    row("Text3", "QLineEdit", "Frame1", QString(), kRoman, 42.0, 56, true, 2);
    row("Text4", "QLineEdit", "Frame1", QString(), kRoman, 42.0, 56, true, 3);
    row("Text5", "QLineEdit", "Frame1", QString(), kRoman, 42.0, 56, true, 4);
    row("Text6", "QLineEdit", "Frame1", QString(), kRoman, 42.0, 56, true, 5);
    row("Label1", "QLabel", "Frame1", "X+"_L1, kRoman, 42.0, 56, true, 12);
    row("Label2", "QLabel", "Frame1", "Y="_L1, kRoman, 42.0, 56, true, 11);
    row("Label3", "QLabel", "Frame1", "X+"_L1, kRoman, 42.0, 56, true, 10);
    row("Label4", "QLabel", "Frame1", "Y="_L1, kRoman, 42.0, 56, true, 9);
    row("Command2", "QPushButton", "MainForm", u"再来"_s, kSong, 26.25, 35, true, 7);
    row("Command1", "QPushButton", "MainForm", u"求解"_s, kSong, 26.25, 35, true, 6);
}

void TestMainFormLayout::controls()
{
    QFETCH(QString, className);
    QFETCH(QString, container);
    QFETCH(QString, caption);
    QFETCH(QRect, clientRect);
    QFETCH(QString, face);
    QFETCH(double, points);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(int, tabIndex);

    const QList<QWidget*> named = m_form->findChildren<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(named.size(), 1);
    const QWidget* control = named.front();

    // The platform's standard control of its kind, or a kind of it.
    QVERIFY2(control->inherits(qPrintable(className)), control->metaObject()->className());
    const QWidget* parent = control->parentWidget();
    QCOMPARE(parent == m_form ? QStringLiteral("MainForm") : parent->objectName(), container);
    QCOMPARE(Caption(control), caption);
    QCOMPARE(QRect(control->mapTo(m_form, QPoint(0, 0)), control->size()), clientRect);
    QCOMPARE(control->property("TabIndex").toInt(), tabIndex);

    // The face that is really drawn, not merely the one asked for.
    const QFontInfo resolved = control->fontInfo();
    QCOMPARE(resolved.family(), face);
    QCOMPARE(resolved.bold(), bold);
    QCOMPARE(resolved.pixelSize(), pixels);
    QCOMPARE(control->font().pointSizeF(), points);
    QCOMPARE(control->font().weight(), bold ? QFont::Bold : QFont::Normal);
    QVERIFY(!resolved.italic());
    QVERIFY(!control->font().underline());
    QVERIFY(!control->font().strikeOut());

    QVERIFY(control->isVisibleTo(m_form));
    QVERIFY(control->isEnabled());
    if (auto* button = qobject_cast<const QPushButton*>(control)) {
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    }
    if (auto* label = qobject_cast<const QLabel*>(control))
        QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
}

void TestMainFormLayout::eighteenControlsAndNothingElse()
{
    QStringList names;
    for (const QWidget* child : m_form->findChildren<QWidget*>()) {
        if (child->parentWidget() == m_form || child->parentWidget()->inherits("QGroupBox"))
            names << child->objectName();
    }
    names.sort();
    QStringList expected{"Command1", "Command2", "Frame1", "Frame2"};
    for (int i = 1; i <= 8; ++i)
        expected << QStringLiteral("Label%1").arg(i);
    for (int i = 1; i <= 6; ++i)
        expected << QStringLiteral("Text%1").arg(i);
    expected.sort();
    QCOMPARE(names, expected);
}

void TestMainFormLayout::window()
{
    QCOMPARE(m_form->objectName(), QStringLiteral("MainForm"));
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Tovarel"));
    QCOMPARE(m_form->size(), QSize(792, 565));
    QVERIFY(m_form->layout() == nullptr);
    showForm();
    QCOMPARE(m_form->size(), QSize(792, 565));
    QCOMPARE(m_form->windowState(), Qt::WindowNoState);
    QVERIFY(m_form->isWindow());
    // The second run really draws at twice the device pixels.
    const double scale =
        qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0;
    QCOMPARE(m_form->devicePixelRatioF(), scale);
    // Resizable: no fixed size.
    QVERIFY(m_form->minimumSize() != m_form->maximumSize());
}

void TestMainFormLayout::startState()
{
    showForm();
    QCOMPARE(QApplication::focusWidget(), Control(*m_form, "Text1"));
    for (const char* name : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Label7", "Label8"})
        QVERIFY2(Caption(Control(*m_form, name)).isEmpty(), name);
}

void TestMainFormLayout::tabCycle()
{
    showForm();
    // Twice round forwards, then twice round backwards, from Text1.
    for (int step = 1; step <= 2 * int(kTabCycle.size()); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(),
                 QString::fromLatin1(kTabCycle[std::size_t(step) % kTabCycle.size()]));
    }
    for (int step = 1; step <= 2 * int(kTabCycle.size()); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        const std::size_t back = (kTabCycle.size() - std::size_t(step) % kTabCycle.size()) % kTabCycle.size();
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(kTabCycle[back]));
    }
}

void TestMainFormLayout::clickingLabelsAndFramesLeavesFocus()
{
    showForm();
    QWidget* text3 = Control(*m_form, "Text3");
    QTest::mouseClick(text3, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), text3);

    for (const char* name : kNeverFocused) {
        QWidget* control = Control(*m_form, name);
        QCOMPARE(control->focusPolicy(), Qt::NoFocus);
        const QPoint inside = UncoveredPoint(*m_form, *control);
        QVERIFY2(!inside.isNull(), name);
        QTest::mouseClick(control, Qt::LeftButton, {}, inside);
        QVERIFY2(QApplication::focusWidget() == text3, name);
    }
}

void TestMainFormLayout::fieldsLieOverLabels()
{
    // Overlaps of the layout with their widths in twips; no other two controls overlap.
    struct Overlap {
        const char* front;
        const char* back;
        int widthTwips;
    };
    const std::array<Overlap, 8> overlaps{{
        {"Text2", "Label1", 135},
        {"Text2", "Label2", 15},
        {"Text3", "Label2", 135},
        {"Text5", "Label3", 255},
        {"Text5", "Label4", 15},
        {"Text6", "Label4", 135},
        {"Label7", "Label5", 135}, // either label may lie in front here
        {"Label8", "Label6", 15},
    }};

    const QList<QWidget*> controls = m_form->findChildren<QWidget*>(Qt::FindChildrenRecursively);
    int overlapping = 0;
    for (const QWidget* a : controls) {
        for (const QWidget* b : controls) {
            if (a < b && a->parentWidget() == b->parentWidget() && a->geometry().intersects(b->geometry()))
                ++overlapping;
        }
    }
    QCOMPARE(overlapping, int(overlaps.size()));

    for (const Overlap& overlap : overlaps) {
        const QWidget* front = Control(*m_form, overlap.front);
        const QWidget* back = Control(*m_form, overlap.back);
        const QRect shared = front->geometry().intersected(back->geometry());
        QVERIFY2(!shared.isEmpty(), overlap.front);
        QCOMPARE(shared.width(), overlap.widthTwips / kTwipsPerPixel);
        if (qobject_cast<const QLineEdit*>(front)) {
            const QWidget* container = front->parentWidget();
            QCOMPARE(container->childAt(shared.center()), front);
            QCOMPARE(container->childAt(shared.topLeft()), front);
        }
    }
}

void TestMainFormLayout::everyControlInsideItsContainer()
{
    for (const QWidget* control : m_form->findChildren<QWidget*>()) {
        const QWidget* container = control->parentWidget();
        if (container != m_form && !container->inherits("QGroupBox"))
            continue;
        QVERIFY2(container->rect().contains(control->geometry()), qPrintable(control->objectName()));
    }
}

void TestMainFormLayout::resizingMovesNothing()
{
    showForm();
    const auto before = Geometries(*m_form);
    for (const QSize size : {QSize(1200, 900), QSize(300, 200), QSize(792, 565)}) {
        m_form->resize(size);
        QVERIFY2(QTest::qWaitFor([&] { return m_form->size() == size; }), "the window kept its size");
        QVERIFY(Geometries(*m_form) == before);
    }
    m_form->showMaximized();
    QVERIFY(QTest::qWaitFor([&] { return m_form->isMaximized(); }));
    QVERIFY(Geometries(*m_form) == before);
}

void TestMainFormLayout::longTextKeepsFieldSize()
{
    showForm();
    QWidget* text1 = Control(*m_form, "Text1");
    const QRect before = text1->geometry();
    QTest::keyClicks(text1, QStringLiteral("12345678901234567890123456789012345678901234567890"));
    QCOMPARE(Caption(text1).size(), 50);
    QCOMPARE(text1->geometry(), before);
}

QTEST_MAIN(TestMainFormLayout)
#include "tst_mainformlayout.moc"
