#include "platform/window_frame.h"

#include <QEvent>
#include <QWidget>

namespace korvessa::platform {
namespace {

// Watches the window until its frame is known, then sizes it once and goes.
class OuterSizer : public QObject {
  public:
    OuterSizer(QWidget* window, QSize outer) : QObject(window), window_(window), outer_(outer) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Show:
                shownSize_ = window_->size();
                TrySize();
                break;
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Paint:
            case QEvent::WindowActivate:
                TrySize();
                break;
            default:
                break;
        }
        return false;
    }

  private:
    void TrySize() {
        if (!window_->isVisible()) return;
        if (window_->size() != shownSize_) {
            // Sized by someone else before the frame was known: that size stands.
            Done();
            return;
        }
        const QSize frame = window_->frameGeometry().size() - window_->size();
        if (frame.isNull()) return;  // no frame (yet)
        Done();
        window_->resize(outer_ - frame);
    }

    void Done() {
        window_->removeEventFilter(this);
        deleteLater();
    }

    QWidget* window_;
    QSize outer_;
    QSize shownSize_;
};

}  // namespace

void PlaceWindow(QWidget* window, QPoint position, QSize outer) {
    window->move(position);
    new OuterSizer(window, outer);
}

}  // namespace korvessa::platform
