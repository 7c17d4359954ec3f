#pragma once

// The lobby with the device's store, advertisement network and browser replaced by the
// scriptable fakes, and the server's money services opened.
#include <memory>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/DisconnectDialogController.h"
#include "platform/services/Advertisements.h"
#include "platform/services/Browser.h"
#include "platform/services/Purchasing.h"
#include "tests/lobby/LobbyFixture.h"

namespace lobby_test {

class MoneyFixture : public LobbyFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        auto purchasing = std::make_unique<platform::services::FakePurchasing>();
        store = purchasing.get();
        platform::services::Purchasing::SetCurrent(std::move(purchasing));
        auto advertisements = std::make_unique<platform::services::FakeAdvertisements>();
        ads = advertisements.get();
        platform::services::Advertisements::SetCurrent(std::move(advertisements));
        auto fakeBrowser = std::make_unique<platform::services::FakeBrowser>();
        browser = fakeBrowser.get();
        platform::services::Browser::SetCurrent(std::move(fakeBrowser));
    }
    void TearDown() override {
        LobbyFixture::TearDown();
        Config::__IS_IP_VN__ = false;
        Config::__PASS_UPDATE__ = 0;
        platform::services::Purchasing::SetCurrent(nullptr);
        platform::services::Advertisements::SetCurrent(nullptr);
        platform::services::Browser::SetCurrent(nullptr);
    }

    // "card_cotroller" with every service open on a Vietnamese address of a reviewed
    // build, and the store's figures.
    void OpenServices(std::vector<int> money = {60000, 100000, 220000, 550000, 1200000},
                      std::vector<int> amount = {6000, 10000, 20000, 50000, 100000},
                      std::vector<int> bonus = {0, 0, 10, 10, 20}) {
        Config::__IS_IP_VN__ = true;
        Config::__PASS_UPDATE__ = 1;
        ParamObject answer;
        answer.PutInt("open_exchange_card", 1);
        answer.PutInt("open_recharge_card", 1);
        answer.PutInt("open_chuyenkhoan", 1);
        answer.PutIntArray("iap_amount", std::move(amount));
        answer.PutIntArray("iap_money", std::move(money));
        answer.PutIntArray("iap_bonus", std::move(bonus));
        ASSERT_TRUE(Deliver("card_cotroller", answer));
    }

    // The client goes as if closed; the next EnterLobby starts a new one on a new
    // connection, with the same fakes.
    void Restart() {
        client.reset();
        // The connection goes with the process it belonged to.
        Connector::Instance().Reset();
        Connector::Instance().m_ConnectionState = __INIT__;
        Connector::ClearResponsesForTest();
        DisconnectDialogController::Instance().m_Object.Reset();
        Connector::Instance().mIsShowDialogDisconnect = true;
        // A device of its own: no password remembered from the first login.
        auto fresh = std::make_unique<platform::services::FakeCredentialStore>();
        credentials = fresh.get();
        platform::services::CredentialStore::SetCurrent(std::move(fresh));
    }

    // A log line holding the text, or the empty text.
    std::string LogLineWith(const std::string& text) {
        std::lock_guard<std::mutex> lock(logMutex);
        for (const auto& line : logLines)
            if (line.find(text) != std::string::npos) return line;
        return {};
    }

    platform::services::FakePurchasing* store = nullptr;
    platform::services::FakeAdvertisements* ads = nullptr;
    platform::services::FakeBrowser* browser = nullptr;
};

inline ParamObject Obj() {
    return ParamObject{};
}

}  // namespace lobby_test
