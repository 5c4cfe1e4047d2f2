// A multi-line text box that takes a paste or a drop only when it brings text.
#pragma once

#include <QPlainTextEdit>

class QMimeData;

namespace korvessa::platform {

// Every way text arrives from outside (Ctrl+V, Shift+Insert, the context menu's Paste, a middle
// click pasting X11's primary selection, a drop) goes through insertFromMimeData. Without text
// there, nothing happens; with text, exactly that text is inserted as plain text, whatever other
// formats came with it. Qt 6.4's own insertion reads the first format of the data without looking
// whether there is one, so an empty clipboard (as after every login) would crash the program.
// Example: a paste from an empty clipboard leaves the text and the caret as they were; a paste
// of "12" with the caret at the start of "ab" gives "12ab".
class Memo : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit Memo(QWidget* parent = nullptr);

  protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace korvessa::platform
