#pragma once
// An ordered list of text lines: the items of a radio group, combo box or tab
// control and the lines of a memo.
#include <functional>
#include <vector>

#include "rtl/ansi_string.h"

class TStrings {
 public:
  virtual ~TStrings() = default;

  virtual int Count() const = 0;
  /// The i-th line; empty when i is out of range.
  virtual AnsiString Strings(int i) const = 0;
  /// Replaces the i-th line; ignored when i is out of range.
  virtual void SetStrings(int i, const AnsiString& s) = 0;
  /// Inserts s before line i (at the end when i >= Count; at 0 when i < 0).
  virtual void Insert(int i, const AnsiString& s) = 0;
  /// Removes line i; ignored when i is out of range.
  virtual void Delete(int i) = 0;
  virtual void Clear() = 0;

  /// Appends s; returns its index.
  int Add(const AnsiString& s);
  /// Index of the first line equal to s (case-sensitive), or -1.
  int IndexOf(const AnsiString& s) const;
  /// The lines joined, each followed by "\n" ("\r\n" line ends are read as "\n").
  AnsiString Text() const;
  /// Replaces all lines by those of text (split at "\n", a "\r" before it dropped).
  void SetText(const AnsiString& text);
  /// Replaces all lines by the given ones.
  void Assign(const std::vector<AnsiString>& lines);
  AnsiString operator[](int i) const { return Strings(i); }
};

/// A TStrings held in memory that tells its control after each change.
class TStringList : public TStrings {
 public:
  int Count() const override { return static_cast<int>(lines_.size()); }
  AnsiString Strings(int i) const override;
  void SetStrings(int i, const AnsiString& s) override;
  void Insert(int i, const AnsiString& s) override;
  void Delete(int i) override;
  void Clear() override;

  /// Called after every change (set by the control that shows the list).
  std::function<void()> OnChange;

 private:
  void Changed();
  std::vector<AnsiString> lines_;
};
