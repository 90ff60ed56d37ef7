/*
 * Shows the post dialog in Qt and acts as the view of a TPostPresenter. Signals of the controls
 * pass through Forward to a presenter method, which reads and sets the controls through the view
 * methods here; errors raised in those handlers stop at Guarded. The layout is in absolute pixels:
 * the constructor measures the form as designed, and later texts and widths are fitted against
 * those measures. Folder walks run through FWalk, whose reports TakeWalkReport hands to the
 * presenter.
 */
#include "FPost.h"
#include "ui_FPost.h"

#include "Clipboard.h"
#include "ErrorBox.h"
#include "ExitCheck.h"
#include "FileDrop.h"
#include "FitLabel.h"
#include "PixelIcon.h"
#include "WindowFrame.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QStandardPaths>

#include <algorithm>

namespace korvanta {

namespace {

// The length is passed along because a string_view need not end in a zero.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Where a pick starts: the folder of the last one in this run while it is there, else the
// user's home.
QString& PickFolder() {
  // Handed out by reference: ChooseFiles and ChooseFolder store the folder of a successful pick
  // through it, and the next call checks that it still exists.
  static QString folder;
  if (folder.isEmpty() || !QFileInfo(folder).isDir())
    folder = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
  return folder;
}

} // namespace

// The signal's arguments are dropped, so a handler reads the new value through the view, for
// example with BoxText. With this as the context object, the connection ends with the dialog.
template <class Sender, class Signal>
void TFmPost::Forward(Sender* sender, Signal signal, void (TPostPresenter::*handler)()) {
  connect(sender, signal, this,
          [this, handler] { Guarded([this, handler] { ((*FPresenter).*handler)(); }); });
}

TFmPost::TFmPost(const TVolumeSizes& volume, TFilesizeType unit, TPostSettings& settings,
                 TPostOwner* owner, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFmPost>()) {
  ui->setupUi(this);
  // A dialog frame with the close box only, which can be made wider for whole commands.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  for (QLabel* label : {ui->Label1, ui->Label2, ui->Label3, ui->Label4, ui->Label5, ui->Label6,
                        ui->Label7, ui->Label8, ui->Label9, ui->Label10, ui->Label11})
    FitLabelToText(label);
  ui->UdRedundancy->SetAssociate(ui->ERedundancy);
  const QIcon copyGlyph = PixelIcon(
      {QStringLiteral(":/images/copy.pixels"), QStringLiteral(":/images/copy@2x.pixels")});
  ui->BnCopyRarCommand->setIcon(copyGlyph);
  ui->BnCopyPar2Command->setIcon(copyGlyph);
  ui->BnCopyNyuuCommand->setIcon(copyGlyph);

  // Measured before the presenter exists, while the controls still have the form's own geometry.
  // The view methods that the presenter calls fit these bands, so they have to be ready by then.
  FAdvice.Measure(ui->LPostPar2Advice);
  FAdviceButton.Measure(ui->BnUseAdvice);
  FAdviceButtonWidth = ui->BnUseAdvice->width();
  // Each reason stands between its box's row and the next, which stand together without one.
  for (const TPostBox box : PostBoxesWithReasons)
    Band(box).Measure(Reason(box), 4);
  // Each field listed here must have a band, as the result of ResultBand is used unchecked;
  // ShowResult does check it.
  for (const TPostResult field :
       {TPostResult::Volume, TPostResult::RarFiles, TPostResult::Recovery, TPostResult::Upload})
    FResults[*ResultBand(field)].Measure(Result(field));
  // Built this late because the presenter works on the controls through this view; handlers may
  // run only from here on.
  FPresenter.emplace(static_cast<TPostView&>(*this), volume, unit, settings, TShell::Posix,
                     &std::chrono::steady_clock::now, owner);
  Guarded([this] { FPresenter->FormCreate(); });
  FAdvice.Fit();
  FAdviceButton.Fit();

  // Connected after FormCreate, so that filling the controls there does not run the change
  // handlers.
  Forward(ui->CbPostSize, &QComboBox::editTextChanged, &TPostPresenter::CbPostSizeChange);
  Forward(ui->CbPostSizeType, &QComboBox::currentIndexChanged,
          &TPostPresenter::CbPostSizeTypeChange);
  Forward(ui->EPostName, &QLineEdit::textChanged, &TPostPresenter::EPostNameChange);
  Forward(ui->ERedundancy, &QLineEdit::textChanged, &TPostPresenter::ERedundancyChange);
  Forward(ui->BnChooseFiles, &QPushButton::clicked, &TPostPresenter::BnChooseFilesClick);
  Forward(ui->BnChooseFolder, &QPushButton::clicked, &TPostPresenter::BnChooseFolderClick);
  Forward(ui->BnCopyRarCommand, &QToolButton::clicked, &TPostPresenter::BnCopyRarCommandClick);
  Forward(ui->BnCopyPar2Command, &QToolButton::clicked, &TPostPresenter::BnCopyPar2CommandClick);
  Forward(ui->BnCopyNyuuCommand, &QToolButton::clicked, &TPostPresenter::BnCopyNyuuCommandClick);
  Forward(ui->CbRecoveryTool, &QComboBox::currentIndexChanged,
          &TPostPresenter::CbRecoveryToolChange);
  Forward(ui->BnUseAdvice, &QPushButton::clicked, &TPostPresenter::BnUseAdviceClick);
  Forward(ui->BnCopyPlan, &QPushButton::clicked, &TPostPresenter::BnCopyPlanClick);
  Forward(ui->BnClose, &QPushButton::clicked, &TPostPresenter::BnCloseClick);
  Forward(ui->BnStop, &QPushButton::clicked, &TPostPresenter::BnStopClick);
  new TFileDrop(this, [this](const std::vector<std::string>& paths) { Drop(paths); });
  ui->CbPostSize->setFocus(Qt::OtherFocusReason);
}

// Defined here, where ui_FPost.h makes Ui::TFmPost a complete type, as unique_ptr needs to delete
// it.
TFmPost::~TFmPost() = default;

// Every way out (Sluiten, Esc, the close box) takes the values back first.
void TFmPost::done(int result) {
  // An error in FormClose goes to Guarded, so the dialog closes all the same.
  Guarded([this] { FPresenter->FormClose(); });
  QDialog::done(result);
}

void TFmPost::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // A change of height alone moves none of the controls placed by Widen.
  if (event->oldSize().width() != event->size().width())
    Widen();
}

// The dialog's style sheet polishes its controls at the first showing and sets their palettes
// anew: the colours the presenter asked for before then are painted again.
void TFmPost::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Qualified, because the member PaintRed hides the free function of that name.
  for (const auto& [box, red] : FRed)
    korvanta::PaintRed(Box(box), red);
  // ShowHintInRed also sets the tooltip, to nothing when the count is not red, so the full tip is
  // put back after it.
  ShowHintInRed(ui->LPostPar2Blocks, FHint);
  ui->LPostPar2Blocks->setToolTip(FHintTip);
}

void TFmPost::Widen() {
  // FWidened is the extra width already given to the controls, and only the difference is applied.
  // With a minimum of 500, going to 560 adds 60; going on to 530 gives 30 - 60 = -30 and takes
  // half of it back. Working by differences keeps changes made elsewhere, such as the column set
  // by ShowRecoveryToolLabel.
  const int wider = std::max(0, width() - minimumWidth()) - FWidened;
  if (wider == 0)
    return;
  FWidened += wider;
  for (QWidget* spanning :
       {static_cast<QWidget*>(ui->LPostVolume), static_cast<QWidget*>(ui->GbPost),
        static_cast<QWidget*>(ui->GbPlan), static_cast<QWidget*>(ui->LPostPar2Advice),
        static_cast<QWidget*>(ui->ERarCommand), static_cast<QWidget*>(ui->EPar2Command),
        static_cast<QWidget*>(ui->ENyuuCommand), static_cast<QWidget*>(ui->LPostPick),
        static_cast<QWidget*>(ui->LPostSizeReason), static_cast<QWidget*>(ui->LPostNameReason),
        static_cast<QWidget*>(ui->LRedundancyReason), static_cast<QWidget*>(ui->LPostRarFiles),
        static_cast<QWidget*>(ui->LPostPar2Blocks), static_cast<QWidget*>(ui->LPostRecovery),
        static_cast<QWidget*>(ui->LPostUpload)})
    spanning->resize(spanning->width() + wider, spanning->height());
  // These stand at the right edge and move by the same amount instead of growing.
  for (QWidget* right :
       {static_cast<QWidget*>(ui->BnCopyRarCommand), static_cast<QWidget*>(ui->BnCopyPar2Command),
        static_cast<QWidget*>(ui->BnCopyNyuuCommand), static_cast<QWidget*>(ui->BnClose)})
    right->move(right->x() + wider, right->y());
  // Fitted only now that the labels have their new widths. FAdviceButton is left out, since its
  // button does not grow with the dialog.
  FAdvice.Fit();
  for (TTextBand& band : FResults)
    band.Fit();
  for (TTextBand& band : FReasonBands)
    band.Fit();
  // After the bands, as in ShowReason, so that the up-down takes its place from where its box ends
  // up.
  ui->UdRedundancy->PlaceAtAssociate();
}

TTextBand& TFmPost::Band(TPostBox box) { return FReasonBands[PostReasonIndex(box)]; }

void TFmPost::Drop(const std::vector<std::string>& paths) {
  Guarded([this, &paths] { FPresenter->FormDrop(paths); });
}

void TFmPost::keyPressEvent(QKeyEvent* event) {
  // QDialog would reject the dialog on Esc at once; here the presenter decides what the key does,
  // so the base class must not see it.
  if (event->matches(QKeySequence::Cancel)) {
    Guarded([this] { FPresenter->KeyEscape(); });
    return;
  }
  QDialog::keyPressEvent(event);
}

QWidget* TFmPost::Box(TPostBox box) const {
  switch (box) {
  case TPostBox::PostSize: return ui->CbPostSize;
  case TPostBox::PostSizeType: return ui->CbPostSizeType;
  case TPostBox::PostName: return ui->EPostName;
  // Redundancy leaves the switch for the return below, which also gives the function a result on
  // every path.
  case TPostBox::Redundancy: break;
  }
  return ui->ERedundancy;
}

QLabel* TFmPost::Reason(TPostBox box) const {
  switch (box) {
  case TPostBox::PostSize: return ui->LPostSizeReason;
  case TPostBox::PostName: return ui->LPostNameReason;
  case TPostBox::Redundancy:
  // PostSizeType has no label of its own and ends at the redundancy label.
  case TPostBox::PostSizeType: break;
  }
  return ui->LRedundancyReason;
}

std::string TFmPost::BoxText(TPostBox box) {
  if (auto* combo = qobject_cast<QComboBox*>(Box(box)))
    return combo->currentText().toStdString();
  // The cast rests on Box returning either a combo box or a line edit; a new kind of control there
  // needs a branch here and in SetBoxText.
  return static_cast<QLineEdit*>(Box(box))->text().toStdString();
}

// Signals are not blocked, unlike in SetBoxList: once connected, a text that differs from the
// present one runs the box's change handler, and so calls the presenter again from within its own
// call.
void TFmPost::SetBoxText(TPostBox box, const std::string& text) {
  if (auto* combo = qobject_cast<QComboBox*>(Box(box)))
    combo->setEditText(QString::fromStdString(text));
  else
    static_cast<QLineEdit*>(Box(box))->setText(QString::fromStdString(text));
}

void TFmPost::SetBoxList(TPostBox box, std::span<const std::string_view> items) {
  auto* combo = qobject_cast<QComboBox*>(Box(box));
  // A line edit has no list, so the call does nothing for it.
  if (combo == nullptr)
    return;
  // Clearing and refilling changes the current index and the text, which would run the change
  // handlers for values nobody chose.
  const QSignalBlocker quiet(combo);
  combo->clear();
  for (std::string_view item : items)
    combo->addItem(FromUtf8(item));
  // QComboBox selects the first item added to an empty list. This undoes it, so the caller has to
  // set a text or an index afterwards.
  combo->setCurrentIndex(-1);
}

// Unlike SetBoxList, this leaves the first tool selected, as QComboBox does by itself; with no
// items the index is -1.
void TFmPost::SetToolList(std::span<const std::string_view> items) {
  const QSignalBlocker quiet(ui->CbRecoveryTool);
  ui->CbRecoveryTool->clear();
  for (std::string_view item : items)
    ui->CbRecoveryTool->addItem(FromUtf8(item));
}

int TFmPost::ToolIndex() { return ui->CbRecoveryTool->currentIndex(); }

void TFmPost::SetToolIndex(int index) {
  // The presenter's own choice must not come back to it as CbRecoveryToolChange.
  const QSignalBlocker quiet(ui->CbRecoveryTool);
  ui->CbRecoveryTool->setCurrentIndex(index);
}

int TFmPost::PostSizeTypeIndex() { return ui->CbPostSizeType->currentIndex(); }

// Not blocked: an index that differs from the current one runs CbPostSizeTypeChange once the
// signals are connected.
void TFmPost::SetPostSizeTypeIndex(int index) { ui->CbPostSizeType->setCurrentIndex(index); }

void TFmPost::SetUpDownRange(int min, int max) {
  ui->UdRedundancy->SetMin(min);
  ui->UdRedundancy->SetMax(max);
}

void TFmPost::PaintRed(TPostBox box, bool red) {
  // Remembered for showEvent, which paints it again after the style sheet has reset the palettes.
  FRed[box] = red;
  korvanta::PaintRed(Box(box), red);
}

// Beside the box, and its description for a screen reader.
void TFmPost::ShowReason(TPostBox box, const std::string& reason) {
  const QString text = QString::fromStdString(reason);
  Reason(box)->setText(text);
  Box(box)->setAccessibleDescription(text);
  Band(box).Fit();
  ui->UdRedundancy->PlaceAtAssociate();
}

QLabel* TFmPost::Result(TPostResult field) const {
  switch (field) {
  case TPostResult::Volume: return ui->LPostVolume;
  case TPostResult::RarFiles: return ui->LPostRarFiles;
  case TPostResult::Par2Blocks: return ui->LPostPar2Blocks;
  case TPostResult::Recovery: return ui->LPostRecovery;
  case TPostResult::Upload: break;
  }
  return ui->LPostUpload;
}

void TFmPost::ShowResult(TPostResult field, const std::string& text) {
  Result(field)->setText(QString::fromStdString(text));
  // A field without a band only has its text changed.
  if (const std::optional<std::size_t> band = ResultBand(field))
    FResults[*band].Fit();
}

// The hint beneath the block count and as its tooltip; the count in the error colour when red.
void TFmPost::ShowPar2Hint(const std::string& hint, bool red) {
  const QString text = QString::fromStdString(hint);
  // Kept apart from FHintTip because an empty hint is what makes ShowHintInRed use the normal
  // colour, while the tooltip carries the text in either case.
  FHint = red ? text : QString();
  FHintTip = text;
  ShowHintInRed(ui->LPostPar2Blocks, FHint);
  ui->LPostPar2Blocks->setToolTip(text);
  ui->LPostPar2Advice->setText(text);
  FAdvice.Fit();
}

// How wide a longer command may make the dialog: nine tenths of the screen, and beside the main
// window no further than the screen's edge on its right, or than the window on its left. (Sides
// by the centres: on a scaled screen the frames meet at half a logical pixel.)
int TFmPost::WidestOnItsOwn() const {
  const QScreen* shownOn = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  if (shownOn == nullptr)
    return width();
  const QRect area = shownOn->availableGeometry();
  const int widest = area.width() * 9 / 10;
  const QWidget* owner = parentWidget();
  // With no window beside it, or before it is on screen, only the share of the screen counts.
  if (owner == nullptr || !isVisible())
    return widest;
  // The limit is for the client width, so the frame is taken off. QRect::right() is the last pixel
  // inside, hence the + 1: with the screen's right at 1919, the dialog's left at 1000 and a frame
  // of 10, 1919 + 1 - 1000 - 10 = 910 remains. On the left side, an owner at 900 and a dialog at
  // 100 leave 790. The result can be below the present width, which ShowCommand allows for.
  const QRect mine = frameGeometry(), beside = owner->frameGeometry();
  const int frame = mine.width() - width();
  return std::min(widest, mine.center().x() > beside.center().x()
                              ? area.right() + 1 - mine.left() - frame
                              : beside.left() - mine.left() - frame);
}

// The whole command: a longer one widens the dialog as far as WidestOnItsOwn allows; it does not
// narrow again by itself.
void TFmPost::ShowCommand(TPostCommand command, const std::string& text) {
  QLineEdit* field = command == TPostCommand::Rar    ? ui->ERarCommand
                     : command == TPostCommand::Par2 ? ui->EPar2Command
                                                     : ui->ENyuuCommand;
  field->setText(QString::fromStdString(text));
  // setText leaves the cursor at the end; moved to the front, a command too long for the field
  // shows its beginning.
  field->setCursorPosition(0);
  // What the field lacks: a text 700 wide in a field of 400 wants 700 + 12 - 400 = 312 more.
  const int wanted = field->fontMetrics().horizontalAdvance(field->text()) + 12 - field->width();
  if (wanted <= 0)
    return;
  // The inner max keeps the limit from narrowing the dialog. At width 600 with 312 wanted, a limit
  // of 850 gives 850, while a limit of 500 counts as 600 and nothing is resized. The resize
  // reaches the command fields through resizeEvent and Widen.
  const int widened = std::min(width() + wanted, std::max(WidestOnItsOwn(), width()));
  if (widened > width())
    resize(widened, height());
}

// The label and the tooltip of the copy button after the tool; the three command boxes start
// where the widest of their labels leaves room, as the form has them.
void TFmPost::ShowRecoveryToolLabel(const std::string& label, const std::string& copyTip) {
  ui->Label9->setText(QString::fromStdString(label));
  FitLabelToText(ui->Label9);
  const QString tip = QString::fromStdString(copyTip);
  ui->BnCopyPar2Command->setToolTip(tip);
  ui->BnCopyPar2Command->setAccessibleName(tip);
  constexpr int labelGap = 4;
  int column = 0;
  // The first free pixel after the label plus the gap: a label whose last pixel is 99 asks for a
  // column at 104.
  for (const QLabel* commandLabel : {ui->Label8, ui->Label9, ui->Label11})
    column = std::max(column, commandLabel->geometry().right() + 1 + labelGap);
  // The column only ever moves to the right; a shorter label later leaves the fields where they
  // are.
  if (column <= ui->EPar2Command->x())
    return;
  // The right edge stays in place, so the copy buttons need not move: a field from 90 to 389 moved
  // to 104 becomes 389 + 1 - 104 = 286 wide.
  for (QLineEdit* field : {ui->ERarCommand, ui->EPar2Command, ui->ENyuuCommand})
    field->setGeometry(column, field->y(), field->geometry().right() + 1 - column, field->height());
}

// The button as wide as its caption needs, never narrower than the form has it; its band of the
// form only while it shows.
void TFmPost::ShowAdvice(const std::string& caption) {
  QPushButton* button = ui->BnUseAdvice;
  button->setText(QString::fromStdString(caption));
  // After setText, since the size hint depends on the caption. The width measured in the
  // constructor is the floor, so a shorter caption brings the button back to it.
  button->resize(std::max(FAdviceButtonWidth, button->sizeHint().width()), button->height());
  // An empty caption hides the button; this has to come before Fit, which gives the button room
  // only while it shows.
  button->setHidden(caption.empty());
  FAdviceButton.Fit();
}

void TFmPost::SetClipboardText(const std::string& text) {
  korvanta::SetClipboardText(QString::fromStdString(text));
}

std::vector<std::string> TFmPost::ChooseFiles() {
  const QStringList files = QFileDialog::getOpenFileNames(this, QString(), PickFolder());
  std::vector<std::string> paths;
  for (const QString& file : files)
    paths.push_back(QFile::encodeName(file).toStdString()); // the file system's own bytes
  // A cancelled dialog returns no files, and the remembered folder then stays as it was.
  if (!files.isEmpty())
    PickFolder() = QFileInfo(files.front()).absolutePath();
  return paths;
}

std::optional<std::string> TFmPost::ChooseFolder() {
  const QString folder = QFileDialog::getExistingDirectory(this, QString(), PickFolder());
  // Cancelled: the caller gets no value, and the remembered folder is kept.
  if (folder.isEmpty())
    return std::nullopt;
  PickFolder() = folder;
  return QFile::encodeName(folder).toStdString();
}

// The presenter's number for the walk comes back in each report, which lets it tell one walk's
// reports from another's.
void TFmPost::StartWalk(int walk, const std::vector<std::string>& paths) {
  FWalk.Start(walk, paths);
}

void TFmPost::StopWalk() { FWalk.Stop(); }

// Takes at most one report per call, and finding none is normal. Guarded covers the fetching as
// well as the presenter's handlers.
void TFmPost::TakeWalkReport() {
  Guarded([this] {
    const std::optional<TWalkReport> report = FWalk.Take();
    if (!report)
      return;
    switch (report->Kind) {
    case TWalkReport::TKind::Progress:
      FPresenter->WalkProgress(report->Walk, report->Counted);
      break;
    case TWalkReport::TKind::Done: FPresenter->WalkDone(report->Walk, report->Counted); break;
    case TWalkReport::TKind::Failed: FPresenter->WalkFailed(report->Walk, report->Error); break;
    }
  });
}

void TFmPost::ShowPickLine(const std::string& text) {
  ui->LPostPick->setText(QString::fromStdString(text));
}

void TFmPost::ShowStop(bool shown) { ui->BnStop->setVisible(shown); }

// accept() leads to done(), so the presenter's FormClose runs before this call returns.
void TFmPost::Close() { accept(); }

} // namespace korvanta
