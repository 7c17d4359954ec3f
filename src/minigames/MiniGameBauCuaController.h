#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ResponseTable.h"
#include "minigames/BauCuaBehaviour.h"
#include "minigames/MiniGamePanel.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"
#include "platform/net/RoomHandle.h"
#include "platform/scene/Object.h"

// The wire codes of the six symbols: the position in "bets" and "total_bets", the value
// in "items" and "result", the child index of its area and face, the button's name.
enum BauCuaSymbol { Nai = 0, Bau = 1, Ga = 2, Ca = 3, Cua = 4, Tom = 5 };

constexpr bool IsBauCuaSymbol(int id) {
    return id >= Nai && id <= Tom;
}

enum BAU_CUA_GAME_STATE { STATE_BET = 0, STATE_FINISH = 1 };

// The Bầu Cua panel: matches that the server runs for the whole room, bets on the six
// symbols while the clock runs, the three faces under the bowl, the x2/x3 marks, and the
// win popup. Every delayed step runs with the panel and ends with it.
class MiniGameBauCuaController : public MiniGamePanel<MiniGameBauCuaController> {
  public:
    static constexpr int MAX_ITEM = 6;

    platform::Ref<BauCuaBehaviour> bauCuaBehaviour;
    std::shared_ptr<const platform::net::ParamArray> mHistory;
    std::array<int, 5> unitBets{10, 1000, 5000, 10000, 50000};
    float time_remain = 0;
    float time_finish = 0;
    int xNai = 0, xBau = 0, xGa = 0, xCa = 0, xCua = 0, xTom = 0;
    int mDice1 = 0, mDice2 = 0, mDice3 = 0;
    bool addScalePulse = false;
    int moneyChoiceBet = 0;
    BAU_CUA_GAME_STATE mGameState = STATE_FINISH;

    static const ResponseTable<MiniGameBauCuaController>& Answers();
    // Children by index; null past the end (and for no parent).
    static int ChildCount(const platform::GameObject* parent);
    static platform::GameObject* NthChild(const platform::GameObject* parent, int index);

    // After the menu joined the game's room: builds the panel and asks for the table.
    void Init(const platform::net::RoomHandle& room);
    // One answer a frame while the panel is open, then the two clocks.
    void Update(float delta);
    // Closes the panel without a leave request (the hub closing every mini game).
    void Destroy();

    void CloseButtonOnClick(platform::GameObject* go);
    void ButtonRuleOnClick(platform::GameObject* go);
    void ResetMatch();

    // The board.
    void ButtonBetOnClick(platform::GameObject* go);
    void BetBauCuaOnClick(platform::GameObject* go);
    void ShowResult();
    void AddScalePulseCuaDat(int id);
    void ShowX2X3();
    void RemoveScalePulseCuaDat();

  private:
    friend class CreateInstance<MiniGameBauCuaController>;
    MiniGameBauCuaController();

    void OnGetTableInfo(const platform::net::ParamObject& extParams);
    void OnNewMatch(const platform::net::ParamObject& extParams);
    void OnResultMatch(const platform::net::ParamObject& extParams);
    void OnFinishMatch(const platform::net::ParamObject& extParams);
    void OnBet(const platform::net::ParamObject& extParams);
    void OnUpdateMatch(const platform::net::ParamObject& extParams);
    void OnLeaveRoom(const platform::net::ParamObject& extParams);

    // The six symbol buttons in symbol order; null where the template lacks one.
    std::array<platform::GameObject*, MAX_ITEM> SymbolButtons() const;
    int* Counter(int id);
    // Child 0 (own bet) or 1 (total) of every area, from an array of the server's.
    void ShowBetLabels(int child, const std::vector<int64_t>& amounts) const;
    void ShowHistory(const platform::net::ParamObject& extParams);
    void ShowClocks() const;
};
