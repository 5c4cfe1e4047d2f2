#include "platform/page_control.h"

#include <QAbstractButton>
#include <QTabBar>

namespace korvessa::platform {

PageControl::PageControl(QWidget* parent) : QTabWidget(parent) {
    // A press on a tab focuses the strip before the page changes.
    tabBar()->setFocusPolicy(Qt::StrongFocus);
    // The strip's scroll arrows are no tab stops.
    for (QAbstractButton* arrow : tabBar()->findChildren<QAbstractButton*>()) {
        arrow->setFocusPolicy(Qt::NoFocus);
    }
}

void PageControl::tabInserted(int index) {
    QTabWidget::tabInserted(index);
    // A page is filled with the window colour, not with the style's lighter pane.
    if (QWidget* page = widget(index)) {
        page->setBackgroundRole(QPalette::Window);
        page->setAutoFillBackground(true);
    }
}

}  // namespace korvessa::platform
