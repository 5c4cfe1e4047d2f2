#include "platform/error_display.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include "errors.h"
#include "platform/application.h"

namespace korvessa::platform {
namespace {

void CancelMouseOperation() {
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    if (auto* app = qobject_cast<Application*>(QCoreApplication::instance())) {
        app->CancelPressInProgress();
    }
}

// Qt does not reliably give the activation back after a modal box (offscreen, or X without a
// window manager): do it here so the outcome is the same everywhere.
void Reactivate(QWidget* window, QWidget* control) {
    if (window == nullptr || !window->isVisible()) return;
    window->activateWindow();
    QApplication::setActiveWindow(window);
    if (control != nullptr && control->window() == window && control->isVisible() &&
        QApplication::focusWidget() != control) {
        control->setFocus(Qt::ActiveWindowFocusReason);
    }
}

}  // namespace

void ShowErrorMessage(std::string_view message) {
    CancelMouseOperation();
    QPointer<QWidget> window = QApplication::activeWindow();
    // During a focus move this is already the control being moved to.
    QPointer<QWidget> control = window ? window->focusWidget() : nullptr;

    QMessageBox box(QMessageBox::Critical, ApplicationTitle(),
                    QString::fromStdString(korvessa::TextForErrorDisplay(message)), QMessageBox::Ok,
                    window);
    box.setTextFormat(Qt::PlainText);
    box.exec();

    Reactivate(window, control);
}

}  // namespace korvessa::platform
