#include "ui/memo.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "ui/qt_support.h"

namespace {
// The memo's lines, read from and written to its document. A last empty line (text that
// ends with a line end) is not counted, as on the original platform.
class MemoLines : public TStrings {
 public:
  explicit MemoLines(QPlainTextEdit* edit) : edit_(edit) {}

  int Count() const override {
    QTextDocument* doc = edit_->document();
    if (doc->isEmpty()) return 0;
    int n = doc->blockCount();
    if (n > 0 && doc->lastBlock().text().isEmpty()) --n;
    return n;
  }
  AnsiString Strings(int i) const override {
    if (i < 0 || i >= Count()) return AnsiString();
    return FromQ(edit_->document()->findBlockByNumber(i).text());
  }
  void SetStrings(int i, const AnsiString& s) override {
    if (i < 0 || i >= Count()) return;
    QTextCursor c(edit_->document()->findBlockByNumber(i));
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    c.insertText(ToQ(s));
  }
  void Insert(int i, const AnsiString& s) override {
    int n = Count();
    if (i < 0) i = 0;
    QTextDocument* doc = edit_->document();
    if (i >= n) {
      if (doc->isEmpty()) {
        QTextCursor(doc).insertText(ToQ(s));
      } else {
        QTextCursor c(doc->lastBlock());
        c.movePosition(QTextCursor::EndOfBlock);
        if (!doc->lastBlock().text().isEmpty()) c.insertBlock();
        c.insertText(ToQ(s));
      }
      QScrollBar* bar = edit_->verticalScrollBar();
      bar->setValue(bar->maximum());
      return;
    }
    QTextCursor c(doc->findBlockByNumber(i));
    c.insertText(ToQ(s));
    c.insertBlock();
  }
  void Delete(int i) override {
    int n = Count();
    if (i < 0 || i >= n) return;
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
    if (!edit_->document()->isEmpty()) edit_->clear();
  }

 private:
  QPlainTextEdit* edit_;
};
}  // namespace

TMemo::TMemo(TControl* parent) : TControl(parent) {
  InitColor(clWindow);
  auto* edit = new QPlainTextEdit(ParentWidget(parent));
  lines_ = std::make_unique<MemoLines>(edit);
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
