/*
 * Keeps a bounded queue of lines and rewrites the whole label from it after each change. Add and
 * Clear edit the queue, then Show picks the first line to display and joins the rest.
 */
#include "platform/ui/TextList.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"

namespace platform::ui {
namespace {

std::string Join(const std::deque<std::string>& lines, size_t from) {
    std::string text;
    for (size_t i = from; i < lines.size(); ++i) {
        if (i > from) text += '\n';
        text += lines[i];
    }
    return text;
}

// Height of the text when nothing is clamped away.
float FullHeight(Label& label, std::string text) {
    // Measures with the label itself: the overflow mode is put back, but the measured text stays,
    // so the caller must set the final text afterwards.
    const Overflow kept = label.overflow;
    label.text = std::move(text);
    label.overflow = Overflow::ResizeHeight;
    const float h = label.printedSize().y;
    label.overflow = kept;
    return h;
}

}  // namespace

void TextList::Awake() {
    if (!textLabel && gameObject() != nullptr)
        textLabel = gameObject()->GetComponentInChildren<Label>(true);
    Show();
}

void TextList::Add(std::string line) {
    lines.push_back(std::move(line));
    // A history of 0 or less still keeps the newest line.
    const size_t limit = paragraphHistory > 0 ? static_cast<size_t>(paragraphHistory) : 1;
    while (lines.size() > limit) lines.pop_front();
    Show();
}

void TextList::Clear() {
    lines.clear();
    Show();
}

void TextList::Show() {
    Label* label = textLabel.Get();
    if (label == nullptr) return;
    size_t from = 0;
    if (label->overflow == Overflow::ClampContent && !lines.empty()) {
        // The newest lines that fit: the first start whose text fits the box.
        const auto box = static_cast<float>(label->height());
        // hi starts at the last line, which is shown even when it alone is too tall. With five
        // lines and room for three, lo ends at 2.
        size_t lo = 0, hi = lines.size() - 1;
        while (lo < hi) {
            const size_t mid = lo + (hi - lo) / 2;
            if (FullHeight(*label, Join(lines, mid)) <= box)
                hi = mid;
            else
                lo = mid + 1;
        }
        from = lo;
    }
    label->text = Join(lines, from);
}

}  // namespace platform::ui
