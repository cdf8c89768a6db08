#pragma once
// TTabControl: a row of tabs over one area; the controls placed on it stay the same
// and the program shows the chosen tab's data in them.
#include "ui/control.h"
#include "ui/page_control.h"
#include "ui/strings.h"

class QTabBar;

class TTabControl : public TControl {
 public:
  explicit TTabControl(TControl* parent);

  TStrings& Tabs() { return tabs_; }
  const TStrings& Tabs() const { return tabs_; }
  int TabIndex() const { return tab_index_; }
  /// Chooses a tab from the program (out of range: none); raises nothing.
  void SetTabIndex(int index);
  /// The area below the tabs, where aligned children go.
  TRect ClientRect() const override;

  /// The user is about to choose another tab; the handler may refuse.
  TTabChangingEvent OnChanging;
  /// The user chose another tab.
  TNotifyEvent OnChange;

  /// Implementation.
  void UserChose(int i);

 protected:
  void LayoutInside() override;

 private:
  void Rebuild();
  QTabBar* bar_;
  TStringList tabs_;
  int tab_index_ = -1;
  bool quiet_ = false;
};
