#pragma once
// The main window, Korvanta's one working window.
//
// How data flows through the program:
//   app/main.cpp starts the TApplication and shows this window. The window is the Qt view of the
//   main window's presenter (core/MainPresenter.h), which holds everything a user can observe of
//   it: the calculator, the last results, which box is red, the par2 hint, the show and close
//   sequence with the stored settings, the exit check's rule and the form's lists and range.
//   This class only lends its controls to the presenter (TMainView) and forwards the toolkit's
//   events to the presenter's handlers: Bereken's action to AStartCalcExecute, a box's text
//   change to CbGewensteRarChange, the first show to FormShow, the close to FormClose, and so
//   on. When the exit checks run is TExitCheck's business (ExitCheck.h). Every error leaving a
//   handler goes to the error box (ErrorBox.h); a failing close keeps the window open. The end of
//   the desktop session (SIGTERM) saves as a close does, without a box (MainSessionEnd.cpp).
#include "ExitCheck.h"
#include "MainPresenter.h"

#include <QApplication>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QPushButton;
class QAction;

namespace korvanta {

class TFmPost;

namespace Ui {
class TFmMain;
}

class TFmMain : public QWidget, private TMainView {
  Q_OBJECT

public:
  // beep: the alert played when an input fails its check.
  explicit TFmMain(std::function<void()> beep = &QApplication::beep, QWidget* parent = nullptr);
  ~TFmMain() override;

  // The desktop session ends with the window open (MainSessionEnd.cpp): the presenter's
  // FormSessionEnd, a failure written to standard error.
  void SessionEnd();

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  friend class TFmMainTest;

  // TMainView.
  std::string BoxText(TMainBox box) override;
  void SetBoxText(TMainBox box, const std::string& text) override;
  void SetBoxList(TMainBox box, std::span<const std::string_view> items) override;
  void SetUpDownRange(int min, int max, int increment) override;
  int UpDownPosition() override;
  void SetUpDownPosition(int position) override;
  int FilesizeTypeIndex() override;
  void SetFilesizeTypeIndex(int index) override;
  void Beep() override;
  void PaintRed(TMainBox box, bool red) override;
  void FocusBack(TMainBox box) override;
  void ShowResult(TMainResult field, const std::string& text) override;
  void ShowPar2LimitHint(const std::string& hint) override;
  void SetClipboardText(const std::string& text) override;
  void OpenAddress(const std::string& address) override;
  void ShowFormInfo() override;
  void ShowFormPost(const TVolumeSizes& volume, TFilesizeType unit, TPostSettings& settings,
                    const std::vector<std::string>& dropped, TPostOwner& owner) override;
  void ActivateFormPost() override;
  void CloseFormPost() override;
  void Close() override;
  TSize FrameSize() override;
  TPoint FrameTopLeft() override;
  TSize ScreenSize() override;
  void MoveFrame(TPoint topLeft) override;
  std::vector<TRect> WorkAreas() override;
  bool CanPlaceFrame() override;

  QComboBox* Box(TMainBox box) const;
  template <class Sender, class Signal>
  void Forward(Sender* sender, Signal signal, void (TMainPresenter::*handler)());
  void BindButtonToAction(QPushButton* button, QAction* action);

  std::unique_ptr<Ui::TFmMain> ui;
  std::function<void()> FBeep;
  TExitCheck FExitCheck{this};
  TMainPresenter FPresenter{*this};
  QMargins FFrameMargins;  // the window manager's frame, as expected before the first show
  QPointer<TFmPost> FPost; // the post dialog while it is open, gone once closed
  bool FShown = false;
};

} // namespace korvanta
