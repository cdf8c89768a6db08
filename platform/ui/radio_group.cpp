/*
 * Keeps a column layout of radio buttons in step with a list of strings and a selected index. Each
 * change of the strings runs Rebuild, which makes all buttons anew, so no button pointer outlives
 * an edit of the list. The selection lives in item_index_, and ShowSelection copies it to the
 * buttons; a click travels the other way, through the toggled signal to UserChose.
 */
#include "ui/radio_group.h"

#include <QFontMetrics>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>

#include "ui/group_frame.h"
#include "ui/mark_style.h"
#include "ui/qt_support.h"
#include "ui/wheel_rule.h"

namespace {
class ItemButton : public QRadioButton {
 public:
  explicit ItemButton(QWidget* parent) : QRadioButton(parent) {
    // The group clears the other buttons itself; Qt's own exclusivity would not let the last
    // checked one go, which index -1 (nothing selected) needs.
    setAutoExclusive(false);
    setFocusPolicy(Qt::StrongFocus);
    setStyle(MarkStyle());
  }

 protected:
  // Without auto-exclusivity a click on a checked button would uncheck it; here it changes nothing
  // and emits no toggled signal.
  void nextCheckState() override {
    if (!isChecked()) setChecked(true);
  }
};

// The group's frame keeps the notches that the wheel rule lets through (an item has the
// focus): the items do not step on the wheel.
class RadioFrame : public GroupFrameWidget {
 public:
  explicit RadioFrame(QWidget* parent) : GroupFrameWidget(parent) {
    FollowWheelRule(this, WheelRole::kWithFocus);
  }

 protected:
  void wheelEvent(QWheelEvent* e) override { e->accept(); }
};
}  // namespace

// The item buttons of one radio group.
class TRadioGroupButtons {
 public:
  std::vector<ItemButton*> buttons;
};

TRadioGroup::TRadioGroup(TControl* parent) : TControl(parent), buttons_(new TRadioGroupButtons) {
  Attach(new RadioFrame(ParentWidget(parent)));
  SetBounds(0, 0, 185, 105);
  items_.OnChange = [this] { Rebuild(); };
}

TRadioGroup::~TRadioGroup() {
  // From here on the toggled handlers, which test Alive, no longer reach UserChose.
  MarkDead();
  delete buttons_;
}

void TRadioGroup::SetCaption(const AnsiString& caption) {
  caption_ = caption;
  static_cast<GroupFrameWidget*>(Handle())->SetCaption(ToQ(caption));
}

void TRadioGroup::SetColumns(int columns) {
  columns_ = std::max(1, columns);
  LayoutInside();
}

void TRadioGroup::SetItemIndex(int index) {
  // With three items, 7 becomes 2 and -5 becomes -1; with an empty list the result is -1 whatever
  // was asked.
  index = std::clamp(index, -1, items_.Count() - 1);
  if (index == item_index_) return;
  item_index_ = index;
  ShowSelection();
  if (index >= 0) Fire(OnClick, this);
}

bool TRadioGroup::ItemEnabled(int i) const {
  if (i < 0 || i >= static_cast<int>(item_enabled_.size())) return false;
  return item_enabled_[static_cast<size_t>(i)];
}

void TRadioGroup::SetItemEnabled(int i, bool enabled) {
  if (i < 0 || i >= static_cast<int>(item_enabled_.size())) return;
  item_enabled_[static_cast<size_t>(i)] = enabled;
  buttons_->buttons[static_cast<size_t>(i)]->setEnabled(enabled);
}

void TRadioGroup::UserChose(int i) {
  if (i == item_index_ || i < 0 || i >= items_.Count()) {
    ShowSelection();
    return;
  }
  item_index_ = i;
  ShowSelection();
  Fire(OnClick, this);
}

TRect TRadioGroup::ClientRect() const {
  int top = std::max(QFontMetrics(ToQFont(Font())).height(), 13) + 2;
  return {2, std::min(top, Height()), std::max(2, Width() - 2), std::max(top, Height() - 2)};
}

void TRadioGroup::Rebuild() {
  for (ItemButton* b : buttons_->buttons) delete b;
  buttons_->buttons.clear();
  int n = items_.Count();
  // Flags stay with the position, not the text, and new positions start enabled. This keeps the
  // flags as long as the button list, so SetItemEnabled needs only one range check.
  item_enabled_.resize(static_cast<size_t>(n), true);
  for (int i = 0; i < n; ++i) {
    auto* b = new ItemButton(Handle());
    b->setObjectName(QStringLiteral("item%1").arg(i));
    b->setText(ToQ(items_.Strings(i)));
    b->setEnabled(item_enabled_[static_cast<size_t>(i)]);
    // A child widget created after its parent is already showing stays hidden until shown.
    b->show();
    QObject::connect(b, &QRadioButton::toggled, b, [this, i](bool on) {
      if (on && Alive()) UserChose(i);
    });
    buttons_->buttons.push_back(b);
  }
  // The selection also stays by position; when the list shrinks past it, it is dropped without
  // raising OnClick.
  if (item_index_ >= n) item_index_ = -1;
  ShowSelection();
  LayoutInside();
}

void TRadioGroup::ShowSelection() {
  for (size_t i = 0; i < buttons_->buttons.size(); ++i) {
    // Keeps toggled silent, so marks set here do not come back as user choices.
    QSignalBlocker quiet(buttons_->buttons[i]);
    buttons_->buttons[i]->setChecked(static_cast<int>(i) == item_index_);
  }
}

void TRadioGroup::LayoutInside() {
  auto& list = buttons_->buttons;
  // An empty list would make per_column 0, a divisor below.
  if (list.empty()) return;
  // Items fill the columns top to bottom; each column shares the width, each row the
  // height below the caption.
  int n = static_cast<int>(list.size());
  // Rounded up: 5 items in 2 columns give 3 rows. At 185 x 105 with text 14 high, free is 86, rows
  // are 28 high and start at 16, half of the 2 spare pixels going above. Item 4 lands in column 1,
  // row 1, at (95, 44).
  int per_column = (n + columns_ - 1) / columns_;
  int text_height = QFontMetrics(ToQFont(Font())).height();
  int column_width = std::max(1, (Width() - 10) / columns_);
  int free = std::max(0, Height() - text_height - 5);
  int row_height = std::max(1, free / per_column);
  int top_margin = text_height + 1 + (free % per_column) / 2;
  for (int i = 0; i < n; ++i) {
    int column = i / per_column;
    int row = i % per_column;
    list[static_cast<size_t>(i)]->setGeometry(8 + column * column_width, top_margin + row * row_height,
                                              std::max(1, column_width - 8), row_height);
  }
}
