#pragma once
// What the window tests share: opening the window as a user sees it, waiting
// for its boxes, and looking at the drawing surface.

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPoint>
#include <QTest>
#include <QTimer>

#include <cstddef>
#include <functional>
#include <utility>

#include "app/form1.h"
#include "canvas/image_canvas.h"

namespace morvena::testing {

// Shows the window and waits until it is the active one, as after start-up.
inline bool ShowActive(TForm1& form) {
  form.show();
  form.activateWindow();
  return QTest::qWaitForWindowActive(&form);
}

// The centre of a control in the window's own coordinates, where a click on
// the window lands on it.
inline QPoint CentreInWindow(const TForm1& form, const QWidget& control) {
  return control.mapTo(&form, control.rect().center());
}

// Puts the texts into the nine fields, as if typed.
inline void TypeInto(TForm1& form, const TFieldTexts& texts) {
  const auto fields = form.Fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    fields[i]->setText(QString::fromStdString(texts[i]));
  }
}

// The message box open over the application, if any.
inline QMessageBox* OpenMessageBox() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }

// Waits on the event loop, while the code under test runs a box's own event
// loop, for a message box to open and hands it to `answer`: it looks every
// 10 ms, `tries` times at most, and stops when `context` goes.
inline void WhenBoxOpens(QObject* context, std::function<void(QMessageBox&)> answer, int tries = 200) {
  QTimer::singleShot(10, context, [context, answer = std::move(answer), tries]() mutable {
    if (QMessageBox* box = OpenMessageBox()) {
      answer(*box);
    } else if (tries > 1) {
      WhenBoxOpens(context, std::move(answer), tries - 1);
    }
  });
}

inline bool SurfaceIsAllWhite(const TImageCanvas& canvas) {
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      if (canvas.PixelAt(x, y) != clWhite) {
        return false;
      }
    }
  }
  return true;
}

// Whether `color` is anywhere within `reach` pixels of `at` on the surface.
inline bool HasColorNear(const TImageCanvas& canvas, QPoint at, TColor color, int reach = 3) {
  for (int y = at.y() - reach; y <= at.y() + reach; ++y) {
    for (int x = at.x() - reach; x <= at.x() + reach; ++x) {
      if (x >= 0 && y >= 0 && x < canvas.Width() && y < canvas.Height() && canvas.PixelAt(x, y) == color) {
        return true;
      }
    }
  }
  return false;
}

// Where a run with the initial texts starts its two traces on the surface.
inline constexpr QPoint kRedTraceStart{20, 65};
inline constexpr QPoint kGreenTraceStart{20, 290};

}  // namespace morvena::testing
