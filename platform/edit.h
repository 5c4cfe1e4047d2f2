// A single-line input field with a key-press hook and an exit notification. It takes text of any
// length, typed or pasted (Qt's own limit of 32767 characters is lifted), and a paste without
// text on the clipboard (Shift+Insert after login) leaves the field and its selection as they are.
#pragma once

#include <QLineEdit>
#include <QString>
#include <functional>

class QKeyEvent;

namespace korvessa::platform {

// The characters a key press types, as the keyboard of a classic desktop makes them: Enter 13,
// Backspace 8, Escape 27, Ctrl+letter its control character (Ctrl+C is 3); keys that type nothing
// (arrows, Home, End, Delete, Insert, function keys, Alt combinations) give an empty text.
QString TypedText(const QKeyEvent& event);

class Edit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(bool autoSelect READ autoSelect WRITE setAutoSelect)
  public:
    explicit Edit(QWidget* parent = nullptr);

    // Sees every character typed into the field, one byte (the first of its UTF-8 form), before
    // the field does; it may replace it, or set it to 0 to drop it. Runs inside the guard.
    std::function<void(QObject* sender, char& key)> OnKeyPress;
    // Runs when the focus moves from the field to another control of its window.
    std::function<void(QObject* sender)> OnExit;

    // Entered by keyboard, the field selects its whole text; a mouse press places the caret.
    bool autoSelect() const { return autoSelect_; }
    void setAutoSelect(bool on) { autoSelect_ = on; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    // The characters of `typed` that the hook lets through, some perhaps replaced; `changed`
    // tells whether anything was dropped or replaced. Empty with `alive` false when the field went.
    QString Filtered(const QString& typed, bool& changed, bool& alive);

    bool autoSelect_ = true;
};

}  // namespace korvessa::platform
