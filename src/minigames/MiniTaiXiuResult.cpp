// What the Tài Xỉu panel shows around a result: the shaking bowl, the dice and their
// sum, the peek, the winner's blink, the win or loss float, the history row and the log.
#include <cstdio>
#include <limits>

#include "core/Config.h"
#include "core/FadeAlpha.h"
#include "core/FormatMoney.h"
#include "minigames/MiniTaiXiuController.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteAnimation.h"
#include "platform/ui/tween/TweenAlpha.h"
#include "platform/ui/tween/TweenPosition.h"
#include "platform/ui/tween/TweenScale.h"

using platform::GameObject;
using platform::net::ParamArray;
using platform::net::ParamObject;

namespace {

// How long the bowl shakes, and so how long CloseButtonOnClick ignores presses.
constexpr float kShakeSeconds = 2.05f;
// The longest a peek may last; Update counts it down in timeOutNan.
constexpr float kPeekSeconds = 7;
// Blink length when the dice were shown directly. After a peek showResult uses the shorter
// TIME_SHOW_RESULT.
constexpr float kBlinkSeconds = 7;
// One fade from full to clear, so a complete blink takes 0.3 seconds. RemoveTweenAlPhaTaiXiu also
// uses it for the fade back.
constexpr float kBlinkLeg = 0.15f;
constexpr float kFloatSeconds = 3.5f;
// Sums of 11 and above are Tài.
constexpr int kTaiFrom = 11;

// Does nothing for a null object or one without a sprite, so callers can pass the result of Child
// unchecked.
void SetSprite(GameObject* object, const std::string& name) {
    if (auto* sprite = object ? object->GetComponent<platform::ui::Sprite>() : nullptr)
        sprite->spriteName = name;
}

}  // namespace

std::string MiniTaiXiuController::GetTimeCountdown(float timeRemain) {
    // Truncated toward zero; a time past any session's length reads as that length.
    constexpr float kLongest = 99 * 60 + 59;
    // The limits are tested before the cast because converting a float outside the range of int is
    // undefined. A NaN fails both tests and gives 0. 75.9 becomes 75 and reads "01:15"; 6000 reads
    // "99:59".
    const int s = timeRemain >= kLongest ? static_cast<int>(kLongest)
                  : timeRemain > 0       ? static_cast<int>(timeRemain)
                                         : 0;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", s / 60, s % 60);
    return text;
}

// Checks no range itself: the callers pass dice that TakeDice has accepted, so 4 gives
// "taixiu_dice4".
std::string MiniTaiXiuController::DiceSprite(int value) {
    return "taixiu_dice" + std::to_string(value);
}

// Any value other than TAI gives the Xỉu sprite.
const char* MiniTaiXiuController::HistorySprite(int side) {
    return side == TAI ? "taixiu_icon-tai" : "taixiu_icon-xiu";
}

// The side comes from resultType and is not worked out from the sum, so the row repeats the
// server's verdict.
std::string MiniTaiXiuController::LogResultText(int dice1, int dice2, int dice3, int resultType) {
    // The server's numbers are only written here; their sum cannot overflow in 64 bits.
    const int64_t sum = int64_t{dice1} + dice2 + dice3;
    return std::to_string(dice1) + ":" + std::to_string(dice2) + ":" + std::to_string(dice3) + " " +
           std::to_string(sum) + (resultType == TAI ? "(Tài)" : "(Xỉu)");
}

// Starts the result show. The dice must already be stored, because EndOfShaking displays them
// without further checks. The delayed step ends the shaking, not the animation, so the show goes
// on even when the animation component is missing.
void MiniTaiXiuController::bowlAction() {
    // A cover still displaced from an earlier drag would pass kCoverReveal at once and end the
    // next peek in its first frame.
    if (GameObject* cover = Child(kCover)) cover->transform()->localPosition = {0, 0, 0};
    GameObject* shaking = Child(kShaking);
    auto* animation = shaking ? shaking->GetComponent<platform::ui::SpriteAnimation>() : nullptr;
    if (animation) animation->Reset();
    isRunAnimi = true;
    DelayStep(kShakeSeconds, [this] { EndOfShaking(); });
    if (animation) animation->Play();
    SetActive(kShaking, true);
}

// Splits the show in two. Without the peek the full result follows at once; with it the dice are
// laid under the cover and Update calls showResult later. isNan is read now, not when the bowl
// started.
void MiniTaiXiuController::EndOfShaking() {
    SetActive(kShaking, false);
    isRunAnimi = false;
    if (!isNan) {
        showResult();
        return;
    }
    SetActive(kCover, true);
    // A value above zero, together with isNan, arms the peek check in Update.
    timeOutNan = kPeekSeconds;
    showResultNan();
}

// Prepares the dice for the peek. The sum is written while its box stays hidden, and the blink,
// the float, the balance and the history wait for showResult, so nothing beside the dice tells the
// outcome.
void MiniTaiXiuController::showResultNan() {
    if (!IsPanelOpen()) return;
    isShowResult = true;
    SetLabel(kSumLabel, std::to_string(resultDice1 + resultDice2 + resultDice3));
    const int dice[3] = {resultDice1, resultDice2, resultDice3};
    for (int i = 0; i < 3; ++i) {
        SetSprite(Child(kDice[i]), DiceSprite(dice[i]));
        SetActive(kDice[i], true);
    }
}

// Shows the complete result, reached from EndOfShaking or from the end of a peek in Update. It
// sets the dice again because the direct path has not been through showResultNan.
void MiniTaiXiuController::showResult() {
    if (!IsPanelOpen()) return;
    timeOutNan = 0;
    isShowResult = true;
    ShowEffectWinLoseMoney();
    // The balance that OnFinishMatch stored reaches the other screens only now, together with the
    // dice.
    PushBalance(Config::__MONEY__);

    const int sum = resultDice1 + resultDice2 + resultDice3;
    SetLabel(kSumLabel, std::to_string(sum));
    SetActive(kSumBox, true);

    // The winning side's emblem fades between 1 and 0, back and forth, until
    // RemoveTweenAlPhaTaiXiu stops it. For example 4, 3, 4 adds up to 11 and blinks Tài, while 3,
    // 3, 4 adds up to 10 and blinks Xỉu.
    if (auto* blink = platform::ui::TweenAlpha::Begin(
            Child(sum >= kTaiFrom ? kTaiEmblem : kXiuEmblem), kBlinkLeg, 0)) {
        blink->from = 1;
        blink->style = platform::ui::TweenStyle::PingPong;
    }
    DelayStep(isNan ? TIME_SHOW_RESULT : kBlinkSeconds, [this] { RemoveTweenAlPhaTaiXiu(); });

    const int dice[3] = {resultDice1, resultDice2, resultDice3};
    for (int i = 0; i < 3; ++i) {
        SetSprite(Child(kDice[i]), DiceSprite(dice[i]));
        SetActive(kDice[i], true);
    }

    // A session has one entry: a second result of it replaces the first.
    const size_t entries = listHistory.Size();
    // Comparing the last entry is enough because new ones are appended at the end. The list is
    // rebuilt without that entry, and the new one added below takes its place.
    if (const auto last = entries > 0 ? listHistory.GetParamObject(entries - 1) : nullptr;
        last && last->GetLong("mi") == currentSession) {
        ParamArray rest;
        for (size_t i = 0; i + 1 < entries; ++i)
            if (const auto kept = listHistory.GetParamObject(i)) rest.AddParamObject(*kept);
        listHistory = std::move(rest);
    }
    // Up to five of the oldest go from a full list, which keeps it at most 20 long.
    for (int drop = 0; drop < 5 && listHistory.Size() >= MAX_HISTORY; ++drop) {
        // The oldest entry is at index 0, so copying from 1 drops it. A list of 20 needs one pass:
        // 19 remain, and the entry added below makes 20 again.
        ParamArray rest;
        for (size_t i = 1; i < listHistory.Size(); ++i)
            if (const auto entry = listHistory.GetParamObject(i)) rest.AddParamObject(*entry);
        listHistory = std::move(rest);
    }
    ParamObject entry;
    // Uses the same keys as the server's history entries, because ShowHistory reads "t" from both
    // kinds. "statistic" is the three dice as digits: 3, 5, 6 gives "356".
    entry.PutLong("mi", currentSession);
    entry.PutInt("t", sum >= kTaiFrom ? TAI : XIU);
    entry.PutUtfString("statistic", std::to_string(resultDice1) + std::to_string(resultDice2) +
                                        std::to_string(resultDice3));
    listHistory.AddParamObject(std::move(entry));
    ShowHistory();
}

// Clears the bowl and also forgets the win, return and loss amounts, so call it before storing new
// ones. The dice values and the emblem's blink are not touched.
void MiniTaiXiuController::hideResult() {
    isShowResult = false;
    SetActive(kCover, false);
    for (const char* die : kDice) SetActive(die, false);
    SetActive(kSumBox, false);
    moneyReturn = moneyLose = moneyWin = 0;
}

// Both emblems are treated, so the caller need not know which side won. Removing the tween can
// leave an emblem half faded, hence the fade back to full.
void MiniTaiXiuController::RemoveTweenAlPhaTaiXiu() {
    if (!IsPanelOpen()) return;
    for (const char* path : {kTaiEmblem, kXiuEmblem}) {
        GameObject* emblem = Child(path);
        platform::ui::RemoveTweens<platform::ui::TweenAlpha>(emblem);
        FadeAlpha(emblem, 1, kBlinkLeg);
    }
}

// Floats the player's win or loss over the bowl. A win is tested first, so a loss amount beside it
// is not shown; with both at 0 nothing appears. moneyLose is a positive number and the minus is
// only text.
void MiniTaiXiuController::ShowEffectWinLoseMoney() {
    const auto& money = FormatMoney::Instance();
    GameObject* source = nullptr;
    std::string text;
    if (moneyWin > 0) {
        source = Child(kWinFloat);
        text = "+ " + money.formatAddChar(moneyWin, ".");
    } else if (moneyLose > 0) {
        source = Child(kLoseFloat);
        text = "- " + money.formatAddChar(moneyLose, ".");
    }
    GameObject* bowl = Child(kBowl);
    if (source == nullptr || bowl == nullptr) return;
    // A copy is animated and later destroyed, so the template stays unchanged for the next result.
    // As a child of the bowl, the copy goes away with the panel.
    GameObject* copy = platform::Instantiate(*source, bowl->transform());
    if (copy == nullptr) return;
    SetLabelOn(copy, text);
    platform::Transform* t = copy->transform();
    t->localScale = {0.5f, 0.5f, 0.5f};
    copy->SetActive(true);
    platform::ui::TweenScale::Begin(copy, 0.1f, {1, 1, 1});
    // The copy grows from half to full size in 0.1 seconds, waits until 0.3 and then rises 100
    // units in 0.2. It is at rest after 0.5 seconds and stays until kFloatSeconds.
    if (auto* rise = platform::ui::TweenPosition::Begin(
            copy, 0.2f, t->localPosition + platform::Vector3{0, 100, 0}))
        rise->delay = 0.3f;
    // The step keeps a Ref and tests it, because the copy may already be gone when the 3.5 seconds
    // are over.
    platform::Ref<GameObject> kept = copy;
    DelayStep(kFloatSeconds, [kept] {
        if (kept) platform::Destroy(kept.Get());
    });
}

// Redraws the row from the start of the list, with the oldest entry on the first sprite.
void MiniTaiXiuController::ShowHistory() {
    GameObject* row = Child(kHistory);
    if (row == nullptr) return;
    platform::Transform* sprites = row->transform();
    // Bounded by the list, the drawn length and the sprites the template has.
    for (int i = 0; i < MAX_HISTORY && static_cast<size_t>(i) < listHistory.Size() &&
                    i < sprites->childCount();
         ++i) {
        const auto entry = listHistory.GetParamObject(static_cast<size_t>(i));
        GameObject* sprite = sprites->GetChild(i)->gameObject();
        SetSprite(sprite, HistorySprite(entry ? entry->GetInt("t") : XIU));
        sprite->SetActive(true);
    }
}

// Fills the log board with one row per entry and then opens it. An answer without a log still
// opens the board, with no rows.
void MiniTaiXiuController::OnLogTaiXiu(const ParamObject& extParams) {
    GameObject* grid = Child(kLogGrid);
    GameObject* rowTemplate = Child(kLogRow);
    // The rows of the last opening go first; otherwise each request would add the same bets again.
    if (grid != nullptr) platform::DestroyChildren(grid->transform());
    const auto log = extParams.GetParamArray("log_taixiu");
    if (grid != nullptr && rowTemplate != nullptr && log) {
        const auto& money = FormatMoney::Instance();
        auto* layout = grid->GetComponent<platform::ui::Grid>();
        for (size_t i = 0; i < log->Size(); ++i) {
            const auto entry = log->GetParamObject(i);
            if (!entry) continue;
            GameObject* row = platform::Instantiate(*rowTemplate, grid->transform());
            // When a row cannot be made the loop stops, but the rows built so far are still laid
            // out and shown.
            if (row == nullptr) break;
            SetLabelOn(ChildOf(row, "0"), "#" + std::to_string(entry->GetInt("session")));
            SetLabelOn(ChildOf(row, "1"),
                       money.formatDate(entry->GetLong("gen_date"), "yyyy-MM-dd hh:mm:ss"));
            SetLabelOn(ChildOf(row, "2"), entry->GetInt("bet_type") == TAI ? "Tài" : "Xỉu");
            SetLabelOn(ChildOf(row, "3"),
                       LogResultText(entry->GetInt("dice1"), entry->GetInt("dice2"),
                                     entry->GetInt("dice3"), entry->GetInt("result_type")));
            SetLabelOn(ChildOf(row, "4"), money.formatShorter(entry->GetInt("bet_money")));
            SetLabelOn(ChildOf(row, "5"), money.formatShorter(entry->GetInt("return_money")));
            SetLabelOn(ChildOf(row, "6"), money.formatShorter(entry->GetInt("win_money")));
            row->transform()->localScale = {1, 1, 1};
            // The row is switched on after its labels are filled, so the template's own texts do
            // not show.
            row->SetActive(true);
        }
        // The layout is done once, after the last row, rather than for each row.
        if (layout) layout->Reposition();
    }
    Fade(kLogBoard, 1);
}
