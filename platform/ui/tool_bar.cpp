/*
 * Lays out a strip of Qt tool buttons and gives them their pictures. A button adds itself to the
 * bar's list when it is built and takes itself out when destroyed; the list holds plain pointers
 * and does not own them. The bar places the whole row again whenever a button, a style or the
 * button size changes, and asks each button to fetch its glyph when an image list is replaced.
 */
#include "ui/tool_bar.h"

#include <QIcon>
#include <QPixmap>
#include <QToolButton>
#include <QWidget>
#include <algorithm>

#include "ui/image_list.h"
#include "ui/qt_support.h"

namespace {
constexpr int kSeparatorWidth = 8;
}

TToolBar::TToolBar(TControl* parent) : TControl(parent) {
  auto* w = new QWidget(ParentWidget(parent));
  w->setAutoFillBackground(true);
  Attach(w);
  SetBounds(0, 0, 150, 29);
  SetAlign(alTop);
}

void TToolBar::SetImages(const TImageList* images) {
  images_ = images;
  for (TToolButton* b : buttons_) b->UpdateGlyph();
}

void TToolBar::SetHotImages(const TImageList* images) {
  hot_images_ = images;
  for (TToolButton* b : buttons_) b->UpdateGlyph();
}

void TToolBar::SetButtonSize(int width, int height) {
  button_width_ = std::max(1, width);
  button_height_ = std::max(1, height);
  PlaceButtons();
}

void TToolBar::SetFlat(bool flat) {
  flat_ = flat;
  for (TToolButton* b : buttons_) static_cast<QToolButton*>(b->Handle())->setAutoRaise(flat);
}

TToolButton* TToolBar::Buttons(int i) const {
  if (i < 0 || i >= ButtonCount()) return nullptr;
  return buttons_[static_cast<size_t>(i)];
}

void TToolBar::AddButton(TToolButton* button) {
  buttons_.push_back(button);
  PlaceButtons();
}

void TToolBar::RemoveButton(TToolButton* button) {
  auto it = std::find(buttons_.begin(), buttons_.end(), button);
  if (it != buttons_.end()) buttons_.erase(it);
  PlaceButtons();
}

void TToolBar::PlaceButtons() {
  int x = 0;
  for (TToolButton* b : buttons_) {
    // Separators ignore the button width: with the default size, a button, a separator and a
    // button start at x = 0, 23 and 31.
    int w = b->Style() == tbsSeparator ? kSeparatorWidth : button_width_;
    b->SetBounds(x, 2, w, button_height_);
    x += w;
  }
}

TToolButton::TToolButton(TToolBar* tool_bar) : TControl(tool_bar), tool_bar_(tool_bar) {
  auto* b = new QToolButton(ParentWidget(tool_bar));
  b->setFocusPolicy(Qt::NoFocus);
  b->setAutoRaise(tool_bar->Flat());
  Attach(b);
  // Adding the button places the whole row, so it gets its position and size here.
  tool_bar_->AddButton(this);
  QObject::connect(b, &QToolButton::clicked, b, [this] { Click(); });
}

TToolButton::~TToolButton() {
  if (tool_bar_->Alive()) tool_bar_->RemoveButton(this);
}

void TToolButton::SetImageIndex(int index) {
  image_index_ = index;
  UpdateGlyph();
}

void TToolButton::SetStyle(TToolButtonStyle style) {
  style_ = style;
  // The widget is enabled only for a real button, whatever Enabled() says, so a separator does not
  // react to the mouse.
  Handle()->setEnabled(style == tbsButton && Enabled());
  tool_bar_->PlaceButtons();
}

void TToolButton::SetCaption(const AnsiString& caption) {
  caption_ = caption;
}

void TToolButton::Click() {
  if (!Alive() || !Enabled() || style_ != tbsButton) return;
  Fire(OnClick, this);
}

void TToolButton::UpdateGlyph() {
  auto* b = static_cast<QToolButton*>(Handle());
  const TImageList* images = tool_bar_->Images();
  // An index outside the list clears the icon, so no old picture stays behind.
  if (style_ != tbsButton || images == nullptr || image_index_ < 0 || image_index_ >= images->Count()) {
    b->setIcon(QIcon());
    return;
  }
  QIcon icon(images->Pixmap(image_index_));
  const TImageList* hot = tool_bar_->HotImages();
  // The hot list may be shorter than the normal one; a button beyond its end keeps just its normal
  // picture.
  if (hot != nullptr && image_index_ < hot->Count()) icon.addPixmap(hot->Pixmap(image_index_), QIcon::Active);
  b->setIcon(icon);
  b->setIconSize(QSize(images->Width(), images->Height()));
}
