/*
 * Turns JSON template values into typed component fields and keeps the lookup from type name to
 * fields and methods. A ReadField overload checks the JSON shape, fills its output and returns
 * true, or sets an error text and returns false; those that name objects go through
 * TemplateContext, which walks paths from the root of the tree being built. PlaceOf and AtPlace
 * turn component pointers into positions and back, so a value read on one tree can be set on
 * another. BoundMethod::Invoke looks its method up in the shared registry at call time, so types
 * must be registered before bindings are read or fired.
 */
#include "platform/resources/ComponentRegistry.h"

#include <charconv>

#include "platform/scene/Camera.h"
#include "platform/scene/Transform.h"

namespace platform {
namespace {

// Elements are written to out as they pass, so a bad third element leaves the first two already
// stored. The callers pass a local array and copy it into the field only on success, which keeps
// the field unchanged after an error.
bool ReadFloats(const nlohmann::json& v, float* out, size_t count, std::string& error) {
    if (v.is_array()) {
        if (v.size() != count) {
            error = "expected " + std::to_string(count) + " numbers";
            return false;
        }
        for (size_t i = 0; i < count; ++i) {
            if (!v[i].is_number()) {
                error = "expected numbers";
                return false;
            }
            out[i] = v[i].get<float>();
        }
        return true;
    }
    error = "expected an array of " + std::to_string(count) + " numbers";
    return false;
}

// The caller must pass at least two characters, since exactly two are read whatever the length of
// s. Both must be hex digits: "8G" stops after one character, so end falls short and it is
// refused. "80" gives 128 / 255, about 0.502.
bool HexByte(std::string_view s, float& out) {
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + 2, value, 16);
    if (ec != std::errc() || end != s.data() + 2) return false;
    out = static_cast<float>(value) / 255.0f;
    return true;
}

}  // namespace

bool BoundMethod::Invoke(GameObject* sender) const {
    Component* c = target.Get();
    if (c == nullptr) return false;
    // The lookup uses the live component's TypeName(), so a type is found only when it was
    // registered under that same name.
    const auto* info = ComponentRegistry::Instance().Find(c->TypeName());
    if (info == nullptr) return false;
    auto it = info->methods.find(method);
    if (it == info->methods.end()) return false;
    // The sender stands in only when the binding names no argument. A named argument whose Get()
    // gives null is passed on as null, not swapped for the sender.
    it->second(*c, sender, hasArgument ? argument.Get() : sender);
    return true;
}

GameObject* TemplateContext::ResolveObject(const nlohmann::json& value, std::string& error) const {
    const nlohmann::json* path = &value;
    if (value.is_object()) {
        auto it = value.find("ref");
        if (it == value.end()) {
            error = "a reference needs \"ref\"";
            return nullptr;
        }
        // Points into the caller's JSON, so the text and the views taken from it below last only
        // as long as value does.
        path = &*it;
    }
    if (!path->is_string()) {
        error = "a reference is a path text such as \"4.0.1\"";
        return nullptr;
    }
    const auto& text = path->get_ref<const std::string&>();
    std::string_view inPart = text;
    // With partPath "4.0", the reference "4.0" becomes "" (the part's root) and "4.0.1" becomes
    // "1". The check for '.' after the prefix keeps "4.01" whole, because that names a different
    // child and not something inside "4.0".
    if (!partPath.empty()) {
        if (inPart == partPath)
            inPart = "";
        else if (inPart.starts_with(partPath) && inPart.size() > partPath.size() &&
                 inPart[partPath.size()] == '.')
            inPart.remove_prefix(partPath.size() + 1);
    }
    Transform* t = FindChildByPath(root, inPart);
    if (t == nullptr) {
        // Reports the path as written in the template, not the shortened one, so that it can be
        // found there.
        error = "no object at path \"" + text + "\"";
        return nullptr;
    }
    return t->gameObject();
}

// Gives -1 also when no index map is set; PlaceOf and the captured references take that as "no
// object".
int TemplateContext::IndexOf(const GameObject* object) const {
    if (indexes == nullptr || object == nullptr) return -1;
    auto it = indexes->find(object);
    return it == indexes->end() ? -1 : it->second;
}

namespace detail {

// Matches by address and not by type, so two components of the same type on one object get
// different places. A null component, or an owner outside the indexed tree, gives the default
// place {-1, -1}, which AtPlace turns back into null.
ComponentPlace PlaceOf(const Component* component, const TemplateContext& ctx) {
    if (component == nullptr) return {};
    const GameObject* owner = component->gameObject();
    const int object = ctx.IndexOf(owner);
    if (object < 0) return {};
    const auto& all = owner->AllComponents();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].get() == component) return {object, static_cast<int>(i)};
    return {};
}

Component* AtPlace(ComponentPlace place, BuiltObjects objects) {
    // The sign is tested before the cast, since -1 as a size_t would become a huge index.
    if (place.object < 0 || static_cast<size_t>(place.object) >= objects.size()) return nullptr;
    const auto& all = objects[static_cast<size_t>(place.object)]->AllComponents();
    if (place.component < 0 || static_cast<size_t>(place.component) >= all.size()) return nullptr;
    return all[static_cast<size_t>(place.component)].get();
}

}  // namespace detail

bool ReadField(const nlohmann::json& v, bool& out, const TemplateContext&, std::string& error) {
    if (!v.is_boolean()) {
        error = "expected true or false";
        return false;
    }
    out = v.get<bool>();
    return true;
}

bool ReadField(const nlohmann::json& v, int& out, const TemplateContext&, std::string& error) {
    // Judges the JSON number's type and not its value: 3 passes, while 3.0 is stored as a
    // floating-point number and is refused.
    if (!v.is_number_integer()) {
        error = "expected a whole number";
        return false;
    }
    // Read into a wider type first so that 3000000000 meets the range check instead of being cut
    // down to some other int.
    const auto wide = v.get<long long>();
    if (wide < INT32_MIN || wide > INT32_MAX) {
        error = "number out of range";
        return false;
    }
    out = static_cast<int>(wide);
    return true;
}

bool ReadField(const nlohmann::json& v, float& out, const TemplateContext&, std::string& error) {
    if (!v.is_number()) {
        error = "expected a number";
        return false;
    }
    out = v.get<float>();
    return true;
}

bool ReadField(const nlohmann::json& v, double& out, const TemplateContext&, std::string& error) {
    if (!v.is_number()) {
        error = "expected a number";
        return false;
    }
    out = v.get<double>();
    return true;
}

bool ReadField(const nlohmann::json& v, std::string& out, const TemplateContext&,
               std::string& error) {
    if (!v.is_string()) {
        error = "expected a text";
        return false;
    }
    out = v.get<std::string>();
    return true;
}

bool ReadField(const nlohmann::json& v, Vector2& out, const TemplateContext&, std::string& error) {
    float f[2];
    if (!ReadFloats(v, f, 2, error)) return false;
    out = {f[0], f[1]};
    return true;
}

bool ReadField(const nlohmann::json& v, Vector3& out, const TemplateContext&, std::string& error) {
    float f[3];
    if (!ReadFloats(v, f, 3, error)) return false;
    out = {f[0], f[1], f[2]};
    return true;
}

bool ReadField(const nlohmann::json& v, Color& out, const TemplateContext&, std::string& error) {
    if (v.is_string()) {
        std::string_view s = v.get_ref<const std::string&>();
        // The '#' is optional: "FF8000" and "#FF8000" give the same colour.
        if (!s.empty() && s[0] == '#') s.remove_prefix(1);
        Color c;
        // The length test comes first because the substr calls and HexByte rely on those
        // characters being there. "#FF8000" gives r = 1, g = 128 / 255 and b = 0; with six digits
        // the alpha stays as Color's default construction set it. Parsing into a local keeps out
        // unchanged when a later pair is bad.
        if ((s.size() == 6 || s.size() == 8) && HexByte(s.substr(0, 2), c.r) &&
            HexByte(s.substr(2, 2), c.g) && HexByte(s.substr(4, 2), c.b) &&
            (s.size() == 6 || HexByte(s.substr(6, 2), c.a))) {
            out = c;
            return true;
        }
        error = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
        return false;
    }
    float f[4];
    if (!ReadFloats(v, f, 4, error)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

bool ReadField(const nlohmann::json& v, Rect& out, const TemplateContext&, std::string& error) {
    float f[4];
    if (!ReadFloats(v, f, 4, error)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

bool ReadField(const nlohmann::json& v, Ref<GameObject>& out, const TemplateContext& ctx,
               std::string& error) {
    // The path is resolved at once, so the object it names must already be in the tree under
    // ctx.root.
    GameObject* object = ctx.ResolveObject(v, error);
    if (object == nullptr) return false;
    out = object;
    return true;
}

bool ReadField(const nlohmann::json& v, BoundMethod& out, const TemplateContext& ctx,
               std::string& error) {
    // The contains tests must come before the [] reads: on a const JSON object, [] requires the
    // key to exist.
    if (!v.is_object() || !v.contains("component") || !v.contains("method") ||
        !v["component"].is_string() || !v["method"].is_string()) {
        error = "a method binding needs \"ref\", \"component\" and \"method\"";
        return false;
    }
    GameObject* object = ctx.ResolveObject(v, error);
    if (object == nullptr) return false;
    const auto& type = v["component"].get_ref<const std::string&>();
    const auto& method = v["method"].get_ref<const std::string&>();
    // The method is checked here, while the template is read, so a wrong name gives an error now
    // instead of a binding whose Invoke quietly returns false later. A context without a registry
    // ends in the same error as an unknown type.
    const auto* info = ctx.registry ? ctx.registry->Find(type) : nullptr;
    if (info == nullptr) {
        error = "unknown component type \"" + type + "\"";
        return false;
    }
    if (!info->methods.contains(method)) {
        error = "component " + type + " has no bindable method \"" + method + "\"";
        return false;
    }
    // Clears any argument left from an earlier value, so that a binding without "argument" falls
    // back to the sender.
    out.argument = nullptr;
    out.hasArgument = v.contains("argument");
    if (out.hasArgument) {
        GameObject* argument = ctx.ResolveObject(v["argument"], error);
        if (argument == nullptr) return false;
        out.argument = argument;
    }
    for (const auto& c : object->AllComponents()) {
        // The first component with exactly this type name wins; a second one of the same type on
        // the object cannot be reached by a binding. Target and method are set only here, once all
        // checks have passed.
        if (type == c->TypeName()) {
            out.target = c.get();
            out.method = method;
            return true;
        }
    }
    error = "no component " + type + " on the referenced object";
    return false;
}

ComponentRegistry& ComponentRegistry::Instance() {
    // Built on the first call, so modules can register in whichever order they start.
    static ComponentRegistry registry;
    return registry;
}

const ComponentRegistry::TypeInfo* ComponentRegistry::Find(std::string_view name) const {
    // The map's std::less<> allows searching by string_view without building a string. Map nodes
    // do not move, so the returned pointer stays good while other types are added.
    auto it = types.find(name);
    return it == types.end() ? nullptr : &it->second;
}

void RegisterSceneComponents() {
    ComponentRegistry::Instance()
        .Register<Camera>("Camera")
        .Field("aspect", &Camera::aspect)
        .Field("rect", &Camera::rect)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth);
}

}  // namespace platform
