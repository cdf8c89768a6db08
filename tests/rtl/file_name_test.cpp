/*
 * Checks how a file extension is replaced and that the program's folder is a prefix of its path.
 */
#include "rtl/file_name.h"

#include <gtest/gtest.h>

TEST(ChangeFileExt, ReplacesOnlyTheLastExtensionOfTheLastName) {
  struct Case {
    const char* name;
    const char* out;
  };
  // Dots in folder names do not count, with either slash: "work.old/prog" gains an extension and
  // keeps its folder.
  const Case cases[] = {
      {"prog", "prog.hex"},
      {"prog.src", "prog.hex"},
      {"a.b.c", "a.b.hex"},
      {"work.old/prog", "work.old/prog.hex"},
      {"work.old\\prog", "work.old\\prog.hex"},
      {"c:prog", "c:prog.hex"},
      {"dir/.hidden", "dir/.hex"},
  };
  for (const Case& c : cases) EXPECT_EQ(ChangeFileExt(c.name, ".hex"), c.out) << c.name;
}

TEST(ProgramFolder, EndsWithSlashAndHoldsTheRunningProgram) {
  const AnsiString folder = ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_EQ(ProgramPath().rfind(folder, 0), 0u);
}
