#pragma once
// Dialogs: every modal box and file dialog of the program goes through the installed
// implementation. The Qt one shows real boxes, each running a nested message loop in
// which timers keep firing; tests install one that answers from a script.
#include "rtl/ansi_string.h"

class TForm;

/// What a file dialog is asked for, and (on success) the chosen name.
struct FileDialogRequest {
  bool save = false;
  /// Pairs of description and pattern separated by "|": "Text (*.txt)|*.txt|All|*.*";
  /// a pattern may hold several masks separated by ";".
  AnsiString filter;
  /// 1-based entry of the filter shown first.
  int filter_index = 1;
  /// Appended with a dot to a chosen name without extension (save dialogs and open).
  AnsiString default_ext;
  AnsiString initial_dir;
  /// Empty: the platform's own title.
  AnsiString title;
  /// The name offered; on success the full path chosen.
  AnsiString file_name;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  /// Shows text with one OK button; returns when the box is closed.
  virtual void MessageBox(const AnsiString& text, const AnsiString& caption) = 0;
  /// Asks with OK and Cancel; true for OK, false for Cancel or a closed box.
  virtual bool Confirm(const AnsiString& text, const AnsiString& caption) = 0;
  /// Runs a file dialog; true with request.file_name set when a file was chosen, false
  /// (name unchanged) when cancelled.
  virtual bool RunFileDialog(FileDialogRequest& request) = 0;
  /// Shows a form modally until it has a modal result or is closed; returns the result.
  virtual int ShowModal(TForm& form) = 0;
};

/// The implementation in use: the installed one, else the Qt one.
Dialogs& CurrentDialogs();
/// Installs an implementation (not owned; nullptr goes back to the Qt one); returns the
/// previous installed one (nullptr when it was the Qt one).
Dialogs* InstallDialogs(Dialogs* dialogs);

/// The Qt implementation.
class QtDialogs : public Dialogs {
 public:
  void MessageBox(const AnsiString& text, const AnsiString& caption) override;
  bool Confirm(const AnsiString& text, const AnsiString& caption) override;
  bool RunFileDialog(FileDialogRequest& request) override;
  int ShowModal(TForm& form) override;
};
