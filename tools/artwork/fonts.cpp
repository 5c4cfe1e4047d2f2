#include <QFontDatabase>
#include <QString>

#include "artwork.h"

namespace korvessa::artwork {
namespace {

const QString kFamily = QStringLiteral("Liberation Sans");
const QString kFallbackFamily = QStringLiteral("DejaVu Sans");

bool gLoaded = false;

}  // namespace

bool loadFonts() {
    static const char* const kFiles[] = {
        "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
        "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
        "/usr/share/fonts/truetype/liberation2/LiberationSans-Italic.ttf",
        "/usr/share/fonts/truetype/liberation2/LiberationSans-BoldItalic.ttf",
    };
    bool all = true;
    for (const char* file : kFiles) {
        all = QFontDatabase::addApplicationFont(QString::fromUtf8(file)) >= 0 && all;
    }
    gLoaded = all;
    return all;
}

QFont sansFont(int pixelSize, bool bold, bool italic) {
    QFont font(gLoaded ? kFamily : kFallbackFamily);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setKerning(true);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

}  // namespace korvessa::artwork
