#include "ui/string_grid.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <climits>

#include "ui/banded_scroll_bar.h"
#include "ui/qt_support.h"
#include "ui/wheel_rule.h"

class TGridWidget : public QAbstractScrollArea {
 public:
  TGridWidget(QWidget* parent, TStringGrid* grid) : QAbstractScrollArea(parent), grid_(grid) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(true);
    setVerticalScrollBar(new BandedScrollBar(Qt::Vertical));
    FollowWheelRule(this, WheelRole::kView);
    QObject::connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
                     [this](int v) { grid_->Scrolled(v, horizontalScrollBar()->value()); });
    QObject::connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
                     [this](int v) { grid_->Scrolled(verticalScrollBar()->value(), v); });
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(viewport());
    QRect d = e->rect();
    // QRect::right() is the last pixel inside, while TRect ends one past it: a rectangle 10 wide
    // at 0 has right() 9 and becomes Right 10.
    grid_->PaintCells(&p, {d.left(), d.top(), d.right() + 1, d.bottom() + 1});
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) {
      QPoint pos = e->position().toPoint();
      grid_->UserClicked(pos.x(), pos.y());
    }
  }
  void keyPressEvent(QKeyEvent* e) override {
    // These keys move the current cell; passed to the base class, the arrows and page keys would
    // move the scroll bars instead.
    switch (e->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
      case Qt::Key_Home:
      case Qt::Key_End:
        grid_->UserKey(e->key());
        break;
      default:
        QAbstractScrollArea::keyPressEvent(e);
    }
  }
  void resizeEvent(QResizeEvent* e) override {
    QAbstractScrollArea::resizeEvent(e);
    grid_->LayoutInside();
  }
  void focusInEvent(QFocusEvent* e) override {
    QAbstractScrollArea::focusInEvent(e);
    // The highlight and the dotted frame depend on hasFocus(), so a focus change needs a repaint.
    viewport()->update();
  }
  void focusOutEvent(QFocusEvent* e) override {
    QAbstractScrollArea::focusOutEvent(e);
    viewport()->update();
  }

 private:
  TStringGrid* grid_;
};

namespace {
// Cells() returns a reference, so its answer for a bad index must be an object that outlives the
// call.
const AnsiString kEmpty;

// Either bit reserves the room, so fixed and body cells keep the same spacing: with
// goFixedVertLine alone and width 1, body columns also lie 1 pixel apart, though PaintCells draws
// no line there.
int LineWidth(TGridOptions options, int width, int fixed_bit, int body_bit) {
  return (options & (fixed_bit | body_bit)) != 0 ? width : 0;
}

// Sums are 64-bit because many rows can pass the int range; far positions are held at its ends
// rather than wrapping to a false place in view.
int ToInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

// The rows (columns) in the order shown: the fixed ones, then those from the first
// scrolled one on; the ones scrolled away are skipped.
int FirstShown(int fixed, int first_scrolled) {
  return fixed > 0 ? 0 : first_scrolled;
}
// With 1 fixed row and first scrolled row 5 the order is 0, 5, 6. With no fixed rows the test
// never holds and this simply counts up.
int NextShown(int i, int fixed, int first_scrolled) {
  return i + 1 == fixed ? first_scrolled : i + 1;
}

// sums[i]: sizes and lines of the entries before i.
void BuildStarts(std::vector<std::int64_t>& sums, const std::vector<int>& sizes, int line) {
  sums.assign(sizes.size() + 1, 0);
  for (std::size_t i = 0; i < sizes.size(); ++i) sums[i + 1] = sums[i] + sizes[i] + line;
}
}  // namespace

TStringGrid::TStringGrid(TControl* parent) : TControl(parent) {
  InitColor(clWindow);
  grid_ = new TGridWidget(ParentWidget(parent), this);
  // The vectors must match the counts before the widget is attached and sized, because a resize
  // event leads to LayoutInside, which indexes them by those counts.
  Resize();
  Attach(grid_);
  SetBounds(0, 0, 320, 120);
  SetScrollBars(scroll_bars_);
  SetBorderStyle(border_style_);
}

// Fits storage and positions to the counts. Kept columns and rows hold their own sizes, new ones
// take the defaults, and texts beyond a smaller count are dropped. The clamps need each fixed
// count to be below its total, which the setters ensure. The current cell may move here without
// OnClick.
void TStringGrid::Resize() {
  cells_.resize(static_cast<size_t>(col_count_));
  for (auto& column : cells_) column.resize(static_cast<size_t>(row_count_));
  col_widths_.resize(static_cast<size_t>(col_count_), default_col_width_);
  row_heights_.resize(static_cast<size_t>(row_count_), default_row_height_);
  col_ = std::clamp(col_, fixed_cols_, col_count_ - 1);
  row_ = std::clamp(row_, fixed_rows_, row_count_ - 1);
  top_row_ = std::clamp(top_row_, fixed_rows_, row_count_ - 1);
  left_col_ = std::clamp(left_col_, fixed_cols_, col_count_ - 1);
  SizesChanged();
}

void TStringGrid::SizesChanged() {
  row_starts_.clear();
  col_starts_.clear();
}

std::int64_t TStringGrid::RowStart(int r) const {
  // The length shows only whether the sums were cleared or the count changed. A new height in an
  // existing row leaves it the same, so whoever changes a size must call SizesChanged. r itself is
  // not checked: it must be 0 to row_count_.
  if (row_starts_.size() != static_cast<size_t>(row_count_) + 1)
    BuildStarts(row_starts_, row_heights_,
                LineWidth(options_, grid_line_width_, goFixedHorzLine, goHorzLine));
  return row_starts_[static_cast<size_t>(r)];
}

std::int64_t TStringGrid::ColStart(int c) const {
  if (col_starts_.size() != static_cast<size_t>(col_count_) + 1)
    BuildStarts(col_starts_, col_widths_, LineWidth(options_, grid_line_width_, goFixedVertLine, goVertLine));
  return col_starts_[static_cast<size_t>(c)];
}

void TStringGrid::SetColCount(int count) {
  // At least one column stays outside the fixed part: with 1 fixed column, a count of 0 becomes 2.
  col_count_ = std::max({1, count, fixed_cols_ + 1});
  Resize();
  LayoutInside();
  Invalidate();
}

void TStringGrid::SetRowCount(int count) {
  row_count_ = std::max({1, count, fixed_rows_ + 1});
  Resize();
  LayoutInside();
  Invalidate();
}

void TStringGrid::SetFixedCols(int count) {
  fixed_cols_ = std::clamp(count, 0, col_count_ - 1);
  Resize();
  LayoutInside();
  Invalidate();
}

void TStringGrid::SetFixedRows(int count) {
  fixed_rows_ = std::clamp(count, 0, row_count_ - 1);
  Resize();
  LayoutInside();
  Invalidate();
}

void TStringGrid::SetFixedColor(TColor color) {
  fixed_color_ = color;
  Invalidate();
}

void TStringGrid::SetDefaultColWidth(int width) {
  default_col_width_ = std::max(0, width);
  // Widths set for single columns are overwritten too; columns added later get the new default in
  // Resize.
  std::fill(col_widths_.begin(), col_widths_.end(), default_col_width_);
  SizesChanged();
  LayoutInside();
  Invalidate();
}

void TStringGrid::SetDefaultRowHeight(int height) {
  default_row_height_ = std::max(0, height);
  std::fill(row_heights_.begin(), row_heights_.end(), default_row_height_);
  SizesChanged();
  LayoutInside();
  Invalidate();
}

int TStringGrid::ColWidths(int c) const {
  return c >= 0 && c < col_count_ ? col_widths_[static_cast<size_t>(c)] : 0;
}

void TStringGrid::SetColWidths(int c, int width) {
  if (c < 0 || c >= col_count_) return;
  col_widths_[static_cast<size_t>(c)] = std::max(0, width);
  SizesChanged();
  LayoutInside();
  Invalidate();
}

int TStringGrid::RowHeights(int r) const {
  return r >= 0 && r < row_count_ ? row_heights_[static_cast<size_t>(r)] : 0;
}

void TStringGrid::SetRowHeights(int r, int height) {
  if (r < 0 || r >= row_count_) return;
  row_heights_[static_cast<size_t>(r)] = std::max(0, height);
  SizesChanged();
  LayoutInside();
  Invalidate();
}

const AnsiString& TStringGrid::Cells(int c, int r) const {
  if (c < 0 || c >= col_count_ || r < 0 || r >= row_count_) return kEmpty;
  return cells_[static_cast<size_t>(c)][static_cast<size_t>(r)];
}

void TStringGrid::SetCells(int c, int r, const AnsiString& text) {
  if (c < 0 || c >= col_count_ || r < 0 || r >= row_count_) return;
  AnsiString& cell = cells_[static_cast<size_t>(c)][static_cast<size_t>(r)];
  if (cell == text) return;
  cell = text;
  // Only a cell in view needs painting again.
  const TRect rect = CellRect(c, r);
  const QWidget* view = grid_->viewport();
  // A cell scrolled away has an empty rectangle, but one past the right or bottom edge has a real
  // one, hence the comparison with the view size.
  if (rect.Width() > 0 && rect.Height() > 0 && rect.Left < view->width() && rect.Top < view->height())
    grid_->viewport()->update(rect.Left, rect.Top, rect.Width(), rect.Height());
}

void TStringGrid::SetCol(int c) {
  // Clamping comes before the comparison, so a request that ends on the current column neither
  // scrolls nor raises OnClick.
  c = std::clamp(c, fixed_cols_, col_count_ - 1);
  if (c != col_) MoveTo(c, row_, true);
}

void TStringGrid::SetRow(int r) {
  r = std::clamp(r, fixed_rows_, row_count_ - 1);
  if (r != row_) MoveTo(col_, r, true);
}

void TStringGrid::SetTopRow(int r) {
  top_row_ = std::clamp(r, fixed_rows_, row_count_ - 1);
  // This may lower top_row_ again so that the last rows fill the view; TopRow() can then be less
  // than r. The current cell stays where it is, even if out of view.
  UpdateScrollBars();
  Invalidate();
}

void TStringGrid::SetLeftCol(int c) {
  left_col_ = std::clamp(c, fixed_cols_, col_count_ - 1);
  UpdateScrollBars();
  Invalidate();
}

TRect TStringGrid::CellRect(int c, int r) const {
  if (c < 0 || c >= col_count_ || r < 0 || r >= row_count_) return {};
  if ((c >= fixed_cols_ && c < left_col_) || (r >= fixed_rows_ && r < top_row_)) return {};
  // The columns and rows scrolled away take no room.
  const std::int64_t x = ColStart(c) - (c >= fixed_cols_ ? ColStart(left_col_) - ColStart(fixed_cols_) : 0);
  const std::int64_t y = RowStart(r) - (r >= fixed_rows_ ? RowStart(top_row_) - RowStart(fixed_rows_) : 0);
  return {ToInt(x), ToInt(y), ToInt(x + ColWidths(c)), ToInt(y + RowHeights(r))};
}

bool TStringGrid::MouseToCell(int x, int y, int& c, int& r) const {
  const int vline = LineWidth(options_, grid_line_width_, goFixedVertLine, goVertLine);
  const int hline = LineWidth(options_, grid_line_width_, goFixedHorzLine, goHorzLine);
  const int first_col = FirstShown(fixed_cols_, left_col_);
  for (int j = FirstShown(fixed_rows_, top_row_); j < row_count_; j = NextShown(j, fixed_rows_, top_row_)) {
    if (CellRect(first_col, j).Top > y) break;  // this row and all after it lie below
    for (int i = first_col; i < col_count_; i = NextShown(i, fixed_cols_, left_col_)) {
      TRect cell = CellRect(i, j);
      if (cell.Left > x) break;
      // A hidden cell (size 0) is never hit, not even through the line beside it.
      if (cell.Width() <= 0 || cell.Height() <= 0) continue;
      // A point on the line right of or below a cell counts for that cell.
      if (x >= cell.Left && x < cell.Right + vline && y >= cell.Top && y < cell.Bottom + hline) {
        c = i;
        r = j;
        return true;
      }
    }
  }
  return false;
}

void TStringGrid::SetOptions(TGridOptions options) {
  options_ = options;
  SizesChanged();
  LayoutInside();
  Invalidate();
}

void TStringGrid::SetGridLineWidth(int width) {
  grid_line_width_ = std::max(0, width);
  SizesChanged();
  LayoutInside();
  Invalidate();
}

void TStringGrid::SetScrollBars(TScrollStyle style) {
  scroll_bars_ = style;
  LayoutInside();
}

void TStringGrid::SetBorderStyle(TBorderStyle style) {
  border_style_ = style;
  grid_->setFrameStyle(style == bsNone ? QFrame::NoFrame : (QFrame::StyledPanel | QFrame::Sunken));
  LayoutInside();  // the frame takes its room from the cells
}

void TStringGrid::SetFlat(bool flat) {
  flat_ = flat;
  Invalidate();
}

void TStringGrid::ApplyColor() {
  if (grid_ == nullptr) return;
  QPalette p = grid_->viewport()->palette();
  // PaintCells fills only cells, so the viewport's own background shows past the last row and
  // column and must have the grid's colour.
  p.setColor(QPalette::Window, ToQColor(Color()));
  p.setColor(QPalette::Base, ToQColor(Color()));
  grid_->viewport()->setPalette(p);
}

int TStringGrid::VisibleRows() const {
  const int hline = LineWidth(options_, grid_line_width_, goFixedHorzLine, goHorzLine);
  // Room for the scrollable rows; the line after the last row shown may fall outside.
  const std::int64_t room = std::int64_t{view_height_} + hline - RowStart(fixed_rows_);
  int n = 0;
  while (top_row_ + n < row_count_ && RowStart(top_row_ + n + 1) - RowStart(top_row_) <= room) ++n;
  return std::max(1, n);
}

int TStringGrid::VisibleCols() const {
  const int vline = LineWidth(options_, grid_line_width_, goFixedVertLine, goVertLine);
  const std::int64_t room = std::int64_t{view_width_} + vline - ColStart(fixed_cols_);
  int n = 0;
  while (left_col_ + n < col_count_ && ColStart(left_col_ + n + 1) - ColStart(left_col_) <= room) ++n;
  return std::max(1, n);
}

int TStringGrid::MaxTopRow(int extent) const {
  const int hline = LineWidth(options_, grid_line_width_, goFixedHorzLine, goHorzLine);
  const std::int64_t room = std::int64_t{extent} + hline - RowStart(fixed_rows_);
  int top = row_count_ - 1;
  while (top > fixed_rows_ && RowStart(row_count_) - RowStart(top - 1) <= room) --top;
  return top;
}

int TStringGrid::MaxLeftCol(int extent) const {
  const int vline = LineWidth(options_, grid_line_width_, goFixedVertLine, goVertLine);
  const std::int64_t room = std::int64_t{extent} + vline - ColStart(fixed_cols_);
  int left = col_count_ - 1;
  while (left > fixed_cols_ && ColStart(col_count_) - ColStart(left - 1) <= room) --left;
  return left;
}

void TStringGrid::UpdateScrollBars() {
  // Showing or hiding a bar resizes the view, which lays the grid out again: that is this.
  if (grid_ == nullptr || updating_bars_) return;
  updating_bars_ = true;
  QScrollBar* v = grid_->verticalScrollBar();
  QScrollBar* h = grid_->horizontalScrollBar();
  // The client area without bars (the bars lie inside the frame), and what each bar takes.
  const QRect inside = grid_->contentsRect();
  const int v_width = v->sizeHint().width();
  const int h_height = h->sizeHint().height();
  const bool may_v = scroll_bars_ == ssVertical || scroll_bars_ == ssBoth;
  const bool may_h = scroll_bars_ == ssHorizontal || scroll_bars_ == ssBoth;
  // A bar shows where the cells do not fit. Each bar shown leaves less room for the cells
  // in the other direction, so one bar can bring the other; this settles within three rounds.
  bool show_v = false;
  bool show_h = false;
  for (;;) {
    const bool need_h = may_h && MaxLeftCol(inside.width() - (show_v ? v_width : 0)) > fixed_cols_;
    const bool need_v = may_v && MaxTopRow(inside.height() - (need_h ? h_height : 0)) > fixed_rows_;
    if (need_h == show_h && need_v == show_v) break;
    show_h = need_h;
    show_v = need_v;
  }
  view_width_ = std::max(0, inside.width() - (show_v ? v_width : 0));
  view_height_ = std::max(0, inside.height() - (show_h ? h_height : 0));
  const int max_top = std::max(fixed_rows_, MaxTopRow(view_height_));
  const int max_left = std::max(fixed_cols_, MaxLeftCol(view_width_));
  top_row_ = std::clamp(top_row_, fixed_rows_, max_top);
  left_col_ = std::clamp(left_col_, fixed_cols_, max_left);
  {
    QSignalBlocker qv(v);
    QSignalBlocker qh(h);
    v->setRange(fixed_rows_, max_top);
    v->setPageStep(VisibleRows());
    v->setValue(top_row_);
    h->setRange(fixed_cols_, max_left);
    h->setPageStep(VisibleCols());
    h->setValue(left_col_);
  }
  // Shown or hidden here and now: the scroll area's own rule (as needed) would look at the
  // ranges only later, and not at all while their signals are blocked as above.
  const auto policy = [](bool on) { return on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff; };
  if (grid_->verticalScrollBarPolicy() != policy(show_v)) grid_->setVerticalScrollBarPolicy(policy(show_v));
  if (grid_->horizontalScrollBarPolicy() != policy(show_h))
    grid_->setHorizontalScrollBarPolicy(policy(show_h));
  updating_bars_ = false;
}

void TStringGrid::LayoutInside() {
  UpdateScrollBars();
}

// Follows the bars, which already hold these values, so they are not set again. The current cell
// does not move with the view.
void TStringGrid::Scrolled(int top_row, int left_col) {
  top_row_ = std::clamp(top_row, fixed_rows_, row_count_ - 1);
  left_col_ = std::clamp(left_col, fixed_cols_, col_count_ - 1);
  grid_->viewport()->update();
}

// Upwards, the row becomes the top one. Downwards, the top advances one row at a time, because
// heights differ and VisibleRows must be counted anew from each top: with 3 rows fitting, top 1
// and row 6, it stops at 4. The test top_row_ < row_ ends the loop for a row taller than the view.
void TStringGrid::ScrollIntoView() {
  if (row_ < top_row_) top_row_ = row_;
  while (row_ >= top_row_ + VisibleRows() && top_row_ < row_) ++top_row_;
  if (col_ < left_col_) left_col_ = col_;
  while (col_ >= left_col_ + VisibleCols() && left_col_ < col_) ++left_col_;
  UpdateScrollBars();
}

void TStringGrid::MoveTo(int c, int r, bool fire) {
  col_ = std::clamp(c, fixed_cols_, col_count_ - 1);
  row_ = std::clamp(r, fixed_rows_, row_count_ - 1);
  ScrollIntoView();
  grid_->viewport()->update();
  // Raised last, so a handler sees the new cell and scroll position and may itself move the cell
  // again.
  if (fire) Fire(OnClick, this);
}

void TStringGrid::UserClicked(int x, int y) {
  int c = 0;
  int r = 0;
  if (!Alive() || !MouseToCell(x, y, c, r)) return;
  // Fixed cells take no selection. A click on the current cell goes on to MoveTo and raises
  // OnClick again, unlike a key or SetCol that changes nothing.
  if (c < fixed_cols_ || r < fixed_rows_) return;
  MoveTo(c, r, true);
}

// Home and End change the row and keep the column. Steps may overshoot and are clamped afterwards:
// Up on row 1 below one fixed row gives 0, then 1 again, so nothing moves and OnClick stays
// silent.
void TStringGrid::UserKey(int key) {
  int c = col_;
  int r = row_;
  switch (key) {
    case Qt::Key_Up:
      --r;
      break;
    case Qt::Key_Down:
      ++r;
      break;
    case Qt::Key_Left:
      --c;
      break;
    case Qt::Key_Right:
      ++c;
      break;
    case Qt::Key_PageUp:
      r -= VisibleRows();
      break;
    case Qt::Key_PageDown:
      r += VisibleRows();
      break;
    case Qt::Key_Home:
      r = fixed_rows_;
      break;
    case Qt::Key_End:
      r = row_count_ - 1;
      break;
    default:
      return;
  }
  c = std::clamp(c, fixed_cols_, col_count_ - 1);
  r = std::clamp(r, fixed_rows_, row_count_ - 1);
  if (c != col_ || r != row_) MoveTo(c, r, true);
}

void TStringGrid::PaintCells(QPainter* painter, const TRect& dirty) {
  int vline = LineWidth(options_, grid_line_width_, goFixedVertLine, goVertLine);
  int hline = LineWidth(options_, grid_line_width_, goFixedHorzLine, goHorzLine);
  bool focused = grid_->hasFocus();
  QFont font = ToQFont(Font());
  QColor text_color = ToQColor(Font().Color());
  QColor fixed = ToQColor(fixed_color_);
  QColor body = ToQColor(Color());
  QColor highlight = ToQColor(clHighlight);
  QColor highlight_text = ToQColor(clHighlightText);
  int width = grid_->viewport()->width();
  int height = grid_->viewport()->height();
  // Calls `each` for the columns in view, fixed ones first. Only Left matters here, so any shown
  // row would serve for the rectangle.
  auto visible_cols = [&](auto&& each) {
    for (int i = FirstShown(fixed_cols_, left_col_); i < col_count_;
         i = NextShown(i, fixed_cols_, left_col_)) {
      TRect r0 = CellRect(i, FirstShown(fixed_rows_, top_row_));
      if (r0.Left >= width) break;
      each(i);
    }
  };
  // Lines first: the cells are drawn inside them, and the handlers draw over the cells.
  for (int j = FirstShown(fixed_rows_, top_row_); j < row_count_; j = NextShown(j, fixed_rows_, top_row_)) {
    TRect first = CellRect(FirstShown(fixed_cols_, left_col_), j);
    if (first.Top >= height) break;
    visible_cols([&](int i) {
      TRect cell = CellRect(i, j);
      bool is_fixed = i < fixed_cols_ || j < fixed_rows_;
      QColor line = is_fixed ? ToQColor(clGray) : ToQColor(clSilver);
      // LineWidth reserves room if either kind of line is on; this picks the bit for this cell's
      // own kind, so reserved room can stay undrawn.
      bool v = (options_ & (is_fixed ? goFixedVertLine : goVertLine)) != 0 && vline > 0;
      bool h = (options_ & (is_fixed ? goFixedHorzLine : goHorzLine)) != 0 && hline > 0;
      if (v) painter->fillRect(cell.Right, cell.Top, vline, cell.Height() + hline, line);
      if (h) painter->fillRect(cell.Left, cell.Bottom, cell.Width() + vline, hline, line);
    });
  }
  for (int j = FirstShown(fixed_rows_, top_row_); j < row_count_; j = NextShown(j, fixed_rows_, top_row_)) {
    TRect first = CellRect(FirstShown(fixed_cols_, left_col_), j);
    if (first.Top >= height) break;
    visible_cols([&](int i) {
      TRect cell = CellRect(i, j);
      // Right and Bottom lie outside a rectangle, so merely touching the dirty area does not
      // count. Cells skipped here, hidden ones included, raise no OnDrawCell.
      if (cell.Right <= dirty.Left || cell.Left >= dirty.Right || cell.Bottom <= dirty.Top ||
          cell.Top >= dirty.Bottom || cell.Width() <= 0 || cell.Height() <= 0)
        return;
      bool is_fixed = i < fixed_cols_ || j < fixed_rows_;
      bool selected = !is_fixed && j == row_ && ((options_ & goRowSelect) != 0 || i == col_);
      // With goRowSelect the whole row is selected but only the current cell has focus: it gets 1
      // + 2 = 3, its neighbours 1.
      TGridDrawState state = (is_fixed ? gdFixed : 0) | (selected ? gdSelected : 0) |
                             (selected && focused && i == col_ ? gdFocused : 0);
      // Without focus the selection is always highlighted. With focus it needs one of the two
      // options; otherwise the current cell keeps its body colour and gets the dotted frame below.
      bool lit = selected && (!focused || (options_ & (goDrawFocusSelected | goRowSelect)) != 0);
      QRect q(cell.Left, cell.Top, cell.Width(), cell.Height());
      QColor back = is_fixed ? fixed : (lit ? highlight : body);
      painter->fillRect(q, back);
      if (is_fixed && !flat_) {
        painter->setPen(ToQColor(clBtnHighlight));
        painter->drawLine(q.left(), q.top(), q.right(), q.top());
        painter->drawLine(q.left(), q.top(), q.left(), q.bottom());
        painter->setPen(ToQColor(clBtnShadow));
        painter->drawLine(q.left(), q.bottom(), q.right(), q.bottom());
        painter->drawLine(q.right(), q.top(), q.right(), q.bottom());
      }
      const AnsiString& text = cells_[static_cast<size_t>(i)][static_cast<size_t>(j)];
      if (!text.empty()) {
        painter->save();
        // Keeps long text out of the next cell; restore() lifts the clip again.
        painter->setClipRect(q);
        painter->setFont(font);
        painter->setPen(lit ? highlight_text : text_color);
        painter->drawText(QRect(q.left() + 2, q.top() + 2, q.width() - 2, q.height() - 2),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, ToQ(text));
        painter->restore();
      }
      if (selected && focused && i == col_ && !lit) {
        painter->save();
        painter->setPen(QPen(text_color, 1, Qt::DotLine));
        // A 1 pixel pen makes drawRect cover one pixel more than the rectangle's size, so it is
        // shrunk to stay inside the cell.
        painter->drawRect(q.adjusted(0, 0, -1, -1));
        painter->restore();
      }
      if (OnDrawCell && Alive()) {
        TFont cell_font = Font();
        canvas_.Begin(painter, cell_font, is_fixed ? fixed_color_ : (lit ? clHighlight : Color()));
        // The saved state keeps pens, fonts or clips set by a handler from reaching the next cell.
        // The canvas is bound to the painter only between Begin and End.
        painter->save();
        Fire(OnDrawCell, this, i, j, cell, state);
        painter->restore();
        canvas_.End();
      }
    });
  }
}
