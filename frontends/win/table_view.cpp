/*
 * Wraps Windows' list view in free functions over its HWND, which keep no state of their own:
 * rows, selection, focus and widths all live in the control. MakeTableView creates the columns,
 * FillTableView then replaces the rows and sets the widths, and the measuring functions read what
 * that left, so they belong after a fill. The key tests and the clipboard function serve the
 * owner's WM_NOTIFY handling, which decides what text is copied.
 */
#include "win/table_view.h"

#include <commctrl.h>

#include <cstring>

#include "win/wide_text.h"

namespace morvena::win {

namespace {

// The high bit means held down, as of the message being handled.
bool ControlHeld() { return (::GetKeyState(VK_CONTROL) & 0x8000) != 0; }

// A key pressed in a table, without Ctrl or with it.
WORD KeyOf(LPARAM notification) {
  const auto* header = reinterpret_cast<const NMHDR*>(notification);
  // The code is checked before the cast, since only LVN_KEYDOWN carries a key. The 0 for other
  // notifications matches no letter.
  if (header->code != LVN_KEYDOWN) return 0;
  return reinterpret_cast<const NMLVKEYDOWN*>(notification)->wVKey;
}

}  // namespace

// The table is created without WS_VISIBLE and with a placeholder size, so the owner places and
// shows it.
HWND MakeTableView(HWND parent, int id, const std::vector<std::string_view>& headings, HFONT font) {
  const HWND table = ::CreateWindowExW(
      WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
      WS_CHILD | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER, 0, 0, 200, 100, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(parent, GWLP_HINSTANCE)),
      nullptr);
  ::SendMessageW(table, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  ListView_SetExtendedListViewStyle(table, LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP | LVS_EX_GRIDLINES);
  for (std::size_t i = 0; i < headings.size(); ++i) {
    // A writable copy, because pszText is not const; it has to outlive the message below.
    std::wstring heading = WideOf(headings[i]);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = heading.data();
    column.cx = 100;
    column.iSubItem = static_cast<int>(i);
    ::SendMessageW(table, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
  }
  return table;
}

// Redrawing is off while the rows change, so the table is painted once at the end. Each row needs
// at least one text, as its first column is what inserts it.
void FillTableView(HWND table, const std::vector<std::vector<std::string>>& rows) {
  ::SendMessageW(table, WM_SETREDRAW, FALSE, 0);
  ListView_DeleteAllItems(table);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (std::size_t column = 0; column < rows[row].size(); ++column) {
      std::wstring text = WideOf(rows[row][column]);
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = static_cast<int>(row);
      item.iSubItem = static_cast<int>(column);
      item.pszText = text.data();
      ::SendMessageW(table, column == 0 ? LVM_INSERTITEMW : LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
  }
  const int columns = Header_GetItemCount(ListView_GetHeader(table));
  // Fits the wider of heading and texts, so it must follow the filling.
  for (int column = 0; column < columns; ++column) ListView_SetColumnWidth(table, column, LVSCW_AUTOSIZE_USEHEADER);
  ::SendMessageW(table, WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(table, nullptr, TRUE);
}

std::vector<std::size_t> ChosenRows(HWND table) {
  std::vector<std::size_t> rows;
  // The search starts after the given row, so -1 includes row 0. With rows 1 and 3 chosen it gives
  // 1, 3, then -1, which ends the loop.
  for (int row = ListView_GetNextItem(table, -1, LVNI_SELECTED); row >= 0;
       row = ListView_GetNextItem(table, row, LVNI_SELECTED)) {
    rows.push_back(static_cast<std::size_t>(row));
  }
  if (rows.empty() && FocusedRow(table) >= 0) rows.push_back(static_cast<std::size_t>(FocusedRow(table)));
  return rows;
}

int FocusedRow(HWND table) { return ListView_GetNextItem(table, -1, LVNI_FOCUSED); }

void FocusRow(HWND table, int row) {
  if (RowCount(table) == 0) return;
  // With five rows, both -1 and 5 become row 0.
  if (row < 0 || row >= RowCount(table)) row = 0;
  ListView_SetItemState(table, row, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
}

// Index -1 applies the state to every row; the focus stays where it is.
void ChooseAllRows(HWND table) { ListView_SetItemState(table, -1, LVIS_SELECTED, LVIS_SELECTED); }

int NaturalTableWidth(HWND table) {
  int width = 2 * ::GetSystemMetrics(SM_CXEDGE);
  const int columns = Header_GetItemCount(ListView_GetHeader(table));
  for (int column = 0; column < columns; ++column) width += ListView_GetColumnWidth(table, column);
  return width;
}

int TableHeight(HWND table) {
  // The sunken frame of WS_EX_CLIENTEDGE, then the headings and the rows.
  const int frame = 2 * ::GetSystemMetrics(SM_CYEDGE);
  RECT heading{};
  ::GetWindowRect(ListView_GetHeader(table), &heading);
  // A row's height, measured on a row when there is one.
  int rowHeight = 0;
  RECT row{};
  if (RowCount(table) > 0 && ListView_GetItemRect(table, 0, &row, LVIR_BOUNDS) != FALSE) rowHeight = row.bottom - row.top;
  // A frame of 4, headings of 24 and five rows of 20 give 128 pixels; an empty table gives 28.
  return frame + (heading.bottom - heading.top) + RowCount(table) * rowHeight;
}

int ColumnWidth(HWND table, int column) { return ListView_GetColumnWidth(table, column); }

void SetColumnWidth(HWND table, int column, int width) { ListView_SetColumnWidth(table, column, width); }

std::string CellText(HWND table, int row, int column) {
  // Longer texts are cut to 2047 characters and the terminator.
  wchar_t text[2048] = {};
  ListView_GetItemText(table, row, column, text, 2048);
  return Utf8Of(text);
}

int RowCount(HWND table) { return ListView_GetItemCount(table); }

// Letter keys have their capital's code, with or without Shift.
bool IsCopyKey(LPARAM notification) { return KeyOf(notification) == 'C' && ControlHeld(); }

bool IsChooseAllKey(LPARAM notification) { return KeyOf(notification) == 'A' && ControlHeld(); }

bool CopyTextToClipboard(HWND owner, const std::string& text) {
  const std::wstring wide = WideOf(text);
  // The terminator is counted, as CF_UNICODETEXT needs it: "ab" takes 6 bytes.
  const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
  const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr) return false;
  std::memcpy(::GlobalLock(memory), wide.c_str(), bytes);
  ::GlobalUnlock(memory);
  // The memory is filled before the clipboard is opened, and a failed opening leaves the old
  // contents alone.
  if (::OpenClipboard(owner) == FALSE) {
    ::GlobalFree(memory);
    return false;
  }
  ::EmptyClipboard();
  const bool taken = ::SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  ::CloseClipboard();
  // Once taken, the memory belongs to the system and must not be freed here.
  if (!taken) ::GlobalFree(memory);
  return taken;
}

}  // namespace morvena::win
