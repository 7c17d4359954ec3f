#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/SdlRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"
#include "platform/ui/tween/TweenAlpha.h"
#include "platform/ui/tween/TweenPosition.h"
#include "platform/ui/tween/TweenRotation.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/SamePixels.h"

using namespace platform;
using namespace platform::render;
using testing_support::FrameDriver;

namespace {

// One renderer draws only what changes from frame to frame, a second one everything
// each time: their pixels must agree after every frame.
class PartialRedraw : public ::testing::Test {
  protected:
    void SetUp() override {
        for (auto* r : {&partial, &whole}) {
            *r = SdlRenderer::CreateOffscreen();
            ASSERT_NE(*r, nullptr);
            (*r)->SetSprites(book);
        }
        // The reference draws everything, clipped; the other leaves out what its clip hides.
        whole->SetCulling(false);
        Frame();
    }

    GameObject* Object(const std::string& name, Vector2 at, Transform* parent = nullptr) {
        GameObject* o = driver.scene().CreateObject(name, parent ? parent : root->transform());
        o->transform()->localPosition = {at.x, at.y, 0};
        return o;
    }
    ui::Sprite* AddSprite(const std::string& sprite, Vector2 at, int w, int h,
                          Transform* parent = nullptr) {
        auto* s = Object(sprite, at, parent)->AddComponent<ui::Sprite>();
        s->spriteName = sprite;
        s->SetDimensions(w, h);
        return s;
    }
    ui::Label* AddLabel(const std::string& text, Vector2 at) {
        auto* l = Object("label", at)->AddComponent<ui::Label>();
        l->text = text;
        l->fontSize = 30;
        return l;
    }

    // A frame of the scene drawn by both; false (with the first differing row) when the
    // pixels differ. The whole one forgets the faces it kept, so every face it draws is
    // drawn afresh.
    ::testing::AssertionResult Frame() {
        driver.Frame();
        partial->Render(driver.scene());
        whole->SetSprites(book);
        whole->Render(driver.scene());
        return testing_support::SamePixels(*partial->canvas(), *whole->canvas());
    }
    Rect Redrawn() const { return partial->redrawn(); }

    const SpriteBook book = SpriteBook::Parse(R"({
        "white": {"color": "#FFFFFF"},
        "glass": {"color": "#4060FF80"},
        "button": {"color": "#2E7D32", "shape": "roundedBox", "radius": 12,
                   "outlineColor": "#FFFFFF", "outlineWidth": 3, "parts": [
                       {"circle": [0.1, 0.2, 0.3, 0.6], "color": "#FFD700"},
                       {"polygon": [0.6, 0.2, 0.9, 0.5, 0.6, 0.8], "color": "#FF0000"}]},
        "bowl": {"color": "#8D6E63", "shape": "circle", "outlineColor": "#FFD54F",
                 "outlineWidth": 4, "glyph": "✦", "glyphColor": "#FFE082", "glyphSize": 60},
        "halo": {"color": "#FFFFFF40", "shape": "roundedBox", "radius": 10, "glyph": "A",
                 "glyphColor": "#000000"},
        "tile": {"color": "#805030", "shape": "roundedBox", "radius": 10}
    })");
    FrameDriver driver;
    GameObject* root = [this] {
        GameObject* r = driver.scene().CreateObject("UIRoot");
        r->AddComponent<ui::Panel>();
        return r;
    }();
    std::unique_ptr<SdlRenderer> partial, whole;
};

}  // namespace

TEST_F(PartialRedraw, AFrameThatChangesNothingDrawsNothingAndAChangeOnlyItsPlace) {
    AddSprite("white", {-400, 200}, 100, 100);
    ui::Label* label = AddLabel("Xin chào", {300, -200});
    ASSERT_TRUE(Frame());
    // The frame before drew the new objects; this one finds the scene unchanged and must leave an
    // empty rectangle.
    ASSERT_TRUE(Frame());
    EXPECT_EQ(Redrawn().width * Redrawn().height, 0) << "nothing changed";

    label->text = "Tạm biệt";
    ASSERT_TRUE(Frame());
    // The old text has to be wiped as well as the new one drawn, so the rectangle may span both,
    // but it must not reach the white sprite at the other end of the screen.
    const Rect r = Redrawn();
    // The label's place on the output (centre 940, 560), no more than its two texts.
    EXPECT_GT(r.width * r.height, 0);
    EXPECT_LE(r.x, 940);
    EXPECT_GE(r.x + r.width, 940);
    EXPECT_LE(r.y, 560);
    EXPECT_GE(r.y + r.height, 560);
    EXPECT_LT(r.width, 300);
    EXPECT_LT(r.height, 80);
}

TEST_F(PartialRedraw, AgreesWithAWholeDrawThroughMovesFadesOrderAndRemovals) {
    // Covers the full screen behind everything, so whatever moves or goes away uncovers white
    // pixels that must be drawn again.
    AddSprite("white", {0, 0}, 1280, 720)->depth = -1;  // a background
    auto* moving = AddSprite("button", {-500, 100}, 160, 60);
    ui::TweenPosition::Begin(moving->gameObject(), 1.0f, {400, -50, 0});
    auto* fading = AddSprite("glass", {0, 150}, 300, 200);
    // Glass at depth 2 overlaps the card at depth 1 and fades meanwhile, so a redraw of that place
    // has to blend both again in the right order.
    fading->depth = 2;
    ui::TweenAlpha::Begin(fading->gameObject(), 0.5f, 0.2f);
    auto* under = AddSprite("card_12", {-100, 100}, 100, 140);
    under->depth = 1;
    auto* gone = AddSprite("card_40", {300, 200}, 100, 140);
    auto* hidden = AddSprite("card_52", {450, 200}, 100, 140);
    ui::Label* counter = AddLabel("0", {-300, -250});
    // A clipping panel whose content moves under it.
    GameObject* clipObject = Object("Clip", {300, -200});
    auto* clip = clipObject->AddComponent<ui::Panel>();
    clip->clipping = ui::Clipping::SoftClip;
    clip->clipRegion = {0, 0, 200, 100};
    clip->depth = 3;
    // The button is 120 wide and the clip reaches from -100 to 100. At -150 only its last 10 units
    // show, it crosses the clip, and at 150 only its first 10 are left.
    auto* inside = AddSprite("button", {-150, 0}, 120, 60, clipObject->transform());
    ui::TweenPosition::Begin(inside->gameObject(), 1.0f, {150, 0, 0});

    for (int frame = 1; frame <= 80; ++frame) {
        // A new text every frame, and its width changes too: frame 14 shows 98, frame 15 shows
        // 105.
        counter->text = "[FFD700]" + std::to_string(frame * 7) + "[-]";
        if (frame == 10) Destroy(gone->gameObject());
        if (frame == 20) hidden->gameObject()->SetActive(false);
        if (frame == 30) hidden->gameObject()->SetActive(true);
        // Nothing moves or changes size here; the order alone alters the pixels where the two
        // overlap.
        if (frame == 40) under->depth = 5;  // now over the fading glass
        if (frame == 50) AddSprite("card_3", {-450, -100}, 100, 140);
        // Shifts the clip while its panel object stays in place, so the content is cut off
        // elsewhere.
        if (frame == 60) clip->clipOffset = {40, 0};
        if (frame == 70) under->SetEnabled(false);
        // Compared after every single frame, since a leftover could be painted over by a later one
        // and go unseen at the end.
        ASSERT_TRUE(Frame()) << "frame " << frame;
    }
}

TEST_F(PartialRedraw, AgreesWithAWholeDrawWhileRowsScrollOutOfTheirClipAndBackIn) {
    // A scroll view of 40 rows (a card, a styled box with a glyph, a label), 6 in view.
    GameObject* view = Object("View", {-200, 0});
    auto* panel = view->AddComponent<ui::Panel>();
    panel->clipping = ui::Clipping::SoftClip;
    panel->clipRegion = {0, 0, 500, 300};
    panel->depth = 1;
    GameObject* content = Object("Content", {0, 0}, view->transform());
    std::vector<ui::Label*> labels;
    for (int i = 0; i < 40; ++i) {
        GameObject* row =
            Object("row" + std::to_string(i), {0, 125.0f - 50.0f * i}, content->transform());
        AddSprite("card_" + std::to_string(i % 52), {-200, 0}, 30, 44, row->transform());
        AddSprite(i % 2 ? "button" : "glass", {-100, 0}, 120, 40, row->transform());
        auto* label = Object("label", {100, 0}, row->transform())->AddComponent<ui::Label>();
        label->text = "Bàn " + std::to_string(i + 1);
        label->fontSize = 26;
        labels.push_back(label);
    }
    // Down in uneven steps, a few frames with a turned content, then back up past the top.
    const float steps[] = {7, 13, 50, 25, 333, 1, 49, 600, -3, -400, -777, -121, -40, 95};
    for (size_t k = 0; k < std::size(steps); ++k) {
        content->transform()->localPosition.y += steps[k];
        content->transform()->localEulerAngles.z = k >= 6 && k < 9 ? 20.0f : 0.0f;
        labels[k % labels.size()]->text = "Bàn đã đổi " + std::to_string(k);
        ASSERT_TRUE(Frame()) << "step " << k;
        ASSERT_TRUE(Frame()) << "step " << k << ", nothing changed";
    }
    // Every row back where it started, under a narrower clip and then one scrolled by offset.
    content->transform()->localPosition.y = 0;
    panel->clipRegion = {0, 0, 300, 120};
    ASSERT_TRUE(Frame());
    panel->clipOffset = {0, -700};
    ASSERT_TRUE(Frame());
}

TEST_F(PartialRedraw, AgreesWithAWholeDrawWhileFacesTurnAndTheRedrawnAreaFollowsTheTurn) {
    AddSprite("white", {0, 0}, 1280, 720)->depth = -1;
    auto* bowl = AddSprite("bowl", {-300, 50}, 224, 224);
    auto* card = AddSprite("card_25", {200, 100}, 100, 140);
    ui::Label* label = AddLabel("Tài Xỉu", {250, -150});
    ASSERT_TRUE(Frame());
    // Turned to and fro by uneven angles, the card turned right round and mirrored.
    const float angles[] = {9, -9, 3.5f, 90, -7, 180, 45, 0};
    for (size_t k = 0; k < std::size(angles); ++k) {
        bowl->transform()->localEulerAngles.z = angles[k];
        card->transform()->localEulerAngles.z = -angles[k] * 2;
        card->transform()->localScale.x = k == 5 ? -1.0f : 1.3f;
        label->transform()->localEulerAngles.z = angles[(k + 3) % std::size(angles)];
        ASSERT_TRUE(Frame()) << "step " << k;
        if (k == 0) {
            // Only the bowl and the card turned since: the box around their turned
            // corners, with a little slack, not the whole screen.
            for (const Rect& area : partial->redrawnAreas()) {
                EXPECT_LE(area.width, 420) << "step " << k;
                EXPECT_LE(area.height, 320) << "step " << k;
            }
        }
    }
}

TEST_F(PartialRedraw, ATurnedBoxCoversThePixelsOfTheUprightBoxItLiesOn) {
    // A quarter turn of a box 60 x 20 is the box 20 x 60: the same pixels, not one more.
    auto* turned = AddSprite("white", {-100, 0}, 60, 20);
    turned->transform()->localEulerAngles.z = 90;
    AddSprite("white", {100, 0}, 20, 60);
    ASSERT_TRUE(Frame());
    const SDL_Surface* s = partial->canvas();
    auto white = [&](int x, int y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        return (*reinterpret_cast<const Uint32*>(row + x * 4) & 0xFFFFFF) == 0xFFFFFF;
    };
    int whiteLeft = 0;
    for (int y = 300; y < 420; ++y)
        for (int x = 500; x < 580; ++x) {
            EXPECT_EQ(white(x, y), white(x + 200, y)) << x << ", " << y;
            whiteLeft += white(x, y);
        }
    EXPECT_EQ(whiteLeft, 20 * 60);
}

TEST_F(PartialRedraw, TurnedTextKeepsItsInkTurnedWithIt) {
    // The ink of a label on black: how much, its box and its centre of mass (output pixels).
    struct Ink {
        int count = 0;
        int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
        double cx = 0, cy = 0;
    };
    auto ink = [&] {
        Ink k;
        const SDL_Surface* s = partial->canvas();
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
                if ((*reinterpret_cast<const Uint32*>(row + x * 4) & 0xFF) < 0x80) continue;
                ++k.count;
                k.x0 = std::min(k.x0, x);
                k.y0 = std::min(k.y0, y);
                k.x1 = std::max(k.x1, x + 1);
                k.y1 = std::max(k.y1, y + 1);
                k.cx += x + 0.5;
                k.cy += y + 0.5;
            }
        k.cx = k.cx / std::max(k.count, 1) - (k.x0 + k.x1) / 2.0;
        k.cy = k.cy / std::max(k.count, 1) - (k.y0 + k.y1) / 2.0;
        return k;
    };
    // Heavy on the left and at the top.
    ui::Label* label = AddLabel("█▀▀", {0, 0});
    label->color = {1, 1, 1, 1};
    ASSERT_TRUE(Frame());
    const Ink upright = ink();
    ASSERT_GT(upright.count, 100);
    ASSERT_LT(upright.cx, -3);
    ASSERT_LT(upright.cy, -3);
    // A quarter turn anticlockwise: the box turns, the text's start goes down.
    label->transform()->localEulerAngles.z = 90;
    ASSERT_TRUE(Frame());
    const Ink quarter = ink();
    EXPECT_NEAR(quarter.x1 - quarter.x0, upright.y1 - upright.y0, 2);
    EXPECT_NEAR(quarter.y1 - quarter.y0, upright.x1 - upright.x0, 2);
    EXPECT_NEAR(quarter.count, upright.count, upright.count / 10);
    EXPECT_NEAR(quarter.cx, upright.cy, 1.5);
    EXPECT_NEAR(quarter.cy, -upright.cx, 1.5);
    // Half a turn: upside down, the centre of mass on the other side both ways.
    label->transform()->localEulerAngles.z = 180;
    ASSERT_TRUE(Frame());
    const Ink half = ink();
    EXPECT_NEAR(half.x1 - half.x0, upright.x1 - upright.x0, 2);
    EXPECT_NEAR(half.count, upright.count, upright.count / 10);
    EXPECT_NEAR(half.cx, -upright.cx, 1.5);
    EXPECT_NEAR(half.cy, -upright.cy, 1.5);
}

TEST_F(PartialRedraw, KeptFacesDrawWhatFreshOnesDrawThroughMovesTintsFadesAndChangesUnderThem) {
    // Faces drawn again and again: moved by fractions of a pixel and back, tinted, faded,
    // see-through over a background that changes colour, under a clip.
    auto* background = AddSprite("white", {0, 0}, 1280, 720);
    background->depth = -1;
    auto* button = AddSprite("button", {-400, 100}, 160, 60);
    auto* halo = AddSprite("halo", {0, 100}, 120, 50);
    auto* card = AddSprite("card_7", {300, 100}, 100, 140);
    GameObject* clipObject = Object("Clip", {0, -200});
    auto* clip = clipObject->AddComponent<ui::Panel>();
    clip->clipping = ui::Clipping::SoftClip;
    clip->clipRegion = {0, 0, 300, 120};
    clip->depth = 1;
    auto* inside = AddSprite("card_30", {-130, 0}, 100, 140, clipObject->transform());
    const float steps[] = {0.25f, 0.3f, 0.5f, -0.75f, 0.1f, 40, -39.4f, 0.6f, 0.125f};
    for (int round = 0; round < 3; ++round)
        for (size_t k = 0; k < std::size(steps); ++k) {
            for (ui::Sprite* s : {button, halo, card, inside})
                s->transform()->localPosition.x += steps[k];
            inside->transform()->localPosition.y = static_cast<float>(k) * 7.3f;
            background->color = k % 2 ? Color{0.2f, 0.4f, 0.9f, 1} : Color{1, 1, 1, 1};
            button->color = round == 1 ? Color{1, 0.5f, 0.5f, 1} : Color{1, 1, 1, 1};
            card->color = round == 2 && k > 4 ? Color{1, 1, 1, 0.5f} : Color{1, 1, 1, 1};
            ASSERT_TRUE(Frame()) << "round " << round << ", step " << k;
        }
    // A kept face that moves redraws its old and new place, no more.
    card->transform()->localPosition.x += 3;
    ASSERT_TRUE(Frame());
    const Rect r = Redrawn();
    EXPECT_GT(r.width * r.height, 0);
    EXPECT_LE(r.width, 100 + 3 + 8);
    EXPECT_LE(r.height, 140 + 8);
}

TEST_F(PartialRedraw, AgreesWithAWholeDrawWhereBoxesHideMostOfAnAreaAndFacesShowInPart) {
    AddSprite("white", {0, 0}, 1280, 720)->depth = -1;
    // Reels: faces turning down a rounded box under a clip that ends where the box ends, so
    // that what changes reaches into its corners; one box half a pixel off, one narrower
    // than the faces on it (what changes pokes out of its sides).
    struct Reel {
        float x, y;
        int tileWidth, faceWidth;
    };
    const Reel reels[] = {{-500, 0, 140, 126}, {-300.5f, 20.5f, 140, 126}, {-120, -10, 90, 110}};
    std::vector<ui::Sprite*> faces;
    for (const Reel& reel : reels) {
        GameObject* clipObject = Object("Clip", {reel.x, reel.y});
        auto* clip = clipObject->AddComponent<ui::Panel>();
        clip->clipping = ui::Clipping::SoftClip;
        clip->clipRegion = {0, 0, 160, 400};
        clip->depth = 1;
        AddSprite("tile", {0, 0}, reel.tileWidth, 400, clipObject->transform());
        for (int k = 0; k < 4; ++k) {
            faces.push_back(AddSprite(k % 2 ? "button" : "card_9", {0, 150.0f - 110 * k},
                                      reel.faceWidth, 100, clipObject->transform()));
            faces.back()->depth = 2;
        }
    }
    // See-through faces that stay put while something small crosses them.
    AddSprite("halo", {250, 150}, 300, 120);
    auto* faded = AddSprite("card_20", {450, -150}, 100, 140);
    faded->color = {1, 1, 1, 0.6f};
    auto* mover = AddSprite("glass", {90, 160}, 24, 18);
    mover->depth = 3;
    ASSERT_TRUE(Frame());
    for (int frame = 0; frame < 40; ++frame) {
        for (ui::Sprite* f : faces) {
            Vector3& at = f->transform()->localPosition;
            at.y -= 23.37f;
            if (at.y < -260) at.y += 440;
        }
        Vector3& m = mover->transform()->localPosition;
        m.x += 11.3f;
        m.y = frame < 20 ? 160 - 3.1f * static_cast<float>(frame)
                         : -150 + 2.7f * static_cast<float>(frame % 9);
        if (frame == 20) m.x = 380;
        ASSERT_TRUE(Frame()) << "frame " << frame;
    }
}

TEST_F(PartialRedraw, ChangesFarApartAreDrawnApart) {
    AddSprite("white", {0, 0}, 1280, 720)->depth = -1;
    auto* left = AddSprite("button", {-500, 250}, 160, 60);
    auto* right = AddSprite("card_3", {500, -250}, 100, 140);
    auto* near = AddSprite("card_4", {-430, 250}, 100, 140);
    ASSERT_TRUE(Frame());
    left->transform()->localPosition.y -= 5;
    right->color = {1, 0.8f, 0.8f, 1};
    ASSERT_TRUE(Frame());
    const std::vector<Rect>& areas = partial->redrawnAreas();
    ASSERT_EQ(areas.size(), 2u) << "two corners of the screen";
    float pixels = 0;
    for (const Rect& a : areas) pixels += a.width * a.height;
    EXPECT_LT(pixels, 0.05f * 1280 * 720) << "not the box from corner to corner";
    const Rect box = partial->redrawn();
    EXPECT_GT(box.width, 900) << "the box around both";

    // Changes that touch are one area.
    left->transform()->localPosition.y += 5;
    near->transform()->localPosition.y += 3;
    ASSERT_TRUE(Frame());
    EXPECT_EQ(partial->redrawnAreas().size(), 1u);

    // Changes all over: never more than a few areas, and still the same pixels.
    std::vector<ui::Sprite*> dots;
    for (int i = 0; i < 40; ++i)
        dots.push_back(AddSprite(i % 2 ? "button" : "glass",
                                 {-600.0f + 31 * i, -330.0f + 17 * static_cast<float>(i)}, 12, 12));
    ASSERT_TRUE(Frame());
    for (int frame = 0; frame < 3; ++frame) {
        for (size_t i = 0; i < dots.size(); i += 3) dots[i]->transform()->localPosition.y += 2;
        ASSERT_TRUE(Frame()) << "frame " << frame;
        EXPECT_LE(partial->redrawnAreas().size(), 8u);
        EXPECT_GE(partial->redrawnAreas().size(), 2u);
    }
}

TEST_F(PartialRedraw, AgreesWithAWholeDrawWhileParentsAndChildrenMoveTurnAndChangeParents) {
    // The reference works every placement out anew; the other keeps the transforms'
    // frames, so a stale one shows as a difference.
    GameObject* arm = Object("Arm", {-300, 0});
    GameObject* hand = Object("Hand", {150, 0}, arm->transform());
    auto* card = AddSprite("card_7", {60, 20}, 60, 88, hand->transform());
    AddSprite("button", {-40, -60}, 120, 40, hand->transform());
    GameObject* dock = Object("Dock", {300, -150});
    AddSprite("glass", {0, 0}, 200, 120, dock->transform());
    Transform* armT = arm->transform();
    Transform* handT = hand->transform();
    for (int frame = 1; frame <= 48; ++frame) {
        // Now and then a frame in which nothing moves.
        if (frame % 4 != 0) {
            if (frame < 10) armT->localPosition.x += 11;  // the parent moves
            if (frame >= 10 && frame < 20) card->transform()->localPosition.y -= 6;  // a child
            if (frame >= 14 && frame < 30) armT->localEulerAngles.z += 9;  // the parent turns
            if (frame > 30 && frame < 40) dock->transform()->localPosition.y += 9;
        }
        if (frame == 24) handT->localScale = {1.5f, 0.75f, 1};
        if (frame == 28) armT->localEulerAngles.x = 35;  // turned out of the screen's plane
        if (frame == 30) handT->SetParent(dock->transform(), false);  // same local place
        if (frame == 40) handT->SetParent(armT, true);
        if (frame == 44) armT->localEulerAngles = {0, 0, 0};
        ASSERT_TRUE(Frame()) << "frame " << frame;
    }
}

TEST(SdlWindow, ShowsWhatWasDrawnFollowsItsSizeAndShowsNothingAnewWhenNothingChanged) {
    // SDL's offscreen video driver: a window without a display.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto window = SdlRenderer::OpenWindow("test", 640, 360);
    ::unsetenv("SDL_VIDEODRIVER");
    if (!window) GTEST_SKIP() << "no offscreen video driver";
    window->SetSprites(SpriteBook::Parse(R"({"white": {"color": "#FFFFFF"}})"));
    FrameDriver driver;
    GameObject* root = driver.scene().CreateObject("UIRoot");
    root->AddComponent<ui::Panel>();
    auto* sprite =
        driver.scene().CreateObject("Box", root->transform())->AddComponent<ui::Sprite>();
    sprite->spriteName = "white";
    sprite->SetDimensions(200, 200);

    auto shownAtCentre = [&] {
        const SDL_Surface* shown = SDL_GetWindowSurface(window->window());
        Uint8 r = 0, g = 0, b = 0;
        const auto* row = static_cast<const Uint8*>(shown->pixels) + shown->h / 2 * shown->pitch;
        SDL_GetRGB(*reinterpret_cast<const Uint32*>(row + shown->w / 2 * 4), shown->format, &r, &g,
                   &b);
        return static_cast<int>(r) + g + b;
    };
    window->Render(driver.scene());
    EXPECT_EQ(window->redrawn(), (Rect{0, 0, 640, 360}));
    EXPECT_EQ(shownAtCentre(), 3 * 255) << "the white box is shown in the window";
    driver.Frame();
    window->Render(driver.scene());
    EXPECT_EQ(window->redrawn().width * window->redrawn().height, 0);

    SDL_SetWindowSize(window->window(), 1280, 720);
    sprite->color = {0, 0, 0, 1};
    window->Render(driver.scene());
    EXPECT_EQ(window->redrawn(), (Rect{0, 0, 1280, 720})) << "a new size draws everything";
    EXPECT_FLOAT_EQ(window->mapping().scale, 1);
    EXPECT_EQ(shownAtCentre(), 0);

    // Two changes far apart: both are shown.
    auto shownAt = [&](int x, int y) {
        const SDL_Surface* shown = SDL_GetWindowSurface(window->window());
        Uint8 r = 0, g = 0, b = 0;
        const auto* row = static_cast<const Uint8*>(shown->pixels) + y * shown->pitch;
        SDL_GetRGB(*reinterpret_cast<const Uint32*>(row + x * 4), shown->format, &r, &g, &b);
        return static_cast<int>(r) + g + b;
    };
    std::vector<ui::Sprite*> corners;
    for (const Vector2 at : {Vector2{-540, 260}, Vector2{540, -260}}) {
        GameObject* o = driver.scene().CreateObject("Corner", root->transform());
        o->transform()->localPosition = {at.x, at.y, 0};
        auto* corner = o->AddComponent<ui::Sprite>();
        corner->spriteName = "white";
        corner->SetDimensions(100, 100);
        corner->color = {0, 0, 0, 1};
        corners.push_back(corner);
    }
    window->Render(driver.scene());
    for (ui::Sprite* corner : corners) corner->color = {1, 1, 1, 1};
    window->Render(driver.scene());
    EXPECT_EQ(window->redrawnAreas().size(), 2u);
    EXPECT_EQ(shownAt(100, 100), 3 * 255);
    EXPECT_EQ(shownAt(1180, 620), 3 * 255);
}
