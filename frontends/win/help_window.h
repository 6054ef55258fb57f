#pragma once
// Help for the analysis: a separate, non-modal window owned by the form with
// the glossary of its figures (analysis/summary.h: AnalysisGlossary), each
// term with its symbol, its unit and what it means, in a table (Windows'
// list view) with the whole meaning of the term chosen in it below. Opened
// with "Help…" from the surface's menu, made when first opened; the arrows
// choose a term, Escape closes it.

#include "win/windows_api.h"

namespace morvena::win {

class TForm1;

inline constexpr const wchar_t* kHelpClassName = L"THelpWindow";
inline constexpr const wchar_t* kHelpCaption = L"Help";

class THelpWindow {
 public:
  explicit THelpWindow(TForm1& form);
  ~THelpWindow();
  THelpWindow(const THelpWindow&) = delete;
  THelpWindow& operator=(const THelpWindow&) = delete;

  HWND Handle() const { return window_; }
  HWND Heading() const { return heading_; }
  HWND Glossary() const { return glossary_; }
  // The whole meaning of the term chosen.
  HWND Meaning() const { return meaning_; }

  SIZE PreferredSize() const;
  SIZE MinimumSize() const;
  bool TakeMessage(MSG& message);

  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void ShowMeaningOfRow(int row);
  void Arrange();
  int MeaningHeight() const;

  TForm1& form_;
  HFONT font_ = nullptr;  // the system's, not ours
  HWND window_ = nullptr;
  HWND heading_ = nullptr;
  HWND glossary_ = nullptr;
  HWND meaning_ = nullptr;
};

}  // namespace morvena::win
