// A picture drawn opaque at its natural size from the top-left corner.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace korvessa::platform {

class Image : public QWidget {
    Q_OBJECT
    // A resource path such as ":/pictures/banner.jpg"; a missing picture draws nothing.
    Q_PROPERTY(QString picture READ picture WRITE setPicture)
    // Whether the control takes the size of its picture.
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
  public:
    explicit Image(QWidget* parent = nullptr);

    QString picture() const { return picture_; }
    void setPicture(const QString& path);
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    const QPixmap& pixmap() const { return pixmap_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void FitToPicture();

    QString picture_;
    QPixmap pixmap_;
    bool autoSize_ = false;
};

}  // namespace korvessa::platform
