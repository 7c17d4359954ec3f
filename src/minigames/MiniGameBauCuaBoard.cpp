// The Bầu Cua board: the chips that choose the stake, the symbol buttons that bet it, the
// faces revealed under the bowl, the pulse of the symbols that came up and their marks.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/Config.h"
#include "core/SystemDialogController.h"
#include "minigames/MiniGameBauCuaController.h"
#include "platform/scene/Random.h"
#include "platform/scene/Transform.h"
#include "platform/ui/tween/TweenScale.h"

using platform::GameObject;

namespace {

constexpr float kToastSeconds = 3;
constexpr float kPulseDelay = 1;
// One leg of the ping-pong: a symbol grows for 0.15 s and shrinks for 0.15 s, 0.3 s for a whole
// pulse.
constexpr float kPulseHalf = 0.15f;
constexpr float kPulseScale = 1.1f;
// Child positions of the two marks under a symbol button; they happen to equal the multiples they
// stand for.
constexpr int kMarkX2 = 2;
constexpr int kMarkX3 = 3;

// The number an object is named by; -1 for a name that is none.
int NameNumber(const GameObject* go) {
    if (go == nullptr) return -1;
    const std::string& name = go->name();
    int value = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    // The whole name has to be a number: "500" gives 500, while "500x", an empty name or one too
    // large for an int gives -1.
    return error == std::errc() && end == name.data() + name.size() ? value : -1;
}

float RandomTurn() {
    constexpr int kFullTurn = 360;
    return static_cast<float>(platform::Random::Range(0, kFullTurn));
}

}  // namespace

// The position in this array is the symbol's id, so the order must stay the same as in Counter.
// Without a behaviour all entries are null, and callers check each button before using it.
std::array<GameObject*, MiniGameBauCuaController::MAX_ITEM>
MiniGameBauCuaController::SymbolButtons() const {
    if (!bauCuaBehaviour) return {};
    const BauCuaBehaviour& b = *bauCuaBehaviour;
    return {b.btNai.Get(), b.btBau.Get(), b.btGa.Get(), b.btCa.Get(), b.btCua.Get(), b.btTom.Get()};
}

// Null for an id outside the symbols, which also guards callers that go on to index SymbolButtons
// with the same id.
int* MiniGameBauCuaController::Counter(int id) {
    int* counters[MAX_ITEM] = {&xNai, &xBau, &xGa, &xCa, &xCua, &xTom};
    return IsBauCuaSymbol(id) ? counters[id] : nullptr;
}

// The stake is the chip's name, which OnGetTableInfo writes from the server's units; renaming
// chips for any other purpose would change what is bet.
void MiniGameBauCuaController::ButtonBetOnClick(GameObject* go) {
    if (go == nullptr) return;
    // A chip named by no amount stakes nothing, and the server refuses a bet of 0.
    moneyChoiceBet = std::max(NameNumber(go), 0);
    GameObject* chips = bauCuaBehaviour ? bauCuaBehaviour->listBtBet.Get() : nullptr;
    // Child 0 of a chip is its selection mark; it is switched on where the name matches the
    // clicked chip and off on the others.
    for (int i = 0; i < ChildCount(chips); ++i) {
        GameObject* chip = NthChild(chips, i);
        if (GameObject* mark = NthChild(chip, 0)) mark->SetActive(chip->name() == go->name());
    }
}

// Sends the bet only. Balance and labels change when OnBet handles the answer, so a refused bet
// has nothing to take back.
void MiniGameBauCuaController::BetBauCuaOnClick(GameObject* go) {
    const int symbol = NameNumber(go);
    if (!IsBauCuaSymbol(symbol)) return;
    auto& audio = AudioManager::Instance();
    if (mGameState != STATE_BET) {
        SystemDialogController::Instance().ShowSysDialog("Vui lòng chờ ván chơi tiếp theo!",
                                                         kToastSeconds);
        audio.PlaySound("Button_Click");
        return;
    }
    // A stake equal to the whole balance is still a bet.
    if (Config::__MONEY__ < moneyChoiceBet) {
        SystemDialogController::Instance().ShowSysDialog("Bạn không đủ tiền để đặt cược!",
                                                         kToastSeconds);
        audio.PlaySound("to");
        return;
    }
    // The server takes one amount per symbol: a stake of 500 on symbol 2 goes out as 0, 0, 500, 0,
    // 0, 0.
    std::vector<int64_t> bets(MAX_ITEM, 0);
    bets[static_cast<size_t>(symbol)] = moneyChoiceBet;
    platform::net::ParamObject params;
    params.PutLongArray("bets", std::move(bets));
    SendToRoom("baucua.baucua_bet", params);
    audio.PlaySound("to");
}

// Reads mDice1 to mDice3, so callers must set them first. It fills the dice, turns them at random
// and plays the reveal, then starts the pulses and marks after a delay.
void MiniGameBauCuaController::ShowResult() {
    if (!bauCuaBehaviour) return;
    const BauCuaBehaviour& b = *bauCuaBehaviour;
    const auto showFace = [&b](const platform::Ref<platform::ui::Texture>& dice, int id) {
        if (!dice) return;
        // A face the server gives outside the six symbols is not shown at all.
        GameObject* face = NthChild(b.listTextureItems.Get(), IsBauCuaSymbol(id) ? id : -1);
        auto* picture = face ? face->GetComponent<platform::ui::Texture>() : nullptr;
        if (picture) dice->CopyPictureFrom(*picture);
        dice->gameObject()->SetActive(picture != nullptr);
    };
    showFace(b.textureDice1, mDice1);
    showFace(b.textureDice2, mDice2);
    showFace(b.textureDice3, mDice3);
    if (b.parentTextureDice)
        b.parentTextureDice->transform()->localEulerAngles = {0, 0, RandomTurn()};
    for (const auto* dice : {&b.textureDice1, &b.textureDice2, &b.textureDice3})
        if (*dice) (*dice)->transform()->localEulerAngles = {0, 0, RandomTurn()};
    // Tells ResetMatch that there is a result to clear before the next match.
    addScalePulse = true;
    if (b.animXocDia) b.animXocDia->Play("BauCuaMoBat");
    AudioManager::Instance().PlaySound("xocdia_open_disk");
    // The counts must start from zero here, since the delayed calls below add one for each die and
    // ShowX2X3 reads the sums.
    xNai = xBau = xGa = xCa = xCua = xTom = 0;
    // By the time this runs the panel may be closed; SymbolButtons then gives nulls and the calls
    // below do nothing.
    Delay(kPulseDelay, [this] {
        AddScalePulseCuaDat(mDice1);
        AddScalePulseCuaDat(mDice2);
        AddScalePulseCuaDat(mDice3);
        ShowX2X3();
    });
}

// Called once per die, so a symbol on two dice comes here twice: its counter reaches 2, while the
// button keeps a single tween that is set up again with the same values.
void MiniGameBauCuaController::AddScalePulseCuaDat(int id) {
    int* counter = Counter(id);
    GameObject* button = counter ? SymbolButtons()[static_cast<size_t>(id)] : nullptr;
    if (button == nullptr) return;
    auto* tween = button->GetComponent<platform::ui::TweenScale>();
    if (tween == nullptr) tween = button->AddComponent<platform::ui::TweenScale>();
    ++*counter;
    tween->from = {1, 1, 1};
    tween->to = {kPulseScale, kPulseScale, kPulseScale};
    tween->duration = kPulseHalf;
    tween->style = platform::ui::TweenStyle::PingPong;
    tween->PlayForward();
}

// Needs the counters of all three dice. With dice 3, 3 and 5, symbol 3 has count 2 and gets the x2
// mark, while symbol 5 has count 1 and gets none.
void MiniGameBauCuaController::ShowX2X3() {
    const auto buttons = SymbolButtons();
    for (int id = 0; id < MAX_ITEM; ++id) {
        const int count = *Counter(id);
        GameObject* button = buttons[static_cast<size_t>(id)];
        if (count == 3) {
            if (GameObject* mark = NthChild(button, kMarkX3)) mark->SetActive(true);
        } else if (count == 2) {
            if (GameObject* mark = NthChild(button, kMarkX2)) mark->SetActive(true);
        }
    }
}

// Undoes what the reveal put on the buttons: counters, pulses and marks.
void MiniGameBauCuaController::RemoveScalePulseCuaDat() {
    xNai = xBau = xGa = xCa = xCua = xTom = 0;
    for (GameObject* button : SymbolButtons()) {
        if (button == nullptr) continue;
        // The ping-pong has no end of its own and may stand at any size between 1 and 1.1, so the
        // tween is removed first and the scale then put back by hand.
        platform::ui::RemoveTweens<platform::ui::TweenScale>(button);
        button->transform()->localScale = {1, 1, 1};
        for (int mark : {kMarkX2, kMarkX3})
            if (GameObject* child = NthChild(button, mark)) child->SetActive(false);
    }
}
