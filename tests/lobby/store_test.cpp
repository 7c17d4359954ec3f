// The store board: the pack rows from the server's figures, a purchase through the store
// to the new balance, a receipt the server never answered sent again at the next start,
// the store's refusals and restoring.
#include <memory>
#include <string>
#include <vector>

#include "lobby/IAPManager.h"
#include "tests/lobby/MoneyFixture.h"

using namespace lobby_test;
using LC = LobbyController;
using platform::services::PurchaseFailure;

namespace {

// The tests drive the lobby through position paths and read the fake store's own records
// (initiated, purchases, restores, Unconfirmed()) to tell what reached the store from what only
// showed on screen.
class LobbyStore : public MoneyFixture {
  protected:
    // Child 0 of a row is the gold label, 1 the price and 2 the bonus, so Row(3, 1) gives the
    // rows' path followed by ".3.1".
    static std::string Row(int i, int child) {
        return std::string(LC::kPackRows) + "." + std::to_string(i) + "." + std::to_string(child);
    }
    // Opens the store from the gold amount, unless it is open, and taps a pack.
    void Buy(int pack) {
        // An alpha below 1 counts as not open. A second call on an open board goes straight to the
        // pack, as the loop over failure reasons does.
        if (Alpha(LC::kStoreBoard) < 1) Open(LC::kGoldLabel, LC::kStoreBoard);
        Tap(std::string(LC::kPackRows) + "." + std::to_string(pack));
    }
    // The money field is filled in refusals too, so a test can show that a refused answer leaves
    // the balance alone.
    static ParamObject Answer(bool success, int64_t money, const std::string& message) {
        return Obj()
            .PutBool("is_success", success)
            .PutLong("money", money)
            .PutUtfString("message", message);
    }
};

TEST_F(LobbyStore, PackRowsShowTheServersFiguresAsFarAsRowsAndPacksGo) {
    EnterLobbyWithInfo();
    // Three packs for five rows: the last two keep their template texts.
    OpenServices({2500000, 60000, 7}, {22000, 6000, 1000000}, {15, 0, -3});
    // The rows are read only after this user_info, which follows the new figures.
    ASSERT_TRUE(Deliver("user_info", UserInfo()));
    struct Case {
        int row;
        const char* gold;
        const char* price;
        const char* bonus;  // null: hidden
    };
    // Gold is grouped with dots and prices with commas, so 2500000 reads "2.500.000" and 22000
    // reads "22,000đ". Of the bonuses 15, 0 and -3 only the positive one is shown.
    const Case cases[] = {{0, "2.500.000", "22,000đ", "+15%"},
                          {1, "60.000", "6,000đ", nullptr},
                          {2, "7", "1,000,000đ", nullptr},
                          {3, "Gói 4", "Mua", nullptr},
                          {4, "Gói 5", "Mua", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(Text(Row(c.row, 0)), c.gold);
        EXPECT_EQ(Text(Row(c.row, 1)), c.price);
        // A null bonus asks only that the label is hidden; whatever text it still holds is not
        // read.
        EXPECT_EQ(Shown(Row(c.row, 2)), c.bonus != nullptr);
        if (c.bonus) {
            EXPECT_EQ(Text(Row(c.row, 2)), c.bonus);
        }
    }

    // Four rows for five packs: the fifth pack has no row and nothing breaks.
    platform::Destroy(L(std::string(LC::kPackRows) + ".4"));
    OpenServices();
    ASSERT_TRUE(Deliver("user_info", UserInfo()));
    // Row 3 held its template text "Gói 4" until now, so this figure can only come from the second
    // filling.
    EXPECT_EQ(Text(Row(3, 0)), "550.000");
    EXPECT_EQ(Text(Row(3, 1)), "50,000đ");
}

TEST_F(LobbyStore, APurchaseSendsItsReceiptAndCompletesOnlyWithTheServersAnswer) {
    EnterLobbyWithInfo();
    OpenServices();
    ASSERT_TRUE(IAPManager::IsInitialized()) << "the store did not start";
    // The ids go to the store in pack order, which ties pack index 1 to "gold2" below.
    EXPECT_EQ(store->initializations.back(),
              (std::vector<std::string>{"gold1", "gold2", "gold3", "gold4", "gold5"}));

    Buy(1);
    EXPECT_EQ(store->initiated, std::vector<std::string>{"gold2"});
    ASSERT_TRUE(WaitSent("lobby.purchase_iap"));
    const auto request = Sent("lobby.purchase_iap").front();
    // The purchase belongs to the player and not to a table, so the request names no room.
    EXPECT_FALSE(request.Room().has_value());
    EXPECT_EQ(request.Params().Keys(), (std::vector<std::string>{"platform", "receipt"}));
    EXPECT_EQ(request.Params().GetInt("platform"), 0);
    EXPECT_EQ(request.Params().GetUtfString("receipt"), "receipt-1-gold2");
    // The purchase must stay unconfirmed while the request is under way: if the client stopped
    // here, the store's pending entry would be the only way to send the receipt again.
    EXPECT_EQ(store->Unconfirmed().size(), 1u) << "completed before the server had it";
    EXPECT_EQ(LogLineWith("receipt-1-gold2"), "") << "a receipt reached the log";

    ClearToast();
    ASSERT_TRUE(Deliver("purchase_iap", Answer(true, 1334567, "Bạn đã nhận 100.000 Vàng")));
    // The answer carries the whole new balance and not the amount bought: 1334567 is shown as it
    // came and is also stored in Config.
    EXPECT_EQ(Text(LC::kGoldLabel), "1.334.567");
    EXPECT_EQ(Config::__MONEY__, 1334567);
    ExpectToast("Bạn đã nhận 100.000 Vàng", 3);
    EXPECT_TRUE(store->Unconfirmed().empty()) << "the answered purchase stays pending";

    // A refusal also ends the purchase; the balance stays.
    Tap(std::string(LC::kPackRows) + ".4");
    // The 2 counts every such request so far, the first purchase's included.
    ASSERT_TRUE(WaitSent("lobby.purchase_iap", 2));
    // The refusal carries money 1, so a client that took it over would show "1" instead of the old
    // balance.
    ASSERT_TRUE(Deliver("purchase_iap", Answer(false, 1, "Giao dịch không hợp lệ")));
    EXPECT_EQ(Text(LC::kGoldLabel), "1.334.567");
    ExpectToast("Giao dịch không hợp lệ", 3);
    EXPECT_TRUE(store->Unconfirmed().empty());
    // An answer nobody waits for confirms nothing.
    ASSERT_TRUE(Deliver("purchase_iap", Answer(true, 5, "")));
    // Both purchases made above are still the only ones; the stray answer has added none.
    EXPECT_EQ(store->purchases.size(), 2u);
}

TEST_F(LobbyStore, AReceiptTheServerNeverAnsweredIsSentAgainAtTheNextStart) {
    EnterLobbyWithInfo();
    Buy(0);
    ASSERT_TRUE(WaitSent("lobby.purchase_iap"));
    // The lobby built again on the same connection sends nothing twice.
    lobby().Init(0);
    // These frames give a repeated request time to go out before the count is read.
    client->Frames(5);
    EXPECT_EQ(Sent("lobby.purchase_iap").size(), 1u);

    // The client goes before the answer; the store keeps the purchase.
    Restart();
    // The fake store outlives the restart, as a real one would, and still lists the purchase as
    // unconfirmed.
    ASSERT_EQ(store->Unconfirmed().size(), 1u);
    EnterLobbyWithInfo();
    // The list of sent requests also spans the restart, so the resent receipt is number 2.
    ASSERT_TRUE(WaitSent("lobby.purchase_iap", 2)) << "the receipt was not sent again";
    const auto again = Sent("lobby.purchase_iap").back();
    // A higher session number shows that the receipt went over the new connection and is not the
    // old request counted again.
    EXPECT_GT(again.session, Sent("lobby.purchase_iap").front().session);
    EXPECT_EQ(again.Params().GetUtfString("receipt"), "receipt-1-gold1");
    ASSERT_TRUE(Deliver("purchase_iap", Answer(true, 1294567, "OK")));
    EXPECT_TRUE(store->Unconfirmed().empty());
    // Sending the receipt again must reuse the old purchase; a second entry here would mean the
    // player was charged twice.
    EXPECT_EQ(store->purchases.size(), 1u) << "bought twice";
}

TEST_F(LobbyStore, WhatTheStoreCannotSellShowsThatTheItemIsUnavailable) {
    struct Case {
        const char* what;
        bool initSucceeds;
        std::vector<std::string> unavailable;
        std::vector<std::string> products;
    };
    const Case cases[] = {
        {"the store never started", false, {}, {"gold1", "gold2", "gold3", "gold4", "gold5"}},
        {"a pack not for sale now", true, {"gold3"}, {"gold1", "gold2", "gold3", "gold4", "gold5"}},
        {"a pack the store does not know", true, {}, {"gold1", "gold2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The store's settings must be in place before the lobby is entered, because the store is
        // started on the way in.
        store->initSucceeds = c.initSucceeds;
        store->unavailable = c.unavailable;
        store->products = c.products;
        EnterLobbyWithInfo();
        ClearToast();
        // Pack 2 is "gold3", the one that the second case withholds and the third leaves out of
        // the known products.
        Buy(2);
        ExpectToast("Vật phẩm không khả dụng", 3);
        EXPECT_TRUE(store->initiated.empty());
        // Without a new start the next case would meet a store already started with this case's
        // settings.
        Restart();
    }
    // The desktop has no store at all: the same toast, no purchase, nothing sent.
    platform::services::Purchasing::SetCurrent(
        std::make_unique<platform::services::DesktopPurchasing>());
    EnterLobbyWithInfo();
    EXPECT_FALSE(IAPManager::IsInitialized());
    ClearToast();
    Buy(0);
    ExpectToast("Vật phẩm không khả dụng", 3);
    client->Frames(3);
    EXPECT_TRUE(Sent("lobby.purchase_iap").empty());
}

TEST_F(LobbyStore, AFailedOrCancelledPurchaseSendsNothingAndSaysNothing) {
    // A held purchase stays open until FailHeld ends it, so the test chooses both the moment and
    // the reason.
    store->holdPurchases = true;
    EnterLobbyWithInfo();
    for (auto reason : {PurchaseFailure::UserCancelled, PurchaseFailure::PaymentDeclined}) {
        Buy(1);
        // The toast is cleared after the tap, so the check below covers only what the failure
        // itself shows.
        ClearToast();
        store->FailHeld(reason);
        client->Frames(3);
        ExpectNoToast();
        // The player sees nothing, but the reason's name must still be found in the log.
        EXPECT_NE(LogLineWith(platform::services::Name(reason)), "");
    }
    EXPECT_TRUE(Sent("lobby.purchase_iap").empty());
}

TEST_F(LobbyStore, RestoreAsksApplesStoreAndNamesEveryOtherPlatform) {
    EnterLobbyWithInfo();
    Open(LC::kGoldLabel, LC::kStoreBoard);
    ClearToast();
    Tap(LC::kRestoreButton);
    ExpectToast("IAP không hỗ trợ nền tảng Android", 3);
    EXPECT_EQ(store->restores, 0);

    // The flag changes while the lobby is running, so the platform has to be asked at each tap and
    // not remembered from the start.
    store->apple = true;
    ClearToast();
    Tap(LC::kRestoreButton);
    EXPECT_EQ(store->restores, 1);
    ExpectNoToast();
    EXPECT_NE(LogLineWith("RestorePurchases continuing: true"), "");

    // Before the store has started nothing happens.
    Restart();
    store->initSucceeds = false;
    EnterLobbyWithInfo();
    Open(LC::kGoldLabel, LC::kStoreBoard);
    ClearToast();
    Tap(LC::kRestoreButton);
    ExpectNoToast();
    // The count is still the 1 from before the restart.
    EXPECT_EQ(store->restores, 1);
}

}  // namespace
