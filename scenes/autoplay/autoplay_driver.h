#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scene_object.h"
#include "scenes/autoplay/autoplay_script.h"

namespace engine {
class World;
class SceneLibrary;
}  // namespace engine

namespace autoplay {

// Plays one whole round by itself, as a child would: before every frame it may put one
// pointer event (down, move or up) into the world's input, following the script of the scene
// that is open. It reads what is on the screen (where an object is, whether it shows) and
// never calls into game code. The round is over when the menu opens again after a kitchen.
class Driver {
public:
    struct Options {
        std::string folder;  // the scripts: <scene file>.json and always.json
        int cake = 1;        // the cake the round chooses
        bool showHand = false;  // a hand drawn where the pointer is, for people watching
    };

    Driver(engine::World& world, const engine::SceneLibrary& scenes, Options options);

    // Call before each frame of the world.
    void BeforeFrame();

    bool Finished() const { return finished_; }
    // Why the round stopped early (a script error, an object that was missing); empty if none.
    const std::string& Problem() const { return problem_; }
    // The scenes opened so far, in order.
    const std::vector<std::string>& Visited() const { return visited_; }

private:
    struct Action {
        enum class Kind { Down, Move, Up, Idle };
        Kind kind;
        engine::Vec2 at;
        float seconds = 0;
        bool started = false;
        double until = 0;
    };
    struct Frame {
        const std::vector<Step>* steps;
        size_t next = 0;
        const Step* loop = nullptr;  // the repeat that owns these steps
        int done = 0;                // its finished turns
    };
    struct Stirring {
        const Step* step = nullptr;
        int moves = 0;
    };

    void EnterScene(const std::string& scene);
    // Puts this frame's pointer event into the input, if one is due.
    void Feed();
    // Runs the interpreter until an action is queued or the script is over.
    void Plan();
    bool PlanStep(const Step& step);
    bool PlanStir();
    bool CloseWhatCovers();
    bool Holds(const Condition& c) const;
    bool Tappable(const std::string& name) const;
    engine::Vec2 Resolve(const Target& t, const Step& step) const;
    engine::Vec2 PositionOf(const std::string& name, const Step& step) const;
    std::string Named(const std::string& name) const;
    std::string GateDigit(int digit) const;  // of the answer of the grown-ups' gate that is up
    void Queue(Action::Kind kind, engine::Vec2 at, float seconds = 0) { actions_.push_back({kind, at, seconds}); }
    void Stop(const std::string& problem);
    void MoveHand(engine::Vec2 at);

    engine::World& world_;
    const engine::SceneLibrary& scenes_;
    Options options_;
    std::vector<std::string> interruptions_;
    std::map<std::string, Script> scripts_;  // by scene file, read once
    std::string scene_;
    std::string file_;
    std::vector<Frame> stack_;
    std::deque<Action> actions_;
    Stirring stirring_;
    std::vector<std::string> visited_;
    engine::Vec2 pointer_;
    bool pressed_ = false;
    bool finished_ = false;
    std::string problem_;
    int scatter_ = 0;
    engine::ObjectHandle hand_;
};

}  // namespace autoplay
