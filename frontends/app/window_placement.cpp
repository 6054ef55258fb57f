#include "app/window_placement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace morvena {
namespace {

constexpr int kGap = 8;

// `start` moved as little as needed to put [start, start + length) inside
// [low, high]; a length that does not fit starts at `low`.
int KeptInside(int start, int length, int low, int high) {
  return std::max(low, std::min(start, high - length + 1));
}

// The largest rectangles of `area` that meet none of `obstacles`.
QList<QRect> FreeRectangles(const QRect& area, const QList<QRect>& obstacles) {
  QList<QRect> free{area};
  for (const QRect& obstacle : obstacles) {
    QList<QRect> cut;
    for (const QRect& room : free) {
      if (!room.intersects(obstacle)) {
        cut << room;
        continue;
      }
      const QRect pieces[] = {
          QRect(QPoint(room.left(), room.top()), QPoint(obstacle.left() - 1, room.bottom())),
          QRect(QPoint(obstacle.right() + 1, room.top()), QPoint(room.right(), room.bottom())),
          QRect(QPoint(room.left(), room.top()), QPoint(room.right(), obstacle.top() - 1)),
          QRect(QPoint(room.left(), obstacle.bottom() + 1), QPoint(room.right(), room.bottom())),
      };
      for (const QRect& piece : pieces) {
        if (piece.isValid()) cut << piece;
      }
    }
    free.clear();
    for (const QRect& room : cut) {
      const bool inside = std::any_of(cut.begin(), cut.end(), [&room](const QRect& other) {
        return other != room && other.contains(room);
      });
      if (!inside && !free.contains(room)) free << room;
    }
  }
  return free;
}

// The best frame in the free rooms: the largest, then the nearest to `ideal`.
std::optional<QRect> BestFrame(const QList<QRect>& rooms, const QSize& preferred, const QSize& minimum,
                               const QPoint& ideal) {
  std::optional<QRect> best;
  const auto distance = [&ideal](const QRect& frame) {
    return std::abs(frame.left() - ideal.x()) + std::abs(frame.top() - ideal.y());
  };
  for (const QRect& room : rooms) {
    QSize size = preferred.boundedTo(room.size());
    if (size.width() < minimum.width() || size.height() < minimum.height()) continue;
    const bool shrunk = size != preferred;
    const int half = (room.height() - kGap) / 2;
    if (shrunk && half >= minimum.height()) size.setHeight(std::min(size.height(), half));
    const int x = KeptInside(ideal.x(), size.width(), room.left(), room.right());
    const int y = shrunk ? room.top() : KeptInside(ideal.y(), size.height(), room.top(), room.bottom());
    const QRect frame(QPoint(x, y), size);
    const qint64 area = qint64{size.width()} * size.height();
    const qint64 bestArea = best ? qint64{best->width()} * best->height() : -1;
    if (area > bestArea || (area == bestArea && distance(frame) < distance(*best))) best = frame;
  }
  return best;
}

QList<QRect> Widened(QList<QRect> frames) {
  for (QRect& frame : frames) frame.adjust(-kGap, -kGap, kGap, kGap);
  return frames;
}

}  // namespace

QRect PlaceBeside(const QRect& main, const QRect& plot, const QSize& preferred, const QSize& minimum,
                  const QRect& available, const QList<QRect>& taken) {
  const QPoint ideal(main.right() + 1 + kGap, main.top());
  for (const QRect& kept : {main, plot}) {
    QList<QRect> obstacles = Widened(taken);
    obstacles << Widened({kept});
    if (const std::optional<QRect> frame = BestFrame(FreeRectangles(available, obstacles), preferred, minimum, ideal)) {
      return *frame;
    }
  }
  // No room anywhere: against the screen's edge on the roomier side.
  const QSize size = preferred.boundedTo(available.size()).expandedTo(minimum);
  const int roomRight = available.right() - main.right();
  const int roomLeft = main.left() - available.left();
  const int x = roomRight >= roomLeft ? available.right() + 1 - size.width() : available.left();
  return {QPoint(KeptInside(x, size.width(), available.left(), available.right()),
                 KeptInside(main.top(), size.height(), available.top(), available.bottom())),
          size};
}

QRect AvailableScreenOf(const QWidget& widget) {
  const QScreen* screen = widget.screen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

void PlaceBesideForm(QWidget& window, const QWidget& form, const QWidget& plot) {
  QList<QRect> taken;
  for (const QWidget* other : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (other != &window && other->isWindow() && other->isVisible()) taken << other->frameGeometry();
  }
  // The frame a window manager adds is known once a window has been shown;
  // until then the form's own frame tells how large it will be.
  QSize frame = window.frameGeometry().size() - window.size();
  if (frame.isNull()) frame = form.frameGeometry().size() - form.size();
  // The part of the plot in view: under a scale factor the form keeps its
  // outer size in the screen's pixels and scrolls the rest.
  const QRect plotOnScreen = QRect(plot.mapToGlobal(QPoint(0, 0)), plot.size()) & form.geometry();
  const QRect placed = PlaceBeside(form.frameGeometry(), plotOnScreen, window.sizeHint() + frame,
                                   window.minimumSizeHint().expandedTo(window.minimumSize()) + frame,
                                   AvailableScreenOf(form), taken);
  window.resize(placed.size() - frame);
  window.move(placed.topLeft());
}

}  // namespace morvena
