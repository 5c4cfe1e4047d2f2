// A decorative frame line: a box (two edges light, two dark) or an etched frame.
#pragma once

#include <QWidget>

namespace korvessa::platform {

class Bevel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(Shape shape READ shape WRITE setShape)
    Q_PROPERTY(Style style READ style WRITE setStyle)
  public:
    enum Shape { Box, Frame };
    Q_ENUM(Shape)
    enum Style { Lowered, Raised };
    Q_ENUM(Style)

    explicit Bevel(QWidget* parent = nullptr);

    Shape shape() const { return shape_; }
    void setShape(Shape shape);
    Style style() const { return style_; }
    void setStyle(Style style);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Shape shape_ = Box;
    Style style_ = Lowered;
};

}  // namespace korvessa::platform
