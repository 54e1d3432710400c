#pragma once

#include <QClipboard>
#include <QLineEdit>

class QTextLayout;

// A line edit that stays quick however long its text grows. QLineEdit lays out
// and shapes its whole text on every edit and every paint (the cursor's blink
// included), which keeps a core busy once a field holds megabytes. Above
// kLongText characters this field keeps the whole text in the line edit, where
// text() finds it unchanged, but lets the line edit lay out nothing (its NoEcho
// mode) and paints, places the cursor and moves by characters and words itself,
// looking only at the stretch of text around the cursor.
//
// No Q_OBJECT: it adds no signals or slots, and it stays a QLineEdit to the
// meta-object system, to styles and to the window's tests.
class CoefficientField : public QLineEdit
{
public:
    // Longer texts are shown by the field itself. A number someone types is far
    // shorter; at this length the line edit's own layout takes well under a
    // millisecond.
    static constexpr qsizetype kLongText = 1024;

    explicit CoefficientField(const QString& text, QWidget* parent = nullptr);

    // Whether the field shows its text itself rather than through QLineEdit.
    bool showsLongText() const;

    // The position nearest a point and a character's rectangle, in the field's
    // coordinates, for the text as it is shown now.
    int positionAt(const QPoint& point) const;
    QRect characterRect(int position) const;

    // Inserts at the cursor as QLineEdit::insert does, without first laying out
    // a text that becomes long.
    void insertText(const QString& inserted);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void followLength();
    void prepareForInsertion(qsizetype inserted);
    void setShowsLongText(bool longText);

    bool handleLongTextKey(QKeyEvent* event);
    void moveTo(int position, bool mark);
    void removeTo(int position);
    void copySelection(QClipboard::Mode mode) const;
    void cutSelection();
    void undoOrRedo(bool undo);

    int anchorPosition() const;
    int nextCharacter(int position) const;
    int previousCharacter(int position) const;
    int nextWord(int position) const;
    int previousWord(int position) const;
    void selectWordAt(int position);

    QRect lineRect() const;
    qsizetype span() const;
    void scrollToCursor();
    qsizetype layOut(QTextLayout& layout, qsizetype from, qsizetype to) const;
    QPointF textOrigin(const QTextLayout& layout) const;

    Qt::InputMethodHints m_hints;
    bool m_edited = false;
    qsizetype m_firstShown = 0; // the first character at the left edge, long texts only
    bool m_undoAvailable = false;
    bool m_redoAvailable = false;
    qint64 m_doubleClickedAt = -1;
    QPoint m_doubleClickPoint;
};
