#include "characterkeyfilter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <optional>
#include <utility>

namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kCarriageReturn = 13;

// The character a key press types, if it types one at all. Return and keypad
// Enter give a carriage return whatever text the window system attaches; every
// other key gives the first UTF-16 unit of its text, so that Backspace gives 8
// and a key with no text (an arrow, a modifier alone) gives none.
std::optional<char16_t> TypedCharacter(const QKeyEvent& press)
{
    if (press.key() == Qt::Key_Return || press.key() == Qt::Key_Enter)
        return kCarriageReturn;
    const QString text = press.text();
    if (text.isEmpty())
        return std::nullopt;
    return text.front().unicode();
}

// The key press that types a character into a line edit as a Windows edit
// control takes it: Backspace and Enter as those keys, the codes of Ctrl+C,
// Ctrl+V, Ctrl+X and Ctrl+Z as those commands, anything else as its text.
QKeyEvent PressTyping(char16_t character)
{
    const QString text(QChar{character});
    switch (character) {
    case kBackspace:
        return {QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, text};
    case kCarriageReturn:
        return {QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, text};
    case 3:
    case 22:
    case 24:
    case 26:
        return {QEvent::KeyPress, Qt::Key_A + character - 1, Qt::ControlModifier, text};
    default:
        return {QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text};
    }
}

} // namespace

CharacterKeyFilter::CharacterKeyFilter(QWidget* field, KeyPressHandler handler)
    : QObject(field)
    , m_handler(std::move(handler))
{
    field->installEventFilter(this);
}

bool CharacterKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || m_typingReplacement)
        return QObject::eventFilter(watched, event);
    const std::optional<char16_t> typed = TypedCharacter(*static_cast<QKeyEvent*>(event));
    if (!typed)
        return QObject::eventFilter(watched, event);

    const std::optional<char16_t> taken = RunKeyPress(m_handler, *typed);
    if (taken == typed)
        return QObject::eventFilter(watched, event); // the key itself, as typed
    if (taken) {
        QKeyEvent replacement = PressTyping(*taken);
        m_typingReplacement = true;
        QCoreApplication::sendEvent(watched, &replacement);
        m_typingReplacement = false;
    }
    return true;
}
