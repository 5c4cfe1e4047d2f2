// The command-line companion: the same commit, model and formatter as the window, for scripts
// and for checking many readings at once.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculation_state.h"

namespace korvessa::companion {

struct Options {
    bool help = false;
    bool batch = false;
    bool exact = false;
    std::optional<char> separator;
    std::optional<std::string> temperature, time, pressure;
};

// Parses the arguments (argv without the program name). Returns nullopt and sets `error` for
// wrong usage. Both "--name value" and "--name=value" are accepted.
std::optional<Options> ParseArguments(const std::vector<std::string_view>& args,
                                      std::string& error);

std::string_view UsageText();

// One reading, exactly as the window computes it: the texts are committed in the order
// temperature, time, pressure, each as its field would commit it; without a pressure the
// atmospheric equation is used. Raises the first error (EConvertError or EOverflow).
CalculationState Calculate(std::string_view temperature, std::string_view time,
                           const std::optional<std::string_view>& pressure, char separator);

// The two result lines: the captions as the window shows them, or (`exact`) SoundSpeed and Ld
// as the shortest decimal that reads back as the same double, with '.'.
std::string ResultText(const CalculationState& state, bool exact, char separator,
                       std::string_view between);

// Processes "temperature;time[;pressure]" lines from `in` into "speed;ld" or "error: <message>"
// lines on `out`, each line on its own. A trailing carriage return of a line is ignored.
// Returns the number of lines that failed.
std::size_t ProcessBatch(std::FILE* in, std::FILE* out, bool exact, char separator);

// Processes one batch line (without its line break) and appends the output line, with '\n'.
// Returns false when the line failed.
bool ProcessBatchLine(std::string_view line, bool exact, char separator, std::string& out);

}  // namespace korvessa::companion
