#pragma once
// The main window, Korvanta's one working window.
//
// How data flows through the program:
//   app/main.cpp starts the TApplication and shows this window. Its first show creates the one
//   calculator (core/CalcRarParUnit.h, TCalcRarPar) and loads the per-user settings into the
//   inputs and the window position (MainSettings.cpp).
//   The inputs live in the controls only: the desired size in CbGewensteRar (text), its unit in
//   CbFilesizeType (index = TFilesizeType code), the yEnc lines in UdLines (an up-down that
//   keeps its own position and shows it in CbyEncLines). The accessors Get/Set... are the only
//   way in and out of those controls, for the calculation and for the settings alike.
//   Bereken (AStartCalcExecute) runs the calculation that both front-ends share
//   (core/MainRules.h): it reads the three inputs through the getters, feeds them to the
//   calculator and shows its three results; the last shown RAR size and block size are kept in
//   FResults, which is what the copy buttons copy. When the exit checks run is TExitCheck's
//   business (ExitCheck.h).
//   Closing saves the settings through the getters (MainSettings.cpp) and releases the
//   calculator; a failing save keeps the window open. The end of the desktop session (SIGTERM)
//   saves as a close does, without a box (MainSessionEnd.cpp). Every error leaving a handler
//   goes to the error box (ErrorBox.h).
#include "CalcRarParUnit.h"
#include "ExitCheck.h"
#include "MainRules.h"
#include "ScreenPlacement.h"

#include <QApplication>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QAction;

namespace korvanta {

namespace Ui {
class TFmMain;
}

class TFmMain : public QWidget, private TCalcWindow {
  Q_OBJECT

public:
  // beep: the alert played when an input fails its check.
  explicit TFmMain(std::function<void()> beep = &QApplication::beep, QWidget* parent = nullptr);
  ~TFmMain() override;

  // The handlers, named after their source and event. Each may raise; the connections in the
  // constructor and the show and close events hand what they raise to the error box.
  void FormShow();
  void FormClose();
  void BnCopyRarFilesizeClick();
  void BnCopyParBlocksizeClick();
  void AShowFormInfoExecute();
  void ACloseFormMainExecute();
  void AStartCalcExecute();
  void CbGewensteRarExit();
  void AShowHelpExecute();
  void CbyEncLinesExit();
  void CbyEncLinesChange();
  void CbGewensteRarChange();
  void UdLinesChanging(bool& AllowChange);

  // The desktop session ends with the window open (MainSessionEnd.cpp): the close's save,
  // once, a failure written to standard error; the window then counts as closed.
  void SessionEnd();

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  friend class TFmMainTest;

  // The accessors, for the settings and (through TCalcWindow) the calculation.
  void SetYEncLines(std::int32_t Value);
  void SetGewensteRar(std::int32_t Value);
  void SetFilesizeTypeIndex(TFilesizeType Value);
  TFilesizeType GetFilesizeTypeIndex() override;
  std::int32_t GetGewensteRar() override;
  // Reads the up-down's position as the native control answers when asked: it first takes over
  // the text of CbyEncLines when that is a whole number within its range.
  std::int32_t GetYEncLines() override;
  void ShowMeestEfficientRar(const std::string& text) override;
  void ShowMeestEfficientPar(const std::string& text) override;
  void ShowSegmentenPerBlock(const std::string& text) override;
  void LoadSettings();
  void SaveSettings();

  template <class Sender, class Signal>
  static void ConnectHandler(TFmMain* window, Sender* sender, Signal signal,
                             void (TFmMain::*handler)());
  void BindButtonToAction(QPushButton* button, QAction* action);
  void CheckInteger(QComboBox* combo);

  std::unique_ptr<Ui::TFmMain> ui;
  std::function<void()> FBeep;
  TExitCheck FExitCheck{this};
  std::unique_ptr<TCalcRarPar> CalcRarPar;
  TMainResults FResults;
  TPoint FLoadedPosition; // the frame's top-left as loaded, which Wayland cannot move
  bool FShown = false;
  bool FClosed = false;
};

} // namespace korvanta
