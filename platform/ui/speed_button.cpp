#include "ui/speed_button.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionToolButton>
#include <QToolButton>

#include "ui/image_list.h"
#include "ui/qt_support.h"

namespace {
// A tool button whose down state the speed button decides; a click does not toggle it.
// It draws itself as the layout's speed buttons look: raised when up, sunken with a
// darker face when down (latched or pressed), the caption and glyph a pixel down and right.
class SpeedWidget : public QToolButton {
 public:
  explicit SpeedWidget(QWidget* parent) : QToolButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setCheckable(true);
  }

 protected:
  void nextCheckState() override {}

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const bool down = isChecked() || isDown();
    const QPalette& pal = palette();
    QColor face = pal.color(QPalette::Button);
    QRect r = rect();
    p.fillRect(r, down ? face.darker(kDownDarker) : face);
    if (down) {
      Frame(p, r, pal.color(QPalette::Shadow), pal.color(QPalette::Light));
      Frame(p, r.adjusted(1, 1, -1, -1), pal.color(QPalette::Dark), face.darker(kDownDarker));
    } else if (!autoRaise() || (underMouse() && isEnabled())) {
      Frame(p, r, pal.color(QPalette::Light), pal.color(QPalette::Shadow));
      Frame(p, r.adjusted(1, 1, -1, -1), face, pal.color(QPalette::Dark));
    }
    QStyleOptionToolButton opt;
    initStyleOption(&opt);
    opt.state &= ~(QStyle::State_Sunken | QStyle::State_On | QStyle::State_MouseOver);
    // The caption may cover the inner bevel line, as the layout's narrow bit buttons need.
    opt.rect = r.adjusted(1, 1, -1, -1);
    if (down) opt.rect.translate(1, 1);
    style()->drawControl(QStyle::CE_ToolButtonLabel, &opt, &p, this);
  }

 private:
  // The down face is the up face darkened by this factor, in percent.
  static constexpr int kDownDarker = 125;
  // A one-pixel frame: top and left in one colour, bottom and right in the other.
  static void Frame(QPainter& p, QRect r, const QColor& top_left, const QColor& bottom_right) {
    p.setPen(top_left);
    p.drawLine(r.left(), r.top(), r.right() - 1, r.top());
    p.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
    p.setPen(bottom_right);
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
  }
};
}  // namespace

TSpeedButton::TSpeedButton(TControl* parent) : TControl(parent) {
  auto* button = new SpeedWidget(ParentWidget(parent));
  Attach(button);
  SetBounds(0, 0, 23, 22);
  QObject::connect(button, &QToolButton::clicked, button, [this] { Click(); });
}

void TSpeedButton::SetCaption(const AnsiString& caption) {
  if (caption == caption_) return;  // nothing to show or lay out again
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
