#include "platform/focus.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <limits>
#include <vector>

#include "platform/guard.h"

namespace korvessa::platform {
namespace {

bool exitRunning = false;

QWidget* Resolved(QWidget* widget) {
    while (widget != nullptr && widget->focusProxy() != nullptr) widget = widget->focusProxy();
    return widget;
}

int TabOrderOf(const QWidget* widget) {
    bool ok = false;
    const int order = widget->property("tabOrder").toInt(&ok);
    return ok ? order : std::numeric_limits<int>::max();
}

void Collect(QWidget* widget, QWidget* window, std::vector<QWidget*>& order) {
    QWidget* target = Resolved(widget);
    if (target != nullptr && target != window && target->window() == window &&
        target->focusPolicy() != Qt::NoFocus &&
        std::find(order.begin(), order.end(), target) == order.end()) {
        order.push_back(target);
    }
    std::vector<QWidget*> children;
    for (QObject* child : widget->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w != nullptr && !w->isWindow()) children.push_back(w);
    }
    std::stable_sort(children.begin(), children.end(), [](const QWidget* a, const QWidget* b) {
        return TabOrderOf(a) < TabOrderOf(b);
    });
    for (QWidget* child : children) Collect(child, window, order);
}

// The window's focusable widgets in tab order, each once, proxies resolved.
std::vector<QWidget*> TabOrder(QWidget* window) {
    std::vector<QWidget*> order;
    Collect(window, window, order);
    return order;
}

bool CanTakeFocus(QWidget* window, QWidget* w, bool tabStopsOnly, QWidget* container) {
    if (container != nullptr && w->parentWidget() != container) return false;
    if (tabStopsOnly && (w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus) return false;
    return w->isEnabled() && w->isVisibleTo(window);
}

}  // namespace

QWidget* NextControl(QWidget* window, QWidget* from, bool forward, bool tabStopsOnly,
                     QWidget* container) {
    const std::vector<QWidget*> order = TabOrder(window);
    const auto count = static_cast<std::ptrdiff_t>(order.size());
    if (count == 0) return nullptr;
    std::ptrdiff_t start = forward ? count - 1 : 0;  // outside the order: begin at either end
    from = Resolved(from);
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        if (order[static_cast<std::size_t>(i)] == from) start = i;
    }
    for (std::ptrdiff_t step = 1; step <= count; ++step) {
        const std::ptrdiff_t i = ((forward ? start + step : start - step) % count + count) % count;
        QWidget* candidate = order[static_cast<std::size_t>(i)];
        if (CanTakeFocus(window, candidate, tabStopsOnly, container)) return candidate;
    }
    return nullptr;
}

QWidget* FirstTabStop(QWidget* container) {
    QWidget* window = container->window();
    for (QWidget* w : TabOrder(window)) {
        if (container->isAncestorOf(w) && CanTakeFocus(window, w, true, nullptr)) return w;
    }
    return nullptr;
}

bool SelectNext(QWidget* window, QWidget* from, bool forward, bool tabStopsOnly,
                QWidget* container) {
    QWidget* next = NextControl(window, from, forward, tabStopsOnly, container);
    if (next == nullptr) return false;
    next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void SelectNextFromActiveControl(QWidget* window) {
    SelectNext(window, window->focusWidget(), true, true);
}

void NotifyExit(QWidget* control, const QFocusEvent& event, const std::function<void()>& onExit) {
    if (!onExit || exitRunning) return;
    if (event.reason() == Qt::ActiveWindowFocusReason || event.reason() == Qt::PopupFocusReason) {
        return;
    }
    // Qt has already made the new control the focus widget when it tells the old one.
    QWidget* movedTo = QApplication::focusWidget();
    if (movedTo == nullptr || movedTo == control || movedTo->window() != control->window()) return;
    exitRunning = true;
    RunGuarded(onExit);
    exitRunning = false;
}

bool IsKeyboardEntry(Qt::FocusReason reason) {
    switch (reason) {
        case Qt::MouseFocusReason:
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
        case Qt::MenuBarFocusReason:
        case Qt::NoFocusReason:
            return false;
        default:
            return true;
    }
}

}  // namespace korvessa::platform
