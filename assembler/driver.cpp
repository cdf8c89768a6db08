#include "driver.h"

#include <sys/stat.h>

#include <climits>
#include <cstring>
#include <iostream>
#include <iterator>

#include "assembler_state.h"
#include "line_processing.h"
#include "output_files.h"
#include "rtl/file_name.h"
#include "rtl/int_field.h"
#include "rtl/string_list.h"
#include "rtl/text_input_file.h"

namespace corvac {

TStringList* LabelTable = nullptr;
TStringList* SegmentTable = nullptr;
OutputFile ListingFile;
OutputFile ImageFile;
int AddressCounter = 0;
int SegmentBase = 0;
int LineNumber = 1;
int ErrorCount = 0;
unsigned char ProgramImage[kImageBytes] = {};
char LineCopy[kLineBufferSize] = {};
char ErrorText[kLineBufferSize] = {};
int Pass = 0;

void ResetAssembler() {
  AddressCounter = 0;
  LineNumber = 1;
  ErrorCount = 0;
  std::memset(ProgramImage, 0, sizeof ProgramImage);
}

void SetError(const char* message) {
  // strncpy adds no terminating zero when the message fills the room, so the last byte is set
  // separately.
  std::strncpy(ErrorText, message, kLineBufferSize - 1);
  ErrorText[kLineBufferSize - 1] = '\0';
}

void AdvanceAddress(long long words) {
  // The sum is formed in long long, since an int addition could overflow before the comparison.
  const long long next = static_cast<long long>(AddressCounter) + words;
  AddressCounter = next > INT_MAX ? INT_MAX : static_cast<int>(next);
}

bool HasOutputExtension(const char* name) {
  // The extension is what ChangeFileExt would replace.
  const AnsiString text(name);
  // Cutting with the same function that builds the output names makes both agree on where the
  // extension starts: a.HEX leaves the stem a and the extension .HEX.
  const AnsiString stem = ChangeFileExt(text, "");
  const AnsiString extension = text.substr(stem.size());
  return CompareNames(extension, ".hex") == 0 || CompareNames(extension, ".lst") == 0 ||
         CompareNames(extension, ".bin") == 0;
}

namespace {

// True when `a` and `b` both name existing files (links followed) that are one file;
// `info` is then that file's status.
bool AreOneFile(const AnsiString& a, const AnsiString& b, struct stat& info) {
  struct stat other {};
  return stat(a.c_str(), &info) == 0 && stat(b.c_str(), &other) == 0 && info.st_dev == other.st_dev &&
         info.st_ino == other.st_ino;
}

// True when `output` is the source itself (through a symbolic or a hard link): writing it
// would destroy the source.
bool IsTheSource(const AnsiString& source, const AnsiString& output) {
  struct stat info {};
  return AreOneFile(source, output, info);
}

// True when `output` and `earlier`, an output written before it, are one file, which would
// end up holding both. A character device, such as /dev/null, holds nothing that could be
// mixed, and takes any number of outputs.
bool WouldMixWith(const AnsiString& earlier, const AnsiString& output) {
  struct stat info {};
  return AreOneFile(earlier, output, info) && !S_ISCHR(info.st_mode);
}

// One pass over the source; in pass 2 each line is copied, numbered and listed.
void RunPass(int pass, TextInputFile& source) {
  Pass = pass;
  AddressCounter = 0;
  SegmentBase = 0;
  char line[kLineBufferSize];
  while (!source.Eof()) {
    if (source.Failed()) source.Clear();
    if (source.GetLine(line, sizeof line) == 0) continue;
    if (pass == 1) {
      // ProcessLine splits the line in place, so the copy for the listing has to be taken first.
      std::memcpy(LineCopy, line, sizeof LineCopy);
      ListingFile.Write(IntField3(LineNumber));
    }
    ProcessLine(line);
    if (pass == 1) ++LineNumber;
  }
}

// Everything after the tables exist: returns the exit status.
int Assemble(int argc, char** argv) {
  if (argc < 2) {
    std::cout << "filename not found" << '\n';
    return kExitFileFailure;
  }
  const AnsiString source_name = argv[1];
  std::cout << "QV7140 Corvel compiler v.0.8" << '\n';
  std::cout << "source file " << source_name << '\n';
  if (HasOutputExtension(source_name.c_str())) {
    std::cout << "Can't compile src file with output extension (.hex, .lst, .bin)!" << '\n';
    return kExitFileFailure;
  }
  const AnsiString image_name = ChangeFileExt(source_name, ".hex");
  const AnsiString listing_name = ChangeFileExt(source_name, ".lst");
  const AnsiString bits_name = ChangeFileExt(source_name, ".bin");
  std::cout << "output code file " << image_name << '\n';

  TextInputFile source;
  if (!source.Open(source_name)) {
    std::cout << "Can't open src file!" << '\n';
    return kExitFileFailure;
  }
  const AnsiString outputs[] = {image_name, listing_name, bits_name};
  for (const AnsiString& output : outputs) {
    if (IsTheSource(source_name, output)) {
      std::cout << "Can't write " << output << ": it is the src file!" << '\n';
      return kExitFileFailure;
    }
  }
  for (std::size_t i = 1; i < std::size(outputs); ++i) {
    for (std::size_t earlier = 0; earlier < i; ++earlier) {
      if (WouldMixWith(outputs[earlier], outputs[i])) {
        std::cout << "Can't write " << outputs[i] << ": it is the same file as " << outputs[earlier] << "!"
                  << '\n';
        return kExitFileFailure;
      }
    }
  }
  if (!ImageFile.Open(image_name, OutputFile::Mode::Text)) {
    std::cout << "Can't create object file!" << '\n';
    return kExitFileFailure;
  }
  int status = kExitClean;
  if (!ListingFile.Open(listing_name, OutputFile::Mode::Text)) {
    std::cout << "Can't create list file!" << '\n';
    CloseOutput(ImageFile, image_name);
    status = kExitFileFailure;
  } else {
    RunPass(0, source);
    source.Clear();
    source.Rewind();
    RunPass(1, source);
    WriteListingSummary();
    WriteImageFile();
    const bool listing_written = CloseOutput(ListingFile, listing_name);
    const bool image_written = CloseOutput(ImageFile, image_name);
    if (!listing_written || !image_written) {
      status = kExitFileFailure;
    } else if (ErrorCount > 0 || AddressCounter > kProgramWords) {
      status = kExitSourceFaults;
    }
  }
  if (!WriteBitStringFile(bits_name)) status = kExitFileFailure;
  source.Close();
  return status;
}

}  // namespace

int CorvacMain(int argc, char** argv) {
  ResetAssembler();
  LabelTable = new TStringList;
  SegmentTable = new TStringList;
  const int status = Assemble(argc, argv);
  // std::cout writes through C's stdout, which shows each line as it ends when the console is
  // a terminal and otherwise gathers the lines in its buffer (a file, a pipe): sent here.
  std::cout.flush();
  delete LabelTable;
  delete SegmentTable;
  LabelTable = nullptr;
  SegmentTable = nullptr;
  return status;
}

}  // namespace corvac
