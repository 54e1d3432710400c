/*
 * A QLineEdit that stays usable with very long texts. Once the text passes kLongText characters,
 * the field switches to NoEcho mode so that QLineEdit never lays out the line; the field then
 * paints, scrolls, hit-tests and moves through short layouts taken around m_firstShown or the
 * cursor. QLineEdit still owns the text, cursor, selection and undo history. Every path that can
 * lengthen the text calls prepareForInsertion first, and textChanged then calls followLength to
 * settle the mode. An accessibility interface, installed once, reports the text as ordinary
 * editable text in both modes.
 */
#include "coefficientfield.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <limits>

namespace {

// QLineEdit's own margins around its line of text (QLineEditPrivate).
constexpr int kHorizontalMargin = 2;

bool IsWordCharacter(QChar character)
{
    // Underscore counts as a word character alongside letters and digits, so word moves treat
    // "a_b1" as one word.
    return character.isLetterOrNumber() || character == u'_';
}

// The field as a screen reader sees it, whichever way it shows its text:
// QLineEdit's own interface would call a long text a password and hide it.
class CoefficientFieldAccessible : public QAccessibleWidget,
                                   public QAccessibleTextInterface,
                                   public QAccessibleEditableTextInterface
{
public:
    explicit CoefficientFieldAccessible(CoefficientField* field)
        : QAccessibleWidget(field, QAccessible::EditableText)
    {
    }

    // The field answers the text and editable-text queries itself, so readers get the real text;
    // every other interface comes from QAccessibleWidget.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        // Value is the whole text, read from QLineEdit whatever the echo mode.
        if (type == QAccessible::Value)
            return field()->text();
        return QAccessibleWidget::text(type);
    }

    void setText(QAccessible::Text type, const QString& text) override
    {
        if (type == QAccessible::Value)
            field()->setText(text);
        else
            QAccessibleWidget::setText(type, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // Read-only and editable come from the same flag, so exactly one of them holds; selectable
        // text is always reported.
        state.readOnly = field()->isReadOnly();
        state.editable = !field()->isReadOnly();
        state.selectableText = true;
        state.selected = field()->hasSelectedText();
        return state;
    }

    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        // There is at most one selection; any other index, or no selection, reports the empty
        // range 0 to 0.
        if (index == 0 && field()->hasSelectedText()) {
            *start = field()->selectionStart();
            *end = field()->selectionEnd();
        }
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            field()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0)
            field()->setSelection(start, end - start);
    }

    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }

    QString text(int start, int end) const override
    {
        // A reversed range yields an empty string instead of a negative length for mid.
        return start <= end ? field()->text().mid(start, end - start) : QString();
    }
    int characterCount() const override { return int(field()->text().size()); }

    QRect characterRect(int position) const override
    {
        // characterRect works in field coordinates while the interface speaks screen coordinates,
        // so the corner is mapped and the size kept.
        const QRect rect = field()->characterRect(position);
        return QRect(field()->mapToGlobal(rect.topLeft()), rect.size());
    }
    // The inverse step: the screen point is mapped into the field before positionAt.
    int offsetAtPoint(const QPoint& point) const override { return field()->positionAt(field()->mapFromGlobal(point)); }

    void scrollToSubstring(int start, int end) override
    {
        // The cursor goes to the end first and then to the start, so it finishes at the start of
        // the range.
        field()->setCursorPosition(end);
        field()->setCursorPosition(start);
    }
    // No formatting: one run covering the whole text, with no attributes.
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

    void deleteText(int start, int end) override
    {
        // The range is selected and then deleted through QLineEdit's own editing, so the removal
        // joins its undo history and raises textChanged.
        field()->setSelection(start, end - start);
        field()->del();
    }
    void insertText(int position, const QString& text) override
    {
        field()->setCursorPosition(position);
        // Uses the field's insertText rather than QLineEdit::insert, so a long insertion switches
        // the display before QLineEdit lays it out.
        field()->insertText(text);
    }
    void replaceText(int start, int end, const QString& text) override
    {
        field()->setSelection(start, end - start);
        field()->insertText(text);
    }

private:
    CoefficientField* field() const { return static_cast<CoefficientField*>(widget()); }
};

QAccessibleInterface* AccessibleField(const QString& className, QObject* object)
{
    // dynamic_cast finds the field whatever meta-object it reports. The name test makes the
    // factory answer only at the QLineEdit step of Qt's lookup, and null leaves every other object
    // to Qt's own interfaces.
    auto* field = dynamic_cast<CoefficientField*>(object);
    return field && className == u"QLineEdit" ? new CoefficientFieldAccessible(field) : nullptr;
}

} // namespace

CoefficientField::CoefficientField(const QString& text, QWidget* parent)
    : QLineEdit(parent)
    , m_hints(inputMethodHints())
{
    // A function-local static runs the installation once per process, on the first field built.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(AccessibleField);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);

    // Lifts QLineEdit's default limit of 32767 characters, which would cut long texts.
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textEdited, this, [this] { m_edited = true; });
    // m_edited is set only by textEdited and consumed here. After a user edit, undo is therefore
    // recorded as available; after setText it stays false, and both flags clear. followLength then
    // chooses the display by the new length.
    connect(this, &QLineEdit::textChanged, this, [this] {
        // An edit can be undone; a text set by the program starts a new history.
        m_undoAvailable = m_edited;
        m_redoAvailable = false;
        m_edited = false;
        followLength();
    });
    // QLineEdit repaints only around the cursor it lays out, which it has not.
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] {
        if (showsLongText())
            update();
    });
    connect(this, &QLineEdit::selectionChanged, this, [this] {
        if (showsLongText())
            update();
    });
    // Switching before setText means a long initial text is never laid out by QLineEdit.
    prepareForInsertion(text.size());
    setText(text);
}

bool CoefficientField::showsLongText() const
{
    // NoEcho is the only record of the long display; no separate member holds it.
    return echoMode() == QLineEdit::NoEcho;
}

void CoefficientField::insertText(const QString& inserted)
{
    prepareForInsertion(inserted.size());
    insert(inserted);
}

void CoefficientField::followLength()
{
    // Long means strictly more than kLongText characters; a text of exactly kLongText stays in the
    // normal display.
    setShowsLongText(text().size() > kLongText);
}

// Switches to the long display before a text becomes long, so that QLineEdit
// never lays it out; afterwards followLength() settles the mode by the length.
void CoefficientField::prepareForInsertion(qsizetype inserted)
{
    // Computes the length after the edit, since an insertion replaces the selection: 10 characters
    // with 4 selected and 3 inserted give 9. This only switches on; switching off waits for
    // followLength once the text has changed.
    if (text().size() - selectedText().size() + inserted > kLongText)
        setShowsLongText(true);
}

void CoefficientField::setShowsLongText(bool longText)
{
    // No change: returning early keeps the saved hints and undo flags from being overwritten.
    if (longText == showsLongText())
        return;
    if (longText) {
        // The hints and undo state are read while still in Normal mode, before NoEcho alters them.
        // m_firstShown restarts at 0, and the next paint's scrollToCursor moves it to the cursor.
        m_hints = inputMethodHints();
        m_undoAvailable = isUndoAvailable();
        m_redoAvailable = isRedoAvailable();
        m_firstShown = 0;
        setEchoMode(QLineEdit::NoEcho);
    } else {
        setEchoMode(QLineEdit::Normal);
    }
    // NoEcho marks the text as hidden and sensitive for input methods; it is neither.
    setInputMethodHints(m_hints);
    update();
}

// --- Painting ---

// The line the text sits on, as QLineEdit::paintEvent computes it.
QRect CoefficientField::lineRect() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    contents = contents.marginsRemoved(textMargins());
    const int height = fontMetrics().height();
    const int top = contents.y() + (contents.height() - height + 1) / 2;
    return QRect(contents.x() + kHorizontalMargin, top, contents.width() - 2 * kHorizontalMargin, height);
}

// How many characters are laid out on either side of what is shown: more than
// fit in the line even if each took a single pixel.
qsizetype CoefficientField::span() const
{
    // A 300-pixel line gives 600 characters on each side; narrow lines still get 256.
    return std::max<qsizetype>(256, 2 * lineRect().width());
}

// Lays out the text from one position to another, widened so as not to split
// a surrogate pair; returns where the layout starts.
qsizetype CoefficientField::layOut(QTextLayout& layout, qsizetype from, qsizetype to) const
{
    const QString whole = text();
    // Clamping accepts any range, including negative starts such as cursor minus reach, and to
    // never falls before from.
    from = std::clamp<qsizetype>(from, 0, whole.size());
    to = std::clamp<qsizetype>(to, from, whole.size());
    // A start on a low surrogate moves back to its high half, and an end on one moves past it.
    // from can therefore be one less than asked, so callers map offsets through the returned
    // start.
    if (from > 0 && from < whole.size() && whole[from].isLowSurrogate())
        --from;
    if (to > 0 && to < whole.size() && whole[to].isLowSurrogate())
        ++to;
    QString shown = whole.mid(from, to - from);
    // As QLineEdit shows them: control characters and line breaks as blanks.
    for (QChar& character : shown) {
        // Characters below space (except tab) and the two Unicode separators become spaces, so the
        // layout stays one line and widths match QLineEdit's display.
        if ((character.unicode() < 0x20 && character != u'\t') || character == QChar::LineSeparator
            || character == QChar::ParagraphSeparator)
            character = u' ';
    }
    layout.setText(shown);
    layout.setFont(font());
    QTextOption option;
    option.setTextDirection(layoutDirection());
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    // A single line with no width set, so the whole stretch lies on one unwrapped line.
    layout.createLine();
    layout.endLayout();
    return from;
}

// Where the laid-out stretch starting at m_firstShown is drawn.
QPointF CoefficientField::textOrigin(const QTextLayout& layout) const
{
    const QRect line = lineRect();
    // Shifts the drawing by how far the laid-out line's ascent exceeds the font's, so the baseline
    // sits where QLineEdit's would.
    const qreal ascentShift = layout.lineAt(0).ascent() - fontMetrics().ascent();
    return QPointF(line.left(), line.top() - ascentShift);
}

// Keeps the cursor inside the line, and the line full where the text allows.
void CoefficientField::scrollToCursor()
{
    const qsizetype length = text().size();
    const qsizetype cursor = cursorPosition();
    const qsizetype reach = span();
    const int width = lineRect().width();

    m_firstShown = std::clamp<qsizetype>(m_firstShown, 0, length);
    // Keeps m_firstShown between cursor minus reach and the cursor. The cursor is then never left
    // of the view, and the stretch paintEvent lays out from m_firstShown always reaches it.
    m_firstShown = std::clamp(m_firstShown, cursor - reach, cursor);

    // The cursor past the right edge: the text before it scrolls left.
    QTextLayout before;
    // Lays out up to reach characters ending at the cursor, so cursorX is the cursor's distance
    // from that stretch's start.
    const qsizetype from = layOut(before, cursor - reach, cursor);
    const QTextLine beforeLine = before.lineAt(0);
    const qreal cursorX = beforeLine.naturalTextWidth();
    // If the first shown character lies more than a line's width before the cursor, the view
    // starts just after the point one width left of it. With width 100 and cursorX 350, that is
    // the character at x 250, plus one.
    if (cursorX - beforeLine.cursorToX(int(m_firstShown - from)) > width)
        m_firstShown = from + beforeLine.xToCursor(cursorX - width, QTextLine::CursorOnCharacter) + 1;

    // Blank space after the end of the text: the text scrolls right.
    if (m_firstShown > 0 && length - m_firstShown < reach) {
        QTextLayout tail;
        const qsizetype tailFrom = layOut(tail, length - reach, length);
        const QTextLine tailLine = tail.lineAt(0);
        const qreal end = tailLine.naturalTextWidth();
        // When the text from m_firstShown to the end is narrower than the line, the view moves
        // back until the end meets the right edge. When the whole tail fits, it moves to the
        // tail's start.
        if (end - tailLine.cursorToX(int(m_firstShown - tailFrom)) < width)
            m_firstShown = end < width ? tailFrom : tailFrom + tailLine.xToCursor(end - width, QTextLine::CursorOnCharacter) + 1;
        // Scrolling right never passes the cursor, so the cursor stays shown.
        m_firstShown = std::min(m_firstShown, cursor);
    }
    // The view never starts on the second half of a surrogate pair.
    if (m_firstShown > 0 && text()[m_firstShown].isLowSurrogate())
        --m_firstShown;
}

void CoefficientField::paintEvent(QPaintEvent* event)
{
    if (!showsLongText()) {
        QLineEdit::paintEvent(event);
        return;
    }
    // The scroll position is settled at paint time from the cursor QLineEdit has already moved,
    // which is why the cursor and selection signals call update().
    scrollToCursor();

    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect line = lineRect();
    // The clip is widened by the margins, so a cursor at either edge still shows while text stays
    // inside the frame.
    painter.setClipRect(line.adjusted(-kHorizontalMargin, 0, kHorizontalMargin, 0));

    QTextLayout layout;
    // Lays out span characters from the first shown one, more than the line can hold.
    const qsizetype first = layOut(layout, m_firstShown, m_firstShown + span());

    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        // Selection bounds are made relative to the laid-out stretch, and a selection starting
        // before it is cut at its start. With first at 1000, a selection from 900 to 1050 becomes
        // 0 to 50.
        const qsizetype start = std::max<qsizetype>(selectionStart(), first) - first;
        const qsizetype end = std::max<qsizetype>(selectionEnd(), first) - first;
        if (end > start) {
            QTextLayout::FormatRange selected;
            selected.start = int(start);
            selected.length = int(end - start);
            selected.format.setBackground(palette().brush(QPalette::Highlight));
            selected.format.setForeground(palette().brush(QPalette::HighlightedText));
            selections << selected;
        }
    }
    painter.setPen(palette().color(QPalette::Text));
    const QPointF origin = textOrigin(layout);
    layout.draw(&painter, origin, selections);
    // A steady cursor: blinking would repaint for nothing a field nobody types in.
    if (hasFocus() && !isReadOnly())
        layout.drawCursor(&painter, origin, int(cursorPosition() - first),
                          style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this));
}

int CoefficientField::positionAt(const QPoint& point) const
{
    if (!showsLongText())
        return const_cast<CoefficientField*>(this)->cursorPositionAt(point); // not const in Qt 6.4
    QTextLayout layout;
    const qsizetype first = layOut(layout, m_firstShown, m_firstShown + span());
    // x is measured from the drawing origin. xToCursor snaps to the nearest cursor position, and
    // the result is capped at the text's end.
    const int offset = layout.lineAt(0).xToCursor(point.x() - textOrigin(layout).x());
    return int(std::min<qsizetype>(first + offset, text().size()));
}

QRect CoefficientField::characterRect(int position) const
{
    const qsizetype length = text().size();
    position = int(std::clamp<qsizetype>(position, 0, length));
    // Normal display: measured from the cursor QLineEdit shows.
    const qsizetype first = showsLongText() ? m_firstShown : cursorPosition();
    QTextLayout layout;
    // The extra one takes in the character itself, so its right edge can be measured.
    const qsizetype from = layOut(layout, std::min<qsizetype>(first, position), std::max<qsizetype>(first, position) + 1);
    const QTextLine line = layout.lineAt(0);
    const qreal x = line.cursorToX(int(position - from)) - line.cursorToX(int(first - from));
    // The right edge is the next cursor position. At the text's end it equals the left edge, so
    // the width below is held to at least 1 pixel.
    const qreal right = line.cursorToX(int(std::min<qsizetype>(position + 1, length) - from))
                        - line.cursorToX(int(first - from));
    const QRect shown = lineRect();
    // QLineEdit's cursor rectangle begins 5 pixels before its cursor.
    const int left = showsLongText() ? shown.left() : cursorRect().left() + 5;
    return QRect(left + qRound(x), shown.top(), std::max(1, qRound(right - x)), shown.height());
}

// --- Keys ---

void CoefficientField::keyPressEvent(QKeyEvent* event)
{
    // A paste is measured by the clipboard's size before QLineEdit inserts it, so a long paste is
    // never laid out in normal mode.
    if (event->matches(QKeySequence::Paste))
        prepareForInsertion(QGuiApplication::clipboard()->text().size());
    // In the long display the keys below are served here. Every other key, typing and Backspace
    // included, still goes to QLineEdit.
    if (showsLongText() && handleLongTextKey(event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// The keys QLineEdit answers through its layout or refuses in NoEcho mode.
bool CoefficientField::handleLongTextKey(QKeyEvent* event)
{
    const bool editable = !isReadOnly();
    const int cursor = cursorPosition();
    const auto key = [event](QKeySequence::StandardKey standard) { return event->matches(standard); };

    if (key(QKeySequence::Copy)) {
        // Copy works even in a read-only field.
        copySelection(QClipboard::Clipboard);
    } else if (key(QKeySequence::Cut)) {
        if (editable)
            cutSelection();
    } else if (key(QKeySequence::Undo) || key(QKeySequence::Redo)) {
        if (editable)
            undoOrRedo(key(QKeySequence::Undo));
    } else if (key(QKeySequence::MoveToNextChar)) {
        // With a selection, a plain arrow collapses it to its end, or to its start for the
        // previous-character key, rather than moving a character.
        moveTo(hasSelectedText() ? selectionEnd() : nextCharacter(cursor), false);
    } else if (key(QKeySequence::MoveToPreviousChar)) {
        moveTo(hasSelectedText() ? selectionStart() : previousCharacter(cursor), false);
    } else if (key(QKeySequence::SelectNextChar)) {
        moveTo(nextCharacter(cursor), true);
    } else if (key(QKeySequence::SelectPreviousChar)) {
        moveTo(previousCharacter(cursor), true);
    } else if (key(QKeySequence::MoveToNextWord)) {
        moveTo(nextWord(cursor), false);
    } else if (key(QKeySequence::MoveToPreviousWord)) {
        moveTo(previousWord(cursor), false);
    } else if (key(QKeySequence::SelectNextWord)) {
        moveTo(nextWord(cursor), true);
    } else if (key(QKeySequence::SelectPreviousWord)) {
        moveTo(previousWord(cursor), true);
    } else if (key(QKeySequence::Delete)) {
        if (editable)
            removeTo(nextCharacter(cursor));
    } else if (key(QKeySequence::DeleteEndOfWord)) {
        if (editable)
            removeTo(nextWord(cursor));
    } else if (key(QKeySequence::DeleteStartOfWord)) {
        if (editable)
            removeTo(previousWord(cursor));
    } else {
        // Any other key returns false and falls back to QLineEdit.
        return false;
    }
    return true;
}

int CoefficientField::anchorPosition() const
{
    // QLineEdit exposes only the selection's bounds, so the anchor is whichever bound the cursor
    // is not at, or the cursor itself when nothing is selected.
    if (!hasSelectedText())
        return cursorPosition();
    return cursorPosition() == selectionStart() ? selectionEnd() : selectionStart();
}

void CoefficientField::moveTo(int position, bool mark)
{
    if (mark) {
        const int anchor = anchorPosition();
        // position minus anchor is negative when the new position lies before the anchor;
        // QLineEdit accepts negative lengths and selects backwards, leaving the cursor at
        // position.
        setSelection(anchor, position - anchor);
    } else {
        setCursorPosition(position);
    }
}

// Removes the selection, or else the text between the cursor and the position.
void CoefficientField::removeTo(int position)
{
    // With nothing selected, the stretch from the cursor to position, forwards or backwards, is
    // selected first so that one del() removes it.
    if (!hasSelectedText())
        setSelection(cursorPosition(), position - cursorPosition());
    del();
}

void CoefficientField::copySelection(QClipboard::Mode mode) const
{
    // Without a selection the clipboard keeps its old content.
    if (hasSelectedText())
        QGuiApplication::clipboard()->setText(selectedText(), mode);
}

void CoefficientField::cutSelection()
{
    copySelection(QClipboard::Clipboard);
    del();
}

// QLineEdit keeps its undo history in every echo mode but replays it only in
// Normal mode (elsewhere undo clears the field), so the field takes Normal mode
// for the step: one layout of the text, paid only for undo and redo.
void CoefficientField::undoOrRedo(bool undo)
{
    // Normal mode lets QLineEdit replay its history; undo's textChanged then runs followLength
    // through the constructor's handler.
    setShowsLongText(false);
    if (undo)
        QLineEdit::undo();
    else
        QLineEdit::redo();
    m_undoAvailable = isUndoAvailable();
    m_redoAvailable = isRedoAvailable();
    // The flags QLineEdit reports right after the step are held across followLength, so the
    // context menu offers undo and redo by them whichever mode it settles in.
    const bool undoAvailable = m_undoAvailable;
    const bool redoAvailable = m_redoAvailable;
    followLength();
    m_undoAvailable = undoAvailable;
    m_redoAvailable = redoAvailable;
}

// One grapheme on, found in a short stretch of text rather than the whole.
int CoefficientField::nextCharacter(int position) const
{
    const QString whole = text();
    if (position >= whole.size())
        return int(whole.size());
    // Looks at most 64 units ahead, so a longer grapheme is cut at 64. Taking at least 1 always
    // moves, and a surrogate pair gives 2.
    const QString stretch = whole.mid(position, 64);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, stretch);
    finder.toNextBoundary();
    return position + int(std::max<qsizetype>(1, finder.position()));
}

int CoefficientField::previousCharacter(int position) const
{
    if (position <= 0)
        return 0;
    // Searches the up to 64 units before the position. The last boundary before its end starts the
    // previous grapheme, and the min keeps the move to at least one unit. For "ab" plus one
    // surrogate pair, from 4 this gives 2.
    const qsizetype from = std::max(0, position - 64);
    const QString stretch = text().mid(from, position - from);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, stretch);
    finder.toEnd();
    const qsizetype boundary = finder.toPreviousBoundary();
    return int(from + std::min<qsizetype>(boundary < 0 ? 0 : boundary, position - from - 1));
}

// Words are runs of letters, digits and underscores; a move skips the blanks
// after a word, as QLineEdit's does.
int CoefficientField::nextWord(int position) const
{
    const QString whole = text();
    qsizetype at = position;
    // Inside a word the move goes past its end; on any other non-blank character it goes one on;
    // blanks are then skipped. In "ab, cd", from 0 this gives 2 and from 2 gives 4.
    if (at < whole.size() && IsWordCharacter(whole[at])) {
        while (at < whole.size() && IsWordCharacter(whole[at]))
            ++at;
    } else if (at < whole.size() && !whole[at].isSpace()) {
        ++at;
    }
    while (at < whole.size() && whole[at].isSpace())
        ++at;
    return int(at);
}

int CoefficientField::previousWord(int position) const
{
    const QString whole = text();
    qsizetype at = position;
    // The mirror of nextWord: skips blanks before the position, then a whole word or one other
    // character. In "ab, cd", from 6 this gives 4 and from 4 gives 2.
    while (at > 0 && whole[at - 1].isSpace())
        --at;
    if (at > 0 && IsWordCharacter(whole[at - 1])) {
        while (at > 0 && IsWordCharacter(whole[at - 1]))
            --at;
    } else if (at > 0) {
        --at;
    }
    return int(at);
}

void CoefficientField::selectWordAt(int position)
{
    const QString whole = text();
    // A click past the end counts as a click on the last character; an empty text selects nothing.
    if (position >= whole.size())
        position = std::max(0, int(whole.size()) - 1);
    if (whole.isEmpty())
        return;
    qsizetype start = position;
    qsizetype end = position + 1;
    // Of the clicked character's kind: both word characters, or both blanks.
    const auto same = [&whole, position](qsizetype at) {
        return IsWordCharacter(whole[at]) == IsWordCharacter(whole[position])
               && whole[at].isSpace() == whole[position].isSpace();
    };
    // A word or a run of blanks is selected whole; any other character alone.
    if (IsWordCharacter(whole[position]) || whole[position].isSpace()) {
        while (start > 0 && same(start - 1))
            --start;
        while (end < whole.size() && same(end))
            ++end;
    }
    setSelection(int(start), int(end - start));
}

// --- Input method ---

void CoefficientField::inputMethodEvent(QInputMethodEvent* event)
{
    // Only the committed string is counted; preedit text is not inserted by the commit.
    prepareForInsertion(event->commitString().size());
    QLineEdit::inputMethodEvent(event);
}

// Input methods get the stretch around the cursor, not megabytes on every query.
QVariant CoefficientField::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (!showsLongText())
        return QLineEdit::inputMethodQuery(query);
    const qsizetype reach = span();
    // from lies reach before the selection's earlier end, so the surrounding text covers the
    // selection plus reach on each side, and positions are given relative to from. With cursor and
    // anchor at 5000 and reach 256, from is 4744 and the cursor is 256.
    const qsizetype from = std::max<qsizetype>(0, std::min(cursorPosition(), anchorPosition()) - reach);
    switch (query) {
    case Qt::ImCursorRectangle:
    {
        QRect cursor = characterRect(cursorPosition());
        // One pixel wide, since the rectangle marks the cursor rather than the character after it.
        cursor.setWidth(1);
        return cursor;
    }
    case Qt::ImSurroundingText:
        return text().mid(from, std::abs(cursorPosition() - anchorPosition()) + 2 * reach);
    case Qt::ImCursorPosition:
        return int(cursorPosition() - from);
    case Qt::ImAnchorPosition:
        return int(anchorPosition() - from);
    case Qt::ImTextBeforeCursor:
        return text().mid(from, cursorPosition() - from);
    case Qt::ImTextAfterCursor:
        return text().mid(cursorPosition(), reach);
    default:
        return QLineEdit::inputMethodQuery(query);
    }
}

// --- Mouse ---

void CoefficientField::mousePressEvent(QMouseEvent* event)
{
    if (!showsLongText() || event->button() != Qt::LeftButton) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    // A press is a third click only if it comes within the double-click interval of a double click
    // and within the drag distance of its point; -1 means no double click is pending.
    const bool tripleClick = m_doubleClickedAt >= 0
                             && QDateTime::currentMSecsSinceEpoch() - m_doubleClickedAt
                                    < QGuiApplication::styleHints()->mouseDoubleClickInterval()
                             && (event->position().toPoint() - m_doubleClickPoint).manhattanLength()
                                    < QApplication::startDragDistance();
    // Cleared on every press, so a fourth click starts afresh.
    m_doubleClickedAt = -1;
    if (tripleClick)
        selectAll();
    else
        moveTo(positionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void CoefficientField::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging with the left button extends the selection from the anchor the press left.
    if (showsLongText() && (event->buttons() & Qt::LeftButton))
        moveTo(positionAt(event->position().toPoint()), true);
    else
        QLineEdit::mouseMoveEvent(event);
}

void CoefficientField::mouseReleaseEvent(QMouseEvent* event)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Where the window system has a primary selection, a middle click pastes it, so it is measured
    // like any insertion. In the long display, the left-button selection is copied to it here.
    if (clipboard->supportsSelection()) {
        if (event->button() == Qt::MiddleButton)
            prepareForInsertion(clipboard->text(QClipboard::Selection).size());
        else if (event->button() == Qt::LeftButton && showsLongText())
            copySelection(QClipboard::Selection);
    }
    QLineEdit::mouseReleaseEvent(event);
}

void CoefficientField::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!showsLongText() || event->button() != Qt::LeftButton) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    selectWordAt(positionAt(event->position().toPoint()));
    // The time and point of this double click, which the next press reads to detect a triple
    // click.
    m_doubleClickedAt = QDateTime::currentMSecsSinceEpoch();
    m_doubleClickPoint = event->position().toPoint();
}

// --- Context menu, drag and drop ---

void CoefficientField::contextMenuEvent(QContextMenuEvent* event)
{
    // Builds QLineEdit's standard menu and reroutes actions, found by object name, to this field's
    // handlers; an action that is not found is left as Qt made it.
    QMenu* menu = createStandardContextMenu();
    const auto rewire = [this, menu](const char* name, auto handler) {
        if (auto* action = menu->findChild<QAction*>(QString::fromLatin1(name))) {
            // The old connection is dropped first, so the action does not run both handlers.
            disconnect(action, &QAction::triggered, this, nullptr);
            connect(action, &QAction::triggered, this, handler);
            return action;
        }
        return static_cast<QAction*>(nullptr);
    };
    // Paste is rerouted in both displays, so a long paste switches mode before insertion.
    rewire("edit-paste", [this] { insertText(QGuiApplication::clipboard()->text()); });
    // In the long display these four actions run this field's handlers, and their enabled states
    // follow this field's own flags and selection.
    if (showsLongText()) {
        const bool editable = !isReadOnly();
        if (QAction* undo = rewire("edit-undo", [this] { undoOrRedo(true); }))
            undo->setEnabled(editable && m_undoAvailable);
        if (QAction* redo = rewire("edit-redo", [this] { undoOrRedo(false); }))
            redo->setEnabled(editable && m_redoAvailable);
        if (QAction* cut = rewire("edit-cut", [this] { cutSelection(); }))
            cut->setEnabled(editable && hasSelectedText());
        if (QAction* copy = rewire("edit-copy", [this] { copySelection(QClipboard::Clipboard); }))
            copy->setEnabled(hasSelectedText());
    }
    // popup does not block, and the menu deletes itself once closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void CoefficientField::dragMoveEvent(QDragMoveEvent* event)
{
    // Long display only: the drop cursor follows positionAt instead of QLineEdit's layout.
    if (!showsLongText() || isReadOnly() || !event->mimeData()->hasText()) {
        QLineEdit::dragMoveEvent(event);
        return;
    }
    event->acceptProposedAction();
    setCursorPosition(positionAt(event->position().toPoint()));
}

void CoefficientField::dropEvent(QDropEvent* event)
{
    const QString dropped = event->mimeData()->text();
    // Read-only fields and empty drops are left to QLineEdit unchanged.
    if (isReadOnly() || dropped.isEmpty()) {
        QLineEdit::dropEvent(event);
        return;
    }
    prepareForInsertion(dropped.size());
    // If the drop keeps the text short, QLineEdit handles it as usual.
    if (!showsLongText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    setCursorPosition(positionAt(event->position().toPoint()));
    // The mode is already settled by prepareForInsertion, so the plain insert suffices.
    insert(dropped);
    event->acceptProposedAction();
    setFocus(Qt::MouseFocusReason);
}
