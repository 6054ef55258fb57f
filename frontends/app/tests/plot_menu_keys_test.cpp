// The menu key and Shift+F10 open the drawing surface's menu wherever the
// focus is in the window, as the display server sends them: for the menu key
// a request for the focused control's context menu first, then the key
// itself. A field's own edit menu stays on the right mouse button.

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <qpa/qwindowsysteminterface.h>

#include "app/form1.h"
#include "app/tests/window_test_main.h"
#include "app/tests/window_test_support.h"

namespace morvena {

using namespace testing;  // the window tests' own helpers (window_test_support.h)
namespace {

// The menu key as the X11 platform delivers it.
void PressMenuKey(QWindow* window, const QWidget& focused) {
  const QPoint at = focused.mapTo(focused.window(), focused.rect().center());
  QWindowSystemInterface::handleContextMenuEvent(window, false, at, window->mapToGlobal(at), Qt::NoModifier);
  QWindowSystemInterface::handleKeyEvent(window, QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier);
  QWindowSystemInterface::handleKeyEvent(window, QEvent::KeyRelease, Qt::Key_Menu, Qt::NoModifier);
  QCoreApplication::processEvents();
}

// Which popup menu opens within a moment, if any: the surface's, or another
// (a field's edit menu runs its own event loop until it is closed, so it is
// looked at and closed from a timer).
QString MenuOpenedBy(TForm1& form, const std::function<void()>& press) {
  QString opened = QStringLiteral("none");
  QTimer look;
  look.setSingleShot(true);
  QObject::connect(&look, &QTimer::timeout, [&] {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      opened = popup == form.PlotMenu() ? QStringLiteral("plot") : QStringLiteral("other");
      popup->close();
    }
  });
  look.start(200);
  press();
  for (int waited = 0; look.isActive() && waited < 2000; waited += 20) QTest::qWait(20);
  QTest::qWait(50);
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  return opened;
}

}  // namespace

class TPlotMenuKeysTest : public QObject {
  Q_OBJECT

 private slots:
  void BothKeysOpenTheSurfaceMenuEverywhere_data();
  void BothKeysOpenTheSurfaceMenuEverywhere();
  void TheRightButtonKeepsTheFieldsEditMenu();
};

void TPlotMenuKeysTest::BothKeysOpenTheSurfaceMenuEverywhere_data() {
  QTest::addColumn<QString>("key");
  QTest::addColumn<int>("control");  // index into the fields, 9 for the button
  for (const char* key : {"menu", "shift-f10"}) {
    for (const int control : {0, 3, 8, 9}) {
      QTest::addRow("%s on %s", key, control == 9 ? "the button" : qPrintable(QStringLiteral("field %1").arg(control)))
          << QString::fromLatin1(key) << control;
    }
  }
}

void TPlotMenuKeysTest::BothKeysOpenTheSurfaceMenuEverywhere() {
  QFETCH(QString, key);
  QFETCH(int, control);
  TForm1 form;
  form.PlotMenu()->addAction(QStringLiteral("Something"));
  QVERIFY(ShowActive(form));
  QWidget* focused = control == 9 ? static_cast<QWidget*>(form.Button1) : form.Fields()[static_cast<std::size_t>(control)];
  focused->setFocus(Qt::TabFocusReason);
  const QString fieldText = form.Edit1->text();

  const QString opened = MenuOpenedBy(form, [&] {
    if (key == QStringLiteral("menu")) {
      PressMenuKey(form.windowHandle(), *focused);
    } else {
      QTest::keyClick(form.windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
    }
  });
  QCOMPARE(opened, QStringLiteral("plot"));
  QCOMPARE(form.Edit1->text(), fieldText);
}

void TPlotMenuKeysTest::TheRightButtonKeepsTheFieldsEditMenu() {
  TForm1 form;
  form.PlotMenu()->addAction(QStringLiteral("Something"));
  QVERIFY(ShowActive(form));
  const QString opened = MenuOpenedBy(
      form, [&] { QTest::mouseClick(form.windowHandle(), Qt::RightButton, {}, CentreInWindow(form, *form.Edit5)); });
  QCOMPARE(opened, QStringLiteral("other"));
}

}  // namespace morvena

MORVENA_WINDOW_TEST("plot_menu_keys", morvena::TPlotMenuKeysTest)
#include "plot_menu_keys_test.moc"
