/*
 * Shows the session's analysis as sentences, a table and plots, placed by hand for the width the
 * window has. The constructor makes the parts hidden and ends in Refresh, which copies the
 * session's answer into shown_, fills the parts and calls Arrange. Layout, meanings, tips and
 * copying read shown_, so it is replaced before the parts are filled. Arrange runs LayOut first to
 * measure, then to move the parts; a change of size comes back to it through Handle. Closing only
 * hides the window, so the parts keep their content until it is destroyed.
 */
#include "win/analysis_window.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "win/accessible_names.h"
#include "win/form1.h"
#include "win/image_surface.h"
#include "win/table_view.h"
#include "win/text_measure.h"
#include "win/wide_text.h"
#include "win/window_class.h"

namespace morvena::win {

namespace {

// Without WS_VISIBLE the window starts hidden.
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL;
// At 96 pixels per inch; scaled as the form is.
// The narrowest the table is, as wide as its two headings need and more.
constexpr int kMinimumTableWidth = 360;
// The smallest the window is worth opening at; the rest scrolls.
constexpr SIZE kSmallestWindow{260, 200};
constexpr int kMargin = 9;
constexpr int kSpacing = 6;

// The parts' identifiers; none is IDOK or IDCANCEL, which the dialog keys
// send for Enter and Escape.
enum TPartId : int { kStatusId = 100, kFiguresId, kMeaningId, kRemarksId, kNoPlotsId, kFirstPlotId = 110 };

const char* const kPlotNames[kAnalysisPlotCount] = {"the energy's drift", "the deviation", "the energy's shares",
                                                    "the modes' swings"};

// The buffer has one place more for the terminator. The length asked for first may be larger than
// the text turns out to be, so the string is cut to what was really copied, or to nothing on
// failure.
std::wstring TextOf(HWND window) {
  const int length = ::GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(std::max(::GetWindowTextW(window, text.data(), length + 1), 0)));
  return text;
}

// A text that has not changed is not set again, which spares the control a repaint.
void SetText(HWND window, const std::string& text) {
  const std::wstring wide = WideOf(text);
  if (TextOf(window) != wide) ::SetWindowTextW(window, wide.c_str());
}

}  // namespace

TAnalysisWindow::TAnalysisWindow(TForm1& form)
    : form_(form),
      font_(MessageFont()),
      plotSize_{form.Scale().Scaled(kAnalysisPlotSize.width), form.Scale().Scaled(kAnalysisPlotSize.height)} {
  const auto instance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(form.Handle(), GWLP_HINSTANCE));
  RegisterWindowClass(instance, kAnalysisClassName, RoutedProcedure<TAnalysisWindow>, ::GetSysColorBrush(COLOR_BTNFACE));
  // Not being a child window, it has the form as its owner: it stays above the form and is
  // destroyed with it.
  window_ = ::CreateWindowExW(0, kAnalysisClassName, kAnalysisCaption, kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, form.Handle(), nullptr, instance, this);
  if (window_ == nullptr) throw std::runtime_error("the analysis window could not be made");
  TellAssistiveTechnology(window_, "Analysis of the last computed run", "");

  // In the order a screen reader and the keys meet them.
  status_ = MakeText(kStatusId);
  figures_ = MakeTableView(window_, kFiguresId, {kFigureTableHeadings.begin(), kFigureTableHeadings.end()}, font_);
  TellAssistiveTechnology(figures_, "Figures of the run", "");
  meaning_ = MakeText(kMeaningId);
  remarks_ = MakeText(kRemarksId);
  for (int i = 0; i < kAnalysisPlotCount; ++i) {
    TPlotPart& plot = plots_[static_cast<std::size_t>(i)];
    plot.canvas = std::make_unique<TImageCanvas>(plotSize_.width, plotSize_.height);
    // Each plot takes three identifiers in a row, for caption, view and note: the first has 110 to
    // 112, the fourth 119 to 121.
    plot.caption = MakeText(kFirstPlotId + 3 * i);
    plot.view = ::CreateWindowExW(0, kImageClassName, L"", WS_CHILD, 0, 0, plotSize_.width, plotSize_.height, window_,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstPlotId + 3 * i + 1)), instance,
                                  nullptr);
    // The view is given a plain pointer to the canvas, which plots_ owns and which must outlast
    // the view.
    ShowCanvas(plot.view, plot.canvas.get());
    // This name holds only until the Refresh at the end of the constructor, which puts the plot's
    // caption in its place.
    TellAssistiveTechnology(plot.view, kPlotNames[i], "", ROLE_SYSTEM_CHART);
    plot.note = MakeText(kFirstPlotId + 3 * i + 2);
  }
  noPlots_ = MakeText(kNoPlotsId);
  Refresh();
}

TAnalysisWindow::~TAnalysisWindow() {
  // The children go with the window, and this runs before the members are destroyed, so the views
  // are gone before their canvases. Where the owner has already destroyed it, WM_NCDESTROY has
  // cleared window_ and nothing is left to do.
  if (window_ != nullptr) ::DestroyWindow(window_);
}

// Made with no size and hidden; LayOut places it and shows it once it has words.
HWND TAnalysisWindow::MakeText(int id) {
  const HWND text = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0, window_,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                      reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(window_, GWLP_HINSTANCE)), nullptr);
  ::SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  return text;
}

void TAnalysisWindow::Refresh() {
  shown_ = form_.Session().Analysis();
  SetText(status_, shown_.heading);
  std::vector<std::vector<std::string>> rows;
  for (const TFigure& figure : shown_.figures) rows.push_back({figure.name, figure.value});
  // Read before the table is filled anew, so that the row can be focused again afterwards.
  const int focused = FocusedRow(figures_);
  FillTableView(figures_, rows);
  // Both widths are taken from the filled table and kept for LayOut, so they must be measured
  // before Arrange.
  valuesWidth_ = ColumnWidth(figures_, 1);
  naturalTableWidth_ = std::max(form_.Scale().Scaled(kMinimumTableWidth), win::NaturalTableWidth(figures_));
  // The keys start at the row they were at, or at the first.
  FocusRow(figures_, focused);
  // The row is asked for again because the new table may not have the old one. A row outside the
  // figures clears the sentence.
  ShowMeaningOfRow(FocusedRow(figures_));
  SetText(remarks_, shown_.remarks);
  SetText(noPlots_, shown_.noPlots);
  for (int i = 0; i < kAnalysisPlotCount; ++i) {
    TPlotPart& plot = plots_[static_cast<std::size_t>(i)];
    const TAnalysisPlotContent& content = shown_.plots[static_cast<std::size_t>(i)];
    SetText(plot.caption, content.caption);
    SetText(plot.note, content.note);
    RetellAssistiveTechnology(plot.view, content.caption, content.description);
  }
  DrawPlots(shown_);
  Arrange();
}

// Leaves the table, the visible sentences and the layout as the last Refresh set them.
void TAnalysisWindow::RedrawPlots() {
  shown_ = form_.Session().Analysis();
  for (int i = 0; i < kAnalysisPlotCount; ++i) {
    const TAnalysisPlotContent& content = shown_.plots[static_cast<std::size_t>(i)];
    RetellAssistiveTechnology(Plot(static_cast<TAnalysisPlot>(i)).view, content.caption, content.description);
  }
  DrawPlots(shown_);
}

void TAnalysisWindow::DrawPlots(const TAnalysisContent& content) {
  for (int i = 0; i < kAnalysisPlotCount; ++i) {
    const auto which = static_cast<TAnalysisPlot>(i);
    // The font is measured only for a plot that has text to place.
    const bool drawn = content.plotsDrawn && content.plots[static_cast<std::size_t>(i)].note.empty();
    const TTextMetrics metrics = drawn ? PixelCanvasTextMetrics() : TTextMetrics{};
    // Called for a plot without anything to draw as well, then with empty metrics, so that its
    // canvas does not keep the picture of an earlier run.
    form_.Session().DrawAnalysisPlot(which, *Plot(which).canvas, plotSize_, metrics);
    ::InvalidateRect(Plot(which).view, nullptr, FALSE);
  }
}

void TAnalysisWindow::ShowMeaningOfRow(int row) {
  if (row < 0 || row >= static_cast<int>(shown_.figures.size())) {
    SetText(meaning_, "");
    return;
  }
  const TFigure& figure = shown_.figures[static_cast<std::size_t>(row)];
  SetText(meaning_, figure.name + ": " + figure.meaning);
}

void TAnalysisWindow::CopyChosenRows() {
  std::vector<TFigure> chosen;
  // The chosen rows are indices into shown_.figures, so the table must list the figures in that
  // order. The copied text comes from the figures, not from the table's cells.
  for (const std::size_t row : ChosenRows(figures_)) {
    if (row < shown_.figures.size()) chosen.push_back(shown_.figures[row]);
  }
  CopyTextToClipboard(window_, FigureRowsText(chosen));
}

int TAnalysisWindow::SideBySideWidth() const {
  const int margin = form_.Scale().Scaled(kMargin);
  const int spacing = form_.Scale().Scaled(kSpacing);
  // With margins of 9, a spacing of 6, a table of 400 and plots of 500 this is 9 + 500 + 12 + 500
  // + 9 = 1030. It equals the content width LayOut gives side by side.
  return margin + std::max(naturalTableWidth_, plotSize_.width) + 2 * spacing + plotSize_.width + margin;
}

SIZE TAnalysisWindow::LayOut(int width, bool apply) const {
  const int margin = form_.Scale().Scaled(kMargin);
  const int spacing = form_.Scale().Scaled(kSpacing);
  const bool sideBySide = width >= SideBySideWidth();
  const int natural = naturalTableWidth_;
  // The left column is never narrower than a plot. With plots 500 wide and margins of 9, a width
  // of 700 gives 682, while 400 gives 500 and the content has to scroll sideways.
  const int leftWidth = sideBySide ? std::max(natural, plotSize_.width) : std::max(width - 2 * margin, plotSize_.width);
  const bool hasFigures = !shown_.figures.empty();
  const bool hasPlots = shown_.noPlots.empty();
  // Parts are placed in the window, not in the content, so the scrolled distance is taken off.
  // Arrange therefore fits the scroller before it applies a layout.
  const POINT scrolled = scroller_.Position();

  // A part at (x, y) of the content, `w` x `h`; says how far down the next
  // one goes.
  const auto place = [&](HWND part, bool shown, int x, int y, int w, int h) {
    if (apply) {
      if (shown) {
        ::SetWindowPos(part, nullptr, x - scrolled.x, y - scrolled.y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
      }
      ::ShowWindow(part, shown ? SW_SHOWNA : SW_HIDE);
    }
    // A hidden part takes no room: one at 9 that is 20 high sends the next to 35 with a spacing of
    // 6, a hidden one leaves it at 9.
    return shown ? y + h + spacing : y;
  };
  const auto placeText = [&](HWND text, bool shown, int x, int y, int w) {
    // Measured from the control's own words, so a text must be set before the layout. One without
    // words is hidden.
    const std::wstring words = TextOf(text);
    return place(text, shown && !words.empty(), x, y, w, WrappedHeight(font_, words, w));
  };
  // A plot: its caption, then its picture or the sentence in its place.
  const auto placePlot = [&](std::size_t which, int x, int y) {
    const TPlotPart& plot = plots_[which];
    const bool drawn = shown_.plots[which].note.empty();
    y = placeText(plot.caption, hasPlots, x, y, plotSize_.width);
    y = place(plot.view, hasPlots && drawn, x, y, plotSize_.width, plotSize_.height);
    return placeText(plot.note, hasPlots && !drawn, x, y, plotSize_.width);
  };

  // The table as wide as its columns, the names' column taking what the
  // values leave: narrowed where the width is less; the values keep theirs.
  const int tableWidth = std::min(natural, leftWidth);
  if (apply && hasFigures) {
    // The borders on both sides are taken off as well: a table of 360 with edges of 2 and values
    // of 120 leaves 236 for the names. The column keeps at least one pixel.
    SetColumnWidth(figures_, 0, std::max(tableWidth - 2 * ::GetSystemMetrics(SM_CXEDGE) - valuesWidth_, 1));
  }
  int left = margin;
  left = placeText(status_, true, margin, left, leftWidth);
  left = place(figures_, hasFigures, margin, left, tableWidth, TableHeight(figures_));
  left = placeText(meaning_, hasFigures, margin, left, leftWidth);
  left = placeText(remarks_, true, margin, left, leftWidth);
  int right = margin;
  int contentWidth = width;
  if (sideBySide) {
    // The modes' swings below the table, so the window grows no taller.
    left = placePlot(static_cast<std::size_t>(TAnalysisPlot::kModeSwings), margin, left);
    const int x = margin + leftWidth + 2 * spacing;
    for (const TAnalysisPlot plot : {TAnalysisPlot::kEnergyDrift, TAnalysisPlot::kDeviation, TAnalysisPlot::kEnergyShares}) {
      right = placePlot(static_cast<std::size_t>(plot), x, right);
    }
    right = placeText(noPlots_, !hasPlots, x, right, plotSize_.width);
    contentWidth = x + plotSize_.width + margin;
  } else {
    for (std::size_t which = 0; which < plots_.size(); ++which) left = placePlot(which, margin, left);
    left = placeText(noPlots_, !hasPlots, margin, left, leftWidth);
    contentWidth = margin + std::max(leftWidth, tableWidth) + margin;
  }
  // The spacing after the last part gives way to the bottom margin, and the longer column decides
  // the height.
  return {contentWidth, std::max(left, right) - spacing + margin};
}

void TAnalysisWindow::Arrange() {
  // Showing or hiding a scroll bar changes the client area and sends WM_SIZE, which would start
  // this again from within.
  if (arranging_) return;
  arranging_ = true;
  RECT client{};
  ::GetClientRect(window_, &client);
  // Laid out for the width the window has without its vertical bar, once
  // the content's extent is known and the bars shown for it; the bars may
  // take width, and then the content is laid out again.
  for (int round = 0; round < 2; ++round) {
    const SIZE extent = LayOut(client.right, false);
    scroller_.SetExtent(extent);
    scroller_.Fit(window_);
    RECT now{};
    ::GetClientRect(window_, &now);
    // A client 800 wide that loses 17 to the vertical bar is measured again for 783; with the
    // width unchanged the first measure stands.
    if (now.right == client.right) break;
    client = now;
  }
  LayOut(client.right, true);
  ::InvalidateRect(window_, nullptr, TRUE);
  arranging_ = false;
}

SIZE TAnalysisWindow::PreferredSize() const {
  // Measures without moving anything, so the window on screen stays as it is.
  const SIZE content = LayOut(SideBySideWidth(), false);
  return OuterSizeOf(content);
}

SIZE TAnalysisWindow::MinimumSize() const {
  return {form_.Scale().Scaled(kSmallestWindow.cx), form_.Scale().Scaled(kSmallestWindow.cy)};
}

bool TAnalysisWindow::TakeMessage(MSG& message) {
  // Messages of other windows are left to the caller. One that is taken has already been
  // translated and dispatched and must not be dispatched again.
  if (message.hwnd != window_ && ::IsChild(window_, message.hwnd) == FALSE) return false;
  return ::IsDialogMessageW(window_, &message) != FALSE;
}

LRESULT TAnalysisWindow::OnNotify(LPARAM notification) {
  const auto* header = reinterpret_cast<const NMHDR*>(notification);
  if (header->hwndFrom != figures_) return 0;
  if (IsCopyKey(notification)) {
    CopyChosenRows();
  } else if (IsChooseAllKey(notification)) {
    ChooseAllRows(figures_);
  } else if (header->code == LVN_ITEMCHANGED) {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(notification);
    // The sentence follows the focused row, not the selection, which may cover many rows.
    if ((change->uNewState & LVIS_FOCUSED) != 0) ShowMeaningOfRow(change->iItem);
  } else if (header->code == LVN_GETINFOTIPW) {
    // Where the pointer rests on a figure: what it means.
    auto* tip = reinterpret_cast<NMLVGETINFOTIPW*>(notification);
    if (tip->iItem >= 0 && tip->iItem < static_cast<int>(shown_.figures.size()) && tip->cchTextMax > 0) {
      const std::wstring meaning = WideOf(shown_.figures[static_cast<std::size_t>(tip->iItem)].meaning);
      // One place is kept for the terminator, which copy does not write. With room for 5
      // characters, a meaning of 8 is cut to 4 and ended at index 4.
      const std::size_t room = static_cast<std::size_t>(tip->cchTextMax) - 1;
      const std::size_t length = meaning.copy(tip->pszText, room);
      tip->pszText[length] = L'\0';
    }
  }
  return 0;
}

LRESULT TAnalysisWindow::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // Escape, from the dialog keys.
      if (LOWORD(wParam) == IDCANCEL && lParam == 0) ::ShowWindow(window, SW_HIDE);
      return 0;
    case WM_CLOSE:
      // Closed, it is hidden, and opens again where the user left it.
      ::ShowWindow(window, SW_HIDE);
      return 0;
    case WM_NOTIFY:
      return OnNotify(lParam);
    case WM_SIZE:
      // Sizes that arrive while the window is still being created come before window_ and the
      // parts are set.
      if (window_ != nullptr) Arrange();
      return 0;
    case WM_GETMINMAXINFO: {
      KeepNoSmallerThan(lParam, MinimumSize());
      return 0;
    }
    case WM_ACTIVATE:
      // The keys go to the table where there is one.
      if (LOWORD(wParam) != WA_INACTIVE && ::IsWindowVisible(figures_) != FALSE) {
        ::SetFocus(figures_);
        // Returning here keeps the default handling from giving the focus to the window itself.
        return 0;
      }
      break;
    case WM_NCDESTROY:
      // Keeps the destructor from destroying the window a second time.
      window_ = nullptr;
      return 0;
    default:
      if (scroller_.TakeScrollMessage(window, message, wParam)) return 0;
      break;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace morvena::win
