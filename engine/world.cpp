#include "engine/world.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <unordered_map>
#include <unordered_set>

#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/main_thread_queue.h"
#include "engine/registry.h"
#include "engine/scene_library.h"

namespace engine {
namespace {
void CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (auto& c : object.Children()) CollectSubtree(*c, out);
}

void VisitObject(SceneObject& object, const std::function<void(SceneObject&)>& visit) {
    visit(object);
    // By index: a visitor may add children; nothing is removed before the frame ends.
    const auto& children = object.Children();
    for (size_t i = 0; i < children.size(); ++i) {
        std::shared_ptr<SceneObject> keep = children[i];
        VisitObject(*keep, visit);
    }
}

void VisitTree(const std::vector<std::shared_ptr<SceneObject>>& roots,
               const std::function<void(SceneObject&)>& visit) {
    for (size_t i = 0; i < roots.size(); ++i) {
        std::shared_ptr<SceneObject> keep = roots[i];
        VisitObject(*keep, visit);
    }
}

int SortingOrderOf(const SceneObject& o) {
    if (auto* s = o.GetSprite()) return s->order;
    if (auto* i = o.GetUiImage()) return i->order;
    return 0;
}

struct Box {
    float minX, minY, maxX, maxY;
};

Box WorldBox(const SceneObject& o, Vec2 size, Vec2 offset) {
    const Vec3 scale = o.WorldScale();
    const Vec3 centre = o.LocalToWorld({offset.x, offset.y, 0});
    const float hw = std::fabs(size.x * scale.x) / 2, hh = std::fabs(size.y * scale.y) / 2;
    return {centre.x - hw, centre.y - hh, centre.x + hw, centre.y + hh};
}

bool Contains(const Box& b, Vec2 p) { return p.x >= b.minX && p.x <= b.maxX && p.y >= b.minY && p.y <= b.maxY; }

// What a scroll view clips away is not there to touch.
bool VisibleThroughScrollViews(const SceneObject& o, Vec2 p) {
    for (const SceneObject* a = o.Parent(); a; a = a->Parent())
        if (const ScrollView* sv = a->GetScrollView(); sv && !Contains(WorldBox(*a, sv->size, {}), p)) return false;
    return true;
}
}  // namespace

World::World()
    : sequences_([this] { return time_; }, [this] { return frame_; }), random_(std::random_device{}()) {}

World::~World() {
    // Sequences refer to behaviours; end them before the objects go.
    for (auto& b : LiveBehaviours()) sequences_.StopAll(*b);
    tweens_.Clear();
}

void World::Guard(Behaviour& behaviour, const char* handler, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        std::string where = std::string("in ") + handler + " of " + behaviour.ClassName();
        if (behaviour.object_) where += " on " + behaviour.object_->Describe();
        Log::Exception(e.what(), where);
    }
}

// ---- scenes -------------------------------------------------------------------------------

void World::LoadScene(const std::string& name) {
    if (!scenes_ || !scenes_->Has(name)) throw EngineError("there is no scene \"" + name + "\" to load");
    pendingLoad_ = name;
}

void World::OpenScene(const std::string& name) {
    if (!scenes_ || !scenes_->Has(name)) throw EngineError("there is no scene \"" + name + "\" to open");
    CommitScene(name, scenes_->Build(*this, name));
}

void World::CommitScene(const std::string& name, std::vector<std::shared_ptr<SceneObject>> roots) {
    auto old = roots_;
    for (auto& r : old) DestroyNow(*r);
    roots_.clear();
    pressed_ = {};
    pressedButton_ = {};
    currentScene_ = name;
    std::vector<SceneObject*> all;
    for (auto& r : roots) {
        r->parent_ = nullptr;
        roots_.push_back(r);
        CollectSubtree(*r, all);
    }
    for (auto* o : all) {
        o->scene_ = name;
        o->live_ = true;
    }
    WakeSubtree(all);
}

// ---- objects ------------------------------------------------------------------------------

std::shared_ptr<SceneObject> World::NewObject(const std::string& name) {
    return std::make_shared<SceneObject>(*this, name);
}

ObjectHandle World::AddToScene(std::shared_ptr<SceneObject> object) {
    std::vector<SceneObject*> all;
    CollectSubtree(*object, all);
    for (auto* o : all) {
        o->scene_ = currentScene_;
        o->live_ = true;
    }
    if (!object->parent_) roots_.push_back(object);
    WakeSubtree(all);
    return ObjectHandle(object);
}

void World::RemoveRoot(SceneObject& object) {
    std::erase_if(roots_, [&](auto& r) { return r.get() == &object; });
    std::erase_if(persistent_, [&](auto& r) { return r.get() == &object; });
}

void World::AddRoot(const std::shared_ptr<SceneObject>& object) {
    (object->persistent_ ? persistent_ : roots_).push_back(object);
}

void World::ForEachObject(const std::function<void(SceneObject&)>& visit) const {
    VisitTree(persistent_, visit);
    VisitTree(roots_, visit);
}

ObjectHandle World::Find(const std::string& name) const {
    SceneObject* found = nullptr;
    auto search = [&](const std::vector<std::shared_ptr<SceneObject>>& roots) {
        for (auto& r : roots) {
            if (found) return;
            if (r->Name() == name && !r->destroyed_) found = r.get();
            else if (auto* c = r->FindChild(name); c && !c->destroyed_) found = c;
        }
    };
    search(roots_);
    search(persistent_);
    return ObjectHandle(found);
}

void World::Destroy(const ObjectHandle& object) {
    if (SceneObject* o = object.Raw(); o && !o->destroyQueued_) {
        o->destroyQueued_ = true;
        destroyQueue_.push_back(object);
    }
}

void World::DestroyNow(SceneObject& object) {
    std::vector<SceneObject*> all;
    CollectSubtree(object, all);
    for (auto* o : all) {
        for (auto& b : o->behaviours_) {
            if (b->wasActive_ && !b->removed_) {
                b->wasActive_ = false;
                Guard(*b, "OnDisable", [&] { b->OnDisable(); });
            }
            sequences_.StopAll(*b);
        }
        if (o->audio_) audio_->Stop(o->id_);
        o->destroyed_ = true;
        o->live_ = false;
    }
    auto keep = object.shared_from_this();
    if (object.parent_) std::erase(object.parent_->children_, keep);
    else RemoveRoot(object);
}

void World::MarkPersistent(SceneObject& object) {
    if (object.persistent_) return;
    if (object.parent_) object.SetParent(nullptr);
    auto self = object.shared_from_this();
    std::erase(roots_, self);
    object.persistent_ = true;
    std::vector<SceneObject*> all;
    CollectSubtree(object, all);
    for (auto* o : all) o->scene_.clear(), o->persistent_ = true;
    persistent_.push_back(self);
}

ObjectHandle World::Instantiate(const ObjectHandle& original, Vec3 position, float rotation) {
    SceneObject& source = original.Get();
    std::unordered_map<const SceneObject*, std::shared_ptr<SceneObject>> copies;
    std::vector<std::pair<const Behaviour*, Behaviour*>> behaviours;
    std::function<std::shared_ptr<SceneObject>(const SceneObject&)> copy = [&](const SceneObject& s) {
        auto c = NewObject(s.name_);
        copies[&s] = c;
        c->tag_ = s.tag_;
        c->active_ = s.active_;
        c->localPosition_ = s.localPosition_;
        c->localRotation_ = s.localRotation_;
        c->localScale_ = s.localScale_;
        auto dup = [](const auto& p) {
            using T = typename std::decay_t<decltype(p)>::element_type;
            return p ? std::make_unique<T>(*p) : nullptr;
        };
        c->sprite_ = dup(s.sprite_);
        c->mask_ = dup(s.mask_);
        c->trigger_ = dup(s.trigger_);
        c->particles_ = dup(s.particles_);
        c->audio_ = dup(s.audio_);
        c->animator_ = dup(s.animator_);
        c->image_ = dup(s.image_);
        c->text_ = dup(s.text_);
        c->button_ = dup(s.button_);
        c->scroll_ = dup(s.scroll_);
        for (auto& b : s.behaviours_) {
            if (b->removed_) continue;
            auto nb = BehaviourRegistry::Instance().Copy(*b);
            nb->object_ = c.get();
            c->behaviours_.push_back(nb);
            behaviours.emplace_back(b.get(), nb.get());
        }
        for (auto& child : s.children_) {
            auto cc = copy(*child);
            cc->parent_ = c.get();
            c->children_.push_back(cc);
        }
        return c;
    };
    auto root = copy(source);
    // References into the copied subtree follow the copy.
    ObjectRemap remap = [&](const ObjectHandle& h) {
        auto it = copies.find(h.Raw());
        return it == copies.end() ? h : ObjectHandle(it->second);
    };
    for (auto& [from, to] : behaviours) {
        if (const auto* entry = BehaviourRegistry::Instance().Find(from->ClassName()))
            for (auto& f : entry->info.Fields()) f.remap(*to, remap);
    }
    root->localPosition_ = position;
    root->localRotation_ = rotation;
    return AddToScene(root);
}

// ---- lifecycle ----------------------------------------------------------------------------

void World::WakeSubtree(const std::vector<SceneObject*>& objects) {
    // Every Awake first, then every OnEnable; inactive objects wake on first activation.
    std::vector<std::shared_ptr<Behaviour>> woken;
    for (auto* o : objects) {
        if (!o->ActiveInHierarchy()) continue;
        for (auto& b : o->behaviours_) {
            if (b->awoken_ || b->removed_) continue;
            b->awoken_ = true;
            woken.push_back(b);
            Guard(*b, "Awake", [&] { b->Awake(); });
        }
    }
    for (auto* o : objects) {
        if (!o->ActiveInHierarchy()) continue;
        if (o->audio_ && o->audio_->playOnAwake) o->PlayAudio();
        if (o->particles_ && o->particles_->playOnAwake) o->PlayParticles();
        for (auto& b : o->behaviours_) {
            if (!b->awoken_ || b->wasActive_ || !b->IsActiveAndEnabled()) continue;
            b->wasActive_ = true;
            Guard(*b, "OnEnable", [&] { b->OnEnable(); });
        }
    }
}

void World::WakeBehaviour(Behaviour& b) {
    if (!b.awoken_) {
        b.awoken_ = true;
        Guard(b, "Awake", [&] { b.Awake(); });
    }
    if (!b.wasActive_ && b.IsActiveAndEnabled()) {
        b.wasActive_ = true;
        Guard(b, "OnEnable", [&] { b.OnEnable(); });
    }
}

void World::ReleaseBehaviour(Behaviour& b) {
    if (b.wasActive_) {
        b.wasActive_ = false;
        Guard(b, "OnDisable", [&] { b.OnDisable(); });
    }
    sequences_.StopAll(b);
}

void World::OnActiveChanged(SceneObject& object, bool wasActive) {
    if (!object.live_) return;
    const bool now = object.ActiveInHierarchy();
    if (now == wasActive) return;
    std::vector<SceneObject*> all;
    CollectSubtree(object, all);
    if (now) {
        WakeSubtree(all);
        return;
    }
    for (auto* o : all) {
        // A sound stops with its object, as a child expects when a thing disappears.
        if (o->audio_) audio_->Stop(o->id_);
        for (auto& b : o->behaviours_) ReleaseBehaviour(*b);
    }
}

void World::OnBehaviourEnabledChanged(Behaviour& b) {
    if (!b.object_ || !b.object_->live_) return;
    if (b.IsActiveAndEnabled()) WakeBehaviour(b);
    else if (b.wasActive_) {
        b.wasActive_ = false;
        Guard(b, "OnDisable", [&] { b.OnDisable(); });
    }
}

void World::QueueRemoval(Behaviour& b) {
    if (b.removed_) return;
    b.removed_ = true;
    removalQueue_.push_back(b.weak_from_this());
}

std::vector<std::shared_ptr<Behaviour>> World::LiveBehaviours() const {
    std::vector<std::shared_ptr<Behaviour>> out;
    ForEachObject([&](SceneObject& o) {
        for (auto& b : o.behaviours_) out.push_back(b);
    });
    return out;
}

// ---- messages and buttons -----------------------------------------------------------------

int World::SendMessage(SceneObject& object, const std::string& operation, std::optional<int> argument) {
    if (object.destroyed_) throw EngineError(object.Describe() + " was destroyed");
    int received = 0;
    auto behaviours = object.behaviours_;
    for (auto& b : behaviours) {
        if (b->removed_) continue;
        const auto* entry = BehaviourRegistry::Instance().Find(b->ClassName());
        const auto* op = entry ? entry->info.FindOperation(operation) : nullptr;
        if (!op) continue;
        ++received;
        Guard(*b, operation.c_str(), [&] { op->call(*b, argument); });
    }
    if (received == 0) Log::Error("message " + operation + " has no receiver on " + object.Describe());
    return received;
}

void World::PressButton(SceneObject& object) {
    const Button& button = object.RequireButton();
    // A plain tap target (an overlay's panel, say) only catches the tap.
    if (button.behaviourClass.empty() && button.operation.empty()) return;
    SceneObject* target = &object;
    if (!button.target.empty()) {
        target = Find(button.target).Raw();
        if (!target) {
            Log::Error("button " + object.Describe() + ": no object \"" + button.target + "\"");
            return;
        }
    }
    Behaviour* b = target->GetBehaviour(button.behaviourClass);
    const auto* entry = BehaviourRegistry::Instance().Find(button.behaviourClass);
    const auto* op = entry ? entry->info.FindOperation(button.operation) : nullptr;
    if (!b || !op) {
        Log::Error("button " + object.Describe() + ": no operation " + button.behaviourClass + "." +
                   button.operation + " on " + target->Describe());
        return;
    }
    Guard(*b, button.operation.c_str(), [&] { op->call(*b, button.argument); });
}

// ---- the frame ----------------------------------------------------------------------------

int World::RandomRange(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(random_);
}

void World::Step(float seconds) {
    delta_ = std::clamp(seconds, 0.0f, kMaxFrame);
    time_ += delta_;
    ++frame_;
    if (queue_) queue_->Drain();
    RunStarts();
    DeliverInput();
    RunUpdates();
    sequences_.ResumeDue();
    tweens_.Advance(delta_);
    AdvanceAnimators(delta_);
    LayOutScrollViews();
    UpdateTriggers();
    sequences_.ResumeEndOfFrame();
    FlushDestroyed();
    if (!pendingLoad_.empty()) {
        const std::string name = std::move(pendingLoad_);
        pendingLoad_.clear();
        try {
            CommitScene(name, scenes_->Build(*this, name));
        } catch (const std::exception& e) {
            Log::Exception(e.what(), "while loading scene \"" + name + "\"");
        }
    }
}

void World::RunStarts() {
    for (auto& b : LiveBehaviours()) {
        if (b->started_ || !b->awoken_ || !b->IsActiveAndEnabled()) continue;
        b->started_ = true;
        Guard(*b, "Start", [&] { b->Start(); });
    }
}

void World::RunUpdates() {
    for (auto& b : LiveBehaviours()) {
        if (!b->started_ || !b->IsActiveAndEnabled()) continue;
        Guard(*b, "Update", [&] { b->Update(); });
    }
}

ObjectHandle World::Raycast(const PickRay& ray) const {
    // The camera looks along z, so the ray meets every box over its origin.
    return ObjectHandle(PickTriggerAt({ray.origin.x, ray.origin.y}));
}

SceneObject* World::PickTriggerAt(Vec2 point) const {
    SceneObject* best = nullptr;
    int bestOrder = 0;
    float bestZ = 0;
    ForEachObject([&](SceneObject& o) {
        if (!o.trigger_ || !o.trigger_->enabled || o.destroyed_ || !o.ActiveInHierarchy()) return;
        if (!Contains(WorldBox(o, o.trigger_->size, o.trigger_->offset), point)) return;
        if (!VisibleThroughScrollViews(o, point)) return;
        const int order = SortingOrderOf(o);
        const float z = o.Position().z;
        // Later objects win ties: they are drawn on top.
        if (!best || order > bestOrder || (order == bestOrder && z <= bestZ)) {
            best = &o;
            bestOrder = order;
            bestZ = z;
        }
    });
    return best;
}

SceneObject* World::PickButtonAt(Vec2 point) const {
    SceneObject* best = nullptr;
    int bestOrder = 0;
    ForEachObject([&](SceneObject& o) {
        if (!o.button_ || !o.button_->enabled || !o.ActiveInHierarchy()) return;
        if (!Contains(WorldBox(o, o.button_->size, {}), point)) return;
        if (!VisibleThroughScrollViews(o, point)) return;
        const int order = SortingOrderOf(o);
        if (!best || order >= bestOrder) {
            best = &o;
            bestOrder = order;
        }
    });
    return best;
}

void World::DeliverInput() {
    auto forEachBehaviour = [](SceneObject& o, const char* handler, auto call) {
        auto behaviours = o.behaviours_;
        for (auto& b : behaviours)
            if (b->IsActiveAndEnabled()) Guard(*b, handler, [&] { call(*b); });
    };
    bool downThisFrame = false;
    for (const auto& e : input_.TakeEvents()) {
        input_.Apply(e);
        if (e.kind == Input::EventKind::Move) DragScroll(e.world);
        if (e.kind == Input::EventKind::Down) {
            downThisFrame = true;
            pressedScroll_ = PickScrollAt(e.world);
            scrollGrab_ = e.world;
            scrollDragging_ = false;
            if (SceneObject* sv = pressedScroll_.Raw()) scrollStartOffset_ = sv->scroll_->offset;
            if (SceneObject* button = PickButtonAt(e.world)) {
                pressedButton_ = button;
                pressed_ = {};
            } else if (SceneObject* hit = PickTriggerAt(e.world)) {
                pressed_ = hit;
                forEachBehaviour(*hit, "OnPointerDown", [](Behaviour& b) { b.OnPointerDown(); });
            }
        } else if (e.kind == Input::EventKind::Up) {
            pressedScroll_ = {};
            if (SceneObject* o = pressed_.Raw())
                forEachBehaviour(*o, "OnPointerUp", [](Behaviour& b) { b.OnPointerUp(); });
            pressed_ = {};
            if (SceneObject* button = pressedButton_.Raw()) {
                pressedButton_ = {};
                if (button->button_ && button->button_->enabled && button->ActiveInHierarchy() &&
                    Contains(WorldBox(*button, button->button_->size, {}), e.world))
                    PressButton(*button);
            }
        }
    }
    if (!downThisFrame && input_.Held())
        if (SceneObject* o = pressed_.Raw())
            forEachBehaviour(*o, "OnPointerDrag", [](Behaviour& b) { b.OnPointerDrag(); });
    if (input_.WheelDelta() != 0)
        if (SceneObject* sv = PickScrollAt(input_.PointerWorld()).Raw())
            sv->scroll_->offset -= input_.WheelDelta() * kWheelStep;
}

ObjectHandle World::PickScrollAt(Vec2 point) const {
    SceneObject* found = nullptr;
    ForEachObject([&](SceneObject& o) {
        if (o.scroll_ && o.scroll_->enabled && o.ActiveInHierarchy() && Contains(WorldBox(o, o.scroll_->size, {}), point))
            found = &o;
    });
    return ObjectHandle(found);
}

void World::DragScroll(Vec2 at) {
    SceneObject* sv = pressedScroll_.Raw();
    if (!sv || !sv->scroll_) return;
    const float dy = at.y - scrollGrab_.y;
    if (!scrollDragging_ && std::fabs(dy) < kTapSlop) return;
    // A drag, not a tap: the row's button must not fire.
    scrollDragging_ = true;
    pressedButton_ = {};
    sv->scroll_->offset = scrollStartOffset_ + dy;
}

void World::LayOutScrollViews() {
    ForEachObject([&](SceneObject& o) {
        ScrollView* sv = o.scroll_.get();
        if (!sv || o.children_.empty()) return;
        SceneObject& content = *o.children_.front();
        int rows = 0;
        const float top = sv->size.y / 2;
        for (auto& row : content.children_) {
            if (!row->active_) continue;
            row->localPosition_ = {row->localPosition_.x, top - sv->rowHeight * (rows + 0.5f), row->localPosition_.z};
            ++rows;
        }
        const float most = std::max(0.0f, rows * sv->rowHeight - sv->size.y);
        sv->offset = std::clamp(sv->offset, 0.0f, most);
        content.localPosition_ = {content.localPosition_.x, sv->offset, content.localPosition_.z};
    });
}

void World::AdvanceAnimators(float dt) {
    ForEachObject([&](SceneObject& o) {
        if (o.particles_ && o.particles_->playing && !o.particles_->loop &&
            time_ - o.particles_->startedAt > o.particles_->lifetime)
            o.particles_->playing = false;
        Animator* a = o.animator_.get();
        if (!a || !a->enabled || !o.ActiveInHierarchy() || a->tracks.empty()) return;
        a->time += dt;
        if (a->length > 0 && a->time > a->length) a->time = a->loop ? std::fmod(a->time, a->length) : a->length;
        for (const auto& track : a->tracks) {
            if (track.keys.empty()) continue;
            float v = track.keys.back().second;
            for (size_t i = 1; i < track.keys.size(); ++i) {
                const auto& [t0, v0] = track.keys[i - 1];
                const auto& [t1, v1] = track.keys[i];
                if (a->time <= t1) {
                    v = t1 > t0 ? v0 + (v1 - v0) * std::clamp((a->time - t0) / (t1 - t0), 0.0f, 1.0f) : v1;
                    break;
                }
            }
            if (a->time <= track.keys.front().first) v = track.keys.front().second;
            if (track.property == "x") o.localPosition_.x = v;
            else if (track.property == "y") o.localPosition_.y = v;
            else if (track.property == "rotation") o.localRotation_ = v;
            else if (track.property == "scale") o.localScale_ = {v, v, v};
            else if (track.property == "alpha" && o.sprite_) o.sprite_->color.a = v;
        }
    });
}

namespace {
// A pair of objects by their ids, the smaller first: sorting by key orders pairs oldest first.
unsigned long long PairKey(unsigned long a, unsigned long b) {
    if (a > b) std::swap(a, b);
    return (static_cast<unsigned long long>(a) << 32) ^ b;
}

void TellTrigger(const ObjectHandle& self, const ObjectHandle& other, bool enter) {
    SceneObject* o = self.Raw();
    if (!o || !o->ActiveInHierarchy()) return;
    auto behaviours = o->Behaviours();
    for (auto& b : behaviours) {
        if (!b->IsActiveAndEnabled()) continue;
        if (enter) World::Guard(*b, "OnTriggerEnter", [&] { b->OnTriggerEnter(other); });
        else World::Guard(*b, "OnTriggerExit", [&] { b->OnTriggerExit(other); });
    }
}
}  // namespace

std::vector<World::Overlap> World::FindOverlaps() const {
    struct Entry {
        SceneObject* object;
        Box box;
    };
    std::vector<Entry> boxes;
    ForEachObject([&](SceneObject& o) {
        if (o.trigger_ && o.trigger_->enabled && o.ActiveInHierarchy() && !o.destroyQueued_)
            boxes.push_back({&o, WorldBox(o, o.trigger_->size, o.trigger_->offset)});
    });
    // Sort and sweep along x.
    std::sort(boxes.begin(), boxes.end(), [](const Entry& a, const Entry& b) { return a.box.minX < b.box.minX; });
    std::vector<Overlap> found;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Entry& a = boxes[i];
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const Entry& b = boxes[j];
            if (b.box.minX > a.box.maxX) break;
            if (b.box.minY > a.box.maxY || b.box.maxY < a.box.minY) continue;
            found.push_back({PairKey(a.object->id_, b.object->id_), a.object, b.object});
        }
    }
    std::sort(found.begin(), found.end(), [](const Overlap& x, const Overlap& y) { return x.key < y.key; });
    return found;
}

void World::UpdateTriggers() {
    const std::vector<Overlap> now = FindOverlaps();
    const auto overlapsNow = [&](unsigned long long k) {
        auto it = std::lower_bound(now.begin(), now.end(), k, [](const Overlap& o, unsigned long long v) { return o.key < v; });
        return it != now.end() && it->key == k;
    };
    // Pairs that ended leave in the order they began.
    std::vector<Pair> ended;
    std::erase_if(pairs_, [&](Pair& p) {
        if (overlapsNow(PairKey(p.ida, p.idb))) return false;
        ended.push_back(std::move(p));
        return true;
    });
    // New pairs, oldest objects first (the order of their keys).
    std::vector<Pair> begun;
    for (const auto& o : now) {
        if (std::binary_search(pairKeys_.begin(), pairKeys_.end(), o.key)) continue;
        SceneObject* first = o.a->id_ < o.b->id_ ? o.a : o.b;
        SceneObject* second = first == o.a ? o.b : o.a;
        begun.push_back({ObjectHandle(first), ObjectHandle(second), first->id_, second->id_});
    }
    pairKeys_.clear();
    for (const auto& o : now) pairKeys_.push_back(o.key);
    pairs_.insert(pairs_.end(), begun.begin(), begun.end());

    for (auto& p : ended) {
        TellTrigger(p.a, p.b, false);
        TellTrigger(p.b, p.a, false);
    }
    for (auto& p : begun) {
        TellTrigger(p.a, p.b, true);
        TellTrigger(p.b, p.a, true);
    }
}

void World::FlushDestroyed() {
    auto removals = std::move(removalQueue_);
    removalQueue_.clear();
    for (auto& weak : removals) {
        auto b = weak.lock();
        if (!b || !b->object_) continue;
        if (b->wasActive_) {
            b->wasActive_ = false;
            Guard(*b, "OnDisable", [&] { b->OnDisable(); });
        }
        sequences_.StopAll(*b);
        std::erase(b->object_->behaviours_, b);
    }
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& h : queue)
        if (SceneObject* o = h.Raw()) DestroyNow(*o);
}

}  // namespace engine
