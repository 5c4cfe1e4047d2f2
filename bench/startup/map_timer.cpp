// map_timer RUNS NAME=PROGRAM NAME=PROGRAM [NAME=PROGRAM...]
//
// Starts the programs in turn, RUNS times each, on the X display of $DISPLAY, and measures
// for every start the time from the fork to the moment the X server maps the program's first
// top-level window, and the program's peak resident memory up to then (it is stopped as soon as
// the window is mapped). Alternating them keeps slow phases of the machine from favouring any.
// Prints the medians and the ratio of each program to the last one, the floor.
//
// Runs without a window manager: the map is then the program's own request, not a frame's.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Program {
    std::string name;
    std::string path;
    std::vector<double> milliseconds;
    std::vector<long> kilobytes;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One start: fork, exec, wait for the first MapNotify of a top-level window, stop the program.
bool StartOnce(xcb_connection_t* connection, Program& program) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // The programs' own messages would only garble the report.
        freopen("/dev/null", "w", stderr);
        execl(program.path.c_str(), program.path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    bool mapped = false;
    while (!mapped) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(
            xcb_wait_for_event(connection), &std::free);
        if (!event) break;
        mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                 !reinterpret_cast<xcb_map_notify_event_t*>(event.get())->override_redirect;
    }
    const auto end = std::chrono::steady_clock::now();
    kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!mapped) return false;
    program.milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    program.kilobytes.push_back(usage.ru_maxrss);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: map_timer RUNS NAME=PROGRAM NAME=PROGRAM [NAME=PROGRAM...]\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::vector<Program> programs;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto equals = arg.find('=');
        if (equals == std::string::npos) {
            std::fprintf(stderr, "expected NAME=PROGRAM: %s\n", argv[i]);
            return 2;
        }
        programs.push_back({arg.substr(0, equals), arg.substr(equals + 1), {}, {}});
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    // One start of each first, not counted: the caches of the disk and the font list warm up.
    for (Program& program : programs) {
        StartOnce(connection, program);
        program.milliseconds.clear();
        program.kilobytes.clear();
    }
    for (int run = 0; run < runs; ++run) {
        for (Program& program : programs) {
            if (!StartOnce(connection, program)) {
                std::fprintf(stderr, "%s: no window was mapped\n", program.name.c_str());
                return 1;
            }
        }
    }
    auto medianKilobytes = [](const Program& program) {
        return Median(std::vector<double>(program.kilobytes.begin(), program.kilobytes.end()));
    };
    for (const Program& program : programs) {
        std::printf("%-12s start to map: median %.1f ms   peak memory: median %.0f kB\n",
                    program.name.c_str(), Median(program.milliseconds), medianKilobytes(program));
    }
    const Program& floor = programs.back();
    for (std::size_t i = 0; i + 1 < programs.size(); ++i) {
        std::printf("ratio %s/%s: time %.2f, memory %.2f (%d starts each)\n",
                    programs[i].name.c_str(), floor.name.c_str(),
                    Median(programs[i].milliseconds) / Median(floor.milliseconds),
                    medianKilobytes(programs[i]) / medianKilobytes(floor), runs);
    }
    return 0;
}
