// Asks an X window whether its program still handles its events, the way a window manager does
// (_NET_WM_PING): the program answers from its event loop by sending the ping back to the root
// window, so a program whose event loop is stuck does not answer.
//
//   soak-wm-ping WINDOW [TIMEOUT_MS]
//
// Exit status 0: answered; 5: no answer within TIMEOUT_MS (default 20000); 2: bad arguments, no
// X server or no such window; 3: the window does not take pings (no _NET_WM_PING in its
// WM_PROTOCOLS). 1 is left to the sanitizers, which end a program with it.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <poll.h>
#include <string>
#include <thread>
#include <vector>

namespace {

template <class T> using TReply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, const std::string& name) {
  TReply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(
          connection,
          xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.c_str()),
          nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

bool TakesPings(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t protocols,
                xcb_atom_t ping) {
  TReply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(
          connection, xcb_get_property(connection, 0, window, protocols, XCB_ATOM_ATOM, 0, 64),
          nullptr),
      &std::free);
  if (!reply || reply->format != 32)
    return false;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
  const int count = xcb_get_property_value_length(reply.get()) / 4;
  for (int i = 0; i < count; ++i)
    if (atoms[i] == ping)
      return true;
  return false;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: soak-wm-ping WINDOW [TIMEOUT_MS]\n");
    return 2;
  }
  const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
  const long timeoutMs = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 20000;

  const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> owner(
      xcb_connect(nullptr, nullptr), &xcb_disconnect);
  xcb_connection_t* connection = owner.get();
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "soak-wm-ping: no X server\n");
    return 2;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const xcb_atom_t protocols = Atom(connection, "WM_PROTOCOLS");
  const xcb_atom_t ping = Atom(connection, "_NET_WM_PING");
  {
    TReply<xcb_get_window_attributes_reply_t> exists(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window),
                                        nullptr),
        &std::free);
    if (!exists) {
      std::fprintf(stderr, "soak-wm-ping: no window %s\n", argv[1]);
      return 2;
    }
  }
  if (!TakesPings(connection, window, protocols, ping)) {
    std::fprintf(stderr, "soak-wm-ping: window %s takes no pings\n", argv[1]);
    return 3;
  }

  // The answer goes to the root window, to whoever watches it: toolkits differ in the mask they
  // send it with (Qt names the root's structure, others its substructure), so both are watched.
  // The masks are this connection's own; the window manager's redirection stays as it is.
  const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
  // A stamp of our own tells our ping's answer from the window manager's.
  const auto stamp = static_cast<uint32_t>(
      std::chrono::steady_clock::now().time_since_epoch().count() & 0x7fffffff);
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = protocols;
  message.data.data32[0] = ping;
  message.data.data32[1] = stamp;
  message.data.data32[2] = window;
  xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);

  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
  for (;;) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
      const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
      if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        continue;
      const auto* answer = reinterpret_cast<const xcb_client_message_event_t*>(event);
      if (answer->type == protocols && answer->data.data32[0] == ping &&
          answer->data.data32[1] == stamp && answer->data.data32[2] == window)
        return 0;
    }
    if (xcb_connection_has_error(connection))
      return 2;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          end - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0)
      return 5;
    ::poll(&descriptor, 1, static_cast<int>(left));
  }
}
