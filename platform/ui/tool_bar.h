#pragma once
// TToolBar and TToolButton: a strip (aligned to the top by default) of small buttons
// placed left to right in creation order, ButtonWidth x ButtonHeight each, with glyphs
// from an image list and hints as tool tips.
#include <vector>

#include "ui/control.h"

class TImageList;
class TToolButton;

class TToolBar : public TControl {
 public:
  explicit TToolBar(TControl* parent);

  const TImageList* Images() const { return images_; }
  void SetImages(const TImageList* images);
  const TImageList* HotImages() const { return hot_images_; }
  /// Pictures shown while the mouse is over a button.
  void SetHotImages(const TImageList* images);
  int ButtonWidth() const { return button_width_; }
  int ButtonHeight() const { return button_height_; }
  /// Default 23 x 22.
  void SetButtonSize(int width, int height);
  bool Flat() const { return flat_; }
  void SetFlat(bool flat);
  int ButtonCount() const { return static_cast<int>(buttons_.size()); }
  /// The i-th button; nullptr when out of range.
  TToolButton* Buttons(int i) const;

  /// Implementation.
  void AddButton(TToolButton* button);
  void RemoveButton(TToolButton* button);
  void PlaceButtons();

 private:
  const TImageList* images_ = nullptr;
  const TImageList* hot_images_ = nullptr;
  std::vector<TToolButton*> buttons_;
  int button_width_ = 23;
  int button_height_ = 22;
  bool flat_ = true;
};

enum TToolButtonStyle { tbsButton, tbsSeparator };

class TToolButton : public TControl {
 public:
  explicit TToolButton(TToolBar* tool_bar);
  ~TToolButton() override;

  int ImageIndex() const { return image_index_; }
  /// Picture of the tool bar's Images (-1: none).
  void SetImageIndex(int index);
  TToolButtonStyle Style() const { return style_; }
  void SetStyle(TToolButtonStyle style);
  const AnsiString& Caption() const { return caption_; }
  void SetCaption(const AnsiString& caption);

  /// Does what a user's click does; nothing when disabled.
  void Click();

  TNotifyEvent OnClick;

  /// Implementation: takes the tool bar's pictures again.
  void UpdateGlyph();

 private:
  TToolBar* tool_bar_;
  int image_index_ = -1;
  TToolButtonStyle style_ = tbsButton;
  AnsiString caption_;
};
