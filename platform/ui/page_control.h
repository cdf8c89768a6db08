#pragma once
// TPageControl and TTabSheet: pages with a tab each; one page shows at a time.
// Every sheet is kept at the size of the page area, shown or not.
#include <functional>
#include <vector>

#include "ui/control.h"

class TTabSheet;
class QTabBar;

using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

class TPageControl : public TControl {
 public:
  explicit TPageControl(TControl* parent);

  int PageCount() const { return static_cast<int>(pages_.size()); }
  /// The i-th sheet in tab order; nullptr when out of range.
  TTabSheet* Pages(int i) const;
  TTabSheet* ActivePage() const;
  /// Shows a sheet of this control (others are ignored); raises nothing.
  void SetActivePage(TTabSheet* page);
  int ActivePageIndex() const { return active_; }
  /// Shows sheet i (ignored when out of range); raises nothing.
  void SetActivePageIndex(int i);
  /// The area the sheets fill, in the control's coordinates.
  TRect PageRect() const;

  /// The user is about to choose another tab; the handler may refuse.
  TTabChangingEvent OnChanging;
  /// The user chose another tab.
  TNotifyEvent OnChange;

  /// Implementation.
  void AddPage(TTabSheet* page);
  void RemovePage(TTabSheet* page);
  void PageCaptionChanged(TTabSheet* page);
  void UserChose(int i);

 protected:
  void LayoutInside() override;

 private:
  void ShowActive();
  QTabBar* tabs_;
  std::vector<TTabSheet*> pages_;
  int active_ = -1;
  bool quiet_ = false;
};

class TTabSheet : public TControl {
 public:
  /// A new sheet at the end of `page_control`'s tabs.
  explicit TTabSheet(TPageControl* page_control);
  ~TTabSheet() override;

  TPageControl* PageControl() const { return page_control_; }
  const AnsiString& Caption() const { return caption_; }
  void SetCaption(const AnsiString& caption);
  /// Position among the tabs.
  int PageIndex() const;

 private:
  TPageControl* page_control_;
  AnsiString caption_;
};
