#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Math.h"

namespace testing_support {

// Touches and keys through the real routing of platform::ui::Input, in the active scene.

// Presses and releases at the centre of the object's TouchArea. True when the press
// reached that object (false also when it has no TouchArea: nothing is pressed then).
bool Click(platform::GameObject* object);
// Presses and releases at a world point; the object that the press reached, or null.
platform::GameObject* ClickAt(platform::Vector2 world);
// Presses at the centre of the object's TouchArea, moves by `delta` in `steps` equal
// moves and releases there. True when the press reached the object.
bool Drag(platform::GameObject* object, platform::Vector2 delta, int steps = 4);
// Keyboard to the focused text input.
void Type(std::string_view utf8);
void PressEnter();
void PressBackspace();

// The text of the Label on the object ("" without one); the name of its Sprite.
std::string LabelText(const platform::GameObject* object);
std::string SpriteName(const platform::GameObject* object);
// The world rectangle (x, y the lower left) that the object's first widget covers, for a
// widget that is not turned; empty without a widget.
platform::Rect WorldRect(const platform::GameObject* object);

// The world box of a local rectangle of the component's object, and the part two boxes
// share (zero width or height when none).
platform::Rect WorldRect(const platform::Component& on, const platform::Rect& local);
platform::Rect Overlap(const platform::Rect& a, const platform::Rect& b);

}  // namespace testing_support
