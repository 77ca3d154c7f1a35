#pragma once
#include <string>
#include <vector>

#include "shell/voice_lines.h"

namespace engine {
class World;
class SceneObject;
}

// Watches a scene's moments (shell/voice_lines.h) and speaks for its hints: when a moment
// begins its line is said once, and the step's hint becomes the current one. If the child then
// touches nothing for 8 s the hint shows again (its animation starts over, it pops) with its
// line; after 16 s it shows once more, silently, so that no line is said more than twice in a
// row while nobody plays. A press or a drag starts the wait over; nothing comes back while the
// finger is down or while a panel, an ad or a loading screen is up.
//
// Scenes take part through their table alone: the hint objects they already show and hide are
// the moments' objects, so no scene keeps a timer of its own.
namespace shell {

class HintWatcher {
public:
    static constexpr float kFirstReturn = 8.0f;
    static constexpr float kSecondReturn = 16.0f;

    explicit HintWatcher(LineTable table) : table_(std::move(table)), was_(table_.moments.size(), false) {}

    // Once a frame.
    void Tick(engine::World& world, float dt);
    // A line said by code (the eat prompt): now, or when the panel or loading screen that covers
    // the game goes; a moment of the same line does not say it again. False when not said now.
    bool SayFromCode(engine::World& world, const std::string& key);

    const LineTable& Table() const { return table_; }
    // The moment whose hint comes back; null when none shows.
    const VoiceMoment* Current() const { return current_ < 0 ? nullptr : &table_.moments[current_]; }
    // How often a hint has come back in this scene.
    int Returns() const { return returns_; }

private:
    bool Shows(const engine::World& world, const VoiceMoment& moment) const;
    void Begin(const std::vector<bool>& now);
    void FollowCurrent(const std::vector<bool>& now);
    void CountIdle(engine::World& world, float dt);
    void Say(engine::World& world, std::string key);
    void ShowAgain(engine::World& world, const VoiceMoment& moment);
    static void Pop(engine::World& world, engine::SceneObject& hint);

    LineTable table_;
    std::vector<bool> was_;
    int current_ = -1;
    float idle_ = 0;
    int stage_ = 0;  // returns in this stretch of doing nothing
    int returns_ = 0;
    std::string lastSaid_;
    std::string pending_;  // a line whose moment began under a panel
};

}  // namespace shell
