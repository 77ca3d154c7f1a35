/*
 * Works out once a frame which of the table's moments are showing, and treats a change from not
 * showing to showing as a moment's start. A start can queue a line and make its hint the current
 * one, which the idle count later brings back. Lines held in pending_ wait until nothing covers
 * the game, and lastSaid_ keeps a starting moment from repeating the line said last.
 */
#include "shell/idle_hints.h"

#include <cmath>

#include "engine/world.h"
#include "shell/voice.h"

namespace shell {
namespace {

// The camera's view (x -7.5..7.5, y -5..5): an OK button counts once it has slid in.
bool InView(engine::Vec3 p) { return std::fabs(p.x) <= 7.5f && std::fabs(p.y) <= 5.0f; }

bool Speaks(MomentKind k) { return k != MomentKind::Idle; }
bool ComesBack(MomentKind k) { return k != MomentKind::Once; }

bool AnimatesScale(const engine::SceneObject& o) {
    if (const engine::Animator* a = o.GetAnimator())
        for (auto& t : a->tracks)
            if (t.property == "scale") return true;
    return false;
}

}  // namespace

// All the listed objects must exist, be active, be visible and stand in view; a moment that lists
// none shows from the first tick.
bool HintWatcher::Shows(const engine::World& world, const VoiceMoment& moment) const {
    for (const std::string& name : moment.shows) {
        engine::SceneObject* o = world.Find(name).Raw();
        if (!o || o->DestroyQueued() || !o->ActiveInHierarchy()) return false;
        if (const engine::Sprite* s = o->GetSprite(); s && !s->visible) return false;
        if (!InView(o->Position())) return false;
    }
    return true;
}

void HintWatcher::Tick(engine::World& world, float dt) {
    std::vector<bool> now(table_.moments.size());
    for (std::size_t i = 0; i < now.size(); ++i) now[i] = Shows(world, table_.moments[i]);
    Begin(now);
    FollowCurrent(now);
    // Replaced only after Begin, which needs the previous frame's answers to tell a start from a
    // hint that is still up.
    was_ = std::move(now);
    if (!pending_.empty() && !Covered(world)) Say(world, pending_);
    CountIdle(world, dt);
}

// Moments that begin in this frame: the first that speaks is said, the first with a hint
// becomes the current one.
void HintWatcher::Begin(const std::vector<bool>& now) {
    bool spoke = false, hinted = false;
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (!now[i] || was_[i]) continue;
        const VoiceMoment& m = table_.moments[i];
        if (Speaks(m.when) && !spoke) {
            // Set even when the line is skipped as a repeat, so a later moment starting in the
            // same frame stays silent.
            spoke = true;
            if (m.line != lastSaid_) pending_ = m.line;
        }
        if (ComesBack(m.when) && !hinted) {
            hinted = true;
            current_ = static_cast<int>(i);
            idle_ = 0;
            stage_ = 0;
        }
    }
}

// When the current hint is gone, another one still showing takes its place (silently).
void HintWatcher::FollowCurrent(const std::vector<bool>& now) {
    // Begin has already run, so a hint that started in this frame is current and is kept.
    if (current_ >= 0 && now[current_]) return;
    current_ = -1;
    for (std::size_t i = 0; i < now.size() && current_ < 0; ++i)
        if (now[i] && ComesBack(table_.moments[i].when)) current_ = static_cast<int>(i);
    idle_ = 0;
    stage_ = 0;
}

void HintWatcher::CountIdle(engine::World& world, float dt) {
    const engine::Input& in = world.GetInput();
    if (current_ < 0 || in.Held() || in.PressedThisFrame() || in.ReleasedThisFrame() || Covered(world)) {
        idle_ = 0;
        stage_ = 0;
        return;
    }
    // The count runs on after the first return, so both limits are measured from the last reset: 8
    // s, then 16 s, which is 8 s after the first. At stage 2 nothing more comes back until a
    // reset.
    idle_ += dt;
    const float due = stage_ == 0 ? kFirstReturn : kSecondReturn;
    if (stage_ >= 2 || idle_ < due) return;
    const VoiceMoment& m = table_.moments[current_];
    ShowAgain(world, m);
    if (stage_ == 0) Say(world, m.line);
    ++stage_;
    ++returns_;
}

bool HintWatcher::SayFromCode(engine::World& world, const std::string& key) {
    // Noted even if the line has to wait, so a moment with the same line starting meanwhile does
    // not queue it again.
    lastSaid_ = key;
    if (Covered(world)) {
        pending_ = key;
        return false;
    }
    pending_.clear();
    return SayLine(world, key);
}

void HintWatcher::Say(engine::World& world, std::string key) {  // a copy: it may be pending_
    pending_.clear();
    SayLine(world, key);
    lastSaid_ = std::move(key);
}

void HintWatcher::ShowAgain(engine::World& world, const VoiceMoment& moment) {
    for (const std::string& name : moment.shows) {
        engine::SceneObject* o = world.Find(name).Raw();
        if (!o) continue;
        if (engine::Animator* a = o->GetAnimator()) {
            o->RewindAnimator();
            a->enabled = true;
        }
        Pop(world, *o);
    }
}

// A quick grow and back, unless something else already moves the hint's size.
void HintWatcher::Pop(engine::World& world, engine::SceneObject& hint) {
    // Popping during another size change would take a passing size as the one to grow from.
    if (AnimatesScale(hint) || world.GetTweens().IsTweening(hint)) return;
    const engine::Vec3 s = hint.LocalScale();
    world.GetTweens()
        .Scale(engine::ObjectHandle(&hint), {s.x * 1.25f, s.y * 1.25f, s.z})
        .Time(0.2f)
        .Ease(engine::Ease::OutQuad)
        .Loop(engine::LoopType::PingPong, 1);
}

}  // namespace shell
