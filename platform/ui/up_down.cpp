/*
 * Steps a 16-bit position from two arrow buttons, the wheel or the program, and mirrors it in an
 * associated edit. Steps and program moves first read the edit through SyncFromEdit, so that they
 * start from what the user typed, then go to Change, which asks OnChangingEx, stores the clamped
 * value and writes it back to the edit. Text that is not a whole number in range leaves the last
 * position in force.
 */
#include "ui/up_down.h"

#include <QToolButton>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <climits>

#include "rtl/number_text.h"
#include "ui/edit.h"
#include "ui/wheel_notches.h"
#include "ui/wheel_rule.h"

namespace {
QToolButton* Arrow(QWidget* parent, Qt::ArrowType type, const char* name) {
  auto* b = new QToolButton(parent);
  b->setArrowType(type);
  // A click must not take the focus from the associated edit.
  b->setFocusPolicy(Qt::NoFocus);
  b->setAutoRepeat(true);
  // SetOrientation and LayoutInside find the arrows again by this name.
  b->setObjectName(QLatin1String(name));
  return b;
}

// The up-down's widget: a notch of the wheel is an arrow click (the wheel rule lets a
// notch through only while the up-down or its associated edit has the focus).
class UpDownWidget : public QWidget {
 public:
  UpDownWidget(QWidget* parent, TUpDown* up_down) : QWidget(parent), up_down_(up_down) {}

 protected:
  void wheelEvent(QWheelEvent* e) override {
    e->accept();
    // Each notch is a step of its own, with its own reading of the edit and its own OnChangingEx.
    for (int n = wheel_.Take(e->angleDelta()); n != 0; n += n > 0 ? -1 : 1) {
      if (n > 0) {
        up_down_->StepUp();
      } else {
        up_down_->StepDown();
      }
    }
  }

 private:
  TUpDown* up_down_;
  WheelNotches wheel_;
};

// A whole decimal number with optional blanks around and an optional sign.
bool ParseWhole(const AnsiString& text, long& value) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  size_t digits = 0;
  long v = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    // Further digits are checked but no longer added once v reaches 1000000, so a long text cannot
    // overflow. The result is then wrong but still far beyond the 16-bit range: "40000000000"
    // stops at 4000000, which SyncFromEdit rejects.
    if (v < 1000000) v = v * 10 + (text[i] - '0');
    ++i;
    ++digits;
  }
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  if (digits == 0 || i != text.size()) return false;
  value = negative ? -v : v;
  return true;
}
}  // namespace

TUpDown::TUpDown(TControl* parent) : TControl(parent) {
  auto* w = new UpDownWidget(ParentWidget(parent), this);
  FollowWheelRule(w, WheelRole::kWithFocus, [this, w] {
    // Read at the time of the call, so an edit associated later counts too.
    TEdit* edit = associate_;
    return w->hasFocus() || (edit != nullptr && edit->Alive() && edit->Focused());
  });
  QToolButton* up = Arrow(w, Qt::UpArrow, "up");
  QToolButton* down = Arrow(w, Qt::DownArrow, "down");
  Attach(w);
  SetBounds(0, 0, 17, 25);
  QObject::connect(up, &QToolButton::clicked, w, [this] { StepUp(); });
  QObject::connect(down, &QToolButton::clicked, w, [this] { StepDown(); });
}

void TUpDown::SetMin(short min) {
  min_ = min;
  // A minimum of 200 set on 0 to 100 gives 200 to 200 and position 200. The edit's text is not
  // rewritten here.
  if (max_ < min_) max_ = min_;
  position_ = std::clamp(position_, min_, max_);
}

void TUpDown::SetMax(short max) {
  max_ = std::max(max, min_);
  position_ = std::clamp(position_, min_, max_);
}

short TUpDown::Position() const {
  SyncFromEdit();
  return position_;
}

void TUpDown::SetPosition(short position) {
  // Without this the comparison would use a stale position: if the user typed 7 over 5, setting 7
  // must do nothing.
  SyncFromEdit();
  if (position == position_) return;
  Change(position);
}

void TUpDown::SetIncrement(short increment) {
  increment_ = std::max<short>(1, increment);
}

void TUpDown::SetAssociate(TEdit* edit) {
  associate_ = edit;
  if (edit != nullptr) {
    SetBounds(edit->Left() + edit->Width(), edit->Top(), Width(), edit->Height());
    // The edit's former text is overwritten with the position, not read.
    ShowInEdit();
  }
}

void TUpDown::SetOrientation(TUDOrientation orientation) {
  orientation_ = orientation;
  auto* up = Handle()->findChild<QToolButton*>(QStringLiteral("up"));
  auto* down = Handle()->findChild<QToolButton*>(QStringLiteral("down"));
  // The arrow named "up" keeps its name and its step when it points right, so it still increases
  // the position.
  up->setArrowType(orientation == udVertical ? Qt::UpArrow : Qt::RightArrow);
  down->setArrowType(orientation == udVertical ? Qt::DownArrow : Qt::LeftArrow);
  LayoutInside();
}

void TUpDown::StepUp() {
  if (!Alive() || !Enabled()) return;
  SyncFromEdit();
  // The sum is an int, so 32767 plus 1 reaches Change as 32768 instead of wrapping.
  Change(position_ + increment_);
}

void TUpDown::StepDown() {
  if (!Alive() || !Enabled()) return;
  SyncFromEdit();
  Change(position_ - increment_);
}

// Takes an int because a step may leave the 16-bit range; the handler gets the value cut to that
// range, but not to Min and Max. With position 99, increment 5 and maximum 100, it sees 104 and
// updNone, and if it allows the change the position becomes 100. While it runs, position_ is still
// the old one; after a veto both position and edit stay as they were.
void TUpDown::Change(int new_value) {
  TUpDownDirection direction = updNone;
  if (new_value > position_ && new_value <= max_) direction = updUp;
  if (new_value < position_ && new_value >= min_) direction = updDown;
  short reported = static_cast<short>(std::clamp(new_value, SHRT_MIN, SHRT_MAX));
  bool allow = true;
  Fire(OnChangingEx, this, allow, reported, direction);
  if (!allow) return;
  position_ = static_cast<short>(std::clamp<int>(new_value, min_, max_));
  ShowInEdit();
}

void TUpDown::SyncFromEdit() const {
  if (associate_ == nullptr || !associate_->Alive()) return;
  long v = 0;
  // The range test also makes the cast lossless, since both bounds are shorts. No event is raised
  // for a typed value.
  if (ParseWhole(associate_->Text(), v) && v >= min_ && v <= max_) position_ = static_cast<short>(v);
}

void TUpDown::ShowInEdit() {
  if (associate_ != nullptr && associate_->Alive()) associate_->SetText(IntToStr(position_));
}

void TUpDown::LayoutInside() {
  auto* up = Handle()->findChild<QToolButton*>(QStringLiteral("up"));
  auto* down = Handle()->findChild<QToolButton*>(QStringLiteral("down"));
  if (up == nullptr || down == nullptr) return;
  int w = Width();
  int h = Height();
  if (orientation_ == udVertical) {
    up->setGeometry(0, 0, w, h / 2);
    // The second arrow takes the odd pixel: a height of 25 splits into 12 and 13, leaving no gap.
    down->setGeometry(0, h / 2, w, h - h / 2);
  } else {
    down->setGeometry(0, 0, w / 2, h);
    up->setGeometry(w / 2, 0, w - w / 2, h);
  }
}
