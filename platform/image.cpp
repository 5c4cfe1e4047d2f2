#include "platform/image.h"

#include <QPainter>

#include "platform/jpeg.h"

namespace korvessa::platform {

Image::Image(QWidget* parent) : QWidget(parent) {
    // The picture covers what it shows: nothing behind it needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Image::setPicture(const QString& path) {
    image_ = path.isEmpty() ? QImage() : LoadJpeg(path);
    picture_ = path;
    FitToPicture();
    update();
}

void Image::setAutoSize(bool on) {
    autoSize_ = on;
    FitToPicture();
}

void Image::FitToPicture() {
    if (autoSize_ && !image_.isNull()) resize(image_.size());
}

void Image::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Outside the picture (a control larger than it) the parent's colour shows.
    painter.fillRect(rect(), palette().color(backgroundRole()));
    if (image_.isNull()) return;
    // On a scaled screen the picture is drawn at its size in device-independent pixels.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QPoint(0, 0), image_);
}

}  // namespace korvessa::platform
