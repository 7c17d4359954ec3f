// What the slot machine shows once the reels stand still: the win popup, the winning
// lines one after another, the bonus chests and the free spins.
#include <string>

#include "core/AudioManager.h"
#include "core/FadeAlpha.h"
#include "core/FormatMoney.h"
#include "core/MoneyCountUp.h"
#include "core/SceneMain.h"
#include "minigames/SlotmachineController.h"
#include "minigames/slotmachine/LineSlotmachineController.h"
#include "minigames/slotmachine/SlotRules.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Random.h"
#include "platform/ui/Label.h"
#include "platform/ui/SkeletonAnimation.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteAnimation.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/tween/TweenAlpha.h"
#include "platform/ui/tween/TweenSequence.h"

using platform::GameObject;
using platform::Wait;
using platform::net::ParamObject;

namespace {

// Must cover the popup's whole sequence in ShowResult, which takes 0.2 + 0.1 + 0.2 + 4.0 + 0.2 =
// 4.7 seconds.
constexpr float kPopupShow = 5.0f;
constexpr float kAfterShow = 1.5f;
constexpr float kLineShow = 2.0f;
constexpr int kLinePasses = 4;  // the repeater's count: three passes
constexpr float kPopupCount = 1.5f;
constexpr float kEffectIntro = 1.0f;
constexpr float kEffectOutro = 0.667f;

std::string Popup(int kind) {
    return "0.7." + std::to_string(kind);
}

// Under a chest's path, child 0 holds the amount with its label at 0.0, child 1 the chest's frames
// and child 2 the mark of the picked chest.
std::string Chest(int chest) {
    return std::string(SlotmachineController::kBonusBoard) + "." + std::to_string(chest);
}

void SetAlphaOf(GameObject* object, float alpha) {
    if (auto* rect = object ? object->GetComponent<platform::ui::UIRect>() : nullptr)
        rect->SetAlpha(alpha);
}

platform::Ref<platform::ui::Label> LabelRef(GameObject* object) {
    return object ? object->GetComponent<platform::ui::Label>() : nullptr;
}

void PlayEffect(GameObject* effect, const char* animation) {
    auto* skeleton = effect ? effect->GetComponent<platform::ui::SkeletonAnimation>() : nullptr;
    if (skeleton == nullptr) return;
    skeleton->timeScale = 1;
    skeleton->SetAnimation(0, animation, false);
}

}  // namespace

// Runs after every spin, paid or free. The popup comes first and gets its full time, then either
// the chests or AfterShow.
platform::Routine SlotmachineController::SpinDoneCallBack() {
    if (mMoney_win > 0 || mMoney_win_jackpot > 0) {
        ShowResult(mArr_line_win);
        co_await Wait(kPopupShow);
    }
    if (mMoney_bonus > 0) {
        ShowBonus();
        // The routine ends here because the chests wait for a click. BoxBonusOnClick starts
        // ShowResultBonus, and that one goes on to AfterShow.
        co_return;
    }
    co_await AfterShow(true);
}

// Either starts the next free spin or gives the controls back. A free spin comes round to this
// point again through Spin1Turn and SpinDoneCallBack, so with two of them canBet stays false
// through both and rises after the second.
platform::Routine SlotmachineController::AfterShow(bool showLines) {
    if (FreeSpinsPending()) {
        co_await Wait(kAfterShow);
        AddRoutine(ShowFreeSpinBonus());
        co_return;
    }
    // Set before the winning lines are replayed, so the player can spin again without waiting for
    // the replay. Spin1Turn then resets the routines and the items.
    canBet = true;
    isSpinning = false;
    // The last free spin's count goes with the free spins.
    if (GameObject* count = Child(kFreeSpinCount); count && GetAlphaOf(count) > 0)
        Fade(kFreeSpinCount, 0);
    // False after the chests: a spin with a bonus does not replay its lines.
    if (!showLines) co_return;
    co_await Wait(kAfterShow);
    ShowLineWin();
}

// A missing object or one without a UIRect counts as fully transparent, so the caller has nothing
// to fade out.
float SlotmachineController::GetAlphaOf(GameObject* object) {
    const auto* rect = object ? object->GetComponent<platform::ui::UIRect>() : nullptr;
    return rect ? rect->GetAlpha() : 0;
}

// Lights all the winning lines at once, then plays one popup. The amount is counted up and the
// balance pushed from the popup's steps, not from here.
void SlotmachineController::ShowResult(const std::vector<int>& arr_line_win) {
    LineSlotmachineController* reels = Reels();
    for (const auto& [line, count] : slot_rules::WinLines(arr_line_win))
        if (reels) reels->ShowLines(line, true);
    if (!IsPanelOpen()) return;
    const int kind = slot_rules::PopupKind(mMoney_win, mMoney_win_jackpot, m_BetCur, m_LineCur);
    // Joined only after the kind was chosen from the two separate amounts, and before the
    // callbacks below read mMoney_win. A win of 300 with a jackpot of 50,000 is counted up as
    // 50,300.
    if (kind == 2) mMoney_win = AddSaturated(mMoney_win, mMoney_win_jackpot);
    auto& audio = AudioManager::Instance();
    if (kind == 0) audio.PlaySound("slot_low_win");
    if (kind == 1)
        audio.PlaySound(platform::Random::Range(0, 2) == 1 ? "slot_medium_win" : "slot_high_win");
    if (kind == 2) audio.PlaySound("slot_Vemo");
    const std::string popup = Popup(kind);
    const std::string group = popup + ".1";
    // Emptied so that the amount of an earlier popup does not show while the group fades in.
    SetLabel(group + ".0", "");
    auto* show = platform::ui::TweenSequence::Create(Child(popup + ".0"));
    if (show == nullptr) return;
    const platform::Ref<platform::ui::Label> amount = LabelRef(Child(group + ".0"));
    // The popup grows a little too large and settles. The next two steps aim at the scale it
    // already has, so they only pass time: 0.2 seconds before the amount fades in, then 4.0
    // seconds in which it counts up and stays.
    show->AppendTo("localScale", 1.05f, 0.2f)
        .AppendTo("localScale", 1.0f, 0.1f)
        .AppendTo("localScale", 1.0f, 0.2f)
        .OnStepComplete([this, group, amount] {
            auto* fade = FadeAlpha(Child(group), 1);
            if (fade == nullptr) return;
            fade->AddOnFinished([this, amount] {
                if (IsPanelOpen())
                    CountMoneyUpIn(Steps(), amount, 0, mMoney_win, kPopupCount, ".", true);
            });
        })
        .AppendTo("localScale", 1.0f, 4.0f)
        .OnStepComplete([this, group] {
            // Pushed before the panel is checked, so the balance is brought up to date even if the
            // panel was closed during the popup.
            PushBalance(mMoneyCurrentFinal);
            if (!IsPanelOpen()) return;
            SetLabel(kLastWinLabel, Dots(mMoney_win));
            Fade(group, 0);
        })
        .AppendTo("localScale", 0.0f, 0.2f);
}

void SlotmachineController::ShowLineWin() {
    ResetAllItem();
    // Two seconds for each line and one second of rest: three lines make a pass of 7 seconds, of
    // which ShowAnimationLineWin uses 6.
    const float dTime =
        kLineShow * static_cast<float>(slot_rules::WinLines(mArr_line_win).size()) + 1.0f;
    AddRoutine(RepeatShowLineWin(dTime, kLinePasses));
}

// Queues itself again instead of looping. The count comes in as 4, 3, 2 and 1, and the call with 1
// only clears the items.
platform::Routine SlotmachineController::RepeatShowLineWin(float dTime, int count) {
    --count;
    if (count <= 0) {
        ResetAllItem();
        co_return;
    }
    // Runs beside this routine, which does not wait for it. The wait below must therefore be at
    // least as long as the pass, or two passes would overlap.
    AddRoutine(ShowAnimationLineWin(kLineShow));
    co_await Wait(dTime);
    AddRoutine(RepeatShowLineWin(dTime, count));
}

platform::Routine SlotmachineController::ShowAnimationLineWin(float dTime) {
    if (!IsPanelOpen()) co_return;
    // The lines of the spin this pass began with.
    const auto lines = slot_rules::WinLines(mArr_line_win);
    for (const auto& [line, count] : lines) {
        if (LineSlotmachineController* reels = Reels()) reels->ShowLineAndItem(line, true, count);
        co_await Wait(dTime);
        // Clears this line before the next one, so that lines show one at a time.
        ResetAllItem();
    }
}

// Puts every chest back to its closed look before the board fades in, since an earlier bonus may
// have left them open with amounts and a mark. No timer runs from here: the next step is the
// player's click.
void SlotmachineController::ShowBonus() {
    if (!IsPanelOpen()) return;
    canClickBoxBonus = true;
    idBoxBonusSelect = -1;
    for (int chest = 0; chest < kChestCount; ++chest) {
        const std::string path = Chest(chest);
        if (GameObject* frames = Child(path + ".1")) {
            // Pausing alone could leave the chest on a frame from its last opening, so the sprite
            // is set back as well.
            if (auto* animation = frames->GetComponent<platform::ui::SpriteAnimation>())
                animation->Pause();
            if (auto* sprite = frames->GetComponent<platform::ui::Sprite>())
                sprite->spriteName = "ruong0";
        }
        SetAlphaOf(Child(path + ".0"), 0);
        SetActive(path + ".2", false);
    }
    Fade(kBonusBoard, 1);
}

void SlotmachineController::BoxBonusOnClick(GameObject* go) {
    AudioManager::Instance().PlaySound("slot_bonus_click");
    if (!canClickBoxBonus || go == nullptr) return;
    const std::string& name = go->name();
    // The chests are named by their index; another name picks nothing.
    if (name.size() != 1 || name[0] < '0' || name[0] >= '0' + kChestCount) return;
    idBoxBonusSelect = name[0] - '0';
    // Cleared before the routine starts, so a second click can neither change the pick nor open
    // the chests twice.
    canClickBoxBonus = false;
    AddRoutine(ShowResultBonus());
}

// Takes 5.5 seconds before AfterShow: the picked chest opens at 0.5, its amount appears at 1.5,
// the others open at 2.0 and show theirs at 2.5, and the board stays 3 seconds more.
platform::Routine SlotmachineController::ShowResultBonus() {
    // Copied, so the routine keeps its chest across the waits even if idBoxBonusSelect is set
    // again.
    const int picked = idBoxBonusSelect;
    const auto playChest = [this](int chest) {
        GameObject* frames = Child(Chest(chest) + ".1");
        if (auto* animation =
                frames ? frames->GetComponent<platform::ui::SpriteAnimation>() : nullptr)
            animation->Play();
    };
    co_await Wait(0.5);
    playChest(picked);
    co_await Wait(1.0);
    SetLabel(Chest(picked) + ".0.0", "+" + Dots(mMoney_bonus));
    if (auto* fade = FadeAlpha(Child(Chest(picked) + ".0"), 1)) {
        const std::string mark = Chest(picked) + ".2";
        // The balance and the mark wait until the amount has faded in, so the player sees the
        // bonus before the money moves.
        fade->AddOnFinished([this, mark] {
            PushBalance(mMoneyCurrentFinal);
            SetActive(mark, true);
        });
    }
    co_await Wait(0.5);
    for (int chest = 0; chest < kChestCount; ++chest)
        if (chest != picked) playChest(chest);
    co_await Wait(0.5);
    for (int chest = 0; chest < kChestCount; ++chest) {
        if (chest == picked) continue;
        // Shown beside the real bonus: either well below it or well above it.
        const bool above = platform::Random::Range(0, 2) == 1;
        // For a bonus of 10,000 a factor of 0.5 shows 5,000 and one of 3.0 shows 30,000. These
        // amounts are for show and never reach the balance.
        const float r =
            above ? platform::Random::Range(2.0f, 5.0f) : platform::Random::Range(0.0f, 0.9f);
        // Multiplied in double, since a float would lose digits of a large bonus. The fraction is
        // dropped: 0.5 of 1,001 shows 500.
        const auto shown =
            static_cast<int64_t>(static_cast<double>(r) * static_cast<double>(mMoney_bonus));
        SetLabel(Chest(chest) + ".0.0", Dots(shown));
        Fade(Chest(chest) + ".0", 1);
    }
    co_await Wait(3.0);
    ResetAllItem();
    Fade(kBonusBoard, 0);
    // Free spins the spin also awarded follow the chests.
    co_await AfterShow(false);
}

// Plays the effect, then loads one stored result into the same fields a paid spin uses and starts
// the reels with it.
platform::Routine SlotmachineController::ShowFreeSpinBonus() {
    if (!FreeSpinsPending()) co_return;
    if (m_FreeSpinEffect) m_FreeSpinEffect->SetActive(true);
    PlayEffect(m_FreeSpinEffect.Get(), "ani_1");
    co_await Wait(kEffectIntro);
    // The free spins left after this one: with three stored and index 0 it is 2. On the last it is
    // 0, and the label is not written again. The size is made signed first, so the subtraction
    // cannot wrap.
    const auto remaining = static_cast<int64_t>(mFree_spin_result.size()) - mFree_spin_index - 1;
    if (remaining >= 1) {
        SetLabel(kFreeSpinCount, std::to_string(remaining) + " Free Spin");
        Fade(kFreeSpinCount, 1);
    }
    PlayEffect(m_FreeSpinEffect.Get(), "ani_2");
    co_await Wait(kEffectOutro);
    if (m_FreeSpinEffect) m_FreeSpinEffect->SetActive(false);
    // Checked again because the list may have changed during the waits, and the index below relies
    // on it.
    if (!FreeSpinsPending()) co_return;
    const auto stored = mFree_spin_result[static_cast<size_t>(mFree_spin_index)];
    // A null entry is played as an empty one. ReelResult fills the symbols that its rows lack.
    const ParamObject entry = stored ? *stored : ParamObject();
    mMoney_win = entry.GetInt("money_win_when_free_spin");
    mMoney_bonus = entry.GetInt("money_bonus_when_free_spin");
    mArr_line_win = entry.GetIntArray("arr_line_win_when_free_spin");
    // Free spins carry no jackpot: the paid spin's was shown with it.
    mMoney_win_jackpot = 0;
    // Moved on before the spin starts, because AfterShow asks at the end of that spin whether more
    // are pending. Otherwise the same entry would play again.
    ++mFree_spin_index;
    Spin1Turn(entry.GetIntArray("line_1"), entry.GetIntArray("line_2"),
              entry.GetIntArray("line_3"));
}
