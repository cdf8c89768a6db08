#pragma once
// BandedScrollBar: a scroll bar that looks exactly as the style draws it, painted in bands.
//
// The raster engine hands a fill of a hundred rows or more to a pool of threads and waits
// for them; a tall scroll bar's faces are such fills, several per paint, and handing them
// over costs far more than filling them. This one lets the style draw each band of rows
// on an image of its own (the style paints every pixel of a scroll bar), which the raster
// engine fills at once, and puts the bands together. While the pointer is over the bar or
// presses it, the bar paints as any scroll bar does (its hover and press states).
#include <QScrollBar>

class BandedScrollBar : public QScrollBar {
 public:
  /// Rows in one band: below the size at which fills go to other threads.
  static constexpr int kBandRows = 80;

  explicit BandedScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};
