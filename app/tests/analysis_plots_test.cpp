// The analysis window's plots: round axes whose labels stay short, time in
// seconds along x, and every label and title inside the picture, clear of the
// plotted area and of each other, for runs from the ordinary to the wild.

#include <QApplication>
#include <QFont>
#include <QTest>

#include <cstddef>
#include <string>
#include <vector>

#include "analysis/run_analysis.h"
#include "app/analysis_plots.h"
#include "app/plot_axis.h"
#include "run/run_pipeline.h"

Q_DECLARE_METATYPE(std::vector<std::string>)
Q_DECLARE_METATYPE(morvena::TFieldTexts)

namespace morvena {
namespace {

constexpr QSize kSize{340, 190};

TFieldTexts WithField(TField field, const char* text, TFieldTexts texts = InitialFieldTexts()) {
  texts[static_cast<std::size_t>(field)] = text;
  return texts;
}

// At rest, so that even the longest step of 2147483647 ms completes.
TFieldTexts LongestStepAtRest() { return WithField(TField::t, "2147483647", WithField(TField::x1, "0")); }

}  // namespace

class TAnalysisPlotsTest : public QObject {
  Q_OBJECT

 private slots:
  void AxesAreRoundAndCountInAPowerOfTenWhenLarge_data();
  void AxesAreRoundAndCountInAPowerOfTenWhenLarge();
  void LabelsFitInTheMarginsOfEveryPlot_data();
  void LabelsFitInTheMarginsOfEveryPlot();
  void TimeRunsInSeconds();
};

void TAnalysisPlotsTest::AxesAreRoundAndCountInAPowerOfTenWhenLarge_data() {
  QTest::addColumn<double>("low");
  QTest::addColumn<double>("high");
  QTest::addColumn<int>("ticks");
  QTest::addColumn<std::vector<std::string>>("labels");
  QTest::addColumn<int>("exponent");
  using L = std::vector<std::string>;
  QTest::addRow("ten seconds") << 0.0 << 9.9 << 6 << L{"0", "2", "4", "6", "8", "10"} << 0;
  QTest::addRow("per cent") << -6.687 << 6.687 << 5 << L{"-10", "-5", "0", "5", "10"} << 0;
  QTest::addRow("tenths") << -0.3 << 0.3 << 4 << L{"-0.4", "-0.2", "0", "0.2", "0.4"} << 0;
  QTest::addRow("a growing run's drift") << -3.2e15 << 3.2e15 << 4 << L{"-5", "0", "5"} << 15;
  QTest::addRow("a tiny deviation") << -4.1e-9 << 4.1e-9 << 4 << L{"-5", "0", "5"} << -9;
  QTest::addRow("the double range") << -1e300 << 1e300 << 3 << L{"-1", "0", "1"} << 300;
  QTest::addRow("nothing to span") << 0.0 << 0.0 << 3 << L{"-0.5", "0", "0.5"} << 0;
  QTest::addRow("negative time step") << -9.9 << 0.0 << 6 << L{"-10", "-8", "-6", "-4", "-2", "0"} << 0;
}

void TAnalysisPlotsTest::AxesAreRoundAndCountInAPowerOfTenWhenLarge() {
  QFETCH(double, low);
  QFETCH(double, high);
  QFETCH(int, ticks);
  QFETCH(std::vector<std::string>, labels);
  QFETCH(int, exponent);
  const TAxisScale axis = NiceAxis(low, high, ticks);
  QCOMPARE(axis.labels, labels);
  QCOMPARE(axis.exponent, exponent);
  QVERIFY(axis.low <= low && axis.high >= high);
}

void TAnalysisPlotsTest::LabelsFitInTheMarginsOfEveryPlot_data() {
  QTest::addColumn<TFieldTexts>("fields");
  QTest::addRow("initial values") << InitialFieldTexts();
  QTest::addRow("a step beyond the stable limit") << WithField(TField::t, "366");
  QTest::addRow("growth far beyond the stable limit") << WithField(TField::t, "1000");
  QTest::addRow("a step of 1 ms") << WithField(TField::t, "1");
  QTest::addRow("a negative step") << WithField(TField::t, "-100");
  QTest::addRow("no step") << WithField(TField::t, "0");
  QTest::addRow("the longest step") << LongestStepAtRest();
  QTest::addRow("a negative mass") << WithField(TField::m1, "-3000");
}

void TAnalysisPlotsTest::LabelsFitInTheMarginsOfEveryPlot() {
  QFETCH(TFieldTexts, fields);
  const TRunResult run = ComputeRun(fields);
  const TRunAnalysis analysis = AnalyseRun(run.params, run.simulation);
  const QFont font = QApplication::font();
  const std::vector<TDrawnPlot> plots{DrawEnergyDriftPlot(kSize, font, run, analysis),
                                      DrawDeviationPlot(kSize, font, run, analysis),
                                      DrawEnergySharesPlot(kSize, font, run)};
  const QRect picture(QPoint(0, 0), kSize);
  for (const TDrawnPlot& plot : plots) {
    QCOMPARE(plot.image.size(), kSize);
    QVERIFY(plot.area.width() > kSize.width() / 2 && plot.area.height() > kSize.height() / 3);
    QVERIFY2(plot.xTitle.startsWith(QStringLiteral("t, ")), qPrintable(plot.xTitle));
    for (std::size_t i = 0; i < plot.texts.size(); ++i) {
      const TPlotText& text = plot.texts[i];
      const QString what = plot.yTitle + QStringLiteral(": '") + text.text + '\'';
      QVERIFY2(picture.contains(text.rect), qPrintable(what + QStringLiteral(" leaves the picture")));
      QVERIFY2(!text.rect.intersects(plot.area), qPrintable(what + QStringLiteral(" runs into the plot")));
      for (std::size_t j = i + 1; j < plot.texts.size(); ++j) {
        QVERIFY2(!text.rect.intersects(plot.texts[j].rect),
                 qPrintable(what + QStringLiteral(" overlaps '") + plot.texts[j].text + '\''));
      }
    }
    for (const auto* labels : {&plot.xLabels, &plot.yLabels}) {
      for (const QString& label : *labels) QVERIFY2(label.size() <= 5, qPrintable(label));
    }
  }
}

void TAnalysisPlotsTest::TimeRunsInSeconds() {
  // 100 steps of 100 ms: ten seconds, the second pendulum's share largest
  // after half a beat period of 2.714 s.
  const TRunResult run = ComputeRun(InitialFieldTexts());
  const TRunAnalysis analysis = AnalyseRun(run.params, run.simulation);
  const TDrawnPlot deviation = DrawDeviationPlot(kSize, QApplication::font(), run, analysis);
  QCOMPARE(deviation.xTitle, QStringLiteral("t, s"));
  QCOMPARE(deviation.xLabels.front(), QStringLiteral("0"));
  QCOMPARE(deviation.xLabels.back(), QStringLiteral("10"));

  const TDrawnPlot shares = DrawEnergySharesPlot(kSize, QApplication::font(), run);
  QCOMPARE(shares.yTitle, QStringLiteral("energy, J"));
  QCOMPARE(shares.xLabels.back(), QStringLiteral("10"));

  // A step of 2147483647 ms: the axis counts in a power of ten of seconds.
  const TRunResult longest = ComputeRun(LongestStepAtRest());
  const TDrawnPlot wide = DrawEnergySharesPlot(kSize, QApplication::font(), longest);
  QCOMPARE(wide.xTitle, QStringLiteral("t, ×10^8 s"));
}

}  // namespace morvena

QTEST_MAIN(morvena::TAnalysisPlotsTest)
#include "analysis_plots_test.moc"
