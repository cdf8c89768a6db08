#pragma once
// TForm: a top-level window with an optional main menu and a client area for its
// controls. Width and Height are the outer size, frame included (a frame of 4 pixels
// at each side and a caption of 23); ClientWidth and ClientHeight the inner area
// below the menu bar.
#include <functional>

#include "ui/border_style.h"
#include "ui/control.h"

class QWidget;
class TMainMenu;
class TFormWidget;

/// Result of a modal form or box.
using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;

enum TPosition { poDesigned, poDefault, poScreenCenter };

using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TForm : public TControl {
 public:
  /// A new, hidden form; `owner` (nullptr for none) deletes it with itself.
  explicit TForm(TComponent* owner);
  ~TForm() override;

  const AnsiString& Caption() const { return caption_; }
  void SetCaption(const AnsiString& caption);

  TRect BoundsRect() const override;
  int ClientWidth() const override;
  int ClientHeight() const override;
  TRect ClientRect() const override;
  /// Sets the inner size; the outer size follows.
  void SetClientWidth(int w);
  void SetClientHeight(int h);

  TFormBorderStyle BorderStyle() const { return border_style_; }
  /// bsDialog and bsSingle forms cannot be resized by the user.
  void SetBorderStyle(TFormBorderStyle style);
  TPosition Position() const { return position_; }
  /// poScreenCenter centres the form on the screen each time it is shown.
  void SetPosition(TPosition position);

  TMainMenu* Menu() const { return menu_; }
  /// The form's menu bar (TMainMenu's constructor sets it); nullptr removes it.
  void SetMenu(TMainMenu* menu);

  bool Visible() const override;
  void SetVisible(bool visible) override;
  /// Closes the form: a modal form ends its loop with mrCancel unless a result is set;
  /// the application's main form ends the application's message loop.
  void Close();
  /// Shows the form modally through the installed Dialogs and returns its result.
  TModalResult ShowModal();
  TModalResult ModalResult() const { return modal_result_; }
  /// A result other than mrNone ends a modal loop of this form.
  void SetModalResult(TModalResult result);
  bool Active() const;

  /// For Dialogs implementations: shows the form as a modal window, raises OnActivate.
  void BeginModal();
  /// For Dialogs implementations: runs a nested message loop until a modal result is set
  /// or the form is closed (timers keep firing in it); returns the result.
  TModalResult RunModalLoop();
  /// For Dialogs implementations: hides the form again after a modal run.
  void EndModal();

  /// Run by the application after the form's constructor has returned.
  TNotifyEvent OnCreate;
  /// The form became the active window: raised when it is shown (also modally) and when
  /// the user comes back to it from another window.
  TNotifyEvent OnActivate;
  /// The form is about to close; the handler may refuse.
  TCloseQueryEvent OnCloseQuery;
  /// The form was closed.
  TNotifyEvent OnClose;

  /// Implementation hooks of the form's widget.
  void WidgetActivated();
  void WidgetDeactivated();
  bool WidgetCloseRequested();

 protected:
  QWidget* ClientWidget() const override;
  void PlaceWidget(int left, int top, int width, int height) override;
  void LayoutInside() override;
  void ApplyColor() override;

 private:
  void FireActivate();
  TFormWidget* frame_;
  QWidget* client_;
  TMainMenu* menu_ = nullptr;
  AnsiString caption_;
  TFormBorderStyle border_style_ = bsSizeable;
  TPosition position_ = poDefault;
  TModalResult modal_result_ = mrNone;
  class QEventLoop* loop_ = nullptr;
  bool in_modal_ = false;
  bool active_ = false;
};
