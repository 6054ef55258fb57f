// The motion window on the default run, played by a clock the test drives: the
// first bob starts out and the second still, half a beat later the second
// swings wider; playing from the start on opening and after every completed
// run; pause, steps, speed and the keys; icons rather than symbol captions;
// repainting only while playing; following new runs; and the main window's
// picture left alone.

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QLabel>
#include <QSlider>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <variant>
#include <vector>

#include "app/form1.h"
#include "app/image_view.h"
#include "app/motion_painting.h"
#include "app/motion_window.h"
#include "app/tests/window_test_main.h"
#include "app/tests/window_test_support.h"
#include "model/fault.h"
#include "motion/motion_picture.h"
#include "motion/tests/driven_clock.h"

namespace morvena {

using namespace testing;  // the window tests' own helpers (window_test_support.h)
namespace {

// The default run: l = 1 m, m1 = m2 = 1 kg, k = 10 N/m, g = 10 m/s^2. Its two
// normal modes swing at sqrt(g/l) and sqrt(g/l + 2k/(l m)); the energy has
// gone over to the second pendulum after half a beat period, pi / (w_fast - w_slow).
constexpr double kG = 10.0;
const double kSlow = std::sqrt(kG / 1.0);
const double kFast = std::sqrt(kG / 1.0 + 2.0 * 10.0 / (1.0 * 1.0));
const double kHalfBeat = std::numbers::pi / (kFast - kSlow);
const double kSwingPeriod = 4.0 * std::numbers::pi / (kFast + kSlow);

struct TSwings {
  double first = 0.0;
  double second = 0.0;
};

// An open motion window on a form that has completed the default run.
class TMotionFixture {
 public:
  TMotionFixture() : motion(&InstallMotionWindow(form, std::make_unique<TDrivenClock>(now)).Window()) {}

  bool OpenFromTheMenu() {
    if (!ShowActive(form)) {
      return false;
    }
    form.Button1->click();
    for (QAction* action : form.PlotMenu()->actions()) {
      if (action->objectName() == QStringLiteral("MotionAction")) {
        action->trigger();
      }
    }
    return QTest::qWaitForWindowExposed(motion);
  }

  void Key(Qt::Key key) { QTest::keyClick(motion, key); }

  // The largest horizontal offsets of the bobs from their pivots while the
  // clock runs from `from` to `to`, looked at every 10 ms.
  TSwings SwingsBetween(double from, double to) {
    TSwings swings;
    for (now = from; now <= to; now += 0.01) {
      const TMotionFrame frame = *motion->FrameNow();
      const auto offset = [&frame](std::size_t i) {
        return std::abs(frame.pendulums[i].bobCentre.x - frame.pendulums[i].pivot.x);
      };
      swings.first = std::max(swings.first, offset(0));
      swings.second = std::max(swings.second, offset(1));
    }
    return swings;
  }

  double now = 1000.0;
  TForm1 form;
  TMotionWindow* motion;
};

QImage SurfaceOf(TForm1& form) {
  return form.Image1->grab().toImage();
}

// Counts the paint events a widget gets: the frames a motion window paints.
class TPaintCount final : public QObject {
 public:
  explicit TPaintCount(QWidget* widget) { widget->installEventFilter(this); }
  int frames = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++frames;
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

class TMotionWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void OpensFromTheSurfaceMenuByKeyboard();
  void IsMadeWhenFirstOpenedAndShowsWhatItWouldHaveFollowed();
  void DefaultRunStartsWithTheFirstBobOutAndTheSecondStill();
  void PlaysOnOpeningAndFromTheStartAfterEveryCompletedRun();
  void ExactMotionAndClosingAreOnTheKeyboard();
  void TransportButtonsShowIconsNotSymbolCaptions();
  void HalfABeatLaterTheSecondBobSwingsWider();
  void PauseStepAndSpeedDoWhatTheySay();
  void KeysActOnlyInTheMotionWindow();
  void RepaintsOnlyWhilePlayingAndShown();
  void FollowsEveryCompletedRunAndKeepsItThroughAFailedOne();
  void ExactMotionIsOfferedOnlyWhenTheRunHasIt();
  void EveryControlHasAnAccessibleName();
  void MainWindowPictureIsTheSameWithTheMotionWindowOpenOrClosed();
  void PaintsEveryShapeOfThePictureItIsGiven();
};

void TMotionWindowTest::OpensFromTheSurfaceMenuByKeyboard() {
  double now = 0.0;
  TForm1 form;
  TMotionWindow* motion = &InstallMotionWindow(form, std::make_unique<TDrivenClock>(now)).Window();
  QVERIFY(ShowActive(form));
  QVERIFY(!motion->isVisible());

  QTest::keyClick(form.windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
  QTRY_VERIFY(form.PlotMenu()->isVisible());
  QAction* const item = form.PlotMenu()->findChild<QAction*>(QStringLiteral("MotionAction"));
  QVERIFY(item != nullptr);
  QCOMPARE(item->text(), QStringLiteral("&Motion…"));
  form.PlotMenu()->setActiveAction(item);
  QTest::keyClick(form.PlotMenu(), Qt::Key_Return);
  QTRY_VERIFY(motion->isVisible());
  QVERIFY(!motion->isModal());
  QVERIFY(!motion->Run().has_value());  // nothing has run yet

  form.Button1->click();
  QCOMPARE(motion->Run(), form.LastCompletedRun());
}

// No motion window exists until the menu first opens one. Opened after a
// row of presses, it shows what a window made at the start would show after
// them: the last completed run, and the note after a press that failed
// since; and from then on it follows the presses as that one does.
void TMotionWindowTest::IsMadeWhenFirstOpenedAndShowsWhatItWouldHaveFollowed() {
  const auto press = [](TForm1& form, QLineEdit* field, const char* text) {
    field->setText(QString::fromLatin1(text));
    try {
      form.Button1Click();
    } catch (const TFloatingPointFault&) {
    }
  };
  // x2 = -5 completes; m1 = 0 divides by zero; m1 = 1000 completes again.
  const std::vector<std::vector<const char*>> rows = {{"-5"}, {"-5", "0"}, {"-5", "0", "1000"}, {"", "0"}};
  for (const std::vector<const char*>& row : rows) {
    double now = 0.0;
    TForm1 late;
    TMotionWindowHolder& holder = InstallMotionWindow(late, std::make_unique<TDrivenClock>(now));
    TForm1 early;
    TMotionWindow& madeEarly = InstallMotionWindow(early, std::make_unique<TDrivenClock>(now)).Window();
    for (TForm1* form : {&late, &early}) {
      for (std::size_t i = 0; i < row.size(); ++i) {
        if (row[i][0] != '\0') press(*form, i == 0 ? form->Edit7 : form->Edit2, row[i]);
      }
    }
    QVERIFY(holder.Made() == nullptr);
    QVERIFY(late.findChild<TMotionWindow*>() == nullptr);

    QVERIFY(ShowActive(late));
    for (QAction* action : late.PlotMenu()->actions()) {
      if (action->objectName() == QStringLiteral("MotionAction")) action->trigger();
    }
    TMotionWindow* const made = holder.Made();
    QVERIFY(made != nullptr);
    QCOMPARE(late.findChild<TMotionWindow*>(), made);
    QVERIFY(QTest::qWaitForWindowExposed(made));
    QCOMPARE(made->Run(), madeEarly.Run());
    // The note as said, whatever width each window cuts it short at.
    QCOMPARE(made->NoteText(), madeEarly.NoteText());
    QCOMPARE(made->Note()->isHidden(), madeEarly.Note()->isHidden());

    // Made, it follows the presses itself.
    press(late, late.Edit2, "0");
    press(early, early.Edit2, "0");
    QVERIFY(!made->Note()->text().isEmpty());
    QCOMPARE(made->NoteText(), madeEarly.NoteText());
    press(late, late.Edit2, "2000");
    press(early, early.Edit2, "2000");
    QCOMPARE(made->Run()->params.m1, 2.0);
    QCOMPARE(made->Run(), madeEarly.Run());
    QVERIFY(made->Note()->text().isEmpty());
  }
}

void TMotionWindowTest::DefaultRunStartsWithTheFirstBobOutAndTheSecondStill() {
  TMotionFixture fixture;
  QVERIFY(fixture.OpenFromTheMenu());

  const TMotionFrame frame = *fixture.motion->FrameNow();
  const TPendulumPose& red = frame.pendulums[0];
  const TPendulumPose& green = frame.pendulums[1];
  QCOMPARE(frame.timeText, std::string("t = 0.00 s"));
  QCOMPARE(frame.sampleText, std::string("n = 0"));
  // x1 = 5 cm to the right on a 1 m rod; x2 = 0.
  QCOMPARE(red.bobCentre.x - red.pivot.x, 0.05 * frame.pixelsPerMetre);
  QCOMPARE(green.angle, 0.0);
  QCOMPARE(green.bobCentre.x, green.pivot.x);

  // On the screen: the red bob's far right edge is red where a bob hanging
  // straight would not reach, and its left edge has left the pivot's left side.
  const QImage shown = fixture.motion->DrawingArea()->grab().toImage();
  const int y = static_cast<int>(red.bobCentre.y);
  const int reachRight = static_cast<int>(red.pivot.x + red.bobRadius + 2.0);
  const int formerLeft = static_cast<int>(red.pivot.x - red.bobRadius + 2.0);
  QCOMPARE(shown.pixelColor(reachRight, y), kFirstBobColor);
  QVERIFY(shown.pixelColor(formerLeft, y) != kFirstBobColor);
  QCOMPARE(shown.pixelColor(static_cast<int>(green.bobCentre.x), static_cast<int>(green.bobCentre.y)),
           kSecondBobColor);
}

void TMotionWindowTest::PlaysOnOpeningAndFromTheStartAfterEveryCompletedRun() {
  TMotionFixture fixture;
  QVERIFY(fixture.OpenFromTheMenu());
  TMotionWindow& motion = *fixture.motion;
  QVERIFY(motion.Playback().Playing());
  QVERIFY(motion.Repainting());
  QCOMPARE(motion.PlayButton()->text(), QStringLiteral("Pause"));
  fixture.now += 0.5;
  QCOMPARE(motion.ShownTime(), 0.5);

  // Paused by the user, it stays paused until the next run completes ...
  fixture.Key(Qt::Key_Space);
  fixture.now += 2.0;
  QCOMPARE(motion.ShownTime(), 0.5);
  // ... which plays from its start.
  fixture.form.Button1->click();
  QVERIFY(motion.Playback().Playing());
  QCOMPARE(motion.ShownTime(), 0.0);
  fixture.now += 0.3;
  QCOMPARE(motion.ShownTime(), 0.3);

  // A run that faults changes nothing.
  fixture.Key(Qt::Key_Space);
  fixture.form.Edit4->setText(QStringLiteral("0"));
  QVERIFY_THROWS_EXCEPTION(TFloatingPointFault, fixture.form.Button1Click());
  QVERIFY(!motion.Playback().Playing());
  QCOMPARE(motion.ShownTime(), 0.3);

  // Closed and opened again, it plays from the start.
  motion.close();
  fixture.now += 5.0;
  for (QAction* action : fixture.form.PlotMenu()->actions()) {
    if (action->objectName() == QStringLiteral("MotionAction")) action->trigger();
  }
  QVERIFY(QTest::qWaitForWindowExposed(&motion));
  QVERIFY(motion.Playback().Playing());
  QCOMPARE(motion.ShownTime(), 0.0);
}

void TMotionWindowTest::ExactMotionAndClosingAreOnTheKeyboard() {
  TMotionFixture fixture;
  QVERIFY(fixture.OpenFromTheMenu());
  QCheckBox& exact = *fixture.motion->ExactMotionBox();
  QVERIFY(exact.isEnabled());
  fixture.Key(Qt::Key_E);
  QVERIFY(exact.isChecked());
  fixture.Key(Qt::Key_E);
  QVERIFY(!exact.isChecked());
  QTest::keyClick(fixture.motion, Qt::Key_E, Qt::AltModifier);  // its mnemonic
  QTRY_VERIFY(exact.isChecked());

  // Where the run has no exact solution the key does nothing.
  fixture.motion->SetExactMotion({});
  fixture.Key(Qt::Key_E);
  QVERIFY(!exact.isChecked());

  fixture.Key(Qt::Key_Escape);
  QTRY_VERIFY(!fixture.motion->isVisible());
  QVERIFY(!fixture.motion->Repainting());
}

void TMotionWindowTest::TransportButtonsShowIconsNotSymbolCaptions() {
  TMotionFixture fixture;
  QVERIFY(fixture.OpenFromTheMenu());
  QList<QAbstractButton*> buttons;
  for (QAbstractButton* button : fixture.motion->findChildren<QAbstractButton*>()) {
    if (button != fixture.motion->ExactMotionBox()) buttons << button;
  }
  QCOMPARE(buttons.size(), 4);
  for (const QAbstractButton* button : buttons) {
    const QString name = button->accessibleName();
    QVERIFY2(!name.isEmpty(), qPrintable(button->toolTip()));
    // An icon the style draws, with some pixels in it.
    const QImage icon = button->icon().pixmap(16, 16).toImage();
    QVERIFY2(!icon.isNull(), qPrintable(name));
    bool drawn = false;
    for (int y = 0; y < icon.height() && !drawn; ++y) {
      for (int x = 0; x < icon.width() && !drawn; ++x) drawn = qAlpha(icon.pixel(x, y)) > 0;
    }
    QVERIFY2(drawn, qPrintable(name));
    // A caption, where there is one, is plain words: no symbol that a font
    // may lack.
    for (const QChar c : button->text()) {
      QVERIFY2(c.isLetter() || c.isSpace(), qPrintable(name + QStringLiteral(": ") + button->text()));
    }
  }
  // The play button's icon follows what a press will do.
  const QImage playing = fixture.motion->PlayButton()->icon().pixmap(16, 16).toImage();
  fixture.Key(Qt::Key_Space);
  QVERIFY(fixture.motion->PlayButton()->icon().pixmap(16, 16).toImage() != playing);
}

void TMotionWindowTest::HalfABeatLaterTheSecondBobSwingsWider() {
  TMotionFixture fixture;
  QVERIFY(fixture.OpenFromTheMenu());
  const double start = fixture.now;
  QVERIFY(fixture.motion->Playback().Playing());

  // The coupling is strong: a swing lasts about as long as the exchange, so
  // the swings are looked at over a quarter of one, at the start and centred
  // on half a beat.
  const double look = kSwingPeriod / 4.0;
  const TSwings atStart = fixture.SwingsBetween(start, start + look);
  const TSwings atHalfBeat = fixture.SwingsBetween(start + kHalfBeat - look / 2.0, start + kHalfBeat + look / 2.0);
  QVERIFY2(atStart.first > 2.0 * atStart.second,
           qPrintable(QStringLiteral("at the start: first %1 px, second %2 px").arg(atStart.first).arg(atStart.second)));
  QVERIFY2(atHalfBeat.second > 2.0 * atHalfBeat.first,
           qPrintable(QStringLiteral("at %1 s: first %2 px, second %3 px")
                          .arg(kHalfBeat)
                          .arg(atHalfBeat.first)
                          .arg(atHalfBeat.second)));
}

void TMotionWindowTest::PauseStepAndSpeedDoWhatTheySay() {
  TMotionFixture fixture;
  QVERIFY(fixture.OpenFromTheMenu());
  TMotionWindow& motion = *fixture.motion;
  const double start = fixture.now;

  fixture.now = start + 1.25;
  QCOMPARE(motion.ShownTime(), 1.25);
  QCOMPARE(motion.FrameNow()->sampleText, std::string("n = 12"));

  fixture.Key(Qt::Key_Space);  // pause
  QCOMPARE(motion.PlayButton()->text(), QStringLiteral("Play"));
  fixture.now = start + 30.0;
  QCOMPARE(motion.ShownTime(), 1.25);
  fixture.Key(Qt::Key_Right);
  QCOMPARE(motion.FrameNow()->timeText, std::string("t = 1.30 s"));
  fixture.Key(Qt::Key_Left);
  fixture.Key(Qt::Key_Left);
  QCOMPARE(motion.FrameNow()->timeText, std::string("t = 1.10 s"));
  QCOMPARE(motion.FrameNow()->sampleText, std::string("n = 11"));

  fixture.Key(Qt::Key_Plus);  // 2x
  QCOMPARE(motion.SpeedSlider()->value(), kNormalSpeedIndex + 1);
  motion.PlayButton()->click();
  QCOMPARE(motion.PlayButton()->text(), QStringLiteral("Pause"));
  fixture.Key(Qt::Key_Right);  // no step while playing
  fixture.now = start + 31.0;
  QCOMPARE(motion.ShownTime(), 3.1);

  motion.SpeedSlider()->setValue(0);  // 0.1x
  QCOMPARE(motion.Playback().Speed(), 0.1);
  fixture.now = start + 41.0;
  QCOMPARE(motion.ShownTime(), 4.1);
  fixture.Key(Qt::Key_Minus);  // stays at the slowest
  QCOMPARE(motion.SpeedSlider()->value(), 0);

  fixture.Key(Qt::Key_Home);
  QCOMPARE(motion.ShownTime(), 0.0);
  QVERIFY(motion.Playback().Playing());
  // Past the last sample it starts again.
  motion.SpeedSlider()->setValue(static_cast<int>(kPlaybackSpeeds.size()) - 1);  // 10x
  fixture.now += 1.05;
  QCOMPARE(motion.FrameNow()->timeText, std::string("t = 0.50 s"));
}

void TMotionWindowTest::KeysActOnlyInTheMotionWindow() {
  TMotionFixture fixture;
  QVERIFY(fixture.OpenFromTheMenu());
  fixture.form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&fixture.form));
  fixture.form.Edit5->setFocus();
  for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Right, Qt::Key_Plus}) {
    QTest::keyClick(fixture.form.windowHandle(), key);
  }
  fixture.now += 2.0;
  QVERIFY(fixture.motion->Playback().Playing());
  QCOMPARE(fixture.motion->ShownTime(), 2.0);
  QCOMPARE(fixture.motion->Playback().Speed(), 1.0);
}

void TMotionWindowTest::RepaintsOnlyWhilePlayingAndShown() {
  TMotionFixture fixture;
  QVERIFY(fixture.OpenFromTheMenu());
  TMotionWindow& motion = *fixture.motion;
  QVERIFY(motion.Repainting());
  fixture.Key(Qt::Key_Space);
  QVERIFY(!motion.Repainting());

  fixture.Key(Qt::Key_Space);
  motion.hide();
  QVERIFY(!motion.Repainting());
  motion.show();
  QVERIFY(motion.Repainting());
}

void TMotionWindowTest::FollowsEveryCompletedRunAndKeepsItThroughAFailedOne() {
  TMotionFixture fixture;
  QVERIFY(fixture.OpenFromTheMenu());
  TMotionWindow& motion = *fixture.motion;
  fixture.now += 3.0;

  fixture.form.Edit7->setText(QStringLiteral("-5"));  // x2: opposite phase
  fixture.form.Button1->click();
  QCOMPARE(motion.Run()->params.x2_0, -0.05);
  QCOMPARE(motion.ShownTime(), 0.0);
  QVERIFY(motion.Playback().Playing());
  const TMotionFrame frame = *motion.FrameNow();
  QCOMPARE(frame.pendulums[1].bobCentre.x - frame.pendulums[1].pivot.x, -0.05 * frame.pixelsPerMetre);

  fixture.form.Edit2->setText(QStringLiteral("0"));  // m1 = 0 divides by zero
  QVERIFY_THROWS_EXCEPTION(TFloatingPointFault, fixture.form.Button1Click());
  QCOMPARE(motion.Run()->params.x2_0, -0.05);
  QCOMPARE(motion.Run(), fixture.form.LastCompletedRun());
}

void TMotionWindowTest::ExactMotionIsOfferedOnlyWhenTheRunHasIt() {
  TMotionFixture fixture;
  QVERIFY(fixture.OpenFromTheMenu());
  TMotionWindow& motion = *fixture.motion;
  QCheckBox& exact = *motion.ExactMotionBox();
  const auto firstOffset = [&motion] {
    const TMotionFrame frame = *motion.FrameNow();
    return (frame.pendulums[0].bobCentre.x - frame.pendulums[0].pivot.x) / frame.pixelsPerMetre;
  };

  // The default run has an exact solution: offered, and off until asked for.
  QVERIFY(exact.isEnabled());
  QVERIFY(!exact.isChecked());
  const double start = fixture.now;
  fixture.now = start + kHalfBeat;
  const double sampled = firstOffset();
  exact.click();
  const double closedForm = 0.025 * (std::cos(kSlow * kHalfBeat) + std::cos(kFast * kHalfBeat));
  QVERIFY(std::abs(firstOffset() - closedForm) < 1e-9);
  QVERIFY(std::abs(sampled - closedForm) > 1e-4);  // the samples' phase has drifted by then

  // Without an exact solution the switch goes off and grey, and the samples play.
  motion.SetExactMotion({});
  QVERIFY(!exact.isEnabled());
  QVERIFY(!exact.isChecked());
  QCOMPARE(firstOffset(), sampled);

  // A stand-in solution that has the first pendulum 30 cm out at all times,
  // offered only for runs with x2 = 0.
  motion.SetExactMotion([](const TRunResult& run) -> std::optional<TDisplacementSource> {
    if (run.params.x2_0 != 0.0) {
      return std::nullopt;
    }
    return TDisplacementSource([](double) { return TDisplacements{0.3, 0.0}; });
  });
  QVERIFY(exact.isEnabled());
  exact.click();
  QCOMPARE(firstOffset(), 0.3);
  fixture.form.Edit7->setText(QStringLiteral("1"));
  fixture.form.Button1->click();
  QVERIFY(!exact.isEnabled());
  QVERIFY(!exact.isChecked());
  QCOMPARE(firstOffset(), 0.05);
}

void TMotionWindowTest::EveryControlHasAnAccessibleName() {
  TMotionFixture fixture;
  QVERIFY(fixture.OpenFromTheMenu());
  QList<QWidget*> controls{fixture.motion->DrawingArea(), fixture.motion->SpeedSlider()};
  for (QAbstractButton* button : fixture.motion->findChildren<QAbstractButton*>()) {
    controls << button;
  }
  QCOMPARE(controls.size(), 2 + 5);
  for (const QWidget* control : controls) {
    QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->metaObject()->className()));
  }
}

void TMotionWindowTest::MainWindowPictureIsTheSameWithTheMotionWindowOpenOrClosed() {
  TForm1 plain;
  QVERIFY(ShowActive(plain));
  plain.Button1->click();
  const QImage reference = SurfaceOf(plain);
  plain.close();

  TMotionFixture fixture;
  QVERIFY(fixture.OpenFromTheMenu());
  TPaintCount painted(fixture.motion->DrawingArea());
  fixture.now += 1.5;
  QTRY_VERIFY(painted.frames >= 3);  // a few frames of the motion
  QCOMPARE(SurfaceOf(fixture.form), reference);

  fixture.form.Button1->click();  // a run while it plays
  const int before = painted.frames;
  QTRY_VERIFY(painted.frames >= before + 3);
  QCOMPARE(SurfaceOf(fixture.form), reference);
  QVERIFY(!SurfaceIsAllWhite(*fixture.form.PlotCanvas));

  fixture.motion->close();
  QCOMPARE(SurfaceOf(fixture.form), reference);
}

}  // namespace morvena


namespace morvena {
namespace {

QImage Painted(const TMotionPicture& picture, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  PaintMotionPicture(painter, image.rect(), picture);
  return image;
}

QColor ColourOf(TPictureColour colour) { return {colour.red, colour.green, colour.blue}; }

}  // namespace

// The window paints the picture the session describes, the same one the page
// paints: each filled circle in its fill, each outline where the picture
// has one (the bobs darker at their edge than without it), and the
// background around them.
void TMotionWindowTest::PaintsEveryShapeOfThePictureItIsGiven() {
  const QSize size(600, 400);
  const TRunResult run = ComputeRun(InitialFieldTexts());
  const TMotionPicture picture = MotionPictureOf(ComputeMotionFrame(run.params, 0.0, {0.05, 0.0}, {600, 400}));
  const QImage shown = Painted(picture, size);
  QCOMPARE(shown.pixelColor(size.width() / 2, size.height() - 1), ColourOf(picture.background));

  TMotionPicture withoutOutlines = picture;
  int outlined = 0;
  for (TPictureShape& shape : withoutOutlines.shapes) {
    auto* circle = std::get_if<TCircle>(&shape);
    if (circle == nullptr) continue;
    if (circle->fill) {
      const QPoint centre(static_cast<int>(circle->centre.x), static_cast<int>(circle->centre.y));
      QCOMPARE(shown.pixelColor(centre), ColourOf(*circle->fill));
    }
    if (circle->fill && circle->outline) {
      circle->outline.reset();
      ++outlined;
    }
  }
  QCOMPARE(outlined, 2);  // both bobs of the default run
  const QImage plain = Painted(withoutOutlines, size);
  for (const TPendulumPose& pose : ComputeMotionFrame(run.params, 0.0, {0.05, 0.0}, {600, 400}).pendulums) {
    // Along the bob's lowest edge, where nothing else is drawn.
    const int x = static_cast<int>(pose.bobCentre.x);
    const int edge = static_cast<int>(std::lround(pose.bobCentre.y + pose.bobRadius));
    bool darker = false;
    for (int y = edge - 1; y <= edge; ++y) {
      darker = darker || shown.pixelColor(x, y).value() < plain.pixelColor(x, y).value();
    }
    QVERIFY2(darker, "a bob's edge is outlined");
  }
}

}  // namespace morvena

MORVENA_WINDOW_TEST("motion_window", morvena::TMotionWindowTest)
#include "motion_window_test.moc"
