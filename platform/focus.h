// Focus bookkeeping: the window's tab order, moves of the focus between its controls, and the
// exit notification of a control that the focus leaves.
#pragma once

#include <QFocusEvent>
#include <functional>

class QWidget;

namespace korvessa::platform {

// The window's tab order: a widget comes before the widgets it contains, and the children of a
// widget follow each other by their "tabOrder" property (those without one after, in creation
// order). A widget with a focus proxy stands for the proxy. Qt's own focus chain is not used: it
// loses the controls of pages that a tab widget adopts.
//
// The control after (or before) `from` in the tab order of `window` that can take the focus:
// shown, enabled and, with `tabStopsOnly`, a tab stop. The search wraps and tries `from`'s own
// place last. With `container` only its direct children count. A `from` outside the order starts
// the search at the first (last) place. Returns nullptr when nothing qualifies.
QWidget* NextControl(QWidget* window, QWidget* from, bool forward, bool tabStopsOnly,
                     QWidget* container = nullptr);

// The first tab stop inside `container` that can take the focus, or nullptr.
QWidget* FirstTabStop(QWidget* container);

// Moves the focus to NextControl(...) as a keyboard move (the control is entered as by Tab).
// Returns whether a control was found.
bool SelectNext(QWidget* window, QWidget* from, bool forward, bool tabStopsOnly,
                QWidget* container = nullptr);

// The window's move onwards from its active control to the next tab stop (Enter in a field).
void SelectNextFromActiveControl(QWidget* window);

// Called by a control from its focusOutEvent: runs `onExit` when the focus moved to another
// control of the same window. Leaving for another program, a popup or an error box, or a focus
// change while an exit is already being handled, is no exit.
void NotifyExit(QWidget* control, const QFocusEvent& event, const std::function<void()>& onExit);

// Whether a focus change entered a control by keyboard (Tab, Enter, page switch, ...) rather
// than by a mouse press or by the return of its window's activation.
bool IsKeyboardEntry(Qt::FocusReason reason);

}  // namespace korvessa::platform
