/*
 * Runs SizeOfPaths on a thread of its own and passes the outcome back through a single place,
 * FReport, which FLock guards together with FWalk. Report fills the place and rings FNotify; Take
 * empties it. Start and the destructor both go through Stop, which drops a waiting report and
 * joins the thread.
 */
#include "PostWalk.h"

#include <exception>
#include <utility>

namespace korvanta {

TBackgroundWalk::TBackgroundWalk(std::function<void()> notify) : FNotify(std::move(notify)) {}

TBackgroundWalk::~TBackgroundWalk() { Stop(); }

void TBackgroundWalk::Start(int walk, std::vector<std::string> paths) {
  Stop();
  {
    const std::lock_guard lock(FLock);
    FWalk = walk;
    FReport.reset();
  }
  FThread = std::jthread([this, walk, paths = std::move(paths)](std::stop_token stop) {
    // Set one interval back, so that the first progress is reported at once.
    auto rung = std::chrono::steady_clock::now() - ProgressInterval;
    const TWalkProgress progress = [&](const TPathsSize& counted) {
      const auto now = std::chrono::steady_clock::now();
      if (now - rung < ProgressInterval)
        return;
      rung = now;
      Report({walk, TWalkReport::TKind::Progress, counted, {}});
    };
    try {
      Report({walk, TWalkReport::TKind::Done, SizeOfPaths(paths, stop, progress), {}});
    } catch (const EWalkStopped&) {
    } catch (const std::exception& error) {
      Report({walk, TWalkReport::TKind::Failed, {}, error.what()});
    }
  });
}

void TBackgroundWalk::Stop() {
  {
    // This lock ends before the join, as the walking thread may be waiting for it in Report.
    const std::lock_guard lock(FLock);
    FWalk = 0;
    FReport.reset();
  }
  if (FThread.joinable()) {
    FThread.request_stop();
    FThread.join();
  }
}

std::optional<TWalkReport> TBackgroundWalk::Take() {
  const std::lock_guard lock(FLock);
  return std::exchange(FReport, std::nullopt);
}

void TBackgroundWalk::Report(TWalkReport report) {
  {
    const std::lock_guard lock(FLock);
    if (report.Walk != FWalk)
      return;
    // The end is never overwritten by a progress; a progress replaces the one not yet taken.
    if (FReport && FReport->Kind != TWalkReport::TKind::Progress)
      return;
    FReport = std::move(report);
  }
  // Called with the lock released, so that a notify leading to Take does not deadlock.
  FNotify();
}

} // namespace korvanta
