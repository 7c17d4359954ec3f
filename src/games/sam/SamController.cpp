/*
 * Runs the Sam table on top of SheddingTable, adding a declaration window before the first turn
 * and its own result texts. Server messages reach their handlers through the table in Answers. The
 * deal opens the window with its buttons and ring, a click only sends the choice, and the answer
 * to "finish_sam" closes the window and hands out the turn. Each finish handler records how the
 * hand ended before passing the message on, because the result methods read that state to choose
 * texts, labels and money.
 */
#include "games/sam/SamController.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "games/sam/SamRules.h"

using platform::GameObject;
using platform::net::ParamObject;

namespace {

// The label of a row follows its text: a row that reads as lost shows the lose label even
// when nothing was lost, one that reads as won the win label.
int64_t LabelAmount(bool won, int64_t change) {
    // A losing row with a change of 0 becomes -1 and a winning row cannot go below 0; -500 on a
    // losing row stays -500.
    return won ? std::max<int64_t>(change, 0) : std::min<int64_t>(change, -1);
}

}  // namespace

const ResponseTable<SamController>& SamController::Answers() {
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    static const ResponseTable<SamController> table{{
        {"deal_card", &SamController::DealAnswer},
        {"fight", &SamController::FightAnswer},
        {"skip", &SamController::OnSkip},
        {"new_round", &SamController::OnNewRound},
        {"fight_turn", &SamController::OnFightTurn},
        {"finish_match", &SamController::FinishMatchAnswer},
        {"finish_by_penalty_sam", &SamController::FinishPenaltyAnswer},
        {"finish_special", &SamController::FinishSpecialAnswer},
        {"finish_sam", &SamController::FinishSamAnswer},
        {"sam", &SamController::SamAnswer},
    }};
    return table;
}

void SamController::InitPositionConfig() {
    // The shared table is set up first, then the two buttons and the ring that only this game has.
    SheddingTable::InitPositionConfig();
    BindClick(kHuySamButton, [this](GameObject* go) { BtHuySamOnClick(go); });
    BindClick(kBaoSamButton, [this](GameObject* go) { BtBaoSamOnClick(go); });
    mSamRing.mCountdownTime = 0;
    mSamRing.mTimeWait = 15;
}

void SamController::ShowButtonSam(bool enable) {
    SetActive(kHuySamButton, enable);
    SetActive(kBaoSamButton, enable);
}

void SamController::BtBaoSamOnClick(GameObject*) {
    // 1 declares and 0 declines, the same meaning SamAnswer gives to "notify" when the server
    // reports a choice.
    SendSam(1);
}

void SamController::BtHuySamOnClick(GameObject*) {
    SendSam(0);
}

// The choice goes to the server, which alone answers it; the buttons go at once.
void SamController::SendSam(int notify) {
    ParamObject data;
    data.PutInt("notify", notify);
    SendToRoom("game.sam", data);
    // Hiding both buttons at once keeps a second click from sending another choice; the label on
    // the seat waits for the server's answer.
    ShowButtonSam(false);
}

// Ends the window for the whole table, ring included. One player's answer hides only the buttons,
// as the others may still be choosing.
void SamController::CloseSamWindow() {
    ShowButtonSam(false);
    mSamRing.Stop();
}

// The ring empties with the window; the server's clock ends it, so running out here only
// hides the ring.
void SamController::UpdateGame(float delta) {
    mSamRing.Update(delta);
}

void SamController::ResetMatch() {
    // Closed before the shared reset, so neither the buttons nor the ring carry over into the next
    // hand.
    CloseSamWindow();
    SheddingTable::ResetMatch();
}

void SamController::OnOwnSeatLeft() {
    SheddingTable::OnOwnSeatLeft();
    // Only the buttons go; the ring is left alone, since the window belongs to the table and not
    // to the seat that was left.
    ShowButtonSam(false);
}

bool SamController::NoMove() const {
    // The rules object is built afresh for each question from the current hand and the cards to
    // beat, so it cannot hold a stale hand.
    return SamRules(mCardsOnHand, mCardsFight).SuggestionPass(mCardsFight);
}

std::vector<int> SamController::Completion(const std::vector<int>& selected, int cardNew) const {
    return SamRules(mCardsOnHand, mCardsFight).SuggetsSelectedCard(selected, cardNew);
}

// No turn comes with the deal: the first one ends the declaration window.
void SamController::DealAnswer(const ParamObject& p) {
    TakeDeal(p);
    // The server sends milliseconds. The division is done in floating point, so 1500 gives 1.5 s
    // and not 1.
    mTimeWait = static_cast<float>(p.GetInt("time_wait_fight")) / 1000.0f;
    // Started with the hand's steps, and for watchers too; only seated players get the buttons.
    mSamRing.Start(static_cast<float>(p.GetInt("time_wait_sam")) / 1000.0f, MatchSteps());
    DealCard();
    if (IsSeated()) ShowButtonSam(true);
}

void SamController::FightAnswer(const ParamObject& p) {
    // The one-card warning needs both an accepted play and the server's flag, and is put up before
    // the play itself is handled.
    if (p.GetInt("can_fight") == 1 && p.GetBool("notify_one_card"))
        if (PlayerController* player = Seat(p.GetInt("player_fight")))
            player->SetVisibleLabel(true, "Báo 1 lá");
    OnFight(p);
}

void SamController::SamAnswer(const ParamObject& p) {
    const int seat = p.GetInt("seat");
    // Comes before the empty-seat return, so the own buttons go even when the seat has no view to
    // label.
    if (IsSeated() && seat == mMySeat) ShowButtonSam(false);
    PlayerController* player = Seat(seat);
    if (player == nullptr) return;
    // The first argument of the label tells the two choices apart: 0 for declaring, 1 for
    // declining. FinishSamAnswer uses the same numbers to take the labels off.
    if (p.GetInt("notify") != 0) {
        player->ShowNotifyLabel(0, true, "Báo Sâm", 0);
        AudioManager::Instance().PlaySound("half_time");
    } else {
        player->ShowNotifyLabel(1, true, "Bỏ Sâm", 0);
        AudioManager::Instance().PlaySound("fold");
    }
}

void SamController::FinishSamAnswer(const ParamObject& p) {
    const int turn = p.GetInt("fight_turn");
    SetFightTurn(turn, mTimeWait);
    const bool ownTurn = IsSeated() && turn == mMySeat;
    // Only the player whose turn it is gets clicks enabled and the play button; the others just
    // see the window close.
    if (ownTurn) mCanClickButton = true;
    CloseSamWindow();
    if (ownTurn) SetActive(kPlayButton, true);
    // An id that matches no seat sends each seated player through the second branch, so no
    // declarer is announced.
    const int declarer = p.GetInt("player_sam_id");
    for (int seat = 0; seat < SeatCount(); ++seat) {
        PlayerController* player = Seat(seat);
        if (player == nullptr) continue;
        if (seat == declarer) {
            // The declarer's label is put up again and then told to go, so it is seen even if the
            // earlier answer was missed; the other players only have theirs taken off.
            player->ShowNotifyLabel(0, true, "Báo Sâm", 0);
            player->ShowNotifyLabel(0, false, "Báo Sâm", 2);
        } else {
            player->ShowNotifyLabel(1, false, "Bỏ Sâm", 2);
        }
    }
}

void SamController::FinishMatchAnswer(const ParamObject& p) {
    mSamRing.Cancel();
    // Set together with the fields below before OnFinishMatch, because MatchResult, ShowSeatResult
    // and RowMoney depend on them.
    finish = Finish::Match;
    // A penalty key that is absent names no seat (not seat 0).
    const auto seatOf = [&p](const char* key) { return p.ContainsKey(key) ? p.GetInt(key) : -1; };
    // With -1 the comparisons in RowOfMatch match no seat; reading an absent key as 0 would put
    // the penalty on seat 0.
    penaltyNotifyOne = seatOf("penalty_notify_one");
    matchType = p.GetInt("match_type");
    penaltyFightTwo = seatOf("penalty_fight_two");
    OnFinishMatch(p);
}

void SamController::FinishPenaltyAnswer(const ParamObject& p) {
    mSamRing.Cancel();
    finish = Finish::Penalty;
    OnFinishMatch(p);
    ShowButtonSam(false);
}

void SamController::FinishSpecialAnswer(const ParamObject& p) {
    mSamRing.Cancel();
    finish = Finish::Special;
    OnFinishSpecial(p);
}

// Picks the text, sound and label type of one row. The order of the tests decides which reason
// wins when several fit.
SamController::MatchRow SamController::RowOfMatch(const ParamObject& entry) const {
    const int64_t m = entry.GetLong("money_change");
    const size_t n = entry.GetIntArray("card_remains").size();
    const int seat = entry.GetInt("seat");
    // A player still holding the whole hand has played nothing and gets type 0; anyone else gets
    // 2.
    const int started = n == kWholeHand ? 0 : 2;
    // In a hand with a non-zero match type a change of 0 counts as lost, while the ordinary hand
    // below counts it as won.
    if (matchType != 0)
        return m >= 1 ? MatchRow{"Thắng Sâm", "ToiTrang", started, true}
                      : MatchRow{"Thua Sâm", "Mom", started, false};
    if (m >= 0) return {"Thắng", "Thang", started, true};
    // Tested before the two penalties, so a seat that played no card gets this text even if it is
    // also named in one of them.
    if (n == kWholeHand) return {"Thua Cóng", "Mom", 0, false};
    if (seat == penaltyNotifyOne) return {"Đền Làng", "Mom", 3, false};
    if (seat == penaltyFightTwo) return {"Thối 2 cuối", "Mom", 4, false};
    // The plain loss tells how many cards were left: three remaining ids put the number 3 in the
    // text.
    return {" còn " + std::to_string(n) + " lá", "lose", 2, false};
}

// Rows of "finish_match" (penalties on every row, the 3 of spades never counted) and of the
// Sâm penalty (no penalties).
SheddingTable::SeatResult SamController::MatchResult(const ParamObject& entry) const {
    // The penalty finish returns before RowOfMatch, whose match type and penalty seats are set
    // only by "finish_match".
    if (finish == Finish::Penalty)
        return entry.GetLong("money_change") < 1 ? SeatResult{"Phạt Sâm", "Mom", false}
                                                 : SeatResult{"Thắng Sâm", "ToiTrang", false};
    MatchRow row = RowOfMatch(entry);
    return {row.text + PenaltyText(entry, false), row.sound, false};
}

SheddingTable::SeatResult SamController::SpecialResult(const ParamObject& entry,
                                                       int finishType) const {
    if (entry.GetLong("money_change") < 1) return {"Thua Trắng", "Mom"};
    static constexpr const char* kHands[] = {"",       " Sảnh Rồng", " Tứ Quý",
                                             " 5 Đôi", " 3 Sám",     " Đồng Hoa"};
    // Types 1 to 5 index the names, so 3 adds the third one after the empty entry. Any other type
    // keeps the bare winning text and stays inside the array.
    const bool named = finishType >= 1 && finishType <= 5;
    return {std::string("Thắng lớn") + (named ? kHands[finishType] : ""), "ToiTrang", false};
}

void SamController::ShowSeatResult(PlayerController& player, const ParamObject& entry) const {
    const int64_t m = entry.GetLong("money_change");
    if (finish == Finish::Penalty) {
        // The label's number is 0 for the winner and 1 for the loser, with the same limit of 1 as
        // MatchResult, so text and label agree.
        if (m >= 1)
            player.ShowResultLabelPenaltySam("Thắng Sâm", 0);
        else
            player.ShowResultLabelPenaltySam("Phạt Sâm", 1);
        return;
    }
    const MatchRow row = RowOfMatch(entry);
    // The win or loss comes from the row and not from the sign of the money, so a losing row with
    // no change still gets the lose label.
    player.ShowResultLabelSam(matchType, row.typeLost, true, LabelAmount(row.won, m));
}

void SamController::ShowSpecialSeatResult(PlayerController& player, int finishType,
                                          const ParamObject& entry) const {
    const int64_t m = entry.GetLong("money_change");
    player.ShowResultLabelSpecialSam(finishType, true, LabelAmount(m >= 1, m));
}

void SamController::HideSeatResult(PlayerController& player) const {
    // The second argument turns the label off; the type of -1 and amount of 0 are only fillers
    // here.
    player.ShowResultLabelTLDL(-1, false, 0);
}

int64_t SamController::RowMoney(const ParamObject& entry) const {
    // A special finish reads the change from its own key; the other two finishes share
    // "money_change".
    return entry.GetLong(finish == Finish::Special ? "money_change_in_table" : "money_change");
}
