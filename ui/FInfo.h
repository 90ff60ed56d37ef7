#pragma once
// The Info dialog: the product's name with its short version, the full version, the producer,
// the copyright line, a description and two links to the maker. Modal; a fresh dialog is built
// for every showing, so the version is read from the file each time.
#include <QDialog>

#include <memory>

namespace korvanta {

namespace Ui {
class TFmInfo;
}

class TFmInfo : public QDialog {
  Q_OBJECT

public:
  // Builds the dialog from its form and runs FormCreate; an error there goes to the error box
  // and the dialog opens with its labels as far as they were completed.
  explicit TFmInfo(QWidget* parent = nullptr);
  ~TFmInfo() override;

  // Shows a new dialog over the active window, modally, centred on the desktop; it is gone
  // once it has closed.
  static void ShowFormInfo();

  // Appends the running executable's version to the title (major.minor) and to the version
  // line (all four numbers), each after one blank.
  void FormCreate();

private:
  std::unique_ptr<Ui::TFmInfo> ui;
};

} // namespace korvanta
