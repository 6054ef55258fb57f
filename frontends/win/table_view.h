#pragma once
// A table of texts in Windows' own list view, in its report view: the
// figures of the analysis and the glossary of Help. Rows are chosen whole;
// Ctrl+A chooses every row and Ctrl+C copies the chosen ones (the owner
// says as what). A row's tip, where the pointer rests on it, is its owner's
// to give.

#include "win/windows_api.h"

#include <string>
#include <string_view>
#include <vector>

namespace morvena::win {

// A list view of `headings` as its columns, a child of `parent` with the
// identifier `id`, in `font`, reached by Tab.
HWND MakeTableView(HWND parent, int id, const std::vector<std::string_view>& headings, HFONT font);

// Puts `rows` in the table, a text a column, in place of what it held; the
// columns as wide as their texts and headings.
void FillTableView(HWND table, const std::vector<std::vector<std::string>>& rows);

// The rows chosen now, in order; the focused one where none is chosen.
std::vector<std::size_t> ChosenRows(HWND table);
// The row with the keyboard's focus, or -1.
int FocusedRow(HWND table);
// Gives `row` the focus (and chooses it), or the first row where none has
// it, so that the keys start there.
void FocusRow(HWND table, int row);
void ChooseAllRows(HWND table);

// The width that shows every column whole, and the height that shows every
// row with the table `width` pixels across, frame and headings included.
int NaturalTableWidth(HWND table);
int TableHeight(HWND table);

// The table's column widths as they are now.
int ColumnWidth(HWND table, int column);
void SetColumnWidth(HWND table, int column, int width);

// A row's texts, as the table shows them.
std::string CellText(HWND table, int row, int column);
int RowCount(HWND table);

// Whether a notification from a table (WM_NOTIFY's NMHDR) is the key Ctrl+A
// or Ctrl+C pressed in it.
bool IsCopyKey(LPARAM notification);
bool IsChooseAllKey(LPARAM notification);

// Puts a text on the clipboard as Unicode text; false where the clipboard
// is not free.
bool CopyTextToClipboard(HWND owner, const std::string& text);

}  // namespace morvena::win
