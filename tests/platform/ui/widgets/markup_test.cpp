/*
 * Feeds literal strings to the inline markup reader and the UTF-8 helpers and compares what comes
 * back. StripTags and ParseMarkup must agree on what counts as a tag: the first returns the bare
 * text, the second cuts the same text into runs that carry colour, bold and italic. The UTF-8
 * helpers are held to counting, cutting and filtering by whole characters, with defined results
 * for broken bytes. The tests call free functions on their own strings, so they share no state and
 * can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Markup.h"

using namespace platform;
using namespace platform::ui;

namespace {

TEST(Markup, StripTagsRemovesOnlyTheKnownTags) {
    struct Case {
        const char* text;
        const char* stripped;
    };
    // A colour tag needs exactly six or eight hex digits of either case, and the style tags are
    // lower case; whatever fails this stays in the text, brackets included. In "[[FF0000]]" the
    // inner brackets form the tag, so the outer pair is left as "[]".
    const Case cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"[FF0000]red[-]", "red"},
        {"[ff0000ff]red[-] tail", "red tail"},
        {"[b]bold[/b] [i]it[/i]", "bold it"},
        {"[b][210FFFFF]Nick:[-][/b] hello", "Nick: hello"},
        {"Phí sử dụng Loa lớn là:  [ffff00ff]10.000[-]", "Phí sử dụng Loa lớn là:  10.000"},
        {"[FF0000]a[00FF00]b[-]c[-]d", "abcd"},
        {"[FF0000]never closed", "never closed"},
        {"[b][/b][-][i][/i]", ""},  // nothing but tags
        {"[-][-]extra closes", "extra closes"},
        {"[xyz] stays", "[xyz] stays"},
        {"[u]under[/u]", "[u]under[/u]"},
        {"[B]upper[/B]", "[B]upper[/B]"},
        {"[FF00]short", "[FF00]short"},
        {"[FF00000]seven", "[FF00000]seven"},
        {"[GG0000]not hex", "[GG0000]not hex"},
        {"[FF0000 unclosed", "[FF0000 unclosed"},
        {"a[b", "a[b"},
        {"ends with [", "ends with ["},
        {"[[FF0000]]", "[]"},
        {"[]", "[]"},
        {"[FF0000FFAA]too long", "[FF0000FFAA]too long"},
        {"Xin chào [00FF00]bạn[-]!", "Xin chào bạn!"},
    };
    for (const auto& c : cases) EXPECT_EQ(StripTags(c.text), c.stripped) << c.text;
}

TEST(Markup, ColoursNestAndCloseToThePreviousOne) {
    // Colours behave as a stack: red is pushed, then green, the first [-] goes back to red for
    // "c", and the second leaves no colour for "d".
    const auto runs = ParseMarkup("[FF0000]a[00FF00]b[-]c[-]d");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_TRUE(runs[0].hasColor);
    EXPECT_EQ(runs[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(runs[1].text, "b");
    EXPECT_EQ(runs[1].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_EQ(runs[2].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(runs[3].text, "d");
    EXPECT_FALSE(runs[3].hasColor);
}

TEST(Markup, StylesOfRuns) {
    const auto runs = ParseMarkup("[b][210FFF80]Tùng:[-][/b] [i]chào[/i] [0000ff]mãi");
    // The spaces between the tags are runs of their own, since their style differs from both
    // neighbours: "Tùng:", " ", "chào", " ", "mãi".
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "Tùng:");
    EXPECT_TRUE(runs[0].bold);
    EXPECT_FLOAT_EQ(runs[0].color.r, 0x21 / 255.0f);
    EXPECT_FLOAT_EQ(runs[0].color.a, 0x80 / 255.0f);
    EXPECT_EQ(runs[1].text, " ");
    EXPECT_FALSE(runs[1].bold);
    EXPECT_FALSE(runs[1].hasColor);
    EXPECT_EQ(runs[2].text, "chào");
    EXPECT_TRUE(runs[2].italic);
    EXPECT_EQ(runs[3].text, " ");
    EXPECT_EQ(runs[4].text, "mãi");  // an unclosed colour lasts to the end
    EXPECT_EQ(runs[4].color, (Color{0, 0, 1, 1}));
}

TEST(Markup, UnknownAndMalformedTagsAreText) {
    const auto runs = ParseMarkup("[xyz][FF0000");
    // Rejected tags merge with the text around them into one run, rather than giving a run per
    // bracket.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "[xyz][FF0000");
    EXPECT_FALSE(runs[0].hasColor);
    // A run needs text, so tags around nothing leave the list empty.
    EXPECT_TRUE(ParseMarkup("[b][-][/b]").empty());
}

// A text of a megabyte of open brackets (a hostile toast) is ordinary text, read in one
// pass; a tag right after such a run, or a close bracket far past an open one, still reads
// as the short texts above do.
TEST(Markup, LongRunsOfOpenBracketsAreText) {
    const std::string brackets(1 << 20, '[');
    EXPECT_EQ(StripTags(brackets), brackets);
    const auto runs = ParseMarkup(brackets + "[b]x" + brackets + "]");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, brackets);
    EXPECT_FALSE(runs[0].bold);
    EXPECT_EQ(runs[1].text, "x" + brackets + "]");
    EXPECT_TRUE(runs[1].bold);
    // All hex digits, but twenty of them are neither six nor eight.
    EXPECT_EQ(StripTags("[" + std::string(20, 'F') + "]"), "[" + std::string(20, 'F') + "]");
    // The first two brackets are text and the third opens the tag, so a failed open must not
    // swallow the one after it.
    EXPECT_EQ(StripTags("[[[FF0000AA][-]"), "[[");
}

TEST(Markup, Utf8CountsCharactersNotBytes) {
    const std::string vietnamese = "Tiếng Việt";
    // The two accented vowels take three bytes each, so these 10 characters fill 14 bytes.
    EXPECT_EQ(Utf8Length(vietnamese), 10u);
    EXPECT_EQ(Utf8Prefix(vietnamese, 4), "Tiến");
    EXPECT_EQ(Utf8Prefix(vietnamese, 99), vietnamese);
    std::string s = "mã";
    Utf8PopBack(s);
    EXPECT_EQ(s, "m");
    Utf8PopBack(s);
    // The string is already empty here; one more pop must leave it so.
    Utf8PopBack(s);
    EXPECT_EQ(s, "");
    // A stray byte is one character; a truncated sequence never reads past the end.
    EXPECT_EQ(Utf8Length("a\xff"
                         "b"),
              3u);
    // 0xe1 announces three bytes but two are present, so each counts as a character, and popping
    // below removes just the last one.
    EXPECT_EQ(Utf8Length("\xe1\xba"), 2u);
    std::string cut = "a\xe1\xba";
    Utf8PopBack(cut);
    EXPECT_EQ(cut, "a\xe1");
}

TEST(Markup, Utf8PrintableDropsControlsAndBrokenBytes) {
    EXPECT_EQ(Utf8Printable("a\nb\r\tc\x01"), "abc");
    // 0xff never occurs in UTF-8, and 0xc0 0xaf is an overlong form, which is invalid too.
    EXPECT_EQ(Utf8Printable("đ\xff\xc0\xafx"), "đx");
    EXPECT_EQ(Utf8Printable("\xed\xa0\x80"
                            "ok"),
              "ok");  // a lone surrogate
    EXPECT_EQ(Utf8Printable("Ứng 😀"), "Ứng 😀");
}

}  // namespace
