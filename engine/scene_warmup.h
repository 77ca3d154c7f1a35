#pragma once
#include <memory>
#include <span>

namespace engine {

class SceneObject;

// Gets a scene that LoadScene built ready to be shown (its pictures made) while the open scene
// goes on showing, its loading overlay up: the world replaces the open scene once Ready() says
// so, so that the new scene's first frame costs what its later frames do.
class SceneWarmup {
public:
    virtual ~SceneWarmup() = default;
    // The coming scene's objects, built but not yet in the world: nothing of them runs.
    virtual void Begin(std::span<const std::shared_ptr<SceneObject>> roots) = 0;
    // Whether everything Begin asked for is ready.
    virtual bool Ready() = 0;
};

}  // namespace engine
