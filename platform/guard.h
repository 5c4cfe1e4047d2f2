// The guard around every handler: an error escaping it is shown and then forgotten.
#pragma once

#include <functional>

namespace korvessa::platform {

// Runs `handler`; an exception escaping it is shown in the error box and goes no further.
// Returns whether the handler ran to its end.
bool RunGuarded(const std::function<void()>& handler) noexcept;

}  // namespace korvessa::platform
