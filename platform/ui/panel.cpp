/*
 * Draws a panel from its stored caption and bevels and reserves the bevels' room in the client
 * area. Each setter stores its value and calls Changed, which realigns the child controls and asks
 * for a repaint; the widget then reads the values back from the panel while painting.
 */
#include "ui/panel.h"

#include <QPainter>
#include <QWidget>

#include "ui/qt_support.h"

namespace {
void DrawCut(QPainter& p, QRect r, TBevelCut cut) {
  if (cut == bvNone) return;
  QColor light = ToQColor(clBtnHighlight);
  QColor dark = ToQColor(clBtnShadow);
  QColor top_left = cut == bvRaised ? light : dark;
  QColor bottom_right = cut == bvRaised ? dark : light;
  p.setPen(top_left);
  p.drawLine(r.left(), r.top(), r.right(), r.top());
  p.drawLine(r.left(), r.top(), r.left(), r.bottom());
  // Drawn second, so the top right and bottom left corners take this colour.
  p.setPen(bottom_right);
  p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
  p.drawLine(r.right(), r.top(), r.right(), r.bottom());
}

class PanelWidget : public QWidget {
 public:
  PanelWidget(QWidget* parent, TPanel* panel) : QWidget(parent), panel_(panel) {
    setAutoFillBackground(true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QRect r = rect();
    DrawCut(p, r, panel_->BevelOuter());
    // The inner bevel moves in by one pixel only when an outer one was drawn, which matches the
    // inset in ClientRect.
    if (panel_->BevelOuter() != bvNone) r.adjust(1, 1, -1, -1);
    DrawCut(p, r, panel_->BevelInner());
    if (!panel_->Caption().empty()) {
      p.setPen(palette().color(QPalette::WindowText));
      p.drawText(rect(), Qt::AlignCenter, ToQ(panel_->Caption()));
    }
  }

 private:
  TPanel* panel_;
};
}  // namespace

TPanel::TPanel(TControl* parent) : TControl(parent) {
  Attach(new PanelWidget(ParentWidget(parent), this));
  SetBounds(0, 0, 185, 41);
}

void TPanel::SetCaption(const AnsiString& caption) {
  caption_ = caption;
  Changed();
}

void TPanel::SetBevelOuter(TBevelCut cut) {
  bevel_outer_ = cut;
  Changed();
}

void TPanel::SetBevelInner(TBevelCut cut) {
  bevel_inner_ = cut;
  Changed();
}

TRect TPanel::ClientRect() const {
  // With both bevels, a 185 by 41 panel gives {2, 2, 183, 39}.
  int inset = (bevel_outer_ != bvNone ? 1 : 0) + (bevel_inner_ != bvNone ? 1 : 0);
  return {inset, inset, std::max(inset, Width() - inset), std::max(inset, Height() - inset)};
}

void TPanel::Changed() {
  AlignControls();
  Invalidate();
}

void TPanel::MouseClicked() {
  Fire(OnClick, this);
}
