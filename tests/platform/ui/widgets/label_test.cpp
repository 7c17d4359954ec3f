/*
 * Checks how a Label turns text, tags, box and font into lines of styled runs, and the sizes that
 * follow from them. MakeLabel puts a label on an object of its own; the tests then change its
 * fields and read layout, printedSize, width or height straight away, with no frame in between, so
 * a label has to bring its layout up to date when it is read. Expected text sizes come from
 * SDL_ttf or FontMetrics or are compared with one another. FontMetrics is one shared instance, so
 * a test that changes its files must put them back.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "platform/scene/Log.h"
#include "platform/ui/FontMetrics.h"
#include "platform/ui/Label.h"
#include "platform/ui/Markup.h"
#include "platform/ui/Sprite.h"
#include "tests/support/FrameDriver.h"

using namespace platform;
using namespace platform::ui;
using testing_support::FrameDriver;

namespace {

class LabelTest : public ::testing::Test {
  protected:
    Label* MakeLabel(const std::string& text, int size = 24,
                     Overflow overflow = Overflow::ResizeFreely) {
        GameObject* o = GameObject::Create("Label");
        auto* label = o->AddComponent<Label>();
        label->text = text;
        label->fontSize = size;
        label->overflow = overflow;
        return label;
    }
    // Every line of the layout joined back, lines separated by "|".
    static std::string Lines(const Label& label) {
        std::string out;
        for (const auto& line : label.layout().lines) {
            // A separator needs text before it, so empty lines at the top leave no mark: "" and
            // "a" give "a", not "|a".
            if (!out.empty()) out += "|";
            for (const auto& run : line.runs) out += run.text;
        }
        return out;
    }
    FrameDriver driver;
};

TEST_F(LabelTest, PrintedSizeIsTheRealFontsSize) {
    ASSERT_FALSE(FontMetrics::Instance().Approximate()) << "DejaVu Sans is expected";
    const std::string text = "Kết quả phiên Tài Xỉu";
    Label* label = MakeLabel(text, 24);

    TTF_Font* font = TTF_OpenFont(FontMetrics::DefaultRegularFile(), 24);
    ASSERT_NE(font, nullptr);
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    TTF_CloseFont(font);

    EXPECT_EQ(label->printedSize().x, static_cast<float>(w));
    EXPECT_EQ(label->printedSize().y, static_cast<float>(h));
    EXPECT_EQ(label->width(), w);  // ResizeFreely takes the text's size
    EXPECT_EQ(label->height(), h);
}

TEST_F(LabelTest, PrintedSizeFollowsEachNewText) {
    Label* label = MakeLabel("Hi");
    const Vector2 small = label->printedSize();
    label->text = "Hi there, welcome";
    const Vector2 large = label->printedSize();
    EXPECT_GT(small.x, 0);
    EXPECT_GT(large.x, small.x);
    EXPECT_EQ(large.y, small.y);  // still one line
    label->text = "Hi\nthere";
    // Two lines should stand about twice as high; 1.5 leaves room for line spacing. The same
    // margin serves below for doubling the font size from 24 to 48.
    EXPECT_GT(label->printedSize().y, small.y * 1.5f);
    label->text = "";
    EXPECT_EQ(label->printedSize(), (Vector2{0, 0}));
    label->fontSize = 48;
    label->text = "Hi";
    EXPECT_GT(label->printedSize().x, small.x * 1.5f);
}

TEST_F(LabelTest, BoldIsWiderAndTagsTakeNoSpace) {
    Label* plain = MakeLabel("Xin chào các bạn");
    Label* bold = MakeLabel("[b]Xin chào các bạn[/b]");
    Label* colored = MakeLabel("[FF0000]Xin chào[-] các bạn");
    EXPECT_GT(bold->printedSize().x, plain->printedSize().x);
    // The colour tag cuts the text into two runs measured apart, so a pixel of difference is let
    // through.
    EXPECT_NEAR(colored->printedSize().x, plain->printedSize().x, 1.0f);
}

TEST_F(LabelTest, RunsCarryStylesAndSitSideBySide) {
    Label* label = MakeLabel("[FF0000]Đỏ[-] và [b]đậm[/b]");
    // A reference into the label's own layout: use it only while the label stays unchanged.
    const auto& lines = label->layout().lines;
    ASSERT_EQ(lines.size(), 1u);
    const auto& runs = lines[0].runs;
    // One run for each change of style. The spaces round the middle word stay in its run, so no
    // gap has to be added between runs.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "Đỏ");
    EXPECT_TRUE(runs[0].hasColor);
    EXPECT_EQ(runs[1].text, " và ");
    EXPECT_FALSE(runs[1].hasColor);
    EXPECT_EQ(runs[2].text, "đậm");
    EXPECT_TRUE(runs[2].bold);
    EXPECT_FLOAT_EQ(runs[1].x, runs[0].x + static_cast<float>(runs[0].width));
    EXPECT_FLOAT_EQ(runs[2].x, runs[1].x + static_cast<float>(runs[1].width));
    EXPECT_EQ(runs[0].width + runs[1].width + runs[2].width, lines[0].width);
    for (const auto& run : runs) EXPECT_EQ(run.fontSize, 24);
}

TEST_F(LabelTest, MalformedTagsShowAsWritten) {
    // Neither [xyz] nor the unclosed [FF0000 is a tag, so both stay; [b] is one and vanishes even
    // without its [/b]. With supportEncoding off, nothing is read as a tag.
    Label* label = MakeLabel("[xyz] [FF0000 [b]x");
    EXPECT_EQ(Lines(*label), "[xyz] [FF0000 x");
    label->supportEncoding = false;
    EXPECT_EQ(Lines(*label), "[xyz] [FF0000 [b]x");
}

TEST_F(LabelTest, ShrinkContentKeepsTheTextInsideTheBox) {
    Label* label =
        MakeLabel("Chúc mừng bạn đã nhận được phần thưởng lớn", 30, Overflow::ShrinkContent);
    label->SetDimensions(200, 40);
    // With one line allowed, wrapping cannot help and only a smaller font makes the text fit the
    // 200.
    label->maxLineCount = 1;
    EXPECT_LE(label->printedSize().x, 200);
    EXPECT_LT(label->layout().fontSize, 30);
    EXPECT_EQ(label->layout().lines.size(), 1u);
    EXPECT_EQ(label->width(), 200);  // the box keeps its size

    label->text = "Ok";
    // The search starts again from fontSize for each text; a size shrunk for the last one must not
    // stick.
    EXPECT_EQ(label->layout().fontSize, 30);  // short text: no shrinking
}

TEST_F(LabelTest, ShrinkContentWrapsBeforeItShrinks) {
    Label* label = MakeLabel("một hai ba bốn năm sáu", 24, Overflow::ShrinkContent);
    // Tall enough for several lines at size 24, so the text fits by wrapping alone.
    label->SetDimensions(120, 200);
    EXPECT_EQ(label->layout().fontSize, 24);
    EXPECT_GT(label->layout().lines.size(), 1u);
    for (const auto& line : label->layout().lines) EXPECT_LE(line.width, 120);
}

TEST_F(LabelTest, ResizeHeightWrapsAtWordsAndGrows) {
    const std::string text = "Tiến lên miền Nam là trò chơi bài phổ biến nhất";
    Label* label = MakeLabel(text, 24, Overflow::ResizeHeight);
    // The height of 10 is less than one line and is only a starting value: this mode keeps the
    // width and sets the height from the text.
    label->SetDimensions(200, 10);
    const auto& lines = label->layout().lines;
    ASSERT_GT(lines.size(), 1u);
    for (const auto& line : lines) EXPECT_LE(line.width, 200);
    // A line break takes the place of one space, so turning each separator back into a space must
    // give the original text.
    std::string joined = Lines(*label);
    for (auto& c : joined)
        if (c == '|') c = ' ';
    EXPECT_EQ(joined, text);  // broken only at spaces, none lost
    EXPECT_EQ(label->width(), 200);
    EXPECT_EQ(static_cast<float>(label->height()), label->printedSize().y);
    EXPECT_GT(label->height(), 10);
}

TEST_F(LabelTest, WrappedLinesNeverExceedTheWidthAtAnyWidth) {
    const std::string text =
        "[b][210FFFFF]Hùng:[-][/b] [i]Ván này[/i] ai thắng? [FFFF00]Tài[-] hay Xỉu, "
        "đặt cược nhanh lên fff ffi AV To Ty WAVE";
    Label* label = MakeLabel(text, 26, Overflow::ResizeHeight);
    const std::string words = StripTags(text);
    // Widths 40, 47 and so on up to 418 on the same label, so break points land in different words
    // and runs, and a layout kept from the last width would show.
    for (int width = 40; width <= 420; width += 7) {
        label->SetWidth(width);
        std::string joined;
        for (const auto& line : label->layout().lines) {
            int sum = 0;
            std::string lineText;
            for (const auto& run : line.runs) {
                sum += run.width;
                lineText += run.text;
            }
            EXPECT_EQ(sum, line.width);
            // Only a single word may stand wider than the line, and only when cut.
            EXPECT_LE(line.width, width) << width << " '" << lineText << "'";
            joined += lineText;
        }
        std::string spaceless;
        for (char c : words)
            if (c != ' ') spaceless += c;
        // Spaces at a break are dropped from the layout, and which ones depends on the width, so
        // the comparison leaves out the spaces on both sides.
        std::erase(joined, ' ');
        EXPECT_EQ(joined, spaceless) << width;  // nothing lost or repeated
    }
}

TEST_F(LabelTest, AWordWiderThanTheLineBreaksBetweenCharacters) {
    const std::string word = "ẤẤẤẤẤẤẤẤẤẤẤẤẤẤẤẤẤẤẤẤ";
    Label* label = MakeLabel(word, 24, Overflow::ResizeHeight);
    label->SetWidth(60);
    std::string joined;
    for (const auto& line : label->layout().lines) {
        EXPECT_LE(line.width, 60);
        for (const auto& run : line.runs) joined += run.text;
    }
    EXPECT_GT(label->layout().lines.size(), 2u);
    // There is no space to break at, so the width forces cuts within the word; nothing such as a
    // hyphen is added at them.
    EXPECT_EQ(joined, word);
}

TEST_F(LabelTest, ClampAndLineLimitDropTheLinesBelow) {
    Label* label = MakeLabel("một\nhai\nba\nbốn", 20, Overflow::ClampContent);
    const int lineHeight = FontMetrics::Instance().LineHeight(20);
    // Room for two lines and one pixel more, so the third does not fit.
    label->SetDimensions(300, lineHeight * 2 + 1);
    EXPECT_EQ(Lines(*label), "một|hai");
    label->SetHeight(2);  // smaller than a line: the first one still shows
    EXPECT_EQ(Lines(*label), "một");
    label->overflow = Overflow::ResizeFreely;
    label->maxLineCount = 3;
    EXPECT_EQ(Lines(*label), "một|hai|ba");
}

// Lines below what a box keeps are not wrapped, so what shows of a text is the same
// whatever follows it: a megabyte of open brackets (a hostile toast) after a head longer
// than any box here keeps the head's lines, font size and printed size.
TEST_F(LabelTest, WhatABoxShowsDoesNotDependOnTheTextBelowIt) {
    std::string head = "[b]Thông báo:[/b] ";
    while (head.size() < 9000) head += "bảo trì lúc 23 giờ, [FFFF00]WWWWWWWWWWWWWWWWWWWWWWWW[-] ";
    // 1,048,576 brackets, none of which closes a tag, so they would show as text if they were laid
    // out.
    const std::string tail(1 << 20, '[');
    struct Case {
        Overflow overflow;
        int width, height, maxLineCount, spacing;
    };
    const Case cases[] = {
        {Overflow::ClampContent, 300, 100, 0, 0}, {Overflow::ClampContent, 90, 65, 0, 4},
        {Overflow::ClampContent, 300, 2, 0, 0},   {Overflow::ClampContent, 300, 400, 3, 0},
        {Overflow::ShrinkContent, 200, 20, 0, 0}, {Overflow::ShrinkContent, 250, 60, 2, 1},
        {Overflow::ResizeHeight, 140, 10, 4, 0},  {Overflow::ResizeFreely, 0, 0, 2, 0}};
    for (const auto& c : cases) {
        std::string shown[2];
        for (int k = 0; k < 2; ++k) {
            Label* label = MakeLabel(k == 0 ? head : head + tail, 24, c.overflow);
            label->SetDimensions(c.width, c.height);
            label->maxLineCount = c.maxLineCount;
            // ResizeFreely does not wrap at the label's width, so it gets its own limit; the other
            // modes wrap at theirs.
            label->maxWidth = c.overflow == Overflow::ResizeFreely ? 300 : 0;
            label->spacingY = c.spacing;
            const LabelLayout& layout = label->layout();
            shown[k] = Lines(*label) + " @" + std::to_string(layout.fontSize) + " " +
                       std::to_string(layout.printedSize.x) + "x" +
                       std::to_string(layout.printedSize.y);
            // The 300 is the maxWidth of the ResizeFreely case, whose own width is 0.
            for (const auto& line : layout.lines) EXPECT_LE(line.width, std::max(c.width, 300));
        }
        // Not EXPECT_EQ: a failure would print a megabyte.
        EXPECT_TRUE(shown[1] == shown[0]) << static_cast<int>(c.overflow) << " " << c.width << "x"
                                          << c.height << ": " << shown[0].substr(0, 200);
    }
}

// A word of a megabyte wraps into lines that keep every character and stay in the width.
TEST_F(LabelTest, AMegabyteWordWrapsWhole) {
    const std::string word(1 << 20, '[');
    Label* label = MakeLabel(word, 24);
    label->maxWidth = 900;
    const auto& lines = label->layout().lines;
    ASSERT_GT(lines.size(), 1000u);
    size_t characters = 0;
    for (const auto& line : lines) {
        EXPECT_LE(line.width, 900);
        // size() counts bytes, which equals characters here because a bracket is one byte in
        // UTF-8.
        for (const auto& run : line.runs) characters += run.text.size();
    }
    EXPECT_EQ(characters, word.size());
    EXPECT_EQ(label->height(), static_cast<int>(label->printedSize().y));
}

TEST_F(LabelTest, ResizeFreelyWrapsAtItsMaximumWidth) {
    Label* label = MakeLabel("Bạn không đủ tiền để tiếp tục chơi!", 24);
    const float oneLine = label->printedSize().x;
    label->maxWidth = 150;
    EXPECT_LE(label->printedSize().x, 150);
    EXPECT_LT(label->printedSize().x, oneLine);
    EXPECT_GT(label->layout().lines.size(), 1u);
}

TEST_F(LabelTest, PivotPlacesTheText) {
    Label* label = MakeLabel("Nick", 24);
    const auto w = static_cast<float>(label->width());
    label->pivot = Pivot::Left;
    EXPECT_FLOAT_EQ(label->layout().lines[0].x, 0);
    label->pivot = Pivot::Center;
    // The pivot is the label's origin, so x shifts by half the width for Center and by the whole
    // width for TopRight. For a text 60 wide, the line starts at -30 and at -60.
    EXPECT_FLOAT_EQ(label->layout().lines[0].x, -w / 2);
    EXPECT_FLOAT_EQ(label->LocalRect().x, -w / 2);
    label->pivot = Pivot::TopRight;
    EXPECT_FLOAT_EQ(label->layout().lines[0].x, -w);
    EXPECT_FLOAT_EQ(label->layout().lines[0].y, 0);

    // A fixed box: the text centres in it by the pivot's column and row.
    label->overflow = Overflow::ClampContent;
    label->SetDimensions(200, 100);
    label->pivot = Pivot::Center;
    const auto& line = label->layout().lines[0];
    EXPECT_NEAR(line.x + static_cast<float>(line.width) / 2, 0, 1);
    // y is the line's top and grows upwards, so its middle is y - height / 2. A pixel is allowed
    // for halves of odd sizes.
    EXPECT_NEAR(line.y - static_cast<float>(line.height) / 2, 0, 1);
    label->alignment = Alignment::Left;
    EXPECT_FLOAT_EQ(label->layout().lines[0].x, -100);
}

TEST_F(LabelTest, DrawColourTakesTheFinalAlpha) {
    GameObject* board = GameObject::Create("Board");
    auto* bg = board->AddComponent<Sprite>();
    bg->color.a = 0.5f;
    GameObject* o = GameObject::Create("Label", board->transform());
    auto* label = o->AddComponent<Label>();
    label->text = "[FF000080]a[-]b";
    label->color = {0, 0, 1, 1};
    const auto& runs = label->layout().lines[0].runs;
    ASSERT_EQ(runs.size(), 2u);
    const Color tagged = label->DrawColor(runs[0]);
    EXPECT_FLOAT_EQ(tagged.r, 1);
    // 80 in hex is 128 of 255 for the tag's own alpha, times the parent's 0.5: about 0.251.
    EXPECT_NEAR(tagged.a, 0.5f * 128 / 255, 1e-4);
    EXPECT_EQ(label->DrawColor(runs[1]), (Color{0, 0, 1, 0.5f}));
    bg->color.a = 0;
    // Alpha is worked out at each call, so the parent's change shows through the same run.
    EXPECT_EQ(label->DrawColor(runs[1]).a, 0);
}

TEST_F(LabelTest, MissingFontFallsBackToAnEstimateLoggedOnce) {
    std::vector<std::string> warnings;
    auto old = log::SetSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Warning) warnings.emplace_back(m);
    });
    auto& metrics = FontMetrics::Instance();
    metrics.SetFontFiles("/nonexistent/DejaVuSans.ttf", "/nonexistent/DejaVuSans-Bold.ttf");
    Label* label = MakeLabel("abc", 20);
    const float small = label->printedSize().x;
    label->text = "abcdef";
    const float large = label->printedSize().x;
    label->fontSize = 30;
    const float larger = label->printedSize().x;
    EXPECT_TRUE(metrics.Approximate());
    // The font files are shared through the one FontMetrics, and the sink refers to the local
    // warnings, so both go back before the test ends.
    metrics.SetFontFiles(FontMetrics::DefaultRegularFile(), FontMetrics::DefaultBoldFile());
    log::SetSink(std::move(old));

    EXPECT_GT(small, 0);
    EXPECT_GT(large, small);
    EXPECT_GT(larger, large);
    // Three layouts at two font sizes give one warning, not one for each measurement.
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_FALSE(metrics.Approximate());
    EXPECT_NE(label->printedSize().x, larger);  // laid out again with the real font
}

}  // namespace
