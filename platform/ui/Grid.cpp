/*
 * Places a parent's children in fixed-size cells and, inside a scroll view, switches off the ones
 * far from what the view shows. Reposition assigns positions from GetChildList and records the
 * placed children in `cells`; CullToView then walks `cells`, whose order gives the cell indexes,
 * so placement has to come first. Culled children stay in `culled` with their bounds, which lets
 * GetChildList keep their cells and CulledBounds report their extent. Callbacks and activation can
 * run other code in the middle of this, so state is updated or copied before such calls.
 */
#include "platform/ui/Grid.h"

#include <algorithm>
#include <cctype>
#include <cmath>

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
            // A run of zeros alone leaves nothing here, so "0" and "00" tie on value and are split
            // by their zero count below.
            size_t ei = si, ej = sj;
            while (ei < a.size() && digit(a[ei])) ++ei;
            while (ej < b.size() && digit(b[ej])) ++ej;
            // With "row2" and "row10" the runs are 1 and 2 digits long, so "row2" comes first.
            if (ei - si != ej - sj) return ei - si < ej - sj;
            const int c = a.substr(si, ei - si).compare(b.substr(sj, ej - sj));
            if (c != 0) return c < 0;
            // Equal values: fewer leading zeros first, so the order stays strict.
            if (si - i != sj - j) return si - i < sj - j;
            i = ei;
            j = ej;
            continue;
        }
        // Bytes compare unsigned, so non-ASCII UTF-8 characters sort after ASCII whatever the
        // signedness of char.
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        ++i;
        ++j;
    }
    // One name is used up: the one with less left comes first ("row" before "row2"), and equal
    // names give false, as a sort comparator must.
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
    // Drops children inactive for other reasons. Losing a culled one here would move later
    // children up a cell and shift the content while scrolling.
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
    // Cleared first, so a request made by the callbacks below survives until the next Update.
    repositionNow = false;
    int index = 0;
    cells.clear();
    for (Transform* child : GetChildList()) {
        const Vector2 at = CellPosition(index++);
        child->localPosition = {at.x, at.y, child->localPosition.z};
        cells.emplace_back(child);
    }
    std::erase_if(culled, [](const auto& entry) { return !entry.second.child; });
    // Positions may have changed under an unmoved view; without this reset CullToView would return
    // early.
    culledFor.reset();
    if (onRepositioned) onRepositioned();
    // The callback may have destroyed the grid, after which its members must not be touched.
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
            // A child with the same name as a sibling goes after it. The scan stops at the first
            // later name, so it relies on the siblings already being in order.
            if (NameLess(name, other->gameObject()->name())) break;
            ++index;
        }
    }
    child->SetSiblingIndex(index);
    repositionNow = true;
}

// Cells are centred on their position. For a clip from x 0 with width 400 and cells 200 wide, a
// cell at x 900 still counts as near (its left edge is 800), one at 1000 does not.
bool Grid::CellNear(int index, const Rect& clip) const {
    const Vector2 at = CellPosition(index);
    const float halfW = cellWidth / 2, halfH = cellHeight / 2;
    return at.x - halfW <= clip.x + 2 * clip.width && at.x + halfW >= clip.x - clip.width &&
           at.y + halfH >= clip.y - clip.height && at.y - halfH <= clip.y + 2 * clip.height;
}

bool Grid::IsCulled(const Transform* child) const {
    const auto found = culled.find(child);
    // The key is a bare address that a new Transform could reuse after the old one is destroyed,
    // so the Ref has to agree as well.
    return found != culled.end() && found->second.child.Get() == child;
}

std::optional<Rect> Grid::CulledBounds() const {
    std::optional<Rect> bounds;
    for (const auto& [key, entry] : culled) {
        const Transform* child = entry.child.Get();
        if (child == nullptr || child->parent() != transform()) continue;
        const Rect& b = entry.bounds;
        // Stored bounds are relative to the child's position, so they follow a culled child that
        // Reposition has moved.
        const Rect here{b.x + child->localPosition.x, b.y + child->localPosition.y, b.width,
                        b.height};
        bounds = bounds ? Union(*bounds, here) : here;
    }
    // A grid under the view: into the view's space.
    if (!bounds || gameObject()->GetComponent<ScrollView>() != nullptr) return bounds;
    const Transform* t = transform();
    const float x0 = bounds->x * t->localScale.x + t->localPosition.x;
    const float x1 = (bounds->x + bounds->width) * t->localScale.x + t->localPosition.x;
    const float y0 = bounds->y * t->localScale.y + t->localPosition.y;
    const float y1 = (bounds->y + bounds->height) * t->localScale.y + t->localPosition.y;
    // A negative scale swaps the edges: x 10 to 30 at scale -2 becomes -20 to -60, hence the min
    // and abs.
    return Rect{std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

std::optional<Rect> Grid::ViewClip() const {
    if (const auto* view = gameObject()->GetComponent<ScrollView>()) return view->ClipArea();
    const Transform* t = transform();
    const Transform* parent = t->parent();
    const auto* view = parent ? parent->gameObject()->GetComponent<ScrollView>() : nullptr;
    // The mapping below divides by the scale, so a zero scale gives no clip, and CullToView then
    // brings the culled children back.
    if (view == nullptr || t->localScale.x == 0 || t->localScale.y == 0) return std::nullopt;
    const Rect c = view->ClipArea();
    const float x0 = (c.x - t->localPosition.x) / t->localScale.x;
    const float x1 = (c.x + c.width - t->localPosition.x) / t->localScale.x;
    const float y0 = (c.y - t->localPosition.y) / t->localScale.y;
    const float y1 = (c.y + c.height - t->localPosition.y) / t->localScale.y;
    return Rect{std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

void Grid::CullToView() {
    const std::optional<Rect> viewClip = cullOutsideView ? ViewClip() : std::nullopt;
    if (!viewClip) {
        // Everything set inactive here comes back.
        const auto back = std::move(culled);
        // A moved-from map has unspecified contents, so it is emptied explicitly before activation
        // runs code that may look at it.
        culled.clear();
        culledFor.reset();
        for (const auto& [key, entry] : back)
            if (Transform* child = entry.child.Get()) child->gameObject()->SetActive(true);
        return;
    }
    const Rect clip = *viewClip;
    if (culledFor == clip) return;
    // Set before the loop, so a nested call with the same clip returns at once.
    culledFor = clip;
    Transform* self = transform();
    const auto list = cells;  // activation may run code that lays the grid out again
    for (size_t i = 0; i < list.size(); ++i) {
        Transform* child = list[i].Get();
        if (child == nullptr) continue;
        GameObject* object = child->gameObject();
        // A child that has since moved to another parent counts as near: it is woken if culled
        // here and otherwise left alone.
        const bool near = CellNear(static_cast<int>(i), clip) || child->parent() != self;
        if (IsCulled(child)) {
            if (!near) continue;
            culled.erase(child);
            object->SetActive(true);
        } else if (!near && object->activeSelf()) {
            const Vector3 p = child->localPosition;
            // Measured before the child goes inactive; one without bounds gets an empty rectangle
            // at its position.
            Rect b = CalculateBounds(self, object, true).value_or(Rect{p.x, p.y, 0, 0});
            b.x -= p.x;
            b.y -= p.y;
            // Recorded before SetActive, so code run by the deactivation already finds the child
            // culled and its cell kept.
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
    // The second condition restores the children after cullOutsideView is switched off.
    if (cullOutsideView || !culled.empty()) CullToView();
}

}  // namespace platform::ui
