/*
 * Checks decoded images and the two widgets that show them. Small PNGs built in memory go through
 * Picture::Decode, and a pixel buffer makes the round trip through EncodeJpeg and back, with
 * failures reported as a null picture or an empty byte list. The widget tests then check that
 * textures can share one picture and that a sprite's fill stays between 0 and 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/ui/Picture.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/PngBytes.h"

using namespace platform;
using namespace platform::ui;

namespace {

// A 2 x 1 PNG: a red pixel, then a half-transparent blue one.
std::string TwoPixelPng() {
    // Four bytes per pixel in the order red, green, blue, alpha; the alpha of 128 shows whether
    // transparency survives decoding.
    return testing_support::PngBytes(2, 1, {255, 0, 0, 255, 0, 0, 255, 128});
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
    // The signature at the front is intact here, so this covers data that breaks off midway: the
    // result is null, not a partly filled picture.
    EXPECT_EQ(Picture::Decode(png.substr(0, png.size() / 2)), nullptr);
}

TEST(Picture, EncodesAJpegThatDecodesToTheSameSizeAndColours) {
    // 16 x 8, left half red, right half blue, fully opaque.
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool left = x < 8;
            // Pixels are appended row by row from the top, matching the index sum used on the
            // decoded picture below.
            pixels.insert(pixels.end(), {uint8_t(left ? 255 : 0), 0, uint8_t(left ? 0 : 255), 255});
        }
    const Picture picture(16, 8, pixels);
    const std::vector<uint8_t> jpeg = picture.EncodeJpeg(75);
    // Stops the test before the first two bytes are read from a list that may be empty.
    ASSERT_GT(jpeg.size(), 4u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8) << "no JPEG start marker";
    const auto back = Picture::Decode(std::string(jpeg.begin(), jpeg.end()));
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->width(), 16);
    ASSERT_EQ(back->height(), 8);
    // Lossy, but far from the other colour.
    const auto& p = back->pixels();
    // The index is (row * width + column) * 4, so row 4 gives bytes 264 and 308, with blue two
    // bytes further on. Columns 2 and 13 keep away from the edge at column 8, where lossy coding
    // may blend the halves.
    const size_t leftPixel = (4 * 16 + 2) * 4, rightPixel = (4 * 16 + 13) * 4;
    EXPECT_GT(p[leftPixel], 200);
    EXPECT_LT(p[leftPixel + 2], 60);
    EXPECT_LT(p[rightPixel], 60);
    EXPECT_GT(p[rightPixel + 2], 200);

    EXPECT_TRUE(Picture(0, 0, {}).EncodeJpeg(75).empty()) << "an empty picture";
    EXPECT_TRUE(picture.EncodeJpeg(0).empty()) << "quality out of range";
}

TEST(Texture, CopySharesThePicture) {
    testing_support::FrameDriver driver;
    auto* face = GameObject::Create("Face")->AddComponent<Texture>();
    auto* dice = GameObject::Create("Dice")->AddComponent<Texture>();
    face->SetPicture(Picture::Decode(TwoPixelPng()));
    face->pictureName = "baucua_nai";
    dice->CopyPictureFrom(*face);
    // Compares the pointers, not the pixels: both textures must hold the very same picture.
    EXPECT_EQ(dice->picture(), face->picture());
    EXPECT_EQ(dice->pictureName, "baucua_nai");
}

TEST(Sprite, FillAmountStaysInRange) {
    testing_support::FrameDriver driver;
    auto* ring = GameObject::Create("Ring")->AddComponent<Sprite>();
    // NaN needs a case of its own because every ordered comparison with it is false, so a plain
    // range check could let it through; it must come out as 0.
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
