/*
 * Keeps two lists of root objects, the open scene's and the persistent ones. Open and Adopt stamp
 * a whole subtree with the scene's name, mark it live and return its objects, parents first.
 * MarkPersistent moves an object from the first list to the second. Copy works in two passes:
 * first the objects with their components and behaviours, then the behaviours' references, which
 * need the finished map from originals to copies.
 */
#include "engine/scene_graph.h"

#include <unordered_map>

#include "engine/behaviour.h"
#include "engine/registry.h"
#include "engine/world_internals.h"

namespace engine {
namespace {
void VisitObject(SceneObject& object, const std::function<void(SceneObject&)>& visit) {
    visit(object);
    // By index: a visitor may add children; nothing is removed before the frame ends.
    const auto& children = object.Children();
    for (size_t i = 0; i < children.size(); ++i) {
        // Holds the child itself, because a visitor that adds children can make the list
        // reallocate during the visit.
        std::shared_ptr<SceneObject> keep = children[i];
        VisitObject(*keep, visit);
    }
}

void VisitTree(const std::vector<std::shared_ptr<SceneObject>>& roots,
               const std::function<void(SceneObject&)>& visit) {
    // The size is read anew each round, so roots added to this list by a visitor are visited in
    // the same pass.
    for (size_t i = 0; i < roots.size(); ++i) {
        std::shared_ptr<SceneObject> keep = roots[i];
        VisitObject(*keep, visit);
    }
}
}  // namespace

void SceneGraph::CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (auto& c : object.Children()) CollectSubtree(*c, out);
}

std::vector<SceneObject*> SceneGraph::Open(const std::string& name,
                                           const std::vector<std::shared_ptr<SceneObject>>& roots) {
    roots_.clear();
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
    return all;
}

std::vector<SceneObject*> SceneGraph::Adopt(const std::shared_ptr<SceneObject>& object) {
    std::vector<SceneObject*> all;
    CollectSubtree(*object, all);
    for (auto* o : all) {
        o->scene_ = currentScene_;
        o->live_ = true;
    }
    // A child is reached through its parent already; listing it as a root too would make every
    // pass visit it twice.
    if (!object->parent_) roots_.push_back(object);
    return all;
}

void SceneGraph::RemoveRoot(SceneObject& object) {
    // Tries both lists, so the caller need not know which one holds the object; one that is in
    // neither changes nothing.
    std::erase_if(roots_, [&](auto& r) { return r.get() == &object; });
    std::erase_if(persistent_, [&](auto& r) { return r.get() == &object; });
}

void SceneGraph::AddRoot(const std::shared_ptr<SceneObject>& object) {
    (object->persistent_ ? persistent_ : roots_).push_back(object);
}

void SceneGraph::MarkPersistent(SceneObject& object) {
    // A second call must stop here, or the object would stand in the persistent list twice.
    if (object.persistent_) return;
    if (object.parent_) object.SetParent(nullptr);
    // Taken before the erase, since the list may hold the last other reference to the object.
    auto self = object.shared_from_this();
    std::erase(roots_, self);
    object.persistent_ = true;
    std::vector<SceneObject*> all;
    CollectSubtree(object, all);
    for (auto* o : all) o->scene_.clear(), o->persistent_ = true;
    persistent_.push_back(self);
}

void SceneGraph::ForEach(const std::function<void(SceneObject&)>& visit) const {
    VisitTree(persistent_, visit);
    VisitTree(roots_, visit);
}

ObjectHandle SceneGraph::Find(const std::string& name) const {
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

std::shared_ptr<SceneObject> SceneGraph::Copy(const SceneObject& source) {
    std::unordered_map<const SceneObject*, std::shared_ptr<SceneObject>> copies;
    std::vector<std::pair<const Behaviour*, Behaviour*>> behaviours;
    std::function<std::shared_ptr<SceneObject>(const SceneObject&)> copy = [&](const SceneObject& s) {
        auto c = world_.NewObject(s.name_);
        copies[&s] = c;
        c->tag_ = s.tag_;
        c->active_ = s.active_;
        c->modal_ = s.modal_;
        c->localPosition_ = s.localPosition_;
        c->localRotation_ = s.localRotation_;
        c->localScale_ = s.localScale_;
        // Gives the copy a component of its own with the same values, or null where the source has
        // none.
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
            // The copied behaviour has to belong to the new object, not to the one it was copied
            // from.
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
    // A handle to an object outside the subtree stays as it is. If A with child B is copied, a
    // field of A that names B ends up naming B's copy.
    ObjectRemap remap = [&](const ObjectHandle& h) {
        auto it = copies.find(h.Raw());
        return it == copies.end() ? h : ObjectHandle(it->second);
    };
    // Runs after the whole subtree is copied, since a behaviour can refer to an object that is
    // copied later than itself.
    for (auto& [from, to] : behaviours) {
        if (const auto* entry = BehaviourRegistry::Instance().Find(from->ClassName()))
            for (auto& f : entry->info.Fields()) f.remap(*to, remap);
    }
    return root;
}

}  // namespace engine
