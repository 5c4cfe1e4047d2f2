// The dialog keys of a window: Tab and Shift+Tab through the tab order, Ctrl+Tab and
// Ctrl+Shift+Tab between the pages of its page control, arrow keys on buttons and check boxes
// within their container, Enter on a focused push button. Escape does nothing.
#pragma once

#include <QObject>
#include <QPointer>

class QTabWidget;
class QWidget;

namespace korvessa::platform {

class DialogKeys : public QObject {
    Q_OBJECT
  public:
    // Takes the dialog keys of `window`; owned by it.
    explicit DialogKeys(QWidget* window);
    ~DialogKeys() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<QWidget> window_;
};

// Shows the next (previous) page, wrapping. When the focus was on a control of the old page it
// leaves that control first and afterwards goes to the first tab stop of the new page, entered as
// by Tab; when it was on the tab strip it stays there.
void SwitchPage(QTabWidget* pages, bool forward);

}  // namespace korvessa::platform
