/*
 * Shows messages and questions through the current dialogs object, under the application's title.
 */
#include "ui/message_box.h"

#include "ui/application.h"
#include "ui/dialogs.h"

void ShowMessage(const AnsiString& text) {
  CurrentDialogs().MessageBox(text, Application->Title());
}

bool ConfirmOkCancel(const AnsiString& text) {
  return CurrentDialogs().Confirm(text, Application->Title());
}
