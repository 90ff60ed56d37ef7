#include "Main.h"
#include "ui_Main.h"

#include "Clipboard.h"
#include "ErrorBox.h"
#include "FInfo.h"
#include "FPost.h"
#include "FileDrop.h"
#include "FitLabel.h"
#include "FramePlacement.h"
#include "GroupBoxStyle.h"
#include "OpenUrl.h"
#include "PixelIcon.h"
#include "WindowFrame.h"

#include <QCloseEvent>

// Resources of a static library are registered by hand, from the global namespace.
static void InitImages() {
  Q_INIT_RESOURCE(Images);
  Q_INIT_RESOURCE(GlyphPixels);
}

namespace korvanta {

namespace {

// Keeps the drop-down list on the preset that the box's text names, whoever set the text, so
// that the arrow keys step on from it and the opened list shows it. The text stays as it is.
void ListFollowsText(QComboBox* combo) {
  QObject::connect(combo, &QComboBox::editTextChanged, combo, [combo](const QString& text) {
    const int preset = combo->findText(text, Qt::MatchExactly);
    if (preset >= 0 && preset != combo->currentIndex())
      combo->setCurrentIndex(preset);
  });
}

// The wheel turns only the box that has the focus; passing over another box leaves its value
// alone and the focus (and so the exit check) where it is.
class TWheelOnlyWhenFocused final : public QObject {
public:
  using QObject::QObject;

private:
  bool eventFilter(QObject* watched, QEvent* event) override {
    return event->type() == QEvent::Wheel && !static_cast<QWidget*>(watched)->hasFocus();
  }
};

} // namespace

// Runs a presenter's handler when the signal comes; what the handler raises goes to the error
// box. The signal's arguments, if any, are not the handler's business.
template <class Sender, class Signal>
void TFmMain::Forward(Sender* sender, Signal signal, void (TMainPresenter::*handler)()) {
  connect(sender, signal, this,
          [this, handler] { Guarded([this, handler] { (FPresenter.*handler)(); }); });
}

TFmMain::TFmMain(std::function<void()> beep, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TFmMain>()), FBeep(std::move(beep)) {
  PrepareNativeFrame();
  InitImages();
  // A fixed dialog frame with only the close box. A plain window rather than a QDialog:
  // Esc must not close the program's main window. Set before the form has its controls: a
  // change of flags re-parents the window, which polishes every control under the form's
  // style sheet again (a tenth of the start-up).
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  ui->setupUi(this);
  auto* groupBoxStyle = new TGroupBoxStyle;
  groupBoxStyle->setParent(this);
  for (QGroupBox* box : {ui->GroupBox1, ui->GroupBox2})
    box->setStyle(groupBoxStyle);

  for (QLabel* label :
       {ui->Label1, ui->Label2, ui->Label3, ui->Label4, ui->Label5, ui->LSegmentenPerBlock})
    FitLabelToText(label);
  ui->UdLines->SetAssociate(ui->CbyEncLines);
  // The copy glyph is set here rather than in the form, whose icons load every image plugin.
  // The 32-pixel one is drawn for screens scaled above 1: Qt takes the larger image there and
  // shrinks it for fractional factors rather than blowing up the 16-pixel one.
  const QIcon copyGlyph = PixelIcon(
      {QStringLiteral(":/images/copy.pixels"), QStringLiteral(":/images/copy@2x.pixels")});
  ui->BnCopyRarFilesize->setIcon(copyGlyph);
  ui->BnCopyParBlocksize->setIcon(copyGlyph);

  BindButtonToAction(ui->BnCalcRarPar, ui->AStartCalc);
  BindButtonToAction(ui->Button2, ui->ACloseFormMain);
  BindButtonToAction(ui->Button3, ui->AShowFormInfo);
  BindButtonToAction(ui->Button4, ui->AShowHelp);
  BindButtonToAction(ui->Button5, ui->AShowFormPost);

  ListFollowsText(ui->CbGewensteRar);
  ListFollowsText(ui->CbyEncLines);

  Forward(ui->AShowFormInfo, &QAction::triggered, &TMainPresenter::AShowFormInfoExecute);
  Forward(ui->ACloseFormMain, &QAction::triggered, &TMainPresenter::ACloseFormMainExecute);
  Forward(ui->AStartCalc, &QAction::triggered, &TMainPresenter::AStartCalcExecute);
  Forward(ui->AShowHelp, &QAction::triggered, &TMainPresenter::AShowHelpExecute);
  Forward(ui->AShowFormPost, &QAction::triggered, &TMainPresenter::AShowFormPostExecute);
  Forward(ui->BnCopyRarFilesize, &QToolButton::clicked, &TMainPresenter::BnCopyRarFilesizeClick);
  Forward(ui->BnCopyParBlocksize, &QToolButton::clicked, &TMainPresenter::BnCopyParBlocksizeClick);
  Forward(ui->CbGewensteRar, &QComboBox::editTextChanged, &TMainPresenter::CbGewensteRarChange);
  Forward(ui->CbyEncLines, &QComboBox::editTextChanged, &TMainPresenter::CbyEncLinesChange);
  connect(ui->UdLines, &TUpDown::Changing, this,
          [this](bool& AllowChange) { Guarded([&] { FPresenter.UdLinesChanging(AllowChange); }); });

  FExitCheck.Watch(ui->CbGewensteRar, [this] { FPresenter.CbGewensteRarExit(); });
  FExitCheck.Watch(ui->CbyEncLines, [this] { FPresenter.CbyEncLinesExit(); });
  auto* wheel = new TWheelOnlyWhenFocused(this);
  for (QComboBox* box : {ui->CbGewensteRar, ui->CbyEncLines, ui->CbFilesizeType})
    box->installEventFilter(wheel);
  new TFileDrop(this, [this](const std::vector<std::string>& paths) {
    Guarded([this, &paths] { FPresenter.FormDrop(paths); });
  });
  FPresenter.FormCreate();
}

// The post dialog first, while the presenter it reports its end to is there.
TFmMain::~TFmMain() { delete FPost.data(); }

void TFmMain::BindButtonToAction(QPushButton* button, QAction* action) {
  button->setText(action->text());
  button->setEnabled(action->isEnabled());
  connect(button, &QPushButton::clicked, action, &QAction::trigger);
  connect(action, &QAction::changed, button, [button, action] {
    button->setText(action->text());
    button->setEnabled(action->isEnabled());
  });
}

void TFmMain::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!FShown) {
    FShown = true;
    // Before the window is mapped, and before the settings centre it by the frame that the
    // window manager gives this kind of window.
    AskForFixedDialogFrame(this);
    FFrameMargins = ExpectedFrameMargins(this);
    Guarded([this] { FPresenter.FormShow(); });
  }
}

void TFmMain::closeEvent(QCloseEvent* event) {
  try {
    FPresenter.FormClose();
    event->accept();
  } catch (const std::exception& error) {
    event->ignore();
    ShowException(error);
  }
}

QComboBox* TFmMain::Box(TMainBox box) const {
  switch (box) {
  case TMainBox::GewensteRar: return ui->CbGewensteRar;
  case TMainBox::YEncLines: return ui->CbyEncLines;
  case TMainBox::FilesizeType: break;
  }
  return ui->CbFilesizeType;
}

std::string TFmMain::BoxText(TMainBox box) { return Box(box)->currentText().toStdString(); }

void TFmMain::SetBoxText(TMainBox box, const std::string& text) {
  Box(box)->setEditText(QString::fromStdString(text));
}

// The list alone: nothing is picked, and an editable box's text is left to the caller.
void TFmMain::SetBoxList(TMainBox box, std::span<const std::string_view> items) {
  QComboBox* combo = Box(box);
  combo->clear();
  for (std::string_view item : items)
    combo->addItem(QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size())));
  combo->setCurrentIndex(-1);
}

void TFmMain::SetUpDownRange(int min, int max, int increment) {
  ui->UdLines->SetMin(min);
  ui->UdLines->SetMax(max);
  ui->UdLines->SetIncrement(increment);
}

int TFmMain::UpDownPosition() {
  ui->UdLines->TakeOverAssociatesText();
  return ui->UdLines->Position();
}

void TFmMain::SetUpDownPosition(int position) { ui->UdLines->SetPosition(position); }

int TFmMain::FilesizeTypeIndex() { return ui->CbFilesizeType->currentIndex(); }

void TFmMain::SetFilesizeTypeIndex(int index) { ui->CbFilesizeType->setCurrentIndex(index); }

void TFmMain::Beep() { FBeep(); }

void TFmMain::PaintRed(TMainBox box, bool red) { korvanta::PaintRed(Box(box), red); }

void TFmMain::FocusBack(TMainBox box) { FExitCheck.TakeFocusBack(Box(box)); }

void TFmMain::ShowResult(TMainResult field, const std::string& text) {
  const QString shown = QString::fromStdString(text);
  switch (field) {
  case TMainResult::MeestEfficientRar: ui->EMeestEfficientRAR->setText(shown); break;
  case TMainResult::MeestEfficientPar: ui->EMeestEfficientPAR->setText(shown); break;
  case TMainResult::SegmentenPerBlock:
    ui->LSegmentenPerBlock->setText(shown);
    FitLabelToText(ui->LSegmentenPerBlock);
    break;
  }
}

// The block count in the error colour with the hint as its tooltip; its text and place stay.
void TFmMain::ShowPar2LimitHint(const std::string& hint) {
  ShowHintInRed(ui->LSegmentenPerBlock, QString::fromStdString(hint));
}

void TFmMain::SetClipboardText(const std::string& text) {
  korvanta::SetClipboardText(QString::fromStdString(text));
}

void TFmMain::OpenAddress(const std::string& address) { OpenUrl(QString::fromStdString(address)); }

void TFmMain::ShowFormInfo() { TFmInfo::ShowFormInfo(); }

// A dialog of the window's own, above it and without a taskbar entry of its own, beside it where
// the windowing system lets a program place windows. A fresh one for each opening: it goes once
// closed.
void TFmMain::ShowFormPost(const TVolumeSizes& volume, TFilesizeType unit, TPostSettings& settings,
                           const std::vector<std::string>& dropped, TPostOwner& owner) {
  auto* dialog = new TFmPost(volume, unit, settings, &owner, this);
  FPost = dialog;
  connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
  AskForFixedDialogFrame(dialog, TFrameSizing::Widens);
  PlaceBesideFrame(dialog, this, FFrameMargins);
  dialog->show();
  if (!dropped.empty())
    dialog->Drop(dropped);
}

void TFmMain::ActivateFormPost() {
  if (FPost == nullptr)
    return;
  FPost->raise();
  FPost->activateWindow();
}

// As the close box does (which rejects), at once: its values are taken back before this returns.
void TFmMain::CloseFormPost() {
  if (FPost != nullptr)
    FPost->reject();
}

void TFmMain::Close() { close(); }

} // namespace korvanta
