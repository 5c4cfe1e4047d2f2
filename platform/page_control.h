// A page control whose tab strip is a tab stop and takes the focus on a click, and whose pages
// show the window colour.
#pragma once

#include <QTabWidget>

namespace korvessa::platform {

class PageControl : public QTabWidget {
    Q_OBJECT
  public:
    explicit PageControl(QWidget* parent = nullptr);

  protected:
    void tabInserted(int index) override;
};

}  // namespace korvessa::platform
