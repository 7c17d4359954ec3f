#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::services {

// A product of the store as the store describes it now.
struct StoreProduct {
    std::string id;
    bool availableToPurchase = false;
    // Of the purchase being processed: the store's proof of payment and its transaction.
    std::string receipt;
    std::string transactionId;
};

// What the listener says of a purchase handed to it: done with it, or still to be
// confirmed (the store then hands it over again at every initialisation until it is).
enum class PurchaseProcessingResult { Complete, Pending };

enum class InitializationFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailure {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

const char* Name(InitializationFailure failure);
const char* Name(PurchaseFailure failure);

// The initialised store: its products, purchases and their confirmation.
class StoreController {
  public:
    virtual ~StoreController() = default;
    // None for an id the store does not know.
    virtual std::optional<StoreProduct> Product(const std::string& id) = 0;
    virtual void InitiatePurchase(const std::string& id) = 0;
    // Ends a purchase the listener left pending.
    virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
};

// The platform-specific extras of an initialised store.
class StoreExtensions {
  public:
    virtual ~StoreExtensions() = default;
    // Apple's restore of earlier transactions; the result goes to done (success, or an
    // error text). Other platforms have none.
    virtual void RestoreTransactions(std::function<void(bool restored)> done) = 0;
};

// Who the store talks to. Every callback runs on the caller's thread, possibly before the
// call that caused it returns.
struct StoreListener {
    std::function<void(std::shared_ptr<StoreController>, std::shared_ptr<StoreExtensions>)>
        onInitialized;
    std::function<void(InitializationFailure)> onInitializeFailed;
    std::function<PurchaseProcessingResult(const StoreProduct&)> processPurchase;
    std::function<void(const StoreProduct&, PurchaseFailure)> onPurchaseFailed;
};

// The device's in-app purchasing service.
class Purchasing {
  public:
    virtual ~Purchasing() = default;
    // Sets the store up with consumable products of these ids. The listener hears the
    // outcome, and then every purchase, including those of earlier runs never confirmed.
    virtual void Initialize(const std::vector<std::string>& consumables,
                            StoreListener listener) = 0;
    // The platform as the store names it ("Android", "IPhonePlayer", ...).
    virtual std::string PlatformName() const = 0;
    virtual bool IsApplePlatform() const = 0;

    // The service in use: the desktop one unless a test set another.
    static Purchasing& Current();
    static void SetCurrent(std::unique_ptr<Purchasing> purchasing);
};

// The desktop has no store: initialisation fails as on a phone without one, so nothing
// can be bought and nothing is ever restored.
class DesktopPurchasing final : public Purchasing {
  public:
    void Initialize(const std::vector<std::string>& consumables, StoreListener listener) override;
    std::string PlatformName() const override;
    bool IsApplePlatform() const override;
};

// For tests: a store with products, purchases answered as scripted, and confirmations
// recorded. Purchases left pending stay with the fake, so a second client that
// initialises it again is handed them, as a phone's store would after a restart.
class FakePurchasing final : public Purchasing {
  public:
    FakePurchasing() = default;
    FakePurchasing(const FakePurchasing&) = delete;
    FakePurchasing& operator=(const FakePurchasing&) = delete;
    // The store objects handed out stop answering once the fake is gone.
    ~FakePurchasing() override;

    void Initialize(const std::vector<std::string>& consumables, StoreListener listener) override;
    std::string PlatformName() const override { return platformName; }
    bool IsApplePlatform() const override { return apple; }

    // Finishes a purchase held back by holdPurchases: processed, or failed for a reason.
    void CompleteHeld();
    void FailHeld(PurchaseFailure reason);

    // Script.
    bool initSucceeds = true;
    InitializationFailure initFailure = InitializationFailure::PurchasingUnavailable;
    // Ids the store sells; others are unknown to it. Available unless listed below.
    std::vector<std::string> products{"gold1", "gold2", "gold3", "gold4", "gold5"};
    std::vector<std::string> unavailable;
    std::string platformName = "Android";
    bool apple = false;
    bool restoreSucceeds = true;
    // When set, a purchase waits for CompleteHeld or FailHeld (the store's own screens).
    bool holdPurchases = false;

    // State and records.
    struct Purchase {
        StoreProduct product;
        bool confirmed = false;
    };
    // Every purchase made, in order, with whether it was confirmed.
    std::vector<Purchase> purchases;
    std::vector<std::vector<std::string>> initializations;
    std::vector<std::string> initiated;
    int restores = 0;

    std::vector<const Purchase*> Unconfirmed() const;

  private:
    class Controller;
    class Extensions;
    void Process(size_t index);

    StoreListener listener;
    std::shared_ptr<Controller> controller;
    std::shared_ptr<Extensions> extensions;
    std::vector<std::string> held;
    int nextTransaction = 1;
};

}  // namespace platform::services
