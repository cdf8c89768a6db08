#include "ui/speed_button.h"

#include <QIcon>
#include <QPixmap>
#include <QToolButton>

#include "ui/image_list.h"
#include "ui/qt_support.h"

namespace {
// A tool button whose down state the speed button decides; a click does not toggle it.
class SpeedWidget : public QToolButton {
 public:
  explicit SpeedWidget(QWidget* parent) : QToolButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setCheckable(true);
  }

 protected:
  void nextCheckState() override {}
};
}  // namespace

TSpeedButton::TSpeedButton(TControl* parent) : TControl(parent) {
  auto* button = new SpeedWidget(ParentWidget(parent));
  Attach(button);
  SetBounds(0, 0, 23, 22);
  QObject::connect(button, &QToolButton::clicked, button, [this] { Click(); });
}

void TSpeedButton::SetCaption(const AnsiString& caption) {
  caption_ = caption;
  auto* b = static_cast<QToolButton*>(Handle());
  b->setText(ToQ(caption));
  b->setToolButtonStyle(caption.empty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
}

void TSpeedButton::SetGroupIndex(int index) {
  group_index_ = index;
  if (index == 0) down_ = false;
  ShowDown();
}

void TSpeedButton::SetAllowAllUp(bool allow) {
  allow_all_up_ = allow;
}

void TSpeedButton::SetDown(bool down) {
  if (group_index_ == 0) down = false;
  if (down == down_) return;
  if (!down && !allow_all_up_) return;
  down_ = down;
  ShowDown();
  if (down_ && Parent() != nullptr) {
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
      auto* other = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
      if (other != nullptr && other != this && other->group_index_ == group_index_ && other->down_) {
        other->down_ = false;
        other->ShowDown();
      }
    }
  }
}

void TSpeedButton::SetFlat(bool flat) {
  flat_ = flat;
  static_cast<QToolButton*>(Handle())->setAutoRaise(flat);
}

void TSpeedButton::SetGlyph(const TImageList* images, int index) {
  auto* b = static_cast<QToolButton*>(Handle());
  if (images == nullptr || index < 0 || index >= images->Count()) {
    b->setIcon(QIcon());
    return;
  }
  b->setIcon(QIcon(images->Pixmap(index)));
  b->setIconSize(QSize(images->Width(), images->Height()));
}

void TSpeedButton::Click() {
  if (!Alive() || !Enabled()) return;
  if (group_index_ != 0) {
    if (!down_) {
      SetDown(true);
    } else if (allow_all_up_) {
      SetDown(false);
    }
  }
  Fire(OnClick, this);
}

void TSpeedButton::ShowDown() {
  static_cast<QToolButton*>(Handle())->setChecked(down_);
}

void TSpeedButton::ApplyFont() {
  TControl::ApplyFont();
}
