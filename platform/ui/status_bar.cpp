/*
 * Draws a row of sunken text panels along a strip. The bar owns the panels; a setter on a panel
 * calls back to PanelChanged, which invalidates the bar, and the paint event of StatusWidget hands
 * its painter to PaintPanels, where positions are worked out afresh from the widths.
 */
#include "ui/status_bar.h"

#include <QPainter>
#include <QWidget>

#include "ui/qt_support.h"

namespace {
class StatusWidget : public QWidget {
 public:
  StatusWidget(QWidget* parent, TStatusBar* bar) : QWidget(parent), bar_(bar) { setAutoFillBackground(true); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    bar_->PaintPanels(&p);
  }

 private:
  TStatusBar* bar_;
};
}  // namespace

void TStatusPanel::SetText(const AnsiString& text) {
  if (text_ == text) return;
  text_ = text;
  if (bar_ != nullptr) bar_->PanelChanged();
}

void TStatusPanel::SetWidth(int width) {
  width_ = width < 0 ? 0 : width;
  if (bar_ != nullptr) bar_->PanelChanged();
}

TStatusBar::TStatusBar(TControl* parent) : TControl(parent) {
  Attach(new StatusWidget(ParentWidget(parent), this));
  SetBounds(0, 0, 150, 19);
  SetAlign(alBottom);
}

TStatusPanel* TStatusBar::AddPanel(int width, const AnsiString& text) {
  // Each panel is its own heap object, so the pointer returned stays good when the vector grows.
  auto panel = std::make_unique<TStatusPanel>();
  panel->bar_ = this;
  panel->text_ = text;
  panel->width_ = width < 0 ? 0 : width;
  panels_.push_back(std::move(panel));
  PanelChanged();
  return panels_.back().get();
}

TStatusPanel* TStatusBar::Panels(int i) {
  // No bar is set on the scratch panel, so its setters ask for no repaint.
  if (i < 0 || i >= PanelCount()) return &scratch_;
  return panels_[static_cast<size_t>(i)].get();
}

void TStatusBar::PanelChanged() {
  Invalidate();
}

void TStatusBar::PaintPanels(QPainter* painter) {
  int x = 0;
  int h = Height();
  QColor dark = ToQColor(clBtnShadow);
  QColor light = ToQColor(clBtnHighlight);
  painter->setFont(ToQFont(Font()));
  for (size_t i = 0; i < panels_.size(); ++i) {
    bool last = i + 1 == panels_.size();
    // With Width() 150 and panels of 50 and 40, the last gets max(40, 150 - 50) = 100; its frame
    // is 98 wide, which leaves a gap of 2.
    int w = last ? std::max(panels_[i]->width_, Width() - x) : panels_[i]->width_;
    QRect r(x, 2, w - 2, h - 2);
    painter->setPen(dark);
    painter->drawLine(r.left(), r.top(), r.right(), r.top());
    painter->drawLine(r.left(), r.top(), r.left(), r.bottom());
    painter->setPen(light);
    painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter->drawLine(r.right(), r.top(), r.right(), r.bottom());
    painter->setPen(ToQColor(Font().Color()));
    painter->drawText(r.adjusted(3, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      ToQ(panels_[i]->text_));
    x += w;
  }
}
