#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/anim/clouds/BlinkingCloudsGen.h"
#include "core/anim/clouds/FlowingCloudsGen.h"
#include "core/save/AnimationSave.h"
#include "tests/support/TestFiles.h"

namespace plaxon {
namespace {

using test::readFile;
using test::TestDir;

// What both cloud generators promise: their seed decides every random choice.
template <class Generator>
class CloudGeneratorTest : public ::testing::Test {
protected:
    // A generator at its defaults with `seed` and exact colours, writing `name` in the test's
    // own folder.
    Generator seededGenerator(const std::string& name, std::uint32_t seed) const {
        Generator gen;
        gen.setAnimationPath(dir_.file(name + ".gif"));
        gen.setSeed(seed);
        gen.setOutput({AnimationFormat::Gif, false, std::nullopt});
        return gen;
    }

private:
    TestDir dir_;
};

using CloudGenerators = ::testing::Types<BlinkingCloudsGen, FlowingCloudsGen>;
TYPED_TEST_SUITE(CloudGeneratorTest, CloudGenerators);

TYPED_TEST(CloudGeneratorTest, SameSeedGivesTheSameBytes) {
    TypeParam first = this->seededGenerator("seed-a", 42);
    TypeParam second = this->seededGenerator("seed-b", 42);
    TypeParam other = this->seededGenerator("seed-c", 43);
    ASSERT_TRUE(saveAnimation(first).isOk());
    ASSERT_TRUE(saveAnimation(second).isOk());
    ASSERT_TRUE(saveAnimation(other).isOk());
    EXPECT_EQ(readFile(first.animationPath()), readFile(second.animationPath()));
    EXPECT_NE(readFile(first.animationPath()), readFile(other.animationPath()));
}

}  // namespace
}  // namespace plaxon
