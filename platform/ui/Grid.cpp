#include "platform/ui/Grid.h"

#include <algorithm>
#include <cctype>

#include "platform/scene/GameObject.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Table.h"

namespace platform::ui {

bool NameLess(std::string_view a, std::string_view b) {
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (digit(a[i]) && digit(b[j])) {
            // Compare the digit runs by value without converting: skip leading zeros,
            // then the longer run is larger, then the first differing digit decides.
            size_t si = i, sj = j;
            while (si < a.size() && a[si] == '0') ++si;
            while (sj < b.size() && b[sj] == '0') ++sj;
            size_t ei = si, ej = sj;
            while (ei < a.size() && digit(a[ei])) ++ei;
            while (ej < b.size() && digit(b[ej])) ++ej;
            if (ei - si != ej - sj) return ei - si < ej - sj;
            const int c = a.substr(si, ei - si).compare(b.substr(sj, ej - sj));
            if (c != 0) return c < 0;
            // Equal values: fewer leading zeros first, so the order stays strict.
            if (si - i != sj - j) return si - i < sj - j;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        ++i;
        ++j;
    }
    return a.size() - i < b.size() - j;
}

std::vector<Transform*> LayoutChildren(const Transform* parent, bool hideInactive, bool sorted) {
    std::vector<Transform*> list;
    for (int i = 0; i < parent->childCount(); ++i) {
        Transform* child = parent->GetChild(i);
        if (hideInactive && !child->gameObject()->activeSelf()) continue;
        list.push_back(child);
    }
    if (sorted)
        std::stable_sort(list.begin(), list.end(), [](const Transform* a, const Transform* b) {
            return NameLess(a->gameObject()->name(), b->gameObject()->name());
        });
    return list;
}

std::vector<Transform*> Grid::GetChildList() const {
    if (culled.empty() || !hideInactive) return LayoutChildren(transform(), hideInactive, sorted);
    // The children set inactive here keep their cells.
    std::vector<Transform*> list = LayoutChildren(transform(), false, sorted);
    std::erase_if(list, [this](const Transform* child) {
        return !child->gameObject()->activeSelf() && !IsCulled(child);
    });
    return list;
}

Vector2 Grid::CellPosition(int index) const {
    const int perLine = std::max(maxPerLine, 0);
    const int along = perLine > 0 ? index % perLine : index;  // within the line
    const int across = perLine > 0 ? index / perLine : 0;     // the line
    const bool horizontal = arrangement == Arrangement::Horizontal;
    return {static_cast<float>(horizontal ? along : across) * cellWidth,
            -static_cast<float>(horizontal ? across : along) * cellHeight};
}

void Grid::Reposition() {
    repositionNow = false;
    int index = 0;
    cells.clear();
    for (Transform* child : GetChildList()) {
        const Vector2 at = CellPosition(index++);
        child->localPosition = {at.x, at.y, child->localPosition.z};
        cells.emplace_back(child);
    }
    std::erase_if(culled, [](const auto& entry) { return !entry.second.child; });
    culledFor.reset();
    if (onRepositioned) onRepositioned();
    if (IsDestroyed()) return;
    const auto bindings = onReposition;  // a binding may change the list
    for (const auto& b : bindings) b.Invoke(gameObject());
}

void Grid::AddChild(Transform* child, bool sort) {
    if (child == nullptr || child->gameObject() == gameObject()) return;
    Transform* self = transform();
    child->SetParent(self, false);
    if (child->parent() != self) return;  // refused (a cycle, or destroyed)
    int index = self->childCount() - 1;
    if (sort) {
        // Before the first sibling whose name comes after the child's; the index counts
        // the other children only, as SetSiblingIndex does.
        const std::string& name = child->gameObject()->name();
        index = 0;
        for (int i = 0; i < self->childCount(); ++i) {
            const Transform* other = self->GetChild(i);
            if (other == child) continue;
            if (NameLess(name, other->gameObject()->name())) break;
            ++index;
        }
    }
    child->SetSiblingIndex(index);
    repositionNow = true;
}

bool Grid::CellNear(int index, const Rect& clip) const {
    const Vector2 at = CellPosition(index);
    const float halfW = cellWidth / 2, halfH = cellHeight / 2;
    return at.x - halfW <= clip.x + 2 * clip.width && at.x + halfW >= clip.x - clip.width &&
           at.y + halfH >= clip.y - clip.height && at.y - halfH <= clip.y + 2 * clip.height;
}

bool Grid::IsCulled(const Transform* child) const {
    const auto found = culled.find(child);
    return found != culled.end() && found->second.child.Get() == child;
}

std::optional<Rect> Grid::CulledBounds() const {
    std::optional<Rect> bounds;
    for (const auto& [key, entry] : culled) {
        const Transform* child = entry.child.Get();
        if (child == nullptr || child->parent() != transform()) continue;
        const Rect& b = entry.bounds;
        const Rect here{b.x + child->localPosition.x, b.y + child->localPosition.y, b.width,
                        b.height};
        bounds = bounds ? Union(*bounds, here) : here;
    }
    return bounds;
}

void Grid::CullToView() {
    const auto* view = gameObject()->GetComponent<ScrollView>();
    if (!cullOutsideView || view == nullptr) {
        // Everything set inactive here comes back.
        const auto back = std::move(culled);
        culled.clear();
        culledFor.reset();
        for (const auto& [key, entry] : back)
            if (Transform* child = entry.child.Get()) child->gameObject()->SetActive(true);
        return;
    }
    const Rect clip = view->ClipArea();
    if (culledFor == clip) return;
    culledFor = clip;
    Transform* self = transform();
    const auto list = cells;  // activation may run code that lays the grid out again
    for (size_t i = 0; i < list.size(); ++i) {
        Transform* child = list[i].Get();
        if (child == nullptr) continue;
        GameObject* object = child->gameObject();
        const bool near = CellNear(static_cast<int>(i), clip) || child->parent() != self;
        if (IsCulled(child)) {
            if (!near) continue;
            culled.erase(child);
            object->SetActive(true);
        } else if (!near && object->activeSelf()) {
            const Vector3 p = child->localPosition;
            Rect b = CalculateBounds(self, object, true).value_or(Rect{p.x, p.y, 0, 0});
            b.x -= p.x;
            b.y -= p.y;
            culled[child] = {Ref<Transform>(child), b};
            object->SetActive(false);
        }
        if (IsDestroyed()) return;
    }
}

void Grid::Start() {
    Reposition();
    CullToView();
}

void Grid::Update() {
    if (repositionNow) Reposition();
    if (cullOutsideView || !culled.empty()) CullToView();
}

}  // namespace platform::ui
