#pragma once
// The main window on the simulated board, with helpers to give a row a shadow value the way
// the window gets one: the chip holds it and the row is read.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "register_window_fixture.h"
#include "rtl/number_text.h"

/// A setting control's change and the byte it must write: the row's shadow value `before`
/// with only the control's own bits replaced.
struct BitCase {
  const char* what;
  int row;
  std::uint8_t before;
  std::function<void(TForm1&)> change;
  std::uint8_t written;
};

class ChipSettingsTest : public RegisterWindowTest {
 protected:
  void SetUp() override {
    PlugBoard();
    OpenWindow();
  }
  /// The chip holds `value` at the row's address and the row is read into the shadow.
  void Shadow(int row, std::uint8_t value) {
    Chip().SetRegister(static_cast<std::uint8_t>(W().FRegSet.GetAddress(row)), value);
    ASSERT_EQ(W().ReadRegAndShow(row), value);
  }
  /// The write command for the row ("O32" address value).
  std::string WriteCommand(int row, int value) {
    return "O32" + IntToHex(W().FRegSet.GetAddress(row), 2) + IntToHex(value, 2);
  }
  std::string ReadCommand(int row) { return "I32" + IntToHex(W().FRegSet.GetAddress(row), 2); }
  /// Each change, from a refreshed shadow value, sends exactly its one write and leaves the
  /// written byte as the row's shadow value.
  template <std::size_t N>
  void ExpectEachWritesOnlyItsBits(const BitCase (&cases)[N]) {
    for (const BitCase& c : cases) {
      Shadow(c.row, c.before);
      W().RefreshControls();
      EXPECT_EQ(CommandsOf(1, [&] { c.change(W()); }),
                std::vector<std::string>{WriteCommand(c.row, c.written)})
          << c.what;
      EXPECT_EQ(W().FRegSet.GetValue(c.row), c.written) << c.what;
    }
  }
  /// The texts of the confirmation boxes asked so far.
  std::vector<AnsiString> Questions() {
    std::vector<AnsiString> texts;
    for (const ScriptedDialogs::Asked& a : dialogs_.AskedList())
      if (a.kind == ScriptedDialogs::kConfirm) texts.push_back(a.text);
    return texts;
  }
};
