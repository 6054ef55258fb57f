// The window from the keyboard: where the focus starts, the tab cycle, which
// fields select their text, and which keys start a run.

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "app/form1.h"
#include "app/image_view.h"
#include "app/tests/window_test_main.h"
#include "app/tests/window_test_support.h"

namespace morvena {

using namespace testing;  // the window tests' own helpers (window_test_support.h)

class TWindowKeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void FocusStartsInEdit1WithItsTextSelected();
  void TabCyclesThroughTheTenControls_data();
  void TabCyclesThroughTheTenControls();
  void FieldReachedByKeyboardSelectsItsText_data();
  void FieldReachedByKeyboardSelectsItsText();
  void ClickedFieldSelectsNothing();
  void KeysStartARunOnlyOnTheButton_data();
  void KeysStartARunOnlyOnTheButton();
  void PlotMenuOpensFromMouseAndKeyboard_data();
  void PlotMenuOpensFromMouseAndKeyboard();
};

void TWindowKeyboardTest::FocusStartsInEdit1WithItsTextSelected() {
  TForm1 form;
  QVERIFY(ShowActive(form));
  QCOMPARE(QApplication::focusWidget(), form.Edit1);
  QCOMPARE(form.Edit1->selectedText(), QStringLiteral("10"));
}

void TWindowKeyboardTest::TabCyclesThroughTheTenControls_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<QStringList>("visited");

  QTest::addRow("Tab") << int{Qt::Key_Tab} << int{Qt::NoModifier}
                       << QStringList{"Edit4", "Button1", "Edit5", "Edit6", "Edit7",
                                      "Edit8", "Edit9", "Edit2", "Edit3", "Edit1"};
  QTest::addRow("Shift+Tab") << int{Qt::Key_Backtab} << int{Qt::ShiftModifier}
                             << QStringList{"Edit3", "Edit2", "Edit9", "Edit8", "Edit7",
                                            "Edit6", "Edit5", "Button1", "Edit4", "Edit1"};
}

void TWindowKeyboardTest::TabCyclesThroughTheTenControls() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(QStringList, visited);

  TForm1 form;
  QVERIFY(ShowActive(form));
  QStringList seen;
  for (qsizetype i = 0; i < visited.size(); ++i) {
    QTest::keyClick(form.windowHandle(), static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
    seen << (QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->objectName() : QString());
  }
  QCOMPARE(seen, visited);
}

void TWindowKeyboardTest::FieldReachedByKeyboardSelectsItsText_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("selected");

  QTest::addRow("Tab from Edit1") << int{Qt::Key_Tab} << int{Qt::NoModifier} << "Edit4" << "100";
  QTest::addRow("Shift+Tab from Edit1") << int{Qt::Key_Backtab} << int{Qt::ShiftModifier} << "Edit3" << "1000";
}

void TWindowKeyboardTest::FieldReachedByKeyboardSelectsItsText() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(QString, field);
  QFETCH(QString, selected);

  TForm1 form;
  QVERIFY(ShowActive(form));
  QTest::keyClick(form.windowHandle(), static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
  const auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  QVERIFY(focused != nullptr);
  QCOMPARE(focused->objectName(), field);
  QCOMPARE(focused->selectedText(), selected);
}

void TWindowKeyboardTest::ClickedFieldSelectsNothing() {
  TForm1 form;
  QVERIFY(ShowActive(form));

  QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, CentreInWindow(form, *form.Edit5));
  QCOMPARE(QApplication::focusWidget(), form.Edit5);
  QCOMPARE(form.Edit5->selectedText(), QString());

  // Edit4 had its text selected by Tab before; a click into it leaves no selection.
  QTest::keyClick(form.windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
  QTest::keyClick(form.windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
  QCOMPARE(QApplication::focusWidget(), form.Edit4);
  QCOMPARE(form.Edit4->selectedText(), QStringLiteral("100"));
  QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, CentreInWindow(form, *form.Edit5));
  QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, CentreInWindow(form, *form.Edit4));
  QCOMPARE(QApplication::focusWidget(), form.Edit4);
  QCOMPARE(form.Edit4->selectedText(), QString());
}

void TWindowKeyboardTest::KeysStartARunOnlyOnTheButton_data() {
  QTest::addColumn<QString>("focused");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<bool>("runs");

  QTest::addRow("Return on the button") << "Button1" << int{Qt::Key_Return} << int{Qt::NoModifier} << true;
  QTest::addRow("keypad Enter on the button") << "Button1" << int{Qt::Key_Enter} << int{Qt::KeypadModifier} << true;
  QTest::addRow("Space on the button") << "Button1" << int{Qt::Key_Space} << int{Qt::NoModifier} << true;
  QTest::addRow("Escape on the button") << "Button1" << int{Qt::Key_Escape} << int{Qt::NoModifier} << false;
  QTest::addRow("Return in a field") << "Edit1" << int{Qt::Key_Return} << int{Qt::NoModifier} << false;
  QTest::addRow("keypad Enter in a field") << "Edit9" << int{Qt::Key_Enter} << int{Qt::KeypadModifier} << false;
  QTest::addRow("Escape in a field") << "Edit1" << int{Qt::Key_Escape} << int{Qt::NoModifier} << false;
}

void TWindowKeyboardTest::KeysStartARunOnlyOnTheButton() {
  QFETCH(QString, focused);
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(bool, runs);

  TForm1 form;
  QVERIFY(ShowActive(form));
  auto* control = form.findChild<QWidget*>(focused);
  control->setFocus(Qt::TabFocusReason);
  QSignalSpy presses(form.Button1, &QPushButton::clicked);

  QTest::keyClick(form.windowHandle(), static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));

  QCOMPARE(presses.count(), runs ? 1 : 0);
  QCOMPARE(SurfaceIsAllWhite(*form.PlotCanvas), !runs);
  QVERIFY(form.isVisible());
  QCOMPARE(QApplication::focusWidget(), control);
}

void TWindowKeyboardTest::PlotMenuOpensFromMouseAndKeyboard_data() {
  QTest::addColumn<QString>("route");
  QTest::addRow("right click on the surface") << "click";
  QTest::addRow("menu key in a field") << "menu";
  QTest::addRow("Shift+F10 on the button") << "shift-f10";
}

void TWindowKeyboardTest::PlotMenuOpensFromMouseAndKeyboard() {
  QFETCH(QString, route);
  TForm1 form;
  QVERIFY(ShowActive(form));
  QWidget* const focused = route == "shift-f10" ? static_cast<QWidget*>(form.Button1) : form.Edit5;
  focused->setFocus(Qt::TabFocusReason);

  // With nothing in it, the menu stays shut and the keys do nothing else.
  QTest::keyClick(form.windowHandle(), Qt::Key_Menu);
  QTest::keyClick(form.windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
  QVERIFY(!form.PlotMenu()->isVisible());

  form.PlotMenu()->addAction(QStringLiteral("Something"));
  if (route == "click") {
    QTest::mouseClick(form.windowHandle(), Qt::RightButton, {}, CentreInWindow(form, *form.Image1));
  } else if (route == "menu") {
    QTest::keyClick(form.windowHandle(), Qt::Key_Menu);
  } else {
    QTest::keyClick(form.windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
  }
  QTRY_VERIFY(form.PlotMenu()->isVisible());

  form.PlotMenu()->close();
  QCOMPARE(SurfaceIsAllWhite(*form.PlotCanvas), true);
  QCOMPARE(form.Edit5->text(), QStringLiteral("5"));
}

}  // namespace morvena

MORVENA_WINDOW_TEST("window_keyboard", morvena::TWindowKeyboardTest)
#include "window_keyboard_test.moc"
