// The command-line companion: its arguments, its batch lines and, end to end, its exit status.
#include "companion.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace korvessa::companion {
namespace {

TEST(CompanionArguments, AcceptsBothForms) {
    std::string error;
    const auto options = ParseArguments(
        {"--temperature", " 20", "--time=100", "--pressure", "1,5", "--separator=,", "--exact"},
        error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(*options->temperature, " 20");  // texts are passed on as given, blanks and all
    EXPECT_EQ(*options->time, "100");
    EXPECT_EQ(*options->pressure, "1,5");
    EXPECT_EQ(options->separator, ',');
    EXPECT_TRUE(options->exact);
    EXPECT_FALSE(options->batch);
}

TEST(CompanionArguments, WrongUsage) {
    const std::vector<std::vector<std::string_view>> wrong = {
        {},
        {"--temperature", "20"},
        {"--time", "100"},
        {"--temperature"},
        {"--temperature", "20", "--time", "1", "--separator", ",,"},
        {"--temperature", "20", "--time", "1", "--separator", ""},
        {"--batch", "--temperature", "20"},
        {"--temperature", "20", "--time", "1", "--verbose"},
        {"--exact=1", "--batch"},
    };
    for (const auto& args : wrong) {
        std::string error;
        EXPECT_FALSE(ParseArguments(args, error));
        EXPECT_FALSE(error.empty());
    }
}

struct BatchCase {
    const char* rule;
    bool exact;
    const char* line;
    const char* output;
    bool ok;
    friend void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.rule; }
};

class BatchLine : public ::testing::TestWithParam<BatchCase> {};

TEST_P(BatchLine, WritesOneLine) {
    const BatchCase& c = GetParam();
    std::string out;
    EXPECT_EQ(ProcessBatchLine(c.line, c.exact, ',', out), c.ok);
    EXPECT_EQ(out, std::string(c.output) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Companion, BatchLine,
    ::testing::Values(
        BatchCase{"Atmospheric", false, "20;100", "1482,36;148,24", true},
        BatchCase{"EmptyPressureIsAtmospheric", false, "20;100;", "1482,36;148,24", true},
        BatchCase{"UnderPressure", false, "20;100;10", "1498,64;149,86", true},
        BatchCase{"Exact", true, "20;100;10", "1498.6367461223513;149.86367461223514", true},
        BatchCase{"CarriageReturnIgnored", false, "20;100\r", "1482,36;148,24", true},
        BatchCase{"BlanksAreTheParsers", false, " 20 ; 100 ", "1482,36;148,24", true},
        BatchCase{"ConvertError", false, "abc;100",
                  "error: 'abc' is not a valid floating point value.", false},
        BatchCase{"EmptyField", false, ";100", "error: '' is not a valid floating point value.",
                  false},
        BatchCase{"Overflow", false, "2,3e63;100", "error: Floating point overflow.", false},
        BatchCase{"TooFewFields", false, "20", "error: expected temperature;time[;pressure]",
                  false},
        BatchCase{"TooManyFields", false, "20;100;1;2",
                  "error: expected temperature;time[;pressure]", false}),
    [](const auto& info) { return std::string(info.param.rule); });

// End to end through the real program: output, error stream and exit status.
struct RunResult {
    int status;
    std::string out, err;
};

RunResult RunCalc(const std::string& arguments, const std::string& input = "") {
    // Named after the test and the process: ctest runs the tests side by side.
    const std::string base = ::testing::TempDir() + "/" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + "." +
                             std::to_string(getpid());
    const std::string in = base + ".in", out = base + ".out", err = base + ".err";
    std::ofstream(in) << input;
    const std::string command = "LC_ALL=C.UTF-8 '" KORVESSA_CALC_PATH "' " + arguments + " <" + in +
                                " >" + out + " 2>" + err;
    const int raw = std::system(command.c_str());
    auto slurp = [](const std::string& path) {
        std::stringstream s;
        s << std::ifstream(path).rdbuf();
        return s.str();
    };
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
}

TEST(CompanionProgram, ResultsErrorsAndUsage) {
    RunResult r = RunCalc("--temperature 20 --time 100");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "Скорость ультразвука (м/c): =1482.36\nРастояние между датчиками Ld (мм): =148.24\n");

    r = RunCalc("--temperature 20 --time 100 --separator ,");
    EXPECT_EQ(r.out,
              "Скорость ультразвука (м/c): =1482,36\nРастояние между датчиками Ld (мм): =148,24\n");

    r = RunCalc("--temperature 20 --time 1e308 --exact");
    EXPECT_EQ(r.out, "1482.35777774144\n1.48235777774144e+308\n");

    r = RunCalc("--temperature 0,0 --time 100");  // ',' is not the separator of C.UTF-8
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "'0,0' is not a valid floating point value.\n");

    r = RunCalc("--temperature 20 --time 1e400");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Floating point overflow.\n");

    r = RunCalc("--temperature 20");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("Usage"), std::string::npos);

    r = RunCalc("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("--batch"), std::string::npos);
}

TEST(CompanionProgram, BatchKeepsRowsAligned) {
    RunResult r = RunCalc("--batch --separator ,", "20;100\nabc;1\n0;100;0\n20;100;10");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "1482,36;148,24\n"
              "error: 'abc' is not a valid floating point value.\n"
              "1402,24;140,22\n"
              "1498,64;149,86\n");
    r = RunCalc("--batch --exact", "20;100\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "1482.35777774144;148.235777774144\n");
}

// Lines longer than the read buffer are put together before they are processed.
TEST(CompanionProgram, BatchLinesAcrossReads) {
    std::string input;
    for (int i = 0; i < 5000; ++i) input += "  20  ;  100  ;  10  \n";
    input += std::string(200000, ' ') + "20;100\n";
    const RunResult r = RunCalc("--batch", input);
    EXPECT_EQ(r.status, 0);
    std::string expected;
    for (int i = 0; i < 5000; ++i) expected += "1498.64;149.86\n";
    expected += "1482.36;148.24\n";
    EXPECT_EQ(r.out, expected);
}

}  // namespace
}  // namespace korvessa::companion
