#pragma once
// TMainMenu and TMenuItem: the menu bar of a form, its menus and their items.
// An item with the caption "-" is a separator line. "&" marks the access key.
#include <vector>

#include "rtl/ansi_string.h"
#include "ui/object.h"

class QAction;
class QMenu;
class QMenuBar;
class TForm;
class TMenuItem;

class TMainMenu : public TComponent {
 public:
  /// Creates the menu bar of `form` (which owns it and shows it at its top).
  explicit TMainMenu(TForm* form);
  ~TMainMenu() override;

  int Count() const { return static_cast<int>(items_.size()); }
  /// The i-th menu of the bar; nullptr when out of range.
  TMenuItem* Items(int i) const;

  /// Implementation.
  QMenuBar* Bar() const { return bar_; }
  void Detach(TMenuItem* item);

 private:
  friend class TMenuItem;
  TForm* form_;
  QMenuBar* bar_;
  std::vector<TMenuItem*> items_;
};

class TMenuItem : public TComponent {
 public:
  /// A menu of the bar (at its end).
  explicit TMenuItem(TMainMenu* menu);
  /// An item of `parent`'s menu (at its end).
  explicit TMenuItem(TMenuItem* parent);
  ~TMenuItem() override;

  const AnsiString& Caption() const { return caption_; }
  void SetCaption(const AnsiString& caption);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  int Count() const { return static_cast<int>(items_.size()); }
  /// The i-th item of this item's menu; nullptr when out of range.
  TMenuItem* Items(int i) const;
  TMenuItem* Parent() const { return parent_; }

  /// Does what choosing the item does; nothing when disabled or a separator.
  void Click();

  /// The user chose the item.
  TNotifyEvent OnClick;

 private:
  void Apply();
  void BarChanged();
  QMenu* SubMenu();
  TMainMenu* menu_;
  TMenuItem* parent_;
  QMenu* menu_widget_ = nullptr;
  QAction* action_ = nullptr;
  std::vector<TMenuItem*> items_;
  AnsiString caption_;
  bool enabled_ = true;
  bool visible_ = true;
};
