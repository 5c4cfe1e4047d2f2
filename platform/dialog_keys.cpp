#include "platform/dialog_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "platform/focus.h"

namespace korvessa::platform {
namespace {

QTabWidget* PageControlFor(QWidget* window, QWidget* focus) {
    for (QWidget* w = focus; w != nullptr && w != window; w = w->parentWidget()) {
        if (auto* pages = qobject_cast<QTabWidget*>(w)) return pages;
    }
    return window->findChild<QTabWidget*>();
}

bool IsArrow(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

}  // namespace

DialogKeys::DialogKeys(QWidget* window) : QObject(window), window_(window) {
    QCoreApplication::instance()->installEventFilter(this);
}

DialogKeys::~DialogKeys() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool DialogKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || window_ == nullptr || !watched->isWidgetType()) {
        return false;
    }
    auto* target = static_cast<QWidget*>(watched);
    if (target->window() != window_) return false;
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && focus->window() != window_) focus = nullptr;
    // Only the first receiver: an ignored key travels on to the parents.
    if (target != (focus != nullptr ? focus : window_.data())) return false;

    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    const bool alt = mods.testFlag(Qt::AltModifier);
    const bool shift = mods.testFlag(Qt::ShiftModifier);

    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        if (alt) return false;
        const bool forward = key->key() == Qt::Key_Tab && !shift;
        if (ctrl) {
            if (QTabWidget* pages = PageControlFor(window_, focus)) SwitchPage(pages, forward);
        } else {
            SelectNext(window_, focus, forward, true);
        }
        return true;
    }
    if (IsArrow(key->key()) && !ctrl && !alt && qobject_cast<QAbstractButton*>(focus) != nullptr) {
        const bool forward = key->key() == Qt::Key_Right || key->key() == Qt::Key_Down;
        SelectNext(window_, focus, forward, false, focus->parentWidget());
        return true;
    }
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !ctrl && !alt && !shift) {
        if (auto* button = qobject_cast<QPushButton*>(focus)) {
            button->click();
            return true;
        }
    }
    return false;
}

void SwitchPage(QTabWidget* pages, bool forward) {
    const int count = pages->count();
    if (count < 2) return;
    const int next = (pages->currentIndex() + (forward ? 1 : -1) + count) % count;
    QWidget* focus = QApplication::focusWidget();
    QWidget* oldPage = pages->currentWidget();
    const bool fromPage = focus != nullptr && oldPage != nullptr && oldPage->isAncestorOf(focus);
    if (fromPage) {
        // Leave the control before the page changes; the tab strip holds the focus meanwhile so
        // that Qt does not pass it through the new page's last focused control.
        pages->tabBar()->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
    pages->setCurrentIndex(next);
    if (fromPage) {
        if (QWidget* first = FirstTabStop(pages->currentWidget())) {
            first->setFocus(Qt::TabFocusReason);
        }
    }
}

}  // namespace korvessa::platform
