/*
 * Copies the settings into a request, runs it through the installed Dialogs and takes back only
 * the name, so a cancelled run changes nothing.
 */
#include "ui/file_dialog.h"

#include "ui/dialogs.h"

bool TFileDialog::Execute() {
  FileDialogRequest request;
  request.save = save_;
  request.filter = filter_;
  request.filter_index = filter_index_;
  request.default_ext = default_ext_;
  request.initial_dir = initial_dir_;
  request.title = title_;
  request.file_name = file_name_;
  if (!CurrentDialogs().RunFileDialog(request)) return false;
  file_name_ = request.file_name;
  return true;
}
