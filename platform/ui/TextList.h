#pragma once

#include <deque>
#include <string>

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

    std::deque<std::string> lines;
};

}  // namespace platform::ui
