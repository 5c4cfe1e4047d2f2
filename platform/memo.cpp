#include "platform/memo.h"

#include <QMimeData>

namespace korvessa::platform {
namespace {

bool HasText(const QMimeData* source) {
    return source != nullptr && source->hasText() && !source->text().isEmpty();
}

}  // namespace

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {}

bool Memo::canInsertFromMimeData(const QMimeData* source) const {
    return HasText(source);
}

void Memo::insertFromMimeData(const QMimeData* source) {
    if (!HasText(source)) return;
    // Only the text goes on: other formats (a markdown or HTML flavour first in the list) would
    // take Qt's rich-text paths, which a plain text box has no use for.
    QMimeData text;
    text.setText(source->text());
    QPlainTextEdit::insertFromMimeData(&text);
}

}  // namespace korvessa::platform
