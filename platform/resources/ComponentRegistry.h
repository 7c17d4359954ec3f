#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"

namespace platform {

class ComponentRegistry;

// A component method that a template binds an event to (a button's click, a tween's
// finish). Invoking a binding whose target is gone does nothing.
struct BoundMethod {
    BoundMethod() = default;
    BoundMethod(Ref<Component> to, std::string name)
        : target(std::move(to)), method(std::move(name)) {}

    Ref<Component> target;
    std::string method;
    // The object the binding hands to the method, set in the template ("argument"); the
    // sender when the binding names none.
    Ref<GameObject> argument;
    bool hasArgument = false;

    // True when the target still exists and has the method.
    bool Invoke(GameObject* sender = nullptr) const;
};

// The objects of a tree built from a prepared template, in the template's order (depth
// first, each object before its children; the root is 0).
using BuiltObjects = std::span<GameObject* const>;

// Resolves the paths that template fields name, against the tree being built.
struct TemplateContext {
    Transform* root = nullptr;
    const ComponentRegistry* registry = nullptr;
    // The trial tree's objects by their place in the template's order.
    const std::unordered_map<const GameObject*, int>* indexes = nullptr;
    // For a part copied on its own, its place in the whole template: references are
    // written from the whole template's root, so those into the part lose this prefix.
    std::string partPath;

    // {"ref": "4.0.1"} or "4.0.1"; "" is the root. Null with an error when missing.
    GameObject* ResolveObject(const nlohmann::json& value, std::string& error) const;
    // The object's place in the template's order; -1 for none or one outside the tree.
    int IndexOf(const GameObject* object) const;
};

// How a template value becomes a field. Specialised for the field types templates use.
bool ReadField(const nlohmann::json& v, bool& out, const TemplateContext&, std::string& error);
bool ReadField(const nlohmann::json& v, int& out, const TemplateContext&, std::string& error);
bool ReadField(const nlohmann::json& v, float& out, const TemplateContext&, std::string& error);
bool ReadField(const nlohmann::json& v, double& out, const TemplateContext&, std::string& error);
bool ReadField(const nlohmann::json& v, std::string& out, const TemplateContext&,
               std::string& error);
bool ReadField(const nlohmann::json& v, Vector2& out, const TemplateContext&, std::string& error);
bool ReadField(const nlohmann::json& v, Vector3& out, const TemplateContext&, std::string& error);
// "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1.
bool ReadField(const nlohmann::json& v, Color& out, const TemplateContext&, std::string& error);
bool ReadField(const nlohmann::json& v, Rect& out, const TemplateContext&, std::string& error);
bool ReadField(const nlohmann::json& v, Ref<GameObject>& out, const TemplateContext& ctx,
               std::string& error);
// {"ref": path, "component": type, "method": name}
bool ReadField(const nlohmann::json& v, BoundMethod& out, const TemplateContext& ctx,
               std::string& error);

template <class T>
requires std::is_enum_v<T>
bool ReadField(const nlohmann::json& v, T& out, const TemplateContext& ctx, std::string& error) {
    int value = 0;
    if (!ReadField(v, value, ctx, error)) return false;
    out = static_cast<T>(value);
    return true;
}

template <class T>
requires std::is_base_of_v<Component, T>
bool ReadField(const nlohmann::json& v, Ref<T>& out, const TemplateContext& ctx,
               std::string& error) {
    GameObject* object = ctx.ResolveObject(v, error);
    if (object == nullptr) return false;
    T* component = object->GetComponent<T>();
    if (component == nullptr) {
        error = "no component of the wanted type on the referenced object";
        return false;
    }
    out = component;
    return true;
}

template <class T>
bool ReadField(const nlohmann::json& v, std::vector<T>& out, const TemplateContext& ctx,
               std::string& error) {
    if (!v.is_array()) {
        error = "expected an array";
        return false;
    }
    out.clear();
    for (const auto& item : v) {
        T value{};
        if (!ReadField(item, value, ctx, error)) return false;
        out.push_back(std::move(value));
    }
    return true;
}

// What a field value keeps once it is read from a template: the value itself, except that
// references become places in the template's order, so that each new copy of the tree
// points into itself.
template <class F>
struct FieldCapture {
    using Stored = F;
    static Stored Capture(const F& value, const TemplateContext&) { return value; }
    static void Restore(const Stored& stored, BuiltObjects, F& out) { out = stored; }
};

namespace detail {
// A component by the place of its object and its position among the object's components.
struct ComponentPlace {
    int object = -1;
    int component = -1;
};
ComponentPlace PlaceOf(const Component* component, const TemplateContext& ctx);
Component* AtPlace(ComponentPlace place, BuiltObjects objects);
}  // namespace detail

template <>
struct FieldCapture<Ref<GameObject>> {
    using Stored = int;
    static Stored Capture(const Ref<GameObject>& value, const TemplateContext& ctx) {
        return ctx.IndexOf(value.Get());
    }
    static void Restore(Stored stored, BuiltObjects objects, Ref<GameObject>& out) {
        out = stored >= 0 && static_cast<size_t>(stored) < objects.size()
                  ? objects[static_cast<size_t>(stored)]
                  : nullptr;
    }
};

template <class T>
requires std::is_base_of_v<Component, T>
struct FieldCapture<Ref<T>> {
    using Stored = detail::ComponentPlace;
    static Stored Capture(const Ref<T>& value, const TemplateContext& ctx) {
        return detail::PlaceOf(value.Get(), ctx);
    }
    static void Restore(Stored stored, BuiltObjects objects, Ref<T>& out) {
        // The copy has the same components in the same order as the tree it was read on.
        out = static_cast<T*>(detail::AtPlace(stored, objects));
    }
};

template <>
struct FieldCapture<BoundMethod> {
    struct Stored {
        detail::ComponentPlace target;
        std::string method;
        int argument = -1;
        bool hasArgument = false;
    };
    static Stored Capture(const BoundMethod& value, const TemplateContext& ctx) {
        return {detail::PlaceOf(value.target.Get(), ctx), value.method,
                FieldCapture<Ref<GameObject>>::Capture(value.argument, ctx), value.hasArgument};
    }
    static void Restore(const Stored& stored, BuiltObjects objects, BoundMethod& out) {
        out.target = detail::AtPlace(stored.target, objects);
        out.method = stored.method;
        FieldCapture<Ref<GameObject>>::Restore(stored.argument, objects, out.argument);
        out.hasArgument = stored.hasArgument;
    }
};

template <class T>
struct FieldCapture<std::vector<T>> {
    using Stored = std::vector<typename FieldCapture<T>::Stored>;
    static Stored Capture(const std::vector<T>& value, const TemplateContext& ctx) {
        Stored stored;
        stored.reserve(value.size());
        for (const auto& item : value) stored.push_back(FieldCapture<T>::Capture(item, ctx));
        return stored;
    }
    static void Restore(const Stored& stored, BuiltObjects objects, std::vector<T>& out) {
        out.resize(stored.size());
        for (size_t i = 0; i < stored.size(); ++i)
            FieldCapture<T>::Restore(stored[i], objects, out[i]);
    }
};

// Component types by name, with the fields templates may set and the methods they may
// bind to. Every module registers its types once at start (see RegisterComponents of
// each module); nothing registers by static initialisation.
class ComponentRegistry {
  public:
    // Sets a field of a new copy of a template from what was read once.
    using FieldStep = std::function<void(Component&, BuiltObjects)>;
    // Reads a template value into the field of a trial component (the tree being read)
    // and gives the step that sets the same value on every later copy.
    using Setter = std::function<bool(Component&, const nlohmann::json&, const TemplateContext&,
                                      std::string& error, FieldStep& step)>;
    // Called with the event's sender and the binding's argument (the sender when the
    // binding names none).
    using Method = std::function<void(Component&, GameObject* sender, GameObject* argument)>;

    struct TypeInfo {
        std::string name;
        std::function<std::unique_ptr<Component>()> make;
        std::map<std::string, Setter, std::less<>> fields;
        std::map<std::string, Method, std::less<>> methods;
    };

    template <class T>
    class Builder {
      public:
        explicit Builder(TypeInfo& info) : info(info) {}

        template <class F>
        Builder& Field(const std::string& name, F T::*member) {
            info.fields[name] = [member](Component& c, const nlohmann::json& v,
                                         const TemplateContext& ctx, std::string& error,
                                         FieldStep& step) {
                F& field = static_cast<T&>(c).*member;
                if (!ReadField(v, field, ctx, error)) return false;
                step = [member, stored = FieldCapture<F>::Capture(field, ctx)](
                           Component& target, BuiltObjects objects) {
                    FieldCapture<F>::Restore(stored, objects, static_cast<T&>(target).*member);
                };
                return true;
            };
            return *this;
        }
        // A field set through code (a property with side effects).
        template <class V>
        Builder& Property(const std::string& name, std::function<void(T&, V)> set) {
            info.fields[name] = [set](Component& c, const nlohmann::json& v,
                                      const TemplateContext& ctx, std::string& error,
                                      FieldStep& step) {
                V value{};
                if (!ReadField(v, value, ctx, error)) return false;
                step = [set, stored = FieldCapture<V>::Capture(value, ctx)](Component& target,
                                                                            BuiltObjects objects) {
                    V copy{};
                    FieldCapture<V>::Restore(stored, objects, copy);
                    set(static_cast<T&>(target), std::move(copy));
                };
                set(static_cast<T&>(c), std::move(value));
                return true;
            };
            return *this;
        }
        Builder& Method(const std::string& name, void (T::*method)()) {
            info.methods[name] = [method](Component& c, GameObject*, GameObject*) {
                (static_cast<T&>(c).*method)();
            };
            return *this;
        }
        // The method gets the binding's argument.
        Builder& Method(const std::string& name, void (T::*method)(GameObject*)) {
            info.methods[name] = [method](Component& c, GameObject*, GameObject* argument) {
                (static_cast<T&>(c).*method)(argument);
            };
            return *this;
        }
        // The method gets the binding's argument, then the sender.
        Builder& Method(const std::string& name, void (T::*method)(GameObject*, GameObject*)) {
            info.methods[name] = [method](Component& c, GameObject* sender, GameObject* argument) {
                (static_cast<T&>(c).*method)(argument, sender);
            };
            return *this;
        }
        // Any call, with the sender and the binding's argument.
        Builder& Method(const std::string& name,
                        std::function<void(T&, GameObject* sender, GameObject* argument)> call) {
            info.methods[name] = [call = std::move(call)](Component& c, GameObject* sender,
                                                          GameObject* argument) {
                call(static_cast<T&>(c), sender, argument);
            };
            return *this;
        }

      private:
        TypeInfo& info;
    };

    static ComponentRegistry& Instance();

    // T's TypeName() must return name.
    template <class T>
    Builder<T> Register(const std::string& name) {
        auto& info = types[name];
        info.name = name;
        info.make = [] { return std::make_unique<T>(); };
        return Builder<T>(info);
    }

    const TypeInfo* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }

  private:
    std::map<std::string, TypeInfo, std::less<>> types;
};

// The scene module's own types (Camera).
void RegisterSceneComponents();

}  // namespace platform
