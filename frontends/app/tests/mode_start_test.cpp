// "Start in mode 1" and "Start in mode 2" in the surface's context menu: they
// fill the fields from the mode's shape (run/mode_start.h), the press then
// swings in that mode alone, and they are disabled where there are no modes.

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolTip>

#include <cstring>

#include "app/form1.h"
#include "app/mode_start_actions.h"
#include "run/mode_start.h"
#include "app/tests/window_test_main.h"
#include "app/tests/window_test_support.h"
#include "session/press_words.h"
#include "run/tests/field_texts.h"

namespace morvena {

using namespace testing;  // the window tests' own helpers (window_test_support.h)
namespace {

QAction* ActionNamed(const TForm1& form, const char* objectName) {
  for (QAction* action : form.PlotMenu()->actions()) {
    if (action->objectName() == QLatin1String(objectName)) return action;
  }
  return nullptr;
}

// Opens the menu from the keyboard, as a user would, and closes it again:
// the items' states are those the user saw.
void OpenAndCloseMenu(TForm1& form) {
  QTest::keyClick(form.windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
  QTRY_VERIFY(form.PlotMenu()->isVisible());
  QTest::keyClick(form.PlotMenu(), Qt::Key_Escape);
  QTRY_VERIFY(!form.PlotMenu()->isVisible());
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

class TModeStartTest : public QObject {
  Q_OBJECT

 private slots:
  void StartInMode1ThenRatajSwingsBothPendulumsAsOneBitForBit();
  void BothItemsAreDisabledWhereThereAreNoModes();
  void AStartThatCannotBeInTheShapeSaysWhatItKeeps();
};

void TModeStartTest::StartInMode1ThenRatajSwingsBothPendulumsAsOneBitForBit() {
  TForm1 form;
  InstallModeStartActions(form);
  QVERIFY(ShowActive(form));
  QAction* const first = ActionNamed(form, "StartInMode1Action");
  QAction* const second = ActionNamed(form, "StartInMode2Action");
  QVERIFY(first != nullptr && second != nullptr);
  QCOMPARE(first->text(), QStringLiteral("Start in mode &1"));
  QCOMPARE(second->text(), QStringLiteral("Start in mode &2"));

  OpenAndCloseMenu(form);
  QVERIFY(first->isEnabled());
  first->trigger();
  QCOMPARE(form.Edit5->text(), QStringLiteral("5"));
  QCOMPARE(form.Edit7->text(), QStringLiteral("5"));
  QCOMPARE(form.Edit6->text(), QStringLiteral("0"));
  QCOMPARE(form.Edit8->text(), QStringLiteral("0"));
  // Nothing runs until the user presses the button.
  QVERIFY(!form.LastPress());
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  QVERIFY(form.LastCompletedRun());
  const TSimulation together = form.LastCompletedRun()->simulation;
  for (std::size_t n = 0; n < together.x1.size(); ++n) {
    QVERIFY2(SameBits(together.x1[n], together.x2[n]), qPrintable(QString::number(n)));
  }

  // Mode 2 keeps the larger displacement, its sign too, and stops the pendulums.
  form.Edit7->setText(QStringLiteral("-9"));
  form.Edit6->setText(QStringLiteral("4"));
  second->trigger();
  QCOMPARE(form.Edit5->text(), QStringLiteral("-9"));
  QCOMPARE(form.Edit7->text(), QStringLiteral("9"));
  QCOMPARE(form.Edit6->text(), QStringLiteral("0"));
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  const TSimulation against = form.LastCompletedRun()->simulation;
  for (std::size_t n = 0; n < against.x1.size(); ++n) QVERIFY(SameBits(against.x1[n], -against.x2[n]));
}

void TModeStartTest::BothItemsAreDisabledWhereThereAreNoModes() {
  TForm1 form;
  InstallModeStartActions(form);
  QVERIFY(ShowActive(form));
  QAction* const first = ActionNamed(form, "StartInMode1Action");
  QAction* const second = ActionNamed(form, "StartInMode2Action");
  for (const auto& [field, text] : {std::pair{TField::m2, "-1000"}, std::pair{TField::m1, "0"},
                                    std::pair{TField::l, "0"}}) {
    TypeInto(form, DefaultsWith(field, text));
    OpenAndCloseMenu(form);
    QVERIFY2(!first->isEnabled(), text);
    QVERIFY2(!second->isEnabled(), text);
    // Greyed, each says why where the pointer rests on it.
    const QString why = QString::fromStdString(NoModesToStartInReason(form.FieldTexts()));
    QVERIFY(why.startsWith(QStringLiteral("There are no modes to start in: ")));
    QCOMPARE(first->toolTip(), why);
    QCOMPARE(second->statusTip(), why);
  }
  QVERIFY(form.PlotMenu()->toolTipsVisible());
  // Typing masses that have modes again enables them at the next opening.
  TypeInto(form, InitialFieldTexts());
  OpenAndCloseMenu(form);
  QVERIFY(first->isEnabled() && second->isEnabled());
  QCOMPARE(first->statusTip(), QString());
}

void TModeStartTest::AStartThatCannotBeInTheShapeSaysWhatItKeeps() {
  TForm1 form;
  InstallModeStartActions(form);
  QVERIFY(ShowActive(form));
  QAction* const second = ActionNamed(form, "StartInMode2Action");

  // m1 = 500 g, m2 = 2000 g, l = 200 cm: (4, -1) is mode 2's shape exactly,
  // and nothing needs saying.
  TFieldTexts quarter = InitialFieldTexts();
  quarter[static_cast<std::size_t>(TField::m1)] = "500";
  quarter[static_cast<std::size_t>(TField::m2)] = "2000";
  quarter[static_cast<std::size_t>(TField::l)] = "200";
  TypeInto(form, quarter);
  second->trigger();
  QCOMPARE(form.Edit5->text(), QStringLiteral("4"));
  QCOMPARE(form.Edit7->text(), QStringLiteral("-1"));
  QVERIFY(!QToolTip::isVisible());

  // m2 = 1234 g needs 617 cm for the shape: the tip over the surface says
  // what the rounded start keeps, in the core's words.
  TFieldTexts unshaped = DefaultsWith(TField::m2, "1234");
  unshaped[static_cast<std::size_t>(TField::x1)] = "7";
  TypeInto(form, unshaped);
  const std::string note = StartInMode(form.FieldTexts(), 1)->note;
  QVERIFY(!note.empty());
  second->trigger();
  QCOMPARE(form.Edit7->text(), QStringLiteral("-6"));
  QTRY_VERIFY(QToolTip::isVisible());
  QCOMPARE(QToolTip::text(), QString::fromStdString(note));
}

}  // namespace morvena

MORVENA_WINDOW_TEST("mode_start", morvena::TModeStartTest)

#include "mode_start_test.moc"
