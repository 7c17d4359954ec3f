// The Poker table's answers and the flow of one hand: the table information and a hand
// joined midway, the seat with its stake, the deal and the blinds, every turn and bet, the
// betting rounds and the board.
#include <algorithm>
#include <string>

#include "core/AudioManager.h"
#include "core/Config.h"
#include "core/TaiXiuSessionSummary.h"
#include "games/poker/PokerController.h"
#include "platform/net/ParamArray.h"
#include "platform/scene/Random.h"
#include "table/SeatEntries.h"

using platform::net::ParamObject;

namespace {

void Sound(const char* name) {
    AudioManager::Instance().PlaySound(name);
}

// A betting voice: the boy's or the girl's, drawn each time.
void Voice(const std::string& word) {
    Sound((word + (platform::Random::Range(0, 2) == 0 ? "_boy" : "_girl")).c_str());
}

// The first ids of a card list, at most count of them.
std::vector<int> FirstIds(const std::vector<int32_t>& ids, size_t count) {
    return {ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(std::min(ids.size(), count))};
}

}  // namespace

// The answers in the order the table checks them; the shared steps stand where Poker takes
// a command as every table does.
const ResponseTable<PokerController>& PokerController::Answers() {
    static const ResponseTable<PokerController> table{{
        {"table_info", &PokerController::TableInfoAnswer},
        {"get_table_info", &PokerController::TableInfoAnswer},
        {"choose_seat", &PokerController::ChooseSeatAnswer},
        {"player_seat", &PokerController::OnPlayerSeat},
        {"new_player", &PokerController::OnNewPlayer},
        {"player_leave", &PokerController::OnPlayerLeave},
        {"ready", &PokerController::OnReady},
        {"update_host", &PokerController::OnUpdateHost},
        {"new_match", &PokerController::NewMatchAnswer},
        {"reset_match", &PokerController::ResetMatchAnswer},
        {"deal_card", &PokerController::DealCardAnswer},
        {"player_role", &PokerController::PlayerRoleAnswer},
        {"player_bet", &PokerController::PlayerBetAnswer},
        {"bet_turn", &PokerController::BetTurnAnswer},
        {"not_leave_room", &PokerController::OnNotLeaveRoom},
        {"request_leave", &PokerController::OnRequestLeave},
        {"new_round", &PokerController::NewRoundAnswer},
        {"update_money", &PokerController::OnUpdateMoney},
        {"update_state", &PokerController::UpdateStateAnswer},
        {"new_level", &PokerController::OnNothing},
        {"card_hint", &PokerController::CardHintAnswer},
        {"open_card", &PokerController::OpenCardAnswer},
        {"finish_by_fold", &PokerController::FinishByFoldAnswer},
        {"finish_match", &PokerController::FinishMatchAnswer},
        {"get_user_statistic", &PokerController::OnUserStatistic},
        {"chat", &PokerController::OnChat},
        {"minigame_taixiu_finish_match", &PokerController::TaiXiuFinishMatchAnswer},
        {"get_list_invite", &PokerController::OnListInvite},
    }};
    return table;
}

// ---- Entering and seats ----

void PokerController::TableInfoAnswer(const ParamObject& p) {
    mTableFee = p.GetInt("table_fee");
    OnTableInfo(p);
}

// Every seat comes dimmed until its hand lights it; the own seat shows the stake it brought.
void PokerController::OnSeatCreated(int, PlayerController& player, SeatEntry entry,
                                    const ParamObject& p) {
    if (entry == SeatEntry::OwnSeat) player.SetMoney(p.GetLong("money_join"));
    player.SetHightLight(false);
}

// A hand joined midway: the board, the total, the turn and each seat's state and bet; the
// own hole cards are not known.
void PokerController::RestoreMatch(const ParamObject& match) {
    betRound = match.GetInt("bet_round");
    currentTotalBet = match.GetLong("total_bet");
    if (currentTotalBet >= 1) {
        Sound("to");
        ShowTotalPot(currentTotalBet);
    }
    // The board has five views: ids beyond them are dropped.
    const std::vector<int> board = FirstIds(match.GetIntArray("community_cards"), kCommunityCards);
    if (!board.empty()) {
        Sound("open_card");
        for (size_t i = 0; i < board.size(); ++i)
            OpenCards(CommunityCard(static_cast<int>(i)), board[i]);
    }
    const int fightTurn = match.GetInt("fight_turn");
    if (fightTurn >= 0) SetFightTurn(fightTurn, mTimeWait);
    const auto states = match.GetParamArray("list_player_state");
    if (!states) return;
    for (size_t i : LastEntryOfEachSeat(*states, MAX_PLAYER)) {
        const auto entry = states->GetParamObject(i);
        const int seat = entry->GetInt("seat");
        PlayerController* player = Seat(seat);
        if (player == nullptr) continue;
        switch (entry->GetInt("play_state")) {
            case static_cast<int>(PokerPlayState::AllIn):
                player->SetHightLight(true);
                player->ShowPokerLabelTop("allin");
                DealBacks(seat);
                break;
            case static_cast<int>(PokerPlayState::Fold):
                player->ShowPokerLabelTop("fold");
                player->SetHightLight(false);
                break;
            case static_cast<int>(PokerPlayState::Playing):
                player->SetHightLight(true);
                DealBacks(seat);
                break;
            default:
                break;
        }
        const int64_t bet = entry->GetLong("bet_money");
        if (bet >= 1) ShowSeatPot(seat, bet);
    }
}

// The seat asked for is allowed: it is taken with the stake, the smaller of the balance
// and the table's maximum.
void PokerController::ChooseSeatAnswer(const ParamObject& p) {
    if (p.GetInt("can_seat") != 1 || !IsSeat(mMySeat)) {
        OnChooseSeat(p);
        return;
    }
    ParamObject data;
    data.PutInt("seat", mMySeat);
    data.PutInt("money_join", MoneyJoin(p.GetLong("total_money"), p.GetLong("money_join_max")));
    SendToRoom("game.player_seat", data);
}

void PokerController::OnPlayerLeft(int seat) {
    for (int k = 0; k < kHoleCards; ++k)
        if (CardController* card = HoleCard(seat, k)) card->SetVisible(false);
}

void PokerController::OnOwnSeatLeft() {
    HideAllPlayButton();
    ShowCheckButtonControll(-1);
    iPlaying = false;
    mOwnTurnRow = PokerButtonRow::None;
}

// ---- One hand ----

void PokerController::NewMatchAnswer(const ParamObject& p) {
    mOwnTurnRow = PokerButtonRow::None;
    OnNewMatch(p);
    if (IsSeated()) iPlaying = true;
}

void PokerController::ResetMatchAnswer(const ParamObject& p) {
    mOwnTurnRow = PokerButtonRow::None;
    OnResetMatch(p);
}

// The own hole cards are kept for the deal that "player_role" starts; ids beyond the two
// hole cards are dropped.
void PokerController::DealCardAnswer(const ParamObject& p) {
    Sound("ChiaBai1");
    StopStartCountdown();
    StopDealSteps();
    ResetCardDepth();
    if (ScreenObject() == nullptr) return;
    SetActive(kStartButton, false);
    mCardsOnHand.clear();
    const std::vector<int32_t> cards = p.GetIntArray("cards");
    if (IsSeated()) mCardsOnHand = FirstIds(cards, kHoleCards);
    for (int i = 0; i < kCommunityCards; ++i)
        if (CardController* card = CommunityCard(i)) card->SetVisible(false);
}

void PokerController::PlayerRoleAnswer(const ParamObject& p) {
    StopStartCountdown();
    dealerID = p.GetInt("dealer_id");
    smallBlindID = p.GetInt("small_id");
    bigBlindID = p.GetInt("big_id");
    if (PlayerController* small = Seat(smallBlindID)) small->ShowPokerLabelTop("smallblind");
    if (PlayerController* big = Seat(bigBlindID)) big->ShowPokerLabelTop("bigblind");
    smallBlindBetMoney = p.GetInt("small_bet_money");
    smallBlindTotalMoney = p.GetLong("small_player_total_money");
    bigBlindBetMoney = p.GetLong("big_bet_money");
    bigBlindTotalMoney = p.GetLong("big_player_total_money");
    DealCard();
    mTimeWait = static_cast<float>(p.GetInt("bet_time") / 1000.0);
    SetIconDealer(dealerID);
    CreateSmallAndBigBlindCoin();
}

// One player's bet, with the bettor's pot and stack.
void PokerController::PlayerBetAnswer(const ParamObject& p) {
    const int seat = p.GetInt("player_bet");
    PlayerController* player = Seat(seat);
    if (player == nullptr) return;
    if (p.GetLong("bet_money") >= 1) {
        ShowSeatPot(seat, p.GetLong("player_total_bet_money"));
        player->SetMoney(p.GetLong("player_bet_money"));
        // Kept as the table has it: any stack at 0, whoever bet, hides the own bar.
        if (p.GetLong("player_bet_money") <= 0) {
            HideAllPlayButton();
            ShowCheckButtonControll(-1);
        }
    }
    if (p.ContainsKey("is_ante_bet") && p.GetBool("is_ante_bet")) {
        player->ShowPokerLabelTop("ante");
        return;
    }
    // The stack shown is "player_bet_money", while "player_total_money" tells the all-in:
    // the two keys are read as the table has always read them.
    const bool allIn = p.GetLong("player_total_money") == 0;
    const int choice = p.GetInt("bet_choice");
    switch (choice) {
        case POKER_CHECK:
            player->ShowPokerLabelTop("check");
            Sound("check");
            break;
        case POKER_CALL:
        case POKER_RAISE: {
            const char* word = allIn ? "allin" : choice == POKER_CALL ? "call" : "raise";
            player->ShowPokerLabelTop(word);
            Voice(word);
            break;
        }
        case POKER_FOLD:
            player->ShowPokerLabelTop("fold");
            player->SetHightLight(false);
            Voice("fold");
            break;
        default:
            break;
    }
    SetFightTurn(seat, 0);
    if (!IsSeated() || seat != mMySeat) return;
    const bool refused = choice < POKER_CHECK || choice > POKER_RAISE;
    if (!refused) {
        mOwnTurnRow = PokerButtonRow::None;
        return;
    }
    // No bet was made: the turn is still the player's, so its buttons come back.
    if (mOwnTurnRow != PokerButtonRow::None) {
        ShowCheckButtonControll(-1);
        ShowPlayRow(mOwnTurnRow);
    }
}

// A seat is to act: at the own turn the pre-selection plays or the buttons show.
void PokerController::BetTurnAnswer(const ParamObject& p) {
    Sound("on_turn");
    if (ScreenObject() == nullptr) return;
    const int seat = p.GetInt("bet_turn");
    mRaiseMin = p.GetLong("raise_min");
    mRaiseMax = p.GetLong("raise_max");
    mMoneyCall = p.GetLong("money_for_call");
    EnableRaiseBoard(false);
    SetFightTurn(seat, mTimeWait);
    PlayerController* acting = Seat(seat);
    if (acting) acting->ShowPokerLabelTop("");
    mOwnTurnRow = PokerButtonRow::None;
    if (IsSeated() && seat == mMySeat) {
        HideAllPlayButton();
        ShowCheckButtonControll(-1);
        const auto option = static_cast<PokerBetOption>(p.GetInt("bet_option"));
        const PokerTurnPlay play = DecideBetTurn(static_cast<PokerAutoAction>(idAutoButtonSelect),
                                                 option, mMoneyCall, mTableFee);
        if (play.betChoice != 0) {
            PlayerBetMoney(play.betChoice, 0);
            if (play.preselectRowBack) ShowCheckButtonControll(1);
        } else {
            ShowPlayRow(play.row);
        }
        // What a refused bet brings back: the row the option offers.
        mOwnTurnRow = DecideBetTurn(PokerAutoAction::None, option, mMoneyCall, mTableFee).row;
        return;
    }
    PlayerController* own = IsSeated() ? Seat(mMySeat) : nullptr;
    if (own && iPlaying && own->isHightLightPoker) {
        HideAllPlayButton();
        ShowCheckButtonControll(1);
    }
}

// A betting round: its community cards open and the round's bets go to the total pot.
void PokerController::NewRoundAnswer(const ParamObject& p) {
    if (ScreenObject() == nullptr) return;
    betRound = p.GetInt("bet_round");
    const std::vector<int32_t> cards = p.GetIntArray("cards");
    // A round short of its ids opens only the ones it has.
    const auto open = [&](int first, size_t count) {
        const std::vector<int> ids = FirstIds(cards, count);
        for (size_t i = 0; i < ids.size(); ++i)
            OpenCards(CommunityCard(first + static_cast<int>(i)), ids[i]);
    };
    switch (betRound) {
        case static_cast<int>(PokerBetRound::River):
            open(4, 1);
            break;
        case static_cast<int>(PokerBetRound::Turn):
            open(3, 1);
            break;
        case static_cast<int>(PokerBetRound::Flop):
            open(0, 3);
            break;
        default:
            break;
    }
    ControllCheckButtons(-1);
    HideAllPlayButton();
    mOwnTurnRow = PokerButtonRow::None;
    SweepPotsToTotal(p.GetLong("total_bet"));
}

void PokerController::UpdateStateAnswer(const ParamObject& p) {
    const auto states = p.GetParamArray("update_player_state");
    if (!states) return;
    for (size_t i : LastEntryOfEachSeat(*states, MAX_PLAYER))
        if (PlayerController* player = Seat(states->GetParamObject(i)->GetInt("seat")))
            player->SetMoney(states->GetParamObject(i)->GetLong("money"));
}

// The next step of the board: the flop when it is not open, else the turn, else the river.
void PokerController::OpenCardAnswer(const ParamObject& p) {
    Sound("open_card");
    const std::vector<int32_t> cards = p.GetIntArray("cards");
    CardController* flopLast = CommunityCard(2);
    CardController* turn = CommunityCard(3);
    CardController* river = CommunityCard(4);
    if (flopLast == nullptr || turn == nullptr || river == nullptr) return;
    if (!flopLast->IsActivite()) {
        for (int i = 0; i < kCommunityCards; ++i)
            if (CardController* card = CommunityCard(i)) {
                card->SetCard52();
                card->SetVisible(false);
            }
        const std::vector<int> flop = FirstIds(cards, 3);
        for (size_t i = 0; i < flop.size(); ++i)
            OpenCards(CommunityCard(static_cast<int>(i)), flop[i]);
        return;
    }
    if (cards.empty()) return;
    if (turn->IsActivite()) {
        if (!river->IsActivite()) OpenCards(river, cards[0]);
        return;
    }
    river->SetCard52();
    river->SetVisible(false);
    OpenCards(turn, cards[0]);
}

bool PokerController::TaiXiuFinishMatchAnswer(const ParamObject& p) {
    // The seats show table stakes, not balances: only the balance changes.
    return TaiXiuSessionSummary::Handle(p, ScreenObject() != nullptr, [] {});
}
