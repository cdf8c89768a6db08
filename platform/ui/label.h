#pragma once
// TLabel: a line of text. With AutoSize (the default) its size follows its caption.
#include <QSize>
#include <map>

#include "ui/control.h"

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TLabel : public TControl {
 public:
  explicit TLabel(TControl* parent);

  const AnsiString& Caption() const { return caption_; }
  void SetCaption(const AnsiString& caption);
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool auto_size);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  /// A transparent label (the default) shows its parent's background.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);

  TNotifyEvent OnClick;

 protected:
  void ApplyFont() override;
  void ApplyColor() override;
  void MouseClicked() override;

 private:
  void Fit();
  /// The size that fits `caption` in the label's font (asked of the widget once per text).
  QSize FittedSize(const AnsiString& caption);
  AnsiString caption_;
  // The fitted sizes of the captions shown so far in the current font: labels that show
  // values come back to the same few texts, and laying text out is the costly part.
  std::map<AnsiString, QSize> fitted_;
  bool auto_size_ = true;
  bool transparent_ = true;
  TAlignment alignment_ = taLeftJustify;
};
