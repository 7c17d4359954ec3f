/*
 * Keeps the purchasing service in use and implements its two versions: a desktop one that refuses
 * initialisation, and a scripted in-memory store for tests. In the fake, a purchase enters a queue
 * through the controller, leaves it as completed or failed, and a completed one is recorded before
 * the listener hears of it. The listener's answer, or a later confirmation by transaction id,
 * settles the record. Records outlive an initialisation, so the next one hands over those still
 * open.
 */
#include "platform/services/Purchasing.h"

#include <algorithm>
#include <utility>

#include "platform/scene/Log.h"

namespace platform::services {
namespace {

// Empty until Current() fills it. Setting a null service empties it again, so the next Current()
// makes a desktop one. Replacing the service destroys the old one, and references from Current()
// die with it.
std::unique_ptr<Purchasing>& Slot() {
    static std::unique_ptr<Purchasing> purchasing;
    return purchasing;
}

}  // namespace

const char* Name(InitializationFailure failure) {
    switch (failure) {
        case InitializationFailure::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailure::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailure::AppNotKnown:
            return "AppNotKnown";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Unknown";
}

const char* Name(PurchaseFailure failure) {
    switch (failure) {
        case PurchaseFailure::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailure::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailure::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailure::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailure::UserCancelled:
            return "UserCancelled";
        case PurchaseFailure::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailure::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailure::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

Purchasing& Purchasing::Current() {
    if (!Slot()) Slot() = std::make_unique<DesktopPurchasing>();
    return *Slot();
}

void Purchasing::SetCurrent(std::unique_ptr<Purchasing> purchasing) {
    Slot() = std::move(purchasing);
}

void DesktopPurchasing::Initialize(const std::vector<std::string>&, StoreListener listener) {
    log::Info("In-app purchases are not available on this device");
    if (listener.onInitializeFailed)
        listener.onInitializeFailed(InitializationFailure::PurchasingUnavailable);
}

std::string DesktopPurchasing::PlatformName() const {
#if defined(__APPLE__)
    return "OSXPlayer";
#elif defined(_WIN32)
    return "WindowsPlayer";
#else
    return "LinuxPlayer";
#endif
}

bool DesktopPurchasing::IsApplePlatform() const {
#if defined(__APPLE__)
    return true;
#else
    return false;
#endif
}

// ---- Fake ----

class FakePurchasing::Controller final : public StoreController {
  public:
    explicit Controller(FakePurchasing* fake) : owner(fake) {}

    // An id missing from products gives nothing, while one also listed in unavailable gives a
    // product that cannot be bought. With "gold2" in unavailable, "gold2" is found with
    // availableToPurchase false.
    std::optional<StoreProduct> Product(const std::string& id) override {
        if (!owner) return std::nullopt;
        const auto& known = owner->products;
        if (std::find(known.begin(), known.end(), id) == known.end()) return std::nullopt;
        const auto& off = owner->unavailable;
        StoreProduct product;
        product.id = id;
        product.availableToPurchase = std::find(off.begin(), off.end(), id) == off.end();
        return product;
    }
    void InitiatePurchase(const std::string& id) override {
        if (!owner) return;
        owner->initiated.push_back(id);
        owner->held.push_back(id);
        // Unless purchases are held, processPurchase runs before this call returns.
        if (!owner->holdPurchases) owner->CompleteHeld();
    }
    void ConfirmPendingPurchase(const std::string& transactionId) override {
        if (!owner) return;
        for (auto& purchase : owner->purchases)
            if (purchase.product.transactionId == transactionId) purchase.confirmed = true;
    }

    // Not owning. Clients may keep the controller longer than the fake, so it is null once the
    // fake is destroyed or initialised again, and each method checks it first.
    FakePurchasing* owner;
};

class FakePurchasing::Extensions final : public StoreExtensions {
  public:
    explicit Extensions(FakePurchasing* fake) : owner(fake) {}
    void RestoreTransactions(std::function<void(bool)> done) override {
        if (!owner) return;
        ++owner->restores;
        if (done) done(owner->restoreSucceeds);
    }

    FakePurchasing* owner;
};

FakePurchasing::~FakePurchasing() {
    if (controller) controller->owner = nullptr;
    if (extensions) extensions->owner = nullptr;
}

void FakePurchasing::Initialize(const std::vector<std::string>& consumables,
                                StoreListener storeListener) {
    initializations.push_back(consumables);
    // Replaced even when initialisation then fails; the earlier controller and extensions stay
    // connected in that case.
    listener = std::move(storeListener);
    if (!initSucceeds) {
        if (listener.onInitializeFailed) listener.onInitializeFailed(initFailure);
        return;
    }
    if (controller) controller->owner = nullptr;
    if (extensions) extensions->owner = nullptr;
    controller = std::make_shared<Controller>(this);
    extensions = std::make_shared<Extensions>(this);
    // Comes before the open purchases, so the client already holds the controller it needs to
    // confirm them.
    if (listener.onInitialized) listener.onInitialized(controller, extensions);
    // The purchases of earlier runs that nobody confirmed come again.
    for (size_t i = 0; i < purchases.size(); ++i)
        if (!purchases[i].confirmed) Process(i);
}

// Takes an index and copies the product because the listener may start another purchase inside the
// callback, which can reallocate purchases. Pending leaves the flag alone, so a confirmation made
// during the callback stands.
void FakePurchasing::Process(size_t index) {
    if (!listener.processPurchase) return;
    const StoreProduct product = purchases[index].product;
    if (listener.processPurchase(product) == PurchaseProcessingResult::Complete)
        purchases[index].confirmed = true;
}

void FakePurchasing::CompleteHeld() {
    if (held.empty()) return;
    const std::string id = held.front();
    // Removed before the listener runs, so a purchase started from the callback does not complete
    // this one again.
    held.erase(held.begin());
    Purchase purchase;
    purchase.product.id = id;
    purchase.product.availableToPurchase = true;
    // The first purchase, of "gold1", gets "T1" and "receipt-1-gold1".
    purchase.product.transactionId = "T" + std::to_string(nextTransaction);
    purchase.product.receipt = "receipt-" + std::to_string(nextTransaction) + "-" + id;
    ++nextTransaction;
    purchases.push_back(std::move(purchase));
    Process(purchases.size() - 1);
}

// Drops the oldest held purchase without recording it or using up a transaction number; the
// listener gets a product with only its id set.
void FakePurchasing::FailHeld(PurchaseFailure reason) {
    if (held.empty()) return;
    StoreProduct product;
    product.id = held.front();
    held.erase(held.begin());
    if (listener.onPurchaseFailed) listener.onPurchaseFailed(product, reason);
}

// The pointers lead into purchases and may dangle once another purchase is added.
std::vector<const FakePurchasing::Purchase*> FakePurchasing::Unconfirmed() const {
    std::vector<const Purchase*> open;
    for (const auto& purchase : purchases)
        if (!purchase.confirmed) open.push_back(&purchase);
    return open;
}

}  // namespace platform::services
