// The About box and its activation handler over the program file's version block.
#include "window/about_box.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "images/logo.xpm"
#include "rtl/file_name.h"
#include "rtl/number_text.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "version/version_info.h"

TAboutBox* AboutBox = nullptr;

namespace {

// The name doubles as the first caption, so a label that FormActivate cannot fill goes on showing
// its own name, such as "Label2".
TLabel* NewLabel(TPanel* panel, const char* name, int top) {
  TLabel* l = new TLabel(panel);
  l->SetName(name);
  l->SetCaption(name);
  l->SetLeft(6);
  l->SetTop(top);
  return l;
}

AnsiString Text(std::string_view v) {
  return AnsiString(v.data(), v.size());
}

}  // namespace

TAboutBox::TAboutBox(TComponent* Owner) : TForm(Owner) {
  SetName("AboutBox");
  SetCaption("About");
  SetBorderStyle(bsDialog);
  SetColor(clBtnFace);
  SetClientWidth(264);
  SetClientHeight(250);
  SetPosition(poScreenCenter);

  OKBtn = new TButton(this);
  OKBtn->SetName("OKBtn");
  OKBtn->SetCaption("OK");
  OKBtn->SetBounds(93, 215, 77, 24);
  OKBtn->SetDefault(true);
  OKBtn->SetModalResult(mrOk);

  Panel1 = new TPanel(this);
  Panel1->SetName("Panel1");
  Panel1->SetBounds(7, 7, 254, 198);
  Panel1->SetBevelOuter(bvLowered);

  Image1 = new TImage(Panel1);
  Image1->SetName("Image1");
  Image1->SetAlign(alTop);
  Image1->SetHeight(68);
  Image1->SetCenter(true);
  Image1->SetStretch(true);
  Image1->LoadFromXpm(logo);

  // Created in order from top to bottom: Label4, which receives the company name, sits above the
  // product name in Label1.
  Label4 = NewLabel(Panel1, "Label4", 136);
  Label1 = NewLabel(Panel1, "Label1", 150);
  Label2 = NewLabel(Panel1, "Label2", 165);
  Label3 = NewLabel(Panel1, "Label3", 180);

  OnActivate = [this](TObject* s) { FormActivate(s); };
}

// Works in stages: the block's size, its bytes, the translation entry, then the texts filed under
// that translation. A failure in an early stage ends the work, while the four texts at the end are
// looked up independently, so a missing one leaves only its own label as it was.
void TAboutBox::FormActivate(TObject*) {
  const AnsiString path = ProgramPath();
  const std::size_t size = VersionInfoSize(path);
  if (size == 0) {
    Label1->SetCaption("No version information found");
    return;
  }
  std::vector<unsigned char> block(size);
  if (!ReadVersionInfo(path, size, block.data())) return;
  std::string_view value;
  // Both 16-bit words below are read from this value, so it must hold at least four bytes.
  if (!QueryVersionValue(block.data(), size, "\\VarFileInfo\\Translation", &value) || value.size() < 4)
    return;
  // Reads a 16-bit word with the low byte first: bytes 09 04 give 0x0409. The cast to unsigned
  // char keeps bytes from 0x80 up, such as E4, from being sign-extended.
  const auto word = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(value[i]) |
                                      (static_cast<unsigned char>(value[i + 1]) << 8));
  };
  const std::uint32_t language = word(0);
  const std::uint32_t code_page = word(2);
  // Language 0x0409 and code page 0x04E4 join to 0x040904E4, so the key ends in "040904E4", the
  // form used by the entries of the version block.
  const AnsiString key = "\\StringFileInfo\\" + IntToHex(static_cast<int>((language << 16) | code_page), 8);
  if (QueryVersionValue(block.data(), size, key + "\\ProductName", &value)) Label1->SetCaption(Text(value));
  if (QueryVersionValue(block.data(), size, key + "\\FileVersion", &value))
    Label2->SetCaption("Ver. " + Text(value));
  if (QueryVersionValue(block.data(), size, key + "\\LegalCopyright", &value))
    Label3->SetCaption("\xA9 " + Text(value));
  if (QueryVersionValue(block.data(), size, key + "\\CompanyName", &value)) Label4->SetCaption(Text(value));
}
