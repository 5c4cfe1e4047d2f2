// Font heights and self-measuring labels of a form laid out at 96 pixels per inch.
#pragma once

class QLabel;
class QString;
class QWidget;

namespace korvessa::platform {

// Turns every font that `root` or a widget inside it sets of its own from a point size into the
// whole pixel height that size has at 96 pixels per inch (10 pt -> 13 px, 12 pt -> 16 px), so the
// text measures as designed whatever the screen's resolution.
void UsePixelFontHeights(QWidget* root);

// Sets a label's text and lets the label take the size of its text, keeping its left edge.
void SetLabelCaption(QLabel* label, const QString& text);

}  // namespace korvessa::platform
