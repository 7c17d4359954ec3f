#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/FontMetrics.h"

using namespace platform::ui;

namespace {

// What SDL_ttf itself makes of the text with the very font the renderer draws with.
TextSize Reference(std::string_view text, int size, bool bold, bool italic) {
    TTF_Font* font = FontMetrics::Instance().Font(size, bold, italic);
    if (font == nullptr) return {-1, -1};
    const std::string terminated(text);
    TextSize out;
    if (TTF_SizeUTF8(font, terminated.c_str(), &out.width, &out.height) != 0) return {-1, -1};
    return out;
}

class FontMetricsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(FontMetrics::Instance().Approximate()) << "DejaVu Sans is expected";
    }
    void TearDown() override {
        FontMetrics::Instance().SetFontFiles(FontMetrics::DefaultRegularFile(),
                                             FontMetrics::DefaultBoldFile());
    }
};

struct Style {
    bool bold;
    bool italic;
};
constexpr Style kStyles[] = {{false, false}, {true, false}, {false, true}, {true, true}};

// Every text, size and style measures exactly as SDL_ttf does: summed from cached glyphs
// where that is exact, by SDL_ttf itself where it shapes. Styles alternate for each text
// so a glyph cache shared between fonts would show.
TEST_F(FontMetricsTest, WidthsAreTheTextEnginesOwn) {
    const std::vector<std::string> texts = {
        "Hello, world",
        "Tiến lên miền Nam",
        "Xóc Đĩa",
        "Bầu Cua",
        "Kết quả phiên Tài Xỉu",
        "Ơn trời, Ưu đãi: ơ ư ỳ ỹ ỵ Ỷ",
        "0123456789",
        "1.000.000.000 ₫ – 99,5% (x) [y] {z}!? “ok” ‘a’ …",
        "AVATAR Wave To You, LT",  // pairs the font would kern
        "office affluent fjord",   // no ligatures, ink past the advance
        "f",
        "j",
        " ",
        "  lead and trail  ",
        "Ελληνικά и кириллица",
        "[b]not markup here[/b]",
        // Left to SDL_ttf: decomposed marks, soft hyphen, tone letters, other scripts.
        "Tie\u0302\u0301n le\u0302n",
        "soft\u00ADhyphen",
        "\u02E5\u02E9\u02E5",
        "ภาษาไทย العربية 中文",
        "emoji \U0001F600 ok",
        "tab\there",
        "Chào mừng bạn đến với phòng chơi Tiến Lên Miền Nam, chúc bạn may mắn và chiến "
        "thắng thật nhiều ván bài hôm nay! Đặt cược 1.000.000 xu để nhận thưởng gấp đôi.",
    };
    auto& metrics = FontMetrics::Instance();
    for (int size = 12; size <= 40; ++size) {
        for (const auto& text : texts) {
            for (const Style style : kStyles) {
                const TextSize expected = Reference(text, size, style.bold, style.italic);
                const TextSize got = metrics.Measure(text, size, style.bold, style.italic);
                ASSERT_EQ(got.width, expected.width)
                    << '"' << text << "\" size " << size << (style.bold ? " bold" : "")
                    << (style.italic ? " italic" : "");
                ASSERT_EQ(got.height, expected.height) << '"' << text << "\" size " << size;
            }
        }
    }
}

// Malformed bytes are measured without reading past the text: a sequence cut off by the
// end of the view is not completed from the bytes beyond it.
TEST_F(FontMetricsTest, MalformedTextIsMeasuredWithinItsBytes) {
    const std::string whole = "Tiến";  // "ế" is E1 BA BF
    const std::vector<std::string_view> texts = {
        std::string_view(whole).substr(0, 3),
        std::string_view(whole).substr(0, 4),
        "\x80",
        "ab\xBF\xBF",
        "\xC0\xAF overlong",
        "\xED\xA0\x80 surrogate",
        "\xF5\x80\x80\x80 past U+10FFFF",
        "\xE1\xBA",
        std::string_view("nul\0inside", 10),
    };
    for (const std::string_view text : texts) {
        // An exact-size heap copy, so any read past the end is caught by the sanitizer.
        const auto bytes = std::make_unique<char[]>(text.size());
        std::copy(text.begin(), text.end(), bytes.get());
        const std::string_view view(bytes.get(), text.size());
        for (const Style style : kStyles) {
            const TextSize got =
                FontMetrics::Instance().Measure(view, 20, style.bold, style.italic);
            const TextSize expected = Reference(text, 20, style.bold, style.italic);
            EXPECT_EQ(got.width, expected.width) << testing::PrintToString(std::string(text));
            EXPECT_EQ(got.height, expected.height);
        }
    }
    EXPECT_LT(FontMetrics::Instance().Measure(texts[0], 20).width,
              FontMetrics::Instance().Measure("Tiến", 20).width);
}

// Cached glyphs belong to the font they were measured with.
TEST_F(FontMetricsTest, NewFontFilesAreMeasuredAfresh) {
    auto& metrics = FontMetrics::Instance();
    const std::string text = "Xin chào các bạn";
    const int regular = metrics.Measure(text, 20).width;
    metrics.SetFontFiles(FontMetrics::DefaultBoldFile(), FontMetrics::DefaultBoldFile());
    const int replaced = metrics.Measure(text, 20).width;
    EXPECT_EQ(replaced, Reference(text, 20, false, false).width);
    EXPECT_GT(replaced, regular);
}

}  // namespace
