#include "FInfo.h"
#include "ui_FInfo.h"

#include "ErrorBox.h"
#include "FitLabel.h"
#include "Maker.h"
#include "SysStuff.h"
#include "WindowFrame.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>


namespace korvanta {

namespace {

// The dialog being shown, if any; only ShowFormInfo works through it.
QPointer<TFmInfo> FmInfo;

} // namespace

TFmInfo::TFmInfo(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFmInfo>()) {
  ui->setupUi(this);
  // A fixed dialog frame with the close box only.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  // The addresses are kept in one place for the whole program (Maker.h): the links show the
  // bare address and open it with its scheme.
  ui->UrlLabel2->SetURL(QStringLiteral("mailto:") + QString::fromUtf8(MakerEmail));
  ui->UrlLabel2->setText(QString::fromUtf8(MakerEmail));
  ui->UrlLabel1->SetURL(QStringLiteral("http://") + QString::fromUtf8(MakerHost));
  ui->UrlLabel1->setText(QString::fromUtf8(MakerHost));

  Guarded([this] { FormCreate(); });

  for (QLabel* label : {ui->LProducent, ui->LVersion, ui->LCopyright, ui->LTitle, ui->Label2, ui->Label1})
    FitLabelToText(label);
  // The description keeps its width and takes as many lines as it needs.
  ui->LComments->resize(ui->LComments->width(), ui->LComments->heightForWidth(ui->LComments->width()));
}

TFmInfo::~TFmInfo() = default;

void TFmInfo::FormCreate() {
  const std::string exeName = QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
  ui->LTitle->setText(ui->LTitle->text() + ' ' + QString::fromStdString(GetFileVersionStr(exeName, 1)));
  ui->LVersion->setText(ui->LVersion->text() + ' ' + QString::fromStdString(GetFileVersionStr(exeName, 3)));
}

void TFmInfo::ShowFormInfo() {
  // Over the window it was opened from, which gets the focus back when it closes.
  FmInfo = new TFmInfo(QApplication::activeWindow());
  // Released on every path, once the event loop gets to it, not at once.
  struct Release {
    QPointer<TFmInfo> Dialog;
    ~Release() {
      if (Dialog)
        Dialog->deleteLater();
    }
  } release{FmInfo};
  // Centred on the desktop by its outer size, the window manager's frame included, as the
  // main window is on its first start.
  AskForFixedDialogFrame(FmInfo);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect desktop = screen->geometry();
    const QMargins frame = ExpectedFrameMargins(FmInfo);
    const QSize outer = FmInfo->size().grownBy(frame);
    // Before mapping, Qt takes a position as the client area's own.
    const QPoint client(desktop.x() + desktop.width() / 2 - outer.width() / 2 + frame.left(),
                        desktop.y() + desktop.height() / 2 - outer.height() / 2 + frame.top());
    FmInfo->setGeometry(QRect(client, FmInfo->size()));
  }
  FmInfo->exec();
}

} // namespace korvanta
