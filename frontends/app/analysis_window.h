#pragma once
// The analysis window: a separate, non-modal window with the figures of the
// last computed run in a table (analysis/summary.h) and the meaning of the
// figure chosen in it, the sentences for its special cases, and four small
// plots over time (analysis_plot/), drawn on pixel canvases of its own: the
// energy's departure from the start energy, the deviation of both pendulums
// from the exact solution, each pendulum's own energy and the spring's, and
// each normal mode's own swing (with the exact ones under them while the
// main window shows the exact solution); a plot with nothing to draw has a
// sentence in its place, and so have all four where there is no run to
// show. What it says and draws is the session's (TWindowSession::Analysis);
// it follows every press of the main window's button while it exists.
// Escape closes it; in the table Ctrl+A and Ctrl+C copy the figures as text.
//
// Its content is laid out for the width it has, the table's numbers whole
// and nothing over anything else, in a scroll area that scrolls up and down
// only: the figures and the plots side by side where the width holds both
// (the size it opens at where the screen has room), else the plots below
// the figures, the table's names wrapped and the plots narrowed to the
// width. The plots are drawn in the screen's own pixels at any scale and
// size (analysis_plot_view.h).

#include <QString>
#include <QWidget>

#include <array>

#include "analysis_plot/analysis_plots.h"
#include "canvas/image_canvas.h"
#include "session/analysis_content.h"
#include "session/window_session.h"

class QLabel;
class QScrollArea;
class QTableWidget;

namespace morvena {

class TAnalysisPlotView;
class TForm1;

class TAnalysisWindow : public QWidget {
  Q_OBJECT

 public:
  // Shows what the form's session says of the analysis, and follows the
  // form's presses.
  explicit TAnalysisWindow(TForm1& form, QWidget* parent = nullptr);
  ~TAnalysisWindow() override;

  TAnalysisWindow(const TAnalysisWindow&) = delete;
  TAnalysisWindow& operator=(const TAnalysisWindow&) = delete;

  // Shows the session's analysis as it is now, after a press.
  void Refresh();
  // Draws the plots again, after the main window's exact solution was
  // switched on or off: the modes' swings follow it.
  void RedrawPlots();

  QLabel* Status() const { return status_; }
  QTableWidget* Figures() const { return figures_; }
  // The meaning of the figure current in the table.
  QLabel* Meaning() const { return meaning_; }
  QLabel* Remarks() const { return remarks_; }
  // What stands in place of all four plots where there are none.
  QLabel* NoPlotsNote() const { return noPlots_; }
  // One plot's view, caption and the sentence in its place.
  TAnalysisPlotView* PlotView(TAnalysisPlot which) const { return Plot(which).view; }
  QLabel* PlotCaption(TAnalysisPlot which) const { return Plot(which).caption; }
  QLabel* PlotNote(TAnalysisPlot which) const { return Plot(which).note; }
  QScrollArea* Scroller() const { return scroller_; }

  // The size that shows the whole content, the figures and the plots side
  // by side, and the smallest it is worth opening at (the rest scrolls).
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // Where the plots put their parts as last drawn; empty while there is no
  // run to show.
  const TDrawnPlot& EnergyDriftPlot() const { return energyDrift_.layout; }
  const TDrawnPlot& DeviationPlot() const { return deviation_.layout; }
  const TDrawnPlot& EnergySharesPlot() const { return energyShares_.layout; }
  const TDrawnPlot& ModeSwingsPlot() const { return modeSwings_.layout; }
  // Their pictures at kAnalysisPlotSize: white while there is no run to
  // show.
  const TImageCanvas& EnergyDriftPicture() const { return energyDrift_.canvas; }
  const TImageCanvas& DeviationPicture() const { return deviation_.canvas; }
  const TImageCanvas& EnergySharesPicture() const { return energyShares_.canvas; }
  const TImageCanvas& ModeSwingsPicture() const { return modeSwings_.canvas; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  static constexpr TSurfaceSize kPlotSize = kAnalysisPlotSize;

  // A plot's picture, where its parts went, the view that shows it, the
  // caption over it and the sentence in its place.
  struct TPlotPicture {
    TImageCanvas canvas{kPlotSize.width, kPlotSize.height};
    TDrawnPlot layout;
    TAnalysisPlotView* view = nullptr;
    QLabel* caption = nullptr;
    QLabel* note = nullptr;
  };
  TPlotPicture& Plot(TAnalysisPlot which);
  const TPlotPicture& Plot(TAnalysisPlot which) const;
  void MakePlotView(TPlotPicture& plot, const char* name);
  void DrawPlots(const TAnalysisContent& content);
  void DrawPlot(TPlotPicture& plot, TAnalysisPlot which, const TAnalysisContent& content);
  void ShowMeaningOfRow(int row);

  // Lays the content out for `width` and says how large it is then; moves
  // and sizes the parts only with `apply`.
  QSize LayOut(int width, bool apply) const;
  // The width that holds the figures and the plots side by side.
  int SideBySideWidth() const;
  // The table's width with every name and value whole.
  int NaturalTableWidth() const;
  // Lays the content out for the scroll area's width as it is now.
  void Arrange();

  const TWindowSession& session_;  // the form's
  QScrollArea* scroller_ = nullptr;
  QWidget* content_ = nullptr;
  QLabel* status_ = nullptr;
  QTableWidget* figures_ = nullptr;
  QLabel* meaning_ = nullptr;
  QLabel* remarks_ = nullptr;
  QLabel* noPlots_ = nullptr;

  TPlotPicture energyDrift_;
  TPlotPicture deviation_;
  TPlotPicture energyShares_;
  TPlotPicture modeSwings_;
};

}  // namespace morvena
