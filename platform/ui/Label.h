#pragma once

#include <string>
#include <vector>

#include "platform/scene/Math.h"
#include "platform/ui/Widget.h"

namespace platform::ui {

// What a label does with text that does not fit its width and height.
enum class Overflow {
    ShrinkContent,  // wrap at the width; lower the font size until the text fits the box
    ClampContent,   // wrap at the width; drop the lines below the box (the first one stays)
    ResizeFreely,   // no wrapping (or at maxWidth when set); the label takes the text's size
    ResizeHeight,   // wrap at the width; the height follows the text
};

// Automatic aligns by the pivot's column: left, centre or right.
enum class Alignment { Automatic, Left, Center, Right };

// One piece of a laid-out line in one style. x, y is its top-left corner in the label's
// local space (y up: the piece covers y down to y - height).
struct LabelRun {
    std::string text;
    bool hasColor = false;  // from a colour tag; else the label's colour
    Color color;
    bool bold = false;
    bool italic = false;
    float x = 0, y = 0;
    int width = 0, height = 0;
    int fontSize = 0;  // after shrinking
};

struct LabelLine {
    std::vector<LabelRun> runs;
    float x = 0, y = 0;  // top-left corner, local
    int width = 0, height = 0;
};

struct LabelLayout {
    std::vector<LabelLine> lines;
    Vector2 printedSize;  // of the laid-out text, at fontSize
    int fontSize = 0;     // the size used: below the label's own when it shrank
};

// A text widget. The text may carry colour, bold and italic tags (Markup.h) and may be
// several lines ("\n"). The layout is made with the real font metrics when it is read
// after a change (printedSize(), layout(), and width()/height() in the resize modes), so
// sizes are right at once after the text is set.
class Label : public Widget {
  public:
    const char* TypeName() const override { return "Label"; }
    Kind kind() const override { return Kind::Label; }

    std::string text;
    int fontSize = 20;
    Overflow overflow = Overflow::ResizeFreely;
    Alignment alignment = Alignment::Automatic;
    int spacingY = 0;      // extra units between lines
    int maxLineCount = 0;  // 0: any number of lines
    int maxWidth = 0;      // ResizeFreely only: wrap beyond this width (0: never)
    // Off: tags are shown as written (text inputs show typed brackets so).
    bool supportEncoding = true;

    void SetText(std::string value) { text = std::move(value); }

    // Width and height of the laid-out text.
    Vector2 printedSize() const { return layout().printedSize; }
    const LabelLayout& layout() const;

    // The label's own size in the ClampContent and ShrinkContent modes; the text's in
    // ResizeFreely, and its height in ResizeHeight.
    int width() const override;
    int height() const override;

    // The colour to draw a run with: the tag's colour (or the label's), with the label's
    // final alpha (its own alpha times its parents').
    Color DrawColor(const LabelRun& run) const { return DrawColor(run, FinalAlpha()); }
    // The same with the final alpha known already (the draw list has it).
    Color DrawColor(const LabelRun& run, float finalAlpha) const;

  private:
    struct Inputs {
        std::string text;
        int fontSize = 0;
        Overflow overflow = Overflow::ResizeFreely;
        Alignment alignment = Alignment::Automatic;
        int spacingY = 0, maxLineCount = 0, maxWidth = 0;
        bool supportEncoding = true;
        int width = 0, height = 0;
        Pivot pivot = Pivot::Center;
        int fontGeneration = 0;
    };
    Inputs CurrentInputs() const;
    bool InputsChanged() const;
    void Relayout(const Inputs& in) const;

    mutable Inputs laidOutFor;
    mutable bool laidOut = false;
    mutable LabelLayout cached;
};

}  // namespace platform::ui
