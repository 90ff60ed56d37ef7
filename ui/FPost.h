#pragma once
// The post dialog: the whole post planned over the main window's RAR file and PAR2 block. The
// Qt view of TPostPresenter (core/PostPresenter.h), which holds every rule of it; this class
// lends its controls and forwards the toolkit's events, and what a handler raises goes to the
// error box. Not modal: it stays open beside the main window, which owns it, and follows its
// Bereken; a fresh dialog for every opening. It can be made wider, and its command boxes grow
// with it; its height follows the reasons shown beside red boxes and the advice.
#include "FitLabel.h"
#include "PostPresenter.h"
#include "PostWalk.h"

#include <QApplication>
#include <QDialog>

#include <array>
#include <map>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace korvanta {

namespace Ui {
class TFmPost;
}

class TFmPost : public QDialog, private TPostView {
  Q_OBJECT

public:
  // The stored values are changed as the dialog leaves them when it closes; the owner (the
  // main window's presenter) knows the dialog from its creation to its close.
  TFmPost(const TVolumeSizes& volume, TFilesizeType unit, TPostSettings& settings,
          TPostOwner* owner = nullptr, QWidget* parent = nullptr);
  ~TFmPost() override;

  // Files or folders dropped on the main window, taken as dropped on the dialog.
  void Drop(const std::vector<std::string>& paths);

protected:
  void done(int result) override;
  // Esc goes to the presenter, which stops a walk before it closes.
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  friend class TFmPostTest;

  // TPostView.
  std::string BoxText(TPostBox box) override;
  void SetBoxText(TPostBox box, const std::string& text) override;
  void SetBoxList(TPostBox box, std::span<const std::string_view> items) override;
  int PostSizeTypeIndex() override;
  void SetPostSizeTypeIndex(int index) override;
  void SetUpDownRange(int min, int max) override;
  void SetToolList(std::span<const std::string_view> items) override;
  int ToolIndex() override;
  void SetToolIndex(int index) override;
  void PaintRed(TPostBox box, bool red) override;
  void ShowReason(TPostBox box, const std::string& reason) override;
  void ShowResult(TPostResult field, const std::string& text) override;
  void ShowPar2Hint(const std::string& hint, bool red) override;
  void ShowCommand(TPostCommand command, const std::string& text) override;
  void ShowRecoveryToolLabel(const std::string& label, const std::string& copyTip) override;
  void ShowAdvice(const std::string& caption) override;
  void SetClipboardText(const std::string& text) override;
  std::vector<std::string> ChooseFiles() override;
  std::optional<std::string> ChooseFolder() override;
  void StartWalk(int walk, const std::vector<std::string>& paths) override;
  void StopWalk() override;
  void ShowPickLine(const std::string& text) override;
  void ShowStop(bool shown) override;
  void Close() override;

  // On the window's thread: hands the walk's waiting report to the presenter.
  void TakeWalkReport();

  QWidget* Box(TPostBox box) const;
  QLabel* Reason(TPostBox box) const;
  // The controls that span the form wider, and those at its right moved along, by what the
  // dialog is wider than the form; the texts' bands fitted to their new widths.
  void Widen();
  int WidestOnItsOwn() const;
  TTextBand& Band(TPostBox box);
  QLabel* Result(TPostResult field) const;
  template <class Sender, class Signal>
  void Forward(Sender* sender, Signal signal, void (TPostPresenter::*handler)());

  std::unique_ptr<Ui::TFmPost> ui;
  int FWidened = 0;              // what the controls span more than in the form
  std::map<TPostBox, bool> FRed; // painted again once the style has polished the boxes
  QString FHint, FHintTip;       // the block count's red hint and its tooltip, painted again too
  std::optional<TPostPresenter> FPresenter;
  TTextBand FAdvice;          // the advice beneath the block count, no room without it
  TTextBand FAdviceButton;    // the advice's button beneath it, no room while hidden
  int FAdviceButtonWidth = 0; // the form's, the least it takes
  // The reasons beneath the size, the name and the redundancy, no room without them.
  std::array<TTextBand, 3> FReasonBands;
  // The line at the top and the plan's figures, a line or more as their texts need.
  std::array<TTextBand, ResultBandCount> FResults;
  // Last, so that its thread has ended before anything it reports to goes.
  TBackgroundWalk FWalk{
      [this] { QMetaObject::invokeMethod(this, &TFmPost::TakeWalkReport, Qt::QueuedConnection); }};
};

} // namespace korvanta
