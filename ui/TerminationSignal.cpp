#include "TerminationSignal.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace korvanta {

namespace {

// The socket pair through which the signal handler wakes the event loop: the handler writes a
// byte into the first, the loop reads it from the second.
int WakeSockets[2] = {-1, -1};

extern "C" void WakeEventLoop(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(WakeSockets[0], &byte, 1);
  errno = saved;
}

} // namespace

void OnTerminationSignal(QObject* context, std::function<void()> handler) {
  if (WakeSockets[0] < 0 &&
      ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, WakeSockets) != 0)
    return; // SIGTERM then ends the program as it would without this
  auto* notifier = new QSocketNotifier(WakeSockets[1], QSocketNotifier::Read, context);
  QObject::connect(notifier, &QSocketNotifier::activated, context, [handler = std::move(handler)] {
    char byte = 0;
    while (::read(WakeSockets[1], &byte, 1) == 1)
      handler();
  });
  struct sigaction action {};
  action.sa_handler = WakeEventLoop;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
}

} // namespace korvanta
