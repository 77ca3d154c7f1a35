/*
 * Plays a scripted round through the pointer alone. BeforeFrame notices a scene change, has
 * EnterScene load or reuse that scene's script, then lets Feed send at most one pointer event.
 * Feed draws from actions_; when that runs dry, Plan walks stack_, whose frames stand for nested
 * repeats and branches, until something is queued. Because planning waits for an empty queue,
 * conditions and positions are read from the world when a step's turn comes. An engine error while
 * planning ends the round through Stop.
 */
#include "scenes/autoplay/autoplay_driver.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/error.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/quoted_text.h"
#include "engine/scene_library.h"
#include "engine/world.h"
#include "shell/grown_ups_gate.h"

namespace autoplay {
namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kScreenHalfWidth = 7.5f, kScreenHalfHeight = 5.0f;
// The hand's fingertip is at the top of its picture.
constexpr engine::Vec2 kHandFromTip{0.12f, -0.72f};
constexpr int kHandOrder = 31000;  // over the test ads too
}  // namespace

Driver::Driver(engine::World& world, const engine::SceneLibrary& scenes, Options options)
    : world_(world), scenes_(scenes), options_(std::move(options)) {
    if (options_.cake < 1 || options_.cake > 3) throw engine::EngineError("autoplay: the cake is 1, 2 or 3");
    const std::string always = options_.folder + "/always.json";
    if (std::filesystem::exists(always)) interruptions_ = LoadInterruptions(always);
}

void Driver::BeforeFrame() {
    if (finished_) return;
    // scene_ starts empty, so the opening scene is entered this way too. EnterScene may itself end
    // the round, hence the second look at finished_.
    if (world_.CurrentScene() != scene_) EnterScene(world_.CurrentScene());
    if (finished_) return;
    try {
        Feed();
    } catch (const engine::EngineError& e) {
        Stop(e.what());
    }
}

void Driver::Feed() {
    Plan();
    const double now = world_.Time();
    while (!actions_.empty()) {
        Action& a = actions_.front();
        if (a.kind == Action::Kind::Idle) {
            // An idle's clock starts when it reaches the front of the queue, so time spent on the
            // events before it is not counted.
            if (!a.started) {
                a.started = true;
                a.until = now + a.seconds;
            }
            // The tolerance keeps rounding from costing a frame: 0.05 as a float is slightly above
            // 0.05, which could turn a three-frame wait into four.
            if (now + 1e-6 < a.until) return;
            actions_.pop_front();
            if (actions_.empty()) Plan();
            continue;
        }
        engine::Input& input = world_.GetInput();
        pointer_ = a.at;
        switch (a.kind) {
            case Action::Kind::Down: input.PointerDown(a.at); pressed_ = true; break;
            case Action::Kind::Move: input.PointerMove(a.at); break;
            case Action::Kind::Up: input.PointerUp(a.at); pressed_ = false; break;
            case Action::Kind::Idle: break;
        }
        // This destroys the action that a refers to, so the hand is given the copy in pointer_.
        // MoveHand also needs pressed_ as updated by the switch.
        actions_.pop_front();
        MoveHand(pointer_);
        return;  // one pointer event a frame, as a finger gives them
    }
}

void Driver::EnterScene(const std::string& scene) {
    // Lets go before the queue is dropped, since the Up that would have ended the press may be
    // among the actions cleared.
    if (pressed_) world_.GetInput().PointerUp(pointer_);
    pressed_ = false;
    actions_.clear();
    stack_.clear();
    stirring_ = {};
    // Back at the menu from anywhere but the first scene: the round is over.
    const bool backHome = scene == "Main" && std::any_of(visited_.begin(), visited_.end(), [&](const std::string& v) {
        return v != "Main" && v != scenes_.First();
    });
    scene_ = scene;
    visited_.push_back(scene);
    engine::Log::Info("autoplay: in " + engine::Quoted(scene));
    if (backHome) {
        finished_ = true;
        engine::Log::Info("autoplay: the round is over");
        return;
    }
    file_ = std::filesystem::path(scenes_.FileOf(scene)).stem().string();
    auto it = scripts_.find(file_);
    if (it == scripts_.end()) {
        const std::string path = options_.folder + "/" + file_ + ".json";
        Script script;
        try {
            // A scene without a script file gets an empty one: the driver then only closes
            // interruptions until the scene changes.
            if (std::filesystem::exists(path)) script = LoadScript(path);
        } catch (const engine::EngineError& e) {
            Stop(e.what());
            return;
        }
        // stack_ and stirring_ hold raw pointers into these scripts. Adding entries to a map does
        // not move the others, so the pointers survive later loads.
        it = scripts_.emplace(file_, std::move(script)).first;
    }
    stack_.push_back({&it->second.steps});
}

// The order matters. A stir goes first because it holds the pointer down. Covers are closed only
// with the pointer up, as their tap would break into an unreleased drag, and they are still looked
// for after the script has run out.
void Driver::Plan() {
    while (actions_.empty()) {
        if (stirring_.step) {
            if (PlanStir()) return;
            continue;
        }
        if (!pressed_ && CloseWhatCovers()) return;
        if (stack_.empty()) return;
        Frame& f = stack_.back();
        if (f.next >= f.steps->size()) {
            // The end of a repeat is tested between turns: with count 3, done reaches 1 and 2 and
            // the steps rewind, then 3 drops the frame.
            if (f.loop) {
                ++f.done;
                if (f.done < f.loop->count && !(f.loop->until && Holds(*f.loop->until))) {
                    f.next = 0;
                    continue;
                }
            }
            stack_.pop_back();
            continue;
        }
        // next is advanced before PlanStep, which may push onto stack_ and invalidate f. step
        // stays valid because it lives in the script.
        const Step& step = (*f.steps)[f.next++];
        PlanStep(step);
    }
}

bool Driver::PlanStep(const Step& step) {
    switch (step.kind) {
        case Step::Kind::Wait:
            Queue(Action::Kind::Idle, pointer_, step.seconds);
            return true;
        case Step::Kind::Tap: {
            engine::Vec2 p = Resolve(step.at, step);
            if (step.spread.x != 0 || step.spread.y != 0) {
                // A different spot each time, spread evenly over the ellipse.
                const int k = scatter_++;
                // The square root evens out the density, since area grows with the square of the
                // radius. With spread [0.9, 0.5], k = 0 gives r = 0.707 and lands (0.64, 0) from
                // the target; k = 1 gives r = 0.344 and about (-0.23, 0.12).
                const float r = std::sqrt(std::fmod(0.5f + k * 0.618034f, 1.0f));
                const float a = k * 2.399963f;
                p = {p.x + step.spread.x * r * std::cos(a), p.y + step.spread.y * r * std::sin(a)};
            }
            Queue(Action::Kind::Down, p);
            if (step.hold > 0) Queue(Action::Kind::Idle, p, step.hold);
            Queue(Action::Kind::Up, p);
            return true;
        }
        case Step::Kind::Drag: {
            const engine::Vec2 from = Resolve(step.at, step);
            engine::Vec2 to = Resolve(step.to, step);
            if (!step.part.empty()) {
                const engine::Vec2 part = PositionOf(step.part, step);
                // Moves the end so that the part, not the grabbed point, meets the target. Grab
                // (1, 1), part (1.5, 0.5) and target (4, 2) give (3.5, 2.5): a shift of (2.5,
                // 1.5), which takes the part to (4, 2).
                to = {from.x + to.x - part.x, from.y + to.y - part.y};
            }
            Queue(Action::Kind::Down, from);
            // One move per frame: 0.2 s makes 12, and the 1e-4 stops float error from rounding up
            // to 13. At least one is made, so a 0 s drag still reaches its end.
            const int moves = std::max(1, static_cast<int>(std::ceil(step.seconds / kFrame - 1e-4f)));
            for (int i = 1; i <= moves; ++i) {
                const float t = static_cast<float>(i) / moves;
                Queue(Action::Kind::Move, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            }
            if (step.hold > 0) Queue(Action::Kind::Idle, to, step.hold);
            // Without release the pointer stays down into the following steps, and Plan closes no
            // covers meanwhile.
            if (step.release) Queue(Action::Kind::Up, to);
            return true;
        }
        case Step::Kind::Stir:
            Queue(Action::Kind::Down, Resolve(step.at, step));
            // Only the grab is queued here. PlanStir adds one move at a time, so the until
            // condition and the centre are read afresh for each.
            stirring_ = {&step, 0};
            return true;
        case Step::Kind::Repeat:
            if (step.count > 0 && !(step.until && Holds(*step.until))) stack_.push_back({&step.steps, 0, &step, 0});
            return false;
        case Step::Kind::If:
            if (Holds(*step.when)) stack_.push_back({&step.steps});
            else if (!step.otherwise.empty()) stack_.push_back({&step.otherwise});
            return false;
    }
    return false;
}

bool Driver::PlanStir() {
    const Step& s = *stirring_.step;
    if (stirring_.moves >= s.count || (s.until && Holds(*s.until))) {
        Queue(Action::Kind::Up, pointer_);
        stirring_ = {};
        return true;
    }
    const engine::Vec2 c = Resolve(s.around, s);
    // The angle starts at 0: with radius [1.8, 0.5] and a step of 0.9, the first moves are (1.8,
    // 0) and about (1.12, 0.39) from the centre.
    const float a = s.angleStep * static_cast<float>(stirring_.moves++);
    Queue(Action::Kind::Move, {c.x + s.radius.x * std::cos(a), c.y + s.radius.y * std::sin(a)});
    if (s.every > 0) Queue(Action::Kind::Idle, pointer_, s.every);
    return true;
}

bool Driver::CloseWhatCovers() {
    for (const std::string& name : interruptions_) {
        if (!Tappable(name)) continue;
        // Tappable has just found this object, so the handle can be used unchecked.
        const engine::Vec3 p = world_.Find(name)->Position();
        engine::Log::Info("autoplay: closing " + engine::Quoted(name));
        Queue(Action::Kind::Idle, pointer_, 0.6f);  // a look at it first
        Queue(Action::Kind::Down, {p.x, p.y});
        Queue(Action::Kind::Up, {p.x, p.y});
        Queue(Action::Kind::Idle, pointer_, 0.3f);
        return true;
    }
    return false;
}

// A missing object counts as inactive and as trigger off, but never as active or tappable.
bool Driver::Holds(const Condition& c) const {
    if (c.kind == Condition::Kind::Cake) return options_.cake == c.cake;
    const engine::ObjectHandle o = world_.Find(Named(c.name));
    switch (c.kind) {
        case Condition::Kind::Active: return o && o->ActiveInHierarchy();
        case Condition::Kind::Inactive: return !o || !o->ActiveInHierarchy();
        case Condition::Kind::Tappable: return Tappable(Named(c.name));
        case Condition::Kind::TriggerOff: return !o || !o->HasTriggerBox() || !o->RequireTriggerBox().enabled;
        case Condition::Kind::Cake: break;
    }
    return false;
}

// Looks the name up as given: Holds expands marks such as {cake} first, while interruption names
// are used literally.
bool Driver::Tappable(const std::string& name) const {
    const engine::ObjectHandle o = world_.Find(name);
    if (!o || !o->ActiveInHierarchy() || !o->HasButton() || !o->RequireButton().enabled) return false;
    const engine::Vec3 p = o->Position();
    return std::abs(p.x) < kScreenHalfWidth && std::abs(p.y) < kScreenHalfHeight;
}

engine::Vec2 Driver::Resolve(const Target& t, const Step& step) const {
    if (t.name.empty()) return t.point;
    const engine::Vec2 p = PositionOf(t.name, step);
    return {p.x + t.point.x, p.y + t.point.y};
}

engine::Vec2 Driver::PositionOf(const std::string& name, const Step& step) const {
    const engine::ObjectHandle o = world_.Find(Named(name));
    if (!o)
        throw engine::EngineError("autoplay " + file_ + ".json: " + step.where + ": no object " + engine::Quoted(Named(name)) +
                                  " in " + engine::Quoted(scene_));
    const engine::Vec3 p = o->Position();
    return {p.x, p.y};
}

std::string Driver::Named(const std::string& name) const {
    std::string out = name;
    for (size_t at = out.find("{cake}"); at != std::string::npos; at = out.find("{cake}"))
        out.replace(at, 6, std::to_string(options_.cake));
    // The demo round is a grown-up's: it knows the answer of the gate that is up.
    for (int digit = 1; digit <= 2; ++digit) {
        const std::string mark = "{gate_digit_" + std::to_string(digit) + "}";
        for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark))
            out.replace(at, mark.size(), GateDigit(digit));
    }
    return out;
}

// Digits count from 1: an answer of 12 gives "1" then "2", while 7 gives "7" then nothing. With no
// gate up, the mark just vanishes from the name.
std::string Driver::GateDigit(int digit) const {
    const engine::ObjectHandle gate = world_.Find("Grown_Ups_Gate");
    const GrownUpsGate* behaviour = gate ? gate->GetBehaviour<GrownUpsGate>() : nullptr;
    if (!behaviour) return "";
    const std::string answer = std::to_string(behaviour->Answer());
    return digit <= static_cast<int>(answer.size()) ? answer.substr(static_cast<size_t>(digit - 1), 1) : "";
}

// Releases a held pointer so that no press is left without an end. Once finished_ is set,
// BeforeFrame does nothing more.
void Driver::Stop(const std::string& problem) {
    problem_ = problem;
    finished_ = true;
    actions_.clear();
    if (pressed_) world_.GetInput().PointerUp(pointer_);
    pressed_ = false;
    engine::Log::Error(problem);
}

void Driver::MoveHand(engine::Vec2 at) {
    if (!options_.showHand) return;
    // Made at the first pointer event and kept in hand_ from scene to scene, which is why it is
    // marked persistent.
    if (!hand_) {
        auto o = world_.NewObject("Autoplay_Hand");
        engine::Sprite& sprite = o->AddSprite();
        sprite.art = "hand_pointer";
        sprite.order = kHandOrder;
        sprite.color = {1.0f, 0.86f, 0.9f, 1.0f};  // a pink glove, told apart from the game's own hints
        hand_ = world_.AddToScene(o);
        world_.MarkPersistent(*hand_);
    }
    hand_->SetPosition({at.x + kHandFromTip.x, at.y + kHandFromTip.y, 0});
    hand_->SetLocalScale(pressed_ ? engine::Vec3{0.85f, 0.85f, 1} : engine::Vec3{1, 1, 1});
}

}  // namespace autoplay
