#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene_object.h"

namespace engine {

class WorldInternals;

// The world's objects: the open scene's roots and the persistent roots. Finds objects by name,
// visits them in order and copies subtrees. Waking and destroying are the lifecycle's part.
class SceneGraph {
public:
    explicit SceneGraph(WorldInternals& world) : world_(world) {}

    const std::string& CurrentScene() const { return currentScene_; }
    const std::vector<std::shared_ptr<SceneObject>>& Roots() const { return roots_; }
    const std::vector<std::shared_ptr<SceneObject>>& PersistentRoots() const { return persistent_; }

    // Makes these objects the open scene (the old roots must be gone already). Returns every
    // object of them, each before its children.
    std::vector<SceneObject*> Open(const std::string& name, const std::vector<std::shared_ptr<SceneObject>>& roots);
    // Puts a made object (and its subtree) into the open scene; returns its objects.
    std::vector<SceneObject*> Adopt(const std::shared_ptr<SceneObject>& object);
    void AddRoot(const std::shared_ptr<SceneObject>& object);
    void RemoveRoot(SceneObject& object);
    void MarkPersistent(SceneObject& object);

    // Persistent objects first, then the scene's; each before its children.
    void ForEach(const std::function<void(SceneObject&)>& visit) const;
    // As ForEach, for visitors that neither add, move nor remove objects (the engine's own
    // passes over the scene, the renderer): it holds no reference to each object on the way,
    // which ForEach must for visitors that may, and the visitor is called directly.
    template <class Visit>
    void Scan(Visit&& visit) const {
        for (const auto& r : persistent_) ScanSubtree(*r, visit);
        for (const auto& r : roots_) ScanSubtree(*r, visit);
    }
    // The first object of that name not destroyed: the scene's before the persistent ones.
    ObjectHandle Find(const std::string& name) const;
    // A copy of the object and its subtree (components and behaviours), outside any scene.
    // References of the copied behaviours into the subtree point into the copy.
    std::shared_ptr<SceneObject> Copy(const SceneObject& source);

    static void CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out);
    // Visits an object and everything under it, each before its children (built or not yet in
    // a scene); the visitor must not add, move or remove objects.
    template <class Visit>
    static void ScanSubtree(SceneObject& object, Visit&& visit) {
        visit(object);
        for (const auto& c : object.Children()) ScanSubtree(*c, visit);
    }

private:

    WorldInternals& world_;
    std::vector<std::shared_ptr<SceneObject>> roots_;
    std::vector<std::shared_ptr<SceneObject>> persistent_;
    std::string currentScene_;
};

}  // namespace engine
