/*
 * Shows the analysis glossary in a table, with the full meaning of the focused row in a text below
 * it. The constructor builds the window and its controls, focuses the first row and lays
 * everything out; after that Handle reacts to messages. A focus change in the table leads to
 * ShowMeaningOfRow and a new size leads to Arrange. Escape and the close button only hide the
 * window, so its controls and chosen row remain until it is destroyed.
 */
#include "win/help_window.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/summary.h"
#include "session/analysis_content.h"
#include "win/accessible_names.h"
#include "win/form1.h"
#include "win/table_view.h"
#include "win/text_measure.h"
#include "win/wide_text.h"
#include "win/window_class.h"

namespace morvena::win {

namespace {

// At 96 pixels per inch; scaled as the form is.
constexpr int kMargin = 9;
constexpr int kSpacing = 6;
// The meanings' column: about a line and a half of the window's text; the
// whole meaning of the chosen term stands below.
constexpr int kMeaningColumnWidth = 420;
constexpr int kOpeningRows = 14;
constexpr int kMeaningLines = 4;
constexpr SIZE kSmallestWindow{300, 240};

// Numbered from 100 to stay clear of IDCANCEL, which Handle takes as the Escape key.
enum TPartId : int { kHeadingId = 100, kGlossaryId, kMeaningId };

// Made with no size; Arrange gives each control its place.
HWND MakeText(HWND parent, int id, const std::string& text, HFONT font) {
  const HWND control = ::CreateWindowExW(0, L"STATIC", WideOf(text).c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                                         0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                         reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(parent, GWLP_HINSTANCE)),
                                         nullptr);
  ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

}  // namespace

THelpWindow::THelpWindow(TForm1& form) : form_(form), font_(MessageFont()) {
  const auto instance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(form.Handle(), GWLP_HINSTANCE));
  RegisterWindowClass(instance, kHelpClassName, RoutedProcedure<THelpWindow>, ::GetSysColorBrush(COLOR_BTNFACE));
  window_ = ::CreateWindowExW(0, kHelpClassName, kHelpCaption, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, form.Handle(), nullptr, instance, this);
  if (window_ == nullptr) throw std::runtime_error("the help window could not be made");
  heading_ = MakeText(window_, kHeadingId, GlossaryHeading(), font_);
  glossary_ = MakeTableView(window_, kGlossaryId, {kGlossaryHeadings.begin(), kGlossaryHeadings.end()}, font_);
  TellAssistiveTechnology(glossary_, "Glossary of the analysis", "");
  // Cells go in the order term, unit, meaning, which makes the meaning column 2 when its width is
  // set below.
  std::vector<std::vector<std::string>> rows;
  for (const TGlossaryEntry& entry : AnalysisGlossary()) rows.push_back({entry.term, entry.unit, entry.meaning});
  FillTableView(glossary_, rows);
  SetColumnWidth(glossary_, 2, form.Scale().Scaled(kMeaningColumnWidth));
  ::ShowWindow(glossary_, SW_SHOWNA);
  // Made last: WM_SIZE takes a non-null meaning_ as the sign that all the controls exist.
  meaning_ = MakeText(window_, kMeaningId, "", font_);
  FocusRow(glossary_, 0);
  // Called directly, so the first meaning does not depend on a notification from the table.
  ShowMeaningOfRow(0);
  Arrange();
}

THelpWindow::~THelpWindow() {
  // Windows destroys an owned window along with its owner; WM_NCDESTROY has then cleared window_
  // and nothing is left to destroy.
  if (window_ != nullptr) ::DestroyWindow(window_);
}

void THelpWindow::ShowMeaningOfRow(int row) {
  const std::vector<TGlossaryEntry>& entries = AnalysisGlossary();
  // Also covers a row of -1, which list view notifications use for no particular item.
  if (row < 0 || row >= static_cast<int>(entries.size())) {
    ::SetWindowTextW(meaning_, L"");
    return;
  }
  const TGlossaryEntry& entry = entries[static_cast<std::size_t>(row)];
  ::SetWindowTextW(meaning_, WideOf(entry.term + ": " + entry.meaning).c_str());
}

int THelpWindow::MeaningHeight() const { return kMeaningLines * LineHeight(font_); }

void THelpWindow::Arrange() {
  RECT client{};
  ::GetClientRect(window_, &client);
  const int margin = form_.Scale().Scaled(kMargin);
  const int spacing = form_.Scale().Scaled(kSpacing);
  const int width = std::max<int>(client.right - 2 * margin, 1);
  const int headingHeight = WrappedHeight(font_, WideOf(GlossaryHeading()), width);
  // The meaning is placed from the bottom and the heading from the top, and the table takes what
  // remains. With a client height of 400, margin 9, spacing 6, heading 20 and meaning 60, the
  // meaning starts at 331, the table at 35, and the table is 290 high.
  const int meaningTop = client.bottom - margin - MeaningHeight();
  const int tableTop = margin + headingHeight + spacing;
  const auto put = [](HWND control, int x, int y, int w, int h) {
    ::SetWindowPos(control, nullptr, x, y, w, std::max(h, 1), SWP_NOZORDER | SWP_NOACTIVATE);
  };
  put(heading_, margin, margin, width, headingHeight);
  put(glossary_, margin, tableTop, width, meaningTop - spacing - tableTop);
  put(meaning_, margin, meaningTop, width, MeaningHeight());
}

SIZE THelpWindow::PreferredSize() const {
  const int margin = form_.Scale().Scaled(kMargin);
  const int spacing = form_.Scale().Scaled(kSpacing);
  // Room for a vertical scroll bar, which would otherwise cover part of the last column.
  const int width = NaturalTableWidth(glossary_) + ::GetSystemMetrics(SM_CXVSCROLL);
  RECT row{};
  // The height of a row is read from row 0, so the table must be filled before this is called.
  ListView_GetItemRect(glossary_, 0, &row, LVIR_BOUNDS);
  const int height = margin + WrappedHeight(font_, WideOf(GlossaryHeading()), width) + spacing +
                     kOpeningRows * (row.bottom - row.top) + 2 * LineHeight(font_) +
                     spacing + MeaningHeight() + margin;
  return OuterSizeOf({width + 2 * margin, height});
}

SIZE THelpWindow::MinimumSize() const {
  // Returned as scaled, without the OuterSizeOf that PreferredSize applies to its client size.
  return {form_.Scale().Scaled(kSmallestWindow.cx), form_.Scale().Scaled(kSmallestWindow.cy)};
}

bool THelpWindow::TakeMessage(MSG& message) {
  if (message.hwnd != window_ && ::IsChild(window_, message.hwnd) == FALSE) return false;
  // Gives the window a dialog's keys, among them Escape, which arrives in Handle as WM_COMMAND
  // with IDCANCEL. After true the message has been processed and must not be dispatched again.
  return ::IsDialogMessageW(window_, &message) != FALSE;
}

LRESULT THelpWindow::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // lParam is 0 because no control here has the identifier IDCANCEL.
      if (LOWORD(wParam) == IDCANCEL && lParam == 0) ::ShowWindow(window, SW_HIDE);
      return 0;
    case WM_CLOSE:
      ::ShowWindow(window, SW_HIDE);
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->hwndFrom != glossary_) return 0;
      if (header->code == LVN_ITEMCHANGED) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        // Moving the focus reports two changes, one for the row that loses it and one for the row
        // that gains it; only the second has LVIS_FOCUSED in its new state.
        if ((change->uNewState & LVIS_FOCUSED) != 0) ShowMeaningOfRow(change->iItem);
      }
      return 0;
    }
    case WM_SIZE:
      // The first WM_SIZE can arrive inside CreateWindowExW, before there is anything to arrange.
      if (meaning_ != nullptr) Arrange();
      return 0;
    case WM_GETMINMAXINFO: {
      KeepNoSmallerThan(lParam, MinimumSize());
      return 0;
    }
    case WM_ACTIVATE:
      // Returns before the default handling, which would focus the window itself and leave the
      // arrow keys without the table.
      if (LOWORD(wParam) != WA_INACTIVE) {
        ::SetFocus(glossary_);
        return 0;
      }
      break;
    case WM_NCDESTROY:
      window_ = nullptr;
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace morvena::win
