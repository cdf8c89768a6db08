#pragma once
// Where the register set shows its texts: the reply and command panels of the
// window's status bar. The window installs a sink; without one the texts go nowhere.
#include <functional>

#include "rtl/ansi_string.h"

/// Panel numbers of the window's status bar that the register set writes.
inline constexpr int kReplyPanel = 1;
inline constexpr int kCommandPanel = 2;

/// Receives the text for one panel; it must not call back into the register set.
using PanelSink = std::function<void(int panel, const AnsiString& text)>;
