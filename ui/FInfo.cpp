#include "FInfo.h"
#include "ui_FInfo.h"

#include "ErrorBox.h"
#include "FitLabel.h"
#include "InfoTexts.h"
#include "SysStuff.h"
#include "WindowFrame.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

namespace korvanta {

namespace {

void SetLink(TUrlLabel* label, const TLink& link) {
  label->SetURL(QString::fromStdString(link.URL));
  label->setText(QString::fromStdString(link.Caption));
}

} // namespace

TFmInfo::TFmInfo(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFmInfo>()) {
  ui->setupUi(this);
  // A fixed dialog frame with the close box only.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  SetLink(ui->UrlLabel2, MakerEmailLink());
  SetLink(ui->UrlLabel1, MakerWebLink());

  Guarded([this] { FormCreate(); });

  for (QLabel* label :
       {ui->LProducent, ui->LVersion, ui->LCopyright, ui->LTitle, ui->Label2, ui->Label1})
    FitLabelToText(label);
  // The description keeps its width and takes as many lines as it needs.
  ui->LComments->resize(ui->LComments->width(),
                        ui->LComments->heightForWidth(ui->LComments->width()));
}

TFmInfo::~TFmInfo() = default;

void TFmInfo::FormCreate() {
  const std::string exeName = ExeName();
  ui->LTitle->setText(QString::fromStdString(InfoTitle(ui->LTitle->text().toStdString(), exeName)));
  ui->LVersion->setText(
      QString::fromStdString(InfoVersionLine(ui->LVersion->text().toStdString(), exeName)));
}

void TFmInfo::ShowFormInfo() {
  // Over the window it was opened from, which gets the focus back when it closes.
  TFmInfo dialog(QApplication::activeWindow());
  // Centred on the desktop by its outer size, the window manager's frame included, as the
  // main window is on its first start.
  AskForFixedDialogFrame(&dialog);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect desktop = screen->geometry();
    const QMargins frame = ExpectedFrameMargins(&dialog);
    const QSize outer = dialog.size().grownBy(frame);
    // Before mapping, Qt takes a position as the client area's own.
    const QPoint client(desktop.x() + desktop.width() / 2 - outer.width() / 2 + frame.left(),
                        desktop.y() + desktop.height() / 2 - outer.height() / 2 + frame.top());
    dialog.setGeometry(QRect(client, dialog.size()));
  }
  dialog.exec();
}

} // namespace korvanta
