// Baseline and progressive JPEG pictures decoded with libjpeg, for the image control.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <stdexcept>

namespace korvessa::platform {

// A picture that could not be read or decoded.
class PictureError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Decodes a whole JPEG held in memory into an RGB888 image of its natural size. Data that is not
// a JPEG, that is cut short or that is corrupt throws PictureError with libjpeg's own message:
// a picture is shown whole or not at all.
QImage DecodeJpeg(const QByteArray& data);

// Reads the JPEG at `path` (a resource path such as ":/pictures/banner.jpg", or a file) and
// decodes it. Throws PictureError naming the path when it cannot be read or decoded.
QImage LoadJpeg(const QString& path);

}  // namespace korvessa::platform
