/*
 * Finds a scene object from a path of steps joined by slashes. The first step picks a root by
 * name, then by a single index; each later step goes to Below, which tries the children's names
 * before dotted child indices. The walk ends at the last step or at the first one that finds
 * nothing.
 */
#include "platform/render/automation/ObjectPath.h"

#include <string>

namespace platform::render {
namespace {

// "12" and "0.3" pass; "", ".3", "3." and "0..3" do not.
bool IsIndexPath(std::string_view step) {
    if (step.empty() || step.front() == '.' || step.back() == '.') return false;
    for (const char c : step)
        if (c != '.' && (c < '0' || c > '9')) return false;
    return step.find("..") == std::string_view::npos;
}

// Six digits at most keep the value below 1000000, so it cannot overflow an int. The caller has
// checked that they are digits.
int IndexOf(std::string_view digits) {
    if (digits.empty() || digits.size() > 6) return -1;
    int value = 0;
    for (const char c : digits) value = value * 10 + (c - '0');
    return value;
}

GameObject* Below(GameObject* object, std::string_view step) {
    const Transform* t = object->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (t->GetChild(i)->gameObject()->name() == step) return t->GetChild(i)->gameObject();
    if (!IsIndexPath(step)) return nullptr;
    Transform* found = FindChildByPath(object->transform(), step);
    return found ? found->gameObject() : nullptr;
}

}  // namespace

GameObject* FindObject(const Scene& scene, std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    if (first.empty()) return nullptr;
    GameObject* object = scene.FindRoot(first);
    if (object == nullptr && IsIndexPath(first) && first.find('.') == std::string_view::npos)
        object = scene.GetRoot(IndexOf(first));
    if (object == nullptr || slash == std::string_view::npos) return object;
    std::string_view rest = path.substr(slash + 1);
    while (object != nullptr) {
        const size_t next = rest.find('/');
        object = Below(object, rest.substr(0, next));
        if (next == std::string_view::npos) break;
        rest = rest.substr(next + 1);
    }
    return object;
}

}  // namespace platform::render
