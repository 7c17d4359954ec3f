/*
 * Runs the loading bar from its creation to its removal. Init builds the object and caches its
 * slider, Update advances the fill, and IsProgressCompleate joins the slider's value with the
 * configuration flag. The status text lives apart from the label, so it can be set before a bar
 * exists and Init writes it into the next one.
 */
#include "core/ProgressBarController.h"

#include "core/Config.h"
#include "core/ResourceManager.h"

namespace {
// Child of the bar's root that holds the status line.
constexpr int kStatusChild = 2;
}  // namespace

void ProgressBarController::Init() {
    // A bar left from an earlier loading screen would otherwise stay on screen.
    Destroy();
    m_ProgressValue = 0;
    platform::GameObject* bar = InstantiateOnUIPanel(TemplatePath("Loading", "Progress_bar"));
    if (bar == nullptr) return;
    m_Progressbar = bar;
    m_ProgressSlider = bar->GetComponent<platform::ui::Slider>();
    if (m_ProgressSlider) m_ProgressSlider->SetValue(m_ProgressValue);
    if (platform::ui::Label* status = StatusLabel()) status->SetText(m_StatusText);
}

void ProgressBarController::Update(float delta) {
    if (!m_ProgressSlider) return;
    m_ProgressValue += delta * 10;
    // The slider runs 0.05 ahead of the stored value, so it reaches 1 when m_ProgressValue is
    // 0.95, after 0.095 of summed delta.
    m_ProgressSlider->SetValue(m_ProgressValue + 0.05f);
}

bool ProgressBarController::IsProgressCompleate() const {
    // Without a slider the answer is false, also right after Destroy.
    return m_ProgressSlider && Config::__LOAD_CONFIG_DONE__ && m_ProgressSlider->value() >= 1;
}

void ProgressBarController::Destroy() {
    if (m_Progressbar) platform::Destroy(m_Progressbar.Get());
    m_Progressbar.Reset();
    m_ProgressSlider.Reset();
}

void ProgressBarController::ShowStatus(std::string text) {
    m_StatusText = std::move(text);
    if (platform::ui::Label* status = StatusLabel()) status->SetText(m_StatusText);
}

platform::ui::Label* ProgressBarController::StatusLabel() const {
    if (!m_Progressbar) return nullptr;
    platform::Transform* root = m_Progressbar->transform();
    if (root->childCount() <= kStatusChild) return nullptr;
    return root->GetChild(kStatusChild)->gameObject()->GetComponent<platform::ui::Label>();
}
