/*
 * Exercises PictureSize::Read on encoded picture bytes. The size it returns must match what the
 * platform decoder reports for a real PNG and JPEG, must be found in a JPEG that holds a frame
 * header but no image data, and must be absent for foreign or damaged input. Inputs come from the
 * Png and Jpeg helpers, some then cut or patched at fixed offsets, or are spelled out byte by
 * byte.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/PictureSize.h"
#include "platform/ui/Picture.h"
#include "tests/core/avatar/AvatarPictures.h"

using avatar_test::Jpeg;
using avatar_test::Png;

namespace {

// Takes ints so that values above 0x7F can be listed without narrowing errors. Zero bytes survive
// because they are pushed singly.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

}  // namespace

TEST(PictureSize, ReadsPngAndJpegHeadersThatTheDecoderAgreesWith) {
    for (const std::string& bytes : {Png(3, 2), Jpeg(17, 9)}) {
        ASSERT_FALSE(bytes.empty());
        const auto size = PictureSize::Read(bytes);
        const auto picture = platform::ui::Picture::Decode(bytes);
        ASSERT_TRUE(size.has_value());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(static_cast<int>(size->width), picture->width());
        EXPECT_EQ(static_cast<int>(size->height), picture->height());
    }
}

TEST(PictureSize, JpegSegmentsBeforeTheFrameAreSkippedByTheirLength) {
    // SOI, an APP0 of 4 bytes, fill bytes, then a baseline frame of 640 x 480.
    const std::string jpeg =
        Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0xC0, 0xC0, 0xFF, 0xFF, 0xC0,
               0x00, 0x0B, 0x08, 0x01, 0xE0, 0x02, 0x80, 0x01, 0x01, 0x11, 0x00});
    const auto size = PictureSize::Read(jpeg);
    // The APP0 length of 4 counts its own two bytes, leaving C0 C0 as payload to jump over. A
    // frame stores height before width: 0x01E0 is 480, 0x0280 is 640.
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, 640u);
    EXPECT_EQ(size->height, 480u);
}

TEST(PictureSize, AnythingElseOrAnyBrokenHeaderIsNone) {
    const std::string png = Png(3, 2);
    std::string zeroWidth = png;
    // The signature takes 8 bytes and the chunk length 4, so the chunk type sits at 12 and the
    // width at 16.
    zeroWidth.replace(16, 4, std::string(4, '\0'));
    std::string notIhdr = png;
    notIhdr.replace(12, 4, "IDAT");
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "<html>not found</html>"},
        {"GIF", "GIF89a\x01\x00\x01\x00\x00\x00\x00"},
        {"PNG cut in its header", png.substr(0, 20)},
        {"PNG of zero width", zeroWidth},
        {"PNG not starting with IHDR", notIhdr},
        {"JPEG signature alone", Bytes({0xFF, 0xD8})},
        {"JPEG segment past the end", Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x40, 0x00, 0x00})},
        {"JPEG scan before any frame", Bytes({0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02})},
        {"JPEG bytes between segments",
         Bytes({0xFF, 0xD8, 0x00, 0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x10, 0x00, 0x10})},
        {"JPEG frame segment too short",
         Bytes({0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x05, 0x08, 0x00, 0x10})},
        {"JPEG ending with fill", Bytes({0xFF, 0xD8, 0xFF, 0xFF})},
    };
    for (const auto& c : cases) EXPECT_FALSE(PictureSize::Read(c.bytes).has_value()) << c.what;
}
