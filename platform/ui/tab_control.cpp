/*
 * Couples a tab bar with a list of tab texts: a change of the list refills the bar, and a move of
 * the bar's current tab goes through UserChose, which raises the two events. While the code itself
 * moves the bar, quiet_ is set, so such moves do not count as the user's.
 */
#include "ui/tab_control.h"

#include <QPainter>
#include <QTabBar>
#include <QWidget>
#include <algorithm>

#include "ui/qt_support.h"
#include "ui/tab_bar.h"

namespace {
class TabsWidget : public QWidget {
 public:
  TabsWidget(QWidget* parent, TTabControl* tabs) : QWidget(parent), tabs_(tabs) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    TRect r = tabs_->ClientRect();
    p.setPen(ToQColor(clBtnShadow));
    // For r from 4 to 285 across, the frame lines fall at 2 and 286, one pixel clear of the area.
    p.drawRect(r.Left - 2, r.Top - 2, r.Width() + 3, r.Height() + 3);
  }

 private:
  TTabControl* tabs_;
};
}  // namespace

TTabControl::TTabControl(TControl* parent) : TControl(parent) {
  auto* w = new TabsWidget(ParentWidget(parent), this);
  bar_ = new TabBar(w);
  bar_->setObjectName(QStringLiteral("tabs"));
  bar_->setDrawBase(false);
  bar_->setExpanding(false);
  Attach(w);
  SetBounds(0, 0, 289, 193);
  tabs_.OnChange = [this] { Rebuild(); };
  QObject::connect(bar_, &QTabBar::currentChanged, w, [this](int i) {
    if (!quiet_) UserChose(i);
  });
}

void TTabControl::SetTabIndex(int index) {
  if (index < -1 || index >= tabs_.Count()) index = -1;
  tab_index_ = index;
  quiet_ = true;
  bar_->setCurrentIndex(index);
  quiet_ = false;
}

TRect TTabControl::ClientRect() const {
  int top = bar_->sizeHint().height() + 4;
  return {4, std::min(top, Height()), std::max(4, Width() - 4), std::max(top, Height() - 4)};
}

void TTabControl::UserChose(int i) {
  if (i == tab_index_ || i < 0 || i >= tabs_.Count()) return;
  bool allow = true;
  Fire(OnChanging, this, allow);
  if (!allow) {
    // The bar already stands on the refused tab, while tab_index_ still holds the old one.
    SetTabIndex(tab_index_);
    return;
  }
  tab_index_ = i;
  Fire(OnChange, this);
}

void TTabControl::LayoutInside() {
  bar_->setGeometry(2, 2, std::max(0, Width() - 4), bar_->sizeHint().height());
}

void TTabControl::Rebuild() {
  quiet_ = true;
  while (bar_->count() > 0) bar_->removeTab(0);
  for (int i = 0; i < tabs_.Count(); ++i) bar_->addTab(ToQ(tabs_.Strings(i)));
  // The choice is kept by number, not by text: if index 2 of three tabs is chosen and one line
  // goes, index 0 is chosen, without OnChange.
  if (tab_index_ < 0 || tab_index_ >= tabs_.Count()) tab_index_ = tabs_.Count() > 0 ? 0 : -1;
  bar_->setCurrentIndex(tab_index_);
  quiet_ = false;
  LayoutInside();
  AlignControls();
}
