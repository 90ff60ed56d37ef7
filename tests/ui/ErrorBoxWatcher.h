#pragma once
// Answers the application's error box while a test drives the window: it records what each box
// showed and presses its OK button, so a test can run a handler that fails and look afterwards.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <vector>

struct ShownErrorBox {
  QString text;
  QString caption;
  QMessageBox::Icon icon;
  QStringList buttons;
  bool applicationModal;
};

class ErrorBoxWatcher {
public:
  ErrorBoxWatcher() {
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

private:
  void Answer() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr)
      return;
    QStringList buttons;
    for (QAbstractButton* button : box->buttons())
      buttons << button->text();
    FBoxes.push_back({box->text(), box->windowTitle(), box->icon(), buttons,
                      box->windowModality() == Qt::ApplicationModal});
    box->button(QMessageBox::Ok) != nullptr ? box->button(QMessageBox::Ok)->click() : box->reject();
  }

  QTimer FTimer;
  std::vector<ShownErrorBox> FBoxes;
};
