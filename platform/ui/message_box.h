#pragma once
// The program's message and confirmation boxes, shown through the installed Dialogs
// with the application's title as their caption.
#include "rtl/ansi_string.h"

/// A message box with one OK button; returns when it is closed.
void ShowMessage(const AnsiString& text);
/// A confirmation box with OK and Cancel; true for OK, false for Cancel or closing it.
bool ConfirmOkCancel(const AnsiString& text);
