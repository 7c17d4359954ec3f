#pragma once

#include <deque>
#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/services/Purchasing.h"

// The store of the five gold packs: sets up the device's purchasing service when it
// starts and listens to it. A completed purchase's receipt goes to the game server, which
// credits the gold.
//
// A paid purchase is never lost: it stays pending with the store until the game server
// has answered its receipt, so a purchase whose answer never came (the connection
// dropped, the client was closed) is handed over by the store again at the next start
// and its receipt sent again. Until the lobby is up, receipts wait; each is sent once per
// connection, and the answers confirm them oldest first.
class IAPManager : public platform::Component {
  public:
    const char* TypeName() const override { return "IAPManager"; }

    static inline platform::Ref<IAPManager> Instance;
    static inline std::shared_ptr<platform::services::StoreController> m_StoreController;
    static inline std::shared_ptr<platform::services::StoreExtensions> m_StoreExtensionProvider;

    static inline std::string kProductIDGold1;
    static inline std::string kProductIDGold2;
    static inline std::string kProductIDGold3;
    static inline std::string kProductIDGold4;
    static inline std::string kProductIDGold5;

    void InitializePurchasing();
    static bool IsInitialized();

    void BuyGold6K();
    void BuyGold10K();
    void BuyGold20K();
    void BuyGold50K();
    void BuyGold100K();
    void BuyProductID(const std::string& productId);
    void RestorePurchases();

    // The store listener's operations.
    void OnInitialized(std::shared_ptr<platform::services::StoreController> controller,
                       std::shared_ptr<platform::services::StoreExtensions> extensions);
    void OnInitializeFailed(platform::services::InitializationFailure error);
    platform::services::PurchaseProcessingResult ProcessPurchase(
        const platform::services::StoreProduct& product);
    void OnPurchaseFailed(const platform::services::StoreProduct& product,
                          platform::services::PurchaseFailure failureReason);

    // Sends the receipts not yet sent on this connection; called when the lobby opens.
    void SendWaitingReceipts();
    // The game server answered the oldest receipt sent on this connection: its purchase
    // is complete with the store.
    void OnReceiptAnswered();
    // Receipts the game server has not answered yet.
    size_t WaitingReceipts() const { return waiting.size(); }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    struct Receipt {
        std::string transactionId;
        std::string receipt;
        // The connection it was sent on; 0 while unsent.
        int sentOn = 0;
    };
    std::deque<Receipt> waiting;
};
