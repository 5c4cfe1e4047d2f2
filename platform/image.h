// A picture drawn opaque at its natural size from the top-left corner.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace korvessa::platform {

class Image : public QWidget {
    Q_OBJECT
    // A JPEG picture's resource path such as ":/pictures/banner.jpg". Setting a picture that
    // cannot be read or decoded throws PictureError naming it (see platform/jpeg.h).
    Q_PROPERTY(QString picture READ picture WRITE setPicture)
    // Whether the control takes the size of its picture.
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
  public:
    explicit Image(QWidget* parent = nullptr);

    QString picture() const { return picture_; }
    void setPicture(const QString& path);
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    // The decoded picture, one image pixel to one device-independent pixel.
    const QImage& image() const { return image_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void FitToPicture();

    QString picture_;
    QImage image_;
    bool autoSize_ = false;
};

}  // namespace korvessa::platform
