#pragma once

#include "platform/scene/GameObject.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

// An opponent's face-down pile with its count label (the "CardFake" template, the label
// on its root).
class CardFakeController {
  public:
    platform::Ref<platform::GameObject> m_PileObject;
    platform::Ref<platform::Transform> m_Transf;
    int mNumberCards = 0;

    void Init(int numberCards, platform::Transform* parent);
    // 0 or less hides the pile and keeps the count.
    void SetNumberCard(int numberCard);
    void SetNumberCardInvisible(int numberCard);
    void SetNumberCardAffterFight(int numberCardFight);
    void SetPosition(platform::Vector3 position);
    void SetVisible(bool visible);
    bool IsVisible() const;

  private:
    void WriteCount(int count);
};
