#pragma once
// The desktop windows' walk of a post's picks on a thread of its own (SizeOfPaths), so that the
// window's thread only draws: the walking thread keeps its latest report here and rings the
// window (notify, from the walking thread) at most every ProgressInterval, and once at its end;
// the window's thread then takes the report (Take) and hands it to the presenter. A stop, a new
// walk and the destruction each end the walk running; its late reports are dropped.
#include "PostFiles.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace korvanta {

struct TWalkReport {
  enum class TKind { Progress, Done, Failed };
  int Walk = 0;
  TKind Kind = TKind::Progress;
  TPathsSize Counted;
  std::string Error; // Failed: what the walk raised, for the error box
};

class TBackgroundWalk {
public:
  static constexpr std::chrono::milliseconds ProgressInterval{100};

  // notify: called on the walking thread; it must only hand over to the window's thread (post a
  // message, queue a call).
  explicit TBackgroundWalk(std::function<void()> notify);
  ~TBackgroundWalk();
  TBackgroundWalk(const TBackgroundWalk&) = delete;
  TBackgroundWalk& operator=(const TBackgroundWalk&) = delete;

  void Start(int walk, std::vector<std::string> paths);
  void Stop();
  // The report waiting, if any: the last progress, or the end.
  std::optional<TWalkReport> Take();

private:
  void Report(TWalkReport report);

  std::function<void()> FNotify;
  std::mutex FLock;
  std::optional<TWalkReport> FReport;
  int FWalk = 0; // the walk whose reports count; 0 for none
  std::jthread FThread;
};

} // namespace korvanta
