#include "ui/memo.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <vector>

#include "ui/banded_scroll_bar.h"
#include "ui/frame_pacer.h"
#include "ui/qt_support.h"
#include "ui/wheel_rule.h"

namespace {
// The memo's lines, read from and written to its document. A line end ends a line and
// starts none: a text that ends with a line end has no empty last line to count.
//
// Lines added at the end wait in a list and go into the document together, at the next
// frame or when control returns to the message loop: laying out the document and scrolling
// to its end once for many lines costs about as much as for one. Every read sees the
// waiting lines; every other change puts them into the document first.
class MemoLines : public TStrings {
 public:
  MemoLines(QPlainTextEdit* edit, const TNotifyEvent& on_change) : edit_(edit), on_change_(on_change) {}
  ~MemoLines() override { FramePacer::Instance().Cancel(edit_); }

  int Count() const override { return DocumentCount() + static_cast<int>(waiting_.size()); }
  AnsiString Strings(int i) const override {
    const int in_document = DocumentCount();
    if (i < 0 || i >= in_document + static_cast<int>(waiting_.size())) return AnsiString();
    if (i >= in_document) return waiting_[static_cast<std::size_t>(i - in_document)];
    return FromQ(edit_->document()->findBlockByNumber(i).text());
  }
  void SetStrings(int i, const AnsiString& s) override {
    if (i < 0 || i >= Count()) return;
    const int in_document = DocumentCount();
    if (i >= in_document && Waits(s)) {
      waiting_[static_cast<std::size_t>(i - in_document)] = s;
      return;
    }
    PutWaitingLines();
    QTextCursor c(edit_->document()->findBlockByNumber(i));
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    c.insertText(ToQ(s));
  }
  void Insert(int i, const AnsiString& s) override {
    int n = Count();
    if (i < 0) i = 0;
    if (i >= n && Waits(s)) {
      if (waiting_.empty()) FramePacer::Instance().Defer(edit_, [this] { PutWaitingLines(); });
      waiting_.push_back(s);
      FramePacer::Instance().Poll();
      return;
    }
    PutWaitingLines();
    if (i >= n) {
      QTextCursor c(edit_->document());
      Append(c, s);
      ScrollToEnd();
      return;
    }
    QTextCursor c(edit_->document()->findBlockByNumber(i));
    c.insertText(ToQ(s));
    c.insertBlock();
  }
  void Delete(int i) override {
    int n = Count();
    if (i < 0 || i >= n) return;
    PutWaitingLines();
    QTextDocument* doc = edit_->document();
    QTextCursor c(doc->findBlockByNumber(i));
    if (i + 1 < doc->blockCount()) {
      c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    } else {
      c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
      if (i > 0) {
        // The last line: take the line end before it too.
        c.movePosition(QTextCursor::StartOfBlock);
        c.movePosition(QTextCursor::PreviousCharacter);
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
      }
    }
    c.removeSelectedText();
  }
  void Clear() override {
    DropWaitingLines();
    if (!edit_->document()->isEmpty()) edit_->clear();
  }

  /// Puts the waiting lines into the document, in one edit, and shows the end of the text.
  void PutWaitingLines() {
    if (waiting_.empty()) return;
    std::vector<AnsiString> lines;
    lines.swap(waiting_);
    FramePacer::Instance().Cancel(edit_);
    QTextCursor c(edit_->document());
    c.beginEditBlock();
    for (const AnsiString& line : lines) Append(c, line);
    c.endEditBlock();
    ScrollToEnd();
    FramePacer::Instance().PaintAtNextFrame(edit_->viewport());
  }

 private:
  // A line waits unless it is empty (the document does not count an empty last line), holds
  // a line break (it would make more than one line), or the memo reports each change as it
  // happens.
  bool Waits(const AnsiString& s) const {
    return !on_change_ && !s.empty() && s.find('\n') == AnsiString::npos && s.find('\r') == AnsiString::npos;
  }
  void DropWaitingLines() {
    waiting_.clear();
    FramePacer::Instance().Cancel(edit_);
  }
  int DocumentCount() const {
    QTextDocument* doc = edit_->document();
    if (doc->isEmpty()) return 0;
    int n = doc->blockCount();
    if (n > 0 && doc->lastBlock().text().isEmpty()) --n;
    return n;
  }
  // Adds s as the last line: into an empty last line, else after a line end.
  void Append(QTextCursor& c, const AnsiString& s) {
    QTextDocument* doc = edit_->document();
    c.movePosition(QTextCursor::End);
    if (!doc->isEmpty() && !doc->lastBlock().text().isEmpty()) c.insertBlock();
    c.insertText(ToQ(s));
  }
  void ScrollToEnd() {
    QScrollBar* bar = edit_->verticalScrollBar();
    bar->setValue(bar->maximum());
  }

  QPlainTextEdit* edit_;
  const TNotifyEvent& on_change_;
  std::vector<AnsiString> waiting_;
};
}  // namespace

TMemo::TMemo(TControl* parent) : TControl(parent) {
  InitColor(clWindow);
  auto* edit = new QPlainTextEdit(ParentWidget(parent));
  edit->setVerticalScrollBar(new BandedScrollBar(Qt::Vertical));
  FollowWheelRule(edit, WheelRole::kView);
  lines_ = std::make_unique<MemoLines>(edit, OnChange);
  Attach(edit);
  SetBounds(0, 0, 185, 89);
  SetScrollBars(ssNone);
  QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this] { Fire(OnChange, this); });
}

TMemo::~TMemo() = default;

void TMemo::SetScrollBars(TScrollStyle style) {
  scroll_bars_ = style;
  auto* edit = static_cast<QPlainTextEdit*>(Handle());
  bool v = style == ssVertical || style == ssBoth;
  bool h = style == ssHorizontal || style == ssBoth;
  edit->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  edit->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  SetWordWrap(word_wrap_);
}

void TMemo::SetReadOnly(bool read_only) {
  read_only_ = read_only;
  static_cast<QPlainTextEdit*>(Handle())->setReadOnly(read_only);
}

void TMemo::SetWordWrap(bool wrap) {
  word_wrap_ = wrap;
  bool h = scroll_bars_ == ssHorizontal || scroll_bars_ == ssBoth;
  static_cast<QPlainTextEdit*>(Handle())->setLineWrapMode(wrap && !h ? QPlainTextEdit::WidgetWidth
                                                                     : QPlainTextEdit::NoWrap);
}

void TMemo::ApplyColor() {
  if (Handle() == nullptr) return;
  QPalette p = Handle()->palette();
  p.setColor(QPalette::Base, ToQColor(Color()));
  Handle()->setPalette(p);
}
