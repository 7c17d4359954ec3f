#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/ui/Picture.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"
#include "tests/support/FrameDriver.h"

using namespace platform;
using namespace platform::ui;

namespace {

// A 2 x 1 PNG: a red pixel, then a half-transparent blue one.
std::string TwoPixelPng() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
    auto* p = static_cast<uint8_t*>(s->pixels);
    const uint8_t pixels[8] = {255, 0, 0, 255, 0, 0, 255, 128};
    std::copy(pixels, pixels + 8, p);
    std::vector<char> buffer(4096);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    IMG_SavePNG_RW(s, out, 0);
    const auto size = static_cast<size_t>(SDL_RWtell(out));
    SDL_RWclose(out);
    SDL_FreeSurface(s);
    return std::string(buffer.data(), size);
}

TEST(Picture, DecodesToRgbaPixels) {
    const auto picture = Picture::Decode(TwoPixelPng());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 2);
    EXPECT_EQ(picture->height(), 1);
    EXPECT_EQ(picture->pixels(), (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));
}

TEST(Picture, BytesThatAreNoPictureGiveNone) {
    EXPECT_EQ(Picture::Decode(""), nullptr);
    EXPECT_EQ(Picture::Decode("<html>404 Not Found</html>"), nullptr);
    const std::string png = TwoPixelPng();
    EXPECT_EQ(Picture::Decode(png.substr(0, png.size() / 2)), nullptr);
}

TEST(Texture, CopySharesThePicture) {
    testing_support::FrameDriver driver;
    auto* face = GameObject::Create("Face")->AddComponent<Texture>();
    auto* dice = GameObject::Create("Dice")->AddComponent<Texture>();
    face->SetPicture(Picture::Decode(TwoPixelPng()));
    face->pictureName = "baucua_nai";
    dice->CopyPictureFrom(*face);
    EXPECT_EQ(dice->picture(), face->picture());
    EXPECT_EQ(dice->pictureName, "baucua_nai");
}

TEST(Sprite, FillAmountStaysInRange) {
    testing_support::FrameDriver driver;
    auto* ring = GameObject::Create("Ring")->AddComponent<Sprite>();
    const struct {
        float in, out;
    } cases[] = {{0.25f, 0.25f},
                 {1.5f, 1},
                 {-0.1f, 0},
                 {std::nanf(""), 0},
                 {std::numeric_limits<float>::infinity(), 1}};
    for (const auto& c : cases) {
        ring->SetFillAmount(c.in);
        EXPECT_EQ(ring->fillAmount(), c.out) << c.in;
    }
}

}  // namespace
