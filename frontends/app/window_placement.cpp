#include "app/window_placement.h"

#include <QScreen>
#include <QWidget>

#include <vector>

#include "session/window_placement.h"

namespace morvena {
namespace {

TScreenRect ScreenRectOf(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

TScreenSize ScreenSizeOf(const QSize& size) { return {size.width(), size.height()}; }

}  // namespace

QRect AvailableScreenOf(const QWidget& widget) {
  const QScreen* screen = widget.screen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

void PlaceBesideForm(QWidget& window, const QWidget& form, const QWidget& plot) {
  std::vector<TScreenRect> taken;
  for (const QWidget* other : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (other != &window && other->isWindow() && other->isVisible()) taken.push_back(ScreenRectOf(other->frameGeometry()));
  }
  // The frame a window manager adds is known once a window has been shown;
  // until then the form's own frame tells how large it will be.
  QSize frame = window.frameGeometry().size() - window.size();
  if (frame.isNull()) frame = form.frameGeometry().size() - form.size();
  // The part of the plot in view: under a scale factor the form keeps its
  // outer size in the screen's pixels and scrolls the rest.
  const QRect plotOnScreen = QRect(plot.mapToGlobal(QPoint(0, 0)), plot.size()) & form.geometry();
  const TScreenRect placed =
      PlaceBeside(ScreenRectOf(form.frameGeometry()), ScreenRectOf(plotOnScreen), ScreenSizeOf(window.sizeHint() + frame),
                  ScreenSizeOf(window.minimumSizeHint().expandedTo(window.minimumSize()) + frame),
                  ScreenRectOf(AvailableScreenOf(form)), taken);
  window.resize(QSize(placed.width, placed.height) - frame);
  window.move(placed.left, placed.top);
}

}  // namespace morvena
