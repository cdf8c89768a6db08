/*
 * Implements a top-level window as two nested Qt widgets: an outer frame that receives the
 * window's events and an inner client area below the menu bar that holds the controls. The frame
 * passes activation, close requests and the Enter and Escape keys to the form, which turns them
 * into its own events and button clicks. Outer sizes include an assumed window border, added or
 * taken off where Qt's sizes are used. A modal run goes through BeginModal, RunModalLoop and
 * EndModal in that order; Close and SetModalResult end its loop through the shared modal_result_
 * and loop_.
 */
#include "ui/form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "ui/application.h"
#include "ui/button.h"
#include "ui/dialogs.h"
#include "ui/main_menu.h"
#include "ui/qt_support.h"

namespace {
// The frame a window manager draws around a form: what Width and Height count beyond
// the widget itself.
constexpr int kBorder = 4;
constexpr int kCaption = 23;
constexpr int kExtraWidth = 2 * kBorder;
// A widget of 300 by 200 thus counts as 308 by 231 outside.
constexpr int kExtraHeight = 2 * kBorder + kCaption;

// Finds the first enabled, visible button with the given role among the form's controls.
TButton* FindButton(TControl* root, bool want_default) {
  // Depth first: a control is tested before its own children, and they come before its next
  // sibling.
  for (int i = 0; i < root->ControlCount(); ++i) {
    TControl* c = root->Controls(i);
    if (auto* b = dynamic_cast<TButton*>(c)) {
      if ((want_default ? b->Default() : b->Cancel()) && b->Enabled() && b->Visible()) return b;
    }
    if (TButton* found = FindButton(c, want_default)) return found;
  }
  return nullptr;
}
}  // namespace

class TFormWidget : public QWidget {
 public:
  explicit TFormWidget(TForm* form) : form_(form) {}

 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::WindowActivate) form_->WidgetActivated();
    if (e->type() == QEvent::WindowDeactivate) form_->WidgetDeactivated();
    return QWidget::event(e);
  }
  void closeEvent(QCloseEvent* e) override {
    // Ignoring the event keeps Qt from hiding the window itself, so OnCloseQuery can still refuse.
    e->ignore();
    form_->WidgetCloseRequested();
  }
  void keyPressEvent(QKeyEvent* e) override {
    bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    bool escape = e->key() == Qt::Key_Escape;
    if ((enter || escape) && e->modifiers() == Qt::NoModifier) {
      // Enter looks for the default button, Escape for the cancel button; without a match the key
      // goes on to QWidget.
      if (TButton* b = FindButton(form_, enter)) {
        b->Click();
        return;
      }
    }
    QWidget::keyPressEvent(e);
  }

 private:
  TForm* form_;
};

TForm::TForm(TComponent* owner) : TControl(nullptr, owner), frame_(new TFormWidget(this)) {
  client_ = new QWidget(frame_);
  client_->setObjectName(QStringLiteral("client"));
  frame_->setAutoFillBackground(true);
  frame_->resize(300, 200);
  Attach(frame_);
  LayoutInside();
}

TForm::~TForm() {
  if (loop_ != nullptr) loop_->quit();
  // The controls and components go while the form is whole: the menu detaches itself.
  MarkDead();
  DestroyComponents();
}

void TForm::SetCaption(const AnsiString& caption) {
  caption_ = caption;
  frame_->setWindowTitle(ToQ(caption));
}

TRect TForm::BoundsRect() const {
  QPoint p = frame_->pos();
  return {p.x(), p.y(), p.x() + frame_->width() + kExtraWidth, p.y() + frame_->height() + kExtraHeight};
}

void TForm::PlaceWidget(int left, int top, int width, int height) {
  // At least one pixel remains: an outer width of 5 would otherwise give -3.
  QSize size(std::max(1, width - kExtraWidth), std::max(1, height - kExtraHeight));
  if (border_style_ != bsSizeable) {
    // The limits of a fixed-size form must move first, since Qt clamps resize to them.
    frame_->setMinimumSize(size);
    frame_->setMaximumSize(size);
  }
  frame_->move(left, top);
  frame_->resize(size);
}

int TForm::ClientWidth() const {
  return client_->width();
}
int TForm::ClientHeight() const {
  return client_->height();
}
TRect TForm::ClientRect() const {
  return {0, 0, client_->width(), client_->height()};
}

static int MenuHeight(const TMainMenu* menu) {
  return menu != nullptr && menu->Bar() != nullptr ? menu->Bar()->sizeHint().height() : 0;
}

void TForm::SetClientWidth(int w) {
  SetWidth(std::max(0, w) + kExtraWidth);
}
void TForm::SetClientHeight(int h) {
  // Counts the menu bar as it is now; a menu set later takes its height from the client area, as
  // the outer size stays.
  SetHeight(std::max(0, h) + MenuHeight(menu_) + kExtraHeight);
}

void TForm::LayoutInside() {
  int mh = MenuHeight(menu_);
  if (mh > 0) menu_->Bar()->setGeometry(0, 0, frame_->width(), mh);
  client_->setGeometry(0, mh, frame_->width(), std::max(0, frame_->height() - mh));
}

void TForm::ApplyColor() {
  TControl::ApplyColor();
  QPalette p = client_->palette();
  p.setColor(QPalette::Window, ToQColor(Color()));
  client_->setPalette(p);
  // A plain child widget does not paint its palette's background unless this is set.
  client_->setAutoFillBackground(true);
}

QWidget* TForm::ClientWidget() const {
  return client_;
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
  border_style_ = style;
  if (style == bsSizeable) {
    frame_->setMinimumSize(0, 0);
    frame_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  } else {
    // Freezes the size the form has now; PlaceWidget moves both limits when the program resizes
    // it.
    frame_->setFixedSize(frame_->size());
  }
  frame_->setWindowFlag(Qt::Dialog, style == bsDialog);
}

void TForm::SetPosition(TPosition position) {
  position_ = position;
}

void TForm::SetMenu(TMainMenu* menu) {
  if (menu_ != nullptr && menu_->Bar() != nullptr && menu_ != menu) menu_->Bar()->hide();
  menu_ = menu;
  if (menu_ != nullptr && menu_->Bar() != nullptr) menu_->Bar()->show();
  // The client area gets its new height before the controls are aligned in it.
  LayoutInside();
  AlignControls();
}

bool TForm::Visible() const {
  return frame_->isVisible();
}

void TForm::SetVisible(bool visible) {
  // A form already in the wanted state is not centred again and raises no second OnActivate.
  if (visible == frame_->isVisible()) return;
  if (!visible) {
    frame_->hide();
    active_ = false;
    return;
  }
  if (position_ == poScreenCenter) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect area = screen->availableGeometry();
      QSize outer(frame_->width() + kExtraWidth, frame_->height() + kExtraHeight);
      // Centres the outer size: 308 by 231 in an area of 1920 by 1040 at the origin goes to 806,
      // 404.
      frame_->move(area.x() + (area.width() - outer.width()) / 2,
                   area.y() + (area.height() - outer.height()) / 2);
    }
  }
  frame_->show();
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) frame_->raise();
  frame_->activateWindow();
  FireActivate();
}

void TForm::FireActivate() {
  // Set before the handler runs, so that a window activation arriving during or after it does not
  // raise OnActivate again.
  active_ = true;
  Fire(OnActivate, this);
}

void TForm::WidgetActivated() {
  if (!active_ && frame_->isVisible()) FireActivate();
}

void TForm::WidgetDeactivated() {
  active_ = false;
}

bool TForm::Active() const {
  return active_;
}

bool TForm::WidgetCloseRequested() {
  bool before = frame_->isVisible() || in_modal_;
  Close();
  return before && !frame_->isVisible();
}

void TForm::Close() {
  if (!Alive()) return;
  // Closing goes ahead unless a handler clears this.
  bool can_close = true;
  Fire(OnCloseQuery, this, can_close);
  if (!can_close) return;
  if (in_modal_) {
    // A result already set, such as mrOk, is kept. The frame stays visible here; EndModal hides it
    // once the loop has returned.
    if (modal_result_ == mrNone) modal_result_ = mrCancel;
    if (loop_ != nullptr) loop_->quit();
    Fire(OnClose, this);
    return;
  }
  frame_->hide();
  active_ = false;
  Fire(OnClose, this);
  if (Application->MainForm() == this) Application->MainFormClosed();
}

TModalResult TForm::ShowModal() {
  return CurrentDialogs().ShowModal(*this);
}

void TForm::SetModalResult(TModalResult result) {
  modal_result_ = result;
  // mrNone only clears the result and leaves a running loop alone.
  if (result != mrNone && loop_ != nullptr) loop_->quit();
}

void TForm::BeginModal() {
  // A result left from an earlier run would keep the loop from starting.
  modal_result_ = mrNone;
  in_modal_ = true;
  // Qt applies a window's modality when it is shown, so this comes before SetVisible.
  frame_->setWindowModality(Qt::ApplicationModal);
  SetVisible(true);
}

TModalResult TForm::RunModalLoop() {
  // The result is tested before the loop is entered, because an OnActivate handler run by
  // BeginModal may have set it while loop_ was still null. If the loop ends with no result and the
  // form still visible, it is entered again.
  QEventLoop loop;
  loop_ = &loop;
  while (modal_result_ == mrNone && frame_->isVisible()) loop.exec(QEventLoop::DialogExec);
  // The loop is a local object, so the pointer must not outlive this call.
  loop_ = nullptr;
  // A form hidden without a result counts as cancelled.
  if (modal_result_ == mrNone) modal_result_ = mrCancel;
  return modal_result_;
}

void TForm::EndModal() {
  in_modal_ = false;
  frame_->hide();
  active_ = false;
  // Reset once hidden, so that a later plain show does not block the other windows.
  frame_->setWindowModality(Qt::NonModal);
}
