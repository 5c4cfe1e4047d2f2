// korvessa-calc: the window's calculation from the command line.
#include <clocale>
#include <cstdio>
#include <iostream>

#include "companion.h"
#include "errors.h"
#include "number_text.h"

int main(int argc, char** argv) {
    using namespace korvessa;
    std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string error;
    const auto options = companion::ParseArguments(args, error);
    if (!options) {
        std::cerr << "korvessa-calc: " << error << "\n\n" << companion::UsageText();
        return 2;
    }
    if (options->help) {
        std::cout << companion::UsageText();
        return 0;
    }
    std::setlocale(LC_ALL, "");
    ReadDecimalSymbol();
    const char separator = options->separator.value_or(DecimalSeparator());

    if (options->batch) {
        return companion::ProcessBatch(stdin, stdout, options->exact, separator) == 0 ? 0 : 1;
    }
    try {
        std::optional<std::string_view> pressure;
        if (options->pressure) pressure = *options->pressure;
        const CalculationState state =
            companion::Calculate(*options->temperature, *options->time, pressure, separator);
        std::cout << companion::ResultText(state, options->exact, separator, "\n") << '\n';
        return 0;
    } catch (const Exception& e) {
        std::cerr << TextForErrorDisplay(e.Message()) << '\n';
        return 1;
    }
}
