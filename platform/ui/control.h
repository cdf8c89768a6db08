#pragma once
// TControl: the base of every visible control. A control owns its widget and its
// child controls (created with it as their parent) and frees them with itself.
// Properties are getters named as the property and setters named Set + property.
// Places are in pixels inside the parent's client area.
#include <cstddef>
#include <utility>
#include <vector>

#include "rtl/ansi_string.h"
#include "ui/color.h"
#include "ui/font.h"
#include "ui/geometry.h"
#include "ui/object.h"

class QWidget;
class TControlHook;

class TControl : public TComponent, public TFontOwner {
 public:
  ~TControl() override;

  /// The control this one sits on; nullptr for a form.
  TControl* Parent() const { return parent_; }
  int ControlCount() const { return static_cast<int>(controls_.size()); }
  /// The i-th child in creation order; nullptr when i is out of range.
  TControl* Controls(int i) const;

  int Left() const { return BoundsRect().Left; }
  int Top() const { return BoundsRect().Top; }
  int Width() const { return BoundsRect().Width(); }
  int Height() const { return BoundsRect().Height(); }
  void SetLeft(int v);
  void SetTop(int v);
  /// Width and height below 0 count as 0.
  void SetWidth(int v);
  void SetHeight(int v);
  /// Place and size in one step; the control's OnResize runs when the size changed.
  void SetBounds(int left, int top, int width, int height);
  /// Place and size in the parent's client area.
  virtual TRect BoundsRect() const;
  /// Size of the area children are placed in (for most controls the whole control).
  virtual int ClientWidth() const;
  virtual int ClientHeight() const;
  /// The rectangle the aligned children share, in client coordinates.
  virtual TRect ClientRect() const;

  TAlign Align() const { return align_; }
  /// Aligns the control in its parent and lays the parent out again at once.
  void SetAlign(TAlign align);

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// The control's own Visible property (it shows when its parents show too).
  virtual bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }

  const AnsiString& Hint() const { return hint_; }
  /// The tool tip shown while the mouse rests on the control (when ShowHint is set).
  void SetHint(const AnsiString& hint);
  bool ShowHint() const { return show_hint_; }
  /// Hints are shown by default.
  void SetShowHint(bool show);

  /// Background colour; clDefault-like behaviour: a control follows its parent's colour
  /// until its own is set.
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  bool ParentColor() const { return parent_color_; }

  /// The control's font; changing it applies at once and passes on to the children that
  /// still use their parent's font.
  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  bool ParentFont() const { return parent_font_; }
  /// Back to the parent's font (true), or keep the own one (false).
  void SetParentFont(bool parent_font);

  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }
  const AnsiString& Name() const { return name_; }
  /// Also names the widget (objectName), which helps tests find it.
  void SetName(const AnsiString& name);

  /// Paints the control again now, before returning; while a handler runs on without
  /// returning to the message loop, at most once per display frame (the paints asked for
  /// in between come with the next frame, or when control returns to the message loop).
  void Repaint();
  /// Asks for a repaint at the next round of the message loop.
  void Invalidate();
  /// Gives the control the input focus (its form is activated when shown).
  void SetFocus();
  bool Focused() const;
  void BringToFront();
  void SendToBack();

  /// The Qt widget of the control (for tests and the layer's own code).
  QWidget* Handle() const { return widget_; }
  /// False once the control is being destroyed: no event runs then.
  bool Alive() const { return alive_; }

  /// Size changed (by the program, by alignment or by the user resizing the window).
  TNotifyEvent OnResize;
  /// The control got the input focus.
  TNotifyEvent OnEnter;
  /// The control lost the input focus to another control of its window; runs before the
  /// control that took the focus handles the click or key that moved it. Not raised when
  /// only the window loses activation.
  TNotifyEvent OnExit;

  /// Implementation: the font changed (TFontOwner).
  void FontChanged() override;

 protected:
  /// Creates the control on `parent` (nullptr for a form); the parent owns it.
  explicit TControl(TControl* parent);
  /// A control without a parent (a form), owned by `owner`.
  TControl(std::nullptr_t, TComponent* owner);
  /// The derived constructor hands over its widget, created on ParentWidget().
  void Attach(QWidget* widget);
  /// Before Attach: the control's own colour instead of its parent's (edits, grids).
  void InitColor(TColor color);
  /// Puts the widget at a place (forms put their window there).
  virtual void PlaceWidget(int left, int top, int width, int height);
  /// After a size change of the widget made elsewhere: lays out when it really changed.
  void CheckResized();
  /// The widget that children of `parent` are created on (nullptr for no parent).
  static QWidget* ParentWidget(TControl* parent);
  /// The widget this control's children are created on.
  virtual QWidget* ClientWidget() const { return widget_; }
  /// Places inner parts after a size change (before the children are aligned).
  virtual void LayoutInside() {}
  /// Place or size changed (after LayoutInside and the children's alignment).
  virtual void BoundsChanged() {}
  /// Size changed: inner layout, children alignment, OnResize.
  void Resized();
  /// Lays the aligned children out in ClientRect().
  void AlignControls();
  /// Puts font and colour onto the widget (derived controls add their inner parts).
  virtual void ApplyFont();
  virtual void ApplyColor();
  /// A plain mouse click (press and release inside) on the widget itself; controls
  /// without click logic of their own raise their OnClick here.
  virtual void MouseClicked() {}
  /// Stops every event of this control and its children (the start of destruction).
  void MarkDead();

  /// Runs an event handler if it is set and the control is alive.
  template <class F, class... A>
  void Fire(const F& handler, A&&... args) const {
    if (alive_ && handler) handler(std::forward<A>(args)...);
  }

 private:
  friend class TControlHook;
  void SetBoundsNow(int left, int top, int width, int height);
  void ParentFontChanged(const TFont& font);
  void ParentColorChanged(TColor color);

  TControl* parent_;
  QWidget* widget_ = nullptr;
  TControlHook* hook_ = nullptr;
  std::vector<TControl*> controls_;
  TAlign align_ = alNone;
  bool enabled_ = true;
  bool visible_ = true;
  bool show_hint_ = true;
  bool parent_color_ = true;
  bool parent_font_ = true;
  bool alive_ = true;
  bool aligning_ = false;
  int last_width_ = -1;
  int last_height_ = -1;
  int tag_ = 0;
  TColor color_ = clBtnFace;
  TFont font_;
  AnsiString hint_;
  AnsiString name_;
};
