#pragma once

#include <QFont>
#include <QImage>
#include <QSize>
#include <cstdint>
#include <vector>

namespace korvessa::artwork {

// Registers the sans-serif font files that the artwork is drawn with, so the
// result does not depend on the desktop's font configuration. Returns false
// when a file is missing; drawing then falls back to whatever the font
// database offers for the family.
bool loadFonts();

// The artwork's sans-serif font at an exact pixel size.
QFont sansFont(int pixelSize, bool bold, bool italic = false);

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
