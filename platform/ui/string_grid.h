#pragma once
// TStringGrid: a grid of text cells with fixed (header) rows at the top and fixed
// columns at the left, which stay in view when the grid scrolls. Cells are drawn with
// their text, then OnDrawCell runs for each cell drawn, on the grid's canvas.
// The current cell (Col, Row) always lies outside the fixed part.
#include <cstdint>
#include <functional>
#include <vector>

#include "ui/border_style.h"
#include "ui/canvas.h"
#include "ui/control.h"
#include "ui/scroll_style.h"

enum TGridDrawStateBits { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
/// A set of TGridDrawStateBits.
using TGridDrawState = int;

enum TGridOptionBits {
  goFixedVertLine = 1,
  goFixedHorzLine = 2,
  goVertLine = 4,
  goHorzLine = 8,
  goRowSelect = 16,
  goDrawFocusSelected = 32,
};
/// A set of TGridOptionBits.
using TGridOptions = int;

using TDrawCellEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State)>;

class TGridWidget;

class TStringGrid : public TControl {
 public:
  explicit TStringGrid(TControl* parent);

  int ColCount() const { return col_count_; }
  int RowCount() const { return row_count_; }
  /// Sets the column count (at least 1, more than FixedCols); texts of kept cells stay.
  void SetColCount(int count);
  /// Sets the row count (at least 1, more than FixedRows); texts of kept cells stay.
  void SetRowCount(int count);
  int FixedCols() const { return fixed_cols_; }
  int FixedRows() const { return fixed_rows_; }
  /// Fixed columns or rows, 0 to count - 1; the current cell moves out of them.
  void SetFixedCols(int count);
  void SetFixedRows(int count);
  TColor FixedColor() const { return fixed_color_; }
  void SetFixedColor(TColor color);

  int DefaultColWidth() const { return default_col_width_; }
  /// Sets every column's width (default 64).
  void SetDefaultColWidth(int width);
  int DefaultRowHeight() const { return default_row_height_; }
  /// Sets every row's height (default 24).
  void SetDefaultRowHeight(int height);
  /// Width of column c (0 when out of range).
  int ColWidths(int c) const;
  /// Ignored when c is out of range; below 0 counts as 0.
  void SetColWidths(int c, int width);
  int RowHeights(int r) const;
  void SetRowHeights(int r, int height);

  /// Text of cell (column c, row r); empty when out of range.
  const AnsiString& Cells(int c, int r) const;
  /// Sets a cell's text and repaints it; ignored when out of range.
  void SetCells(int c, int r, const AnsiString& text);

  int Col() const { return col_; }
  int Row() const { return row_; }
  /// Moves the current cell (held within the non-fixed cells) and scrolls it into view;
  /// OnClick runs when the cell changes, as when the user moves it.
  void SetCol(int c);
  void SetRow(int r);
  /// First scrollable row shown below the fixed rows.
  int TopRow() const { return top_row_; }
  void SetTopRow(int r);
  int LeftCol() const { return left_col_; }
  void SetLeftCol(int c);
  /// Rectangle of a cell in the grid's client coordinates (empty when not in view).
  TRect CellRect(int c, int r) const;
  /// The cell at a point of the client area, or false when none.
  bool MouseToCell(int x, int y, int& c, int& r) const;

  TGridOptions Options() const { return options_; }
  /// Default: all four line kinds.
  void SetOptions(TGridOptions options);
  int GridLineWidth() const { return grid_line_width_; }
  /// 0 draws no grid lines.
  void SetGridLineWidth(int width);
  TScrollStyle ScrollBars() const { return scroll_bars_; }
  /// The bars that may show (default ssBoth). Each shows only while the cells do not fit
  /// across (down) the client area, the room taken by the other bar counted; the line
  /// after the last cell may fall outside.
  void SetScrollBars(TScrollStyle style);
  TBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TBorderStyle style);
  /// Fixed cells drawn flat (no raised look).
  bool Flat() const { return flat_; }
  void SetFlat(bool flat);

  /// The canvas; it draws only while a cell is drawn (inside OnDrawCell).
  TCanvas* Canvas() { return &canvas_; }

  /// The user clicked a non-fixed cell or moved the current cell with a key, or the
  /// program moved the current cell.
  TNotifyEvent OnClick;
  /// A cell has been drawn (background and text); the handler may draw over it.
  TDrawCellEvent OnDrawCell;

  /// Implementation for the grid's widget.
  void PaintCells(QPainter* painter, const TRect& dirty);
  void UserClicked(int x, int y);
  void UserKey(int key);
  void Scrolled(int top_row, int left_col);
  void LayoutInside() override;

 protected:
  void ApplyColor() override;

 private:
  void Resize();
  void MoveTo(int c, int r, bool fire);
  void ScrollIntoView();
  /// Decides which bars show, sizes the view beside them, holds the top row and left
  /// column within the scroll range and sets the bars to them.
  void UpdateScrollBars();
  /// Scrollable rows (columns) that show in full from the top row (left column) on; at least 1.
  int VisibleRows() const;
  int VisibleCols() const;
  /// The highest top row (left column) with which the rows (columns) down to the last one
  /// fill a view `extent` pixels high (wide); the first scrollable one when all fit.
  int MaxTopRow(int extent) const;
  int MaxLeftCol(int extent) const;
  /// Where row r (column c) would start with nothing scrolled away: the sizes and lines of
  /// the rows (columns) before it. Kept as running sums, built again after a size change.
  std::int64_t RowStart(int r) const;
  std::int64_t ColStart(int c) const;
  /// Row heights, column widths, counts or lines changed: the running sums are stale.
  void SizesChanged();
  TGridWidget* grid_;
  int col_count_ = 5;
  int row_count_ = 5;
  int fixed_cols_ = 1;
  int fixed_rows_ = 1;
  TColor fixed_color_ = clBtnFace;
  int default_col_width_ = 64;
  int default_row_height_ = 24;
  std::vector<int> col_widths_;
  std::vector<int> row_heights_;
  std::vector<std::vector<AnsiString>> cells_;    // [column][row]
  mutable std::vector<std::int64_t> row_starts_;  // row_count_ + 1 sums; empty when stale
  mutable std::vector<std::int64_t> col_starts_;  // col_count_ + 1 sums; empty when stale
  int col_ = 1;
  int row_ = 1;
  int top_row_ = 1;
  int left_col_ = 1;
  TGridOptions options_ = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine;
  int grid_line_width_ = 1;
  TScrollStyle scroll_bars_ = ssBoth;
  int view_width_ = 0;  // the client area beside the bars that show
  int view_height_ = 0;
  bool updating_bars_ = false;
  TBorderStyle border_style_ = bsSingle;
  bool flat_ = false;
  TCanvas canvas_;
};
