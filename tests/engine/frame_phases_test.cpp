#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/world.h"

// Scene authors read the order of a frame in world.h; it must be the order Step walks.
TEST(FramePhases, TheListInWorldHeaderIsTheOneStepWalks) {
    std::ifstream header(CAKE_TEST_FIXTURES "/../../engine/world.h");
    ASSERT_TRUE(header) << "engine/world.h not found";
    const std::regex entry(R"(^//\s+(\d+)\. (\S+(?: \S+)*)  )");
    std::vector<std::string> documented;
    for (std::string line; std::getline(header, line);) {
        std::smatch m;
        if (std::regex_search(line, m, entry)) documented.push_back(m[2]);
    }
    std::vector<std::string> walked;
    for (const auto& phase : engine::World::FramePhases()) walked.emplace_back(phase.name);
    EXPECT_EQ(documented, walked);
}
