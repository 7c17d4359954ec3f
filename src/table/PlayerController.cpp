/*
 * Draws one seat into the seat object's children, which are looked up by path through Part at the
 * moment of use, so no child pointer is kept between calls. The simple setters store their value
 * and then write the label. The result methods turn a code into a text and a side, win or lose,
 * and meet in ResultLabel. Both money change methods meet in FloatMoney, which animates a clone of
 * a template and leaves its removal in steps. Destroy ends the object and those steps together.
 */
#include "table/PlayerController.h"

#include <algorithm>
#include <array>

#include "core/Connector.h"
#include "core/FadeAlpha.h"
#include "core/FormatMoney.h"
#include "core/LabalRunCenterScroll.h"
#include "core/ScreenController.h"
#include "core/UtilsFunction.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Transform.h"
#include "platform/ui/EventListener.h"
#include "platform/ui/Markup.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/tween/TweenAlpha.h"
#include "platform/ui/tween/TweenPosition.h"
#include "platform/ui/tween/TweenScale.h"
#include "table/EmotionController.h"

using platform::GameObject;

namespace {

// Each path is a chain of child indexes from the seat's root: "2.0.0" is child 0 of child 0 of
// child 2. Reordering the children of the seat object therefore breaks these lookups without a
// compile error.
constexpr const char* kNickHolder = "0";
constexpr const char* kNickLabel = "0.0";
constexpr const char* kMoneyLabel = "1";
constexpr const char* kAvatar = "2.0";
constexpr const char* kHostMark = "2.0.0";
constexpr const char* kSlider = "4";
constexpr const char* kSmallLabelHolder = "5.0";
constexpr const char* kSmallLabel = "5.0.0";
constexpr const char* kMoneyChanges = "5.1";
constexpr const char* kGainTemplate = "5.1.0";
constexpr const char* kLossTemplate = "5.1.1";
constexpr std::array<const char*, 2> kResultLabels{"5.2.0", "5.2.1"};
constexpr std::array<const char*, 2> kNoticeLabels{"5.3.0", "5.3.1"};
constexpr const char* kPokerSprite = "5.4.0";
constexpr const char* kCenterLabel = "5.5.0";
constexpr const char* kClickArea = "6";
constexpr const char* kEmotionBoard = "7";
// The top edge of the virtual screen, in world units.
constexpr float kScreenTop = 360;

std::string Money(int64_t money, std::string_view wedge) {
    return FormatMoney::Instance().formatAddChar(money, wedge);
}

// Takes the delay before the duration, while FadeAlpha takes the duration first. FadeAfter(holder,
// 0, 1, 0.1f) waits one second and then fades to 0 within a tenth of a second.
void FadeAfter(GameObject* object, float to, float delay, float duration) {
    FadeAlpha(object, to, duration, delay);
}

// A name of the list for 1..names.size(), the empty text for any other code.
template <size_t N>
std::string NameOf(const std::array<const char*, N>& names, int code) {
    // The range is tested before the subtraction, since code 0 would otherwise wrap to a huge
    // index. With three names, codes 1 to 3 read entries 0 to 2 and code 4 gives the empty text.
    return code >= 1 && code <= static_cast<int>(N) ? names[static_cast<size_t>(code - 1)] : "";
}

}  // namespace

void PlayerController::Start() {
    platform::ui::EventListener::Get(Part(kClickArea))->onClick = [this](GameObject* go) {
        PlayerOnClick(go);
    };
}

// Tests the component first, then its object, then whether that object is already destroyed. Late
// calls from the table or from a timer thus get null here, and callers that use the result
// directly must test it.
GameObject* PlayerController::Part(std::string_view path) const {
    if (IsDestroyed() || gameObject() == nullptr || gameObject()->IsDestroyed()) return nullptr;
    return ScreenBase::ChildOf(gameObject(), path);
}

// Cuts through Utf8Prefix, not by bytes, so a multi-byte letter is not split. It is static because
// the result board shortens its nicks with it too.
std::string PlayerController::ShownNick(std::string_view nick) {
    return std::string(platform::ui::Utf8Prefix(nick, kMaxNickShown));
}

// The scroll component sits on the holder, one level above the label. It is started after the text
// is written, so that it runs with the new nick.
void PlayerController::SetNickName(std::string nickName) {
    mNickName = std::move(nickName);
    ScreenBase::SetLabelOn(Part(kNickLabel), ShownNick(mNickName));
    if (GameObject* holder = Part(kNickHolder))
        if (auto* scroll = holder->GetComponent<LabalRunCenterScroll>()) scroll->RunLabel();
}

// The money change methods write their new amount to this same label but leave mMoney alone; a
// caller that wants GetMoney to follow has to call this as well.
void PlayerController::SetMoney(int64_t money) {
    mMoney = money;
    ScreenBase::SetLabelOn(Part(kMoneyLabel), Money(money, "."));
}

void PlayerController::LoadAvatar(std::string avatar) {
    mAvatar = std::move(avatar);
    if (GameObject* picture = Part(kAvatar))
        UtilsFunction::Instance().LoadSpriteImageFromUrl(mAvatar, picture);
}

void PlayerController::SetVisibleHost(bool visible) {
    if (GameObject* mark = Part(kHostMark)) mark->SetActive(visible);
}

void PlayerController::SetVisiblTimer(bool visible) {
    if (GameObject* slider = Part(kSlider)) slider->SetActive(visible);
}

// Null when the seat, the slider child or its component is absent. TurnTimer accepts that null and
// then does nothing in its Update.
platform::ui::Slider* PlayerController::GetSlierTime() const {
    GameObject* slider = Part(kSlider);
    return slider ? slider->GetComponent<platform::ui::Slider>() : nullptr;
}

// The text goes to the inner label while the fade runs on its holder. Hiding ignores str and
// leaves the old text in place, so it stays readable during the one second of delay and the fade.
void PlayerController::SetVisibleLabel(bool visible, const std::string& str) {
    GameObject* holder = Part(kSmallLabelHolder);
    if (holder == nullptr) return;
    if (visible) {
        ScreenBase::SetLabelOn(Part(kSmallLabel), str);
        FadeAfter(holder, 1, 0, 0.1f);
    } else {
        FadeAfter(holder, 0, 1, 0.1f);
    }
}

void PlayerController::ShowLabelCenter(bool visible, const std::string& str) {
    GameObject* label = Part(kCenterLabel);
    if (label == nullptr) return;
    if (visible) {
        ScreenBase::SetLabelOn(label, str);
        FadeAfter(label, 1, 0, 0.1f);
    } else {
        FadeAfter(label, 0, 1, 0.1f);
    }
}

// The action picture and the nick take turns in view. "raise" selects the sprite "txt_raise" and
// hides the nick; a text outside the list, which is matched exactly and by case, hides the picture
// and brings the nick back. That second case is also how a caller clears the action.
void PlayerController::ShowPokerLabelTop(const std::string& str) {
    static constexpr std::array<const char*, 8> kWords{"fold",  "call",     "check",      "raise",
                                                       "allin", "bigblind", "smallblind", "ante"};
    GameObject* sprite = Part(kPokerSprite);
    GameObject* nick = Part(kNickLabel);
    bool known = false;
    for (const char* word : kWords) known |= str == word;
    if (known && sprite)
        if (auto* s = sprite->GetComponent<platform::ui::Sprite>()) s->spriteName = "txt_" + str;
    if (sprite) sprite->SetActive(known);
    if (nick) nick->SetActive(!known);
}

void PlayerController::ShowMoneyChange(int64_t new_money, int64_t delta_money, float dTimeRemove) {
    FloatMoney(new_money, delta_money, dTimeRemove, 1.0f, 100.0f);
}

// Differs from ShowMoneyChange in a smaller label, a shorter rise and the zero case: no change
// only refreshes the balance here, while ShowMoneyChange floats a zero with a plus sign.
void PlayerController::ShowMoneyChangeXocDia(int64_t new_money, int64_t delta_money,
                                             float dTimeRemove) {
    if (delta_money == 0) {
        ScreenBase::SetLabelOn(Part(kMoneyLabel), Money(new_money, "."));
        return;
    }
    FloatMoney(new_money, delta_money, dTimeRemove, 0.8f, 20.0f);
}

void PlayerController::FloatMoney(int64_t new_money, int64_t delta_money, float dTimeRemove,
                                  float scaleTo, float rise) {
    GameObject* container = Part(kMoneyChanges);
    GameObject* source = Part(delta_money < 0 ? kLossTemplate : kGainTemplate);
    if (container == nullptr || source == nullptr) return;
    GameObject* clone = platform::Instantiate(*source, container->transform());
    if (clone == nullptr) return;
    // Zero counts as a gain, for the template as for the sign. Only the plus is added here; a loss
    // is passed on as the negative number it is.
    ScreenBase::SetLabelOn(
        clone, delta_money >= 0 ? "+" + Money(delta_money, " ") : Money(delta_money, " "));
    if (auto* widget = clone->GetComponent<platform::ui::Widget>()) widget->depth = 15;
    platform::Transform* t = clone->transform();
    // The clone starts at half size and grows for 0.1 s. The move waits 0.3 s and takes 0.2 s, so
    // the label comes to rest about 0.5 s after the call; a dTimeRemove below that cuts the motion
    // short.
    t->localScale = {0.5f, 0.5f, 0.5f};
    clone->SetActive(true);
    if (auto* scale = platform::ui::TweenScale::Begin(clone, 0.1f, {scaleTo, scaleTo, scaleTo}))
        scale->removeOnFinished = platform::ui::TweenRemoval::AfterCallbacks;
    // A seat near the top floats its change only as far as the edge (or the table's title).
    float ceiling = kScreenTop;
    // The widget's lower edge is turned into world units, position plus local edge times world
    // scale, because the ceiling is compared with world positions. The minimum keeps whichever
    // limit is lower.
    if (floatBelow)
        if (const auto* below = floatBelow->GetComponent<platform::ui::Widget>())
            ceiling =
                std::min(ceiling, below->transform()->position().y +
                                      below->LocalRect().y * below->transform()->lossyScale().y);
    // World units per local unit of the container; the tween moves in local units, so the room
    // left in world units is divided by it. The test for a positive value guards that division.
    const float unit = container->transform()->lossyScale().y;
    if (const auto* widget = clone->GetComponent<platform::ui::Widget>(); widget && unit > 0) {
        const platform::Rect r = widget->LocalRect();
        // Uses the final scale, not the present half size, since the label has grown by the time
        // it rises. With a ceiling of 360, a unit of 1, a top edge 20 above the centre and the
        // label at 300, the room is 40, so a rise of 100 becomes 40. At 350 the room is negative
        // and the clamp gives 0: the label stays put and does not sink.
        const float above = (r.y + r.height) * scaleTo * unit;
        rise = std::clamp((ceiling - above - t->position().y) / unit, 0.0f, rise);
    }
    auto* move = clone->AddComponent<platform::ui::TweenPosition>();
    move->from = t->localPosition;
    move->to = t->localPosition + platform::Vector3{0, rise, 0};
    move->delay = 0.3f;
    move->duration = 0.2f;
    move->removeOnFinished = platform::ui::TweenRemoval::AfterCallbacks;

    // A Ref and not a bare pointer, because the clone may be destroyed before the delay is over;
    // the step then finds it empty and does nothing.
    platform::Ref<GameObject> label = clone;
    steps.Delay(dTimeRemove, [label] {
        if (label) platform::Destroy(label.Get());
    });
    // The balance changes at once and does not wait for the floating label to finish.
    ScreenBase::SetLabelOn(Part(kMoneyLabel), Money(new_money, "."));
}

// An index other than 0 means the lose label. Hiding fades both labels, so the caller need not
// know which one was shown; showing touches only the chosen one.
void PlayerController::ResultLabel(int index, bool visible, const std::string& text,
                                   bool keepText) {
    GameObject* chosen = Part(kResultLabels[index == 0 ? 0 : 1]);
    if (!keepText) ScreenBase::SetLabelOn(chosen, text);
    if (visible) {
        FadeAfter(chosen, 1, 0, 1.0f);
        return;
    }
    for (const char* path : kResultLabels) FadeAfter(Part(path), 0, 0, 0.1f);
}

void PlayerController::ShowResultLabelTLMN(int rank, bool visible) {
    std::string text;
    switch (rank) {
        case 1:
            text = "Nhất";
            break;
        case 2:
            text = "Nhì";
            break;
        case 3:
            text = "Ba";
            break;
        case -1:
            text = "Bét";
            break;
        case -2:
            text = "Thua Cóng";
            break;
        default:
            break;
    }
    // Only first place uses the win label. On hiding, the text is kept, so the rank passed then
    // does not matter and the words do not change while they fade.
    ResultLabel(rank == 1 ? 0 : 1, visible, text, !visible);
}

// typeLost counts from 0 and NameOf from 1, hence the added one: 0 gives "Thua Cóng", 2 gives
// "Thua", 3 gives an empty text. A typeLost of -1 leaves the label's present text, and a money
// change of 0 counts as won.
void PlayerController::ShowResultLabelTLDL(int typeLost, bool visible, int64_t money_change) {
    static constexpr std::array<const char*, 3> kLost{"Thua Cóng", "Thua Trắng", "Thua"};
    const bool won = money_change >= 0;
    const std::string text = won ? "Thắng" : NameOf(kLost, typeLost + 1);
    ResultLabel(won ? 0 : 1, visible, text, typeLost == -1);
}

// A nonzero match_type decides the text by win or loss alone. typeLost picks the words only for an
// ordinary loss, where 2 and unlisted codes read "Thua"; -1 keeps the text already on the label.
void PlayerController::ShowResultLabelSam(int match_type, int typeLost, bool visible,
                                          int64_t money_change) {
    const bool won = money_change >= 0;
    std::string text;
    if (match_type != 0) {
        text = won ? "Thắng Sâm" : "Thua Sâm";
    } else if (won) {
        text = "Thắng";
    } else {
        switch (typeLost) {
            case 0:
                text = "Thua Cóng";
                break;
            case 1:
                text = "Thua Trắng";
                break;
            case 3:
                text = "Đền Làng";
                break;
            case 4:
                text = "Thối 2 cuối";
                break;
            default:
                text = "Thua";
                break;
        }
    }
    ResultLabel(won ? 0 : 1, visible, text, typeLost == -1);
}

void PlayerController::ShowResultLabelPenaltySam(const std::string& text, int indexLabel) {
    // ResultLabel would send an index such as 2 to the lose label, so other values are turned away
    // before it.
    if (indexLabel != 0 && indexLabel != 1) return;
    ResultLabel(indexLabel, true, text, false);
}

// finish_type counts from 1 and names the hand only for a winner; a loser reads "Thua Trắng"
// whatever the code. -1 keeps the present text.
void PlayerController::ShowResultLabelSpecial(int finish_type, bool visible, int64_t money_change) {
    static constexpr std::array<const char*, 7> kHands{
        "Sảnh Rồng", "5 Đôi Thông", "Tứ Quý 2", "3 Đôi Thông", "6 Đôi", "Tứ Quý 2", "Cùng Màu"};
    const bool lost = money_change < 0;
    ResultLabel(lost ? 1 : 0, visible, lost ? "Thua Trắng" : NameOf(kHands, finish_type),
                finish_type == -1);
}

// The codes have their own meaning here: 2 is "Tứ Quý 2" in this list but "5 Đôi Thông" in
// ShowResultLabelSpecial, so the two lists cannot be merged.
void PlayerController::ShowResultLabelSpecialSam(int finish_type, bool visible,
                                                 int64_t money_change) {
    static constexpr std::array<const char*, 5> kHands{"Sảnh Rồng", "Tứ Quý 2", "5 Đôi", "3 Sám",
                                                       "Đồng Hoa"};
    const bool lost = money_change < 0;
    ResultLabel(lost ? 1 : 0, visible, lost ? "Thua Trắng" : NameOf(kHands, finish_type),
                finish_type == -1);
}

// dTimeTween is the wait before the fade out, not its length, and has no effect when showing. An
// indexValue of -1 leaves the text as it is.
void PlayerController::ShowNotifyLabel(int indexValue, bool visible, const std::string& text,
                                       float dTimeTween) {
    GameObject* label = Part(kNoticeLabels[indexValue == 0 ? 0 : 1]);
    if (indexValue != -1) ScreenBase::SetLabelOn(label, text);
    if (visible) {
        FadeAfter(label, 1, 0, 1.0f);
        return;
    }
    for (const char* path : kNoticeLabels) FadeAfter(Part(path), 0, dTimeTween, 0.1f);
}

void PlayerController::ShowEmotion(const std::string& emotion) {
    if (GameObject* board = Part(kEmotionBoard))
        if (auto* emotions = board->GetComponent<EmotionController>())
            emotions->ShowEmotion(emotion);
}

void PlayerController::SetHightLight(bool isHightLight) {
    isHightLightPoker = isHightLight;
    GameObject* root = Part("");
    if (root == nullptr) return;
    // Running fades are removed first, or an older one could go on writing its alpha against the
    // new one. They are collected before they are destroyed, so the component list is not changed
    // while it is walked.
    std::vector<platform::Component*> fades;
    for (const auto& c : root->AllComponents())
        if (dynamic_cast<platform::ui::TweenAlpha*>(c.get()) && !c->IsDestroyed())
            fades.push_back(c.get());
    for (platform::Component* fade : fades) platform::Destroy(fade);
    FadeAfter(root, isHightLight ? 1.0f : 0.6f, 0, 0.1f);
}

// Sends the stored mUserName, not the shown nick, and ignores the clicked object. The answer is
// not handled here.
void PlayerController::PlayerOnClick(GameObject*) {
    platform::net::ParamObject data;
    data.PutUtfString("user_name", mUserName);
    Connector::Instance().SendMessage("lobby.get_user_statistic", data, std::nullopt, false);
}

// The member hides the free function of the same name, so calls in this class must spell out
// platform::Destroy. The steps are dropped outside the condition, so they end even if the seat
// object went first.
void PlayerController::Destroy() {
    if (!IsDestroyed() && gameObject() && !gameObject()->IsDestroyed())
        platform::Destroy(gameObject());
    steps.Drop();
}
