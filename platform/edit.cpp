#include "platform/edit.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <limits>

#include "platform/focus.h"
#include "platform/guard.h"

namespace korvessa::platform {
namespace {

Qt::Key KeyForCharacter(char32_t c) {
    switch (c) {
        case 8:
            return Qt::Key_Backspace;
        case 13:
            return Qt::Key_Return;
        case 27:
            return Qt::Key_Escape;
        default:
            break;
    }
    if (c >= 'a' && c <= 'z') return static_cast<Qt::Key>(c - 'a' + 'A');
    if (c > 32 && c < 127) return static_cast<Qt::Key>(c);
    return Qt::Key_unknown;
}

}  // namespace

QString TypedText(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers();
    if (mods & (Qt::AltModifier | Qt::MetaModifier)) return {};
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    const int key = event.key();
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return QString(QChar(ctrl ? 10 : 13));
        case Qt::Key_Backspace:
            return QString(QChar(ctrl ? 127 : 8));
        case Qt::Key_Escape:
            return QString(QChar(27));
        case Qt::Key_Delete:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return {};
        default:
            break;
    }
    if (ctrl) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z) return QString(QChar(key - Qt::Key_A + 1));
        // Other Ctrl combinations type a character only when the keyboard says it is a control one.
        const QString text = event.text();
        return text.size() == 1 && text.at(0).unicode() < 32 ? text : QString();
    }
    // Cursor and function keys carry no text on most platforms, some do; they type nothing.
    if (key >= Qt::Key_Escape && key != Qt::Key_unknown) return {};
    return event.text();
}

Edit::Edit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max());
}

QString Edit::Filtered(const QString& typed, bool& changed, bool& alive) {
    QPointer<Edit> self(this);
    QString passed;
    changed = false;
    alive = true;
    for (const char32_t c : typed.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        const char original = one.toUtf8().at(0);
        char key = original;
        const bool ok = RunGuarded([&] { OnKeyPress(this, key); });
        if (self == nullptr) {
            alive = false;
            return {};
        }
        if (!ok || key == 0) {
            changed = true;
        } else if (key == original) {
            passed += one;
        } else {
            passed += QChar(static_cast<unsigned char>(key));
            changed = true;
        }
    }
    return passed;
}

void Edit::keyPressEvent(QKeyEvent* event) {
    const QString typed = TypedText(*event);
    if (typed.isEmpty() && event->matches(QKeySequence::Paste) &&
        QGuiApplication::clipboard()->text().isEmpty()) {
        // Qt would replace the selection with nothing; a paste without text does nothing.
        event->accept();
        return;
    }
    if (typed.isEmpty() || !OnKeyPress) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    bool changed = false;
    bool alive = true;
    const QString passed = Filtered(typed, changed, alive);
    if (!alive) return;
    if (!changed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    if (passed.isEmpty()) return;
    // A replaced character is typed as if it had been the key pressed: it replaces a selection.
    QKeyEvent replacement(
        QEvent::KeyPress,
        passed.size() == 1 ? KeyForCharacter(passed.at(0).unicode()) : Qt::Key_unknown,
        Qt::NoModifier, passed);
    QLineEdit::keyPressEvent(&replacement);
}

void Edit::inputMethodEvent(QInputMethodEvent* event) {
    if (event->commitString().isEmpty() || !OnKeyPress) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    bool changed = false;
    bool alive = true;
    const QString passed = Filtered(event->commitString(), changed, alive);
    if (!alive) return;
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(passed, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
}

void Edit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (autoSelect_ && IsKeyboardEntry(event->reason())) selectAll();
}

void Edit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    NotifyExit(this, *event, OnExit ? std::function<void()>([this] { OnExit(this); }) : nullptr);
}

}  // namespace korvessa::platform
