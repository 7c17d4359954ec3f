#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/RoomHandle.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/SkeletonAnimation.h"

// The emotion board of a seat (seat child 7): plays "emo_0" … "emo_7" on any seat, and
// on the own seat also the button and picker that send one. Child 1 the button, 2 the
// picker with the eight emotion buttons 2.0 … 2.7 (named by their emotion) and its close
// button 2.8.
class EmotionController : public platform::Component {
  public:
    const char* TypeName() const override { return "EmotionController"; }

    static constexpr int kCount = 8;
    static constexpr float kShowTime = 2.5f;

    std::vector<platform::Ref<platform::ui::SkeletonAnimation>> mEmotionArr;
    std::optional<platform::net::RoomHandle> mRoomChat;
    std::string mUserId;
    bool mIsRunAnimi = false;

    // Own seat only: the button shows and the picker sends to the room.
    void SetRoomChat(const platform::net::RoomHandle& roomChat);
    void OpenBoardChoiceEmotionOnClick(platform::GameObject* go);
    void CloseBoardChoiceEmotionOnClick(platform::GameObject* go);
    void ChoiceEmotionOnClick(platform::GameObject* go);
    void ShowEmotion(const std::string& emotion);
    // Runs the callback after dTime seconds, on this board: it ends with the seat.
    void DelayAction(float dTime, std::function<void()> callback);

    // 0..7 for "emo_0" … "emo_7", -1 for any other name.
    static int EmotionIndex(const std::string& emotion);

  private:
    void HideAll();
    platform::GameObject* Picker() const;
};
