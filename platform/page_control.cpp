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

}  // namespace korvessa::platform
