#include "platform/ui/TextList.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/FontMetrics.h"
#include "platform/ui/Label.h"
#include "platform/ui/Markup.h"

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

// The line leaves no tag open: the next one starts in the label's own style.
bool EndsPlain(const std::string& line) {
    if (line.find('[') == std::string::npos) return true;
    const std::vector<MarkupRun> runs = ParseMarkup(line + "|");
    const MarkupRun& last = runs.back();  // the one holding the mark
    return !last.hasColor && !last.bold && !last.italic;
}

}  // namespace

void TextList::Awake() {
    if (!textLabel && gameObject() != nullptr)
        textLabel = gameObject()->GetComponentInChildren<Label>(true);
    Show();
}

void TextList::Add(std::string line) {
    measures.push_back({EndsPlain(line), -1});
    lines.push_back(std::move(line));
    const size_t limit = paragraphHistory > 0 ? static_cast<size_t>(paragraphHistory) : 1;
    while (lines.size() > limit) {
        lines.pop_front();
        measures.pop_front();
    }
    Show();
}

void TextList::Clear() {
    lines.clear();
    measures.clear();
    Show();
}

std::optional<size_t> TextList::FirstThatFits(Label& label) {
    if (label.maxLineCount > 0) return std::nullopt;
    const MeasuredFor now{label.width(), label.fontSize, FontMetrics::Instance().generation(),
                          label.supportEncoding};
    if (now != measuredFor) {
        for (Measure& m : measures) m.wrapped = -1;
        measuredFor = now;
        lineHeight = 0;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        // Laid out together, lines that each leave no tag open wrap as each does alone.
        if (label.supportEncoding && !measures[i].endsPlain && i + 1 < lines.size())
            return std::nullopt;
        if (lines[i].empty()) return std::nullopt;  // an empty text lays out no line
        if (measures[i].wrapped >= 0) continue;
        FullHeight(label, lines[i]);
        const auto& laidOut = label.layout().lines;
        measures[i].wrapped = static_cast<int>(laidOut.size());
        if (!laidOut.empty()) lineHeight = laidOut.front().height;
    }
    const long long step = static_cast<long long>(lineHeight) + label.spacingY;
    // Lines that overlap by more than their height are left to the measuring search.
    if (lineHeight <= 0 || step <= 0) return std::nullopt;
    const auto box = static_cast<long long>(label.height());
    // The newest lines while their block fits; the newest one's start when none does.
    long long count = 0;
    size_t from = lines.size() - 1;
    for (size_t i = lines.size(); i-- > 0;) {
        count += measures[i].wrapped;
        if (count * step - label.spacingY > box) break;
        from = i;
    }
    return from;
}

void TextList::Show() {
    Label* label = textLabel.Get();
    if (label == nullptr) return;
    size_t from = 0;
    if (label->overflow == Overflow::ClampContent && !lines.empty()) {
        const std::optional<size_t> first = FirstThatFits(*label);
        // The newest lines that fit: the first start whose text fits the box.
        const auto box = static_cast<float>(label->height());
        size_t lo = first.value_or(0), hi = first.value_or(lines.size() - 1);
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
