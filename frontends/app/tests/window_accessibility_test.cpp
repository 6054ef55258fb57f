// What a screen reader finds in the window, read through Qt's accessibility
// interface the way an assistive technology reads it: the fields' names,
// descriptions and labels, the button, the heading, and the drawing surface
// with a description that follows every run and is announced each time.

#include <QAccessible>
#include <QApplication>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <vector>

#include "app/analysis_actions.h"
#include "app/analysis_plot_view.h"
#include "app/analysis_window.h"
#include "app/form1.h"
#include "app/image_view.h"
#include "app/motion_window.h"
#include "app/tests/window_test_main.h"
#include "app/tests/window_test_support.h"
#include "model/fault.h"

namespace morvena {

using namespace testing;  // the window tests' own helpers (window_test_support.h)
namespace {

struct TSentEvent {
  QObject* object;
  QAccessible::Event type;
};

// Every event the window sends to assistive technology, in order.
std::vector<TSentEvent>& SentEvents() {
  static std::vector<TSentEvent> events;
  return events;
}

void RecordEvent(QAccessibleEvent* event) { SentEvents().push_back({event->object(), event->type()}); }

qsizetype DescriptionChangesOf(const QObject* object) {
  return std::count_if(SentEvents().begin(), SentEvents().end(), [object](const TSentEvent& event) {
    return event.object == object && event.type == QAccessible::DescriptionChanged;
  });
}

QAccessibleInterface* Accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

QString DescriptionOf(QObject* object) { return Accessible(object)->text(QAccessible::Description); }

// The texts of the labels the tree gives for `object`.
QStringList LabelsOf(QObject* object) {
  QStringList labels;
  for (const auto& [label, relation] : Accessible(object)->relations(QAccessible::Label)) {
    labels << label->text(QAccessible::Name);
  }
  return labels;
}

}  // namespace

class TWindowAccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void EveryFieldIsNamedDescribedAndLabelledByItsCaption_data();
  void EveryFieldIsNamedDescribedAndLabelledByItsCaption();
  void ButtonIsNamedByItsCaptionAndTheHeadingDescribesTheWindow();
  void CaptionsGiveNoKeys();
  void SurfaceIsAChartWhoseDescriptionFollowsEveryRun();
  void CompanionWindowsReadTheirSentencesAndDescribeTheirCharts();
};

void TWindowAccessibilityTest::initTestCase() {
  // Qt sends events to assistive technology only once a screen reader has
  // asked for them; here the test stands in for one.
  QAccessible::installUpdateHandler(RecordEvent);
  QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
  QVERIFY(platform != nullptr);
  platform->setActive(true);
  QVERIFY(QAccessible::isActive());
}

void TWindowAccessibilityTest::init() { SentEvents().clear(); }

void TWindowAccessibilityTest::EveryFieldIsNamedDescribedAndLabelledByItsCaption_data() {
  QTest::addColumn<TField>("field");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("description");
  QTest::addColumn<QString>("caption");

  QTest::addRow("k") << TField::k << "k, N/m" << "spring constant, a whole number" << "k = ";
  QTest::addRow("m1") << TField::m1 << "m1, g" << "mass of the first pendulum, a whole number" << "m1 = ";
  QTest::addRow("m2") << TField::m2 << "m2, g" << "mass of the second pendulum, a whole number" << "m2 = ";
  QTest::addRow("l") << TField::l << "l, cm" << "length of both pendulums, a whole number" << "l = ";
  QTest::addRow("x1") << TField::x1 << "x1, cm" << "initial displacement of the first pendulum, a whole number"
                      << "x1 = ";
  QTest::addRow("v1") << TField::v1 << "v1, cm/s" << "initial velocity of the first pendulum, a whole number"
                      << "v1 = ";
  QTest::addRow("x2") << TField::x2 << "x2, cm" << "initial displacement of the second pendulum, a whole number"
                      << "x2 = ";
  QTest::addRow("v2") << TField::v2 << "v2, cm/s" << "initial velocity of the second pendulum, a whole number"
                      << "v2 = ";
  QTest::addRow("t") << TField::t << "t, ms" << "time step, a whole number" << "t = ";
}

void TWindowAccessibilityTest::EveryFieldIsNamedDescribedAndLabelledByItsCaption() {
  QFETCH(TField, field);
  QFETCH(QString, name);
  QFETCH(QString, description);
  QFETCH(QString, caption);

  TForm1 form;
  QLineEdit* edit = form.Fields()[static_cast<std::size_t>(field)];
  QAccessibleInterface* accessible = Accessible(edit);
  QVERIFY(accessible != nullptr);
  QCOMPARE(accessible->role(), QAccessible::EditableText);
  QCOMPARE(accessible->text(QAccessible::Name), name);
  QCOMPARE(accessible->text(QAccessible::Description), description);
  QCOMPARE(LabelsOf(edit), QStringList{caption});
}

void TWindowAccessibilityTest::ButtonIsNamedByItsCaptionAndTheHeadingDescribesTheWindow() {
  TForm1 form;
  QAccessibleInterface* button = Accessible(form.Button1);
  QCOMPARE(button->role(), QAccessible::Button);
  QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Rataj"));
  QCOMPARE(DescriptionOf(&form), QStringLiteral("Zudozavavi morvena"));
}

// A caption tied to its field would move the focus there on Alt and the
// caption's underlined letter; the captions have none, so the keys stay as
// they were.
void TWindowAccessibilityTest::CaptionsGiveNoKeys() {
  TForm1 form;
  QVERIFY(ShowActive(form));
  QSignalSpy completed(&form, &TForm1::RunCompleted);
  form.Button1->setFocus();
  for (const Qt::Key key : {Qt::Key_K, Qt::Key_L, Qt::Key_M, Qt::Key_X, Qt::Key_V, Qt::Key_T}) {
    QTest::keyClick(form.windowHandle(), key, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), form.Button1);
  }
  QCOMPARE(completed.count(), 0);
}

void TWindowAccessibilityTest::SurfaceIsAChartWhoseDescriptionFollowsEveryRun() {
  TForm1 form;
  QAccessibleInterface* surface = Accessible(form.Image1);
  QCOMPARE(surface->role(), QAccessible::Chart);
  QCOMPARE(surface->text(QAccessible::Name), QStringLiteral("plot"));
  QVERIFY(Accessible(form.Image1->parentWidget())->indexOfChild(surface) >= 0);  // reachable in the tree
  QCOMPARE(DescriptionOf(form.Image1), QStringLiteral("No run has been made yet."));
  SentEvents().clear();

  const QString defaultRun = QString::fromUtf8(
      "x1 and x2 over 100 steps of 100 ms; x1 from \u22124.9 to 5.1 cm, x2 from \u22124.9 to 5.1 cm; T = 20 s");
  form.Button1Click();
  QCOMPARE(DescriptionOf(form.Image1), defaultRun);
  QCOMPARE(DescriptionChangesOf(form.Image1), 1);

  form.Edit4->setText(QStringLiteral("0"));  // a length of 0 divides by zero
  QVERIFY_THROWS_EXCEPTION(TFloatingPointFault, form.Button1Click());
  QCOMPARE(DescriptionOf(form.Image1), QStringLiteral("The last run ended with a fault: Floating point division by zero."));
  QCOMPARE(DescriptionChangesOf(form.Image1), 2);

  // A run with the same figures as the one before is announced all the same.
  form.Edit4->setText(QStringLiteral("100"));
  form.Button1Click();
  form.Button1Click();
  QCOMPARE(DescriptionOf(form.Image1), defaultRun);
  QCOMPARE(DescriptionChangesOf(form.Image1), 4);
}

// The analysis's heading, table and sentences and the motion's note and
// speed are read as what they say, through a text interface too, and each
// plot is a chart described by what it shows and its range, following the
// presses.
void TWindowAccessibilityTest::CompanionWindowsReadTheirSentencesAndDescribeTheirCharts() {
  TForm1 form;
  InstallAnalysisActions(form);
  TMotionWindow* const motion = &InstallMotionWindow(form).Window();
  QVERIFY(ShowActive(form));
  form.Button1Click();
  for (QAction* action : form.PlotMenu()->actions()) {
    if (action->objectName() == QLatin1String("AnalysisAction")) action->trigger();
  }
  auto* analysis = form.findChild<TAnalysisWindow*>(QStringLiteral("AnalysisWindow"));
  QVERIFY(analysis != nullptr);
  const TAnalysisContent content = form.Session().Analysis();

  // A sentence: static text named by what it says, described by what it is,
  // its characters behind the text interface.
  const auto readsAs = [](QLabel* label, const QString& said, const QString& what) {
    QAccessibleInterface* accessible = Accessible(label);
    QCOMPARE(accessible->role(), QAccessible::StaticText);
    QCOMPARE(accessible->text(QAccessible::Name), said);
    QCOMPARE(accessible->text(QAccessible::Description), what);
    QAccessibleTextInterface* text = accessible->textInterface();
    QVERIFY(text != nullptr);
    QCOMPARE(text->characterCount(), static_cast<int>(said.size()));
    QCOMPARE(text->text(0, text->characterCount()), said);
  };
  readsAs(analysis->Status(), QString::fromStdString(content.heading), QStringLiteral("Run status"));
  readsAs(analysis->Meaning(), QString::fromStdString(content.figures[0].name + ": " + content.figures[0].meaning),
          QStringLiteral("What the chosen figure means"));
  // A figure's cell tells what it means.
  QAccessibleInterface* table = Accessible(analysis->Figures());
  QAccessibleTableInterface* cells = table->tableInterface();
  QVERIFY(cells != nullptr);
  QCOMPARE(cells->cellAt(0, 1)->text(QAccessible::Name), QString::fromStdString(content.figures[0].value));
  QCOMPARE(cells->cellAt(0, 0)->text(QAccessible::Description), QString::fromStdString(content.figures[0].meaning));

  for (int which = 0; which < kAnalysisPlotCount; ++which) {
    QAccessibleInterface* chart = Accessible(analysis->PlotView(static_cast<TAnalysisPlot>(which)));
    const TAnalysisPlotContent& plot = content.plots[static_cast<std::size_t>(which)];
    QCOMPARE(chart->role(), QAccessible::Chart);
    QCOMPARE(chart->text(QAccessible::Name), QString::fromStdString(plot.caption));
    QCOMPARE(chart->text(QAccessible::Description), QString::fromStdString(plot.description));
    QVERIFY2(plot.description.find(", t from 0") != std::string::npos, plot.description.c_str());
  }
  QCOMPARE(Accessible(analysis->PlotView(TAnalysisPlot::kEnergyDrift))->text(QAccessible::Description),
           QStringLiteral("The energy's departure from the start energy over time, t from 0.1 to 9.9 s: from "
                          "0.02397 to 6.687 %."));

  // They follow the presses: a fault names its cause, the note says what
  // plays, and the speed is read as shown.
  SentEvents().clear();
  form.Edit4->setText(QStringLiteral("0"));
  QVERIFY_THROWS_EXCEPTION(TFloatingPointFault, form.Button1Click());
  readsAs(analysis->Status(), QString::fromStdString(form.Session().Analysis().heading), QStringLiteral("Run status"));
  QVERIFY(Accessible(analysis->Status())->text(QAccessible::Name).endsWith(
      QStringLiteral("The length l is 0 cm: the period divides by it.")));
  QVERIFY(std::any_of(SentEvents().begin(), SentEvents().end(), [&analysis](const TSentEvent& event) {
    return event.object == analysis->Status() && event.type == QAccessible::NameChanged;
  }));
  readsAs(analysis->NoPlotsNote(), QString::fromStdString(form.Session().Analysis().noPlots),
          QStringLiteral("Why there are no plots"));
  readsAs(motion->Note(), motion->NoteText(), QStringLiteral("About the run shown"));
  QVERIFY(motion->NoteText().startsWith(QStringLiteral("The last press failed (Floating point division by zero)")));
  auto* speed = motion->findChild<QLabel*>(QStringLiteral("MotionSpeedShown"));
  QVERIFY(speed != nullptr);
  readsAs(speed, QString::fromUtf8("1\u00d7"), QStringLiteral("Speed shown"));
}

}  // namespace morvena

MORVENA_WINDOW_TEST("window_accessibility", morvena::TWindowAccessibilityTest)
#include "window_accessibility_test.moc"
