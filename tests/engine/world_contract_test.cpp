/*
 * Guards the line between what a world offers everyone and what only the engine's own systems may
 * call. Concepts ask at compile time whether a call is well formed, and the assertions require it
 * for the internals and rule it out for the plain world. The one run-time test reads the engine's
 * sources and compares the files that include the world's header with a fixed list.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "engine/behaviour.h"
#include "engine/world.h"

namespace {
using engine::Behaviour;
using engine::SceneObject;
using engine::World;
using engine::WorldInternals;

// What the objects and systems report to the world is out of reach of anything holding a World.
template <class W>
concept ReportsActiveChange = requires(W& w, SceneObject& o) { w.OnActiveChanged(o, true); };
template <class W>
concept ReportsEnabledChange = requires(W& w, Behaviour& b) { w.OnBehaviourEnabledChanged(b); };
template <class W>
concept WakesBehaviours = requires(W& w, Behaviour& b) { w.WakeBehaviour(b); };
template <class W>
concept QueuesRemovals = requires(W& w, Behaviour& b) { w.QueueRemoval(b); };
template <class W>
concept HandsOutIds = requires(W& w) { w.NextId(); };
template <class W>
concept MovesRoots = requires(W& w, SceneObject& o, std::shared_ptr<SceneObject> p) {
    w.AddRoot(p);
    w.RemoveRoot(o);
};

// Both halves are needed: if a method were renamed, the second half would hold for no good reason,
// but the first would stop the build.
static_assert(ReportsActiveChange<WorldInternals> && !ReportsActiveChange<World>);
static_assert(ReportsEnabledChange<WorldInternals> && !ReportsEnabledChange<World>);
static_assert(WakesBehaviours<WorldInternals> && !WakesBehaviours<World>);
static_assert(QueuesRemovals<WorldInternals> && !QueuesRemovals<World>);
static_assert(HandsOutIds<WorldInternals> && !HandsOutIds<World>);
static_assert(MovesRoots<WorldInternals> && !MovesRoots<World>);
// Would fail if the internals became a public base of World or World gained a conversion to them.
static_assert(!std::is_convertible_v<World&, WorldInternals&>, "a World must not hand out its internals");

// The systems are handed WorldInternals; only the world itself and the two files built on its
// public contract include its header.
TEST(WorldContract, NoSystemOfTheEngineIncludesTheWorldHeader) {
    namespace fs = std::filesystem;
    const fs::path engine = fs::path(CAKE_TEST_FIXTURES) / ".." / ".." / "engine";
    ASSERT_TRUE(fs::is_directory(engine));
    std::set<std::string> including;
    // Looks only at files directly in this directory, not in directories below it.
    for (const auto& entry : fs::directory_iterator(engine)) {
        const auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);)
            if (line.starts_with("#include \"engine/world.h\"")) including.insert(entry.path().filename().string());
    }
    // Compared as a whole set, so the list must change when a file starts or stops including the
    // header.
    EXPECT_EQ(including, (std::set<std::string>{"behaviour.cpp", "scene_loader.cpp", "world.cpp"}));
}

}  // namespace
