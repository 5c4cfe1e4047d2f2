#include "platform/bevel.h"

#include <QPainter>

namespace korvessa::platform {

Bevel::Bevel(QWidget* parent) : QWidget(parent) {}

void Bevel::setShape(Shape shape) {
    shape_ = shape;
    update();
}

void Bevel::setStyle(Style style) {
    style_ = style;
    update();
}

void Bevel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    const QColor first = style_ == Lowered ? shadow : light;
    const QColor second = style_ == Lowered ? light : shadow;
    const int right = width() - 1;
    const int bottom = height() - 1;
    if (shape_ == Frame) {
        // One rectangle, and the same one pixel lower and further right.
        painter.setPen(first);
        painter.drawRect(0, 0, right - 1, bottom - 1);
        painter.setPen(second);
        painter.drawRect(1, 1, right - 1, bottom - 1);
        return;
    }
    painter.setPen(first);
    painter.drawLine(0, 0, right, 0);
    painter.drawLine(0, 0, 0, bottom);
    painter.setPen(second);
    painter.drawLine(right, 0, right, bottom);
    painter.drawLine(0, bottom, right, bottom);
}

}  // namespace korvessa::platform
