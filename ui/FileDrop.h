#pragma once
// Files and folders dropped on a window: local files only (file:// addresses), handed on as the
// file system's own paths, as the file dialogs hand theirs. The window's controls are watched
// too: an edit box would otherwise take a dropped file's address in as text.
#include <QObject>

#include <functional>
#include <string>
#include <vector>

class QMimeData;
class QWidget;

namespace korvanta {

// The paths of a drag's addresses; none unless every one of them is a local file or folder.
std::vector<std::string> LocalPaths(const QMimeData* data);

class TFileDrop final : public QObject {
public:
  // Watches the window and the controls it holds now. The drop is handed on once the drag has
  // ended, from the event loop, so that a dialog it opens does not keep the drag's source
  // waiting for the drop's answer.
  TFileDrop(QWidget* window, std::function<void(const std::vector<std::string>&)> dropped);

private:
  bool eventFilter(QObject* watched, QEvent* event) override;

  std::function<void(const std::vector<std::string>&)> FDropped;
};

} // namespace korvanta
