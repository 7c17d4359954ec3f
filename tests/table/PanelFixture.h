#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/ResourceManager.h"
#include "core/SceneObjectManager.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "tests/support/TestClient.h"
#include "tests/support/UiInput.h"

namespace table_test {

// The shared table template built under the UI panel of a running hub, with no table
// controller on it: the kit's widgets driven on their own.
class PanelFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        client.Frame();  // the hub starts
        const auto panelTemplate =
            platform::Resources::Load(TemplatePath("GamePlay", "GamePlayPanel"));
        ASSERT_TRUE(panelTemplate) << "the table template does not load";
        panel = platform::Instantiate(*panelTemplate,
                                      SceneObjectManager::Instance().UIPanelTransform());
        ASSERT_TRUE(panel);
        client.Frame();
    }
    void TearDown() override {
        if (panel) platform::Destroy(panel.Get());
    }

    platform::GameObject* P(const std::string& path) const {
        platform::Transform* t = platform::FindChildByPath(panel->transform(), path);
        return t ? t->gameObject() : nullptr;
    }
    // Frames until that much scene time has passed.
    void Advance(double seconds) { client.Advance(seconds); }

    testing_support::TestClient client;
    platform::Ref<platform::GameObject> panel;
};

}  // namespace table_test
