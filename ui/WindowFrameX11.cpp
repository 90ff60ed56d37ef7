#include "WindowFrame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace korvanta {

namespace {

// Long enough for a window manager on a busy machine (openbox under a full load took more than
// a quarter of a second); only a window manager that offers the request and then never answers
// holds the start-up back this long.
constexpr auto AnswerWait = std::chrono::milliseconds(1000);
constexpr auto PollInterval = std::chrono::milliseconds(2);

template <class Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

enum TAtom {
  NetSupportingWmCheck,
  NetSupported,
  NetRequestFrameExtents,
  NetFrameExtents,
  NetWmWindowType,
  NetWmWindowTypeDialog,
  NetWmWindowTypeNormal,
  NetWorkarea,
  MotifWmHints,
  AtomCount
};

// The atoms used here, interned together once: one round trip to the server instead of one each,
// and none to wait for when PrepareNativeFrame asked early.
struct TAtoms {
  std::array<xcb_intern_atom_cookie_t, AtomCount> Cookies{};
  std::optional<std::array<xcb_atom_t, AtomCount>> Interned;
  bool Asked = false;
};

TAtoms& Atoms() {
  static TAtoms atoms;
  return atoms;
}

void AskForAtoms(xcb_connection_t* connection) {
  static constexpr const char* names[AtomCount] = {
      "_NET_SUPPORTING_WM_CHECK",   "_NET_SUPPORTED",      "_NET_REQUEST_FRAME_EXTENTS",
      "_NET_FRAME_EXTENTS",         "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG",
      "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WORKAREA",       "_MOTIF_WM_HINTS"};
  TAtoms& atoms = Atoms();
  if (atoms.Asked)
    return;
  for (std::size_t i = 0; i < AtomCount; ++i)
    atoms.Cookies[i] =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
  atoms.Asked = true;
}

xcb_atom_t Atom(xcb_connection_t* connection, TAtom atom) {
  TAtoms& atoms = Atoms();
  if (!atoms.Interned) {
    AskForAtoms(connection);
    std::array<xcb_atom_t, AtomCount> interned{};
    for (std::size_t i = 0; i < AtomCount; ++i) {
      ReplyPtr<xcb_intern_atom_reply_t> reply(
          xcb_intern_atom_reply(connection, atoms.Cookies[i], nullptr), &std::free);
      interned[i] = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    atoms.Interned = interned;
  }
  return (*atoms.Interned)[atom];
}

// The 32-bit items of a property, empty when it is missing or of another kind.
std::vector<std::uint32_t> Property(xcb_connection_t* connection, xcb_window_t window,
                                    xcb_atom_t property, xcb_atom_t type) {
  ReplyPtr<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(
          connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr),
      &std::free);
  if (reply == nullptr || reply->format != 32 || reply->type != type)
    return {};
  const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  return {items, items + xcb_get_property_value_length(reply.get()) / 4};
}

// A window manager runs and offers the request: its check window names itself, and the
// root's list of supported hints holds the request.
bool WindowManagerAnswersFrameRequests(xcb_connection_t* connection, xcb_window_t root,
                                       xcb_atom_t request) {
  const xcb_atom_t check = Atom(connection, NetSupportingWmCheck);
  const std::vector<std::uint32_t> wm = Property(connection, root, check, XCB_ATOM_WINDOW);
  if (wm.size() != 1 || Property(connection, wm[0], check, XCB_ATOM_WINDOW) != wm)
    return false;
  for (std::uint32_t atom :
       Property(connection, root, Atom(connection, NetSupported), XCB_ATOM_ATOM))
    if (atom == request)
      return true;
  return false;
}

// The X connection that Qt opened, or none off X11.
xcb_connection_t* Connection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

// The root window of the window's screen: the server's only one where it has one screen, as a
// desktop has, which spares a round trip; else as the server tells.
std::optional<xcb_window_t> RootOf(xcb_connection_t* connection, xcb_window_t window) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  if (xcb_setup_roots_length(setup) == 1)
    return xcb_setup_roots_iterator(setup).data->root;
  ReplyPtr<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr),
      &std::free);
  if (geometry == nullptr)
    return std::nullopt;
  return geometry->root;
}

// The Motif window manager hints, as Motif's MwmUtil.h lays them out.
struct TMotifWmHints {
  std::uint32_t flags;
  std::uint32_t functions;
  std::uint32_t decorations;
  std::int32_t inputMode;
  std::uint32_t status;
};
constexpr std::uint32_t MwmHintsFunctions = 1U << 0;
constexpr std::uint32_t MwmHintsDecorations = 1U << 1;
constexpr std::uint32_t MwmFuncResize = 1U << 1;
constexpr std::uint32_t MwmFuncMove = 1U << 2;
constexpr std::uint32_t MwmFuncClose = 1U << 5;
constexpr std::uint32_t MwmDecorBorder = 1U << 1;
constexpr std::uint32_t MwmDecorResizeH = 1U << 2;
constexpr std::uint32_t MwmDecorTitle = 1U << 3;
constexpr std::uint32_t MwmDecorMenu = 1U << 4;

// The server's monitors (named as Qt names its screens) and the first desktop's work area.
struct TServerScreens {
  std::vector<std::pair<QString, QRect>> Monitors;
  std::vector<std::uint32_t> WorkArea;
};

// Whether the server has RandR: a request of an extension that the server lacks would close the
// connection.
bool HasRandr(xcb_connection_t* connection) {
  const xcb_query_extension_reply_t* randr = xcb_get_extension_data(connection, &xcb_randr_id);
  return randr != nullptr && randr->present != 0;
}

// The monitors' question sent ahead by PrepareNativeFrame, until ServerScreens takes its answer.
std::optional<xcb_randr_get_monitors_cookie_t>& MonitorsAsked() {
  static std::optional<xcb_randr_get_monitors_cookie_t> cookie;
  return cookie;
}

xcb_window_t DefaultRoot(xcb_connection_t* connection) {
  return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// Asked in one round trip or two, and once for every caller until the event loop runs again: a
// show asks for each screen's geometry and work area several times, and the X server's answers
// come to Qt, and so change the screens, only through that loop.
const TServerScreens* ServerScreens(xcb_connection_t* connection) {
  static std::optional<TServerScreens> asked;
  if (asked)
    return &*asked;
  const xcb_window_t root = DefaultRoot(connection);
  const xcb_randr_get_monitors_cookie_t monitorsCookie =
      MonitorsAsked() ? *MonitorsAsked() : xcb_randr_get_monitors(connection, root, 1);
  MonitorsAsked().reset();
  ReplyPtr<xcb_randr_get_monitors_reply_t> monitors(
      xcb_randr_get_monitors_reply(connection, monitorsCookie, nullptr), &std::free);
  if (monitors == nullptr)
    return nullptr;
  const auto areaCookie = xcb_get_property(connection, 0, root, Atom(connection, NetWorkarea),
                                           XCB_ATOM_CARDINAL, 0, 1024);
  TServerScreens screens;
  std::vector<std::pair<xcb_get_atom_name_cookie_t, QRect>> named;
  for (auto it = xcb_randr_get_monitors_monitors_iterator(monitors.get()); it.rem > 0;
       xcb_randr_monitor_info_next(&it))
    named.emplace_back(xcb_get_atom_name(connection, it.data->name),
                       QRect(it.data->x, it.data->y, it.data->width, it.data->height));
  for (const auto& [cookie, geometry] : named) {
    ReplyPtr<xcb_get_atom_name_reply_t> name(xcb_get_atom_name_reply(connection, cookie, nullptr),
                                             &std::free);
    if (name != nullptr)
      screens.Monitors.emplace_back(QString::fromLatin1(xcb_get_atom_name_name(name.get()),
                                                        xcb_get_atom_name_name_length(name.get())),
                                    geometry);
  }
  ReplyPtr<xcb_get_property_reply_t> area(xcb_get_property_reply(connection, areaCookie, nullptr),
                                          &std::free);
  if (area != nullptr && area->format == 32 && area->type == XCB_ATOM_CARDINAL) {
    const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(area.get()));
    screens.WorkArea.assign(items, items + xcb_get_property_value_length(area.get()) / 4);
  }
  asked = std::move(screens);
  QTimer::singleShot(0, qApp, [] { asked.reset(); });
  return &*asked;
}

} // namespace

void PrepareNativeFrame() {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr)
    return;
  AskForAtoms(connection);
  if (HasRandr(connection) && !MonitorsAsked()) {
    MonitorsAsked() = xcb_randr_get_monitors(connection, DefaultRoot(connection), 1);
    // An answer not taken before the event loop runs is of a time gone by.
    QTimer::singleShot(0, qApp, [connection] {
      if (MonitorsAsked())
        xcb_discard_reply(connection, MonitorsAsked()->sequence);
      MonitorsAsked().reset();
    });
  }
  xcb_flush(connection);
}

void AskForFixedDialogFrame(QWidget* window, TFrameSizing sizing) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr)
    return;
  const auto id = static_cast<xcb_window_t>(window->winId());
  // Qt writes both properties from the window flags when it creates the window, and again only
  // when the flags change; a main window's flags cannot name a dialog without making it
  // transient for another window, and Motif's function and decoration bits are finer than
  // Qt's flags.
  const xcb_atom_t types[] = {Atom(connection, NetWmWindowTypeDialog),
                              Atom(connection, NetWmWindowTypeNormal)};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, Atom(connection, NetWmWindowType),
                      XCB_ATOM_ATOM, 32, 2, types);
  const bool widens = sizing == TFrameSizing::Widens;
  const TMotifWmHints hints{
      MwmHintsFunctions | MwmHintsDecorations,
      MwmFuncMove | MwmFuncClose | (widens ? MwmFuncResize : 0U),
      MwmDecorBorder | MwmDecorTitle | MwmDecorMenu | (widens ? MwmDecorResizeH : 0U), 0, 0};
  const xcb_atom_t motif = Atom(connection, MotifWmHints);
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, motif, motif, 32, 5, &hints);
  xcb_flush(connection);
}

QPoint FramePosition(QWidget* window) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr || !window->testAttribute(Qt::WA_WState_Created))
    return window->pos();
  const auto id = static_cast<xcb_window_t>(window->winId());
  ReplyPtr<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), &std::free);
  if (geometry == nullptr)
    return window->pos();
  ReplyPtr<xcb_translate_coordinates_reply_t> client(
      xcb_translate_coordinates_reply(
          connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr),
      &std::free);
  if (client == nullptr)
    return window->pos();
  // Without a window manager there is no frame, and the client area is the window.
  const std::vector<std::uint32_t> frame =
      Property(connection, id, Atom(connection, NetFrameExtents), XCB_ATOM_CARDINAL);
  const int left = frame.size() == 4 ? static_cast<int>(frame[0]) : 0;
  const int top = frame.size() == 4 ? static_cast<int>(frame[2]) : 0;
  return {client->dst_x - left, client->dst_y - top};
}

bool HasNativeFramePosition() { return Connection() != nullptr; }

void MoveNativeWindow(QWidget* window, QPoint client) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr)
    return;
  const std::uint32_t position[] = {static_cast<std::uint32_t>(client.x()),
                                    static_cast<std::uint32_t>(client.y())};
  xcb_configure_window(connection, static_cast<xcb_window_t>(window->winId()),
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
  xcb_flush(connection);
}

QMargins ExpectedFrameMargins(QWidget* window) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr)
    return {};
  const auto id = static_cast<xcb_window_t>(window->winId());
  const std::optional<xcb_window_t> root = RootOf(connection, id);
  if (!root)
    return {};
  const xcb_atom_t request = Atom(connection, NetRequestFrameExtents);
  if (!WindowManagerAnswersFrameRequests(connection, *root, request))
    return {};

  const xcb_atom_t extents = Atom(connection, NetFrameExtents);
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = id;
  message.type = request;
  xcb_send_event(connection, 0, *root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);

  const auto end = std::chrono::steady_clock::now() + AnswerWait;
  do {
    const std::vector<std::uint32_t> frame = Property(connection, id, extents, XCB_ATOM_CARDINAL);
    if (frame.size() == 4) // left, right, top, bottom
      return QMargins(static_cast<int>(frame[0]), static_cast<int>(frame[2]),
                      static_cast<int>(frame[1]), static_cast<int>(frame[3]));
    std::this_thread::sleep_for(PollInterval);
  } while (std::chrono::steady_clock::now() < end);
  return {};
}

std::optional<TNativeScreen> NativeScreen(const QScreen* screen) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr || screen == nullptr)
    return std::nullopt;
  if (!HasRandr(connection))
    return std::nullopt;
  const TServerScreens* screens = ServerScreens(connection);
  if (screens == nullptr)
    return std::nullopt;
  // Qt names each screen after its monitor (RandR 1.5), which the server's own monitors carry
  // from their outputs.
  std::optional<QRect> geometry;
  for (const auto& [name, monitor] : screens->Monitors)
    if (name == screen->name()) {
      geometry = monitor;
      break;
    }
  if (!geometry)
    return std::nullopt;
  // The work area of the first desktop, as Qt takes it: the panels' space off every screen.
  const std::vector<std::uint32_t>& area = screens->WorkArea;
  const QRect workArea =
      area.size() >= 4 ? *geometry & QRect(static_cast<int>(area[0]), static_cast<int>(area[1]),
                                           static_cast<int>(area[2]), static_cast<int>(area[3]))
                       : *geometry;
  return TNativeScreen{*geometry, workArea.isEmpty() ? *geometry : workArea};
}

} // namespace korvanta
