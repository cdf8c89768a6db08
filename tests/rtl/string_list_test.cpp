/*
 * Exercises a name list that sorts itself, ignores case and drops repeated names, together with
 * the comparison of names. Entries go in through AddObject with an integer attached, and Find,
 * Strings and Objects look at the resulting order by index.
 */
#include "rtl/string_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::vector<std::string> Names(const TStringList& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.Count(); ++i) names.push_back(list.Strings(i));
  return names;
}
}  // namespace

TEST(TStringList, KeepsNameOrderWithoutRegardToCase) {
  TStringList list;
  for (const char* name : {"zeta", "Beta", "alpha", "b2", "B10", "a", "", "main_2", "main", "Main1"}) {
    list.AddObject(name, 0);
  }
  // Digits sort before letters and the underscore, so b2 precedes Beta and Main1 precedes main_2;
  // a name that is the start of another comes first.
  const std::vector<std::string> expected = {"",     "a",    "alpha", "B10",    "b2",
                                             "Beta", "main", "Main1", "main_2", "zeta"};
  EXPECT_EQ(Names(list), expected);
}

TEST(TStringList, FirstEntryOfANameWins) {
  TStringList list;
  list.AddObject("main", 0);
  list.AddObject("blink", 16);
  list.AddObject("Main", 32);
  list.AddObject("MAIN", 48);
  // The three spellings of main make one entry, which keeps the spelling and the number 0 of the
  // first; blink sorts ahead of it at index 0.
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Strings(1), "main");
  EXPECT_EQ(list.Objects(1), 0);
}

TEST(TStringList, IndexesFollowInsertionsMadeAfterALookup) {
  TStringList list;
  list.AddObject("b", 2);
  int index = -1;
  EXPECT_TRUE(list.Find("B", index));
  EXPECT_EQ(index, 0);
  // Inserting in front moves "b" from index 0 to 1, so an index obtained earlier is stale after an
  // insertion.
  list.AddObject("a", 1);
  EXPECT_TRUE(list.Find("b", index));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(list.Objects(0), 1);
  EXPECT_EQ(list.Strings(1), "b");
}

TEST(TStringList, FindGivesTheIndexOrTheInsertionPlace) {
  TStringList list;
  // Makes L100, L102 up to L198, so L120 sits at index 10 and the absent L121 belongs at 11,
  // before L122.
  for (int i = 0; i < 50; ++i) list.AddObject(std::string(1, 'L').append(std::to_string(100 + i * 2)), i);
  int index = -1;
  EXPECT_TRUE(list.Find("l120", index));
  EXPECT_EQ(list.Objects(index), 10);
  EXPECT_FALSE(list.Find("L121", index));
  EXPECT_EQ(index, 11);
  EXPECT_FALSE(list.Find("", index));
  EXPECT_EQ(index, 0);
  EXPECT_FALSE(list.Find("zz", index));
  EXPECT_EQ(index, 50);
}

TEST(CompareNames, FoldsOnlyAsciiLetters) {
  EXPECT_EQ(CompareNames("ABC", "abc"), 0);
  EXPECT_LT(CompareNames("9", "a"), 0);
  EXPECT_LT(CompareNames("ab", "abc"), 0);
  EXPECT_LT(CompareNames("Z", "\xC4"), 0);  // bytes above 0x7F after the letters, unfolded
  EXPECT_NE(CompareNames("\xE4", "\xC4"), 0);
}
