// The Mini Poker panel and its protocol: the bet levels and their jackpots, the jackpot
// log, the guide and the close. The lever and the result show are in MiniPokerSpin.cpp.
#include "minigames/MiniPokerController.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "core/AudioManager.h"
#include "core/Config.h"
#include "core/FormatMoney.h"
#include "core/MoneyCountUp.h"
#include "core/ResourceManager.h"
#include "platform/net/ParamArray.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Random.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

using platform::GameObject;
using platform::net::ParamObject;

namespace {

// Runs the panel from opening to closing, apart from the spin itself. Init builds it and asks for
// the table; Update then takes the server's answers through the Answers table, and these fill
// mBets, currentBet and jackPotDict, which the bet buttons and the jackpot label read and from
// which the next spin takes its bet. mMoneyCurrentFinal holds the balance that Destroy can push to
// the lobby. The controller outlives its panel, so Init has to reset what a former panel left
// behind, and Destroy has to stop the running steps and the row feed.
constexpr int kLevels = 3;
constexpr float kJackpotCount = 0.5f;
constexpr int kDeckSize = 52;

// The three levels' jackpots that the jackpot labels show, in the order of the push.
constexpr size_t kStoredJackpots = 3;

std::string Dotted(int64_t money) {
    return FormatMoney::Instance().formatAddChar(money, ".");
}

}  // namespace

// The two paths are the inner panels of the log board and the guide board, in stacking order:
// SetDepthPanel(10) gives the root 10, "0.8.0" 11 and "0.9.0" 12.
MiniPokerController::MiniPokerController()
    : MiniGamePanel("MiniPokerController", MiniGame::MiniPoker, {"0.8.0", "0.9.0"}) {}

// Built once, on the first call. The keys lack the "minipoker." or "lobby." prefix that the
// requests carry.
const ResponseTable<MiniPokerController>& MiniPokerController::Answers() {
    static const ResponseTable<MiniPokerController> table{{
        {"minipoker_get_table_info", &MiniPokerController::OnGetTableInfo},
        {"minipoker_leave_room", &MiniPokerController::OnLeaveRoom},
        {"minipoker_bet", &MiniPokerController::OnBet},
        {"minipoker_jackpot_log", &MiniPokerController::OnJackpotLog},
        {"minipoker_update_jackpot", &MiniPokerController::OnUpdateJackpot},
    }};
    return table;
}

void MiniPokerController::Init(const platform::net::RoomHandle& room) {
    // Steps of a spin on an earlier panel (one the return to the login screen removed
    // without Destroy) must not reach this one.
    ResetAllRoutine();
    GameObject* panel = OpenPanel(MiniGameTemplatePath("MiniPoker", "MiniPokerPanel"), room);
    // Without a panel no request is sent, as its answer would find nothing to fill.
    if (panel == nullptr) return;
    // Jackpots of an earlier opening are dropped, so JackpotOf gives 0 until an answer brings new
    // ones.
    jackPotDict.clear();
    SendToRoom("minipoker.minipoker_get_table_info");
    for (const char* path : kBetButtons) Bind(path, &MiniPokerController::BetsBtOnClick);
    Bind(kClose, &MiniPokerController::CloseButtonOnClick);
    // The faces before the first spin are random decoration; OnBet replaces them with the server's
    // cards.
    for (int i = 0; i < 5; ++i) {
        const std::string card = std::string(kCards) + "." + std::to_string(i);
        if (auto* sprite =
                Child(card) ? Child(card)->GetComponent<platform::ui::Sprite>() : nullptr)
            sprite->spriteName = "card_" + std::to_string(platform::Random::Range(0, kDeckSize));
        SetActive(card + ".0", false);
    }
    // Destroy(true) pushes this value, so it must be valid even when the panel closes without a
    // spin.
    mMoneyCurrentFinal = Config::__MONEY__;
    // The lever's rest position, read before a tween can move it; each pull is measured from here.
    if (GameObject* lever = Child(kLever)) positionOldSpin = lever->transform()->localPosition;
    // A spin cut off by an earlier close never reached the step that sets this again.
    canSpin = true;
    Bind(kLever, &MiniPokerController::SpinBtOnClick);
    Bind(kGuideButton, &MiniPokerController::GuideBtOnClick);
    Bind(kLogButton, &MiniPokerController::VemoBtOnClick);
}

void MiniPokerController::Update(float) {
    PollAnswers();
    if (IsPanelOpen()) logRows.Step();
}

void MiniPokerController::Destroy(bool update_money) {
    // The push comes before the stop because the stop can cancel the result step that would have
    // made it. With a balance of 15000 that includes a win of 5000, OnBet has pushed 10000;
    // closing before the result step pushes the 15000 here.
    if (update_money) PushBalance(mMoneyCurrentFinal);
    ResetAllRoutine();
    // The feed is stepped by Update and not by Steps(), so ResetAllRoutine does not reach it.
    logRows.Stop();
    DestroyScreen();
}

// Ends the card reveals, the result step and the count-ups together. canSpin stays as it is, so
// whoever goes on with a panel must set it, as Init does.
void MiniPokerController::ResetAllRoutine() {
    Steps().Stop();
}

int64_t MiniPokerController::JackpotOf(int bet) const {
    const auto found = jackPotDict.find(bet);
    return found != jackPotDict.end() ? found->second : 0;
}

void MiniPokerController::CountJackpot(int64_t from, int64_t to) {
    GameObject* label = Child(kJackpotLabel);
    if (label == nullptr) return;
    // Jackpots come from the server: a change past the long range counts to its end.
    int64_t change = 0;
    // The count takes a start and a difference: 8000 to 5000 gives -3000. From -1 to the largest
    // int64_t the difference would be one too large, so it is held at the maximum.
    if (__builtin_sub_overflow(to, from, &change))
        change =
            to > from ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    CountMoneyUpIn(Steps(), label->GetComponent<platform::ui::Label>(), from, change, kJackpotCount,
                   ".", false);
}

void MiniPokerController::OnGetTableInfo(const ParamObject& extParams) {
    const auto levels = extParams.GetParamArray("bets_arr");
    const auto first = levels ? levels->GetParamObject(0) : nullptr;
    // Only the first entry of "bets_arr" is used; an answer without it leaves the present table
    // untouched.
    if (!first) return;
    jackPotDict.clear();
    typeBet = first->GetInt("type");
    mBets = first->GetIntArray("bets");
    if (const auto jackpots = first->GetParamArray("arr_jackpot")) {
        // emplace keeps the first jackpot when a bet is listed twice.
        for (size_t i = 0; i < jackpots->Size(); ++i)
            if (const auto entry = jackpots->GetParamObject(i))
                jackPotDict.emplace(entry->GetInt("bet"), entry->GetLong("jackpot"));
    }
    // The first level is preselected. An empty list keeps the earlier bet and lights no button.
    if (!mBets->empty()) currentBet = mBets->front();
    // Levels past the third have no button; with fewer than three, the remaining buttons are left
    // alone.
    const int shown = std::min(static_cast<int>(mBets->size()), kLevels);
    for (int i = 0; i < shown; ++i) {
        const std::string button = kBetButtons[i];
        SetLabel(button, FormatMoney::Instance().formatShorter((*mBets)[static_cast<size_t>(i)]));
        SetActive(button + ".0", false);
        if ((*mBets)[static_cast<size_t>(i)] != currentBet) continue;
        SetActive(button + ".0", true);
        CountJackpot(0, JackpotOf(currentBet));
    }
}

// The close button does not wait for this answer, so nothing is left to do when it comes.
void MiniPokerController::OnLeaveRoom(const ParamObject&) {}

void MiniPokerController::OnJackpotLog(const ParamObject& extParams) {
    // A new log replaces one still being filled: the feed stops before the grid is emptied, so no
    // old row lands among the new ones.
    logRows.Stop();
    ClearGridChild(Child(kLogGrid));
    // The first row at once, the others a frame each (Update).
    logRows.Start(extParams.GetParamArray("jackpots"),
                  [this](const ParamObject& entry) { AddLogRow(entry); });
    logRows.Step();
    Fade(kLogBoard, 1);
}

void MiniPokerController::AddLogRow(const ParamObject& entry) {
    GameObject* grid = Child(kLogGrid);
    GameObject* rowTemplate = Child(kLogRow);
    if (grid == nullptr || rowTemplate == nullptr) return;
    GameObject* row = platform::Instantiate(*rowTemplate, grid->transform());
    if (row == nullptr) return;
    SetLabelOn(ChildOf(row, "0"), FormatMoney::Instance().formatDate(entry.GetLong("gen_date"),
                                                                     "yyyy-MM-dd hh:mm:ss"));
    SetLabelOn(ChildOf(row, "1"), entry.GetUtfString("fb_name"));
    SetLabelOn(ChildOf(row, "2"), Dotted(entry.GetInt("bet")));
    SetLabelOn(ChildOf(row, "3"), Dotted(entry.GetLong("money")));
    row->transform()->localScale = {1, 1, 1};
    // The copy is shown only after its labels are filled.
    row->SetActive(true);
    // Rows arrive over several frames, so the grid is laid out again after each one.
    if (auto* layout = grid->GetComponent<platform::ui::Grid>()) layout->Reposition();
}

void MiniPokerController::OnUpdateJackpot(const ParamObject& extParams) {
    // Read before the map is cleared; otherwise the label would count up from 0 at each push
    // instead of from the old jackpot.
    const int64_t old = JackpotOf(currentBet);
    jackPotDict.clear();
    if (const auto jackpots = extParams.GetParamArray("arr_jackpot")) {
        for (size_t i = 0; i < jackpots->Size(); ++i) {
            const auto entry = jackpots->GetParamObject(i);
            if (!entry) continue;
            jackPotDict.emplace(entry->GetInt("bet"), entry->GetLong("jackpot"));
            // The slot follows the position in the push, not the bet. An unreadable entry leaves
            // its slot's former value.
            if (i < kStoredJackpots && i < Config::__JACKPOT_MINIPOKER__.size())
                Config::__JACKPOT_MINIPOKER__[i] = entry->GetLong("jackpot");
        }
    }
    // A push can come before the table; the jackpots are kept, but there is no level to show yet.
    if (!mBets) return;
    const int shown = std::min(static_cast<int>(mBets->size()), kLevels);
    for (int i = 0; i < shown; ++i)
        if ((*mBets)[static_cast<size_t>(i)] == currentBet)
            CountJackpot(old, JackpotOf(currentBet));
}

void MiniPokerController::BetsBtOnClick(GameObject* go) {
    AudioManager::Instance().PlaySound("Button_Click");
    const std::string name = go ? go->name() : "";
    // Any name other than "bet_2" and "bet_3", and a missing object, stands for the first level.
    const size_t index = name == "bet_2" ? 1 : name == "bet_3" ? 2 : 0;
    if (mBets && index < mBets->size()) ChoiceBet((*mBets)[index]);
}

void MiniPokerController::ChoiceBet(int bet) {
    if (IsPanelOpen())
        for (const char* button : kBetButtons) SetActive(std::string(button) + ".0", false);
    // Taken before currentBet changes, so the label runs from the old level's jackpot to the new
    // one's. A spin already requested keeps the bet it was sent with.
    const int64_t old = JackpotOf(currentBet);
    if (!mBets) return;
    const int shown = std::min(static_cast<int>(mBets->size()), kLevels);
    for (int i = 0; i < shown; ++i) {
        if ((*mBets)[static_cast<size_t>(i)] != bet) continue;
        currentBet = bet;
        CountJackpot(old, JackpotOf(bet));
        SetActive(std::string(kBetButtons[i]) + ".0", true);
        return;
    }
}

void MiniPokerController::ClearGridChild(GameObject* grid) {
    if (grid != nullptr) platform::DestroyChildren(grid->transform());
}

void MiniPokerController::VemoBtOnClick(GameObject*) {
    if (!IsPanelOpen()) return;
    AudioManager::Instance().PlaySound("Button_Click");
    // Goes to no room, unlike the panel's other requests. The board opens only when OnJackpotLog
    // takes the answer.
    Connector::Instance().SendMessage("lobby.minipoker_jackpot_log", ParamObject(), std::nullopt,
                                      false);
}

void MiniPokerController::GuideBtOnClick(GameObject*) {
    if (!IsPanelOpen()) return;
    AudioManager::Instance().PlaySound("Button_Click");
    Fade(kGuideBoard, 1);
}

void MiniPokerController::CloseButtonOnClick(GameObject*) {
    AudioManager::Instance().PlaySound("Button_Click");
    // The leave request goes out while the room is still held, since closing the screen releases
    // it.
    LeaveRoom("minipoker.minipoker_leave_room");
    Destroy(true);
}
