// Start to window on screen, for a program and optionally another one side by side: starts the
// command (through /bin/sh, both alike) and measures from the fork until its first top-level
// window is mapped on the X server (MapNotify of a child of the root window: run it in Xvfb, which
// has no window manager), and until that window first has something drawn into it (its first
// XDamage report after the map; Qt windows have no server-drawn background, so this is the
// program's own first paint), and until its drawing has rested for 0.7 s (the last drawing
// before that rest: a program that first paints an empty window and then its screen shows it
// here). Then the process group is ended. Runs alternate the commands in pairs, the order
// switching each pair, after one unmeasured warm-up start of each; medians and the ratios
// CMD / OTHER are printed.
// Each start gets an empty current folder and a fresh HOME with its XDG folders, so every start
// is a first start; with --kept-home each command keeps its HOME from its warm-up start on.
// Pop-ups (override-redirect windows) are not counted; the first window's size and name are
// printed, so a first-start dialog shows as what it is.
// Usage: bench_window_visible [--runs N] [--timeout SECONDS] [--kept-home] [--vs "OTHER CMD"]
//        -- CMD [ARGS...]
#include "Median.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kQuiet{700};

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Command {
    std::string label;
    std::vector<std::string> argv; // for execv
    std::string home;              // kept HOME; empty: a fresh one each start
};

struct Start {
    bool ok = false;
    double mapMs = 0;
    double paintMs = 0;
    double settledMs = 0; // the last drawing before a rest of kQuiet
    std::string window;   // size and name of the first window
};

class Display {
  public:
    bool Open() {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_)) {
            std::fprintf(stderr, "Keine Verbindung zum X-Server (DISPLAY gesetzt?)\n");
            return false;
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const xcb_query_extension_reply_t* damage =
            xcb_get_extension_data(connection_, &xcb_damage_id);
        if (!damage || !damage->present) {
            std::fprintf(stderr, "Der X-Server kennt die Erweiterung DAMAGE nicht\n");
            return false;
        }
        damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(connection_,
                                            xcb_damage_query_version(connection_, 1, 1), nullptr));
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        Sync();
        return true;
    }
    ~Display() {
        if (connection_)
            xcb_disconnect(connection_);
    }

    // Waits for the first top-level window created after now to be mapped and drawn into, and
    // then for its drawing to rest for kQuiet.
    Start Watch(Clock::time_point started, pid_t pid, std::chrono::seconds timeout) {
        Start start;
        std::map<xcb_window_t, std::string> created; // window -> its size
        xcb_window_t mapped = XCB_NONE;
        std::optional<Clock::time_point> mapAt, paintAt, lastPaintAt;
        const auto deadline = started + timeout;
        while (Clock::now() < deadline) {
            if (lastPaintAt && Clock::now() - *lastPaintAt >= kQuiet) {
                start.ok = true;
                start.mapMs = Ms(*mapAt - started);
                start.paintMs = Ms(*paintAt - started);
                start.settledMs = Ms(*lastPaintAt - started);
                start.window = created[mapped] + " \"" + Name(mapped) + "\"";
                return start;
            }
            xcb_generic_event_t* event = xcb_poll_for_event(connection_);
            if (!event) {
                if (xcb_connection_has_error(connection_))
                    return start;
                int status = 0;
                if (waitpid(pid, &status, WNOHANG) == pid) {
                    std::fprintf(stderr, "Das Programm endete, bevor es ein Fenster zeigte\n");
                    return start;
                }
                pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
                poll(&fd, 1, 5);
                continue;
            }
            const auto at = Clock::now();
            const int type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                auto* e = reinterpret_cast<xcb_create_notify_event_t*>(event);
                if (e->parent == root_ && !e->override_redirect) {
                    // Watched from birth: nothing drawn after the map can slip past.
                    xcb_damage_create(connection_, xcb_generate_id(connection_), e->window,
                                      XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                    xcb_flush(connection_);
                    created[e->window] = std::to_string(e->width) + "x" + std::to_string(e->height);
                }
            } else if (type == XCB_MAP_NOTIFY) {
                auto* e = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (e->event == root_ && !e->override_redirect && mapped == XCB_NONE &&
                    created.count(e->window)) {
                    mapped = e->window;
                    mapAt = at;
                }
            } else if (type == damageEvent_) {
                auto* e = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                // Reported once until subtracted.
                xcb_damage_subtract(connection_, e->damage, XCB_NONE, XCB_NONE);
                xcb_flush(connection_);
                if (mapAt && e->drawable == mapped) {
                    if (!paintAt)
                        paintAt = at;
                    lastPaintAt = at;
                }
            }
            free(event);
        }
        std::fprintf(stderr, "Kein ruhendes Fenster nach %lld s\n",
                     static_cast<long long>(timeout.count()));
        return start;
    }

    // Lets the ended program's windows go before the next start.
    void Drain() {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Sync();
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
            free(event);
    }

  private:
    void Sync() {
        free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

    std::string Name(xcb_window_t window) {
        auto* reply =
            xcb_get_property_reply(connection_,
                                   xcb_get_property(connection_, 0, window, XCB_ATOM_WM_NAME,
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
                                   nullptr);
        std::string name;
        if (reply) {
            name.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                        static_cast<std::size_t>(xcb_get_property_value_length(reply)));
            free(reply);
        }
        return name;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    int damageEvent_ = -1;
};

std::string NewFolder(const std::string& pattern) {
    std::string path = (std::filesystem::temp_directory_path() / pattern).string();
    return mkdtemp(path.data()) ? path : std::string();
}

pid_t Launch(const Command& command, const std::string& home, const std::string& work) {
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    setpgid(0, 0);
    if (chdir(work.c_str()) != 0)
        _exit(127);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
    setenv("XDG_STATE_HOME", (home + "/.local/state").c_str(), 1);
    const std::string runtime = home + "/.runtime";
    mkdir(runtime.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 1);
    dup2(quiet, 2);
    std::vector<char*> argv;
    for (const std::string& a : command.argv)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

void End(pid_t pid) {
    kill(-pid, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(3);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(-pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(-pid, SIGKILL); // whatever it started
}

Start Run(Display& display, const Command& command, std::chrono::seconds timeout) {
    const std::string home = command.home.empty() ? NewFolder("window-home-XXXXXX") : command.home;
    const std::string work = NewFolder("window-work-XXXXXX");
    Start start;
    if (home.empty() || work.empty()) {
        std::fprintf(stderr, "Kein temporärer Ordner\n");
        return start;
    }
    const auto started = Clock::now();
    const pid_t pid = Launch(command, home, work);
    if (pid > 0) {
        start = display.Watch(started, pid, timeout);
        End(pid);
    }
    display.Drain();
    std::error_code ignored;
    std::filesystem::remove_all(work, ignored);
    if (command.home.empty())
        std::filesystem::remove_all(home, ignored);
    return start;
}

void RemoveHomes(const std::vector<Command>& commands) {
    for (const Command& c : commands)
        if (!c.home.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(c.home, ignored);
        }
}

int Usage() {
    std::fprintf(stderr,
                 "Aufruf: bench_window_visible [--runs N] [--timeout SEKUNDEN] [--kept-home] "
                 "[--vs \"ANDERER BEFEHL\"] -- BEFEHL [ARGUMENTE...]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 9;
    int timeout = 60;
    bool keptHome = false;
    std::optional<std::string> other;
    std::vector<std::string> command;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--")
            break;
        if (a == "--kept-home")
            keptHome = true;
        else if ((a == "--runs" || a == "--timeout" || a == "--vs") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (a == "--vs")
                other = value;
            else if (a == "--runs")
                runs = std::atoi(value.c_str());
            else
                timeout = std::atoi(value.c_str());
        } else
            return Usage();
    }
    for (++i; i < argc; ++i)
        command.push_back(argv[i]);
    if (command.empty() || runs < 1 || timeout < 1)
        return Usage();

    // Each start runs in its own folder.
    if (command[0].find('/') != std::string::npos)
        command[0] = std::filesystem::absolute(command[0]).string();
    // Both through the shell, so neither saves its start-up.
    std::vector<Command> commands;
    Command ours{"BEFEHL", {"/bin/sh", "-c", "exec \"$@\"", "sh"}, {}};
    ours.argv.insert(ours.argv.end(), command.begin(), command.end());
    commands.push_back(ours);
    if (other)
        commands.push_back(Command{"ANDERER", {"/bin/sh", "-c", "exec " + *other}, {}});

    Display display;
    if (!display.Open())
        return 1;
    for (Command& c : commands) {
        if (keptHome)
            c.home = NewFolder("window-home-XXXXXX");
        const Start warm = Run(display, c, std::chrono::seconds(timeout));
        if (!warm.ok) {
            std::fprintf(stderr, "%s zeigt kein Fenster\n", c.label.c_str());
            RemoveHomes(commands);
            return 1;
        }
        std::printf("%s: first window %s\n", c.label.c_str(), warm.window.c_str());
    }
    // Per figure (mapped, first paint, settled) and command, the times; and the paired ratios.
    const char* figures[] = {"window mapped", "first paint", "drawing settled"};
    const auto figure = [](const Start& s, int f) {
        return f == 0 ? s.mapMs : f == 1 ? s.paintMs : s.settledMs;
    };
    std::vector<double> times[3][2], ratios[3];
    bool failed = false;
    for (int run = 0; run < runs; ++run) {
        std::vector<Start> starts(commands.size());
        for (std::size_t k = 0; k < commands.size(); ++k) {
            const std::size_t c = run % 2 == 0 ? k : commands.size() - 1 - k;
            starts[c] = Run(display, commands[c], std::chrono::seconds(timeout));
            if (!starts[c].ok)
                failed = true;
        }
        std::printf("run %d:", run + 1);
        for (std::size_t c = 0; c < commands.size(); ++c) {
            std::printf("  %s map %.1f, paint %.1f, settled %.1f ms", commands[c].label.c_str(),
                        starts[c].mapMs, starts[c].paintMs, starts[c].settledMs);
            for (int f = 0; f < 3 && starts[c].ok; ++f)
                times[f][c].push_back(figure(starts[c], f));
        }
        std::printf("\n");
        for (int f = 0; f < 3 && commands.size() == 2 && starts[0].ok && starts[1].ok; ++f)
            ratios[f].push_back(figure(starts[0], f) / figure(starts[1], f));
    }
    for (int f = 0; f < 3; ++f) {
        std::printf("%-16s", figures[f]);
        for (std::size_t c = 0; c < commands.size(); ++c)
            std::printf("  %s median %7.1f ms", commands[c].label.c_str(), Median(times[f][c]));
        if (commands.size() == 2 && !ratios[f].empty())
            std::printf("  ratio of medians %.2f, median of paired ratios %.2f",
                        Median(times[f][0]) / Median(times[f][1]), Median(ratios[f]));
        std::printf("\n");
    }
    RemoveHomes(commands);
    return failed ? 1 : 0;
}
