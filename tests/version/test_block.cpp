/*
 * Builds the test block at compile time, so its bytes stand in the program file itself.
 */
#include "test_block.h"

[[gnu::used, gnu::section("qv_version")]] constinit const std::array<unsigned char, kTestBlockLength>
    kTestBlock = BuildVersionBlock<kTestBlockLength>(kTestEntries);
