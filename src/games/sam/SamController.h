#pragma once

#include <string>
#include <vector>

#include "core/ResponseTable.h"
#include "games/shedding/SheddingTable.h"

// The Sâm table: the shedding table with hands of ten, a window after every deal in which
// each seated player declares Sâm or declines it, the one-card notice, Sâm's hand rules for
// the hints, and its own three match ends (the ordinary one, the Sâm penalty, the instant
// win). What a declaration wins or costs is the server's to decide; the table shows it.
class SamController : public TableScreen<SamController, SheddingTable> {
  public:
    static constexpr int kWholeHand = 10;
    static constexpr const char* kHuySamButton = "0.6.3";
    static constexpr const char* kBaoSamButton = "0.6.4";
    static constexpr const char* kSamRing = "0.10";
    static constexpr const char* kSamRingFill = "0.10.0";

    // The declaration window's ring (seconds left, whole length): hidden when the window
    // runs out and when the match's steps stop.
    RingCountdown mSamRing{*this, kSamRing, kSamRingFill};

    static const ResponseTable<SamController>& Answers();

    void ShowButtonSam(bool enable);
    void BtBaoSamOnClick(platform::GameObject* go);
    void BtHuySamOnClick(platform::GameObject* go);

  protected:
    void InitPositionConfig() override;
    void UpdateGame(float delta) override;
    void ResetMatch() override;
    void OnOwnSeatLeft() override;
    bool NoMove() const override;
    std::vector<int> Completion(const std::vector<int>& selected, int cardNew) const override;

    SeatResult MatchResult(const platform::net::ParamObject& entry) const override;
    SeatResult SpecialResult(const platform::net::ParamObject& entry,
                             int finishType) const override;
    void ShowSeatResult(PlayerController& player,
                        const platform::net::ParamObject& entry) const override;
    void ShowSpecialSeatResult(PlayerController& player, int finishType,
                               const platform::net::ParamObject& entry) const override;
    void HideSeatResult(PlayerController& player) const override;
    int Place(const platform::net::ParamObject&) const override { return 0; }
    int64_t RowMoney(const platform::net::ParamObject& entry) const override;

  private:
    friend class CreateInstance<SamController>;
    // Its "new_player" names the seat under "player_seat".
    SamController()
        : TableScreen("SamController", 2, kWholeHand,
                      RoomRules{.newPlayerSeatKey = "player_seat"}) {}

    // Which of the three ends is being shown, and what "finish_match" says beside its rows.
    enum class Finish { Match, Penalty, Special };
    struct MatchRow {
        std::string text;
        const char* sound;
        int typeLost;
        bool won;
    };
    MatchRow RowOfMatch(const platform::net::ParamObject& entry) const;
    void SendSam(int notify);
    void CloseSamWindow();

    void DealAnswer(const platform::net::ParamObject& p);
    void FightAnswer(const platform::net::ParamObject& p);
    void FinishMatchAnswer(const platform::net::ParamObject& p);
    void FinishPenaltyAnswer(const platform::net::ParamObject& p);
    void FinishSpecialAnswer(const platform::net::ParamObject& p);
    void FinishSamAnswer(const platform::net::ParamObject& p);
    void SamAnswer(const platform::net::ParamObject& p);

    Finish finish = Finish::Match;
    int matchType = 0;
    int penaltyNotifyOne = -1;
    int penaltyFightTwo = -1;
};
