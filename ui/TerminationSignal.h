#pragma once
// SIGTERM, which systemd and most session managers send when the session ends, turned into a
// call in the event loop: a signal handler may do next to nothing, so it only wakes the loop.
#include <functional>

class QObject;

namespace korvanta {

// From now on SIGTERM runs `handler` in the event loop of `context`'s thread, once per signal,
// instead of ending the process at once. The handler must not raise. Where the process cannot
// make the socket pair it needs, SIGTERM stays as it was.
void OnTerminationSignal(QObject* context, std::function<void()> handler);

} // namespace korvanta
