/*
 * Shows a pile as one object with a number on it, and hides it when no cards are left. The setters
 * differ in what they do with the count and with visibility, and none of them has an effect until
 * Init has made the pile.
 */
#include "table/CardFakeController.h"

#include <algorithm>
#include <string>

#include "core/ResourceManager.h"
#include "core/ScreenController.h"
#include "platform/resources/Resources.h"

using platform::GameObject;

// Replaces an earlier pile. A count of zero or less leaves the new pile hidden and mNumberCards at
// its previous value.
void CardFakeController::Init(int numberCards, platform::Transform* parent) {
    if (GameObject* old = m_PileObject.Get()) platform::Destroy(old);
    const auto pile = platform::Resources::Load(TemplatePath("GamePlay", "CardFake"));
    GameObject* object = pile ? platform::Instantiate(*pile, parent) : nullptr;
    m_PileObject = object;
    m_Transf = object ? object->transform() : nullptr;
    SetNumberCard(numberCards);
}

void CardFakeController::WriteCount(int count) {
    ScreenBase::SetLabelOn(m_PileObject.Get(), std::to_string(count));
}

void CardFakeController::SetNumberCard(int numberCard) {
    if (!m_PileObject) return;
    if (numberCard <= 0) {
        SetVisible(false);
        return;
    }
    mNumberCards = numberCard;
    WriteCount(numberCard);
    SetVisible(true);
}

// Stores and writes the count while the pile stays hidden, even when it is zero or less.
void CardFakeController::SetNumberCardInvisible(int numberCard) {
    if (!m_PileObject) return;
    mNumberCards = numberCard;
    WriteCount(numberCard);
    SetVisible(false);
}

// Subtracts the cards just played: 17 minus 5 leaves 12 and shows the pile, 5 minus 5 hides it.
// Unlike SetNumberCard, the result is stored even at zero or below.
void CardFakeController::SetNumberCardAffterFight(int numberCardFight) {
    if (!m_PileObject) return;
    // Wide: two server counts may be anything.
    const long long left = static_cast<long long>(mNumberCards) - numberCardFight;
    // Clamped before the narrowing, so the difference fits an int.
    mNumberCards = static_cast<int>(std::clamp<long long>(left, -1000000, 1000000));
    if (mNumberCards <= 0) {
        SetVisible(false);
        return;
    }
    WriteCount(mNumberCards);
    SetVisible(true);
}

void CardFakeController::SetPosition(platform::Vector3 position) {
    if (auto* t = m_Transf.Get()) t->localPosition = position;
}

void CardFakeController::SetVisible(bool visible) {
    if (GameObject* pile = m_PileObject.Get()) pile->SetActive(visible);
}

bool CardFakeController::IsVisible() const {
    const GameObject* pile = m_PileObject.Get();
    return pile && pile->activeSelf();
}
