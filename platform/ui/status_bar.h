#pragma once
// TStatusBar: a strip (aligned to the bottom by default) of text panels, left to right,
// each of its own width; the last one also takes what is left.
#include <memory>
#include <vector>

#include "ui/control.h"

class QPainter;
class TStatusBar;

class TStatusPanel {
 public:
  const AnsiString& Text() const { return text_; }
  void SetText(const AnsiString& text);
  int Width() const { return width_; }
  void SetWidth(int width);

 private:
  friend class TStatusBar;
  TStatusBar* bar_ = nullptr;
  AnsiString text_;
  int width_ = 50;
};

class TStatusBar : public TControl {
 public:
  explicit TStatusBar(TControl* parent);

  /// Appends a panel and returns it.
  TStatusPanel* AddPanel(int width, const AnsiString& text = AnsiString());
  int PanelCount() const { return static_cast<int>(panels_.size()); }
  /// Panel i; out of range, a scratch panel that shows nowhere (writes to it are lost).
  TStatusPanel* Panels(int i);

  /// Implementation.
  void PanelChanged();
  void PaintPanels(QPainter* painter);

 private:
  std::vector<std::unique_ptr<TStatusPanel>> panels_;
  TStatusPanel scratch_;
};
