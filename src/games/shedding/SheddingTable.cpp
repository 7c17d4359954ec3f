#include "games/shedding/SheddingTable.h"

#include "core/SceneMain.h"
#include "platform/scene/Transform.h"
#include "platform/ui/EventListener.h"

using platform::GameObject;

SheddingTable::SheddingTable(std::string name, int rulesPage)
    : TableController(std::move(name), Layout{kSeats, 0, rulesPage, 15}) {}

platform::Vector3 SheddingTable::GetPositionCardFake(int seat) const {
    const int slot = DisplayPosition(seat);
    const platform::Vector3 p = static_cast<size_t>(slot) < mUserPos.size()
                                    ? mUserPos[static_cast<size_t>(slot)]
                                    : platform::Vector3{};
    return {slot == 1 ? p.x - 90 : p.x + 90, p.y - 50, p.z};
}

void SheddingTable::InitPositionConfig() {
    TableController::InitPositionConfig();
    GameObject* layer = Child(kCardLayer);
    platform::Transform* parent = layer ? layer->transform() : nullptr;
    mCardFakeController.assign(kSeats, {});
    for (int seat = 0; seat < kSeats; ++seat) {
        auto& pile = mCardFakeController[static_cast<size_t>(seat)];
        pile.Init(0, parent);
        pile.SetPosition(GetPositionCardFake(seat));
    }
    mCtrlCardFightHeight = 0;
    mCtrlDepthCard = kFirstCardDepth;
    BuildCardViews();
    BindClick(kPassButton, [this](GameObject* go) { BtBoLuotOnClick(go); });
    BindClick(kPlayButton, [this](GameObject* go) { BtDanhOnClick(go); });
}

void SheddingTable::BuildCardViews() {
    GameObject* layer = Child(kCardLayer);
    platform::Transform* parent = layer ? layer->transform() : nullptr;
    mCardController.assign(kDeck, {});
    mCardEffect.assign(kDeck, {});
    mSpecialCardController.assign(kDeck, {});
    for (int id = 0; id < kDeck; ++id) {
        CardController& card = mCardController[static_cast<size_t>(id)];
        card.Init(id, parent);
        card.SetEnableTouch(false);
        card.SetDepth(mCtrlDepthCard++);
        card.setHightLight(true);
        if (GameObject* object = card.m_CardObject.Get())
            platform::ui::EventListener::Get(object)->onClick = [this](GameObject* go) {
                CardOnClick(go);
            };
    }
    for (CardController& card : mCardEffect) {
        card.Init(52, parent);
        card.SetEnableTouch(false);
        card.SetPosition({0, 0, 0});
        card.SetLocalScale({0.9f, 0.9f, 1});
        card.SetVisible(false);
    }
    for (int id = 0; id < kDeck; ++id) {
        CardController& card = mSpecialCardController[static_cast<size_t>(id)];
        card.Init(id, parent);
        card.SetEnableTouch(false);
        card.SetDepth(mCtrlDepthCard++);
        card.SetLocalScale({1.5f, 1.5f, 1});
        card.setHightLight(true);
        card.SetVisible(false);
    }
}

void SheddingTable::OnPlayerLeft(int seat) {
    if (IsSeat(seat) && static_cast<size_t>(seat) < mCardFakeController.size())
        mCardFakeController[static_cast<size_t>(seat)].SetNumberCard(0);
}

void SheddingTable::OnOwnSeatLeft() {
    for (CardController& card : mCardController) card.SetEnableTouch(false);
}

void SheddingTable::OnSeatsTurned() {
    SceneMain* hub = SceneMain::Instance.Get();
    for (int seat = 0; seat < kSeats && static_cast<size_t>(seat) < mCardFakeController.size();
         ++seat) {
        platform::Transform* pile = mCardFakeController[static_cast<size_t>(seat)].m_Transf.Get();
        if (pile == nullptr) continue;
        if (hub)
            hub->MoveToPos(pile, GetPositionCardFake(seat), 0.2f);
        else
            pile->localPosition = GetPositionCardFake(seat);
    }
}

void SheddingTable::BtDanhOnClick(GameObject*) {}

void SheddingTable::BtBoLuotOnClick(GameObject*) {}

void SheddingTable::CardOnClick(GameObject*) {}
