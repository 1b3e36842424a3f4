/*
 * Passes once the test program has linked and can run.
 */
#include <gtest/gtest.h>
TEST(GameBuild, Links) { SUCCEED(); }
