#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/CreateInstance.h"
#include "core/ResponseTable.h"
#include "core/RowFeed.h"
#include "core/ScreenController.h"
#include "platform/net/ParamObject.h"
#include "platform/net/RoomHandle.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/ui/Slider.h"
#include "table/ChatInputExtension.h"
#include "table/PlayerController.h"
#include "table/ProfilePopup.h"
#include "table/ResultBoard.h"
#include "table/TableClocks.h"

// What every table screen shares: the room, the own seat and the seat mapping, the host,
// the seat widgets, the turn timer and the start countdown, the boards, and the answers of
// the table room (one answer table each game's own answers fall back to). A game's table
// derives from it (through TableScreen), states its room rules in its Layout and adds its
// own answers and hooks.
class TableController : public ScreenBase {
  public:
    // Where the tables' rooms differ in the shared answers.
    struct RoomRules {
        // Where the own seat's widget stands once seated: the shedding tables' corner spot
        // (mMyPosition), or its display slot 0, anchor 0's place, round which the betting
        // tables lay the own cards.
        enum class OwnSpot { Corner, Slot };

        // The key of "new_player" that carries the newcomer's seat.
        const char* newPlayerSeatKey = "seat_player";
        // Whether a newcomer, a host change and the own leave to the lobby play
        // "update_host".
        bool seatSounds = true;
        // The key of "table_info"'s "player_info" that carries the own avatar address.
        const char* avatarKey = "avatar_img";
        OwnSpot ownSpot = OwnSpot::Corner;
    };
    // The betting tables' rules (Poker, Ba Cây); Xóc Đĩa's differ again.
    static constexpr RoomRules kBettingRoom{"player_seat", true, "avatar_img",
                                            RoomRules::OwnSpot::Slot};
    // Which answer a seat widget was made from.
    enum class SeatEntry { TableInfo, OwnSeat, NewPlayer };

    // Children of the shared table template.
    static constexpr const char* kSettingButton = "0.0";
    static constexpr const char* kBackButton = "0.1";
    static constexpr const char* kTitle = "0.2";
    static constexpr const char* kGameName = "0.3";
    static constexpr const char* kStartButton = "0.4";
    static constexpr const char* kCardLayer = "0.5";
    static constexpr const char* kPassButton = "0.6.0";
    static constexpr const char* kPlayButton = "0.6.1";
    static constexpr const char* kNoMoveHint = "0.6.2";
    static constexpr const char* kCountdown = "0.8";
    static constexpr const char* kCountdownLabel = "0.8.0.0";
    static constexpr const char* kRuleButton = "0.9";
    static constexpr const char* kChatButton = "1.0";
    static constexpr const char* kChatBadge = "1.0.0";
    static constexpr const char* kChatBadgeLabel = "1.0.0.0";
    static constexpr const char* kChatPanel = "1.1";
    static constexpr const char* kChatBox = "1.1.0";
    static constexpr const char* kChatLog = "1.1.1";
    // More chat items than this queued at once are a flood; up to this many keep their
    // turn among the game's answers.
    static constexpr size_t kChatFlood = 2;
    static constexpr const char* kChatClose = "1.1.4";
    static constexpr const char* kAnchorGroups = "2";
    static constexpr const char* kSeatTemplate = "3";
    static constexpr const char* kResultBoard = ResultBoard::kBoard;
    static constexpr const char* kResultBoardBehaviour = ResultBoard::kBehaviour;
    static constexpr const char* kResultGrid = ResultBoard::kGrid;
    static constexpr const char* kResultRowTemplate = ResultBoard::kRowTemplate;
    static constexpr const char* kSettingBoard = "4.1";
    static constexpr const char* kProfileBoard = ProfilePopup::kBoard;
    static constexpr const char* kRuleBoard = "4.3";
    static constexpr const char* kRulePages = "4.3.0";
    static constexpr const char* kInviteBoard = "4.4";
    static constexpr const char* kInviteGrid = "4.4.0.0";
    static constexpr const char* kInviteRowTemplate = "4.4.0.1";

    static constexpr float kMoneyChangeTime = 3.5f;
    static constexpr float kResultBoardDelay = 3.5f;

    // (seat - calculateSeat + seats) % seats: the screen slot of a seat.
    static int DisplaySlot(int seat, int calculateSeat, int seats);

    std::optional<platform::net::RoomHandle> mRoom;
    int mMySeat = -1;
    int mCalculateSeat = 0;
    int mHostID = -1;
    std::vector<platform::Ref<PlayerController>> mPlayerController;
    std::vector<platform::Vector3> mUserPos;
    platform::Vector3 mMyPosition{-510, -245, 0};
    float mTimeWait = 15;
    // The turn slider on the seat to act, and the countdown to the next match on 0.8.
    TurnTimer mTurnTimer;
    ::StartCountdown mStartCountdown{*this, kCountdown, kCountdownLabel};
    bool mCanClickButton = true;
    int mChatCountMessage = 0;
    platform::Ref<ChatInputExtension> mChatInputExtension;

    int SeatCount() const { return seatCount; }
    bool IsSeat(int seat) const { return seat >= 0 && seat < seatCount; }
    int DisplayPosition(int seat) const { return DisplaySlot(seat, mCalculateSeat, seatCount); }
    // The widget of a seat, or null for an empty seat or a number that is no seat.
    PlayerController* Seat(int seat) const;
    // Seated once the server allowed the seat ("player_seat"): a tapped seat whose answer
    // is pending is only recorded in mMySeat.
    bool IsSeated() const { return seatTaken && IsSeat(mMySeat); }
    const RoomRules& Rules() const { return rules; }
    // Where the own widget stands once seated.
    platform::Vector3 OwnWidgetPosition() const;
    // The position of a display slot as the template lays its anchor out; (0, 0, 0) for a
    // slot the table lacks.
    platform::Vector3 SlotPosition(int slot) const;

    void Init(const platform::net::RoomHandle& room);
    void Update(float delta);
    void Destroy();
    void OnScreenClosing() override;
    bool UpdateResponse(const std::string& extCmd, const platform::net::ParamObject& extParams);
    // The shared answers of the table room.
    static const ResponseTable<TableController>& RoomAnswers();

    void CreatePlayer(int seat, const std::string& nickName, const std::string& avatar,
                      int64_t money, const std::string& userName, int state = 0);
    void UpdateHostID(int host_id);
    void ResetSeat();
    // TurnTimer: the slider of the seat to act runs for time seconds.
    void SetFightTurn(int seat, float time);
    // The countdown to the next match, in whole seconds on 0.8.
    void StartCountdown(float seconds) { mStartCountdown.Start(seconds); }
    void StopStartCountdown() { mStartCountdown.Stop(); }
    float CountdownSeconds() const { return countdownSeconds; }

    // A row of the end-of-match board.
    struct ResultRow {
        int seat = -1;
        std::string money;
        std::string result;
        // The entry's place in the result list (1-based); 0: the row's own place here.
        size_t place = 0;
    };
    // Fills the end-of-match board (rows only for seats with a widget, numbered by their
    // place in the list), opens it after 3.5 s and closes it 3.5 s later.
    void ShowResultBoard(const std::vector<ResultRow>& rows);

    // The steps of the match being played: a new match, a reset and a new deal stop them,
    // each leaving what it would have left (its final state); Destroy drops them.
    StepScope& MatchSteps() { return matchSteps; }
    // A new match or a reset: the match's steps stop.
    void StopMatchSteps() { matchSteps.Stop(); }
    // A new deal: the match's steps stop, and so do the last match's result board steps,
    // so the board never stays over the new match (an open one closes).
    void StopDealSteps();

    // Buttons.
    void BtSeatOnClick(platform::GameObject* go);
    void BtBackOnClick(platform::GameObject* go);
    void BtStartOnClick(platform::GameObject* go);
    void BtChatOnClick(platform::GameObject* go);
    void BtCloseChatOnClick(platform::GameObject* go);
    void BtSettingOnClick(platform::GameObject* go);
    void BtRuleOnClick(platform::GameObject* go);
    void InviteUser(platform::GameObject* go);

    // The seat anchor of a seat, in this game's anchor group.
    platform::GameObject* Anchor(int seat) const;

  protected:
    struct Layout {
        int seats = 4;
        // Child of kAnchorGroups holding this game's anchors, named by seat.
        int anchorGroup = 0;
        // Child of kRulePages with this game's rules.
        int rulesPage = 1;
        float countdownSeconds = 15;
        RoomRules room{};
    };
    TableController(std::string name, Layout layout);

    void SendToRoom(const std::string& cmd, const platform::net::ParamObject& data = {});

    // The poll's commands: the room's answers and the game's own.
    virtual const ResponseFilter& AnswerFilter() const { return RoomAnswers().Filter(); }
    // The game's own answers, asked first: none for a command the game does not list, so
    // the room's answer takes it; a game's answer that declines leaves it queued.
    virtual std::optional<bool> GameAnswer(const std::string&, const platform::net::ParamObject&) {
        return std::nullopt;
    }
    // Hooks of the game's table.
    virtual void InitPositionConfig();
    virtual void ResetMatch() {}
    virtual void RestoreMatch(const platform::net::ParamObject&) {}
    virtual void OnPlayerLeft(int) {}
    // After the own seat was cleared (mMySeat -1), before a return to the lobby.
    virtual void OnOwnSeatLeft() {}
    virtual void OnSeatsTurned() {}
    // After a seat widget was made, with the entry it was made from: the list entry of
    // "table_info", the "player_seat" answer for the own seat, or the "new_player" answer.
    virtual void OnSeatCreated(int, PlayerController&, SeatEntry,
                               const platform::net::ParamObject&) {}
    // Once a frame after the turn timer and the start countdown.
    virtual void UpdateGame(float) {}

    // The shared answers, in the order the tables check them: steps a game's own answer
    // table may name, wrap or leave out (a game's entry for the command wins).
    void OnTableInfo(const platform::net::ParamObject& p);
    void OnChooseSeat(const platform::net::ParamObject& p);
    void OnPlayerSeat(const platform::net::ParamObject& p);
    void OnNewPlayer(const platform::net::ParamObject& p);
    void OnPlayerLeave(const platform::net::ParamObject& p);
    void OnReady(const platform::net::ParamObject& p);
    void OnUpdateHost(const platform::net::ParamObject& p);
    void OnNewMatch(const platform::net::ParamObject& p);
    void OnResetMatch(const platform::net::ParamObject& p);
    void OnNotLeaveRoom(const platform::net::ParamObject& p);
    void OnRequestLeave(const platform::net::ParamObject& p);
    void OnUpdateMoney(const platform::net::ParamObject& p);
    void OnNothing(const platform::net::ParamObject& p);
    void OnUserStatistic(const platform::net::ParamObject& p);
    void OnChat(const platform::net::ParamObject& p);
    bool OnTaiXiuFinishMatch(const platform::net::ParamObject& p);
    void OnListInvite(const platform::net::ParamObject& p);

  private:
    // A flood of chat lines and emotions is taken at once, so that it never holds the
    // game's answers back.
    void TakeChatFlood();
    void FadeIn(std::string_view board);

    // Adds one row of the invitation list a frame: a long list never stalls a frame.
    void AddInviteRow(const platform::net::ParamObject& entry);

    StepScope matchSteps;
    // The result board's open and close: they outlive the new match, which often comes
    // while the board is open, and end with the next deal.
    StepScope resultSteps;
    RowFeed inviteRows;
    bool seatTaken = false;
    int seatCount;
    int anchorGroup;
    int rulesPage;
    float countdownSeconds;
    RoomRules rules;
};

// A game's single-instance table: TableController (or a base over it) on the instance's
// screen object. A game with answers of its own gives them as T::Answers(): the poll's
// filter and the dispatch both come from that one list and the room's.
template <class T, class Base = TableController>
class TableScreen : public CreateInstance<T>, public Base {
  protected:
    template <class... Args>
    explicit TableScreen(Args&&... args) : Base(std::forward<Args>(args)...) {}

    platform::GameObject* ScreenObject() const override { return this->m_ScreenObject.Get(); }

    const ResponseFilter& AnswerFilter() const override {
        if constexpr (requires { T::Answers(); }) {
            static const ResponseFilter filter = ResponseFilter::Union(
                T::Answers().Filter(), TableController::RoomAnswers().Filter());
            return filter;
        } else {
            return TableController::RoomAnswers().Filter();
        }
    }
    std::optional<bool> GameAnswer(const std::string& cmd,
                                   const platform::net::ParamObject& p) override {
        if constexpr (requires { T::Answers(); })
            return T::Answers().TryDispatch(static_cast<T&>(*this), cmd, p);
        else
            return std::nullopt;
    }

  private:
    void SetScreen(platform::GameObject* screen) override {
        this->m_ScreenObject = screen;
        this->m_Transf = screen ? screen->transform() : nullptr;
    }
};
