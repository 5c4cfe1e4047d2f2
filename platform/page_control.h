// A page control whose tab strip is a tab stop and takes the focus on a click.
#pragma once

#include <QTabWidget>

namespace korvessa::platform {

class PageControl : public QTabWidget {
    Q_OBJECT
  public:
    explicit PageControl(QWidget* parent = nullptr);
};

}  // namespace korvessa::platform
