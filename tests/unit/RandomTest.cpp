// The process's pseudo-random generator.

#include "platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class RandomTest : public ::testing::Test {
protected:
    void TearDown() override { seam::FixRandomSeed(std::nullopt); }
};

// The draws the game has always made from seed 1, kinds (7) and tiles (11)
// in turn: every build, whatever its standard library, plays these pieces.
TEST_F(RandomTest, ASeedDrawsTheSameNumbersOnEverySystem) {
    seam::FixRandomSeed(1);
    Randomize();
    std::vector<int> draws;
    for (int i = 0; i < 12; ++i)
        draws.push_back(Random(i % 2 ? 11 : 7));
    EXPECT_EQ(draws, (std::vector<int>{2, 10, 5, 10, 0, 1, 2, 10, 1, 2, 0, 4}));
}

TEST_F(RandomTest, DrawsStayInTheirRangeAndReachBothEnds) {
    seam::FixRandomSeed(7);
    Randomize();
    for (const int range : {1, 2, 7, 11, 1000}) {
        int lowest = range, highest = -1;
        for (int i = 0; i < 20000; ++i) {
            const int draw = Random(range);
            ASSERT_GE(draw, 0);
            ASSERT_LT(draw, range);
            lowest = std::min(lowest, draw);
            highest = std::max(highest, draw);
        }
        EXPECT_EQ(lowest, 0) << "range " << range;
        EXPECT_EQ(highest, range - 1) << "range " << range;
    }
}

TEST_F(RandomTest, ARangeBelowOneDrawsZero) {
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(Random(-5), 0);
}

} // namespace
