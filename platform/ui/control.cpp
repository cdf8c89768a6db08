/*
 * Ties a control to its Qt widget and keeps place, alignment, colour, font and events in step. A
 * derived constructor creates the widget on ParentWidget and passes it to Attach, which installs
 * the hook and applies font and colour. Size changes made by the program or by Qt meet in
 * CheckResized, which runs Resized when the size is new. Colour and font changes run down the
 * child tree and stop at a control that has its own. Destruction starts by clearing alive_, which
 * silences Fire.
 */
#include "ui/control.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>

#include "ui/frame_pacer.h"
#include "ui/qt_support.h"

// Watches a control's widget for what the control must know: size changes, focus
// changes and plain clicks.
class TControlHook : public QObject {
 public:
  TControlHook(TControl* control, QWidget* widget) : QObject(widget), control_(control) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    // The hook lives as long as the widget, so events can still arrive while the control is being
    // destroyed; they are passed on unhandled.
    if (watched != control_->widget_ || !control_->alive_) return false;
    switch (event->type()) {
      case QEvent::Resize:
        control_->CheckResized();
        break;
      case QEvent::FocusIn:
        if (Counts(static_cast<QFocusEvent*>(event)->reason())) control_->Fire(control_->OnEnter, control_);
        break;
      case QEvent::FocusOut:
        if (Counts(static_cast<QFocusEvent*>(event)->reason())) control_->Fire(control_->OnExit, control_);
        break;
      case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) pressed_ = true;
        break;
      case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(event);
        // A click needs a left press seen here first. Releasing outside the widget clears pressed_
        // but raises no click.
        if (m->button() == Qt::LeftButton && pressed_) {
          pressed_ = false;
          if (control_->widget_->rect().contains(m->position().toPoint())) control_->MouseClicked();
        }
        break;
      }
      default:
        break;
    }
    return false;
  }

 private:
  // Focus moving between controls counts; a window losing or regaining activation, a
  // popup or the menu bar taking the keyboard does not.
  static bool Counts(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
           reason != Qt::MenuBarFocusReason;
  }
  TControl* control_;
  bool pressed_ = false;
};

TControl::TControl(TControl* parent) : TComponent(parent), parent_(parent) {
  if (parent_ != nullptr) {
    // Copied without a notification, as there is no widget yet; Attach puts both values onto it
    // later.
    font_.AssignQuietly(parent_->font_);
    color_ = parent_->color_;
  }
}

TControl::TControl(std::nullptr_t, TComponent* owner) : TComponent(owner), parent_(nullptr) {}

TControl::~TControl() {
  // The order matters: events are silenced first, then the children go while controls_ still
  // exists, since their destructors remove themselves from it. The widget goes last, because Qt
  // deletes child widgets along with their parent.
  MarkDead();
  DestroyComponents();
  if (parent_ != nullptr) {
    auto& list = parent_->controls_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end()) list.erase(it);
  }
  delete widget_;
}

void TControl::MarkDead() {
  alive_ = false;
  for (TControl* c : controls_) c->MarkDead();
}

QWidget* TControl::ParentWidget(TControl* parent) {
  return parent != nullptr ? parent->ClientWidget() : nullptr;
}

void TControl::InitColor(TColor color) {
  color_ = color;
  parent_color_ = false;
}

void TControl::Attach(QWidget* widget) {
  widget_ = widget;
  // The hook is a QObject child of the widget and is deleted with it, so the control never frees
  // it.
  hook_ = new TControlHook(this, widget);
  widget->installEventFilter(hook_);
  font_.SetOwner(this);
  ApplyFont();
  ApplyColor();
  if (parent_ != nullptr) {
    parent_->controls_.push_back(this);
    widget->show();
  }
  // The starting size is recorded as known, so a later SetBounds to the same size raises no
  // OnResize.
  last_width_ = widget->width();
  last_height_ = widget->height();
}

TControl* TControl::Controls(int i) const {
  if (i < 0 || i >= ControlCount()) return nullptr;
  return controls_[static_cast<size_t>(i)];
}

TRect TControl::BoundsRect() const {
  if (widget_ == nullptr) return {};
  QRect g = widget_->geometry();
  // Right and Bottom lie just past the control: x 10 and width 97 give Right 107.
  return {g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
}

int TControl::ClientWidth() const {
  return widget_ != nullptr ? ClientWidget()->width() : 0;
}
int TControl::ClientHeight() const {
  return widget_ != nullptr ? ClientWidget()->height() : 0;
}
TRect TControl::ClientRect() const {
  return {0, 0, ClientWidth(), ClientHeight()};
}

void TControl::SetLeft(int v) {
  SetBounds(v, Top(), Width(), Height());
}
void TControl::SetTop(int v) {
  SetBounds(Left(), v, Width(), Height());
}
void TControl::SetWidth(int v) {
  SetBounds(Left(), Top(), v, Height());
}
void TControl::SetHeight(int v) {
  SetBounds(Left(), Top(), Width(), v);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  SetBoundsNow(left, top, std::max(0, width), std::max(0, height));
  // An aligned control cannot keep a place of its own, so the parent lays out again and may
  // override these values. During the parent's own layout pass this is skipped, as the pass is
  // already placing its children.
  if (parent_ != nullptr && align_ != alNone && !parent_->aligning_) parent_->AlignControls();
}

void TControl::PlaceWidget(int left, int top, int width, int height) {
  widget_->setGeometry(left, top, width, height);
}

void TControl::SetBoundsNow(int left, int top, int width, int height) {
  if (widget_ == nullptr) return;
  PlaceWidget(left, top, width, height);
  // Qt holds back the resize event of a hidden widget, so the size is checked directly. If the
  // event comes as well, CheckResized finds nothing new.
  CheckResized();
  // Also covers a move without a new size. After a size change Resized has called BoundsChanged
  // already, so an override must cope with repeated calls.
  BoundsChanged();
}

void TControl::CheckResized() {
  QWidget* w = widget_;
  if (w == nullptr || (w->width() == last_width_ && w->height() == last_height_)) return;
  // Stored before Resized runs, so a nested check from a handler compares with the new size and
  // does not repeat the work.
  last_width_ = w->width();
  last_height_ = w->height();
  Resized();
}

void TControl::Resized() {
  LayoutInside();
  AlignControls();
  BoundsChanged();
  Fire(OnResize, this);
}

void TControl::SetAlign(TAlign align) {
  if (align_ == align) return;
  align_ = align;
  if (parent_ != nullptr) parent_->AlignControls();
}

void TControl::AlignControls() {
  // A handler that runs during the pass may ask for alignment again; aligning_ stops that
  // recursion.
  if (controls_.empty() || aligning_) return;
  aligning_ = true;
  TRect r = ClientRect();
  // The kind decides first, then creation order. In a 200 by 100 client area, an alTop child 20
  // high gets 0,0 with size 200 by 20, an alLeft child 50 wide gets 0,20 with size 50 by 80, and
  // an alClient child gets 50,20 with size 150 by 80. Hidden children take no space.
  for (TAlign kind : {alTop, alBottom, alLeft, alRight, alClient}) {
    for (TControl* c : controls_) {
      if (c->align_ != kind || !c->visible_) continue;
      int w = c->Width();
      int h = c->Height();
      switch (kind) {
        case alTop:
          c->SetBoundsNow(r.Left, r.Top, r.Width(), h);
          // Limited so that the rest never turns negative: a 30 high child in 20 remaining pixels
          // keeps its height, and r becomes empty.
          r.Top = std::min(r.Top + h, r.Bottom);
          break;
        case alBottom:
          c->SetBoundsNow(r.Left, r.Bottom - h, r.Width(), h);
          r.Bottom = std::max(r.Bottom - h, r.Top);
          break;
        case alLeft:
          c->SetBoundsNow(r.Left, r.Top, w, r.Height());
          r.Left = std::min(r.Left + w, r.Right);
          break;
        case alRight:
          c->SetBoundsNow(r.Right - w, r.Top, w, r.Height());
          r.Right = std::max(r.Right - w, r.Left);
          break;
        case alClient:
          // r is not reduced here, so several alClient children get the same rectangle and
          // overlap.
          c->SetBoundsNow(r.Left, r.Top, r.Width(), r.Height());
          break;
        case alNone:
          break;
      }
    }
  }
  aligning_ = false;
}

void TControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (widget_ != nullptr) widget_->setEnabled(enabled);
}

void TControl::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  if (widget_ != nullptr) widget_->setVisible(visible);
  // Hiding gives the space to the other aligned children, and showing takes it back.
  if (parent_ != nullptr && align_ != alNone) parent_->AlignControls();
}

void TControl::SetHint(const AnsiString& hint) {
  if (hint == hint_) return;  // the tip shows it already
  hint_ = hint;
  if (widget_ != nullptr) widget_->setToolTip(show_hint_ ? ToQ(hint) : QString());
}

void TControl::SetShowHint(bool show) {
  if (show == show_hint_) return;
  show_hint_ = show;
  // An empty tip switches the tool tip off, while hint_ keeps the text for when hints are shown
  // again.
  if (widget_ != nullptr) widget_->setToolTip(show_hint_ ? ToQ(hint_) : QString());
}

void TControl::SetColor(TColor color) {
  color_ = color;
  parent_color_ = false;
  ApplyColor();
  for (TControl* c : controls_) c->ParentColorChanged(color_);
}

void TControl::ParentColorChanged(TColor color) {
  // A control with its own colour stops the change here, for its children too.
  if (!parent_color_) return;
  color_ = color;
  ApplyColor();
  for (TControl* c : controls_) c->ParentColorChanged(color_);
}

void TControl::ApplyColor() {
  if (widget_ == nullptr) return;
  // Starts from the widget's current palette, so the text colour set by ApplyFont survives.
  QPalette p = widget_->palette();
  p.setColor(QPalette::Window, ToQColor(color_));
  p.setColor(QPalette::Button, ToQColor(color_));
  widget_->setPalette(p);
}

void TControl::FontChanged() {
  parent_font_ = false;
  ApplyFont();
  for (TControl* c : controls_) c->ParentFontChanged(font_);
}

void TControl::SetParentFont(bool parent_font) {
  // Passing false just sets the flag and keeps the present font. Without a parent there is nothing
  // to copy, so true does the same.
  if (parent_font && parent_ != nullptr) {
    font_.AssignQuietly(parent_->font_);
    ApplyFont();
    for (TControl* c : controls_) c->ParentFontChanged(font_);
  }
  parent_font_ = parent_font;
}

void TControl::ParentFontChanged(const TFont& font) {
  if (!parent_font_) return;
  // Assigned quietly because FontChanged would clear parent_font_ and cut the control off from
  // later changes of its parent.
  font_.AssignQuietly(font);
  ApplyFont();
  for (TControl* c : controls_) c->ParentFontChanged(font_);
}

void TControl::ApplyFont() {
  if (widget_ == nullptr) return;
  widget_->setFont(ToQFont(font_));
  QPalette p = widget_->palette();
  SetTextColor(p, ToQColor(font_.Color()));
  widget_->setPalette(p);
}

void TControl::SetName(const AnsiString& name) {
  name_ = name;
  if (widget_ != nullptr) widget_->setObjectName(ToQ(name));
}

void TControl::Repaint() {
  if (widget_ == nullptr) return;
  // A scrolled control's content is its viewport; its frame and scroll bars are painted
  // by Qt when they change.
  auto* area = qobject_cast<QAbstractScrollArea*>(widget_);
  FramePacer::Instance().Repaint({area != nullptr ? area->viewport() : widget_});
}

void TControl::Invalidate() {
  if (widget_ == nullptr) return;
  // Updating a scroll area does not repaint its viewport, so both are asked.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget_)) area->viewport()->update();
  widget_->update();
}

void TControl::SetFocus() {
  if (widget_ == nullptr) return;
  // A widget gets the keyboard only in an active window. The reason passed next is one that Counts
  // accepts, so OnEnter and OnExit run for focus moved by the program too.
  widget_->activateWindow();
  widget_->setFocus(Qt::OtherFocusReason);
}

bool TControl::Focused() const {
  return widget_ != nullptr && widget_->hasFocus();
}

void TControl::BringToFront() {
  if (widget_ != nullptr) widget_->raise();
}

void TControl::SendToBack() {
  if (widget_ != nullptr) widget_->lower();
}
