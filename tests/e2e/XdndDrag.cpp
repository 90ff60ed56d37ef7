// A drag source of files for the end-to-end drops, as a file manager is one: it offers the paths
// given as text/uri-list through the X drag-and-drop protocol (XDND, version 5). It shows a small
// window at X, Y of the screen and prints "ready" once it is there; a press of the pointer's
// first button on it starts the drag, each move of the pointer is offered to the window under it
// that takes drops, and the release drops there. It prints "dropped" and ends with 0 when the
// target took the drop and finished, "refused" and 1 when no window took it. The pointer is
// moved by someone else (xdotool), as a user's hand would move it:
//   xdnd-drag X Y PATH...
// Built by the end-to-end drivers when they start: c++ -std=c++20 XdndDrag.cpp -lX11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

Display* display = nullptr;
Window source = 0;
Atom xdndAware, xdndSelection, xdndEnter, xdndPosition, xdndStatus, xdndLeave, xdndDrop,
    xdndFinished, xdndActionCopy, uriList, targets;
std::string uris; // the offer, one address a line

std::string FileUri(const std::string& path) {
  static const char hex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (unsigned char c : path) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
        std::strchr("/-._~", c) != nullptr) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri;
}

void Send(Window target, Atom type, long l1, long l2, long l3, long l4) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.display = display;
  event.xclient.window = target;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(source);
  event.xclient.data.l[1] = l1;
  event.xclient.data.l[2] = l2;
  event.xclient.data.l[3] = l3;
  event.xclient.data.l[4] = l4;
  XSendEvent(display, target, False, NoEventMask, &event);
  XFlush(display);
}

// The XDND version a window takes drops with, 0 for none.
long AwareVersion(Window window) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long version = 0;
  if (XGetWindowProperty(display, window, xdndAware, 0, 1, False, AnyPropertyType, &type, &format,
                         &count, &after, &data) == Success &&
      data != nullptr && count == 1 && format == 32)
    version = *reinterpret_cast<long*>(data);
  if (data != nullptr)
    XFree(data);
  return version;
}

// The window under the point that takes drops: the outermost one marked XdndAware on the way
// down from the root (the program's window inside the window manager's frame).
Window TargetAt(int x, int y, long& version) {
  Window root = DefaultRootWindow(display), window = root, child = None;
  int cx = 0, cy = 0;
  while (XTranslateCoordinates(display, root, window, x, y, &cx, &cy, &child) && child != None) {
    if (child == source)
      return None;
    window = child;
    if ((version = AwareVersion(window)) > 0)
      return window;
  }
  return None;
}

// Hands the offer to a target that asks for it.
void Answer(const XSelectionRequestEvent& request) {
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  reply.xselection.time = request.time;
  const Atom property = request.property != None ? request.property : request.target;
  reply.xselection.property = None;
  if (request.target == uriList) {
    XChangeProperty(display, request.requestor, property, uriList, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(uris.data()),
                    static_cast<int>(uris.size()));
    reply.xselection.property = property;
  } else if (request.target == targets) {
    const Atom offered[] = {targets, uriList};
    XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(offered), 2);
    reply.xselection.property = property;
  }
  XSendEvent(display, request.requestor, False, NoEventMask, &reply);
  XFlush(display);
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: xdnd-drag X Y PATH...\n");
    return 2;
  }
  for (int i = 3; i < argc; ++i)
    uris += FileUri(argv[i]) + "\r\n";
  display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "xdnd-drag: no display\n");
    return 2;
  }
  const char* names[] = {"XdndAware",      "XdndSelection", "XdndEnter", "XdndPosition",
                         "XdndStatus",     "XdndLeave",     "XdndDrop",  "XdndFinished",
                         "XdndActionCopy", "text/uri-list", "TARGETS"};
  Atom atoms[11];
  XInternAtoms(display, const_cast<char**>(names), 11, False, atoms);
  xdndAware = atoms[0], xdndSelection = atoms[1], xdndEnter = atoms[2], xdndPosition = atoms[3];
  xdndStatus = atoms[4], xdndLeave = atoms[5], xdndDrop = atoms[6], xdndFinished = atoms[7];
  xdndActionCopy = atoms[8], uriList = atoms[9], targets = atoms[10];

  // Beside the window manager, which neither frames nor focuses it.
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = WhitePixel(display, DefaultScreen(display));
  attributes.event_mask = ButtonPressMask | ButtonReleaseMask | ButtonMotionMask | ExposureMask;
  source = XCreateWindow(display, DefaultRootWindow(display), std::atoi(argv[1]),
                         std::atoi(argv[2]), 40, 40, 0, CopyFromParent, InputOutput, CopyFromParent,
                         CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
  XMapRaised(display, source);
  XFlush(display);

  Window target = None;
  long version = 0;
  bool dragging = false, waitingForStatus = false, accepted = false, released = false;
  bool positionPending = false;
  int lastX = 0, lastY = 0;
  Time lastTime = CurrentTime;
  auto offerPosition = [&] {
    Send(target, xdndPosition, 0, (lastX << 16) | (lastY & 0xFFFF), static_cast<long>(lastTime),
         static_cast<long>(xdndActionCopy));
    waitingForStatus = true;
    positionPending = false;
  };
  auto drop = [&] {
    if (target != None && accepted) {
      Send(target, xdndDrop, 0, static_cast<long>(lastTime), 0, 0);
      return true;
    }
    if (target != None)
      Send(target, xdndLeave, 0, 0, 0, 0);
    std::printf("refused\n");
    return false;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool dropped = false;
  while (std::chrono::steady_clock::now() < deadline) {
    if (XPending(display) == 0) {
      // Polled, so that the deadline holds when nothing comes.
      struct timespec pause {
        0, 5'000'000
      };
      nanosleep(&pause, nullptr);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    switch (event.type) {
    case Expose:
      if (event.xexpose.count == 0 && !dragging) {
        std::printf("ready\n");
        std::fflush(stdout);
      }
      break;
    case ButtonPress:
      if (event.xbutton.button != Button1 || dragging)
        break;
      dragging = true;
      lastTime = event.xbutton.time;
      XGrabPointer(display, source, False, ButtonMotionMask | ButtonReleaseMask, GrabModeAsync,
                   GrabModeAsync, None, None, lastTime);
      XSetSelectionOwner(display, xdndSelection, source, lastTime);
      break;
    case MotionNotify: {
      if (!dragging || released)
        break;
      lastX = event.xmotion.x_root, lastY = event.xmotion.y_root;
      lastTime = event.xmotion.time;
      long aware = 0;
      const Window under = TargetAt(lastX, lastY, aware);
      if (under != target) {
        if (target != None)
          Send(target, xdndLeave, 0, 0, 0, 0);
        target = under;
        accepted = waitingForStatus = false;
        if (target != None) {
          version = aware < 5 ? aware : 5;
          Send(target, xdndEnter, version << 24, static_cast<long>(uriList), 0, 0);
        }
      }
      if (target == None)
        break;
      if (waitingForStatus)
        positionPending = true; // offered once the target has answered the last one
      else
        offerPosition();
      break;
    }
    case ButtonRelease:
      if (!dragging || event.xbutton.button != Button1)
        break;
      released = true;
      lastTime = event.xbutton.time;
      XUngrabPointer(display, lastTime);
      if (!waitingForStatus) {
        if (!drop())
          return 1;
        dropped = true;
      }
      break;
    case ClientMessage:
      if (event.xclient.message_type == xdndStatus &&
          static_cast<Window>(event.xclient.data.l[0]) == target) {
        waitingForStatus = false;
        accepted = (event.xclient.data.l[1] & 1) != 0;
        if (released && !dropped) {
          if (!drop())
            return 1;
          dropped = true;
        } else if (positionPending && !released) {
          offerPosition();
        }
      } else if (event.xclient.message_type == xdndFinished && dropped) {
        std::printf("dropped\n");
        return 0;
      }
      break;
    case SelectionRequest: Answer(event.xselectionrequest); break;
    default: break;
    }
  }
  std::fprintf(stderr, "xdnd-drag: no answer from the target\n");
  return 1;
}
