/*
 * Turns the JSON of a scene file into objects, or throws an EngineError that tells the file, the
 * place in it and, where known, the object. LoadSceneFile reads the bytes, LoadSceneText parses
 * them, and LoadScene gives the document to a Loader made for that one load. The Loader first
 * makes all objects with their components and behaviours. Only then does it set behaviour fields
 * and check buttons, because both can name objects that stand later in the file. The first error
 * ends the load.
 */
#include "engine/scene_loader.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/behaviour.h"
#include "engine/easing.h"
#include "engine/json_read.h"
#include "engine/quoted_text.h"
#include "engine/registry.h"
#include "engine/world.h"

namespace engine {
using nlohmann::json;

namespace {

// Where in the file a check failed.
struct Place {
    // Keys and list indexes from the top of the document, such as /objects/2/sprite; empty for the
    // document itself, which Fail shows as "/".
    std::string path;
    // Empty as long as the object's name is not known; Fail then leaves the name out.
    std::string object;
};

// Serves a single load: its name map and waiting lists are never cleared. It is also the
// FieldContext handed to the field codecs, so the names and ids they ask for are looked up here.
class Loader : public FieldContext {
public:
    Loader(World& world, const AssetCatalog& assets, std::string file)
        : world_(world), assets_(assets), file_(std::move(file)) {}

    std::vector<std::shared_ptr<SceneObject>> Load(const json& doc) {
        if (!doc.is_object()) Fail({"", ""}, "expected an object with \"objects\", found " + Short(doc));
        CheckKeys(doc, {"objects"}, {"", ""});
        const json* objects = doc.contains("objects") ? &doc["objects"] : nullptr;
        if (!objects || !objects->is_array()) Fail({"/objects", ""}, "expected a list of objects");
        std::vector<std::shared_ptr<SceneObject>> roots;
        for (size_t i = 0; i < objects->size(); ++i)
            roots.push_back(MakeObject((*objects)[i], "/objects/" + std::to_string(i), nullptr));
        // Every object is in byName_ by now, so a field of the first object can refer to the last
        // one.
        for (auto& pending : behaviours_) SetFields(pending);
        for (auto& pending : buttons_) CheckButton(pending);
        return roots;
    }

    ObjectHandle Lookup(const std::string& name) const override {
        // The scene being loaded goes first, so its object hides a persistent one of the same
        // name. An unknown name gives an empty handle, and the caller decides whether that is an
        // error; CheckButton says it is.
        auto it = byName_.find(name);
        if (it != byName_.end()) return ObjectHandle(it->second);
        for (auto& p : world_.PersistentRoots()) {
            if (p->Name() == name) return ObjectHandle(p);
            if (auto* c = p->FindChild(name)) return ObjectHandle(c);
        }
        return {};
    }
    bool HasArt(const std::string& id) const override { return assets_.HasArt(id); }
    bool HasSound(const std::string& id) const override { return assets_.HasSound(id); }

private:
    struct PendingBehaviour {
        std::shared_ptr<Behaviour> behaviour;
        // Points into the document given to Load, which must stay unchanged until SetFields has
        // run. Null when the file gives no fields.
        const json* fields;
        Place place;
    };
    struct PendingButton {
        // Not owned: byName_ keeps the object alive as long as the loader lives.
        SceneObject* object;
        Place place;
    };

    // Builds one line, for example: main.json: /objects/0/sprite/art: object "Cake": a picture is
    // needed. It never returns, so the code after a failed check can rely on what was checked.
    [[noreturn]] void Fail(const Place& at, const std::string& what) const {
        // A path is made of the file's own keys, which can be as long as the file.
        std::string line = file_ + ": " + (at.path.empty() ? "/" : TextPrefix(at.path, 160)) + ": ";
        if (!at.object.empty()) line += "object " + Quoted(at.object) + ": ";
        throw EngineError(line + what);
    }

    static std::string Short(const json& j) {
        return JsonPrefix(j, 40);
    }

    // Makes a misspelt key an error instead of a setting that silently does nothing: "colour" in a
    // sprite is refused. A new key has to be added to its list as well as read. Callers check
    // first that the value is an object.
    void CheckKeys(const json& j, std::initializer_list<const char*> allowed, const Place& at) const {
        for (auto& [key, value] : j.items()) {
            bool ok = false;
            for (const char* a : allowed) ok = ok || key == a;
            if (!ok) Fail({at.path + "/" + key, at.object}, "unknown key " + Quoted(key));
        }
    }

    // Typed reads of one key of a component, with the place for errors.
    template <class T>
    void Read(const json& j, const char* key, T& out, const Place& at) const {
        // A missing key leaves `out` as it was, so the value already there is the default. The
        // test is also needed because a const JSON object must not be indexed with a key it lacks.
        if (!j.contains(key)) return;
        try {
            out = FieldCodec<T>::Read(j[key], *this);
        } catch (const FieldError& e) {
            // The codec's error tells only what is wrong with the value; the place is added here.
            Fail({at.path + "/" + key, at.object}, e.message);
        }
    }
    Vec2 ReadVec2(const json& j, const char* key, Vec2 fallback, const Place& at) const {
        // Borrows the three-part reader and drops z. Without the key the fallback comes back, and
        // callers pass the component's present value for it.
        Vec3 v{fallback.x, fallback.y, 0};
        Read(j, key, v, at);
        return {v.x, v.y};
    }
    void ReadArt(const json& j, const char* key, std::string& out, const Place& at, bool required) const {
        if (!j.contains(key)) {
            // Sprites and masks must name a picture; for particles and images it may be left out,
            // and the component's own value stays.
            if (required) Fail({at.path + "/" + key, at.object}, "a picture is needed");
            return;
        }
        ArtId id;
        Read(j, key, id, at);
        out = id.id;
    }
    template <class E>
    void ReadChoice(const json& j, const char* key, E& out, std::initializer_list<std::pair<const char*, E>> choices,
                    const Place& at) const {
        if (!j.contains(key)) return;
        const json& v = j[key];
        // Grows while the choices are tried, so once none has matched it holds the full list for
        // the message. A value that is no string matches nothing and ends there too.
        std::string names;
        for (auto& [name, value] : choices) {
            if (v.is_string() && v.get<std::string>() == name) {
                out = value;
                return;
            }
            names += names.empty() ? std::string("\"") + name + "\"" : std::string(", \"") + name + "\"";
        }
        Fail({at.path + "/" + key, at.object}, "expected one of " + names + ", found " + Short(v));
    }
    const json& Section(const json& j, const char* key, const Place& at, Place& inner) const {
        // Set before the check, so that the error names the section and not the object around it.
        // The caller must have made sure that the key exists.
        inner = {at.path + "/" + key, at.object};
        const json& s = j[key];
        if (!s.is_object()) Fail(inner, "expected an object, found " + Short(s));
        return s;
    }

    // Makes one object and calls itself for the children. Load keeps the result for roots; for a
    // child it is dropped, since SetParent has already joined the child to its parent.
    std::shared_ptr<SceneObject> MakeObject(const json& j, const std::string& path, SceneObject* parent) {
        Place at{path, ""};
        if (!j.is_object()) Fail(at, "expected an object, found " + Short(j));
        // The name is checked before the other keys because later errors quote it.
        if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
            Fail({path + "/name", ""}, "every object needs a name");
        const std::string name = j["name"].get<std::string>();
        at.object = name;
        // Names are unique in the whole file, not just among siblings, because Lookup finds an
        // object by its name alone.
        if (byName_.count(name)) Fail({path + "/name", name}, "a second object has this name");
        // The component keys in this list must match the table in ReadComponents: a component
        // missing here is refused as unknown, one missing there is accepted and never read.
        CheckKeys(j, {"name", "active", "tag", "position", "rotation", "scale", "sprite", "mask", "trigger",
                      "particles", "audio", "animator", "image", "text", "button", "scroll", "modal", "behaviours", "children"},
                  at);
        auto o = world_.NewObject(name);
        // Entered before the children are read, so a child with its parent's name is caught as a
        // duplicate.
        byName_[name] = o;
        bool active = true;
        Read(j, "active", active, at);
        o->SetActive(active);
        std::string tag = "Untagged";
        Read(j, "tag", tag, at);
        o->SetTag(tag);
        bool modal = false;
        Read(j, "modal", modal, at);
        o->SetModal(modal);
        Vec3 position;
        Read(j, "position", position, at);
        o->SetLocalPosition(position);
        float rotation = 0;
        Read(j, "rotation", rotation, at);
        o->SetLocalRotation(rotation);
        if (j.contains("scale")) {
            // One number scales all three axes: 2 gives (2, 2, 2).
            if (j["scale"].is_number()) {
                const float s = j["scale"].get<float>();
                o->SetLocalScale({s, s, s});
            } else {
                Vec3 s{1, 1, 1};
                Read(j, "scale", s, at);
                // Two numbers scale the picture's plane only, and z is 1 whatever the codec left
                // in it: [2, 3] ends as (2, 3, 1).
                if (j["scale"].size() == 2) s.z = 1;
                o->SetLocalScale(s);
            }
        }
        ReadComponents(j, *o, at);
        if (parent) {
            o->SetParent(parent, false);
        }
        if (j.contains("behaviours")) ReadBehaviours(j["behaviours"], *o, {path + "/behaviours", name});
        if (j.contains("children")) {
            const json& children = j["children"];
            if (!children.is_array()) Fail({path + "/children", name}, "expected a list of objects");
            for (size_t i = 0; i < children.size(); ++i)
                MakeObject(children[i], path + "/children/" + std::to_string(i), o.get());
        }
        return o;
    }

    void ReadComponents(const json& j, SceneObject& o, const Place& at) {
        using Reader = void (Loader::*)(const json&, SceneObject&, const Place&);
        // Sections are read in the order of this table, not in that of the file. Each reader gets
        // its own section and the section's place, so its errors start from there.
        static const std::pair<const char*, Reader> kComponents[] = {
            {"sprite", &Loader::ReadSprite},     {"mask", &Loader::ReadMask},   {"trigger", &Loader::ReadTrigger},
            {"particles", &Loader::ReadParticles}, {"audio", &Loader::ReadAudio}, {"animator", &Loader::ReadAnimator},
            {"image", &Loader::ReadImage},       {"text", &Loader::ReadText},   {"scroll", &Loader::ReadScroll},
            {"button", &Loader::ReadButton},
        };
        for (const auto& [key, read] : kComponents) {
            if (!j.contains(key)) continue;
            Place in;
            const json& section = Section(j, key, at, in);
            (this->*read)(section, o, in);
        }
    }

    void ReadSprite(const json& s, SceneObject& o, const Place& in) {
        CheckKeys(s, {"art", "color", "visible", "flipX", "flipY", "order", "mask"}, in);
        // The component is added with its own defaults, and the reads below change just what the
        // file mentions.
        Sprite& c = o.AddSprite();
        ReadArt(s, "art", c.art, in, true);
        Read(s, "color", c.color, in);
        Read(s, "visible", c.visible, in);
        Read(s, "flipX", c.flipX, in);
        Read(s, "flipY", c.flipY, in);
        Read(s, "order", c.order, in);
        ReadChoice(s, "mask", c.mask,
                   {{"none", MaskInteraction::None},
                    {"inside", MaskInteraction::VisibleInsideMask},
                    {"outside", MaskInteraction::VisibleOutsideMask}},
                   in);
    }

    void ReadMask(const json& s, SceneObject& o, const Place& in) {
        CheckKeys(s, {"art", "enabled", "orders"}, in);
        SpriteMask& c = o.AddSpriteMask();
        ReadArt(s, "art", c.art, in, true);
        Read(s, "enabled", c.enabled, in);
        if (s.contains("orders")) {
            std::vector<int> range;
            Read(s, "orders", range, in);
            // Takes exactly two numbers, the lower first: [2, 5] and [3, 3] pass, [5, 2] and [4]
            // fail. The size is tested first, so the elements compared exist.
            if (range.size() != 2 || range[0] > range[1])
                Fail({in.path + "/orders", in.object}, "expected [lowest, highest] sorting order");
            c.minOrder = range[0];
            c.maxOrder = range[1];
        }
    }

    void ReadTrigger(const json& s, SceneObject& o, const Place& in) {
        CheckKeys(s, {"size", "offset", "enabled"}, in);
        TriggerBox& c = o.AddTriggerBox();
        c.size = ReadVec2(s, "size", c.size, in);
        c.offset = ReadVec2(s, "offset", c.offset, in);
        Read(s, "enabled", c.enabled, in);
    }

    void ReadParticles(const json& s, SceneObject& o, const Place& in) {
        CheckKeys(s, {"art", "count", "lifetime", "speed", "gravity", "size", "color", "order", "loop",
                      "playOnAwake"},
                  in);
        ParticleEffect& c = o.AddParticleEffect();
        // The picture is optional here, unlike a sprite's.
        ReadArt(s, "art", c.art, in, false);
        Read(s, "count", c.count, in);
        Read(s, "lifetime", c.lifetime, in);
        Read(s, "speed", c.speed, in);
        Read(s, "gravity", c.gravity, in);
        Read(s, "size", c.size, in);
        Read(s, "color", c.color, in);
        Read(s, "order", c.order, in);
        Read(s, "loop", c.loop, in);
        Read(s, "playOnAwake", c.playOnAwake, in);
    }

    void ReadAudio(const json& s, SceneObject& o, const Place& in) {
        CheckKeys(s, {"clip", "loop", "volume", "playOnAwake"}, in);
        AudioSource& c = o.AddAudioSource();
        // Without a clip the source is still made and its other settings are read.
        if (s.contains("clip")) {
            SoundId id;
            Read(s, "clip", id, in);
            c.clip = id.id;
        }
        Read(s, "loop", c.loop, in);
        Read(s, "volume", c.volume, in);
        Read(s, "playOnAwake", c.playOnAwake, in);
    }

    void ReadImage(const json& s, SceneObject& o, const Place& in) {
        CheckKeys(s, {"art", "color", "fill", "method", "order", "size"}, in);
        UiImage& c = o.AddUiImage();
        ReadArt(s, "art", c.art, in, false);
        Read(s, "color", c.color, in);
        // The file's words differ from the members' names: "fill" sets fillAmount, while "method"
        // sets the member called fill.
        Read(s, "fill", c.fillAmount, in);
        ReadChoice(s, "method", c.fill,
                   {{"horizontal", FillMethod::Horizontal},
                    {"vertical", FillMethod::Vertical},
                    {"radial", FillMethod::Radial}},
                   in);
        Read(s, "order", c.order, in);
        c.size = ReadVec2(s, "size", c.size, in);
    }

    void ReadText(const json& s, SceneObject& o, const Place& in) {
        CheckKeys(s, {"text", "size", "color", "align", "order", "maxWidth", "underline"}, in);
        UiText& c = o.AddUiText();
        Read(s, "text", c.text, in);
        Read(s, "size", c.size, in);
        Read(s, "maxWidth", c.maxWidth, in);
        Read(s, "underline", c.underline, in);
        Read(s, "color", c.color, in);
        ReadChoice(s, "align", c.align,
                   {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}}, in);
        Read(s, "order", c.order, in);
    }

    void ReadScroll(const json& s, SceneObject& o, const Place& in) {
        CheckKeys(s, {"size", "rowHeight", "enabled"}, in);
        ScrollView& c = o.AddScrollView();
        c.size = ReadVec2(s, "size", c.size, in);
        Read(s, "rowHeight", c.rowHeight, in);
        Read(s, "enabled", c.enabled, in);
    }

    void ReadButton(const json& s, SceneObject& o, const Place& in) {
        CheckKeys(s, {"class", "target", "operation", "argument", "size", "enabled"}, in);
        Button& c = o.AddButton();
        Read(s, "class", c.behaviourClass, in);
        Read(s, "target", c.target, in);
        Read(s, "operation", c.operation, in);
        // Left empty when the file gives none, so that CheckButton can tell a missing argument
        // from a 0.
        if (s.contains("argument")) {
            int a = 0;
            Read(s, "argument", a, in);
            c.argument = a;
        }
        c.size = ReadVec2(s, "size", c.size, in);
        Read(s, "enabled", c.enabled, in);
        // Checked later even when the button targets its own object, whose behaviours are read
        // after its components.
        buttons_.push_back({&o, in});
    }

    void ReadAnimator(const json& s, SceneObject& o, const Place& in) {
        CheckKeys(s, {"length", "loop", "enabled", "tracks"}, in);
        Animator& c = o.AddAnimator();
        Read(s, "length", c.length, in);
        Read(s, "loop", c.loop, in);
        Read(s, "enabled", c.enabled, in);
        // An animator without tracks is allowed; a track without keys is not.
        if (!s.contains("tracks")) return;
        const json& tracks = s["tracks"];
        if (!tracks.is_array()) Fail({in.path + "/tracks", in.object}, "expected a list of tracks");
        for (size_t i = 0; i < tracks.size(); ++i) {
            Place t{in.path + "/tracks/" + std::to_string(i), in.object};
            const json& tj = tracks[i];
            if (!tj.is_object()) Fail(t, "expected a track object");
            CheckKeys(tj, {"property", "keys"}, t);
            AnimationTrack track;
            Read(tj, "property", track.property, t);
            static const std::set<std::string> kProperties{"x", "y", "rotation", "scale", "alpha"};
            if (!kProperties.count(track.property))
                Fail({t.path + "/property", t.object},
                     "expected one of \"x\", \"y\", \"rotation\", \"scale\", \"alpha\", found " + Quoted(track.property));
            // A missing list becomes a JSON null, which is no array and so fails the next check
            // like any wrong value. The reference keeps the temporary alive for the loop below.
            const json& keys = tj.contains("keys") ? tj["keys"] : json();
            if (!keys.is_array() || keys.empty()) Fail({t.path + "/keys", t.object}, "expected a list of [time, value]");
            float last = -1;
            for (auto& k : keys) {
                // The order of the tests matters: the two elements are looked at only once the
                // pair is known to have them. Times may repeat but not go back: 0, 0.5, 0.5
                // passes, 0, 0.5, 0.4 fails.
                if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number() ||
                    k[0].get<float>() < last)
                    Fail({t.path + "/keys", t.object}, "expected [time, value] pairs in time order, found " + Short(k));
                last = k[0].get<float>();
                track.keys.emplace_back(k[0].get<float>(), k[1].get<float>());
            }
            c.tracks.push_back(std::move(track));
        }
    }

    void ReadBehaviours(const json& list, SceneObject& o, const Place& at) {
        if (!list.is_array()) Fail(at, "expected a list of behaviours");
        for (size_t i = 0; i < list.size(); ++i) {
            Place b{at.path + "/" + std::to_string(i), at.object};
            const json& bj = list[i];
            if (!bj.is_object()) Fail(b, "expected a behaviour object");
            CheckKeys(bj, {"class", "enabled", "fields"}, b);
            if (!bj.contains("class") || !bj["class"].is_string()) Fail({b.path + "/class", b.object}, "a class name is needed");
            const std::string cls = bj["class"].get<std::string>();
            // Asked before Make, so that an unknown class is reported with its place in the file.
            if (!BehaviourRegistry::Instance().Find(cls))
                Fail({b.path + "/class", b.object}, "unknown behaviour class " + Quoted(cls));
            auto behaviour = BehaviourRegistry::Instance().Make(cls);
            bool enabled = true;
            Read(bj, "enabled", enabled, b);
            behaviour->SetEnabled(enabled);
            o.AddBehaviour(behaviour);
            const json* fields = nullptr;
            if (bj.contains("fields")) {
                fields = &bj["fields"];
                if (!fields->is_object()) Fail({b.path + "/fields", b.object}, "expected an object of fields");
            }
            // Entered even without fields; SetFields passes over such an entry. The place already
            // ends in /fields, and SetFields adds the key to it.
            behaviours_.push_back({behaviour, fields, {b.path + "/fields", b.object}});
        }
    }

    void SetFields(const PendingBehaviour& p) {
        if (!p.fields) return;
        // Not null here: ReadBehaviours has already found this class in the registry.
        const auto* entry = BehaviourRegistry::Instance().Find(p.behaviour->ClassName());
        // The JSON library keeps an object's keys sorted, so fields are set in alphabetical order,
        // whatever their order in the file. No field may count on one written above it.
        for (auto& [key, value] : p.fields->items()) {
            const auto* field = entry->info.FindField(key);
            Place f{p.place.path + "/" + key, p.place.object};
            if (!field) Fail(f, "behaviour " + p.behaviour->ClassName() + " has no field " + Quoted(key));
            try {
                field->set(*p.behaviour, value, *this);
            } catch (const FieldError& e) {
                Fail(f, e.message);
            }
        }
    }

    void CheckButton(const PendingButton& p) {
        const Button& b = p.object->RequireButton();
        // A button without a target works on its own object.
        SceneObject* target = p.object;
        if (!b.target.empty()) {
            ObjectHandle h = Lookup(b.target);
            if (!h) Fail({p.place.path + "/target", p.place.object}, "no object " + Quoted(b.target) + " in the scene");
            target = h.Raw();
        }
        // Stands after the target check, so a tap target that names a missing object still fails.
        if (b.behaviourClass.empty() && b.operation.empty()) return;  // a plain tap target
        if (!target->GetBehaviour(b.behaviourClass))
            Fail({p.place.path + "/class", p.place.object},
                 "expected a behaviour " + b.behaviourClass + " on " + Quoted(target->Name()) + ", found none");
        const auto* entry = BehaviourRegistry::Instance().Find(b.behaviourClass);
        const auto* op = entry->info.FindOperation(b.operation);
        if (!op) Fail({p.place.path + "/operation", p.place.object},
                      "behaviour " + b.behaviourClass + " has no operation " + Quoted(b.operation));
        // The registry would call the operation with 0 when the argument is missing, so the gap is
        // reported here instead. An argument for an operation that takes none is let through.
        if (op->takesInt && !b.argument)
            Fail({p.place.path + "/argument", p.place.object}, "operation " + b.operation + " needs an integer argument");
    }

    World& world_;
    const AssetCatalog& assets_;
    std::string file_;
    // Every object made so far, children included. It shares ownership, so the objects live at
    // least until the load is over.
    std::map<std::string, std::shared_ptr<SceneObject>> byName_;
    std::vector<PendingBehaviour> behaviours_;
    std::vector<PendingButton> buttons_;
};

}  // namespace

std::vector<std::shared_ptr<SceneObject>> LoadScene(World& world, const AssetCatalog& assets,
                                                    const json& document, const std::string& fileLabel) {
    // The loader lives for this statement only; its map and lists go with it, and the returned
    // roots keep their own references.
    return Loader(world, assets, fileLabel).Load(document);
}

std::vector<std::shared_ptr<SceneObject>> LoadSceneFile(World& world, const AssetCatalog& assets,
                                                        const std::string& path) {
    // Errors show the bare file name: a path ending in scenes/main.json gives main.json.
    const std::string label = std::filesystem::path(path).filename().string();
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EngineError(label + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return LoadSceneText(world, assets, text.str(), label);
}

std::vector<std::shared_ptr<SceneObject>> LoadSceneText(World& world, const AssetCatalog& assets,
                                                        const std::string& text, const std::string& fileLabel) {
    // Lives until LoadScene returns, which the loader needs because its waiting behaviours point
    // into it.
    json doc;
    try {
        doc = ReadJson(text, kSceneFileLimits);
    } catch (const JsonReadError& e) {
        // Turned into an EngineError, so callers meet the same kind of error for bad JSON as for a
        // bad scene.
        throw EngineError(fileLabel + ": " + e.what());
    }
    return LoadScene(world, assets, doc, fileLabel);
}

}  // namespace engine
