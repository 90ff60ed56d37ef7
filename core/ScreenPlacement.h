#pragma once
// Where the main window stands on the desktops people have: several monitors, each with its
// own work area (the screen less the task bars and panels), scaled screens, and windowing
// systems where a program cannot place its window at all. Plain rules in whole pixels, so that
// both front-ends place the window alike; each front-end asks its toolkit for the numbers.
#include <cstdint>
#include <vector>

namespace korvanta {

struct TPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  bool operator==(const TPoint&) const = default;
};

// Right and Bottom lie just outside, as in a Win32 RECT: a 1280 x 1024 screen is {0, 0, 1280,
// 1024}.
struct TRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  bool operator==(const TRect&) const = default;
};

// Where a frame of the given outer size whose top-left is `topLeft` is shown. Where it lies
// wholly within one of the work areas it stays; otherwise it moves the least distance that puts
// it wholly within the work area nearest to it (the one it overlaps most, or, where it
// overlaps none, the one at the least distance; the first of equals). On a work area smaller
// than the frame its top-left corner goes within, and the rest sticks out to the right and at
// the bottom. With no work areas known it stays.
TPoint FitIntoWorkAreas(TPoint topLeft, std::int32_t width, std::int32_t height,
                        const std::vector<TRect>& workAreas);

// Where a dialog of the given outer size stands beside its owner's frame, top edges level: to
// the right of it where the work area that holds most of the owner has room there, else to its
// left, else where it overlaps the owner least within that work area (the right side first of
// equals). Then fitted into the work areas as FitIntoWorkAreas fits a frame.
TPoint PlaceBeside(const TRect& owner, std::int32_t width, std::int32_t height,
                   const std::vector<TRect>& workAreas);

// The widest outer width, from `least` up to `width`, at which PlaceBeside puts a dialog clear of
// its owner's frame: a dialog that made itself wider than it must be narrows to stand beside the
// owner rather than over it. `width` where even `least` would stand over the owner.
std::int32_t WidthBeside(const TRect& owner, std::int32_t least, std::int32_t width,
                         std::int32_t height, const std::vector<TRect>& workAreas);

// A scaled screen as Qt maps it: the screen's top-left is the same point in device pixels and
// in logical ones, and distances from it are divided by the factor. The conversions round to
// the nearest pixel as Qt does, halves up.
struct TScreenScale {
  TPoint Origin;
  double Factor = 1.0;
};
TPoint DeviceToLogical(TPoint device, const TScreenScale& screen);
TPoint LogicalToDevice(TPoint logical, const TScreenScale& screen);
// A rectangle of the screen (its work area, say) in device pixels.
TRect LogicalToDevice(const TRect& logical, const TScreenScale& screen);

// The position the close stores. Where the windowing system lets a program place its window and
// learn where it stands, that is where it stands; where not (Wayland), it is the position as
// loaded at the start (or the centring used for want of one), so that such a session never
// overwrites the place that another session stored.
TPoint PositionToStore(bool windowCanBePlaced, TPoint loaded, TPoint standing);

} // namespace korvanta
