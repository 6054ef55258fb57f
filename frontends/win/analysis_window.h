#pragma once
// The analysis window: a separate, non-modal window owned by the form with
// what the session says of the analysis (TWindowSession::Analysis): the
// sentence over it, the figures in a table (Windows' list view: each figure's
// plain name with its symbol, and its value with its unit) with what the
// figure chosen in it means below, the remarks, and the four plots over time
// drawn on pixel canvases of its own by the session and painted one to one,
// each under its caption, or a sentence in the place of one that has nothing
// to draw, or of all four. It follows every press while it exists.
//
// Keys: Tab reaches the table, whose arrows choose a figure; Ctrl+A chooses
// every row and Ctrl+C copies the chosen ones as text ("name<TAB>value" a
// line, under the headings); Escape closes the window. A screen reader reads
// every sentence as the static control it is, and each plot as a chart named
// by its caption and described in words.
//
// The content is laid out for the width the window has: the figures and the
// plots side by side where it holds both (the size it opens at where the
// screen has room), else one above the other; what does not fit scrolls.

#include "win/windows_api.h"

#include <array>
#include <memory>

#include "canvas/image_canvas.h"
#include "session/analysis_content.h"
#include "win/form_scrolling.h"

namespace morvena::win {

class TForm1;

inline constexpr const wchar_t* kAnalysisClassName = L"TAnalysisWindow";
inline constexpr const wchar_t* kAnalysisCaption = L"Analysis";

class TAnalysisWindow {
 public:
  // Made hidden, owned by the form's window, showing what the form's
  // session says now.
  explicit TAnalysisWindow(TForm1& form);
  ~TAnalysisWindow();
  TAnalysisWindow(const TAnalysisWindow&) = delete;
  TAnalysisWindow& operator=(const TAnalysisWindow&) = delete;

  HWND Handle() const { return window_; }

  // Shows what the session says of the analysis now, after a press.
  void Refresh();
  // Draws the plots again, after the exact solution was switched: the modes'
  // swings follow it.
  void RedrawPlots();

  // The outer size that shows all of the content with the figures and the
  // plots side by side, and the smallest the window is worth opening at.
  SIZE PreferredSize() const;
  SIZE MinimumSize() const;

  // The dialog keys of the window: Tab, the table's keys, Escape. True when
  // the message was taken.
  bool TakeMessage(MSG& message);

  // Its parts, for screen readers and tests.
  HWND Status() const { return status_; }
  HWND Figures() const { return figures_; }
  HWND Meaning() const { return meaning_; }
  HWND Remarks() const { return remarks_; }
  HWND NoPlotsNote() const { return noPlots_; }
  HWND PlotView(TAnalysisPlot which) const { return Plot(which).view; }
  HWND PlotCaption(TAnalysisPlot which) const { return Plot(which).caption; }
  HWND PlotNote(TAnalysisPlot which) const { return Plot(which).note; }
  // A plot's picture as last drawn: white while it shows no run.
  const TImageCanvas& PlotPicture(TAnalysisPlot which) const { return *Plot(which).canvas; }

  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  // A plot's picture, the view that shows it, the caption over it and the
  // sentence in its place.
  struct TPlotPart {
    std::unique_ptr<TImageCanvas> canvas;
    HWND view = nullptr;
    HWND caption = nullptr;
    HWND note = nullptr;
  };
  TPlotPart& Plot(TAnalysisPlot which) { return plots_[static_cast<std::size_t>(which)]; }
  const TPlotPart& Plot(TAnalysisPlot which) const { return plots_[static_cast<std::size_t>(which)]; }

  HWND MakeText(int id);
  void DrawPlots(const TAnalysisContent& content);
  void ShowMeaningOfRow(int row);
  void CopyChosenRows();
  LRESULT OnNotify(LPARAM notification);

  // Lays the content out for `width` and says how large it is then; moves
  // and sizes the parts only with `apply`.
  SIZE LayOut(int width, bool apply) const;
  int SideBySideWidth() const;
  // Lays the content out for the client area as it is now.
  void Arrange();

  TForm1& form_;
  HWND window_ = nullptr;
  HFONT font_ = nullptr;  // the system's, not ours
  TSurfaceSize plotSize_;
  HWND status_ = nullptr;
  HWND figures_ = nullptr;
  HWND meaning_ = nullptr;
  HWND remarks_ = nullptr;
  HWND noPlots_ = nullptr;
  std::array<TPlotPart, kAnalysisPlotCount> plots_;
  TAnalysisContent shown_;
  // The table's width with every name and value whole, and its values'.
  int naturalTableWidth_ = 0;
  int valuesWidth_ = 0;
  TFormScroller scroller_;
  bool arranging_ = false;
};

}  // namespace morvena::win
