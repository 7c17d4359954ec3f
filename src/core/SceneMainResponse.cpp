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

constexpr float kRefusalSeconds = 3;
// Jackpot and big-win news pass twice through the banner, a speaker message once.
constexpr int kNewsPasses = 2;
constexpr int kSpeakerPasses = 1;

std::string Fmt(int64_t money) {
    return FormatMoney::Instance().formatAddChar(money, ".");
}

void OnWinJackpot(const ParamObject& extParams, const char* gameName) {
    const std::string text = "Xin Chúc mừng [00FFFDFF][" + extParams.GetUtfString("nick_name") +
                             "][-] đã [FF00EDFF]Vemo[-] Jackpot [ffff00ff]" +
                             Fmt(extParams.GetLong("money_win_jackpot")) + "[-] game [00ff00ff]" +
                             gameName + "[-] mức cược [ffff00ff]" + Fmt(extParams.GetInt("bet")) +
                             "[-]";
    NotifyServerController::addNotify(text, kNewsPasses);
}

void OnBigWin(const ParamObject& extParams) {
    const std::string text = "Xin Chúc mừng [00FFFDFF][" + extParams.GetUtfString("nick_name") +
                             "][-] vừa chiến thắng game [00ff00ff]" +
                             extParams.GetUtfString("game") + "[-] [ffff00ff]" +
                             Fmt(extParams.GetInt("money")) + "[-]";
    NotifyServerController::addNotify(text, kNewsPasses);
}

void OnSpeaker(SceneMain& hub, const ParamObject& extParams) {
    if (!extParams.GetBool("success")) {
        SystemDialogController::Instance().ShowSysDialog(extParams.GetUtfString("message"),
                                                         kRefusalSeconds);
        return;
    }
    NotifyServerController::addNotify("[00FFFDFF][" + extParams.GetUtfString("nick_name") +
                                          "][-]: " + extParams.GetUtfString("message"),
                                      kSpeakerPasses);
    hub.UpdateMoneyCrossMultiGame(extParams.GetLong("money"));
}

// The first three elements set the three bet levels; more are ignored, fewer leave the
// other levels as they were, and an element that is not an object changes nothing.
void StoreJackpots(const ParamObject& extParams, std::vector<int64_t>& jackpots) {
    const auto list = extParams.GetParamArray("arr_jackpot");
    if (!list) return;
    const size_t count = std::min(list->Size(), jackpots.size());
    for (size_t i = 0; i < count; ++i)
        if (const auto element = list->GetParamObject(i)) jackpots[i] = element->GetLong("jackpot");
}

void OnBauCuaFinish(SceneMain& hub, const ParamObject& extParams) {
    hub.UpdateMoneyCrossMultiGame(extParams.GetLong("money"));
    const int64_t won = extParams.GetLong("total_money_win");
    if (won <= 0) return;
    platform::GameObject* popup =
        InstantiateOnUIPanel(MiniGameTemplatePath("BauCua", "BauCuaPanelWinMoney"));
    auto* show = popup ? popup->GetComponent<MoneyWinMiniGameController>() : nullptr;
    if (show == nullptr) return;
    // A face the server left out is -1, which shows no picture: the win is still counted.
    const std::vector<int> result = extParams.GetIntArray("result");
    const auto face = [&](size_t i) { return i < result.size() ? result[i] : -1; };
    show->ShowResult(face(0), face(1), face(2), won);
}

std::string SpinsLeft(int64_t spins) {
    return "Lượt quay: " + std::to_string(spins);
}

void OnWheelSpinInfo(const ParamObject& extParams) {
    Config::__LIST_ITEM_WHEEL__ = extParams.GetIntArray("list_item");
    auto& wheel = WheelSpinController::Instance();
    wheel.Init();
    wheel.SetLbLuotQuay(SpinsLeft(extParams.GetLong("number_spin")));
}

void OnWheelPlay(const ParamObject& extParams) {
    if (!extParams.GetBool("success")) {
        SystemDialogController::Instance().ShowSysDialog(extParams.GetUtfString("message"),
                                                         kRefusalSeconds);
        return;
    }
    auto& wheel = WheelSpinController::Instance();
    wheel.SpinPlay(extParams.GetInt("item_id"), extParams.GetLong("money"));
    wheel.SetLbLuotQuay(SpinsLeft(extParams.GetInt("number_spin")));
}

}  // namespace

const ResponseFilter& SceneMain::HubCommands() {
    static const ResponseFilter commands{
        "slotmachine_win_jackpot",  "minipoker_win_jackpot", "big_win_game",
        "notify_all_server",        "speaker_all_server",    "slotmachine_update_jackpot",
        "minipoker_update_jackpot", "baucua_finish_match",   "get_wheel_spin_info",
        "spine_wheel_play",         "show_interstitial",
    };
    return commands;
}

bool SceneMain::UpdateResponse(const std::string& extCmd, const ParamObject& extParams) {
    if (extCmd == "slotmachine_win_jackpot") {
        OnWinJackpot(extParams, "Slotmachine");
    } else if (extCmd == "minipoker_win_jackpot") {
        OnWinJackpot(extParams, "Mini Poker");
    } else if (extCmd == "big_win_game") {
        OnBigWin(extParams);
    } else if (extCmd == "notify_all_server") {
        // Taken so that it does not wait in the queue; nothing shows it.
    } else if (extCmd == "speaker_all_server") {
        OnSpeaker(*this, extParams);
    } else if (extCmd == "slotmachine_update_jackpot") {
        StoreJackpots(extParams, Config::__JACKPOT_SLOTMACHINE__);
    } else if (extCmd == "minipoker_update_jackpot") {
        StoreJackpots(extParams, Config::__JACKPOT_MINIPOKER__);
    } else if (extCmd == "baucua_finish_match") {
        OnBauCuaFinish(*this, extParams);
    } else if (extCmd == "get_wheel_spin_info") {
        OnWheelSpinInfo(extParams);
    } else if (extCmd == "spine_wheel_play") {
        OnWheelPlay(extParams);
    } else if (extCmd == "show_interstitial") {
        AdsController::Instance().ShowInterstitialAd();
    } else {
        return false;
    }
    return true;
}
