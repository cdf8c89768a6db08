/*
 * Keeps a position in step with a Qt slider and raises OnChange for both the user's and the
 * program's moves. The user's moves arrive through valueChanged, or straight from the slider
 * widget when no value changed, and end in Notified. The program's moves set position_ first and
 * then the slider under quiet_, which keeps the signal from reporting them a second time.
 */
#include "ui/track_bar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QWheelEvent>
#include <algorithm>

#include "ui/wheel_notches.h"
#include "ui/wheel_rule.h"

namespace {
// A slider that reports, besides each value change, a key step that changed nothing
// (at a bound) and the end of every mouse movement or click.
class SliderWidget : public QSlider {
 public:
  SliderWidget(QWidget* parent, TTrackBar* bar) : QSlider(Qt::Horizontal, parent), bar_(bar) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    int before = value();
    QSlider::keyPressEvent(e);
    // A step that changed the value has already been reported through valueChanged inside the base
    // call. At a bound there is no such signal: with the value at 10 of 10, Key_Right still leads
    // to Notified(10).
    if (e->isAccepted() && value() == before && IsStepKey(e->key())) bar_->Notified(value());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    QSlider::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton) bar_->Notified(value());
  }
  // One line step per notch, forward towards the minimum (the wheel rule lets a notch
  // through only with the focus).
  void wheelEvent(QWheelEvent* e) override {
    e->accept();
    // The loop counts n towards 0 from either side, so -2 gives two steps towards the maximum.
    // Each step that changes the value is reported through valueChanged; one at a bound reports
    // nothing.
    for (int n = wheel_.Take(e->angleDelta()); n != 0; n += n > 0 ? -1 : 1) {
      triggerAction(n > 0 ? SliderSingleStepSub : SliderSingleStepAdd);
    }
  }

 private:
  static bool IsStepKey(int key) {
    switch (key) {
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
      case Qt::Key_Home:
      case Qt::Key_End:
        return true;
      default:
        return false;
    }
  }
  TTrackBar* bar_;
  WheelNotches wheel_;
};
}  // namespace

TTrackBar::TTrackBar(TControl* parent) : TControl(parent) {
  auto* slider = new SliderWidget(ParentWidget(parent), this);
  FollowWheelRule(slider, WheelRole::kWithFocus);
  slider->setTickPosition(QSlider::TicksBelow);
  Attach(slider);
  SetBounds(0, 0, 150, 45);
  ApplyRange();
  QObject::connect(slider, &QSlider::valueChanged, slider, [this](int v) {
    if (!quiet_) Notified(v);
  });
}

void TTrackBar::SetMin(int min) {
  min_ = min;
  // A minimum above the maximum takes the maximum along: 20 set on 0 to 10 gives 20 to 20, and
  // ApplyRange then moves the position to 20.
  if (max_ < min_) max_ = min_;
  ApplyRange();
}

void TTrackBar::SetMax(int max) {
  max_ = std::max(max, min_);
  ApplyRange();
}

void TTrackBar::SetPosition(int position) {
  position = std::clamp(position, min_, max_);
  // The comparison comes after the clamp, so asking for 15 while at 10 of 0 to 10 raises nothing.
  if (position == position_) return;
  position_ = position;
  quiet_ = true;
  static_cast<QSlider*>(Handle())->setValue(position);
  quiet_ = false;
  Fire(OnChange, this);
}

void TTrackBar::SetFrequency(int frequency) {
  // An interval of 0 would make Qt choose the tick distance itself.
  frequency_ = std::max(1, frequency);
  static_cast<QSlider*>(Handle())->setTickInterval(frequency_);
}

void TTrackBar::SetLineSize(int size) {
  line_size_ = std::max(1, size);
  static_cast<QSlider*>(Handle())->setSingleStep(line_size_);
}

void TTrackBar::SetPageSize(int size) {
  page_size_ = std::max(1, size);
  static_cast<QSlider*>(Handle())->setPageStep(page_size_);
}

void TTrackBar::SetOrientation(TTrackBarOrientation orientation) {
  orientation_ = orientation;
  auto* slider = static_cast<QSlider*>(Handle());
  slider->setOrientation(orientation == trVertical ? Qt::Vertical : Qt::Horizontal);
  // The minimum stands at the top of a vertical bar.
  slider->setInvertedAppearance(orientation == trVertical);
  // Turns the keys to match the picture: Key_Up lowers the value and so moves the handle up.
  // Without it the handle would go down.
  slider->setInvertedControls(orientation == trVertical);
}

void TTrackBar::Notified(int value) {
  // OnChange runs even when the value is the same as before, and the handler already reads the new
  // position.
  position_ = std::clamp(value, min_, max_);
  Fire(OnChange, this);
}

void TTrackBar::ApplyRange() {
  position_ = std::clamp(position_, min_, max_);
  auto* slider = static_cast<QSlider*>(Handle());
  // setRange can itself move the slider's value and emit valueChanged, so the quiet span must
  // begin before it, not just before setValue.
  quiet_ = true;
  slider->setRange(min_, max_);
  slider->setValue(position_);
  slider->setSingleStep(line_size_);
  slider->setPageStep(page_size_);
  slider->setTickInterval(frequency_);
  quiet_ = false;
}
