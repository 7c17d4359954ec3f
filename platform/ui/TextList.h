#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform::ui {

class Label;

// A list of lines (paragraphs) shown in a label, newest last. Beyond paragraphHistory
// the oldest lines drop. When the label clamps its content, it shows the newest lines
// that fit. Texts are shown as given: markup in them is the label's to draw.
class TextList : public Component {
  public:
    const char* TypeName() const override { return "TextList"; }

    Ref<Label> textLabel;  // found on the object or among its children when not set
    int paragraphHistory = 50;

    void Add(std::string line);
    void Clear();
    const std::deque<std::string>& paragraphs() const { return lines; }

  protected:
    void Awake() override;

  private:
    void Show();
    // The first kept line from which the newest lines fit the label's box, each line
    // measured once while the label's width and font stay; none when the lines cannot be
    // summed (a tag left open, an empty line, a line limit).
    std::optional<size_t> FirstThatFits(Label& label);

    std::deque<std::string> lines;
    // What is known of each kept line, in step with lines.
    struct Measure {
        bool endsPlain = true;  // leaves no tag open
        int wrapped = -1;       // lines it wraps to on its own (-1: not measured)
    };
    std::deque<Measure> measures;
    struct MeasuredFor {
        int width = -1, fontSize = 0, generation = -1;
        bool supportEncoding = true;
        friend bool operator==(const MeasuredFor&, const MeasuredFor&) = default;
    } measuredFor;
    int lineHeight = 0;  // of a wrapped line, once one was measured
};

}  // namespace platform::ui
