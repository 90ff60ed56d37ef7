// Loading and saving the window's inputs and position in the per-user store. The rules (all
// five stored values or all five defaults, the order, the centring) live in core/Settings.cpp;
// here the window lends it its accessors, its frame position and size, and the primary screen.
#include "Main.h"

#include "Settings.h"
#include "WindowFrame.h"

#include <QGuiApplication>
#include <QScreen>

#include <optional>

namespace korvanta {

// Top and Left are the position of the window's frame, Width and Height its outer size. The
// settings are loaded before the window is first mapped, when Qt does not know the frame yet:
// then the window manager is asked for it, so that the window is centred by its outer size
// from the start.
class TFmMainSettings final : public TSettingsWindow {
public:
  explicit TFmMainSettings(TFmMain& window) : FWindow(window) {}

  void SetGewensteRar(std::int32_t value) override { FWindow.SetGewensteRar(value); }
  std::int32_t GetGewensteRar() override { return FWindow.GetGewensteRar(); }
  void SetYEncLines(std::int32_t value) override { FWindow.SetYEncLines(value); }
  std::int32_t GetYEncLines() override { return FWindow.GetYEncLines(); }
  void SetFilesizeTypeIndex(TFilesizeType value) override { FWindow.SetFilesizeTypeIndex(value); }
  TFilesizeType GetFilesizeTypeIndex() override { return FWindow.GetFilesizeTypeIndex(); }
  std::int32_t Top() override { return FramePosition(&FWindow).y(); }
  std::int32_t Left() override { return FramePosition(&FWindow).x(); }
  // The edges are set one after the other; the window is placed by its frame's top-left, with
  // the edge set first kept as it was given.
  void SetTop(std::int32_t value) override {
    FTop = value;
    MoveFrame(FLeft.value_or(FramePosition(&FWindow).x()), value);
  }
  void SetLeft(std::int32_t value) override {
    FLeft = value;
    MoveFrame(value, FTop.value_or(FramePosition(&FWindow).y()));
  }
  std::int32_t Width() override { return OuterSize().width(); }
  std::int32_t Height() override { return OuterSize().height(); }
  std::int32_t ScreenWidth() override { return ScreenSize().width(); }
  std::int32_t ScreenHeight() override { return ScreenSize().height(); }

private:
  // Places the client area where the frame's top-left at (left, top) puts it: Qt would take a
  // position given before mapping as the client's own, and the window manager honours that.
  void MoveFrame(int left, int top) {
    const QMargins frame = Frame();
    FWindow.setGeometry(QRect(QPoint(left + frame.left(), top + frame.top()), FWindow.size()));
  }

  // The frame that the window manager gives the window, asked for once before mapping.
  QMargins Frame() {
    if (!FExpectedFrame)
      FExpectedFrame = ExpectedFrameMargins(&FWindow);
    return *FExpectedFrame;
  }

  QSize OuterSize() { return FWindow.size().grownBy(Frame()); }

  static QSize ScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().size() : QSize(0, 0);
  }

  TFmMain& FWindow;
  std::optional<QMargins> FExpectedFrame;
  std::optional<std::int32_t> FTop;
  std::optional<std::int32_t> FLeft;
};

void TFmMain::LoadSettings() {
  TFmMainSettings window(*this);
  korvanta::LoadSettings(window);
}

void TFmMain::SaveSettings() {
  TFmMainSettings window(*this);
  korvanta::SaveSettings(window);
}

} // namespace korvanta
