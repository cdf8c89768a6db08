#pragma once
// The mouse wheel, one rule for every control of the layer; each class that the wheel
// concerns declares its part in its constructor:
// - Views (grids, memos) scroll under the pointer, whether or not they have the focus.
// - Controls that set a value (drop-downs, sliders, up-downs) act on a notch only while
//   they have the focus, one step per notch; a radio group keeps a notch while one of its
//   items has the focus, and does nothing with it. Without the focus the notch changes
//   nothing and goes on to the parent.
// - Tab bars never act on the wheel: the notch goes on to the parent.
// The wheel never gives a widget the focus.
#include <functional>

class QWidget;

enum class WheelRole {
  kView,       // scrolls under the pointer
  kWithFocus,  // acts only with the focus
  kPassOn,     // never acts
};

/// Makes `widget` (for a scroll area also its viewport and scroll bars) follow the rule for
/// `role`; nothing for a null widget. `focused` tells whether the control has the focus;
/// without it, the focus must be in `widget` or one of its children.
void FollowWheelRule(QWidget* widget, WheelRole role, std::function<bool()> focused = {});
