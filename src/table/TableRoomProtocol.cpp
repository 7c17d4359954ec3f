// The answers of the table room that every table game takes the same way.
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/Config.h"
#include "core/FadeAlpha.h"
#include "core/FormatMoney.h"
#include "core/GameID.h"
#include "core/SceneMain.h"
#include "core/SystemDialogController.h"
#include "core/TaiXiuSessionSummary.h"
#include "platform/net/ParamArray.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Transform.h"
#include "platform/ui/EventListener.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Markup.h"
#include "table/SeatEntries.h"
#include "table/TableController.h"

using platform::GameObject;
using platform::net::ParamObject;

namespace {

void Toast(const std::string& text) {
    SystemDialogController::Instance().ShowSysDialog(text, 3);
}

void Sound(const char* name) {
    AudioManager::Instance().PlaySound(name);
}

}  // namespace

// Maps each room command to its handler. The list also supplies the filter for Update's poll, so a
// command has to stand here, or in the game's own table, to be taken from the queue. Both names
// for the table information share one handler, which covers the answer to the request sent by
// Init.
const ResponseTable<TableController>& TableController::RoomAnswers() {
    static const ResponseTable<TableController> table{{
        {"table_info", &TableController::OnTableInfo},
        {"get_table_info", &TableController::OnTableInfo},
        {"choose_seat", &TableController::OnChooseSeat},
        {"player_seat", &TableController::OnPlayerSeat},
        {"new_player", &TableController::OnNewPlayer},
        {"player_leave", &TableController::OnPlayerLeave},
        {"ready", &TableController::OnReady},
        {"update_host", &TableController::OnUpdateHost},
        {"new_match", &TableController::OnNewMatch},
        {"reset_match", &TableController::OnResetMatch},
        {"not_leave_room", &TableController::OnNotLeaveRoom},
        {"request_leave", &TableController::OnRequestLeave},
        {"update_money", &TableController::OnUpdateMoney},
        {"update_state", &TableController::OnNothing},
        {"new_level", &TableController::OnNothing},
        {"get_user_statistic", &TableController::OnUserStatistic},
        {"chat", &TableController::OnChat},
        {"minigame_taixiu_finish_match", &TableController::OnTaiXiuFinishMatch},
        {"get_list_invite", &TableController::OnListInvite},
    }};
    return table;
}

// The game's own entry for a command is final, a decline included: only a command the game
// does not list falls back to the room's answer.
bool TableController::UpdateResponse(const std::string& extCmd, const ParamObject& extParams) {
    // The condition tests whether the game gave an answer at all, not whether that answer was
    // true: a false inside the optional is returned as it is and does not reach the room's table.
    if (const std::optional<bool> game = GameAnswer(extCmd, extParams)) return *game;
    return RoomAnswers().Dispatch(*this, extCmd, extParams);
}

// Builds the state of a table just joined, in an order that counts: widgets, then the own account
// values, then the host mark, and the running match last.
void TableController::OnTableInfo(const ParamObject& p) {
    Sound("JoinRoom");
    // A later entry of a seat replaces the earlier one's widget: only the last entry of
    // each seat is made, in list order.
    if (const auto players = p.GetParamArray("list_players"))
        for (size_t i : LastEntryOfEachSeat(*players, SeatCount())) {
            const auto player = players->GetParamObject(i);
            const int seat = player->GetInt("seat");
            CreatePlayer(seat, player->GetUtfString("nick"), player->GetUtfString("avatar"),
                         player->GetLong("money"), player->GetUtfString("user_id"),
                         player->GetInt("state"));
            // Asked anew because CreatePlayer may have left the seat empty.
            if (PlayerController* made = Seat(seat))
                OnSeatCreated(seat, *made, SeatEntry::TableInfo, *player);
        }
    if (const auto info = p.GetParamObject("player_info")) {
        // OnPlayerSeat later makes the own widget from these Config values, as its answer is read
        // for the money but not for the avatar.
        Config::__AVATAR_LINK__ = info->GetUtfString(Rules().avatarKey);
        Config::__MONEY__ = info->GetLong("money");
    }
    UpdateHostID(p.GetInt("host_id"));
    SetLabel(kTitle, "Bàn " + std::to_string(Config::__TABLE_INDEX__) + " - " +
                         FormatMoney::Instance().formatShorter(p.GetInt("table_fee")));
    SetLabel(kGameName, GameID::GetGameName(Config::__GAME_ID__));
    // Comes last so that a game restoring its match finds the seat widgets and the host already in
    // place.
    if (p.GetBool("is_playing"))
        if (const auto match = p.GetParamObject("match_info")) RestoreMatch(*match);
}

// A refusal ends a pending choice; a seat the server already gave is not dropped by a
// stray answer.
void TableController::OnChooseSeat(const ParamObject& p) {
    // The first of two confirmations. The seat stays pending after it, and seatTaken is set only
    // by the answer to the request sent here.
    if (p.GetInt("can_seat") == 1 && IsSeat(mMySeat)) {
        ParamObject data;
        data.PutInt("seat", mMySeat);
        SendToRoom("game.player_seat", data);
        return;
    }
    if (!IsSeated()) mMySeat = -1;
    Toast(p.GetUtfString("des"));
}

void TableController::OnPlayerSeat(const ParamObject& p) {
    const int seat = p.GetInt("seat");
    // A refusal and a number that is no seat both end a pending choice, but text is shown only for
    // a refusal with reason 1.
    if (p.GetInt("can_seat") != 1 || !IsSeat(seat)) {
        if (!IsSeated()) mMySeat = -1;
        if (p.GetInt("can_seat") != 1 && p.GetInt("reason") == 1) Toast(p.GetUtfString("des"));
        return;
    }
    Sound("startgame");
    // Setting both makes the own seat the origin of the display. With own seat 3 of 4, seat 3 goes
    // to slot 0 and seat 0 to slot 1.
    mMySeat = mCalculateSeat = seat;
    // Must precede CreatePlayer, which asks IsSeated() to decide on the name plate's place and on
    // connecting the emotion button to the room.
    seatTaken = true;
    Config::__MONEY__ = p.GetLong("total_money");
    CreatePlayer(seat, Config::__NICK_NAME__, Config::__AVATAR_LINK__, Config::__MONEY__,
                 Config::__USER_NAME__);
    if (PlayerController* made = Seat(seat)) OnSeatCreated(seat, *made, SeatEntry::OwnSeat, p);
    UpdateHostID(p.GetInt("host_id"));
    // Comes after the widget is made, so that it turns together with the other seats.
    ResetSeat();
}

void TableController::OnNewPlayer(const ParamObject& p) {
    const int seat = p.GetInt(Rules().newPlayerSeatKey);
    if (Rules().seatSounds) Sound("update_host");
    // Before CreatePlayer, which compares the new seat with mHostID. If the newcomer is the host,
    // UpdateHostID finds no widget yet and CreatePlayer sets the mark.
    UpdateHostID(p.GetInt("host_id"));
    CreatePlayer(seat, p.GetUtfString("name"), p.GetUtfString("player_avatar"),
                 p.GetLong("player_money"), p.GetUtfString("user_id"));
    if (PlayerController* made = Seat(seat)) OnSeatCreated(seat, *made, SeatEntry::NewPlayer, p);
}

// Frees a seat and, if it was the own one, also ends the player's part at the table, with the
// reason deciding between staying to watch and going to the lobby.
void TableController::OnPlayerLeave(const ParamObject& p) {
    const int seat = p.GetInt("seat");
    // Also guards the direct index into mPlayerController below.
    if (!IsSeat(seat)) return;
    if (PlayerController* player = Seat(seat)) {
        player->Destroy();
        mPlayerController[static_cast<size_t>(seat)].Reset();
        if (GameObject* anchor = Anchor(seat)) anchor->SetActive(true);
        // Called while mMySeat still holds its value, so a game can tell whether the seat that
        // left was the own one.
        OnPlayerLeft(seat);
    }
    // A seat still being asked for is not ours yet: its leave is another player's.
    if (IsSeated() && seat == mMySeat) {
        SetActive(kStartButton, false);
        for (const char* button : {kPassButton, kPlayButton, kNoMoveHint}) SetActive(button, false);
        // mCalculateSeat is left alone, so the seats stay turned as the player last saw them.
        mMySeat = -1;
        seatTaken = false;
        OnOwnSeatLeft();
        const int reason = p.GetInt("reason");
        // Reasons 3 and 4 keep the player at the table without a seat, 4 with a message about too
        // little money. The others lead to the lobby, and the return then skips the countdown
        // check, since the table is being left.
        if (reason == 4) {
            Toast("Bạn không đủ tiền để tiếp tục chơi!");
        } else if (reason != 3) {
            if (Rules().seatSounds) Sound("update_host");
            if (SceneMain* hub = SceneMain::Instance.Get()) hub->GotoLobby(1, false);
            return;
        }
    }
    // Counts the widgets that remain. With two the countdown runs on; with one or none there is
    // nobody to play against and it stops.
    int seated = 0;
    for (int s = 0; s < SeatCount(); ++s) seated += Seat(s) != nullptr;
    if (seated <= 1) StopStartCountdown();
}

void TableController::OnReady(const ParamObject&) {
    SetActive(kStartButton, false);
}

void TableController::OnUpdateHost(const ParamObject& p) {
    if (Rules().seatSounds) Sound("update_host");
    UpdateHostID(p.GetInt("host_id"));
}

void TableController::OnNewMatch(const ParamObject&) {
    // Stopping puts the steps into their final state, so it has to come before ResetMatch, which
    // then clears what they left. The result board's steps are not touched and may still be
    // showing the last match.
    StopMatchSteps();
    ResetMatch();
    // The host gets the start button and the others the countdown, those without a seat included.
    // With host 2, seat 0 or -1 sees the countdown and a confirmed seat 2 the button. With host -1
    // neither branch is taken, because the second also asks for a confirmed seat.
    if (mMySeat != mHostID && mHostID >= 0)
        StartCountdown(CountdownSeconds());
    else if (IsSeated() && mMySeat == mHostID)
        SetActive(kStartButton, true);
}

void TableController::OnResetMatch(const ParamObject&) {
    StopMatchSteps();
    ResetMatch();
}

void TableController::OnNotLeaveRoom(const ParamObject& p) {
    Toast(p.GetUtfString("message"));
}

void TableController::OnRequestLeave(const ParamObject& p) {
    // An answer without the key shows nothing; the message appears only when a value other than 1
    // was really sent.
    if (p.ContainsKey("permit") && p.GetInt("permit") != 1)
        Toast("Bạn đã đăng ký rời bàn sau khi hết ván!");
}

void TableController::OnUpdateMoney(const ParamObject& p) {
    const int64_t delta = p.GetLong("delta_money");
    // Only a gain is heard. A loss, or a change of 0, still reaches the widget below.
    if (delta > 0) Sound("AnBaiRac");
    if (PlayerController* player = Seat(p.GetInt("seat")))
        player->ShowMoneyChange(p.GetLong("new_money"), delta, kMoneyChangeTime);
}

// Listing a command with this handler takes it off the queue without any effect on the table.
void TableController::OnNothing(const ParamObject&) {}

void TableController::OnUserStatistic(const ParamObject& p) {
    const std::string userName = p.GetUtfString("user_name");
    std::string avatar = p.GetUtfString("avatar");
    // For a player sitting here the avatar address of the widget replaces the one in the answer,
    // so the profile shows the same picture as the seat. For others the answer's address stays.
    for (int seat = 0; seat < SeatCount(); ++seat)
        if (PlayerController* player = Seat(seat); player && player->GetUserName() == userName) {
            avatar = player->GetAvatarLink();
            break;
        }
    ProfilePopup::Fill(ScreenObject(), p, avatar);
    Sound("Button_Click");
    FadeIn(kProfileBoard);
}

void TableController::OnChat(const ParamObject& p) {
    if (!p.ContainsKey("type")) return;
    const std::string userName = p.GetUtfString("user_name");
    const std::string message = p.GetUtfString("message");
    // Any type but 0 is an emotion, with the message naming it. It appears on the sender's widget
    // and never counts as unread; from a sender without a seat nothing is shown.
    if (p.GetInt("type") != 0) {
        for (int seat = 0; seat < SeatCount(); ++seat)
            if (PlayerController* player = Seat(seat);
                player && player->GetUserName() == userName) {
                player->ShowEmotion(message);
                break;
            }
        return;
    }
    // The box shows markup: a nick or line of another client's making must not set the
    // colours or close the sender's tags, so received text loses its tags as sent text does.
    const std::string text = platform::ui::StripTags(p.GetUtfString("nick_name")) + ":[-][/b] " +
                             platform::ui::StripTags(message);
    // The prefix chosen below opens bold and a colour, and the text above closes both right after
    // the colon, so only the nickname is styled. The colour sets the own lines apart from those of
    // others.
    std::string line;
    if (userName == Config::__USER_NAME__) {
        line = "[b][210FFFFF]" + text;
        Sound("message_sent");
    } else {
        line = "[b][00FF00FF]" + text;
    }
    if (auto* chat = mChatInputExtension.Get()) chat->AddMessage(line);
    GameObject* panel = Child(kChatPanel);
    // The line is already in the log by now. What follows concerns unread lines only, and a
    // missing panel is treated like a closed one.
    if (panel && panel->activeSelf()) return;
    if (mChatCountMessage < 0) mChatCountMessage = 0;
    // Stops at one million, so the counter cannot overflow however long the panel stays closed.
    if (mChatCountMessage < 1000000) ++mChatCountMessage;
    SetLabel(kChatBadgeLabel, std::to_string(mChatCountMessage));
    SetActive(kChatBadge, true);
    Sound("message");
}

bool TableController::OnTaiXiuFinishMatch(const ParamObject& p) {
    // The function passed in brings the own widget's money in line with Config. Without a seat,
    // Seat(-1) gives null and nothing is changed.
    return TaiXiuSessionSummary::Handle(p, ScreenObject() != nullptr, [this] {
        if (PlayerController* own = Seat(mMySeat)) own->SetMoney(Config::__MONEY__);
    });
}

void TableController::OnListInvite(const ParamObject& p) {
    GameObject* grid = Child(kInviteGrid);
    if (grid == nullptr || Child(kInviteRowTemplate) == nullptr) return;
    // The old feed has to stop before the grid is emptied, or the rest of the previous list would
    // be added among the new rows.
    inviteRows.Stop();
    platform::DestroyChildren(grid->transform());
    // The first row at once, the others a frame each (Update).
    inviteRows.Start(p.GetParamArray("list_invite"),
                     [this](const ParamObject& entry) { AddInviteRow(entry); });
    // With 30 entries one row is there when the board fades in, and the other 29 follow through
    // the Step() call in Update.
    inviteRows.Step();
    Sound("Button_Click");
    FadeIn(kInviteBoard);
}

void TableController::AddInviteRow(const ParamObject& entry) {
    GameObject* grid = Child(kInviteGrid);
    GameObject* rowTemplate = Child(kInviteRowTemplate);
    // Checked again for each row, since it may be added many frames after OnListInvite looked.
    if (grid == nullptr || rowTemplate == nullptr) return;
    GameObject* row = platform::Instantiate(*rowTemplate, grid->transform());
    if (row == nullptr) return;
    SetLabelOn(ChildOf(row, "0"), PlayerController::ShownNick(entry.GetUtfString("user_nick")));
    SetLabelOn(ChildOf(row, "1"),
               FormatMoney::Instance().formatAddChar(entry.GetLong("money"), "."));
    if (GameObject* invite = ChildOf(row, "2")) {
        // The label shows the nickname, while the object's name carries the value that InviteUser
        // sends to the server.
        invite->SetName(entry.GetUtfString("name"));
        platform::ui::EventListener::Get(invite)->onClick = [this](GameObject* go) {
            InviteUser(go);
        };
    }
    row->transform()->localScale = {1, 1, 1};
    row->SetActive(true);
    // Set for each new row, because the rows arrive over several frames and the grid has to be
    // laid out again each time.
    if (auto* layout = grid->GetComponent<platform::ui::Grid>()) layout->repositionNow = true;
}
