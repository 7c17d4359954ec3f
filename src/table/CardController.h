#pragma once

#include "platform/scene/GameObject.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

// One card view: owns one card object made from the "card" template (or Ba Cây's
// "card_bacay", which carries a drag handler), named by its card id. Everything but
// Init and GetCardId does nothing while the object is missing.
class CardController {
  public:
    platform::Ref<platform::GameObject> m_CardObject;
    platform::Ref<platform::Transform> m_Transf;
    int mCardId = 0;

    void Init(int cardId, platform::Transform* parent);
    void InitCardBaCay(int cardId, platform::Transform* parent);
    // Shows "card_" + id; an id outside 0..52 leaves the card as it is.
    void SetCardId(int cardId);
    int GetCardId() const { return mCardId; }
    void SetCard52();
    void SetOpenCard52();
    void SetVisible(bool visible);
    bool IsActivite() const;
    void SetLocalScale(platform::Vector3 scale);
    void SetPosition(platform::Vector3 position);
    void SetDepth(int depth);
    void SetEnableTouch(bool isEnable);
    void SetEnableDrag(bool isEnable);
    void setHightLight(bool isHighLight);
    void SetEnableMask(bool isEnable);
    void Destroy();

    static bool IsCardSprite(int id) { return id >= 0 && id <= 52; }

  private:
    void Make(const char* templateName, int cardId, platform::Transform* parent);
    void ShowSprite(int id);
};
