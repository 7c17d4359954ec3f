// The lobby's phone-card services: the exchange of balance for a phone card, and the
// buttons of the top-up and transfer boards, which have controllers of their own.
#include "core/Config.h"
#include "lobby/ChuyenKhoanController.h"
#include "lobby/LobbyController.h"
#include "lobby/LobbyShared.h"
#include "lobby/RechargeCardController.h"

using platform::GameObject;
using platform::net::ParamObject;
using namespace lobby;

namespace {

// The exchange board's carrier index by list item, and value index by list item.
int CarrierIndexOf(const std::string& name, int keep) {
    // The name is that of the tapped list item and must match exactly, spelling and case included.
    // An unknown name returns keep, so the earlier choice stands.
    if (name == "mobi") return 0;
    if (name == "vina") return 1;
    if (name == "vitettel") return 2;
    return keep;
}

// Values count from 1, not 0, because the card id is built from this index: "100K" gives 3, which
// GetCardValue turns back into 100000.
int ValueIndexOf(const std::string& name, int keep) {
    if (name == "20K") return 1;
    if (name == "50K") return 2;
    if (name == "100K") return 3;
    if (name == "200K") return 4;
    if (name == "500K") return 5;
    return keep;
}

}  // namespace

int64_t LobbyController::GetCardValue(int index) {
    switch (index) {
        case 1:
            return 20000;
        case 2:
            return 50000;
        case 3:
            return 100000;
        case 4:
            return 200000;
        case 5:
            return 500000;
        default:
            return 0;
    }
}

std::string LobbyController::GetCardStringIndex(int index) {
    switch (index) {
        case 0:
            return "Mobifone";
        case 1:
            return "Vinaphone";
        case 2:
            return "Viettel";
        default:
            return {};
    }
}

// The fee is looked up by cardId, but the carrier and value texts come from the two indexes, so
// callers must bring the id in line with the indexes first.
void LobbyController::ShowCardChoice() {
    const auto fee = Config::__GIFT_INFO__.find(cardId);
    if (fee == Config::__GIFT_INFO__.end()) return;
    SetLabel(kCardCarrierLabel, GetCardStringIndex(cardIndex));
    SetLabel(kCardValueLabel, Money(GetCardValue(cardValueIndex)));
    SetLabel(kCardFee, Money(fee->second));
}

void LobbyController::MuaTheOnClick(GameObject*) {
    // Each opening starts from Viettel at 20,000, and the id has to agree with the indexes: 1 + 5
    // * 2 = 11. Init sets the same three values.
    cardIndex = 2;
    cardValueIndex = 1;
    cardId = 11;
    // Without an offer for the first choice the board stays closed.
    if (!Config::__GIFT_INFO__.contains(cardId)) return;
    CloseCardLists();
    ShowCardChoice();
    EnableBoard(kCardClose, true);
}

void LobbyController::CloseCardLists() {
    SetActive(kCardCarrierList, false);
    SetActive(kCardValueList, false);
}

void LobbyController::ChonNhaMangOnClick(GameObject*) {
    if (GameObject* list = Child(kCardCarrierList)) list->SetActive(!list->activeSelf());
}

void LobbyController::ChonMenhGiaOnClick(GameObject*) {
    if (GameObject* list = Child(kCardValueList)) list->SetActive(!list->activeSelf());
}

void LobbyController::SelectNhaMangOnClick(GameObject* go) {
    if (go) cardIndex = CarrierIndexOf(go->name(), cardIndex);
    // Each carrier owns a block of five ids: 1 to 5, 6 to 10 and 11 to 15. Vinaphone (1) with 100K
    // (3) gives 3 + 5 * 1 = 8. SelectMenhGiaOnClick must use the same formula.
    cardId = cardValueIndex + 5 * cardIndex;
    ShowCardChoice();
    SetActive(kCardCarrierList, false);
}

void LobbyController::SelectMenhGiaOnClick(GameObject* go) {
    if (go) cardValueIndex = ValueIndexOf(go->name(), cardValueIndex);
    cardId = cardValueIndex + 5 * cardIndex;
    ShowCardChoice();
    SetActive(kCardValueList, false);
}

// Only the id is sent. No balance is touched here; OnExchangeGift applies the new one from the
// server's answer and lifts the mask.
void LobbyController::OkMuaTheOnClick(GameObject*) {
    ParamObject data;
    data.PutInt("id", cardId);
    SendToZone("lobby.exchange_gift", data);
    CloseCardLists();
    // The mask also keeps a second tap from sending the exchange again.
    ShowMask(true);
}

// Does nothing if the board or its controller is absent. OnCardController binds this handler only
// while the top-up service is open.
void LobbyController::BtNapTheOnClick(GameObject*) {
    if (GameObject* board = Child(kTopUpBoard))
        if (auto* topUp = board->GetComponent<RechargeCardController>()) topUp->OpenBoard();
}

void LobbyController::BtChuyenKhoanOnClick(GameObject*) {
    if (GameObject* board = Child(kTransferBoard))
        if (auto* transfer = board->GetComponent<ChuyenKhoanController>()) transfer->OpenBoard();
}
