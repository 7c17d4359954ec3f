/*
 * Plays a shedding card game at the table from the server's messages: it deals, follows the turn,
 * moves played cards to the middle and shows how the match ended. Card ids link everything:
 * mCardsOnHand, mCardsSelected, mCardsFight (the last play) and mCardsFighted (the match's plays)
 * hold ids, and mCardController has one view per id that serves the hand, the middle and the
 * leftover cards. Taps change only the selection; a card leaves the hand when the server accepts
 * the play and FightCards runs. InitPositionConfig has to build piles and views before a deal, and
 * ResetMatch empties both lists and views. The derived game supplies Completion and NoMove and may
 * replace the result hooks that FinishMatch calls.
 */
#include "games/shedding/SheddingTable.h"

#include <algorithm>
#include <charconv>

#include "core/AudioManager.h"
#include "core/FormatMoney.h"
#include "core/SceneMain.h"
#include "core/SystemDialogController.h"
#include "games/shedding/CardSelection.h"
#include "platform/scene/Random.h"
#include "platform/scene/Transform.h"
#include "platform/ui/EventListener.h"
#include "platform/ui/tween/TweenScale.h"
#include "table/SeatEntries.h"
#include "table/cards/CardValue.h"

using platform::GameObject;

// The hand size is held to 1..13 because DealCard gives each seat a block of thirteen views in
// mCardEffect; a larger hand would run into the next seat's block.
SheddingTable::SheddingTable(std::string name, int rulesPage, int handSize, RoomRules room)
    : TableController(std::move(name), Layout{kSeats, 0, rulesPage, 15, room}),
      handSize(std::clamp(handSize, 1, 13)) {}

// Where a seat's face-down pile lies, and so where its dealt cards land and its plays start. It
// depends on the display slot, not the seat number, so it has to be asked for again whenever the
// seats turn.
platform::Vector3 SheddingTable::GetPositionCardFake(int seat) const {
    const int slot = DisplayPosition(seat);
    const platform::Vector3 p = SlotPosition(slot);
    return {slot == 1 ? p.x - 90 : p.x + 90, p.y - 50, p.z};
}

// Place of the k-th card (from 0) in a hand of n. Small hands spread wider: with n = 10 the step
// is 90, so the first card is 150 right of mMyPosition and the last 960. The y, 20 below
// mMyPosition, is also the lowered height that CardOnClick uses.
platform::Vector3 SheddingTable::HandPosition(size_t k, size_t n) const {
    const float step = n >= 13   ? 75.0f
                       : n == 12 ? 80.0f
                       : n == 11 ? 85.0f
                       : n == 10 ? 90.0f
                       : n == 9  ? 95.0f
                                 : 100.0f;
    return {mMyPosition.x + 60 + step * static_cast<float>(k + 1), mMyPosition.y - 20, 0};
}

// TakeDeal has to come before DealCard, which animates the hand stored there. A derived table can
// use the two steps separately.
void SheddingTable::OnDealCard(const platform::net::ParamObject& p) {
    TakeDeal(p);
    const int timeWait = p.GetInt("time_wait");
    // Milliseconds to seconds: 15000 becomes 15. The value is kept, since the later turns of the
    // match use it without being sent a new one.
    mTimeWait = static_cast<float>(timeWait) / 1000.0f;
    const int turn = p.GetInt("fight_turn");
    SetFightTurn(turn, mTimeWait);
    // The seat that opens gets the play button alone; passing is offered only by OnFightTurn, when
    // the server allows it.
    if (IsSeated() && turn == mMySeat) {
        mCanClickButton = true;
        SetActive(kPlayButton, true);
    }
    DealCard();
}

// Stops what is left of the previous deal and of the start countdown, then stores the own hand. A
// viewer without a seat has no hand, so the message's cards are not read for one.
void SheddingTable::TakeDeal(const platform::net::ParamObject& p) {
    AudioManager::Instance().PlaySound("ChiaBai1");
    StopDealSteps();
    ResetCardDepth();
    StopStartCountdown();
    SetActive(kStartButton, false);
    if (IsSeated()) {
        // The own hand: ids of the deck, each once, at most a hand's worth.
        mCardsOnHand.clear();
        for (int id : p.GetIntArray("cards"))
            if (id >= 0 && id < kDeck && !cardid::Contains(mCardsOnHand, id) &&
                mCardsOnHand.size() < static_cast<size_t>(handSize))
                mCardsOnHand.push_back(id);
    }
}

void SheddingTable::DealCard() {
    SceneMain* hub = SceneMain::Instance.Get();
    NewDeal();
    for (int seat = 0; seat < kSeats && static_cast<size_t>(seat) < mCardFakeController.size();
         ++seat) {
        CardFakeController& pile = mCardFakeController[static_cast<size_t>(seat)];
        const bool own = IsSeated() && seat == mMySeat;
        // The own seat shows real cards, so its pile is zero. Other piles get their count now but
        // stay invisible until a card lands on them.
        if (own)
            pile.SetNumberCard(0);
        else
            pile.SetNumberCardInvisible(handSize);
        // The pile counts above are set even for an empty seat or without a hub; only the flight
        // is left out.
        if (Seat(seat) == nullptr || hub == nullptr) continue;
        if (own && mCardsOnHand.empty()) continue;
        const size_t dealt = static_cast<size_t>(handSize);
        for (size_t k = 0; k < dealt; ++k) {
            const float delay = 0.1f * static_cast<float>(k);
            if (own) {
                // A hand shorter than the full size ends the flight early, yet its cards are
                // spaced as for a whole hand; LayoutHand closes up the spacing later.
                if (k >= mCardsOnHand.size()) break;
                CardController& card = mCardController[static_cast<size_t>(mCardsOnHand[k])];
                card.SetPosition({0, 0, 0});
                card.SetLocalScale({0.9f, 0.9f, 1});
                card.SetCard52();
                card.SetVisible(true);
                card.SetDepth(mCtrlDepthCard++);
                // The callback captures the id, not k: by the time the card lands mCardsOnHand may
                // have lost cards, and the same index could mean another card.
                const int id = mCardsOnHand[k];
                hub->MoveToPosDealCard(card.m_Transf.Get(), HandPosition(k, dealt), delay, 0.2f,
                                       OnThisDeal([this, id] {
                                           CardController& landed =
                                               mCardController[static_cast<size_t>(id)];
                                           landed.SetOpenCard52();
                                           // A card can be tapped only once it has landed face up,
                                           // so a tap cannot move it in mid-flight.
                                           landed.SetEnableTouch(true);
                                       }));
                if (auto* scale = platform::ui::TweenScale::Begin(card.m_CardObject.Get(), 0.2f,
                                                                  {1.8f, 1.8f, 1})) {
                    scale->delay = delay;
                    scale->removeOnFinished = platform::ui::TweenRemoval::AfterCallbacks;
                }
            } else {
                // Flight views are found by seat and place in the hand, not by card id, as other
                // seats' cards are unknown: card 4 of seat 2 uses view 30.
                CardController& card = mCardEffect[static_cast<size_t>(seat) * 13 + k];
                card.SetPosition({0, 0, 0});
                card.SetVisible(true);
                hub->MoveToPosDealCard(
                    card.m_Transf.Get(), GetPositionCardFake(seat), delay, 0.2f,
                    OnThisDeal([this, seat, k] {
                        // The position is computed afresh on landing, because the seats may have
                        // turned while the card was in the air.
                        CardFakeController& landed = mCardFakeController[static_cast<size_t>(seat)];
                        landed.SetPosition(GetPositionCardFake(seat));
                        landed.SetVisible(true);
                        mCardEffect[static_cast<size_t>(seat) * 13 + k].SetVisible(false);
                    }));
            }
        }
    }
}

// Moves the turn marker for everyone, but opens the controls only for the own seat. Setting
// mCanClickButton again undoes the lock that the last play or pass left behind.
void SheddingTable::OnFightTurn(const platform::net::ParamObject& p) {
    const int turn = p.GetInt("fight_turn");
    SetFightTurn(turn, mTimeWait);
    if (!IsSeated() || turn != mMySeat) return;
    mCanClickButton = true;
    const bool canSkip = p.GetInt("can_skip") == 1;
    SetActive(kPlayButton, true);
    SetActive(kPassButton, canSkip);
    // The no-move hint matters only when passing is allowed; a seat that must lead can always play
    // something.
    if (canSkip) SetActive(kNoMoveHint, NoMove());
}

// The base class goes first, since the pile positions are computed from its seat slots. The depth
// is reset before BuildCardViews because the new views take their depths from that counter. Other
// methods check an index against the size of mCardFakeController, which is filled here.
void SheddingTable::InitPositionConfig() {
    TableController::InitPositionConfig();
    GameObject* layer = Child(kCardLayer);
    platform::Transform* parent = layer ? layer->transform() : nullptr;
    mCardFakeController.assign(kSeats, {});
    for (int seat = 0; seat < kSeats; ++seat) {
        auto& pile = mCardFakeController[static_cast<size_t>(seat)];
        pile.Init(0, parent);
        pile.SetPosition(GetPositionCardFake(seat));
    }
    mCtrlCardFightHeight = 0;
    ResetCardDepth();
    mCardsOnHand.clear();
    mCardsSelected.clear();
    mCardsFight.clear();
    mCardsFighted.clear();
    NewDeal();
    BuildCardViews();
    BindClick(kPassButton, [this](GameObject* go) { BtBoLuotOnClick(go); });
    BindClick(kPlayButton, [this](GameObject* go) { BtDanhOnClick(go); });
}

// Makes three pools. mCardController and mSpecialCardController are indexed by card id, so a
// winning hand can be displayed without taking views from the hand or the middle; mCardEffect only
// serves the flights of a deal.
void SheddingTable::BuildCardViews() {
    GameObject* layer = Child(kCardLayer);
    platform::Transform* parent = layer ? layer->transform() : nullptr;
    const auto byIndex = [](size_t k) { return static_cast<int>(k); };
    MakeCardPool(mCardController, kDeck, parent, CardLook::Plain, byIndex);
    MakeCardPool(mCardEffect, kDeck, parent, CardLook::Plain, [](size_t) { return 52; });
    MakeCardPool(mSpecialCardController, kDeck, parent, CardLook::Plain, byIndex);
    for (CardController& card : mCardController) {
        card.SetEnableTouch(false);
        card.SetDepth(NextCardDepth());
        card.setHightLight(true);
        // Each view of the hand pool reports its taps to CardOnClick, which gets the card id back
        // from the object's name. Renaming these objects would break selection.
        if (GameObject* object = card.m_CardObject.Get())
            platform::ui::EventListener::Get(object)->onClick = [this](GameObject* go) {
                CardOnClick(go);
            };
    }
    for (CardController& card : mCardEffect) {
        card.SetEnableTouch(false);
        card.SetPosition({0, 0, 0});
        card.SetLocalScale({0.9f, 0.9f, 1});
        card.SetVisible(false);
    }
    for (CardController& card : mSpecialCardController) {
        card.SetEnableTouch(false);
        card.SetDepth(NextCardDepth());
        card.SetLocalScale({1.5f, 1.5f, 1});
        card.setHightLight(true);
        card.SetVisible(false);
    }
}

// Only the pile is emptied: cards this player has already put in the middle stay until the round
// or match clears them.
void SheddingTable::OnPlayerLeft(int seat) {
    if (IsSeat(seat) && static_cast<size_t>(seat) < mCardFakeController.size())
        mCardFakeController[static_cast<size_t>(seat)].SetNumberCard(0);
}

void SheddingTable::OnOwnSeatLeft() {
    for (CardController& card : mCardController) card.SetEnableTouch(false);
}

// After the display slots change, each pile moves to its seat's new place, gliding if there is a
// hub and jumping if not.
void SheddingTable::OnSeatsTurned() {
    SceneMain* hub = SceneMain::Instance.Get();
    for (int seat = 0; seat < kSeats && static_cast<size_t>(seat) < mCardFakeController.size();
         ++seat) {
        platform::Transform* pile = mCardFakeController[static_cast<size_t>(seat)].m_Transf.Get();
        if (pile == nullptr) continue;
        if (hub)
            hub->MoveToPos(pile, GetPositionCardFake(seat), 0.2f);
        else
            pile->localPosition = GetPositionCardFake(seat);
    }
}

// Sends the selection but leaves it raised, so a refused play can be corrected. mCanClickButton is
// cleared before sending, so a second tap does nothing until a refusal or the next own turn sets
// it again.
void SheddingTable::BtDanhOnClick(GameObject*) {
    if (!IsSeated() || !mCanClickButton) return;
    mCanClickButton = false;
    platform::net::ParamObject data;
    data.PutInt("seat", mMySeat);
    data.PutIntArray("cards", mCardsSelected);
    SendToRoom("game.fight", data);
}

// Shares the mCanClickButton lock with the play button: one turn sends either a play or a pass,
// not both. The selection is dropped only when OnSkip confirms.
void SheddingTable::BtBoLuotOnClick(GameObject*) {
    if (!IsSeated() || !mCanClickButton) return;
    mCanClickButton = false;
    platform::net::ParamObject data;
    data.PutInt("seat", mMySeat);
    SendToRoom("game.skip", data);
}

// Turns a tap into a selection change. With 4 selected and 9 tapped, a completion of 4, 9, 14
// raises 9 and 14 if the hand holds 14; tapping 9 again lowers 9 alone.
void SheddingTable::CardOnClick(GameObject* go) {
    if (go == nullptr) return;
    const std::string& name = go->name();
    int id = -1;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
    // The whole name must be a card number: "17" passes, while "17a" or an empty name is ignored.
    if (ec != std::errc() || end != name.data() + name.size() || !cardid::IsCard(id)) return;
    // The completion is taken from the hand only: nothing else can be raised.
    const CardSelection selection =
        ToggleCardSelection(mCardsSelected, id, [this](const std::vector<int>& selected, int card) {
            std::vector<int> fromHand;
            for (int added : Completion(selected, card))
                if (cardid::Contains(mCardsOnHand, added)) fromHand.push_back(added);
            return AddedCards(selected, fromHand);
        });
    mCardsSelected = selection.cardsSelected;
    // Heights are set from mMyPosition, not added to the present one, so raising a card twice does
    // not lift it further.
    const auto raise = [this](int card, bool up) {
        if (auto* t = mCardController[static_cast<size_t>(card)].m_Transf.Get())
            t->localPosition.y = mMyPosition.y + (up ? 20.0f : -20.0f);
    };
    for (int card : selection.lowered) raise(card, false);
    for (int card : selection.raised) raise(card, true);
}

// Spaces the remaining cards for their present number and brings them all to the lowered height.
// Callers therefore clear mCardsSelected first, or the selection would no longer match what is
// raised.
void SheddingTable::LayoutHand() {
    SceneMain* hub = SceneMain::Instance.Get();
    for (size_t k = 0; k < mCardsOnHand.size(); ++k) {
        platform::Transform* t =
            mCardController[static_cast<size_t>(mCardsOnHand[k])].m_Transf.Get();
        if (t == nullptr) continue;
        const platform::Vector3 to = HandPosition(k, mCardsOnHand.size());
        if (hub)
            hub->MoveToPos(t, to, 0.2f);
        else
            t->localPosition = to;
    }
}

// Puts a play in the middle, whichever seat made it, and makes it the play to beat. Used both for
// live plays and by RestoreMatch for the play already on the table.
void SheddingTable::FightCards(int seat, const std::vector<int>& played) {
    AudioManager::Instance().PlaySound("VidaVor");
    // This has to run before mCardsFight is replaced below, as it takes the highlight off the
    // previous play so that only the newest stands out.
    for (int id : mCardsFight)
        if (cardid::IsCard(id)) mCardController[static_cast<size_t>(id)].setHightLight(false);
    const bool own = IsSeated() && seat == mMySeat;
    // Ids of the deck, each once; the own play only of cards the hand holds, another
    // seat's only of cards it does not, so a play never takes a card from the own hand.
    std::vector<int> cards;
    for (int id : played)
        if (cardid::IsCard(id) && !cardid::Contains(cards, id) &&
            cardid::Contains(mCardsOnHand, id) == own)
            cards.push_back(id);
    mCardsFight = cards;
    const int n = static_cast<int>(cards.size());
    if (IsSeat(seat) && static_cast<size_t>(seat) < mCardFakeController.size())
        mCardFakeController[static_cast<size_t>(seat)].SetNumberCardAffterFight(n);
    const platform::Vector3 pf = IsSeat(seat) ? GetPositionCardFake(seat) : platform::Vector3{};
    // One random shift for the whole play, so successive plays do not lie exactly on each other
    // while the cards of one play keep their spacing.
    const int jitter =
        n < 3 ? platform::Random::Range(-50, 50) : platform::Random::Range(-100, 100);
    const int spacing = n == 1 ? 35 : n == 2 ? 60 : n == 3 ? 55 : n == 4 ? 50 : n == 5 ? 45 : 40;
    SceneMain* hub = SceneMain::Instance.Get();
    for (int i = 0; i < n; ++i) {
        const int c = cards[static_cast<size_t>(i)];
        // The find always succeeds: the filter above let an own card through only if the hand
        // holds it, and only once.
        if (own) mCardsOnHand.erase(std::find(mCardsOnHand.begin(), mCardsOnHand.end(), c));
        mCardsFighted.push_back(c);
        CardController& view = mCardController[static_cast<size_t>(c)];
        view.SetDepth(mCtrlDepthCard++);
        // Another seat's card starts at its pile and gets its face here; an own card starts from
        // its place in the hand.
        if (!own) {
            view.SetPosition(pf);
            view.SetCardId(c);
        }
        view.SetEnableTouch(false);
        // Integer halves place the row around the shift: four cards at spacing 50 stand at -100,
        // -50, 0 and 50 from it.
        const platform::Vector3 to{static_cast<float>(jitter + spacing * (i - n / 2)),
                                   50.0f * static_cast<float>(mCtrlCardFightHeight), 0};
        view.setHightLight(true);
        view.SetVisible(true);
        const float time = 0.2f + 0.01f * static_cast<float>(i);
        if (hub) hub->MoveToPos(view.m_Transf.Get(), to, time);
        if (auto* scale =
                platform::ui::TweenScale::Begin(view.m_CardObject.Get(), time, {1.3f, 1.3f, 1}))
            scale->removeOnFinished = platform::ui::TweenRemoval::AfterCallbacks;
    }
    // Plays alternate between heights 0 and 50, which leaves part of the previous play visible
    // under the new one.
    mCtrlCardFightHeight = mCtrlCardFightHeight == 0 ? 1 : 0;
    if (own) {
        mCardsSelected.clear();
        LayoutHand();
    }
}

// A refused play changes nothing but the lock and shows a message, so the raised cards can be
// changed and sent again. An accepted one hides the controls only if it was the own play.
void SheddingTable::OnFight(const platform::net::ParamObject& p) {
    if (p.GetInt("can_fight") != 1) {
        mCanClickButton = true;
        SystemDialogController::Instance().ShowSysDialog("Đánh bài không hợp lệ!", 3);
        return;
    }
    const int seat = p.GetInt("player_fight");
    FightCards(seat, p.GetIntArray("cards"));
    if (IsSeated() && seat == mMySeat)
        for (const char* control : {kPassButton, kPlayButton, kNoMoveHint})
            SetActive(control, false);
}

// A refusal only reopens the buttons. An accepted pass labels the seat until the next round, and
// for the own seat clears the selection before LayoutHand lowers the cards.
void SheddingTable::OnSkip(const platform::net::ParamObject& p) {
    if (p.GetInt("can_skip") != 1) {
        mCanClickButton = true;
        return;
    }
    AudioManager::Instance().PlaySound("fold");
    const int seat = p.GetInt("id");
    if (PlayerController* player = Seat(seat)) player->SetVisibleLabel(true, "Bỏ Lượt");
    if (!IsSeated() || seat != mMySeat) return;
    for (const char* control : {kPassButton, kPlayButton, kNoMoveHint}) SetActive(control, false);
    mCardsSelected.clear();
    LayoutHand();
}

// Clears the middle so that the next play is a free lead: with mCardsFight empty there is nothing
// to beat. mCardsFighted itself is kept until ResetMatch.
void SheddingTable::OnNewRound(const platform::net::ParamObject&) {
    ResetCardDepth();
    // A view is shared between hand and middle, so an id still in the own hand must not be hidden.
    for (int id : mCardsFighted)
        if (cardid::IsCard(id) && !cardid::Contains(mCardsOnHand, id))
            mCardController[static_cast<size_t>(id)].SetVisible(false);
    mCardsFight.clear();
    SetFightTurn(-1, mTimeWait);
    for (int seat = 0; seat < SeatCount(); ++seat)
        if (PlayerController* player = Seat(seat)) player->SetVisibleLabel(false, "");
}

// Lays a seat's leftover cards face up beside it, in a row for slots 0 and 2 and in a column for
// slots 1 and 3. Ids in the own hand are left out, because moving their views would pull them from
// the hand.
void SheddingTable::ShowCardRemain(int seat, const std::vector<int>& card_remains) {
    if (!IsSeat(seat)) return;
    const int slot = DisplayPosition(seat);
    const platform::Vector3 p = SlotPosition(slot);
    const platform::Vector3 b = slot == 0   ? platform::Vector3{p.x, p.y + 120, 0}
                                : slot == 1 ? platform::Vector3{p.x - 120, p.y, 0}
                                : slot == 2 ? platform::Vector3{p.x, p.y - 120, 0}
                                            : platform::Vector3{p.x + 120, p.y, 0};
    std::vector<int> cards;
    for (int id : card_remains)
        if (cardid::IsCard(id) && !cardid::Contains(cards, id) &&
            !cardid::Contains(mCardsOnHand, id))
            cards.push_back(id);
    const int n = static_cast<int>(cards.size());
    mCtrlDepthCard = 0;
    for (int i = 0; i < n; ++i) {
        CardController& view = mCardController[static_cast<size_t>(cards[static_cast<size_t>(i)])];
        view.SetEnableTouch(false);
        view.SetDepth(mCtrlDepthCard++);
        view.SetLocalScale({1.3f, 1.3f, 1});
        view.setHightLight(true);
        view.SetCardId(cards[static_cast<size_t>(i)]);
        const bool row = slot == 0 || slot == 2;
        // Five cards in a column run from 80 above the base point down to 80 below it.
        view.SetPosition(
            row ? platform::Vector3{b.x + 40.0f * static_cast<float>(i - n / 2), b.y, 0}
                : platform::Vector3{b.x, b.y + 40.0f * static_cast<float>(n / 2 - i), 0});
        view.SetVisible(true);
    }
}

// Shows a seat's place as soon as the server sends it, ahead of the result board.
void SheddingTable::OnFightAllCard(const platform::net::ParamObject& p) {
    if (PlayerController* player = Seat(p.GetInt("seat")))
        player->ShowResultLabelTLMN(p.GetInt("rank"), true);
}

// Places count from 1, and the negative ranks are the two worst ends. Any other rank gives an
// empty result, for which FinishMatch checks the sound before playing it.
SheddingTable::SeatResult SheddingTable::MatchResult(
    const platform::net::ParamObject& entry) const {
    switch (entry.GetInt("rank")) {
        case 1:
            return {"Nhất", "Thang"};
        case 2:
            return {"Nhì", "lose"};
        case 3:
            return {"Ba", "lose"};
        case -1:
            return {"Bét", "Mom"};
        case -2:
            return {"Thua Cóng", "Mom"};
        default:
            return {};
    }
}

void SheddingTable::ShowSeatResult(PlayerController& player,
                                   const platform::net::ParamObject& entry) const {
    player.ShowResultLabelTLMN(entry.GetInt("rank"), true);
}

void SheddingTable::HideSeatResult(PlayerController& player) const {
    player.ShowResultLabelTLMN(0, false);
}

// Zero means no place yet, and RestoreMatch then shows the seat's card count instead of a place
// label. A game without places, such as Sâm, returns 0 here.
int SheddingTable::Place(const platform::net::ParamObject& state) const {
    return state.GetInt("rank");
}

// The board's amount comes from a different field than the change shown at the seat, which is
// money_change.
int64_t SheddingTable::RowMoney(const platform::net::ParamObject& entry) const {
    return entry.GetLong("money_change_in_table");
}

void SheddingTable::ShowSpecialSeatResult(PlayerController& player, int finishType,
                                          const platform::net::ParamObject& entry) const {
    player.ShowResultLabelSpecial(finishType, true, entry.GetLong("money_change"));
}

// Each part starts with a comma, as it is appended to the result's text. Twos are counted singly,
// fours by four ids and pairs by two: two 2s and one four of a kind give ", thối 2 Heo, thối 1 Tứ
// Quý".
std::string SheddingTable::PenaltyText(const platform::net::ParamObject& entry, bool threeSpades) {
    std::string text;
    if (const size_t twos = entry.GetIntArray("list_two_card").size(); twos >= 1)
        text += ", thối " + std::to_string(twos) + " Heo";
    if (threeSpades && entry.GetBool("remain_three_cub")) text += ", thối 3 Bích";
    if (const size_t fours = entry.GetIntArray("list_four_of_kind").size(); fours >= 1)
        text += ", thối " + std::to_string(fours / 4) + " Tứ Quý";
    if (const size_t pairs = entry.GetIntArray("list_three_pair").size(); pairs >= 1)
        text += ", thối " + std::to_string(pairs / 2) + " Đôi Thông";
    return text;
}

void SheddingTable::OnFinishMatch(const platform::net::ParamObject& p) {
    for (int seat = 0; seat < SeatCount(); ++seat)
        if (PlayerController* player = Seat(seat)) player->SetVisibleLabel(false, "");
    FinishMatch(p, std::nullopt);
}

// The winning hand is shown after FinishMatch because ShowCardRemain restarts mCtrlDepthCard at 0;
// the special cards then continue from the count it leaves.
void SheddingTable::OnFinishSpecial(const platform::net::ParamObject& p) {
    const int finishType = p.GetInt("finish_type");
    FinishMatch(p, finishType);
    ShowSpecialCard(p.GetIntArray("set_special"), finishType);
}

// The sign of the money decides who won; a change of 0 counts as lost. Types 1 to 7 add the hand's
// name, any other leaves the bare win text. The false at the end keeps FinishMatch from adding
// penalties.
SheddingTable::SeatResult SheddingTable::SpecialResult(const platform::net::ParamObject& entry,
                                                       int finishType) const {
    if (entry.GetLong("money_change") < 1) return {"Thua Trắng", "Mom"};
    static constexpr const char* kHands[] = {"",          " Sảnh Rồng",   " 5 Đôi Thông",
                                             " Tứ Quý 2", " 3 Đôi Thông", " 6 Đôi",
                                             " Tứ Quý 2", " Cùng Màu"};
    const bool named = finishType >= 1 && finishType <= 7;
    return {std::string("Thắng lớn") + (named ? kHands[finishType] : ""), "ToiTrang", false};
}

// Shows the winning cards in a centred row, ten of them from x = -375 to 300, and turns on the
// matching effect. kEffects is indexed by finish type just like kHands in SpecialResult, so a new
// type needs an entry in both.
void SheddingTable::ShowSpecialCard(const std::vector<int>& set_special, int finish_type) {
    std::vector<int> cards;
    for (int id : set_special)
        if (cardid::IsCard(id) && !cardid::Contains(cards, id)) cards.push_back(id);
    const int n = static_cast<int>(cards.size());
    for (int i = 0; i < n; ++i) {
        const int id = cards[static_cast<size_t>(i)];
        CardController& view = mSpecialCardController[static_cast<size_t>(id)];
        view.SetPosition({75.0f * static_cast<float>(i - n / 2), -20, 0});
        view.SetDepth(mCtrlDepthCard++);
        view.SetLocalScale({1.5f, 1.5f, 1});
        view.setHightLight(true);
        view.SetCardId(id);
        view.SetVisible(true);
    }
    static constexpr const char* kEffects[] = {"",          "sanhrong", "5doithong", "tuquy",
                                               "3doithong", "6doi",     "tuquy",     "cungmau"};
    // This check guards the kEffects index; the cards are already displayed, so an unlisted type
    // only goes without an effect.
    if (finish_type < 1 || finish_type > 7) return;
    if (GameObject* effects = Child("5"))
        for (int i = 0; i < effects->transform()->childCount(); ++i) {
            GameObject* effect = effects->transform()->GetChild(i)->gameObject();
            if (effect->name() == kEffects[finish_type]) effect->SetActive(true);
        }
}

// Common end of both kinds of match. A finishType that is present, even 0, selects the special
// hooks; nullopt selects the ordinary ones.
void SheddingTable::FinishMatch(const platform::net::ParamObject& p,
                                std::optional<int> finishType) {
    SetFightTurn(-1, mTimeWait);
    std::vector<ResultRow> rows;
    const auto results = p.GetParamArray("game_result");
    // One row a seat, numbered by its entry's place in the list: a later entry of a seat
    // replaces the earlier one, an entry of no seat gets no row.
    const std::vector<size_t> kept =
        results ? LastEntryOfEachSeat(*results, SeatCount()) : std::vector<size_t>{};
    // With entries for seats 0, 2 and 0, the first is dropped and the other two rows are numbered
    // 2 and 3.
    for (size_t i : kept) {
        const auto entry = results->GetParamObject(i);
        const int seat = entry->GetInt("seat");
        const bool own = IsSeated() && seat == mMySeat;
        const SeatResult result =
            finishType ? SpecialResult(*entry, *finishType) : MatchResult(*entry);
        // Only the own result is heard, so the seats' sounds do not overlap; a viewer without a
        // seat gets one general sound after the loop.
        if (own && result.sound) AudioManager::Instance().PlaySound(result.sound);
        std::string text = result.text;
        if (result.penalties) text += PenaltyText(*entry);
        text += "." + entry->GetUtfString("note");
        if (static_cast<size_t>(seat) < mCardFakeController.size())
            mCardFakeController[static_cast<size_t>(seat)].SetNumberCard(0);
        PlayerController* player = Seat(seat);
        if (player == nullptr) continue;
        if (finishType)
            ShowSpecialSeatResult(*player, *finishType, *entry);
        else
            ShowSeatResult(*player, *entry);
        player->ShowMoneyChange(entry->GetLong("total_money"), entry->GetLong("money_change"),
                                kMoneyChangeTime);
        // The own leftovers are still lying open in the hand, so only other seats' cards need
        // laying out.
        if (!own) ShowCardRemain(seat, entry->GetIntArray("card_remains"));
        rows.push_back(
            {seat, FormatMoney::Instance().formatShorter(RowMoney(*entry)), text, i + 1});
    }
    if (!IsSeated()) AudioManager::Instance().PlaySound(finishType ? "ToiTrang" : "Thang");
    ShowResultBoard(rows);
}

// Brings the table back to its state before a deal. Labels, views and effects are cleared for
// every seat, whichever end was shown, so no result of the last match remains in the next.
void SheddingTable::ResetMatch() {
    ResetCardDepth();
    NewDeal();
    for (int seat = 0; seat < kSeats; ++seat) {
        if (static_cast<size_t>(seat) < mCardFakeController.size())
            mCardFakeController[static_cast<size_t>(seat)].SetNumberCard(0);
        if (PlayerController* player = Seat(seat)) {
            HideSeatResult(*player);
            player->ShowResultLabelSpecial(-1, false, 0);
        }
    }
    for (auto* pool : {&mCardController, &mCardEffect})
        for (CardController& card : *pool) {
            card.SetEnableTouch(false);
            card.SetVisible(false);
        }
    // FightCards takes the highlight off older plays; without this those cards would look dimmed
    // in the next hand.
    for (CardController& card : mCardController) card.setHightLight(true);
    for (CardController& card : mSpecialCardController) card.SetVisible(false);
    if (GameObject* effects = Child("5"))
        for (int i = 0; i < effects->transform()->childCount(); ++i)
            effects->transform()->GetChild(i)->gameObject()->SetActive(false);
    SetFightTurn(-1, mTimeWait);
    for (const char* control : {kPassButton, kPlayButton, kNoMoveHint}) SetActive(control, false);
    mCardsFighted.clear();
    mCardsFight.clear();
    mCardsOnHand.clear();
    mCardsSelected.clear();
}

// Rebuilds a running match for someone who joins or returns. The play on the table goes first:
// FightCards changes that seat's pile count, and the counts from the state list then replace it.
void SheddingTable::RestoreMatch(const platform::net::ParamObject& matchInfo) {
    FightCards(matchInfo.GetInt("last_fight_turn"), matchInfo.GetIntArray("card_on_table"));
    const int turn = matchInfo.GetInt("fight_turn");
    SetFightTurn(turn, mTimeWait);
    if (IsSeated() && turn == mMySeat) {
        SetActive(kPassButton, true);
        SetActive(kPlayButton, true);
    }
    const auto states = matchInfo.GetParamArray("list_player_state");
    for (size_t i = 0; states && i < states->Size(); ++i) {
        const auto state = states->GetParamObject(i);
        // A missing state becomes seat -1 and is skipped like any other number that is no seat.
        const int seat = state ? state->GetInt("seat") : -1;
        if (!IsSeat(seat)) continue;
        const int rank = Place(*state);
        if (rank != 0)
            if (PlayerController* player = Seat(seat)) player->ShowResultLabelTLMN(rank, true);
        // A seat that already has its place holds no cards, so its pile is zero whatever count was
        // sent.
        if (static_cast<size_t>(seat) < mCardFakeController.size())
            mCardFakeController[static_cast<size_t>(seat)].SetNumberCard(
                rank != 0 ? 0 : state->GetInt("number_remains_cards"));
    }
}
