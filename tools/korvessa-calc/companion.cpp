#include "companion.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "errors.h"
#include "number_text.h"

namespace korvessa::companion {

namespace {

constexpr std::string_view kUsage =
    "Usage:\n"
    "  korvessa-calc --temperature TEXT --time TEXT [--pressure TEXT] [--separator C] [--exact]\n"
    "  korvessa-calc --batch [--separator C] [--exact] < readings\n"
    "\n"
    "Computes the speed of sound in pure water (m/s) and the distance Ld between the\n"
    "transducers (mm) from the temperature (°C), the transit time (µs) and, optionally, the\n"
    "absolute pressure (MPa); without a pressure the water is at atmospheric pressure.\n"
    "Numbers are read and written with the locale's decimal separator unless --separator\n"
    "names one. --exact prints the stored doubles in full, with '.'.\n"
    "--batch reads lines 'temperature;time[;pressure]' and writes 'speed;ld' or\n"
    "'error: MESSAGE' for each.\n";

// A stored value as the window shows it, or (`exact`) as the shortest decimal that reads back as
// the same double, with '.'.
void AppendValue(std::string& out, double value, bool exact, char separator) {
    if (!exact) {
        out += FormatFixedText(value, separator);
        return;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

constexpr std::string_view kWrongFields = "error: expected temperature;time[;pressure]\n";

}  // namespace

std::string_view UsageText() {
    return kUsage;
}

std::optional<Options> ParseArguments(const std::vector<std::string_view>& args,
                                      std::string& error) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view name = args[i];
        std::optional<std::string_view> inlineValue;
        if (const auto equals = name.find('='); name.starts_with("--") && equals != name.npos) {
            inlineValue = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        auto value = [&]() -> std::optional<std::string_view> {
            if (inlineValue) return inlineValue;
            if (i + 1 < args.size()) return args[++i];
            error = "missing value for " + std::string(name);
            return std::nullopt;
        };
        auto flag = [&](bool& target) {
            if (inlineValue) {
                error = std::string(name) + " takes no value";
                return false;
            }
            target = true;
            return true;
        };
        if (name == "--help" || name == "-h") {
            if (!flag(options.help)) return std::nullopt;
        } else if (name == "--batch") {
            if (!flag(options.batch)) return std::nullopt;
        } else if (name == "--exact") {
            if (!flag(options.exact)) return std::nullopt;
        } else if (name == "--temperature" || name == "--time" || name == "--pressure") {
            const auto text = value();
            if (!text) return std::nullopt;
            auto& target = name == "--temperature" ? options.temperature
                           : name == "--time"      ? options.time
                                                   : options.pressure;
            target = std::string(*text);
        } else if (name == "--separator") {
            const auto text = value();
            if (!text) return std::nullopt;
            if (text->size() != 1) {
                error = "--separator takes exactly one character (one byte)";
                return std::nullopt;
            }
            options.separator = (*text)[0];
        } else {
            error = "unknown argument: " + std::string(name);
            return std::nullopt;
        }
    }
    if (options.help) return options;
    if (options.batch) {
        if (options.temperature || options.time || options.pressure) {
            error = "--batch reads the readings from standard input and takes no values";
            return std::nullopt;
        }
    } else if (!options.temperature || !options.time) {
        error = "--temperature and --time are required";
        return std::nullopt;
    }
    return options;
}

CalculationState Calculate(std::string_view temperature, std::string_view time,
                           const std::optional<std::string_view>& pressure, char separator) {
    CalculationState state;
    CommitFieldText(state, InputField::Temperature, temperature, separator);
    CommitFieldText(state, InputField::TransitTime, time, separator);
    if (pressure) CommitFieldText(state, InputField::Pressure, *pressure, separator);
    RunCalculation(state, !pressure.has_value());
    return state;
}

std::string ResultText(const CalculationState& state, bool exact, char separator,
                       std::string_view between) {
    std::string text;
    if (!exact) text += kSpeedCaptionPrefix;
    AppendValue(text, state.SoundSpeed, exact, separator);
    text += between;
    if (!exact) text += kDistanceCaptionPrefix;
    AppendValue(text, state.Ld, exact, separator);
    return text;
}

bool ProcessBatchLine(std::string_view line, bool exact, char separator, std::string& out) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    std::string_view fields[3];
    std::size_t count = 0;
    for (std::size_t start = 0; start <= line.size(); ++count) {
        if (count == 3) {
            out += kWrongFields;
            return false;
        }
        const std::size_t end = std::min(line.find(';', start), line.size());
        fields[count] = line.substr(start, end - start);
        start = end + 1;
    }
    if (count < 2) {
        out += kWrongFields;
        return false;
    }
    std::optional<std::string_view> pressure;
    if (count == 3 && !fields[2].empty()) pressure = fields[2];
    try {
        const CalculationState state = Calculate(fields[0], fields[1], pressure, separator);
        AppendValue(out, state.SoundSpeed, exact, separator);
        out += ';';
        AppendValue(out, state.Ld, exact, separator);
        out += '\n';
        return true;
    } catch (const Exception& e) {
        out += "error: ";
        out += TextForErrorDisplay(e.Message());
        out += '\n';
        return false;
    }
}

std::size_t ProcessBatch(std::FILE* in, std::FILE* out, bool exact, char separator) {
    std::size_t failures = 0;
    std::string pending;  // an incomplete last line, carried to the next read
    std::string output;
    std::vector<char> buffer(1 << 16);
    auto flush = [&]() {
        std::fwrite(output.data(), 1, output.size(), out);
        output.clear();
    };
    for (;;) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
        if (got == 0) break;
        std::string_view chunk(buffer.data(), got);
        std::size_t start = 0;
        for (std::size_t end; (end = chunk.find('\n', start)) != chunk.npos; start = end + 1) {
            std::string_view line = chunk.substr(start, end - start);
            if (!pending.empty()) {
                pending.append(line);
                if (!ProcessBatchLine(pending, exact, separator, output)) ++failures;
                pending.clear();
            } else if (!ProcessBatchLine(line, exact, separator, output)) {
                ++failures;
            }
        }
        pending.append(chunk.substr(start));
        if (output.size() > (1 << 16)) flush();
    }
    if (!pending.empty() && !ProcessBatchLine(pending, exact, separator, output)) ++failures;
    flush();
    std::fflush(out);
    return failures;
}

}  // namespace korvessa::companion
