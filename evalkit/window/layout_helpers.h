#pragma once
// Small helpers for building the window's layout: a control in its place, with or
// without a caption.
#include "ui/control.h"

/// Creates a control of type T on `parent`, named `name`, at the given bounds.
template <class T>
T* NewControl(TControl* parent, const char* name, int left, int top, int width, int height) {
  T* c = new T(parent);
  c->SetName(name);
  c->SetBounds(left, top, width, height);
  return c;
}

/// As NewControl, for a control that shows a caption.
template <class T>
T* NewCaptioned(TControl* parent, const char* name, const char* caption, int left, int top, int width,
                int height) {
  T* c = NewControl<T>(parent, name, left, top, width, height);
  c->SetCaption(caption);
  return c;
}
