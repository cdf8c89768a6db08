/*
 * Takes one source line through either pass: a leading label is cut off at its colon, and the next
 * token selects an encoder from MnemonicTable, which fetches its further operands from the same
 * token stream. In the second pass the encoder writes its listing columns first, the untouched
 * LineCopy follows, and a message left in ErrorText then becomes the error report.
 */
#include "line_processing.h"

#include <cstring>
#include <iostream>

#include "assembler_state.h"
#include "mnemonic_table.h"
#include "rtl/number_text.h"
#include "tokenizer.h"
#include "word_store.h"

namespace corvac {
namespace {

// Finds the statement's mnemonic and runs its encoder; "wrong syntax" otherwise.
void Dispatch(const char* statement) {
  for (const Mnemonic& m : MnemonicTable) {
    if (std::strcmp(statement, m.text) == 0) {
      ErrorText[0] = '\0';
      m.encode(NextToken());
      return;
    }
  }
  SetError("wrong syntax");
}

void WriteLineText() {
  ListingFile.Write(LineCopy);
  ListingFile.Write("\n");
}

}  // namespace

void ProcessLine(char* line) {
  ErrorText[0] = '\0';
  StartTokens(line);
  char* token = NextToken();
  if (token == nullptr || token[0] == ';') {
    if (Pass == 1) ListingFile.Write("           ");
  } else {
    if (char* colon = std::strchr(token, ':')) {
      *colon = '\0';
      // The label is recorded before the encoder moves the address, so it names the first word of
      // its own statement.
      if (Pass == 0) LabelTable->AddObject(token, AddressCounter);
      token = NextToken();
      if (token == nullptr || token[0] == ';') {
        if (Pass == 1) {
          WriteAddressField();
          WriteLineText();
        }
        return;
      }
    }
    Dispatch(token);
  }
  if (Pass != 1) return;
  WriteLineText();
  if (ErrorText[0] != '\0') {
    ListingFile.Write("error                          ^^^");
    ListingFile.Write(ErrorText);
    ListingFile.Write("\n");
    std::cout << "line " << IntToStr(LineNumber) << " error: " << ErrorText << '\n';
    ++ErrorCount;
  }
}

}  // namespace corvac
