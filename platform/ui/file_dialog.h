#pragma once
// TOpenDialog and TSaveDialog: file dialogs run through the installed Dialogs. Their
// settings stay between runs; a run that chose a file sets FileName.
#include "rtl/ansi_string.h"
#include "ui/object.h"

class TFileDialog : public TComponent {
 public:
  /// Filter pairs "description|pattern|description|pattern".
  const AnsiString& Filter() const { return filter_; }
  void SetFilter(const AnsiString& filter) { filter_ = filter; }
  int FilterIndex() const { return filter_index_; }
  /// 1-based entry shown first.
  void SetFilterIndex(int index) { filter_index_ = index; }
  /// Without the dot, "krv"; appended to a chosen name that has no extension.
  const AnsiString& DefaultExt() const { return default_ext_; }
  void SetDefaultExt(const AnsiString& ext) { default_ext_ = ext; }
  const AnsiString& InitialDir() const { return initial_dir_; }
  void SetInitialDir(const AnsiString& dir) { initial_dir_ = dir; }
  const AnsiString& Title() const { return title_; }
  void SetTitle(const AnsiString& title) { title_ = title; }
  /// The last name chosen (or set): the full path.
  const AnsiString& FileName() const { return file_name_; }
  void SetFileName(const AnsiString& name) { file_name_ = name; }

  /// Runs the dialog; true when a file was chosen (FileName set), false when cancelled.
  bool Execute();

 protected:
  TFileDialog(TComponent* owner, bool save) : TComponent(owner), save_(save) {}

 private:
  bool save_;
  AnsiString filter_;
  int filter_index_ = 1;
  AnsiString default_ext_;
  AnsiString initial_dir_;
  AnsiString title_;
  AnsiString file_name_;
};

class TOpenDialog : public TFileDialog {
 public:
  explicit TOpenDialog(TComponent* owner) : TFileDialog(owner, false) {}
};

class TSaveDialog : public TFileDialog {
 public:
  explicit TSaveDialog(TComponent* owner) : TFileDialog(owner, true) {}
};
