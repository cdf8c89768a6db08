/*
 * Shows one sheet at a time under a tab bar, with active_ as the single record of which one.
 * Sheets enter the list from their own constructor and leave it in their destructor, so tab order
 * is creation order. Program changes set active_ and go straight to ShowActive, while a click
 * arrives through the tab bar's signal in UserChose, which asks OnChanging first. The quiet_ flag
 * tells the two apart.
 */
#include "ui/page_control.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QTabBar>
#include <QWidget>
#include <algorithm>

#include "ui/qt_support.h"
#include "ui/tab_bar.h"

namespace {
// A container that draws the frame around the page area below its tabs.
class PagesWidget : public QWidget {
 public:
  PagesWidget(QWidget* parent, TPageControl* pages) : QWidget(parent), pages_(pages) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    TRect r = pages_->PageRect();
    p.setPen(ToQColor(clBtnShadow));
    // QPainter's outline is one pixel wider and higher than the size given, so the frame leaves
    // one blank pixel around the page on every side.
    p.drawRect(r.Left - 2, r.Top - 2, r.Width() + 3, r.Height() + 3);
  }

 private:
  TPageControl* pages_;
};
}  // namespace

TPageControl::TPageControl(TControl* parent) : TControl(parent) {
  auto* w = new PagesWidget(ParentWidget(parent), this);
  tabs_ = new TabBar(w);
  tabs_->setObjectName(QStringLiteral("tabs"));
  tabs_->setDrawBase(false);
  tabs_->setExpanding(false);
  Attach(w);
  SetBounds(0, 0, 289, 193);
  // QTabBar emits currentChanged for changes made by code too; without the quiet_ test, adding a
  // tab would raise OnChanging and OnChange.
  QObject::connect(tabs_, &QTabBar::currentChanged, w, [this](int i) {
    if (!quiet_) UserChose(i);
  });
}

TTabSheet* TPageControl::Pages(int i) const {
  if (i < 0 || i >= PageCount()) return nullptr;
  return pages_[static_cast<size_t>(i)];
}

TTabSheet* TPageControl::ActivePage() const {
  return Pages(active_);
}

void TPageControl::SetActivePage(TTabSheet* page) {
  auto it = std::find(pages_.begin(), pages_.end(), page);
  if (it != pages_.end()) SetActivePageIndex(static_cast<int>(it - pages_.begin()));
}

void TPageControl::SetActivePageIndex(int i) {
  if (i < 0 || i >= PageCount()) return;
  active_ = i;
  ShowActive();
}

TRect TPageControl::PageRect() const {
  int top = tabs_->sizeHint().height() + 4;
  // With tabs 20 high, top is 24: the bar fills rows 2 to 21, the frame line is row 22 and row 23
  // stays blank. In a control too small for that, min and max keep the rectangle from turning
  // inside out.
  return {4, std::min(top, Height()), std::max(4, Width() - 4), std::max(top, Height() - 4)};
}

void TPageControl::AddPage(TTabSheet* page) {
  pages_.push_back(page);
  quiet_ = true;
  tabs_->addTab(ToQ(page->Caption()));
  quiet_ = false;
  if (active_ < 0) active_ = 0;
  LayoutInside();
  ShowActive();
}

void TPageControl::RemovePage(TTabSheet* page) {
  auto it = std::find(pages_.begin(), pages_.end(), page);
  if (it == pages_.end()) return;
  int i = static_cast<int>(it - pages_.begin());
  pages_.erase(it);
  quiet_ = true;
  tabs_->removeTab(i);
  quiet_ = false;
  // Removing the last of three sheets while it shows moves active_ from 2 to 1; removing the only
  // sheet gives -1, meaning no page.
  if (active_ >= PageCount()) active_ = PageCount() - 1;
  ShowActive();
}

void TPageControl::PageCaptionChanged(TTabSheet* page) {
  auto it = std::find(pages_.begin(), pages_.end(), page);
  if (it != pages_.end()) tabs_->setTabText(static_cast<int>(it - pages_.begin()), ToQ(page->Caption()));
}

void TPageControl::UserChose(int i) {
  if (i == active_ || i < 0 || i >= PageCount()) return;
  bool allow = true;
  Fire(OnChanging, this, allow);
  if (!allow) {
    // The tab bar has already switched when its signal arrives, so a refusal must set it back to
    // the old tab.
    ShowActive();
    return;
  }
  // Set before OnChange fires, so that its handler sees the new page; OnChanging still saw the old
  // one.
  active_ = i;
  ShowActive();
  Fire(OnChange, this);
}

void TPageControl::LayoutInside() {
  tabs_->setGeometry(2, 2, std::max(0, Width() - 4), tabs_->sizeHint().height());
  TRect r = PageRect();
  for (TTabSheet* page : pages_) page->SetBounds(r.Left, r.Top, r.Width(), r.Height());
}

void TPageControl::ShowActive() {
  quiet_ = true;
  tabs_->setCurrentIndex(active_);
  quiet_ = false;
  for (int i = 0; i < PageCount(); ++i) pages_[static_cast<size_t>(i)]->Handle()->setVisible(i == active_);
}

TTabSheet::TTabSheet(TPageControl* page_control) : TControl(page_control), page_control_(page_control) {
  auto* w = new QWidget(ParentWidget(page_control));
  w->setAutoFillBackground(true);
  Attach(w);
  page_control_->AddPage(this);
}

TTabSheet::~TTabSheet() {
  // A control being destroyed no longer has a page list to update.
  if (page_control_->Alive()) page_control_->RemovePage(this);
}

void TTabSheet::SetCaption(const AnsiString& caption) {
  caption_ = caption;
  page_control_->PageCaptionChanged(this);
}

int TTabSheet::PageIndex() const {
  for (int i = 0; i < page_control_->PageCount(); ++i) {
    if (page_control_->Pages(i) == this) return i;
  }
  return -1;
}
