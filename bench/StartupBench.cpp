// Start-up of korvanta next to its yardsticks (BareWindow.cpp): the same form written plainly, a
// bare window of the same size, and that window with one label. Measured are the time from
// starting a program until the X server maps its window, the time until the window shows its
// final pixels, and the program's memory once they have settled. The programs run in turn, N
// times each, under one private Xvfb and with one private home and configuration folder; the
// figures are medians, and the last lines give korvanta's ratio to each of the others. The goal
// is set against the plain form: what korvanta adds to the form itself (translations, settings,
// icons, frame placement, accessibility).
//
//   startup_bench [--runs N] [--settle-ms MS] [--pixels DIR] [--lang LOCALE] [--each-run]
//                 [KORVANTA BARE_WINDOW]
//
// --pixels writes each program's final pixels of its last run into DIR, as PPM files, and when
// its pixels changed after the map and where (ms and rectangle, one a line, NAME.changes). --lang
// is the programs' LANG (C.UTF-8 unless given). --each-run prints every run's figures as it
// ends.
//
// "Mapped" is exact: the harness is an X client listening for MapNotify on the root window and
// takes the first map of a window whose _NET_WM_PID is the started process. From then on it reads
// the window's pixels (GetImage) about once a millisecond; "final" is the first reading that
// shows what the window still shows once its pixels have not changed for --settle-ms. The settle
// time stays below a text cursor's blink (half a second in Qt and Wine alike), which would
// otherwise count as drawing. The CPU time that the program used up to each moment is given too:
// unlike the wall-clock time it does not grow when other work shares the machine. Memory is read
// from /proc once the pixels have settled. Each program's last final image is compared with
// korvanta's: a yardstick that draws other texts or controls shows as pixels unlike korvanta's.
#include "Exception.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using korvanta::Exception;
using Clock = std::chrono::steady_clock;

constexpr int kWindowTimeoutMs = 30000;

// posix_spawnp with its output sent to /dev/null; env is a list of NAME=value texts (empty: our
// own environment), keepFd when given becomes the child's descriptor 3.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            int keepFd = -1) {
  std::vector<char*> args;
  for (const auto& a : argv)
    args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> envp;
  for (const auto& e : env)
    envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  if (keepFd >= 0)
    posix_spawn_file_actions_adddup2(&actions, keepFd, 3);
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(),
                                 env.empty() ? environ : envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0)
    throw Exception("cannot start " + argv[0]);
  return pid;
}

void Stop(pid_t pid) {
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
}

bool HasEnded(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, WNOHANG) == pid;
}

// A private X server on a free display, gone with this object.
class Xvfb {
public:
  Xvfb() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
      throw Exception("pipe failed");
    // -displayfd: Xvfb picks a free display and writes its number once it accepts clients.
    FPid = Spawn(
        {"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"},
        {}, fds[1]);
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
      number += c;
    close(fds[0]);
    if (number.empty()) {
      Stop(FPid);
      throw Exception("Xvfb did not start");
    }
    FDisplay = ":" + number;
  }
  ~Xvfb() { Stop(FPid); }
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;
  const std::string& Display() const { return FDisplay; }

private:
  pid_t FPid = 0;
  std::string FDisplay;
};

// An X connection that sees every top-level window being mapped.
class MapWatcher {
public:
  explicit MapWatcher(const std::string& display)
      : FConnection(xcb_connect(display.c_str(), nullptr)) {
    if (xcb_connection_has_error(FConnection))
      throw Exception("cannot connect to " + display);
    FRoot = xcb_setup_roots_iterator(xcb_get_setup(FConnection)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(FConnection, FRoot, XCB_CW_EVENT_MASK, &mask);
    const char name[] = "_NET_WM_PID";
    auto* reply = xcb_intern_atom_reply(
        FConnection, xcb_intern_atom(FConnection, 0, sizeof name - 1, name), nullptr);
    FPidAtom = reply->atom;
    free(reply);
  }
  ~MapWatcher() { xcb_disconnect(FConnection); }
  MapWatcher(const MapWatcher&) = delete;
  MapWatcher& operator=(const MapWatcher&) = delete;

  void DropPendingEvents() {
    xcb_flush(FConnection);
    while (xcb_generic_event_t* event = xcb_poll_for_event(FConnection))
      free(event);
  }

  struct Mapped {
    Clock::time_point At;
    xcb_window_t Window;
  };

  // The moment the first ordinary window of process pid was mapped, and that window; empty when
  // the process ended or nothing was mapped in time.
  std::optional<Mapped> WaitForMap(pid_t pid) {
    const auto end = Clock::now() + std::chrono::milliseconds(kWindowTimeoutMs);
    pollfd fd{xcb_get_file_descriptor(FConnection), POLLIN, 0};
    while (Clock::now() < end) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(FConnection)) {
        const auto now = Clock::now();
        std::optional<Mapped> ours;
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
          const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
          if (!map->override_redirect && WindowPid(map->window) == pid)
            ours = Mapped{now, map->window};
        }
        free(event);
        if (ours)
          return ours;
      }
      if (xcb_connection_has_error(FConnection) || HasEnded(pid))
        return std::nullopt;
      poll(&fd, 1, 100);
    }
    return std::nullopt;
  }

  // The window's pixels as they are on the screen now, its size first; empty while it cannot be
  // read (not viewable).
  std::vector<std::uint8_t> Pixels(xcb_window_t window) {
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&free)> geometry(
        xcb_get_geometry_reply(FConnection, xcb_get_geometry(FConnection, window), nullptr), &free);
    if (!geometry)
      return {};
    std::unique_ptr<xcb_get_image_reply_t, decltype(&free)> image(
        xcb_get_image_reply(FConnection,
                            xcb_get_image(FConnection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                          geometry->width, geometry->height, ~0u),
                            nullptr),
        &free);
    if (!image)
      return {};
    std::vector<std::uint8_t> pixels{static_cast<std::uint8_t>(geometry->width >> 8),
                                     static_cast<std::uint8_t>(geometry->width),
                                     static_cast<std::uint8_t>(geometry->height >> 8),
                                     static_cast<std::uint8_t>(geometry->height)};
    const std::uint8_t* data = xcb_get_image_data(image.get());
    pixels.insert(pixels.end(), data, data + xcb_get_image_data_length(image.get()));
    return pixels;
  }

private:
  pid_t WindowPid(xcb_window_t window) {
    auto cookie = xcb_get_property(FConnection, 0, window, FPidAtom, XCB_ATOM_CARDINAL, 0, 1);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
        xcb_get_property_reply(FConnection, cookie, nullptr), &free);
    if (!reply || xcb_get_property_value_length(reply.get()) != 4)
      return -1;
    return static_cast<pid_t>(*static_cast<std::uint32_t*>(xcb_get_property_value(reply.get())));
  }

  xcb_connection_t* FConnection;
  xcb_window_t FRoot = 0;
  xcb_atom_t FPidAtom = 0;
};

// A folder of our own under the temporary directory, removed with this object.
class TempDir {
public:
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "korvanta-bench.XXXXXX").string();
    if (!mkdtemp(pattern.data()))
      throw Exception("cannot make a temporary folder");
    FPath = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return FPath; }

private:
  std::filesystem::path FPath;
};

// CPU time in ms that all threads of process pid have used so far (the scheduler's own count,
// in ns, so it is exact also on a busy machine where the wall-clock time is not).
double CpuMs(pid_t pid) {
  std::uint64_t total = 0;
  std::error_code error;
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream in(task.path() / "schedstat");
    std::uint64_t ns = 0;
    if (in >> ns)
      total += ns;
  }
  return static_cast<double>(total) / 1e6;
}

// The value in kB of the line "name: value kB" of a /proc file, or -1.
long ProcKiB(const std::string& file, const std::string& name) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(name + ":", 0) == 0)
      return std::strtol(line.c_str() + name.size() + 1, nullptr, 10);
  return -1;
}

struct Sample {
  double MapMs;
  double MapCpuMs;
  double FinalMs;
  double FinalCpuMs;
  int Changes; // how often the pixels changed after the map
  long RssKiB;
  long PssKiB;
  std::vector<std::uint8_t> FinalPixels;
  std::vector<double> ChangeMs;     // when each change was first read, in ms after the map
  std::vector<std::string> Changed; // and where
};

// The smallest rectangle holding every pixel that differs between two readings of a window, as
// "x,y WxH"; "size" when the window's size changed.
std::string ChangedRect(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  if (a.size() != b.size() || a.size() < 4 || !std::equal(a.begin(), a.begin() + 4, b.begin()))
    return "size";
  const int width = a[0] << 8 | a[1];
  int left = width, top = -1, right = -1, bottom = -1;
  for (std::size_t at = 4; at + 4 <= a.size(); at += 4)
    if (!std::equal(a.begin() + static_cast<std::ptrdiff_t>(at),
                    a.begin() + static_cast<std::ptrdiff_t>(at + 4),
                    b.begin() + static_cast<std::ptrdiff_t>(at))) {
      const int pixel = static_cast<int>((at - 4) / 4), x = pixel % width, y = pixel / width;
      left = std::min(left, x);
      right = std::max(right, x);
      top = top < 0 ? y : top;
      bottom = y;
    }
  return std::to_string(left) + "," + std::to_string(top) + " " + std::to_string(right - left + 1) +
         "x" + std::to_string(bottom - top + 1);
}

// Reads the window's pixels from its map until they have not changed for `settle`; gives the
// moment of the reading that first showed the final pixels, with the CPU time used until then.
struct FinalPixels {
  Clock::time_point At;
  double CpuMs;
  std::vector<std::uint8_t> Pixels;
  std::vector<double> ChangeMs;
  std::vector<std::string> Changed; // the rectangle of each change, "x,y WxH"
};

FinalPixels WaitForFinalPixels(MapWatcher& watcher, const MapWatcher::Mapped& mapped, pid_t pid,
                               std::chrono::milliseconds settle) {
  const auto end = mapped.At + std::chrono::milliseconds(kWindowTimeoutMs);
  FinalPixels final{mapped.At, CpuMs(pid), {}, {}, {}};
  for (;;) {
    const auto now = Clock::now();
    std::vector<std::uint8_t> pixels = watcher.Pixels(mapped.Window);
    if (pixels != final.Pixels) {
      if (!final.Pixels.empty()) {
        final.ChangeMs.push_back(
            std::chrono::duration<double, std::milli>(now - mapped.At).count());
        final.Changed.push_back(ChangedRect(final.Pixels, pixels));
      }
      final.At = now;
      // The CPU time is read after the pixels, so that it includes their drawing.
      final.CpuMs = CpuMs(pid);
      final.Pixels = std::move(pixels);
    } else if (now - final.At >= settle || now > end) {
      return final;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

Sample RunOnce(const std::vector<std::string>& command, const std::vector<std::string>& env,
               MapWatcher& watcher, std::chrono::milliseconds settle) {
  watcher.DropPendingEvents();
  const auto start = Clock::now();
  const pid_t pid = Spawn(command, env);
  const auto mapped = watcher.WaitForMap(pid);
  if (!mapped) {
    Stop(pid);
    throw Exception(command[0] + " showed no window");
  }
  const double mapCpuMs = CpuMs(pid);
  FinalPixels final = WaitForFinalPixels(watcher, *mapped, pid, settle);
  const std::string proc = "/proc/" + std::to_string(pid);
  const auto ms = [start](Clock::time_point at) {
    return std::chrono::duration<double, std::milli>(at - start).count();
  };
  Sample sample{ms(mapped->At),
                mapCpuMs,
                ms(final.At),
                final.CpuMs,
                static_cast<int>(final.ChangeMs.size()),
                ProcKiB(proc + "/status", "VmRSS"),
                ProcKiB(proc + "/smaps_rollup", "Pss"),
                std::move(final.Pixels),
                std::move(final.ChangeMs),
                std::move(final.Changed)};
  Stop(pid);
  return sample;
}

template <typename T> double Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? static_cast<double>(values[n / 2])
               : (static_cast<double>(values[n / 2 - 1]) + static_cast<double>(values[n / 2])) / 2;
}

struct Figures {
  double MapMs, MapCpuMs, FinalMs, FinalCpuMs, Changes, RssKiB, PssKiB;
};

Figures Medians(const std::vector<Sample>& samples) {
  const auto median = [&samples](auto field) {
    std::vector<double> values;
    for (const auto& s : samples)
      values.push_back(static_cast<double>(s.*field));
    return Median(values);
  };
  return {median(&Sample::MapMs),      median(&Sample::MapCpuMs), median(&Sample::FinalMs),
          median(&Sample::FinalCpuMs), median(&Sample::Changes),  median(&Sample::RssKiB),
          median(&Sample::PssKiB)};
}

// How many pixels of b differ from a's, or -1 where the two windows differ in size.
long PixelsUnlike(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  constexpr std::size_t sizeBytes = 4, pixelBytes = 4;
  if (a.size() != b.size() || a.size() < sizeBytes ||
      !std::equal(a.begin(), a.begin() + 4, b.begin()))
    return -1;
  long unlike = 0;
  for (std::size_t at = sizeBytes; at + pixelBytes <= a.size(); at += pixelBytes)
    unlike += !std::equal(a.begin() + static_cast<std::ptrdiff_t>(at),
                          a.begin() + static_cast<std::ptrdiff_t>(at + pixelBytes),
                          b.begin() + static_cast<std::ptrdiff_t>(at));
  return unlike;
}

// Writes the pixels (as Pixels() reads them from a 24-bit screen: blue, green, red, unused) as a
// binary PPM file.
void WritePpm(const std::filesystem::path& file, const std::vector<std::uint8_t>& pixels) {
  if (pixels.size() < 4)
    return;
  const int width = pixels[0] << 8 | pixels[1], height = pixels[2] << 8 | pixels[3];
  std::ofstream out(file, std::ios::binary);
  out << "P6\n" << width << ' ' << height << "\n255\n";
  for (std::size_t at = 4; at + 4 <= pixels.size(); at += 4)
    out << static_cast<char>(pixels[at + 2]) << static_cast<char>(pixels[at + 1])
        << static_cast<char>(pixels[at]);
  if (!out)
    throw Exception("cannot write " + file.string());
}

struct Options {
  int Runs = 20;
  int SettleMs = 300;
  std::string PixelsDir; // where each program's final pixels go, when given
  std::string Locale = "C.UTF-8";
  bool EachRun = false; // a line for every run
  std::string Korvanta = KORVANTA_PROGRAM;
  std::string Bare = BARE_WINDOW_PROGRAM;
};

Options ParseOptions(int argc, char* argv[]) {
  Options options;
  std::vector<std::string> programs;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--runs" && i + 1 < argc)
      options.Runs = std::max(1, std::atoi(argv[++i]));
    else if (arg == "--settle-ms" && i + 1 < argc)
      options.SettleMs = std::max(0, std::atoi(argv[++i]));
    else if (arg == "--pixels" && i + 1 < argc)
      options.PixelsDir = argv[++i];
    else if (arg == "--lang" && i + 1 < argc)
      options.Locale = argv[++i];
    else if (arg == "--each-run")
      options.EachRun = true;
    else if (arg.rfind("--", 0) == 0)
      throw Exception("usage: startup_bench [--runs N] [--settle-ms MS] [--pixels DIR] "
                      "[--lang LOCALE] [--each-run] [KORVANTA BARE_WINDOW]");
    else
      programs.push_back(arg);
  }
  if (programs.size() == 2) {
    options.Korvanta = programs[0];
    options.Bare = programs[1];
  } else if (!programs.empty()) {
    throw Exception("give both programs or neither");
  }
  return options;
}

// The same small environment for both programs: a private home, configuration and runtime
// folder, the locale, no session bus, the X platform. Nothing of the caller's desktop leaks in.
std::vector<std::string> ProgramEnvironment(const std::string& display,
                                            const std::filesystem::path& home,
                                            const std::string& locale) {
  for (const char* dir : {"config", "cache", "data", "runtime"})
    std::filesystem::create_directories(home / dir);
  std::filesystem::permissions(home / "runtime", std::filesystem::perms::owner_all);
  return {"PATH=/usr/bin:/bin",
          "LANG=" + locale,
          "DISPLAY=" + display,
          "HOME=" + home.string(),
          "XDG_CONFIG_HOME=" + (home / "config").string(),
          "XDG_CACHE_HOME=" + (home / "cache").string(),
          "XDG_DATA_HOME=" + (home / "data").string(),
          "XDG_RUNTIME_DIR=" + (home / "runtime").string(),
          "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (home / "no-bus").string(),
          "QT_QPA_PLATFORM=xcb"};
}

void Print(const char* name, const Figures& f) {
  std::printf("%-26s %9.1f %9.1f %9.1f %9.1f %8.0f %9.0f %9.0f\n", name, f.MapMs, f.MapCpuMs,
              f.FinalMs, f.FinalCpuMs, f.Changes, f.RssKiB, f.PssKiB);
}

void PrintRatio(const char* name, const Figures& a, const Figures& b) {
  std::printf("%-26s %9.2f %9.2f %9.2f %9.2f %8s %9.2f %9.2f\n", name, a.MapMs / b.MapMs,
              a.MapCpuMs / b.MapCpuMs, a.FinalMs / b.FinalMs, a.FinalCpuMs / b.FinalCpuMs, "",
              a.RssKiB / b.RssKiB, a.PssKiB / b.PssKiB);
}

} // namespace

int main(int argc, char* argv[]) {
  try {
    const Options options = ParseOptions(argc, argv);
    Xvfb xvfb;
    TempDir home;
    const auto env = ProgramEnvironment(xvfb.Display(), home.Path(), options.Locale);
    MapWatcher watcher(xvfb.Display());
    const std::chrono::milliseconds settle(options.SettleMs);

    // Korvanta first: every ratio is of korvanta to one of the others.
    struct Program {
      const char* Name;
      std::vector<std::string> Command;
      std::vector<Sample> Samples;
      std::vector<std::uint8_t> LastPixels; // of the last run
      std::vector<double> LastChangeMs;
      std::vector<std::string> LastChanged;
    };
    std::vector<Program> programs{{"korvanta", {options.Korvanta}, {}, {}, {}, {}},
                                  {"plain form", {options.Bare, "--form"}, {}, {}, {}, {}},
                                  {"bare window", {options.Bare}, {}, {}, {}, {}},
                                  {"bare + 1 label", {options.Bare, "--label"}, {}, {}, {}, {}}};

    // One unmeasured run of each first: it fills the page cache and lets korvanta write its
    // settings, so every measured run finds the same state.
    for (const auto& program : programs)
      RunOnce(program.Command, env, watcher, settle);
    // Each round starts with the next program, so that none always follows the same one (a
    // program's exit may still be settling in the server when the next starts).
    for (int i = 0; i < options.Runs; ++i)
      for (std::size_t j = 0; j < programs.size(); ++j) {
        Program& program = programs[(static_cast<std::size_t>(i) + j) % programs.size()];
        program.Samples.push_back(RunOnce(program.Command, env, watcher, settle));
        if (options.EachRun) {
          const Sample& run = program.Samples.back();
          std::printf("run %d %-16s mapped %6.1f final %6.1f (+%5.1f) CPU %5.1f %5.1f, %d changes, "
                      "RSS %ld\n",
                      i + 1, program.Name, run.MapMs, run.FinalMs, run.FinalMs - run.MapMs,
                      run.MapCpuMs, run.FinalCpuMs, run.Changes, run.RssKiB);
        }
        program.LastPixels = std::move(program.Samples.back().FinalPixels);
        program.Samples.back().FinalPixels = {};
        program.LastChangeMs = program.Samples.back().ChangeMs;
        program.LastChanged = program.Samples.back().Changed;
      }

    std::vector<Figures> figures;
    for (const auto& program : programs)
      figures.push_back(Medians(program.Samples));
    std::printf("start-up under Xvfb %s, LANG=%s, %d runs each in turn, medians; final: the "
                "pixels unchanged for %d ms\n",
                xvfb.Display().c_str(), options.Locale.c_str(), options.Runs, options.SettleMs);
    std::printf("%-26s %9s %9s %9s %9s %8s %9s %9s\n", "", "mapped", "CPU", "final", "CPU",
                "changes", "RSS", "PSS");
    std::printf("%-26s %9s %9s %9s %9s %8s %9s %9s\n", "", "(ms)", "(ms)", "(ms)", "(ms)", "",
                "(KiB)", "(KiB)");
    for (std::size_t i = 0; i < programs.size(); ++i)
      Print(programs[i].Name, figures[i]);
    // Korvanta's ratios to the plain form round by round too, where both ran within moments of
    // each other: steadier than the ratio of the medians while the machine's load comes and goes.
    std::vector<Sample> ratios;
    for (std::size_t r = 0; r < programs[0].Samples.size(); ++r) {
      const Sample& a = programs[0].Samples[r];
      const Sample& b = programs[1].Samples[r];
      ratios.push_back({a.MapMs / b.MapMs,
                        a.MapCpuMs / b.MapCpuMs,
                        a.FinalMs / b.FinalMs,
                        a.FinalCpuMs / b.FinalCpuMs,
                        0,
                        0,
                        0,
                        {},
                        {},
                        {}});
    }
    const Figures byRound = Medians(ratios);
    for (std::size_t i = 1; i < programs.size(); ++i) {
      PrintRatio((std::string("korvanta / ") + programs[i].Name).c_str(), figures[0], figures[i]);
      if (i == 1)
        std::printf("%-26s %9.2f %9.2f %9.2f %9.2f\n", "  median of the rounds'", byRound.MapMs,
                    byRound.MapCpuMs, byRound.FinalMs, byRound.FinalCpuMs);
    }
    // The plain form must draw what korvanta draws, or it measures less.
    for (std::size_t i = 1; i < programs.size(); ++i) {
      const long unlike = PixelsUnlike(programs[0].LastPixels, programs[i].LastPixels);
      if (unlike < 0)
        std::printf("%s, final pixels: another size than korvanta's\n", programs[i].Name);
      else
        std::printf("%s, final pixels: %ld unlike korvanta's\n", programs[i].Name, unlike);
    }
    if (!options.PixelsDir.empty())
      for (const auto& program : programs) {
        std::string name = program.Name;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '-');
        const std::filesystem::path dir(options.PixelsDir);
        WritePpm(dir / (name + ".ppm"), program.LastPixels);
        std::ofstream changes(dir / (name + ".changes"));
        for (std::size_t c = 0; c < program.LastChangeMs.size(); ++c)
          changes << program.LastChangeMs[c] << ' ' << program.LastChanged[c] << '\n';
      }
    std::printf("goal: korvanta / plain form at most 1.05 for the time to the final pixels and "
                "for RSS\n");
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "startup_bench: " << e.what() << '\n';
    return 1;
  }
}
