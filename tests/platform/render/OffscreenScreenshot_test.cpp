/*
 * Draws small scenes into PNG files with SdlRenderer, reads them back and checks their pixels. The
 * fixture tests build a scene under one panel, call Screenshot, then load the result into a Shot,
 * whose ok() has to hold before pixels are read. Scene positions are world units with the origin
 * at the centre and y up, while image pixels count from the top left, so Shot converts between the
 * two. Two further tests stand outside the fixture: one checks the letterbox arithmetic without
 * drawing, the other saves the frame of a window.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/render/SdlRenderer.h"
#include "platform/scene/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"
#include "tests/support/FrameDriver.h"

using namespace platform;
using namespace platform::render;
using testing_support::FrameDriver;

namespace {

struct Pixel {
    int r, g, b;
};

// A written screenshot, read back.
class Shot {
  public:
    // A failed load or conversion leaves the surface null. The other accessors dereference it, so
    // callers assert ok() first.
    explicit Shot(const std::filesystem::path& file) {
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        if (loaded) {
            // RGBA32 fixes the byte order in memory as R, G, B, A on any endianness, which AtPixel
            // relies on. The conversion makes a new surface, so the loaded one is freed
            // separately.
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Shot() {
        if (surface) SDL_FreeSurface(surface);
    }
    bool ok() const { return surface != nullptr; }
    int width() const { return surface->w; }
    int height() const { return surface->h; }
    // The pixel under a world point of the 1280 x 720 virtual screen.
    Pixel At(float worldX, float worldY) const {
        // World (-300, 0) becomes pixel (340, 360). The constants are half of 1280 and 720, so an
        // image of another size has to be read through AtPixel.
        return AtPixel(static_cast<int>(worldX + 640), static_cast<int>(360 - worldY));
    }
    Pixel AtPixel(int x, int y) const {
        // Rows are pitch bytes apart, which may be more than width * 4. There is no bounds check
        // here; Count makes its own before calling.
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        return {row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
    }
    // Pixels of a world rectangle (x, y lower left) for which the test holds.
    int Count(const Rect& world, const std::function<bool(Pixel)>& test) const {
        int n = 0;
        // The y axis flips, so the scan starts at the rectangle's upper edge. For {-350, -70, 100,
        // 140} it covers rows 290 to 429 and columns 290 to 389, 14000 pixels. Parts outside the
        // image are skipped and just lower the count.
        for (int y = static_cast<int>(360 - world.y - world.height); y < 360 - world.y; ++y)
            for (int x = static_cast<int>(world.x + 640); x < world.x + world.width + 640; ++x)
                if (x >= 0 && y >= 0 && x < surface->w && y < surface->h && test(AtPixel(x, y)))
                    ++n;
        return n;
    }

  private:
    SDL_Surface* surface = nullptr;
};

const Pixel kBackground{32, 32, 32};

bool IsBackground(Pixel p) {
    return std::abs(p.r - kBackground.r) <= 2 && std::abs(p.g - kBackground.g) <= 2 &&
           std::abs(p.b - kBackground.b) <= 2;
}
// Loose limits, so that slightly blended or off-shade reds still count.
bool IsRed(Pixel p) {
    return p.r > 170 && p.g < 90 && p.b < 90;
}
bool IsWhite(Pixel p) {
    return p.r > 230 && p.g > 230 && p.b > 230;
}

class Offscreen : public ::testing::Test {
  protected:
    void SetUp() override {
        renderer = SdlRenderer::CreateOffscreen();
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use
        // renderer unchecked.
        ASSERT_NE(renderer, nullptr);
        renderer->SetSprites(SpriteBook::Parse(R"({
            "white": {"color": "#FFFFFF"},
            "button": {"color": "#2E7D32", "shape": "roundedBox", "radius": 12}
        })"));
        // The process id and test name keep tests running in parallel from overwriting each
        // other's picture.
        file = std::filesystem::temp_directory_path() /
               ("offscreen_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
    }
    void TearDown() override { std::filesystem::remove(file); }

    template <class T>
    T* Add(const std::string& name, Vector2 at, int w, int h, Transform* parent = nullptr) {
        // Without a parent the object goes under the root panel. The position is local to
        // whichever parent is used.
        GameObject* o = driver.scene().CreateObject(name, parent ? parent : root->transform());
        o->transform()->localPosition = {at.x, at.y, 0};
        auto* widget = o->AddComponent<T>();
        widget->SetDimensions(w, h);
        return widget;
    }
    ui::Sprite* AddSprite(const std::string& sprite, Vector2 at, int w, int h,
                          Transform* parent = nullptr) {
        auto* s = Add<ui::Sprite>(sprite, at, w, h, parent);
        s->spriteName = sprite;
        return s;
    }

    // Must stay declared before root, whose initialiser already creates an object in the driver's
    // scene.
    FrameDriver driver;
    GameObject* root = [this] {
        GameObject* r = driver.scene().CreateObject("UIRoot");
        r->AddComponent<ui::Panel>();
        return r;
    }();
    std::unique_ptr<SdlRenderer> renderer;
    std::filesystem::path file;
};

}  // namespace

TEST_F(Offscreen, ATestSceneIsDrawnWithTextCardsAndSprites) {
    auto* label = Add<ui::Label>("Title", {0, 250}, 10, 10);
    // The tags split the text into two runs, a plain one and a red one, which the end of the test
    // looks up in the layout.
    label->text = "Tiến lên [FF0000]miền Nam[-]";
    label->fontSize = 48;
    AddSprite("card_0", {-300, 0}, 100, 140);
    AddSprite("card_25", {-150, 0}, 100, 140);
    AddSprite("card_52", {0, 0}, 100, 140);
    AddSprite("white", {200, 0}, 80, 80);
    AddSprite("no_such_sprite", {400, 0}, 80, 80);
    ASSERT_TRUE(renderer->Screenshot(driver.scene(), file));

    const Shot shot(file);
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(shot.width(), 1280);
    EXPECT_EQ(shot.height(), 720);
    EXPECT_TRUE(IsBackground(shot.At(-600, -300)));

    // Every card covers its area; faces are mostly white with red marks, the back is blue.
    for (const float x : {-300.0f, -150.0f, 0.0f}) {
        // Leaves out 5 units along each edge of the 100 x 140 card, so its border and corners
        // don't count.
        const Rect card{x - 45, -65, 90, 130};
        EXPECT_EQ(shot.Count(card, IsBackground), 0) << "card at " << x;
    }
    EXPECT_GT(shot.Count({-350, -70, 100, 140}, IsWhite), 8000);
    EXPECT_GT(shot.Count({-350, -70, 100, 140}, IsRed), 300);
    EXPECT_GT(shot.Count({-200, -70, 100, 140}, IsRed), 300);
    EXPECT_EQ(shot.Count({-50, -70, 100, 140}, IsRed), 0);
    const Pixel back = shot.At(0, 0);
    EXPECT_GT(back.b, back.r + 40);

    EXPECT_TRUE(IsWhite(shot.At(200, 0)));
    const Pixel placeholder = shot.At(380, -20);
    EXPECT_FALSE(IsBackground(placeholder));
    EXPECT_NEAR(placeholder.r, placeholder.g, 2);  // neutral grey

    // The red text lies where the layout put the tagged run, and only there.
    const ui::LabelLine& line = label->layout().lines.at(0);
    ASSERT_EQ(line.runs.size(), 2u);
    for (const ui::LabelRun& run : line.runs) {
        // Run positions are relative to the label at (0, 250), with run.y as the top edge.
        // Subtracting the height gives the lower left corner that Count expects.
        const Rect area{run.x, 250 + run.y - static_cast<float>(run.height),
                        static_cast<float>(run.width), static_cast<float>(run.height)};
        if (run.hasColor) {
            EXPECT_GT(shot.Count(area, IsRed), 100) << run.text;
        } else {
            EXPECT_EQ(shot.Count(area, IsRed), 0) << run.text;
            EXPECT_GT(shot.Count(area, IsWhite), 50) << run.text;
        }
    }
}

TEST_F(Offscreen, TintAlphaClippingAndFillAreHonoured) {
    auto* tinted = AddSprite("white", {-400, 0}, 100, 100);
    // Half of green over the 32 grey background gives 255 / 2 + 32 / 2, about 143, for green and
    // 16 for red and blue.
    tinted->color = {0, 1, 0, 0.5f};

    GameObject* clipper = driver.scene().CreateObject("Clip", root->transform());
    auto* clipPanel = clipper->AddComponent<ui::Panel>();
    clipPanel->clipping = ui::Clipping::SoftClip;
    clipPanel->clipRegion = {0, 0, 100, 100};
    // The clip spans x from -50 to 50 and the sprite 0 to 100, so x = 25 shows white and x = 75
    // the background.
    AddSprite("white", {50, 0}, 100, 100, clipper->transform());  // right half outside

    auto* bar = AddSprite("button", {300, 0}, 200, 40);
    bar->type = ui::SpriteType::Filled;
    bar->fillDirection = ui::FillDirection::Horizontal;
    // The bar spans x from 200 to 400, so a quarter fill ends at 250, between the two points
    // sampled below.
    bar->SetFillAmount(0.25f);

    ASSERT_TRUE(renderer->Screenshot(driver.scene(), file));
    const Shot shot(file);
    ASSERT_TRUE(shot.ok());
    const Pixel half = shot.At(-400, 0);
    EXPECT_NEAR(half.r, 16, 3);
    EXPECT_NEAR(half.g, 143, 3);
    EXPECT_NEAR(half.b, 16, 3);
    EXPECT_TRUE(IsWhite(shot.At(25, 0)));
    EXPECT_TRUE(IsBackground(shot.At(75, 0)));
    EXPECT_FALSE(IsBackground(shot.At(220, 0)));  // the left quarter of the bar
    EXPECT_TRUE(IsBackground(shot.At(260, 0)));
}

TEST_F(Offscreen, APicturesPartsAreDrawnInOrderOverItsFillAndTurnWithIt) {
    // Part coordinates are fractions of the sprite, measured from its top left with y down. The
    // circle gives its corner and size: a disc of radius 25 in the middle of a 100 x 100 sprite.
    renderer->SetSprites(SpriteBook::Parse(R"({
        "pic": {"color": "#FFFFFF", "parts": [
            {"box": [0, 0, 0.5, 0.5], "color": "#FF0000"},
            {"circle": [0.25, 0.25, 0.5, 0.5], "color": "#0000FF"},
            {"polygon": [1, 0.5, 1, 1, 0.5, 1], "color": "#00FF00"}
        ]}
    })"));
    AddSprite("pic", {-200, 0}, 100, 100);
    AddSprite("pic", {200, 0}, 100, 100)->transform()->localEulerAngles = {0, 0, 90};
    ASSERT_TRUE(renderer->Screenshot(driver.scene(), file));
    const Shot shot(file);
    ASSERT_TRUE(shot.ok());
    auto isBlue = [](Pixel p) { return p.b > 200 && p.r < 60 && p.g < 60; };
    auto isGreen = [](Pixel p) { return p.g > 200 && p.r < 60 && p.b < 60; };
    // Upright: red in the top left quarter, the later disc over it in the middle, the
    // triangle in the bottom right corner and the fill elsewhere.
    EXPECT_TRUE(IsRed(shot.At(-240, 40)));
    // This point lies inside the red box as well, so blue here shows that later parts cover
    // earlier ones.
    EXPECT_TRUE(isBlue(shot.At(-210, 10)));
    EXPECT_TRUE(isBlue(shot.At(-200, 0)));
    EXPECT_TRUE(isGreen(shot.At(-160, -40)));
    EXPECT_TRUE(IsWhite(shot.At(-240, -40)));
    EXPECT_TRUE(IsWhite(shot.At(-160, 40)));
    // A quarter turn anticlockwise takes the top left to the bottom left.
    EXPECT_TRUE(IsRed(shot.At(160, -40)));
    EXPECT_TRUE(isBlue(shot.At(200, 0)));
    // The turn takes an offset (x, y) from the centre to (-y, x), so the green corner at (40, -40)
    // moves to (40, 40).
    EXPECT_TRUE(isGreen(shot.At(240, 40)));
    EXPECT_TRUE(IsWhite(shot.At(240, -40)));
    EXPECT_TRUE(IsWhite(shot.At(160, 40)));
}

TEST_F(Offscreen, APictureIsDrawnFromItsPixels) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 4 * 4; ++i) rgba.insert(rgba.end(), {0, 0, 255, 255});
    auto* texture = Add<ui::Texture>("Avatar", {0, 0}, 100, 100);
    // The 4 x 4 picture is stretched over the widget's 100 x 100 area, so the point sampled at
    // (10, 10) lies well inside it.
    texture->SetPicture(std::make_shared<ui::Picture>(4, 4, rgba));
    ASSERT_TRUE(renderer->Screenshot(driver.scene(), file));
    const Shot shot(file);
    ASSERT_TRUE(shot.ok());
    const Pixel p = shot.At(10, 10);
    EXPECT_LT(p.r, 10);
    EXPECT_GT(p.b, 245);
}

TEST(OffscreenMapping, AnOutputOfAnotherShapeIsLetterboxed) {
    auto renderer = SdlRenderer::CreateOffscreen(1280, 1000);
    ASSERT_NE(renderer, nullptr);
    const ScreenMapping m = renderer->mapping();
    // The width fits at scale 1, leaving 1000 - 720 = 280 spare rows, 140 above and 140 below.
    // Window row 500 is therefore row 360 of the picture, world y 0.
    EXPECT_FLOAT_EQ(m.offsetY, 140);
    const Vector2 centre = renderer->WindowToWorld(640, 500);
    EXPECT_NEAR(centre.x, 0, 1e-3);
    EXPECT_NEAR(centre.y, 0, 1e-3);
}

// A window on SDL's dummy video driver (no display needed): its frame can be saved too,
// at the window's size, letterboxed.
TEST(WindowScreenshot, TheWindowsFrameIsWritten) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto window = SdlRenderer::OpenWindow("test", 640, 480);
    if (!window) GTEST_SKIP() << "no SDL video driver here";
    FrameDriver driver;
    GameObject* root = driver.scene().CreateObject("UIRoot");
    root->AddComponent<ui::Panel>();
    auto* s = driver.scene().CreateObject("Card", root->transform())->AddComponent<ui::Sprite>();
    s->spriteName = "card_52";
    s->SetDimensions(200, 280);
    const auto file =
        std::filesystem::temp_directory_path() / ("window_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(window->Screenshot(driver.scene(), file));
    const Shot shot(file);
    // Shot already holds the pixels in memory, so the file can go before the checks, the first of
    // which may end the test.
    std::filesystem::remove(file);
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(shot.width(), 640);
    EXPECT_EQ(shot.height(), 480);
    // At scale 0.5 the picture is 360 rows high, leaving bars of 60 rows above and below. Row 10
    // lies in the upper bar, which is pure black, unlike the grey scene background.
    const Pixel bar = shot.AtPixel(320, 10);  // above the 640 x 360 picture
    EXPECT_EQ(bar.r + bar.g + bar.b, 0);
    const Pixel back = shot.AtPixel(320, 240);  // the card back at the centre
    EXPECT_GT(back.b, back.r + 40);
    const Vector2 centre = window->WindowToWorld(320, 240);
    EXPECT_NEAR(centre.x, 0, 1);
    EXPECT_NEAR(centre.y, 0, 1);
}
