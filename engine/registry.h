#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/behaviour.h"
#include "engine/field_types.h"

namespace engine {

// What the scene loader needs while setting fields: objects by name, assets by id.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // An object of the scene being loaded (or a persistent one); empty handle when missing.
    virtual ObjectHandle Lookup(const std::string& name) const = 0;
    virtual bool HasArt(const std::string& id) const = 0;
    virtual bool HasSound(const std::string& id) const = 0;
};

// Maps objects of a copied subtree to their copies, so copied behaviours point at the copy.
using ObjectRemap = std::function<ObjectHandle(const ObjectHandle&)>;

// The scene-settable fields and the named operations of one behaviour class.
class BehaviourInfo {
public:
    struct FieldEntry {
        std::string name;
        std::string typeName;
        std::function<void(Behaviour&, const nlohmann::json&, const FieldContext&)> set;
        std::function<void(Behaviour&, const ObjectRemap&)> remap;
    };
    struct OperationEntry {
        std::string name;
        bool takesInt = false;
        bool sequence = false;  // started as a step sequence owned by the behaviour
        std::function<void(Behaviour&, std::optional<int>)> call;
    };

    template <class B, class F>
    void Field(const std::string& name, F B::*member) {
        fields_.push_back({name, FieldCodec<F>::TypeName(),
                           [member](Behaviour& b, const nlohmann::json& j, const FieldContext& c) {
                               static_cast<B&>(b).*member = FieldCodec<F>::Read(j, c);
                           },
                           [member](Behaviour& b, const ObjectRemap& remap) {
                               FieldCodec<F>::Remap(static_cast<B&>(b).*member, remap);
                           }});
    }

    template <class B>
    void Operation(const std::string& name, void (B::*op)()) {
        AddOperation(name, false, false, [op](Behaviour& b, std::optional<int>) { (static_cast<B&>(b).*op)(); });
    }
    template <class B>
    void Operation(const std::string& name, void (B::*op)(int)) {
        AddOperation(name, true, false,
                     [op](Behaviour& b, std::optional<int> a) { (static_cast<B&>(b).*op)(a.value_or(0)); });
    }
    template <class B>
    void Operation(const std::string& name, StepSequence (B::*op)()) {
        AddOperation(name, false, true, [op, name](Behaviour& b, std::optional<int>) {
            b.StartSequence((static_cast<B&>(b).*op)(), name);
        });
    }
    template <class B>
    void Operation(const std::string& name, StepSequence (B::*op)(int)) {
        AddOperation(name, true, true, [op, name](Behaviour& b, std::optional<int> a) {
            b.StartSequence((static_cast<B&>(b).*op)(a.value_or(0)), name);
        });
    }

    const std::vector<FieldEntry>& Fields() const { return fields_; }
    const FieldEntry* FindField(const std::string& name) const;
    const OperationEntry* FindOperation(const std::string& name) const;
    const std::vector<OperationEntry>& Operations() const { return operations_; }

private:
    void AddOperation(const std::string& name, bool takesInt, bool sequence,
                      std::function<void(Behaviour&, std::optional<int>)> call) {
        operations_.push_back({name, takesInt, sequence, std::move(call)});
    }
    std::vector<FieldEntry> fields_;
    std::vector<OperationEntry> operations_;
};

// Every behaviour class the game knows, by class name.
class BehaviourRegistry {
public:
    struct ClassEntry {
        std::string name;
        BehaviourInfo info;
        std::function<std::shared_ptr<Behaviour>()> make;
        std::function<std::shared_ptr<Behaviour>(const Behaviour&)> copy;
        std::string sourceFile;  // the file that registered the class, as the compiler saw it
    };

    static BehaviourRegistry& Instance();

    template <class T>
    bool Register(const std::string& name, std::string sourceFile = {}) {
        ClassEntry entry;
        entry.name = name;
        entry.sourceFile = std::move(sourceFile);
        T::Describe(entry.info);
        entry.make = [] { return std::make_shared<T>(); };
        entry.copy = [](const Behaviour& b) { return std::make_shared<T>(static_cast<const T&>(b)); };
        return Add(std::move(entry));
    }

    const ClassEntry* Find(const std::string& name) const;
    // Every class, by name.
    const std::map<std::string, ClassEntry>& Classes() const { return classes_; }
    // Makes a behaviour of the class, named so that ClassName() answers it.
    std::shared_ptr<Behaviour> Make(const std::string& name) const;
    // A copy with its engine state reset (not awake, not started, no sequences).
    std::shared_ptr<Behaviour> Copy(const Behaviour& original) const;

private:
    bool Add(ClassEntry entry);
    std::map<std::string, ClassEntry> classes_;
};

}  // namespace engine

// Makes a behaviour class known by its own name. Put it in the class's .cpp file.
#define CAKE_REGISTER_BEHAVIOUR(Class) \
    [[maybe_unused]] static const bool cake_registered_##Class = \
        ::engine::BehaviourRegistry::Instance().Register<Class>(#Class, __FILE__)
