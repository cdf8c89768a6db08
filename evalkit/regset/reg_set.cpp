// The register table: built from regmap.ini, then 32 program-memory rows and a spare row.
#include "regset/reg_set.h"

#include <utility>

#include "rtl/file_name.h"
#include "rtl/hex_scan.h"
#include "rtl/ini_file.h"
#include "rtl/number_text.h"

namespace {
constexpr int kProgramMemoryRows = 32;
constexpr int kExtraRows = kProgramMemoryRows + 1;  // and the spare row
constexpr int kDefaultCount = 5;
// More rows than any register map can mean; a larger count is refused like a bad one.
constexpr int kMaxCount = 100000;
constexpr std::uint8_t kFirstProgramMemoryAddress = 0x50;
}  // namespace

TRegSet::TRegSet() : TRegSet(ProgramFolder() + "regmap.ini") {}

TRegSet::TRegSet(const AnsiString& ini_path) : FIniPath(ini_path) {
  Build();
}

void TRegSet::Build() {
  {
    const TIniFile ini(FIniPath);
    FCount = ini.ReadInteger("Common", "Bytes", kDefaultCount);
    if (FCount < 0 || FCount > kMaxCount) FCount = kDefaultCount;
    FRegs.clear();
    FRegs.resize(static_cast<std::size_t>(FCount) + kExtraRows);

    // The bits' key names and default hints, made once for every row.
    AnsiString bit_keys[8];
    AnsiString hint_keys[8];
    AnsiString default_hints[8];
    for (int b = 0; b < 8; ++b) {
      bit_keys[b] = "Bit" + IntToStr(b);
      hint_keys[b] = "Hint" + IntToStr(b);
      default_hints[b] = "Bit " + IntToStr(b);
    }

    // One number carries over all "Address" and "Default" texts: a text that does
    // not scan leaves the number of the last one that did.
    int carried = 0;
    AnsiString section = "Byte";
    for (int i = 0; i < FCount; ++i) {
      TRegister& reg = FRegs[static_cast<std::size_t>(i)];
      const AnsiString number = IntToStr(i);
      section.resize(4);
      section += number;
      const AnsiString missing = number + "H";
      reg.Value = 0;
      if (!ini.SectionExists(section)) {
        // Every key takes its default: the row number as hex for both numbers.
        ScanHex(missing, carried);
        reg.Address = static_cast<std::uint8_t>(carried & 0xFF);
        reg.Default = reg.Address;
        reg.Name = "reg" + number;
        for (int b = 0; b < 8; ++b) reg.BitHint[b] = default_hints[b];
        continue;
      }
      ScanHex(ini.ReadString(section, "Address", missing), carried);
      reg.Address = static_cast<std::uint8_t>(carried & 0xFF);
      ScanHex(ini.ReadString(section, "Default", missing), carried);
      reg.Default = static_cast<std::uint8_t>(carried & 0xFF);
      reg.Name = ini.ReadString(section, "Name", "reg" + number);
      for (int b = 0; b < 8; ++b) {
        reg.BitName[b] = ini.ReadString(section, bit_keys[b], "");
        reg.BitHint[b] = ini.ReadString(section, hint_keys[b], default_hints[b]);
      }
    }
  }
  for (int j = 0; j < kProgramMemoryRows; ++j) {
    TRegister& reg = FRegs[static_cast<std::size_t>(FCount + j)];
    reg.Address = static_cast<std::uint8_t>(kFirstProgramMemoryAddress + j);
    reg.Name = "PMEM_" + IntToHex(j, 2);
    reg.Default = 0;
    for (int b = 0; b < 8; ++b) {
      reg.BitName[b] = "Bit" + IntToStr(b);
      reg.BitHint[b] = "Bit " + IntToStr(b);
    }
  }
  // The spare row FCount + 32 keeps its empty texts and zero bytes.
  FI2CAddr = 0x32;
  FPortIndex = -1;
  FError = 0;
  FLog.clear();
}

void TRegSet::SetPanelSink(PanelSink sink) {
  FPanelSink = std::move(sink);
}

void TRegSet::ShowPanel(int panel, const AnsiString& text) {
  if (FPanelSink) FPanelSink(panel, text);
}

bool TRegSet::ValidRow(int row) const {
  return row >= 0 && static_cast<std::size_t>(row) < FRegs.size();
}

int TRegSet::GetCount() const {
  return FCount;
}

int TRegSet::GetAddress(int row) const {
  return ValidRow(row) ? FRegs[static_cast<std::size_t>(row)].Address : 0;
}

AnsiString TRegSet::GetName(int row) const {
  return ValidRow(row) ? FRegs[static_cast<std::size_t>(row)].Name : AnsiString();
}

AnsiString TRegSet::GetBitName(int row, int bit) const {
  if (!ValidRow(row) || bit < 0 || bit > 7) return {};
  return FRegs[static_cast<std::size_t>(row)].BitName[bit];
}

AnsiString TRegSet::GetBitHint(int row, int bit) const {
  if (!ValidRow(row) || bit < 0 || bit > 7) return {};
  return FRegs[static_cast<std::size_t>(row)].BitHint[bit];
}

int TRegSet::GetValue(int row) const {
  return ValidRow(row) ? FRegs[static_cast<std::size_t>(row)].Value : 0;
}

int TRegSet::GetDefault(int row) const {
  return ValidRow(row) ? FRegs[static_cast<std::size_t>(row)].Default : 0;
}
