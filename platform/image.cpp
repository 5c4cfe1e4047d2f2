#include "platform/image.h"

#include <QPainter>

namespace korvessa::platform {

Image::Image(QWidget* parent) : QWidget(parent) {}

void Image::setPicture(const QString& path) {
    picture_ = path;
    pixmap_ = path.isEmpty() ? QPixmap() : QPixmap(path);
    FitToPicture();
    update();
}

void Image::setAutoSize(bool on) {
    autoSize_ = on;
    FitToPicture();
}

void Image::FitToPicture() {
    if (autoSize_ && !pixmap_.isNull()) resize(pixmap_.deviceIndependentSize().toSize());
}

void Image::paintEvent(QPaintEvent*) {
    if (pixmap_.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, pixmap_);
}

}  // namespace korvessa::platform
