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
//   Bereken (AStartCalcExecute) reads the three inputs through the getters, feeds them to the
//   calculator and shows its three results; the last shown RAR size and block size are kept in
//   FMeestEfficientRar/FMeestEfficientPar, which is what the copy buttons copy.
//   Closing saves the settings through the getters (MainSettings.cpp) and releases the
//   calculator; a failing save keeps the window open. Every error leaving a handler goes to the
//   error box (ErrorBox.h).
#include "CalcRarParUnit.h"

#include <QWidget>

#include <cstdint>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QAction;

namespace korvanta {

namespace Ui {
class TFmMain;
}

class TFmMain : public QWidget {
  Q_OBJECT

public:
  explicit TFmMain(QWidget* parent = nullptr);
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

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  friend class TFmMainTest;

  void SetYEncLines(std::int32_t Value);
  void SetGewensteRar(std::int32_t Value);
  void SetFilesizeTypeIndex(TFilesizeType Value);
  TFilesizeType GetFilesizeTypeIndex() const;
  std::int32_t GetGewensteRar() const;
  std::int32_t GetYEncLines() const;
  void SetMeestEfficientRar(std::int32_t Value);
  void SetMeestEfficientPar(std::int32_t Value);
  void SetSegmentenPerBlock(std::int32_t Value);
  void LoadSettings();
  void SaveSettings();

  template <class Sender, class Signal>
  static void ConnectHandler(TFmMain* window, Sender* sender, Signal signal,
                             void (TFmMain::*handler)());
  void BindButtonToAction(QPushButton* button, QAction* action);
  void CheckInteger(QComboBox* combo);
  void SwallowNextMousePress();

  std::unique_ptr<Ui::TFmMain> ui;
  std::unique_ptr<TCalcRarPar> CalcRarPar;
  std::int32_t FMeestEfficientPar = 0;
  std::int32_t FMeestEfficientRar = 0;
  bool FShown = false;
  bool FClosed = false;
  bool FTakingFocusBack = false;
  bool FSwallowMousePress = false;
};

} // namespace korvanta
