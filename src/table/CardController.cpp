/*
 * Creates a card object from a template and passes changes of picture, position, touch and colour
 * on to it. The stored id and the displayed picture are separate: SetCardId changes both, while
 * SetCard52 and SetOpenCard52 switch the picture alone. Both Init variants go through Make, which
 * replaces an earlier card, and the setters look up the component they need on each call and skip
 * it when it is absent.
 */
#include "table/CardController.h"

#include <string>

#include "core/ResourceManager.h"
#include "core/ScreenController.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragMove.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TouchArea.h"

using platform::GameObject;

void CardController::Make(const char* templateName, int cardId, platform::Transform* parent) {
    // Removes the earlier card first, so calling Init again does not leave two objects in the
    // scene.
    Destroy();
    const auto card = platform::Resources::Load(TemplatePath("GamePlay", templateName));
    GameObject* object = card ? platform::Instantiate(*card, parent) : nullptr;
    m_CardObject = object;
    m_Transf = object ? object->transform() : nullptr;
    if (object) object->SetName(std::to_string(cardId));
    // Must follow the assignment of m_CardObject, since SetCardId returns early without one. An id
    // outside 0..52 still names the object but leaves mCardId and the picture unchanged.
    SetCardId(cardId);
}

void CardController::Init(int cardId, platform::Transform* parent) {
    Make("card", cardId, parent);
}

void CardController::InitCardBaCay(int cardId, platform::Transform* parent) {
    Make("card_bacay", cardId, parent);
}

// Has no range check of its own; SetCardId and SetOpenCard52 test the id before they call it.
void CardController::ShowSprite(int id) {
    if (GameObject* card = m_CardObject.Get())
        if (auto* sprite = card->GetComponent<platform::ui::Sprite>())
            sprite->spriteName = "card_" + std::to_string(id);
}

void CardController::SetCardId(int cardId) {
    if (!m_CardObject || !IsCardSprite(cardId)) return;
    mCardId = cardId;
    ShowSprite(cardId);
}

// Leaves mCardId alone, so SetOpenCard52 can bring the card's own picture back: with id 7 the
// sprite goes to card_52 and later back to card_7.
void CardController::SetCard52() {
    ShowSprite(52);
}

void CardController::SetOpenCard52() {
    if (IsCardSprite(mCardId)) ShowSprite(mCardId);
}

void CardController::SetVisible(bool visible) {
    if (GameObject* card = m_CardObject.Get()) card->SetActive(visible);
}

bool CardController::IsActivite() const {
    const GameObject* card = m_CardObject.Get();
    return card && card->activeSelf();
}

void CardController::SetLocalScale(platform::Vector3 scale) {
    if (auto* t = m_Transf.Get()) t->localScale = scale;
}

void CardController::SetPosition(platform::Vector3 position) {
    if (auto* t = m_Transf.Get()) t->localPosition = position;
}

void CardController::SetDepth(int depth) {
    if (GameObject* card = m_CardObject.Get())
        if (auto* sprite = card->GetComponent<platform::ui::Sprite>()) sprite->depth = depth;
}

// The button and the touch area are handled independently, so a card that has just one of them
// still follows the switch.
void CardController::SetEnableTouch(bool isEnable) {
    if (GameObject* card = m_CardObject.Get()) {
        if (auto* button = card->GetComponent<platform::ui::Button>()) button->isEnabled = isEnable;
        if (auto* area = card->GetComponent<platform::ui::TouchArea>()) area->SetEnabled(isEnable);
    }
}

void CardController::SetEnableDrag(bool isEnable) {
    if (GameObject* card = m_CardObject.Get())
        if (auto* drag = card->GetComponent<platform::ui::DragMove>()) drag->SetEnabled(isEnable);
}

// Dims by tinting to 40 percent grey with full alpha, so a card that is not highlighted stays
// opaque.
void CardController::setHightLight(bool isHighLight) {
    if (GameObject* card = m_CardObject.Get())
        if (auto* sprite = card->GetComponent<platform::ui::Sprite>())
            sprite->color =
                isHighLight ? platform::Color{1, 1, 1, 1} : platform::Color{0.4f, 0.4f, 0.4f, 1};
}

void CardController::SetEnableMask(bool isEnable) {
    if (GameObject* mask = ScreenBase::ChildOf(m_CardObject.Get(), "0")) mask->SetActive(isEnable);
}

// Both references are dropped at once, so later setter calls do nothing. Calling this without a
// card is harmless, as Make does on first use.
void CardController::Destroy() {
    if (GameObject* card = m_CardObject.Get()) platform::Destroy(card);
    m_CardObject.Reset();
    m_Transf.Reset();
}
