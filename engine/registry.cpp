/*
 * Keeps the table of behaviour classes and makes or copies behaviours through the functions stored
 * there. Entries are added by Register, often from static initialisers, and then looked up by
 * class name when scenes load, objects are copied or operations are called by name.
 */
#include "engine/registry.h"

namespace engine {

const BehaviourInfo::FieldEntry* BehaviourInfo::FindField(const std::string& name) const {
    for (auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

const BehaviourInfo::OperationEntry* BehaviourInfo::FindOperation(const std::string& name) const {
    for (auto& o : operations_)
        if (o.name == name) return &o;
    return nullptr;
}

BehaviourRegistry& BehaviourRegistry::Instance() {
    // Built at first use, so registrations in other files work whatever order their statics run
    // in.
    static BehaviourRegistry registry;
    return registry;
}

bool BehaviourRegistry::Add(ClassEntry entry) {
    // Copied because the entry itself is moved away in the next call. A name already taken gives
    // false and the first entry stays.
    const std::string name = entry.name;
    return classes_.emplace(name, std::move(entry)).second;
}

const BehaviourRegistry::ClassEntry* BehaviourRegistry::Find(const std::string& name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : &it->second;
}

std::shared_ptr<Behaviour> BehaviourRegistry::Make(const std::string& name) const {
    const ClassEntry* entry = Find(name);
    if (!entry) throw EngineError("unknown behaviour class " + name);
    auto b = entry->make();
    // The factory does not know the registered name, and later lookups go by ClassName().
    b->className_ = name;
    return b;
}

std::shared_ptr<Behaviour> BehaviourRegistry::Copy(const Behaviour& original) const {
    const ClassEntry* entry = Find(original.ClassName());
    if (!entry) throw EngineError("behaviour " + original.ClassName() + " cannot be copied: its class is not registered");
    auto b = entry->copy(original);
    b->className_ = original.className_;
    // The copy constructor brought over the original's owner and lifecycle flags. Left set, they
    // would make the copy pass for one already awake; the caller sets the new owner.
    b->object_ = nullptr;
    b->awoken_ = b->started_ = b->wasActive_ = b->removed_ = false;
    return b;
}

}  // namespace engine
