// The error box: the one way an error reaches the user.
#pragma once

#include <string_view>

namespace korvessa::platform {

// Cancels the mouse operation in progress, shows `message` (with the full-stop rule) in a modal
// box captioned with the application title, with the error icon and a single OK button, and
// returns when the user has closed it. Afterwards the window that was active is active again and
// its focused control has the focus again. A message too long for the screen (a field's text of
// a few hundred thousand characters) is shown whole all the same, in a scrolling text area of
// half the screen's height in place of the box's label, so the box and its OK button stay on
// the screen.
void ShowErrorMessage(std::string_view message);

}  // namespace korvessa::platform
