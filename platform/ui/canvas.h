#pragma once
// TCanvas: drawing on a control while it paints (inside OnPaint or OnDrawCell).
// Outside a paint the drawing calls do nothing.
#include "rtl/ansi_string.h"
#include "ui/color.h"
#include "ui/font.h"
#include "ui/geometry.h"

class QPainter;
class TImageList;

enum TPenStyle { psSolid, psDash, psDot, psClear };
enum TBrushStyle { bsSolid, bsClear };

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
  TPenStyle Style = psSolid;
};

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = bsSolid;
};

class TCanvas {
 public:
  TCanvas() = default;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TPen& Pen() { return pen_; }
  TBrush& Brush() { return brush_; }
  TFont& Font() { return font_; }
  TPoint PenPos() const { return pen_pos_; }

  void MoveTo(int x, int y);
  /// A line with the pen from the pen position to (x, y), that point not drawn; the pen
  /// position becomes (x, y).
  void LineTo(int x, int y);
  /// Text with the canvas font, its top left corner at (x, y); the background stays.
  void TextOut(int x, int y, const AnsiString& text);
  /// Text clipped to r, its top left corner at (x, y).
  void TextRect(const TRect& r, int x, int y, const AnsiString& text);
  int TextWidth(const AnsiString& text) const;
  int TextHeight(const AnsiString& text) const;
  /// Fills r with the brush (nothing for bsClear).
  void FillRect(const TRect& r);
  /// Outline with the pen, inside filled with the brush.
  void Rectangle(int left, int top, int right, int bottom);
  void Ellipse(int left, int top, int right, int bottom);
  /// Picture `index` of an image list at (x, y); the same as images->Draw(this, ...).
  void Draw(int x, int y, const TImageList* images, int index, bool enabled = true);

  /// For the layer: whether a paint is running, and the painter of that paint.
  bool Painting() const { return painter_ != nullptr; }
  QPainter* Painter() const { return painter_; }
  /// For the layer: starts a paint on painter with the control's font and colours.
  void Begin(QPainter* painter, const TFont& font, TColor brush);
  void End();

 private:
  QPainter* painter_ = nullptr;
  TPen pen_;
  TBrush brush_;
  TFont font_;
  TPoint pen_pos_;
};
