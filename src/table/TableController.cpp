// The table screen: building it, the seats and their mapping, the buttons, the turn
// timer, the start countdown and the boards.
#include "table/TableController.h"

#include <algorithm>
#include <charconv>

#include "core/AudioManager.h"
#include "core/Config.h"
#include "core/Connector.h"
#include "core/FadeAlpha.h"
#include "core/ResourceManager.h"
#include "core/SceneMain.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Log.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextList.h"
#include "platform/ui/TouchArea.h"
#include "table/EmotionController.h"

using platform::GameObject;
using platform::Transform;
using platform::net::ParamObject;

namespace {

// Accepts a name only if all of it is a number: "3" gives 3, while "3a" and an empty name give
// nothing. A minus sign passes, so "-1" gives -1 and the caller still has to check the result with
// IsSeat.
std::optional<int> SeatOfName(const std::string& name) {
    int value = 0;
    const char* end = name.data() + name.size();
    const auto [ptr, ec] = std::from_chars(name.data(), end, value);
    if (ec != std::errc() || ptr != end || name.empty()) return std::nullopt;
    return value;
}

// Without a SceneMain the transform jumps to its target instead of gliding there, so a seat ends
// up in the right place either way.
void Move(Transform* t, platform::Vector3 to) {
    if (t == nullptr) return;
    if (SceneMain* hub = SceneMain::Instance.Get())
        hub->MoveToPos(t, to, 0.2f);
    else
        t->localPosition = to;
}

// The own seat's name plate stands right of its avatar, clear of the mini-game button in
// the corner; every other seat's sits under its avatar, clear of that seat's card pile.
void PlaceNamePlate(PlayerController& player, bool own) {
    // Only x is written, and for both cases, so a plate that was shifted for the own seat returns
    // to 0 when the same widget is placed again as another's.
    constexpr float kOwnOffset = 46;
    for (const char* part : {"0", "1", "3", "5.4"})
        if (GameObject* go = ScreenBase::ChildOf(player.gameObject(), part))
            go->transform()->localPosition.x = own ? kOwnOffset : 0;
}

}  // namespace

TableController::TableController(std::string name, Layout layout)
    : ScreenBase(std::move(name)),
      seatCount(layout.seats),
      anchorGroup(layout.anchorGroup),
      rulesPage(layout.rulesPage),
      countdownSeconds(layout.countdownSeconds),
      rules(layout.room) {
    // Handing both scopes to ScreenBase ties their steps to the screen's life; Destroy() has no
    // line of its own for them.
    HoldScope(matchSteps);
    HoldScope(resultSteps);
}

// Turns the table so that calculateSeat lands on slot 0 and the others follow in order. With 4
// seats and calculateSeat 2, seat 2 gives 0, seat 3 gives 1, seat 0 gives -2, corrected to 2, and
// seat 1 gives -1, corrected to 3. The early return keeps a count of 0 from reaching the division.
int TableController::DisplaySlot(int seat, int calculateSeat, int seats) {
    if (seats <= 0) return 0;
    // Wide, and a true modulus: any server number lands on a slot.
    const long long slot = (static_cast<long long>(seat) - calculateSeat) % seats;
    // The remainder in C++ takes the sign of the dividend, so a seat below calculateSeat comes out
    // negative and needs one whole turn added.
    return static_cast<int>(slot < 0 ? slot + seats : slot);
}

platform::Vector3 TableController::OwnWidgetPosition() const {
    // The corner spot lies outside the ring of anchors. Slot 0 is the own place in the other case
    // because OnPlayerSeat sets mCalculateSeat to the own seat.
    if (rules.ownSpot == RoomRules::OwnSpot::Corner) return mMyPosition;
    return SlotPosition(0);
}

platform::Vector3 TableController::SlotPosition(int slot) const {
    if (slot < 0 || static_cast<size_t>(slot) >= mUserPos.size()) return {};
    return mUserPos[static_cast<size_t>(slot)];
}

// The second bound matters before Init, when seatCount is already set but the list of widgets is
// still empty.
PlayerController* TableController::Seat(int seat) const {
    if (!IsSeat(seat) || static_cast<size_t>(seat) >= mPlayerController.size()) return nullptr;
    return mPlayerController[static_cast<size_t>(seat)].Get();
}

// Builds the child path from group and seat: group 1 and seat 3 give "2.1.3".
GameObject* TableController::Anchor(int seat) const {
    if (!IsSeat(seat)) return nullptr;
    return Child(std::string(kAnchorGroups) + "." + std::to_string(anchorGroup) + "." +
                 std::to_string(seat));
}

void TableController::SendToRoom(const std::string& cmd, const ParamObject& data) {
    Connector::Instance().SendMessage(cmd, data, mRoom, false);
}

// Prepares the screen for a new table. The same instance can serve several tables in turn, so each
// value left by the last one is set back before the table information is asked for. The answer is
// handled in Update's poll, which is why the buttons can still be bound after the request is sent.
void TableController::Init(const platform::net::RoomHandle& room) {
    if (Build(TemplatePath("GamePlay", "GamePlayPanel")) == nullptr) {
        platform::log::Error(ScreenName() + ": the table template did not load");
        return;
    }
    if (SceneMain* hub = SceneMain::Instance.Get()) hub->m_GameState = __GAME_PLAY__;
    // Must be set before the request below, since SendToRoom addresses its message to mRoom.
    mRoom = room;
    mTimeWait = 15;
    mStartCountdown.Reset();
    mCanClickButton = true;
    // -1 stands for no seat, neither held nor asked for. seatTaken is kept apart from it because a
    // tapped seat is recorded before the server confirms it.
    mMySeat = -1;
    seatTaken = false;
    // With 0 each seat shows at the slot of its own number, the view of someone who has not sat
    // down.
    mCalculateSeat = 0;
    inviteRows.Stop();
    // A host of an earlier table must not start this one's countdown before its own
    // table information arrives.
    mHostID = -1;
    mTurnTimer.Stop();
    mTurnTimer.mSliderTime.Reset();
    // Drops the last table's widget references and gives the list its full size, which Seat() and
    // CreatePlayer check before they index it.
    mPlayerController.assign(static_cast<size_t>(seatCount), {});
    InitPositionConfig();
    SendToRoom("game.get_table_info");

    BindClick(kBackButton, [this](GameObject* go) { BtBackOnClick(go); });
    BindClick(kStartButton, [this](GameObject* go) { BtStartOnClick(go); });
    if (GameObject* box = Child(kChatBox)) {
        mChatInputExtension = box->GetComponent<ChatInputExtension>();
        if (auto* chat = mChatInputExtension.Get()) chat->SetRoomChat(room);
    }
    BindClick(kChatButton, [this](GameObject* go) { BtChatOnClick(go); });
    BindClick(kChatClose, [this](GameObject* go) { BtCloseChatOnClick(go); });
    SetActive(kChatPanel, false);
    mChatCountMessage = 0;
    BindClick(kSettingButton, [this](GameObject* go) { BtSettingOnClick(go); });
    BindClick(kRuleButton, [this](GameObject* go) { BtRuleOnClick(go); });
}

void TableController::InitPositionConfig() {
    // Filled with zero vectors first, so a seat whose anchor is missing still has an entry and
    // SlotPosition can index by slot.
    mUserPos.assign(static_cast<size_t>(seatCount), {});
    GameObject* groups = Child(kAnchorGroups);
    if (groups == nullptr) return;
    // Each game has its own group of anchors; the others stay hidden.
    for (int i = 0; i < groups->transform()->childCount(); ++i)
        groups->transform()->GetChild(i)->gameObject()->SetActive(i == anchorGroup);
    mMyPosition = {-510, -245, 0};
    for (int seat = 0; seat < seatCount; ++seat) {
        GameObject* anchor = Anchor(seat);
        if (anchor == nullptr) continue;
        anchor->SetActive(true);
        // Read here, while the anchors stand where the template put them. ResetSeat moves the
        // anchors later, so slot positions must come from this copy and not from the anchors.
        mUserPos[static_cast<size_t>(seat)] = anchor->transform()->localPosition;
        // The handler is given no seat number: BtSeatOnClick reads it back from the name of the
        // clicked anchor, which therefore has to be the bare number.
        BindClick(std::string(kAnchorGroups) + "." + std::to_string(anchorGroup) + "." +
                      std::to_string(seat),
                  [this](GameObject* go) { BtSeatOnClick(go); });
    }
    // Two players at a four-seat table use seats 0 and 2. These are two apart, so whichever of
    // them is the own seat, the opponent falls on slot 2, straight across. This runs after the
    // loop, which would show the anchors again, and all four positions stay recorded.
    if (seatCount == 4 && Config::__MAX_PLAYER__ == 2)
        for (int seat : {1, 3})
            if (GameObject* anchor = Anchor(seat)) anchor->SetActive(false);
}

// Up to two waiting chat items are left to the normal poll in Update. From the third on, the queue
// is cut to the newest lines worth showing and worked off within this one call.
void TableController::TakeChatFlood() {
    static const ResponseFilter chat{"chat"};
    static const int chatId = ResponseCommandId("chat");
    if (Connector::ExtReponse().CountOf(chatId) <= kChatFlood) return;
    // Only the lines the log keeps are shown; the older ones would only be built and dropped.
    size_t keep = 50;
    // The 50 above holds when the log or its TextList is missing. A history of 0 or less counts as
    // 1, because -1 cast to size_t would become a huge number and nothing would be trimmed.
    if (GameObject* log = Child(kChatLog))
        if (auto* list = log->GetComponent<platform::ui::TextList>())
            keep = static_cast<size_t>(std::max(list->paragraphHistory, 1));
    Connector::TrimResponses("chat", keep);
    // The screen is tested before each item, since handling an answer may close it.
    while (ScreenObject() != nullptr &&
           Connector::PollResponse(chat, [this](const std::string& cmd, const ParamObject& p) {
               return UpdateResponse(cmd, p);
           })) {
    }
}

// Runs one frame: answers first, then the clocks and the game's own hook, so that these work on
// the state just received.
void TableController::Update(float delta) {
    TakeChatFlood();
    Connector::PollResponse(AnswerFilter(), [this](const std::string& cmd, const ParamObject& p) {
        return ScreenObject() != nullptr && UpdateResponse(cmd, p);
    });
    // Tested again because an answer handled above can end the screen, as when the own player's
    // leave sends them to the lobby. The steps below need a living screen.
    if (ScreenObject() == nullptr) return;
    inviteRows.Step();
    mTurnTimer.Update(delta, mTimeWait);
    mStartCountdown.Update(delta);
    UpdateGame(delta);
}

void TableController::OnScreenClosing() {
    // Whatever the left table still sends must not reach the next screen.
    if (mRoom) Connector::Instance().ReleaseRoom(mRoom->id);
}

// The invitation feed must stop here because its callback holds this table and adds to its grid.
// The list of widgets keeps its size with empty references, so Seat() gives null for each seat;
// the seat numbers stay until Init resets them.
void TableController::Destroy() {
    DestroyScreen();
    inviteRows.Stop();
    mTurnTimer.mSliderTime.Reset();
    mChatInputExtension.Reset();
    for (auto& seat : mPlayerController) seat.Reset();
}

// Makes the widget of a seat and replaces the one already there. Nothing is returned: on failure
// the seat is simply empty, so callers ask Seat() again before they pass the widget to
// OnSeatCreated.
void TableController::CreatePlayer(int seat, const std::string& nickName, const std::string& avatar,
                                   int64_t money, const std::string& userName, int state) {
    if (!IsSeat(seat) || static_cast<size_t>(seat) >= mPlayerController.size()) return;
    if (PlayerController* old = Seat(seat)) old->Destroy();
    auto& slot = mPlayerController[static_cast<size_t>(seat)];
    // Emptied before the checks below, so that an early return leaves an empty seat and not a
    // reference to the widget just destroyed.
    slot.Reset();
    GameObject* source = Child(kSeatTemplate);
    GameObject* screen = ScreenObject();
    if (source == nullptr || screen == nullptr) return;
    GameObject* widget = platform::Instantiate(*source, screen->transform());
    auto* player = widget ? widget->GetComponent<PlayerController>() : nullptr;
    if (player == nullptr) return;
    // The own widget starts at its display slot too; the ResetSeat call at the end of OnPlayerSeat
    // then takes it to its own spot.
    widget->transform()->localPosition = SlotPosition(DisplayPosition(seat));
    slot = player;
    player->LoadAvatar(avatar);
    player->SetUserName(userName);
    player->SetNickName(nickName);
    player->SetMoney(money);
    player->SetState(state);
    // The host may be known before its widget ("new_player" sets the host first).
    player->SetVisibleHost(seat == mHostID);
    // Only the confirmed own seat: a newcomer at the seat still being asked for is
    // another player, who gets no emotion button of ours.
    const bool own = IsSeated() && seat == mMySeat;
    PlaceNamePlate(*player, own && rules.ownSpot == RoomRules::OwnSpot::Corner);
    widget->transform()->localScale = {1, 1, 1};
    widget->SetActive(true);
    if (own && mRoom)
        if (GameObject* board = ChildOf(widget, "7"))
            if (auto* emotions = board->GetComponent<EmotionController>())
                emotions->SetRoomChat(*mRoom);
    // A taken seat must not be tapped. OnPlayerLeave shows the anchor again.
    if (GameObject* anchor = Anchor(seat)) anchor->SetActive(false);
}

void TableController::UpdateHostID(int host_id) {
    // Kept even if the seat is empty, so that CreatePlayer can mark the host when the widget is
    // made later. Clearing all marks first leaves at most one.
    mHostID = host_id;
    for (int seat = 0; seat < seatCount; ++seat)
        if (PlayerController* player = Seat(seat)) player->SetVisibleHost(false);
    if (PlayerController* host = Seat(host_id)) host->SetVisibleHost(true);
}

// Moves anchors and widgets to the slots that follow from mCalculateSeat, which has to be set
// beforehand. Hidden anchors move as well: once their seat is free again they must appear at the
// right place.
void TableController::ResetSeat() {
    for (int seat = 0; seat < seatCount; ++seat) {
        const platform::Vector3 to = SlotPosition(DisplayPosition(seat));
        if (GameObject* anchor = Anchor(seat)) Move(anchor->transform(), to);
        if (PlayerController* player = Seat(seat)) {
            const bool own = IsSeated() && seat == mMySeat;
            Move(player->transform(), own ? OwnWidgetPosition() : to);
            PlaceNamePlate(*player, own && rules.ownSpot == RoomRules::OwnSpot::Corner);
        }
    }
    OnSeatsTurned();
}

// Moves the turn to one seat. The old timer and all sliders go off first, so at most one is
// visible; a time of 0 or an empty seat therefore just ends the current turn.
void TableController::SetFightTurn(int seat, float time) {
    mTurnTimer.Stop();
    for (int s = 0; s < seatCount; ++s)
        if (PlayerController* player = Seat(s)) player->SetVisiblTimer(false);
    PlayerController* player = Seat(seat);
    if (time <= 0 || player == nullptr) return;
    player->SetVisiblTimer(true);
    mTurnTimer.Start(player->GetSlierTime(), time);
}

void TableController::ShowResultBoard(const std::vector<ResultRow>& rows) {
    if (Child(kResultGrid) == nullptr || Child(kResultRowTemplate) == nullptr) return;
    std::vector<ResultBoard::Row> shown;
    // Rows without a widget are skipped but still count for the numbering: if the second of three
    // has none and no places are given, the board shows 1 and 3.
    for (size_t i = 0; i < rows.size(); ++i)
        if (PlayerController* player = Seat(rows[i].seat))
            shown.push_back({rows[i].place != 0 ? rows[i].place : i + 1, player->GetAvatarLink(),
                             player->GetNickName(), rows[i].money, rows[i].result});
    ResultBoard::Fill(ScreenObject(), shown);
    // A second result takes over the board as it stands. A deal stops these steps: a board
    // not opened yet stays closed, an open one closes.
    resultSteps.Drop();
    resultSteps.Delay(kResultBoardDelay, [this] {
        if (Child(kResultBoard) == nullptr) return;
        EnableBoard(kResultBoardBehaviour, true);
        // Started only once the board is open, 7 seconds after the call in all. A stop during the
        // first delay thus finds no closing step, while a stop from here on runs the last
        // function, which fades the board out.
        resultSteps.Delay(
            kResultBoardDelay, [this] { EnableBoard(kResultBoardBehaviour, false); },
            [this] { Fade(kResultBoard, 0); });
    });
}

void TableController::StopDealSteps() {
    matchSteps.Stop();
    resultSteps.Stop();
}

// ---- Buttons ----

void TableController::BtSeatOnClick(GameObject* go) {
    AudioManager::Instance().PlaySound("Button_Click");
    if (go == nullptr) return;
    // A tap only opens the exchange: game.choose_seat goes out, OnChooseSeat follows with
    // game.player_seat, and OnPlayerSeat makes the seat the player's own.
    if (mMySeat < 0) {
        const auto seat = SeatOfName(go->name());
        if (!seat || !IsSeat(*seat)) return;
        // Recorded at once: a second tap before the answer asks for the invitation list.
        mMySeat = *seat;
        ParamObject data;
        data.PutInt("seat", mMySeat);
        SendToRoom("game.choose_seat", data);
    } else {
        SendToRoom("game.get_list_invite");
    }
}

// Only a seat the server allowed stands up: with the seat request still unanswered the
// player leaves, so an answer that never comes cannot keep anyone at the table.
void TableController::BtBackOnClick(GameObject*) {
    AudioManager::Instance().PlaySound("Button_Click");
    // No return to the lobby here: OnPlayerLeave does that, if the reason calls for it, when the
    // server reports the seat as left.
    if (IsSeated()) {
        SendToRoom("game.stand_up");
        return;
    }
    // With the pending seat forgotten, a late positive answer to the seat request no longer leads
    // OnChooseSeat to send game.player_seat.
    mMySeat = -1;
    SendToRoom("game.leave_room");
    if (SceneMain* hub = SceneMain::Instance.Get()) hub->GotoLobby(1, false);
}

void TableController::BtStartOnClick(GameObject*) {
    AudioManager::Instance().PlaySound("Button_Click");
    // The first test is needed as well: with no own seat and no host both numbers are -1 and would
    // count as equal.
    if (!IsSeated() || mMySeat != mHostID) return;
    ParamObject data;
    data.PutInt("seat", mMySeat);
    SendToRoom("game.ready", data);
}

void TableController::BtChatOnClick(GameObject*) {
    AudioManager::Instance().PlaySound("Button_Click");
    SetActive(kChatPanel, true);
    // OnChat counts only while the panel is closed, so opening it starts the count afresh.
    mChatCountMessage = 0;
    SetActive(kChatBadge, false);
}

void TableController::BtCloseChatOnClick(GameObject*) {
    SetActive(kChatPanel, false);
}

void TableController::FadeIn(std::string_view board) {
    FadeAlpha(Child(board), 1);
}

void TableController::BtSettingOnClick(GameObject*) {
    AudioManager::Instance().PlaySound("Button_Click");
    FadeIn(kSettingBoard);
}

void TableController::BtRuleOnClick(GameObject*) {
    AudioManager::Instance().PlaySound("Button_Click");
    SetActive(std::string(kRulePages) + "." + std::to_string(rulesPage), true);
    FadeIn(kRuleBoard);
}

// The clicked object's name is the user to invite, put there by AddInviteRow. The row is locked
// right after sending, without waiting for an answer, and stays so until a new list replaces it.
void TableController::InviteUser(GameObject* go) {
    if (ScreenObject() == nullptr || go == nullptr) return;
    ParamObject data;
    data.PutUtfString("name", go->name());
    SendToRoom("game.game_invite", data);
    if (auto* button = go->GetComponent<platform::ui::Button>()) button->isEnabled = false;
    if (auto* area = go->GetComponent<platform::ui::TouchArea>()) area->SetEnabled(false);
    if (auto* sprite = go->GetComponent<platform::ui::Sprite>()) sprite->color.a = 150.0f / 255;
    SetLabelOn(ChildOf(go, "0"), "Đã Mời");
}
