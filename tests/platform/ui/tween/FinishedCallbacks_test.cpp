/*
 * Tests what happens when a tween finishes: the order of bindings and callbacks, the removal of
 * the tween, and callbacks that change the tween, its object or the callback list while the finish
 * is running. Most tests start a 0.2 s move on a card and step 0.1 s frames, so the finish falls
 * on the second frame. Journals, counters and positions then show what ran and when. Playing in
 * reverse from the end gives the same tween another finish.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/tween/TweenPosition.h"
#include "platform/ui/tween/TweenRotation.h"
#include "platform/ui/tween/TweenScale.h"
#include "tests/platform/ui/tween/TweenTestSupport.h"
#include "tests/support/FrameDriver.h"

using namespace platform;
using namespace platform::ui;
using testing_support::FrameDriver;
using tween_test::kTolerance;
using tween_test::Listener;

namespace {

class TweenFinished : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { tween_test::RegisterListener(); }

    // Moves the card to x = 10 in 0.2 s: finished on the second frame.
    TweenPosition* Flight() { return TweenPosition::Begin(card, 0.2f, {10, 0, 0}); }
    float x() const { return card->transform()->localPosition.x; }

    // Declared before the driver and so destroyed after it: a listener in the driver's scene may
    // hold a pointer to this journal.
    std::vector<std::string> journal;
    FrameDriver driver{0.1f};
    // Built from the driver's scene, so it has to stay below the driver.
    GameObject* card = driver.scene().CreateObject("card");
};

}  // namespace

// Template-style bindings in onFinished and callbacks from AddOnFinished are two separate lists,
// and the bindings run first even though both belong to the same finish.
TEST_F(TweenFinished, BindingsRunFirstThenCallbacksInOrderOncePerFinish) {
    auto* listener = driver.scene().CreateObject("listener")->AddComponent<Listener>();
    listener->journal = &journal;
    auto* tween = Flight();
    tween->onFinished.push_back({listener, "Finished"});
    tween->AddOnFinished([&] { journal.push_back("first"); });
    // The second argument makes the callback one-shot: it is dropped after its first run and is
    // missing from the reverse finish below.
    tween->AddOnFinished([&] { journal.push_back("once"); }, true);
    tween->AddOnFinished([&] { journal.push_back("last"); });
    // Two frames more than the move needs, to show that a tween resting at its end does not finish
    // again.
    driver.Frames(4);
    EXPECT_EQ(journal, (std::vector<std::string>{"binding", "first", "once", "last"}));
    EXPECT_EQ(listener->lastSender, card);

    journal.clear();
    tween->PlayReverse();
    driver.Frames(4);
    EXPECT_EQ(journal, (std::vector<std::string>{"binding", "first", "last"}));
}

TEST_F(TweenFinished, CallbacksCanBeRemovedReplacedAndCleared) {
    auto* listener = driver.scene().CreateObject("listener")->AddComponent<Listener>();
    auto* tween = Flight();
    tween->onFinished.push_back({listener, "Finished"});
    // AddOnFinished returns a handle for later removal. A handle that was already used up is
    // refused with false and does no harm.
    const int gone = tween->AddOnFinished([&] { journal.push_back("removed"); });
    tween->AddOnFinished([&] { journal.push_back("replaced"); });
    EXPECT_TRUE(tween->RemoveFinishedCallback(gone));
    EXPECT_FALSE(tween->RemoveFinishedCallback(gone));
    // Replaces the callbacks added so far but leaves the bindings alone, which is why the listener
    // still counts one finish.
    tween->SetOnFinished([&] { journal.push_back("only"); });
    driver.Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"only"}));
    EXPECT_EQ(listener->finished, 1);

    journal.clear();
    // Clears the bindings as well: the reverse run finishes, yet the listener's count stays at 1.
    tween->ClearOnFinished();
    tween->PlayReverse();
    driver.Frames(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(listener->finished, 1);
}

TEST_F(TweenFinished, RemovalAfterOrBeforeTheCallbacks) {
    struct Case {
        TweenRemoval removal;
        bool presentInCallback;
        bool presentAfter;
    };
    // The flight that runs its callback and then goes, the deal that goes first, and a
    // tween that stays at its end.
    const Case cases[] = {{TweenRemoval::AfterCallbacks, true, false},
                          {TweenRemoval::BeforeCallbacks, false, false},
                          {TweenRemoval::Keep, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.removal));
        GameObject* object = driver.scene().CreateObject("card");
        auto* tween = TweenPosition::Begin(object, 0.2f, {10, 0, 0});
        tween->removeOnFinished = c.removal;
        int calls = 0;
        bool presentInCallback = false;
        // The callback asks the object rather than the tween pointer, because with BeforeCallbacks
        // the tween is already gone when this runs. The end position is applied before the
        // callbacks in all three modes.
        tween->AddOnFinished([&] {
            ++calls;
            presentInCallback = object->GetComponent<TweenPosition>() != nullptr;
            EXPECT_NEAR(object->transform()->localPosition.x, 10, kTolerance);
        });
        driver.Frames(3);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(presentInCallback, c.presentInCallback);
        EXPECT_EQ(object->GetComponent<TweenPosition>() != nullptr, c.presentAfter);
    }
}

// The finish has to go on with its remaining callbacks after the first one has destroyed the tween
// they were added to, so it must not depend on the tween staying alive.
TEST_F(TweenFinished, CallbackThatDestroysTheObjectEndsNothingEarly) {
    for (const auto removal :
         {TweenRemoval::AfterCallbacks, TweenRemoval::BeforeCallbacks, TweenRemoval::Keep}) {
        SCOPED_TRACE(static_cast<int>(removal));
        GameObject* object = driver.scene().CreateObject("card");
        auto* tween = TweenPosition::Begin(object, 0.2f, {10, 0, 0});
        tween->removeOnFinished = removal;
        // A Ref turns false once its component is destroyed, where the raw pointer would dangle.
        Ref<TweenPosition> ref(tween);
        int after = 0;
        tween->AddOnFinished([object] { Destroy(object); });
        // The finish's other callbacks still run; the tween is gone with its object.
        tween->AddOnFinished([&] {
            ++after;
            EXPECT_FALSE(ref);
        });
        driver.Frames(3);
        EXPECT_EQ(after, 1);
        EXPECT_FALSE(ref);
    }
}

TEST_F(TweenFinished, CallbackRemovingALaterCallbackStopsIt) {
    auto* tween = Flight();
    int later = 0;
    int laterHandle = 0;
    // The handle is captured by reference because it gets its value only on the next line, after
    // this callback has been added.
    tween->AddOnFinished([&] { tween->RemoveFinishedCallback(laterHandle); });
    laterHandle = tween->AddOnFinished([&] { ++later; });
    // Added during the finish: runs from the next one.
    tween->AddOnFinished([&] { tween->AddOnFinished([&] { journal.push_back("added"); }); });
    // Removal takes effect within the running finish, while an added callback waits for the next
    // one.
    driver.Frames(2);
    EXPECT_EQ(later, 0);
    EXPECT_TRUE(journal.empty());
    tween->PlayReverse();
    driver.Frames(2);
    // Just one entry: the second finish adds another such callback, but that one would again have
    // to wait.
    EXPECT_EQ(journal, (std::vector<std::string>{"added"}));
}

TEST_F(TweenFinished, CallbackCanChainANewTweenThatStartsNextFrame) {
    auto* tween = Flight();
    tween->removeOnFinished = TweenRemoval::AfterCallbacks;
    // The new tween starts from the card's current x = 10, the end of the first one.
    tween->AddOnFinished([this] { TweenPosition::Begin(card, 0.2f, {20, 0, 0}); });
    std::vector<float> xs;
    for (int i = 0; i < 5; ++i) {
        driver.Frame();
        xs.push_back(x());
    }
    // The second frame shows 10, not 15, so the chained tween does not move in the frame that
    // created it. It covers 10 to 20 in frames 3 and 4 and then holds.
    const std::vector<float> expected = {5, 10, 15, 20, 20};
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], kTolerance) << i;
    EXPECT_EQ(card->GetComponent<TweenPosition>()->to.x, 20);
    EXPECT_EQ(RemoveTweens<TweenPosition>(card), 1);  // the first one removed itself
}

TEST_F(TweenFinished, CallbackCanRemoveEveryTweenOfTheObjectItselfIncluded) {
    auto* tween = Flight();
    tween->removeOnFinished = TweenRemoval::AfterCallbacks;
    auto* spin = TweenRotation::Begin(card, 1, {0, 0, 90});
    int spinFinished = 0;
    spin->AddOnFinished([&] { ++spinFinished; });
    // Asking for the base class matches every kind of tween. The count of 2 includes the tween
    // whose callback is running, so its own removal afterwards has to cope with being gone
    // already.
    tween->AddOnFinished([this] { EXPECT_EQ(RemoveTweens<Tweener>(card), 2); });
    // 1.2 s, longer than the 1 s spin, so the spin would have finished had it survived.
    driver.Frames(12);
    EXPECT_EQ(card->GetComponent<Tweener>(), nullptr);
    EXPECT_EQ(spinFinished, 0);
}

TEST_F(TweenFinished, RemoveTweensOfAKindRunsNoCallbacks) {
    int finished = 0;
    auto* a = Flight();
    auto* b = TweenPosition::Begin(card, 0.4f, {-10, 0, 0});
    auto* scale = TweenScale::Begin(card, 0.2f, {2, 2, 2});
    for (Tweener* t : {static_cast<Tweener*>(a), static_cast<Tweener*>(b)})
        t->AddOnFinished([&] { ++finished; });
    driver.Frame();
    // After one frame neither move has finished. Removing them leaves the card where it stands and
    // runs no callback; a repeated call or a null object gives 0.
    EXPECT_EQ(RemoveTweens<TweenPosition>(card), 2);
    EXPECT_EQ(RemoveTweens<TweenPosition>(card), 0);
    EXPECT_EQ(RemoveTweens<TweenPosition>(nullptr), 0);
    const float stoodAt = x();
    driver.Frames(3);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(x(), stoodAt);
    EXPECT_NEAR(card->transform()->localScale.x, 2, kTolerance);  // the other kind ran on
    EXPECT_EQ(card->GetComponent<TweenScale>(), scale);
}

TEST_F(TweenFinished, OneShotCallbackTurnsTheCardBackOnce) {
    // The card turn: edge-on at 90 degrees, the face changes, and the same tween plays back.
    auto* turn = TweenRotation::Begin(card, 0.1f, {0, 90, 0});
    int faceChanges = 0;
    // One-shot, since turning back is a finish too: a lasting callback would change the face a
    // second time.
    turn->AddOnFinished(
        [&] {
            ++faceChanges;
            turn->PlayReverse();
        },
        true);
    driver.Frame();
    EXPECT_NEAR(card->transform()->localEulerAngles.y, 90, kTolerance);
    // One frame brings the card back; the other two show that it stays there.
    driver.Frames(3);
    EXPECT_NEAR(card->transform()->localEulerAngles.y, 0, kTolerance);
    EXPECT_EQ(faceChanges, 1);
    EXPECT_EQ(card->GetComponent<TweenRotation>(), turn);
}

TEST_F(TweenFinished, MarqueePingPongsByHandWithAOnceTween) {
    // A label 40 units too wide swings between x = 20 and x = -20, pausing at each end.
    card->transform()->localPosition = {20, 0, 0};
    // Begin takes the current position as its start, so x = 20 has to be set first.
    auto* leg = TweenPosition::Begin(card, 0.4f, {-20, 0, 0});
    leg->delay = 0.2f;
    bool isReverse = false;
    // A finish ends one leg, and the callback sends the same tween the other way. The flag starts
    // false because the first leg runs forward, and it has to flip on each finish to match the
    // direction just chosen.
    leg->AddOnFinished([&] {
        if (isReverse)
            leg->PlayForward();
        else
            leg->PlayReverse();
        isReverse = !isReverse;
    });
    // The delay counts again for each leg: two frames at 20, four frames down to -20 in steps of
    // 10, two frames of pause, and four frames back.
    const float expected[] = {20, 20, 10, 0, -10, -20, -20, -20, -10, 0, 10, 20, 20, 20, 10};
    for (size_t i = 0; i < std::size(expected); ++i) {
        driver.Frame();
        EXPECT_NEAR(x(), expected[i], kTolerance) << "frame " << i + 1;
    }
}
