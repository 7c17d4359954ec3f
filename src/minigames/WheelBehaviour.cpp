/*
 * Fills the wheel panel's labels and passes its button presses on. A spin press only sends a
 * request; the turn starts when SpinPlay is called with a sector and a balance, which go on to
 * wheelRotation. Closing goes through WheelSpinController, which removes the panel.
 */
#include "minigames/WheelBehaviour.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/Config.h"
#include "core/Connector.h"
#include "core/FormatMoney.h"
#include "minigames/WheelSpinController.h"
#include "platform/net/ParamObject.h"

void WheelBehaviour::SetInfoWheel() {
    const std::vector<int>& prizes = Config::__LIST_ITEM_WHEEL__;
    // The shorter list sets the count: with 8 labels and 6 prizes, labels 0 to 5 are written.
    const size_t count = std::min(listItemLb.size(), prizes.size());
    for (size_t k = 0; k < count; ++k)
        if (listItemLb[k]) listItemLb[k]->SetText(FormatMoney::Instance().formatShorter(prizes[k]));
}

void WheelBehaviour::SpinWheel() {
    Connector::Instance().SendMessage("lobby.spine_wheel_play", platform::net::ParamObject{},
                                      std::nullopt, false);
    AudioManager::Instance().PlaySound("Button_Click");
}

void WheelBehaviour::CloseSpinWheel() {
    AudioManager::Instance().PlaySound("Button_Click");
    // The lobby's wheel tile asks for the wheel only while the flag is clear.
    Config::__TURN_ON_MINI_VQMM__ = false;
    WheelSpinController::Instance().Destroy();
}

void WheelBehaviour::SpinPlay(int id, int64_t money) {
    if (wheelRotation) wheelRotation->Spin(id, money);
}

void WheelBehaviour::SetLbLuotQuay(const std::string& value) {
    if (lbLuotQuay) lbLuotQuay->SetText(value);
}
