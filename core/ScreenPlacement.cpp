#include "ScreenPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace korvanta {

namespace {

// The overlap along one axis of [a0, a1) and [b0, b1), and the gap between them where there is
// none; 64-bit, as positions may be anywhere in 32 bits.
std::int64_t Overlap(std::int64_t a0, std::int64_t a1, std::int64_t b0, std::int64_t b1) {
  return std::max<std::int64_t>(0, std::min(a1, b1) - std::max(a0, b0));
}
std::int64_t Gap(std::int64_t a0, std::int64_t a1, std::int64_t b0, std::int64_t b1) {
  return std::max<std::int64_t>({0, b0 - a1, a0 - b1});
}

// The start of a span of the given length within [low, high), moved the least distance; the
// low end first when the span is longer than the room.
std::int32_t Within(std::int32_t start, std::int32_t length, std::int32_t low, std::int32_t high) {
  const std::int64_t latest = static_cast<std::int64_t>(high) - length;
  if (start > latest)
    start = static_cast<std::int32_t>(std::max<std::int64_t>(latest, low));
  return std::max(start, low);
}

std::int32_t Rounded(double value) { return static_cast<std::int32_t>(std::floor(value + 0.5)); }

} // namespace

TPoint FitIntoWorkAreas(TPoint topLeft, std::int32_t width, std::int32_t height,
                        const std::vector<TRect>& workAreas) {
  const std::int64_t left = topLeft.X;
  const std::int64_t top = topLeft.Y;
  const std::int64_t right = left + width;
  const std::int64_t bottom = top + height;
  const TRect* nearest = nullptr;
  std::int64_t bestOverlap = 0;
  double bestDistance = std::numeric_limits<double>::max();
  for (const TRect& area : workAreas) {
    if (left >= area.Left && top >= area.Top && right <= area.Right && bottom <= area.Bottom)
      return topLeft;
    const std::int64_t overlap =
        Overlap(left, right, area.Left, area.Right) * Overlap(top, bottom, area.Top, area.Bottom);
    // The squared distance between the two rectangles, in floating point: two squared 32-bit
    // gaps may not fit in 64 bits.
    const auto dx = static_cast<double>(Gap(left, right, area.Left, area.Right));
    const auto dy = static_cast<double>(Gap(top, bottom, area.Top, area.Bottom));
    const double distance = dx * dx + dy * dy;
    if (nearest == nullptr || overlap > bestOverlap ||
        (overlap == bestOverlap && distance < bestDistance)) {
      nearest = &area;
      bestOverlap = overlap;
      bestDistance = distance;
    }
  }
  if (nearest == nullptr)
    return topLeft;
  return {Within(topLeft.X, width, nearest->Left, nearest->Right),
          Within(topLeft.Y, height, nearest->Top, nearest->Bottom)};
}

TPoint PlaceBeside(const TRect& owner, std::int32_t width, std::int32_t height,
                   const std::vector<TRect>& workAreas) {
  const TRect* home = nullptr;
  std::int64_t most = -1;
  for (const TRect& area : workAreas) {
    const std::int64_t overlap = Overlap(owner.Left, owner.Right, area.Left, area.Right) *
                                 Overlap(owner.Top, owner.Bottom, area.Top, area.Bottom);
    if (overlap > most) {
      home = &area;
      most = overlap;
    }
  }
  TPoint beside{owner.Right, owner.Top};
  if (home != nullptr && std::int64_t{owner.Right} + width > home->Right) {
    if (std::int64_t{owner.Left} - width >= home->Left)
      beside.X = owner.Left - width;
    else if (owner.Left - home->Left > home->Right - owner.Right)
      beside.X = home->Left; // more room on the left: the least overlap there
  }
  return FitIntoWorkAreas(beside, width, height, workAreas);
}

std::int32_t WidthBeside(const TRect& owner, std::int32_t least, std::int32_t width,
                         std::int32_t height, const std::vector<TRect>& workAreas) {
  const auto clear = [&](std::int32_t tried) {
    const TPoint at = PlaceBeside(owner, tried, height, workAreas);
    return at.X >= owner.Right || std::int64_t{at.X} + tried <= owner.Left;
  };
  if (least >= width || clear(width) || !clear(least))
    return width;
  // Clear at `fits`, over the owner at `over`: the wider, the less room on either side.
  std::int32_t fits = least, over = width;
  while (over - fits > 1) {
    const std::int32_t middle = fits + (over - fits) / 2;
    (clear(middle) ? fits : over) = middle;
  }
  return fits;
}

TPoint DeviceToLogical(TPoint device, const TScreenScale& screen) {
  return {screen.Origin.X + Rounded((device.X - screen.Origin.X) / screen.Factor),
          screen.Origin.Y + Rounded((device.Y - screen.Origin.Y) / screen.Factor)};
}

TPoint LogicalToDevice(TPoint logical, const TScreenScale& screen) {
  return {screen.Origin.X + Rounded((logical.X - screen.Origin.X) * screen.Factor),
          screen.Origin.Y + Rounded((logical.Y - screen.Origin.Y) * screen.Factor)};
}

TRect LogicalToDevice(const TRect& logical, const TScreenScale& screen) {
  const TPoint topLeft = LogicalToDevice(TPoint{logical.Left, logical.Top}, screen);
  const TPoint bottomRight = LogicalToDevice(TPoint{logical.Right, logical.Bottom}, screen);
  return {topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y};
}

TPoint PositionToStore(bool windowCanBePlaced, TPoint loaded, TPoint standing) {
  return windowCanBePlaced ? standing : loaded;
}

} // namespace korvanta
