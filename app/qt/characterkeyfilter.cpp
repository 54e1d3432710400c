#include "characterkeyfilter.h"

#include <QKeyEvent>
#include <QWidget>

#include <optional>

namespace {

constexpr std::int16_t kCarriageReturn = 13;

// The character code a key press types, if it types one at all. Return and
// keypad Enter give a carriage return whatever text the window system attaches;
// every other key gives the first UTF-16 unit of its text, so that Backspace
// gives 8 and a key with no text (an arrow, a modifier alone) gives none.
std::optional<std::int16_t> CharacterCode(const QKeyEvent& press)
{
    if (press.key() == Qt::Key_Return || press.key() == Qt::Key_Enter)
        return kCarriageReturn;
    const QString text = press.text();
    if (text.isEmpty())
        return std::nullopt;
    return static_cast<std::int16_t>(text.front().unicode());
}

} // namespace

CharacterKeyFilter::CharacterKeyFilter(QWidget* field)
    : QObject(field)
{
    field->installEventFilter(this);
}

bool CharacterKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        if (std::optional<std::int16_t> code = CharacterCode(*static_cast<QKeyEvent*>(event)))
            emit characterTyped(*code);
    }
    // The key always goes on to the field: no receiver in this program changes
    // the code, so the original event stands for it.
    return QObject::eventFilter(watched, event);
}
