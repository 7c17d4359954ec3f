#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/StepScope.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Slider.h"

// One seated player's block at a table: avatar, nick, money, host mark, turn slider,
// the labels of passes, results and notices, floating money changes and the emotion
// board. The table clones it per occupied seat and drives it only through these
// operations; it never reads the table's state. Every operation that touches the seat's
// objects does nothing once the seat object is gone; the field stores still happen.
class PlayerController : public platform::Component {
  public:
    const char* TypeName() const override { return "PlayerController"; }

    std::string mAvatar;
    std::string mUserName;
    std::string mNickName;
    int64_t mMoney = 0;
    int mState = 0;
    bool isHightLightPoker = false;
    // A floating money change rises no higher than the screen's top edge, nor than the
    // lower edge of this object's widget when the table gives one (its title).
    platform::Ref<platform::GameObject> floatBelow;

    void SetUserName(std::string userName) { mUserName = std::move(userName); }
    const std::string& GetUserName() const { return mUserName; }
    // The nick is kept as the server sent it; its label shows at most kMaxNickShown of it.
    void SetNickName(std::string nickName);
    const std::string& GetNickName() const { return mNickName; }
    static constexpr size_t kMaxNickShown = 64;
    // What a label shows of a nick: its first kMaxNickShown characters.
    static std::string ShownNick(std::string_view nick);
    void SetMoney(int64_t money);
    int64_t GetMoney() const { return mMoney; }
    void LoadAvatar(std::string avatar);
    const std::string& GetAvatarLink() const { return mAvatar; }
    void SetState(int state) { mState = state; }
    int GetState() const { return mState; }

    void SetVisibleHost(bool visible);
    void SetVisiblTimer(bool visible);
    platform::ui::Slider* GetSlierTime() const;

    void SetVisibleLabel(bool visible, const std::string& str);
    void ShowLabelCenter(bool visible, const std::string& str);
    void ShowPokerLabelTop(const std::string& str);
    void ShowMoneyChange(int64_t new_money, int64_t delta_money, float dTimeRemove);
    void ShowMoneyChangeXocDia(int64_t new_money, int64_t delta_money, float dTimeRemove);

    void ShowResultLabelTLMN(int rank, bool visible);
    void ShowResultLabelTLDL(int typeLost, bool visible, int64_t money_change);
    void ShowResultLabelSam(int match_type, int typeLost, bool visible, int64_t money_change);
    void ShowResultLabelPenaltySam(const std::string& text, int indexLabel);
    void ShowResultLabelSpecial(int finish_type, bool visible, int64_t money_change);
    void ShowResultLabelSpecialSam(int finish_type, bool visible, int64_t money_change);
    void ShowNotifyLabel(int indexValue, bool visible, const std::string& text, float dTimeTween);

    void ShowEmotion(const std::string& emotion);
    void SetHightLight(bool isHightLight);
    void PlayerOnClick(platform::GameObject* go);

    // Destroys the seat object and stops the seat's pending steps.
    void Destroy();

    // The seat's steps that have not run yet (removals of floating money labels).
    std::vector<platform::RoutineHandle> PendingSteps() const { return steps.Handles(); }

  protected:
    void Start() override;

  private:
    platform::GameObject* Part(std::string_view path) const;
    void FloatMoney(int64_t new_money, int64_t delta_money, float dTimeRemove, float scaleTo,
                    float rise);
    // Writes the text (unless keepText) to the win (0) or lose (1) label and fades it in,
    // or fades both out.
    void ResultLabel(int index, bool visible, const std::string& text, bool keepText);

    // Removals of the floating money labels: each lets go once it has run.
    StepScope steps;
};
