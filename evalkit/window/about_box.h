#pragma once
// TAboutBox: the modal box with the program's product name, version, copyright and
// company, read from the version block in the running program's file each time it shows.
#include "ui/form.h"

class TButton;
class TImage;
class TLabel;
class TPanel;

class TAboutBox : public TForm {
 public:
  /// Builds the box, hidden; `Owner` deletes it with itself.
  explicit TAboutBox(TComponent* Owner);

  TButton* OKBtn;
  TImage* Image1;
  TLabel* Label1;
  TPanel* Panel1;
  TLabel* Label2;
  TLabel* Label3;
  TLabel* Label4;

  /// Fills the labels from the running program's version block; "No version information
  /// found" in Label1 when the file has none, and no change when the block is unusable.
  void FormActivate(TObject* Sender);
};

/// The About box, set when the application creates it; valid for the program's life.
extern TAboutBox* AboutBox;
