/*
 * Plays one of a fixed set of emotion animations and lets the player send one through a picker.
 * Choosing an emotion just sends its name to the room; the animation is started separately by
 * ShowEmotion. While one plays, mIsRunAnimi keeps the button from toggling the picker, and a
 * delayed callback hides the animations and clears the flag.
 */
#include "table/EmotionController.h"

#include "core/Config.h"
#include "core/Connector.h"
#include "core/HubRoutines.h"
#include "core/ScreenController.h"
#include "platform/scene/Transform.h"
#include "platform/ui/EventListener.h"

using platform::GameObject;

// Accepts exactly five characters: "emo_3" gives 3, while "emo_8" and "emo_12" give -1. A last
// character below '0' makes the index negative and is refused as well.
int EmotionController::EmotionIndex(const std::string& emotion) {
    if (emotion.size() != 5 || emotion.compare(0, 4, "emo_") != 0) return -1;
    const int index = emotion[4] - '0';
    return index >= 0 && index < kCount ? index : -1;
}

GameObject* EmotionController::Picker() const {
    return ScreenBase::ChildOf(gameObject(), "2");
}

// Stores the room and connects the button, the close button and the picks. Each child is optional,
// so a board without a picker still gets the rest.
void EmotionController::SetRoomChat(const platform::net::RoomHandle& roomChat) {
    mRoomChat = roomChat;
    GameObject* button = ScreenBase::ChildOf(gameObject(), "1");
    if (button) {
        button->SetActive(true);
        platform::ui::EventListener::Get(button)->onClick = [this](GameObject* go) {
            OpenBoardChoiceEmotionOnClick(go);
        };
    }
    if (GameObject* close = ScreenBase::ChildOf(gameObject(), "2.8"))
        platform::ui::EventListener::Get(close)->onClick = [this](GameObject* go) {
            CloseBoardChoiceEmotionOnClick(go);
        };
    for (int i = 0; i < kCount; ++i)
        if (GameObject* pick = ScreenBase::ChildOf(gameObject(), "2." + std::to_string(i)))
            platform::ui::EventListener::Get(pick)->onClick = [this](GameObject* go) {
                ChoiceEmotionOnClick(go);
            };
}

void EmotionController::OpenBoardChoiceEmotionOnClick(GameObject*) {
    if (mIsRunAnimi) return;
    if (GameObject* picker = Picker()) picker->SetActive(!picker->activeSelf());
}

void EmotionController::CloseBoardChoiceEmotionOnClick(GameObject*) {
    if (GameObject* picker = Picker()) picker->SetActive(false);
}

// The clicked object's name is the message itself, so the pick buttons must carry the names
// EmotionIndex accepts. The picker closes even when there is no room to send to.
void EmotionController::ChoiceEmotionOnClick(GameObject* go) {
    if (mRoomChat && go) {
        platform::net::ParamObject data;
        data.PutInt("type", 1);
        data.PutUtfString("message", go->name());
        data.PutUtfString("user_name", Config::__USER_NAME__);
        data.PutUtfString("nick_name", Config::__NICK_NAME__);
        Connector::Instance().SendMessage("game.chat", data, mRoomChat, false);
    }
    if (GameObject* picker = Picker()) picker->SetActive(false);
}

void EmotionController::HideAll() {
    for (const auto& animation : mEmotionArr)
        if (auto* a = animation.Get()) a->gameObject()->SetActive(false);
}

void EmotionController::ShowEmotion(const std::string& emotion) {
    if (IsDestroyed() || gameObject() == nullptr) return;
    const int index = EmotionIndex(emotion);
    // The list is filled from elsewhere and may hold fewer animations than kCount, so a valid
    // index is still checked against its size.
    if (index < 0 || static_cast<size_t>(index) >= mEmotionArr.size()) return;
    // Hides the previous emotion first, so two do not show on top of each other.
    HideAll();
    if (auto* animation = mEmotionArr[static_cast<size_t>(index)].Get()) {
        animation->gameObject()->SetActive(true);
        animation->SetAnimation(0, emotion, false);
    }
    // Set even when the animation's reference is empty; the delayed callback clears it again after
    // kShowTime.
    mIsRunAnimi = true;
    DelayAction(kShowTime, [this] {
        HideAll();
        mIsRunAnimi = false;
    });
}

void EmotionController::DelayAction(float dTime, std::function<void()> callback) {
    StartRoutine(HubRoutines::DelayAction(dTime, std::move(callback)));
}
