/*
 * Takes a purchase from the buy button to its confirmation with the store. Start hands the store
 * five product ids and a set of callbacks; the store's answer fills the two shared pointers that
 * buying and restoring depend on. A paid purchase then enters the waiting line in ProcessPurchase,
 * goes out through SendWaitingReceipts and leaves the line in OnReceiptAnswered. Failures reported
 * by the store are only logged.
 */
#include "lobby/IAPManager.h"

#include <algorithm>
#include <utility>

#include "core/Connector.h"
#include "lobby/LobbyController.h"
#include "lobby/LobbyShared.h"
#include "platform/scene/Log.h"

using platform::services::InitializationFailure;
using platform::services::PurchaseFailure;
using platform::services::PurchaseProcessingResult;
using platform::services::Purchasing;
using platform::services::StoreController;
using platform::services::StoreExtensions;
using platform::services::StoreListener;
using platform::services::StoreProduct;

void IAPManager::Awake() {
    Instance = this;
}

void IAPManager::Start() {
    // The ids must be set before InitializePurchasing, which passes them to the store.
    kProductIDGold1 = "gold1";
    kProductIDGold2 = "gold2";
    kProductIDGold3 = "gold3";
    kProductIDGold4 = "gold4";
    kProductIDGold5 = "gold5";
    // A controller left by an earlier setup is used as it is.
    if (!m_StoreController) InitializePurchasing();
}

// A component that a later one has already replaced in Instance leaves the shared pointers alone.
// Otherwise clearing them makes IsInitialized false, so buying is refused until a new setup has
// finished.
void IAPManager::OnDestroy() {
    // The store's listener is this component: a later one sets the store up again.
    if (Instance.Get() != this) return;
    Instance.Reset();
    m_StoreController.reset();
    m_StoreExtensionProvider.reset();
}

void IAPManager::InitializePurchasing() {
    if (IsInitialized()) return;
    // The store may answer long after this call, when the component may be gone.
    platform::Ref<IAPManager> self = this;
    // Each callback holds a reference and tests it before use, instead of keeping a bare pointer
    // to this component.
    StoreListener listener;
    listener.onInitialized = [self](std::shared_ptr<StoreController> controller,
                                    std::shared_ptr<StoreExtensions> extensions) {
        if (self) self->OnInitialized(std::move(controller), std::move(extensions));
    };
    listener.onInitializeFailed = [self](InitializationFailure error) {
        if (self) self->OnInitializeFailed(error);
    };
    listener.processPurchase = [self](const StoreProduct& product) {
        // Nobody took it: the store keeps it for the next start.
        return self ? self->ProcessPurchase(product) : PurchaseProcessingResult::Pending;
    };
    listener.onPurchaseFailed = [self](const StoreProduct& product, PurchaseFailure reason) {
        if (self) self->OnPurchaseFailed(product, reason);
    };
    Purchasing::Current().Initialize(
        {kProductIDGold1, kProductIDGold2, kProductIDGold3, kProductIDGold4, kProductIDGold5},
        std::move(listener));
}

// OnInitialized sets both pointers together, after the store has answered; until then this is
// false even though setup has begun.
bool IAPManager::IsInitialized() {
    return m_StoreController && m_StoreExtensionProvider;
}

// The five buttons take the ids in order, from gold1 here to gold5 in BuyGold100K.
void IAPManager::BuyGold6K() {
    BuyProductID(kProductIDGold1);
}
void IAPManager::BuyGold10K() {
    BuyProductID(kProductIDGold2);
}
void IAPManager::BuyGold20K() {
    BuyProductID(kProductIDGold3);
}
void IAPManager::BuyGold50K() {
    BuyProductID(kProductIDGold4);
}
void IAPManager::BuyGold100K() {
    BuyProductID(kProductIDGold5);
}

// Only starts the purchase; the outcome comes later through ProcessPurchase or OnPurchaseFailed. A
// store not ready, an unknown product and one not for sale all end in the same message.
void IAPManager::BuyProductID(const std::string& productId) {
    if (IsInitialized()) {
        const auto product = m_StoreController->Product(productId);
        if (product && product->availableToPurchase) {
            m_StoreController->InitiatePurchase(productId);
            return;
        }
    }
    lobby::Toast("Vật phẩm không khả dụng", 3);
}

// Does nothing, and shows nothing, while the store isn't set up. On an Apple platform the result
// is only logged; elsewhere the player is told that restoring isn't supported.
void IAPManager::RestorePurchases() {
    if (!IsInitialized()) return;
    auto& purchasing = Purchasing::Current();
    if (purchasing.IsApplePlatform()) {
        m_StoreExtensionProvider->RestoreTransactions([](bool restored) {
            platform::log::Info(std::string("RestorePurchases continuing: ") +
                                (restored ? "true" : "false"));
        });
        return;
    }
    lobby::Toast("IAP không hỗ trợ nền tảng " + purchasing.PlatformName(), 3);
}

void IAPManager::OnInitialized(std::shared_ptr<StoreController> controller,
                               std::shared_ptr<StoreExtensions> extensions) {
    m_StoreController = std::move(controller);
    m_StoreExtensionProvider = std::move(extensions);
}

void IAPManager::OnInitializeFailed(InitializationFailure error) {
    platform::log::Info(std::string("OnInitializeFailed InitializationFailureReason:") +
                        platform::services::Name(error));
}

PurchaseProcessingResult IAPManager::ProcessPurchase(const StoreProduct& product) {
    // The same purchase handed over twice keeps one place in the line.
    const bool known = std::any_of(waiting.begin(), waiting.end(), [&](const Receipt& r) {
        return r.transactionId == product.transactionId;
    });
    // A new receipt starts with 0, meaning unsent. One already in line keeps its connection
    // number, so a repeated hand-over doesn't send it twice on the same connection.
    if (!known) waiting.push_back({product.transactionId, product.receipt, 0});
    // Goes out at once if the lobby is up; otherwise the receipt stays in line until the lobby
    // opens and calls this again.
    SendWaitingReceipts();
    // Confirmed once the game server has answered; never before, so that no paid
    // purchase goes missing between the store and the server.
    return PurchaseProcessingResult::Pending;
}

void IAPManager::OnPurchaseFailed(const StoreProduct& product, PurchaseFailure failureReason) {
    platform::log::Info("OnPurchaseFailed: Product: '" + product.id +
                        "', PurchaseFailureReason: " + platform::services::Name(failureReason));
}

void IAPManager::SendWaitingReceipts() {
    auto& connector = Connector::Instance();
    // The receipt needs the logged-in player: it waits for the lobby.
    if (!connector.IsConnected() || !LobbyController::Instance().m_ScreenObject) return;
    const int connection = connector.ConnectionNumber();
    for (auto& receipt : waiting) {
        // A receipt sent on connection 3 is skipped while 3 lasts. After a reconnect as 4 the
        // numbers differ, so it is sent again, since its answer may have been lost with the old
        // connection.
        if (receipt.sentOn == connection) continue;
        platform::net::ParamObject data;
        data.PutInt("platform", 0);
        data.PutUtfString("receipt", receipt.receipt);
        lobby::SendToZone("lobby.purchase_iap", data);
        receipt.sentOn = connection;
    }
}

// The answer is matched by position, not by an id: with A and B both sent on this connection, the
// first answer confirms A and the second B. This holds only while the line keeps its sending order
// and the server answers in that order.
void IAPManager::OnReceiptAnswered() {
    const int connection = Connector::Instance().ConnectionNumber();
    const auto answered = std::find_if(waiting.begin(), waiting.end(),
                                       [&](const Receipt& r) { return r.sentOn == connection; });
    // An answer with no receipt sent on this connection changes nothing.
    if (answered == waiting.end()) return;
    // Copied first, because erasing the entry destroys the string the iterator leads to.
    const std::string transactionId = answered->transactionId;
    waiting.erase(answered);
    // Without a controller the purchase is not confirmed here and stays pending with the store.
    if (m_StoreController) m_StoreController->ConfirmPendingPurchase(transactionId);
}
