#include "ui/main_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "ui/form.h"
#include "ui/qt_support.h"

namespace {
template <class T>
void Erase(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

// A drop-down menu is a window of its own and takes no font from the bar: it gets the bar's
// font now and again each time it opens (before its items are laid out), so that it follows
// the form's font.
QMenu* NewDropDown(QMenuBar* bar, QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setFont(bar->font());
  QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, bar] { menu->setFont(bar->font()); });
  return menu;
}
}  // namespace

TMainMenu::TMainMenu(TForm* form) : TComponent(form), form_(form), bar_(new QMenuBar(form->Handle())) {
  // Keeps the bar inside the form's window on platforms that would move it to a global menu bar.
  bar_->setNativeMenuBar(false);
  form_->SetMenu(this);
}

TMainMenu::~TMainMenu() {
  // The items go first: each takes its own menu and action away.
  DestroyComponents();
  // A form that has since been given another menu keeps that one.
  if (form_->Menu() == this) form_->SetMenu(nullptr);
  delete bar_;
  bar_ = nullptr;
}

TMenuItem* TMainMenu::Items(int i) const {
  if (i < 0 || i >= Count()) return nullptr;
  return items_[static_cast<size_t>(i)];
}

void TMainMenu::Detach(TMenuItem* item) {
  Erase(items_, item);
}

TMenuItem::TMenuItem(TMainMenu* menu) : TComponent(menu), menu_(menu), parent_(nullptr) {
  menu_widget_ = NewDropDown(menu->Bar(), menu->Bar());
  action_ = menu->Bar()->addMenu(menu_widget_);
  menu->items_.push_back(this);
  QObject::connect(action_, &QAction::triggered, action_, [this] { Click(); });
  BarChanged();
}

TMenuItem::TMenuItem(TMenuItem* parent) : TComponent(parent), menu_(parent->menu_), parent_(parent) {
  QMenu* host = parent->SubMenu();
  action_ = new QAction(host);
  host->addAction(action_);
  parent->items_.push_back(this);
  QObject::connect(action_, &QAction::triggered, action_, [this] { Click(); });
}

TMenuItem::~TMenuItem() {
  DestroyComponents();
  if (parent_ != nullptr) {
    Erase(parent_->items_, this);
  } else {
    menu_->Detach(this);
  }
  delete action_;
  // A QMenu made by SubMenu has no Qt parent and setMenu does not take ownership, so it is deleted
  // here; for a plain item this is null.
  delete menu_widget_;
}

QMenu* TMenuItem::SubMenu() {
  if (menu_widget_ == nullptr) {
    menu_widget_ = NewDropDown(menu_->Bar(), nullptr);
    action_->setMenu(menu_widget_);
  }
  return menu_widget_;
}

TMenuItem* TMenuItem::Items(int i) const {
  if (i < 0 || i >= Count()) return nullptr;
  return items_[static_cast<size_t>(i)];
}

void TMenuItem::SetCaption(const AnsiString& caption) {
  caption_ = caption;
  Apply();
}

void TMenuItem::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Apply();
}

void TMenuItem::SetVisible(bool visible) {
  visible_ = visible;
  Apply();
}

// Applies to bar menus only, and only while the form shows this menu, as SetMenu would otherwise
// replace the one it shows.
void TMenuItem::BarChanged() {
  // The bar's height may change with its first menu: the form lays its client area out again.
  if (parent_ == nullptr && menu_->form_->Menu() == menu_) menu_->form_->SetMenu(menu_);
}

void TMenuItem::Apply() {
  // Directly on the bar, "-" is shown as ordinary text.
  bool separator = caption_ == "-" && parent_ != nullptr;
  action_->setSeparator(separator);
  action_->setText(separator ? QString() : ToQ(caption_));
  if (parent_ == nullptr) {
    menu_widget_->setTitle(ToQ(caption_));
    BarChanged();
  }
  action_->setEnabled(enabled_);
  action_->setVisible(visible_);
}

void TMenuItem::Click() {
  // Tested here too because the program can call Click itself, without the action that Qt blocks
  // when disabled.
  if (!enabled_ || caption_ == "-") return;
  if (OnClick) OnClick(this);
}
