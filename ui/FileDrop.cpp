/*
 * Takes file drags for a window and its child widgets. Enter, move and drop events each run the
 * same path check, so a drag is accepted only while it carries usable paths. Accepted events stop
 * here; the rest go on to the widget they were sent to.
 */
#include "FileDrop.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace korvanta {

std::vector<std::string> LocalPaths(const QMimeData* data) {
  std::vector<std::string> paths;
  if (data == nullptr || !data->hasUrls())
    return paths;
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile() || url.toLocalFile().isEmpty())
      return {};
    paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
  }
  return paths;
}

TFileDrop::TFileDrop(QWidget* window, std::function<void(const std::vector<std::string>&)> dropped)
    : QObject(window), FDropped(std::move(dropped)) {
  window->setAcceptDrops(true);
  window->installEventFilter(this);
  for (QWidget* control : window->findChildren<QWidget*>())
    control->installEventFilter(this);
}

bool TFileDrop::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
  case QEvent::DragEnter:
  case QEvent::DragMove: {
    auto* drag = static_cast<QDragMoveEvent*>(event);
    if (LocalPaths(drag->mimeData()).empty())
      return false; // another kind of drag is the control's own business
    drag->setDropAction(Qt::CopyAction);
    drag->accept();
    return true;
  }
  case QEvent::Drop: {
    auto* drop = static_cast<QDropEvent*>(event);
    std::vector<std::string> paths = LocalPaths(drop->mimeData());
    if (paths.empty())
      return false;
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    // The paths move into the closure because the event and its mime data may be gone when the
    // timer fires. With this as the context object, the call is dropped if the filter is destroyed
    // first.
    QTimer::singleShot(0, this, [this, paths = std::move(paths)] { FDropped(paths); });
    return true;
  }
  default: return false;
  }
}

} // namespace korvanta
