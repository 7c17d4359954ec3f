/*
 * Turns the scene into a JSON tree for DumpScene and writes it to a file for WriteSceneDump. Visit
 * adds one flat entry per object and then calls itself for the children, so the hierarchy shows
 * only in the order and in each entry's path. The ordered JSON type keeps keys in the order they
 * are set.
 */
#include "platform/render/automation/SceneDump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "platform/ui/Label.h"
#include "platform/ui/Markup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/Widget.h"

namespace platform::render {
namespace {

// "#RRGGBBAA", as templates write colours.
std::string Hex(const Color& c) {
    // Clamped so that each channel is two hex digits and the text fits its 10 bytes with the
    // terminator: (1, 0.5, 0, 1) gives "#FF8000FF".
    auto byte = [](float v) {
        return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b),
                  byte(c.a));
    return text;
}

void Visit(const GameObject* object, nlohmann::ordered_json& out) {
    nlohmann::ordered_json entry;
    entry["path"] = object->Path();
    entry["name"] = object->name();
    entry["active"] = object->activeInHierarchy();
    const ui::UIRect* rect = ui::FindInParents<ui::UIRect>(object);
    entry["alpha"] = rect ? rect->FinalAlpha() : 1.0f;
    const Vector3 p = object->transform()->position();
    entry["position"] = {p.x, p.y, p.z};
    const Vector3 s = object->transform()->lossyScale();
    entry["scale"] = {s.x, s.y, s.z};
    // Keys for components are added only when the object has the component, so a reader must
    // expect them to be absent.
    if (const auto* widget = object->GetComponent<ui::Widget>()) {
        entry["color"] = Hex(widget->color);
        entry["depth"] = widget->depth;
    }
    if (const auto* label = object->GetComponent<ui::Label>()) entry["label"] = label->text;
    if (const auto* sprite = object->GetComponent<ui::Sprite>()) {
        entry["sprite"] = sprite->spriteName;
        entry["fill"] = sprite->fillAmount();
    }
    if (const auto* slider = object->GetComponent<ui::Slider>()) entry["slider"] = slider->value();
    if (const auto* input = object->GetComponent<ui::TextInput>())
        entry["input"] = input->inputType == ui::InputType::Password
                             ? std::string(ui::Utf8Length(input->value()), '*')
                             : input->value();
    // Added before the children are visited, which puts parents first; the entry is moved from and
    // not used again.
    out.push_back(std::move(entry));
    const Transform* t = object->transform();
    for (int i = 0; i < t->childCount(); ++i) Visit(t->GetChild(i)->gameObject(), out);
}

}  // namespace

nlohmann::ordered_json DumpScene(const Scene& scene) {
    // Made an array explicitly, so a scene without roots gives [] rather than null.
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    for (int i = 0; i < scene.rootCount(); ++i) Visit(scene.GetRoot(i), objects);
    return {{"objects", std::move(objects)}};
}

bool WriteSceneDump(const Scene& scene, const std::filesystem::path& file, std::string& error) {
    // Opening empties an existing file, so its old content is gone even when the writing fails
    // later. Binary mode keeps '\n' as one byte on every platform.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    // Texts typed by players may hold bytes that are not UTF-8: replace, never throw.
    out << DumpScene(scene).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Small output may still sit in the stream's buffer; flushing here brings out a full disk or
    // similar error while it can still be reported.
    if (!out.flush()) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace platform::render
