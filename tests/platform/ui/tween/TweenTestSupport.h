#pragma once

#include <string>
#include <vector>

#include "platform/ui/UIRect.h"

namespace tween_test {

// Float frame times: values are compared within this.
constexpr float kTolerance = 1e-4f;

// A UIRect with nothing but its own alpha: stands for a sprite, texture or label.
class TestRect : public platform::ui::UIRect {
  public:
    float alpha = 1;
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
};

// Target of template bindings; registered as "TweenTestListener" by RegisterListener.
class Listener : public platform::Component {
  public:
    const char* TypeName() const override { return "TweenTestListener"; }
    std::vector<std::string>* journal = nullptr;
    int finished = 0;
    platform::GameObject* lastSender = nullptr;

    void Finished(platform::GameObject* sender) {
        ++finished;
        lastSender = sender;
        if (journal) journal->push_back("binding");
    }
};

void RegisterListener();

}  // namespace tween_test
