#pragma once
// Answers the modal windows that open while a test drives the program: it records what each
// error box showed and presses its OK button, and closes any other modal dialog after noting its
// name, so that a test can run a handler that fails or opens a dialog and look afterwards.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include <vector>

struct ShownErrorBox {
  QString text;
  QString caption;
  QMessageBox::Icon icon;
  QStringList buttons;
  bool applicationModal;
  Qt::TextFormat textFormat;
};

class ModalWatcher {
public:
  ModalWatcher() {
    FTimer.setInterval(5);
    QObject::connect(&FTimer, &QTimer::timeout, &FTimer, [this] { Answer(); });
    FTimer.start();
  }

  const std::vector<ShownErrorBox>& Boxes() const { return FBoxes; }
  QStringList Texts() const {
    QStringList texts;
    for (const ShownErrorBox& box : FBoxes)
      texts << box.text;
    return texts;
  }
  const QStringList& Dialogs() const { return FDialogs; }

private:
  void Answer() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      QStringList buttons;
      for (QAbstractButton* button : box->buttons())
        buttons << button->text();
      FBoxes.push_back({box->text(), box->windowTitle(), box->icon(), buttons,
                        box->windowModality() == Qt::ApplicationModal, box->textFormat()});
      if (QAbstractButton* ok = box->button(QMessageBox::Ok))
        ok->click();
      else
        box->reject();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      FDialogs << dialog->objectName();
      dialog->reject();
    }
  }

  QTimer FTimer;
  std::vector<ShownErrorBox> FBoxes;
  QStringList FDialogs;
};
