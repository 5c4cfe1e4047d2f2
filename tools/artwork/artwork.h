#pragma once

#include <QGlyphRun>
#include <QImage>
#include <QPainterPath>
#include <QRawFont>
#include <QSize>
#include <QString>
#include <cstdint>
#include <vector>

namespace korvessa::artwork {

// The artwork's lettering: Liberation Sans at an exact pixel size, read from
// the file that fontconfig matches for the style. Qt's own font list may
// take any of several installed releases of the family; fontconfig's match
// prefers the newest, so the pictures come out the same byte for byte.
// Throws std::runtime_error when fontconfig has no Liberation Sans.
class SansFace {
  public:
    SansFace(int pixelSize, bool bold, bool italic = false);

    qreal capHeight() const { return raw_.capHeight(); }
    qreal descent() const { return raw_.descent(); }
    qreal advance(const QString& text) const;
    // The text's outline with its baseline starting at `origin`.
    QPainterPath path(QPointF origin, const QString& text) const;
    // The text as glyphs for QPainter::drawGlyphRun, baseline starting at `origin`.
    QGlyphRun glyphs(QPointF origin, const QString& text) const;

  private:
    QRawFont raw_;
};

// The measuring-section diagram of the calculation page, 700 x 274.
QImage paintDiagram();

// The maker's banner: a blue band with the web address in white.
QImage paintBanner(QSize size);

// The 32 x 32 program icon. Every pixel is either fully transparent or
// opaque in a colour of the 16-colour palette.
QImage paintIcon();

// The icon as an .ico file: one 32 x 32 image at 4 bits per pixel.
std::vector<std::uint8_t> encodeIcon(const QImage& icon);

}  // namespace korvessa::artwork
