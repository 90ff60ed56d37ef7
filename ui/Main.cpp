#include "Main.h"
#include "ui_Main.h"

#include "Clipboard.h"
#include "Conversions.h"
#include "ErrorBox.h"
#include "FInfo.h"
#include "FitLabel.h"
#include "OpenUrl.h"
#include "PngIcon.h"
#include "PostPlan.h"
#include "WindowFrame.h"

#include <QCloseEvent>

// Resources of a static library are registered by hand, from the global namespace.
static void InitImages() { Q_INIT_RESOURCE(Images); }

namespace korvanta {

namespace {

void SetBaseColor(QComboBox* combo, const QColor& color) {
  QPalette palette = combo->palette();
  palette.setColor(QPalette::Base, color);
  combo->setPalette(palette);
}

// The colour of an input that is fine: the window background of the application's palette.
QColor NormalColor(const QWidget* widget) {
  return QApplication::palette(widget).color(QPalette::Base);
}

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

// A block count beyond par2's limit shows in the error colour, its tooltip saying why and from
// which line count a volume fits; the text and the place of the label stay as they are.
void ShowPar2LimitHint(QLabel* blocksLabel, std::int32_t blocks, std::int32_t rarFilesizeBytes) {
  const QString hint = QString::fromStdString(Par2LimitHint(blocks, rarFilesizeBytes));
  QPalette palette = blocksLabel->palette();
  palette.setColor(QPalette::WindowText,
                   hint.isEmpty() ? QApplication::palette(blocksLabel).color(QPalette::WindowText)
                                  : QColor(Qt::red));
  blocksLabel->setPalette(palette);
  blocksLabel->setToolTip(hint);
}

} // namespace

// Runs a handler of the window when the signal comes; what the handler raises goes to the
// error box. The signal's arguments, if any, are not the handler's business. Once a close has
// gone through the window has no calculator any more, and a command still on its way (a
// button's mnemonic shows the press and clicks a moment later) finds nothing to do.
template <class Sender, class Signal>
void TFmMain::ConnectHandler(TFmMain* window, Sender* sender, Signal signal,
                             void (TFmMain::*handler)()) {
  QObject::connect(sender, signal, window, [window, handler] {
    if (window->FClosed)
      return;
    Guarded([window, handler] { (window->*handler)(); });
  });
}

TFmMain::TFmMain(std::function<void()> beep, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TFmMain>()), FBeep(std::move(beep)) {
  InitImages();
  ui->setupUi(this);
  // A fixed dialog frame with only the close box. A plain window rather than a QDialog:
  // Esc must not close the program's main window.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

  for (QLabel* label :
       {ui->Label1, ui->Label2, ui->Label3, ui->Label4, ui->Label5, ui->LSegmentenPerBlock})
    FitLabelToText(label);
  ui->UdLines->SetAssociate(ui->CbyEncLines);
  // The copy glyph is set here rather than in the form, whose icons load every image plugin.
  const QIcon copyGlyph = PngIcon({QStringLiteral(":/images/copy.png")});
  ui->BnCopyRarFilesize->setIcon(copyGlyph);
  ui->BnCopyParBlocksize->setIcon(copyGlyph);

  BindButtonToAction(ui->BnCalcRarPar, ui->AStartCalc);
  BindButtonToAction(ui->Button2, ui->ACloseFormMain);
  BindButtonToAction(ui->Button3, ui->AShowFormInfo);
  BindButtonToAction(ui->Button4, ui->AShowHelp);

  ListFollowsText(ui->CbGewensteRar);
  ListFollowsText(ui->CbyEncLines);

  ConnectHandler(this, ui->AShowFormInfo, &QAction::triggered, &TFmMain::AShowFormInfoExecute);
  ConnectHandler(this, ui->ACloseFormMain, &QAction::triggered, &TFmMain::ACloseFormMainExecute);
  ConnectHandler(this, ui->AStartCalc, &QAction::triggered, &TFmMain::AStartCalcExecute);
  ConnectHandler(this, ui->AShowHelp, &QAction::triggered, &TFmMain::AShowHelpExecute);
  ConnectHandler(this, ui->BnCopyRarFilesize, &QToolButton::clicked,
                 &TFmMain::BnCopyRarFilesizeClick);
  ConnectHandler(this, ui->BnCopyParBlocksize, &QToolButton::clicked,
                 &TFmMain::BnCopyParBlocksizeClick);
  ConnectHandler(this, ui->CbGewensteRar, &QComboBox::editTextChanged,
                 &TFmMain::CbGewensteRarChange);
  ConnectHandler(this, ui->CbyEncLines, &QComboBox::editTextChanged, &TFmMain::CbyEncLinesChange);
  connect(ui->UdLines, &TUpDown::Changing, this,
          [this](bool& AllowChange) { Guarded([&] { UdLinesChanging(AllowChange); }); });

  FExitCheck.Watch(ui->CbGewensteRar, [this] { CbGewensteRarExit(); });
  FExitCheck.Watch(ui->CbyEncLines, [this] { CbyEncLinesExit(); });
  auto* wheel = new TWheelOnlyWhenFocused(this);
  for (QComboBox* box : {ui->CbGewensteRar, ui->CbyEncLines, ui->CbFilesizeType})
    box->installEventFilter(wheel);
}

TFmMain::~TFmMain() = default;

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
    Guarded([this] { FormShow(); });
  }
}

void TFmMain::closeEvent(QCloseEvent* event) {
  try {
    FormClose();
    FClosed = true;
    event->accept();
  } catch (const std::exception& error) {
    event->ignore();
    ShowException(error);
  }
}

void TFmMain::FormShow() {
  CalcRarPar = std::make_unique<TCalcRarPar>();
  LoadSettings();
}

void TFmMain::FormClose() {
  SaveSettings();
  CalcRarPar.reset();
}

void TFmMain::BnCopyRarFilesizeClick() {
  SetClipboardText(QString::fromStdString(IntToStr(FResults.MeestEfficientRar())));
}

void TFmMain::BnCopyParBlocksizeClick() {
  SetClipboardText(QString::fromStdString(IntToStr(FResults.MeestEfficientPar())));
}

void TFmMain::AShowFormInfoExecute() { TFmInfo::ShowFormInfo(); }

void TFmMain::ACloseFormMainExecute() { close(); }

void TFmMain::AStartCalcExecute() {
  FResults.StartCalc(*CalcRarPar, *this);
  ShowPar2LimitHint(ui->LSegmentenPerBlock, FResults.SegmentenPerBlock(),
                    CalcRarPar->RarFilesizeBytes());
}

void TFmMain::CbGewensteRarExit() { CheckInteger(ui->CbGewensteRar); }

void TFmMain::CbyEncLinesExit() { CheckInteger(ui->CbyEncLines); }

void TFmMain::CheckInteger(QComboBox* combo) {
  if (IsIntegerText(combo->currentText().toStdString()))
    return;
  FBeep();
  SetBaseColor(combo, Qt::red);
  FExitCheck.TakeFocusBack(combo);
}

void TFmMain::AShowHelpExecute() { OpenUrl(QString::fromStdString(HelpPageAddress())); }

void TFmMain::CbyEncLinesChange() { SetBaseColor(ui->CbyEncLines, NormalColor(ui->CbyEncLines)); }

void TFmMain::CbGewensteRarChange() {
  SetBaseColor(ui->CbGewensteRar, NormalColor(ui->CbGewensteRar));
}

void TFmMain::UdLinesChanging(bool& AllowChange) {
  SetBaseColor(ui->CbyEncLines, NormalColor(ui->CbyEncLines));
  AllowChange = true;
}

void TFmMain::SetYEncLines(std::int32_t Value) {
  ui->UdLines->SetPosition(YEncLinesPosition(Value));
}

void TFmMain::SetGewensteRar(std::int32_t Value) {
  ui->CbGewensteRar->setEditText(QString::fromStdString(IntToStr(Value)));
}

void TFmMain::SetFilesizeTypeIndex(TFilesizeType Value) {
  ui->CbFilesizeType->setCurrentIndex(TCalcRarPar::FilesizeTypeToInt(Value));
}

TFilesizeType TFmMain::GetFilesizeTypeIndex() {
  return TCalcRarPar::IntToFilesizeType(ui->CbFilesizeType->currentIndex());
}

std::int32_t TFmMain::GetGewensteRar() {
  return StrToInt(ui->CbGewensteRar->currentText().toStdString());
}

std::int32_t TFmMain::GetYEncLines() {
  ui->UdLines->TakeOverAssociatesText();
  return static_cast<std::int16_t>(ui->UdLines->Position());
}

void TFmMain::ShowMeestEfficientRar(const std::string& text) {
  ui->EMeestEfficientRAR->setText(QString::fromStdString(text));
}

void TFmMain::ShowMeestEfficientPar(const std::string& text) {
  ui->EMeestEfficientPAR->setText(QString::fromStdString(text));
}

void TFmMain::ShowSegmentenPerBlock(const std::string& text) {
  ui->LSegmentenPerBlock->setText(QString::fromStdString(text));
  FitLabelToText(ui->LSegmentenPerBlock);
}

} // namespace korvanta
