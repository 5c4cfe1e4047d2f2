#include "platform/fonts.h"

#include <QFont>
#include <QLabel>
#include <QWidget>
#include <cmath>

namespace korvessa::platform {
namespace {

void UsePixelHeight(QWidget* widget) {
    if (!widget->testAttribute(Qt::WA_SetFont)) return;
    QFont font = widget->font();
    if (font.pointSizeF() <= 0) return;
    font.setPixelSize(static_cast<int>(std::lround(font.pointSizeF() * 96.0 / 72.0)));
    widget->setFont(font);
}

}  // namespace

void UsePixelFontHeights(QWidget* root) {
    UsePixelHeight(root);
    for (QWidget* widget : root->findChildren<QWidget*>()) UsePixelHeight(widget);
}

void SetLabelCaption(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

}  // namespace korvessa::platform
