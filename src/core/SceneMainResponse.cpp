// The hub's own response handler: the server-wide answers that belong to no one screen.
#include <algorithm>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/FormatMoney.h"
#include "core/ResourceManager.h"
#include "core/SceneMain.h"
#include "core/SystemDialogController.h"
#include "lobby/AdsController.h"
#include "lobby/NotifyServerController.h"
#include "minigames/MoneyWinMiniGameController.h"
#include "minigames/WheelSpinController.h"
#include "platform/net/ParamArray.h"
#include "platform/scene/GameObject.h"

using platform::net::ParamObject;

namespace {

// Passed to ShowSysDialog as its display time, so a refusal starts to fade after about 3 seconds
// of frame time.
constexpr float kRefusalSeconds = 3;
// Jackpot and big-win news pass twice through the banner, a speaker message once.
constexpr int kNewsPasses = 2;
constexpr int kSpeakerPasses = 1;

// Money amounts in the banner texts pass through here. An int amount, such as a bet, widens to
// int64_t on the way in, so one helper serves both widths.
std::string Fmt(int64_t money) {
    return FormatMoney::Instance().formatAddChar(money, ".");
}

// Shared by both jackpot answers, which differ only in the game name. Each colour code in the text
// is closed by its own "[-]", so a new coloured part needs its own pair or the colour runs on into
// the words after it. The square brackets around the nickname are literal text inside the coloured
// part.
void AnnounceJackpot(const ParamObject& extParams, const char* gameName) {
    const std::string text = "Xin Chúc mừng [00FFFDFF][" + extParams.GetUtfString("nick_name") +
                             "][-] đã [FF00EDFF]Vemo[-] Jackpot [ffff00ff]" +
                             Fmt(extParams.GetLong("money_win_jackpot")) + "[-] game [00ff00ff]" +
                             gameName + "[-] mức cược [ffff00ff]" + Fmt(extParams.GetInt("bet")) +
                             "[-]";
    NotifyServerController::addNotify(text, kNewsPasses);
}

// The first three elements set the three bet levels; more are ignored, fewer leave the
// other levels as they were, and an element that is not an object changes nothing.
void StoreJackpots(const ParamObject& extParams, std::vector<int64_t>& jackpots) {
    // An answer without the array returns early, and the stored jackpots stay as they were.
    const auto list = extParams.GetParamArray("arr_jackpot");
    if (!list) return;
    // The loop writes only to slots the vector already has and never grows it. With three slots, a
    // list of five sets indices 0 to 2, and a list of two leaves index 2 alone.
    const size_t count = std::min(list->Size(), jackpots.size());
    for (size_t i = 0; i < count; ++i)
        if (const auto element = list->GetParamObject(i)) jackpots[i] = element->GetLong("jackpot");
}

// Shows the server's own text. The toast has no queue, so this replaces a message still on show,
// and an empty "message" shows nothing.
void ShowRefusal(const ParamObject& extParams) {
    SystemDialogController::Instance().ShowSysDialog(extParams.GetUtfString("message"),
                                                     kRefusalSeconds);
}

// Takes int64_t because one answer reads the count with GetLong and the other with GetInt. A count
// of 3 gives "Lượt quay: 3".
std::string SpinsLeft(int64_t spins) {
    return "Lượt quay: " + std::to_string(spins);
}

}  // namespace

// The table is built on the first call and the same one is returned from then on. It both routes
// the answers and tells the poll which items to ask for, so a new answer needs a row here as well
// as its handler. A handler without a row is not reached through UpdateResponse.
const ResponseTable<SceneMain>& SceneMain::Answers() {
    static const ResponseTable<SceneMain> table{{
        {"slotmachine_win_jackpot", &SceneMain::OnSlotmachineWinJackpot},
        {"minipoker_win_jackpot", &SceneMain::OnMiniPokerWinJackpot},
        {"big_win_game", &SceneMain::OnBigWinGame},
        {"notify_all_server", &SceneMain::OnNotifyAllServer},
        {"speaker_all_server", &SceneMain::OnSpeakerAllServer},
        {"slotmachine_update_jackpot", &SceneMain::OnSlotmachineUpdateJackpot},
        {"minipoker_update_jackpot", &SceneMain::OnMiniPokerUpdateJackpot},
        {"baucua_finish_match", &SceneMain::OnBauCuaFinishMatch},
        {"get_wheel_spin_info", &SceneMain::OnWheelSpinInfo},
        {"spine_wheel_play", &SceneMain::OnSpineWheelPlay},
        {"show_interstitial", &SceneMain::OnShowInterstitial},
    }};
    return table;
}

// The return value is whatever the table's Dispatch reports for this command.
bool SceneMain::UpdateResponse(const std::string& extCmd, const ParamObject& extParams) {
    return Answers().Dispatch(*this, extCmd, extParams);
}

void SceneMain::OnSlotmachineWinJackpot(const ParamObject& extParams) {
    AnnounceJackpot(extParams, "Slotmachine");
}

void SceneMain::OnMiniPokerWinJackpot(const ParamObject& extParams) {
    AnnounceJackpot(extParams, "Mini Poker");
}

// Unlike the jackpot news, the game's name comes from the answer itself, and the amount is read as
// an int.
void SceneMain::OnBigWinGame(const ParamObject& extParams) {
    const std::string text = "Xin Chúc mừng [00FFFDFF][" + extParams.GetUtfString("nick_name") +
                             "][-] vừa chiến thắng game [00ff00ff]" +
                             extParams.GetUtfString("game") + "[-] [ffff00ff]" +
                             Fmt(extParams.GetInt("money")) + "[-]";
    NotifyServerController::addNotify(text, kNewsPasses);
}

// Taken so that it does not wait in the queue; nothing shows it.
void SceneMain::OnNotifyAllServer(const ParamObject&) {}

// On a refusal only the toast appears: the message does not reach the banner and the gold balance
// is left alone.
void SceneMain::OnSpeakerAllServer(const ParamObject& extParams) {
    if (!extParams.GetBool("success")) {
        ShowRefusal(extParams);
        return;
    }
    NotifyServerController::addNotify("[00FFFDFF][" + extParams.GetUtfString("nick_name") +
                                          "][-]: " + extParams.GetUtfString("message"),
                                      kSpeakerPasses);
    // "money" is the new balance as a whole, not the price of the message, because the call stores
    // the value it is given.
    UpdateMoneyCrossMultiGame(extParams.GetLong("money"));
}

// Only the stored values change here. Code that displays them has to read Config again.
void SceneMain::OnSlotmachineUpdateJackpot(const ParamObject& extParams) {
    StoreJackpots(extParams, Config::__JACKPOT_SLOTMACHINE__);
}

void SceneMain::OnMiniPokerUpdateJackpot(const ParamObject& extParams) {
    StoreJackpots(extParams, Config::__JACKPOT_MINIPOKER__);
}

// The answer carries two amounts: "money" replaces the stored balance, while "total_money_win"
// goes to the win window along with the result. The balance is stored before the window opens.
void SceneMain::OnBauCuaFinishMatch(const ParamObject& extParams) {
    UpdateMoneyCrossMultiGame(extParams.GetLong("money"));
    MoneyWinMiniGameController::Open(extParams.GetIntArray("result"),
                                     extParams.GetLong("total_money_win"));
}

// The item list goes into Config before Init runs, so anything Init builds can already read the
// new list. The spin count is written after Init.
void SceneMain::OnWheelSpinInfo(const ParamObject& extParams) {
    Config::__LIST_ITEM_WHEEL__ = extParams.GetIntArray("list_item");
    auto& wheel = WheelSpinController::Instance();
    wheel.Init();
    wheel.SetLbLuotQuay(SpinsLeft(extParams.GetLong("number_spin")));
}

// A refusal leaves the wheel and its spin count untouched. On success the item and the amount go
// to the wheel, and this handler stores no balance itself.
void SceneMain::OnSpineWheelPlay(const ParamObject& extParams) {
    if (!extParams.GetBool("success")) {
        ShowRefusal(extParams);
        return;
    }
    auto& wheel = WheelSpinController::Instance();
    wheel.SpinPlay(extParams.GetInt("item_id"), extParams.GetLong("money"));
    wheel.SetLbLuotQuay(SpinsLeft(extParams.GetInt("number_spin")));
}

// The answer's arrival is the whole signal, so its parameters are not read.
void SceneMain::OnShowInterstitial(const ParamObject&) {
    AdsController::Instance().ShowInterstitialAd();
}
