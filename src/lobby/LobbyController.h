#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Connector.h"
#include "core/ResponseTable.h"
#include "core/ScreenController.h"
#include "lobby/AdsController.h"
#include "platform/net/GameEvent.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"
#include "platform/routine/Routine.h"

// Which of the two main views is up. Init sets it together with the visibility of the game list
// and the room list.
enum LobbyState {
    __LOBBY_MAIN__ = 0,
    __LOBBY_CHOICE_ROOM__ = 1,
};

// The lobby: the top bar with the balances, the game tiles, the room list of the chosen
// game, the richest players, invitations, and the handler of the lobby-wide answers.
class LobbyController : public ScreenController<LobbyController> {
  public:
    // Template children by position.
    static constexpr const char* kAvatarButton = "0.0.0";
    // Each number in a path is a child index, read from the screen's root downwards. This one lies
    // two levels below kAvatarButton, \"0.0.0\". Adding, removing or reordering children in the
    // template shifts the indexes after them, and the paths have to follow.
    static constexpr const char* kAvatarPicture = "0.0.0.0.0";
    static constexpr const char* kNickLabel = "0.0.1";
    static constexpr const char* kGoldLabel = "0.0.2";
    static constexpr const char* kDiamondLabel = "0.0.3";
    static constexpr const char* kIdLabel = "0.0.4";
    static constexpr const char* kTransferButton = "0.0.5";
    static constexpr const char* kMailButton = "0.1.0";
    static constexpr const char* kAdsGiftButton = "0.1.1";
    static constexpr const char* kGiftCodeButton = "0.1.2";
    static constexpr const char* kSpeakerButton = "0.1.3";
    static constexpr const char* kCardExchangeButton = "0.1.4";
    static constexpr const char* kShareButton = "0.1.5";
    static constexpr const char* kFanpageButton = "0.1.6";
    static constexpr const char* kTopUpButton = "0.1.7";
    static constexpr const char* kGameList = "1";
    // Init binds each child of this object to ChooseGame.
    static constexpr const char* kGameTiles = "1.0";
    static constexpr const char* kRoomList = "2";
    static constexpr const char* kRoomGrid = "2.0.0";
    // A sibling of kRoomGrid, not a child, so clearing the grid does not destroy it.
    static constexpr const char* kRoomRowTemplate = "2.0.1";
    static constexpr const char* kRoomSlider = "2.0.2";
    static constexpr const char* kRefreshButton = "2.1.0";
    static constexpr const char* kRoomTitle = "2.2.0";
    static constexpr const char* kSettingButton = "3.0";
    static constexpr const char* kDksdButton = "3.1";
    static constexpr const char* kBackButton = "3.2";
    static constexpr const char* kSettingBoard = "4.0";
    static constexpr const char* kDksdText = "4.1.0.0.0";
    static constexpr const char* kDksdClose = "4.1.1";
    static constexpr const char* kInvitePopup = "4.2";
    static constexpr const char* kInviteOk = "4.2.0";
    static constexpr const char* kInviteLabel = "4.2.1";
    static constexpr const char* kStoreBoard = "4.3";
    // Init binds each child to PurchaseOnClick, and SetUserInfo has their texts refreshed through
    // SetPackRows.
    static constexpr const char* kPackRows = "4.3.0.0";
    static constexpr const char* kRestoreButton = "4.3.4";
    static constexpr const char* kMailBoard = "4.4";
    static constexpr const char* kMailPersonalTab = "4.4.0";
    // More than decoration: whether this mark is active tells CloseEmailContentOnClick which list
    // to return to.
    static constexpr const char* kMailPersonalMark = "4.4.0.0";
    static constexpr const char* kMailSystemTab = "4.4.1";
    static constexpr const char* kMailSystemMark = "4.4.1.0";
    static constexpr const char* kMailPersonalList = "4.4.2.0";
    static constexpr const char* kMailPersonalGrid = "4.4.2.0.0";
    // The pattern that FillMailList copies for each mail. It stands beside the grid because the
    // grid is emptied before every fill.
    static constexpr const char* kMailPersonalRow = "4.4.2.0.1";
    static constexpr const char* kMailSystemList = "4.4.2.1";
    static constexpr const char* kMailSystemGrid = "4.4.2.1.0";
    static constexpr const char* kMailSystemRow = "4.4.2.1.1";
    // Both the container that is shown or hidden and the label that takes the mail's text. Its
    // close button is a child and so disappears with it.
    static constexpr const char* kMailContent = "4.4.2.2";
    static constexpr const char* kMailContentClose = "4.4.2.2.0";
    static constexpr const char* kGiftCodeBoard = "4.5.0";
    static constexpr const char* kGiftCodeInput = "4.5.1";
    static constexpr const char* kGiftCodeSend = "4.5.2";
    static constexpr const char* kSpeakerBoard = "4.6.0";
    static constexpr const char* kSpeakerInput = "4.6.1";
    static constexpr const char* kSpeakerSend = "4.6.2";
    static constexpr const char* kSpeakerFee = "4.6.3";
    static constexpr const char* kPopupBoard = "4.7";
    static constexpr const char* kPopupTitle = "4.7.0";
    static constexpr const char* kPopupContent = "4.7.1";
    // Shown only while the current announcement has a link.
    static constexpr const char* kPopupOk = "4.7.2";
    static constexpr const char* kPopupClose = "4.7.3";
    static constexpr const char* kNickBoard = "4.8";
    static constexpr const char* kNickInput = "4.8.0.0";
    static constexpr const char* kNickOk = "4.8.0.1";
    static constexpr const char* kCardCarrier = "4.9.0";
    static constexpr const char* kCardCarrierLabel = "4.9.0.0";
    // A child of the carrier button, which toggles it. The names of its items decide the carrier
    // in SelectNhaMangOnClick.
    static constexpr const char* kCardCarrierList = "4.9.0.1";
    static constexpr const char* kCardValue = "4.9.1";
    static constexpr const char* kCardValueLabel = "4.9.1.0";
    static constexpr const char* kCardValueList = "4.9.1.1";
    static constexpr const char* kCardFee = "4.9.2";
    static constexpr const char* kCardCurrencySprite = "4.9.2.0";
    static constexpr const char* kCardOk = "4.9.3";
    static constexpr const char* kCardClose = "4.9.4";
    static constexpr const char* kProfileAvatar = "4.10.0.0";
    static constexpr const char* kProfileNick = "4.10.1";
    static constexpr const char* kProfileMoney = "4.10.2";
    static constexpr const char* kProfileId = "4.10.3";
    static constexpr const char* kProfileRows = "4.10.4.0";
    static constexpr const char* kProfileSlots = "4.10.4.1";
    static constexpr const char* kProfileRowTemplate = "4.10.4.2";
    static constexpr const char* kChangePasswordButton = "4.10.5";
    static constexpr const char* kProfileClose = "4.10.6";
    static constexpr const char* kPasswordBoard = "4.11.0";
    static constexpr const char* kPasswordOk = "4.11.1";
    static constexpr const char* kPasswordCurrent = "4.11.2";
    static constexpr const char* kPasswordNew = "4.11.3";
    static constexpr const char* kPasswordConfirm = "4.11.4";
    static constexpr const char* kTopUpBoard = "4.12";
    static constexpr const char* kTransferBoard = "4.13";
    static constexpr const char* kRichGrid = "5.0.0.0";
    static constexpr const char* kRichRowTemplate = "5.0.0.1";

    // Rows join their grid one after another, this many seconds apart, as far as the
    // grid's scroll view reaches (the rest as it scrolls toward them).
    static constexpr float kRowInterval = 0.02f;
    // The most rows of one list that join in a frame.
    static constexpr size_t kRowsPerFrame = 8;

    std::string roomName;
    // Written by Init once the screen has been built; a failed build leaves it unchanged.
    LobbyState mLobbyState = __LOBBY_MAIN__;
    std::shared_ptr<const platform::net::ParamArray> mList_rooms;
    std::shared_ptr<const platform::net::ParamObject> roomInviteData;
    // Null until an answer has brought a list, and null again if a later answer has none.
    // ShowPopup treats null as an empty list.
    std::shared_ptr<const platform::net::ParamArray> list_popup;
    // The entry to show next, not the one on display, because ShowPopup advances it after showing.
    // With two entries it goes 0, 1, 2, and at 2 the next call closes the board.
    int indexPopup = 0;
    // Link of the announcement on display, kept for the OK button. It is empty when the entry has
    // none.
    std::string linkPopupCurrent;
    // Carrier of the card exchange, 0 to 2. An item with an unknown name leaves it as it was.
    int cardIndex = 2;
    // Face value by index, 1 to 5, where 1 is 20,000 and 5 is 500,000. Unlike the carrier index it
    // does not start at 0.
    int cardValueIndex = 1;
    // Derived as cardValueIndex + 5 * cardIndex, so the ids run from 1 to 15 without overlap:
    // carrier 0 has 1 to 5, carrier 1 has 6 to 10, carrier 2 has 11 to 15. It has to be recomputed
    // whenever either index changes, since it is the only one of the three sent to the server.
    int cardId = 11;

    // May be called with a screen already up; that one is destroyed first. Type 0 means the game
    // tiles, anything else the room list.
    void Init(int type);
    // Writes the top bar and the pack rows from the values in Config. It does nothing without a
    // screen.
    void SetUserInfo();
    void Update(float delta);
    bool UpdateResponse(const std::string& extCmd, const platform::net::ParamObject& extParams);
    // The answers UpdateResponse takes; the poll asks about no other item.
    static const ResponseTable<LobbyController>& Answers();
    // Takes down the screen and the rows waiting to join. The card choice and the announcement
    // list are left as they are.
    void Destroy();
    void LoadTopRich();

    void ChooseGame(platform::GameObject* go);
    void JoinGameOnclick(platform::GameObject* go);
    void OkInviteOnClick(platform::GameObject* go);
    void BackChoiceRoomOnClick(platform::GameObject* go);
    void RefeshRoomOnClick(platform::GameObject* go);
    void OnJoinRoom(const platform::net::GameEvent& evt);
    void OnJoinRoomError(const platform::net::GameEvent& evt);

    // Removes hidden children as well as those the grid lists. It does the same as ClearChild.
    void ClearGridChild(platform::Transform* grid);
    void ClearChild(platform::Transform* trf);

    // The boards that the lobby opens. Their buttons are bound here; what each one does
    // comes with its board.
    void AvatarOnClick(platform::GameObject* go);
    void SettingOnClick(platform::GameObject* go);
    void DksdOnClick(platform::GameObject* go);
    void FreeGiftAdsOnClick(platform::GameObject* go);
    void BtShareOnClick(platform::GameObject* go);
    void BtFanpageOnClick(platform::GameObject* go);
    // Bound to both the gold and the diamond label.
    void AddGoldOnClick(platform::GameObject* go);
    void BtChuyenKhoanOnClick(platform::GameObject* go);
    void PurchaseOnClick(platform::GameObject* go);
    void EmailOnClick(platform::GameObject* go);
    // Also called by EmailOnClick with a null object, so it must not rely on its argument.
    void BtTinNhanOnClick(platform::GameObject* go);
    void BtTinHeThongOnClick(platform::GameObject* go);
    void CloseEmailContentOnClick(platform::GameObject* go);
    void GiftCodeOnClick(platform::GameObject* go);
    void LoaLonOnClick(platform::GameObject* go);
    void SendGiftCodeOnClick(platform::GameObject* go);
    void SendLoaLonOnClick(platform::GameObject* go);
    void OKPopupOnClick(platform::GameObject* go);
    void ClosePopupOnClick(platform::GameObject* go);
    void OkChangeNickNameOnClick(platform::GameObject* go);
    void ChonNhaMangOnClick(platform::GameObject* go);
    // Recomputes cardId, refreshes the labels and closes the list. A null object keeps the
    // carrier.
    void SelectNhaMangOnClick(platform::GameObject* go);
    void ChonMenhGiaOnClick(platform::GameObject* go);
    void SelectMenhGiaOnClick(platform::GameObject* go);
    // Sends cardId alone and then raises the mask, which blocks further taps.
    void OkMuaTheOnClick(platform::GameObject* go);
    // Resets the choice to carrier 2 and value 1 and opens the board, unless Config has no fee
    // entry for id 11.
    void MuaTheOnClick(platform::GameObject* go);
    void BtNapTheOnClick(platform::GameObject* go);
    void ChangePasswordkOnClick(platform::GameObject* go);
    void OkChangePasswordkOnClick(platform::GameObject* go);
    // Marks an unread or gift mail as read, and reports it to the server when the row's name is a
    // valid id.
    void ItemEmailOnClick(platform::GameObject* go);
    // Marks the mail as read on the screen only; no message is sent.
    void ItemEmailAdminOnClick(platform::GameObject* go);
    // Shows the entry at indexPopup and advances, or closes the board when the list is used up.
    // Closing one announcement is therefore the same call as opening the next.
    void ShowPopup();
    void OnVideoFinished(VIDEO_TYPE videoType);

    // The exchange board's face value in đồng by value index (1 to 5), 0 for another;
    // the carrier's name by carrier index (0 to 2), empty for another.
    static int64_t GetCardValue(int index);
    static std::string GetCardStringIndex(int index);

  private:
    // The constructor is private, so this friend is what allows CreateInstance to make the object.
    friend class CreateInstance<LobbyController>;
    LobbyController() : ScreenController("LobbyPanel") {}

    void ShowMoney();
    void ShowDiamond();
    void ShowNewBalance(const platform::net::ParamObject& extParams);
    // The toast of a balance-changing answer and, on success, the new balances.
    void ShowBalanceAnswer(const platform::net::ParamObject& extParams, const char* success);
    bool SendInput(const char* inputPath, const char* missing, const char* cmd, const char* key);
    // The store's pack rows from the server's figures.
    void SetPackRows();
    void FillMailList(const platform::net::ParamObject& extParams, bool personal);
    // Shows the row's text in the content view; the row's icon as it was.
    std::string OpenMail(platform::GameObject* row);
    // The exchange board's carrier, value and fee labels for cardId, when it is on offer.
    void ShowCardChoice();
    // Closes the exchange board's carrier and value lists.
    void CloseCardLists();
    void JoinTableRoom();

    // A list whose rows join their grid one by one, entry i kRowInterval × i after the
    // answer: each row is built when it joins, and a frame joins at most kRowsPerFrame, so
    // a list of any length never stalls a frame. A new fill of the same list drops the rows
    // of the previous one that have not joined yet.
    struct StaggeredRows {
        std::shared_ptr<const platform::net::ParamArray> list;
        size_t next = 0;
        float elapsed = 0;
        // Builds the row of entry i (an object of the list) and returns it, or null.
        std::function<platform::GameObject*(const platform::net::ParamObject&, size_t)> build;
        const char* gridPath = nullptr;
    };
    void CancelRows(StaggeredRows& rows);
    void StartRows(
        StaggeredRows& rows, std::shared_ptr<const platform::net::ParamArray> list,
        const char* gridPath,
        std::function<platform::GameObject*(const platform::net::ParamObject&, size_t)> build);
    // Joins the rows whose time has come; once a frame, from Update.
    void StepRows(StaggeredRows& rows, float delta);

    // The answers, in the order the lobby checks them.
    void OnCardController(const platform::net::ParamObject& extParams);
    void OnUserInfo(const platform::net::ParamObject& extParams);
    void OnGameView(const platform::net::ParamObject& extParams);
    void OnFullListTable(const platform::net::ParamObject& extParams);
    void OnGameInvite(const platform::net::ParamObject& extParams);
    void OnTopRich(const platform::net::ParamObject& extParams);
    void OnUpdateMoneyNow(const platform::net::ParamObject& extParams);
    void OnUpdateDiamondNow(const platform::net::ParamObject& extParams);
    void OnNewMessage(const platform::net::ParamObject& extParams);
    void OnMessageTitle(const platform::net::ParamObject& extParams);
    void OnPurchaseIap(const platform::net::ParamObject& extParams);
    // The one answer handler here that returns a result.
    bool OnTaiXiuFinishMatch(const platform::net::ParamObject& extParams);
    void OnRequestAds(const platform::net::ParamObject& extParams);
    void OnGiftByAds(const platform::net::ParamObject& extParams);
    void OnUserMessage(const platform::net::ParamObject& extParams);
    void OnAdminMessage(const platform::net::ParamObject& extParams);
    void OnGiftCode(const platform::net::ParamObject& extParams);
    // Stores the list at once but starts showing it half a second later.
    void OnPopUp(const platform::net::ParamObject& extParams);
    void OnChangeNick(const platform::net::ParamObject& extParams);
    void OnRegisterName(const platform::net::ParamObject& extParams);
    void OnGiftInfo(const platform::net::ParamObject& extParams);
    void OnExchangeGift(const platform::net::ParamObject& extParams);
    void OnShareLinkSuccess(const platform::net::ParamObject& extParams);
    void OnUserStatistic(const platform::net::ParamObject& extParams);
    void OnChangePass(const platform::net::ParamObject& extParams);
    void OnChangeAvatar(const platform::net::ParamObject& extParams);
    void OnRechargeCard(const platform::net::ParamObject& extParams);
    void OnTransactionMoneyUser(const platform::net::ParamObject& extParams);

    // Kept apart from richRows so that refilling one list does not cancel the rows of the other.
    StaggeredRows roomRows;
    StaggeredRows richRows;
};
