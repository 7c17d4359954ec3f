/*
 * Feeds JSON text to SpriteBook::Parse and checks the styles that come out, the entries that are
 * refused and the warnings that explain why. A LogCapture takes over the log sink before the
 * parse, so a test can tell a quiet success from a logged refusal. Two tests go through
 * SpriteBook::Load instead, which reads from the folder that Resources::Root names, and one of
 * them points that root at a temporary tree. The last test turns sprite names such as "card_12"
 * into a rank and a suit.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/render/CardFace.h"
#include "platform/render/SpriteBook.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Log.h"

using namespace platform;
using namespace platform::render;

namespace {

// Collects warnings and errors for as long as it is in scope. The sink holds `this`, so the object
// must stay where it was built. `lines` is declared before `previous` because members are built in
// that order, and the vector has to exist before the sink can write to it.
struct LogCapture {
    std::vector<std::string> lines;
    log::Sink previous = log::SetSink([this](LogLevel level, std::string_view text) {
        // Lines below Warning are dropped, so the tests that count lines count complaints only.
        if (level >= LogLevel::Warning) lines.emplace_back(text);
    });
    // Puts the earlier sink back, which matters because the installed one points into this object.
    // Captures must therefore end in the reverse order of their creation, as scopes do by
    // themselves.
    ~LogCapture() { log::SetSink(previous); }
    bool Mentions(std::string_view part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace

TEST(SpriteBook, ReadsEveryKeyOfAGoodEntry) {
    LogCapture logs;
    const SpriteBook book = SpriteBook::Parse(R"({
        "_about": "comments are skipped",
        "btn": {"color": "#336699", "shape": "roundedBox", "radius": 10,
                "outlineColor": [1, 0, 0, 0.5], "outlineWidth": 3,
                "glyph": "✕", "glyphColor": "#FFFFFF80", "glyphSize": 18},
        "ring": {"color": "#FFFFFF", "shape": "outline"},
        "dot": {"shape": "circle"}
    })");
    EXPECT_TRUE(logs.lines.empty());
    // Four keys go in and three entries come out: the one with a leading underscore is neither
    // stored nor warned about.
    EXPECT_EQ(book.size(), 3);
    const SpriteStyle* btn = book.Find("btn");
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->shape, Shape::RoundedBox);
    EXPECT_FLOAT_EQ(btn->color.r, 0x33 / 255.0f);
    EXPECT_FLOAT_EQ(btn->cornerRadius, 10);
    EXPECT_EQ(btn->outlineColor, (Color{1, 0, 0, 0.5f}));
    EXPECT_FLOAT_EQ(btn->outlineWidth, 3);
    EXPECT_EQ(btn->glyph, "✕");
    // The fourth hex pair is the alpha: 0x80 is 128, so about 0.502.
    EXPECT_NEAR(btn->glyphColor.a, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(btn->glyphSize, 18);
    EXPECT_FLOAT_EQ(book.Find("ring")->outlineWidth, 2);  // an outline has a border by default
    EXPECT_EQ(book.Find("dot")->shape, Shape::Circle);
    EXPECT_EQ(book.Find("_about"), nullptr);
}

// Each bad entry breaks a different rule, and one failure costs only that entry: "good" still
// loads beside five refusals. A misspelt key such as "colour" refuses its whole entry instead of
// being ignored.
TEST(SpriteBook, BadEntriesAreLoggedByNameAndLeftOut) {
    LogCapture logs;
    const SpriteBook book = SpriteBook::Parse(R"({
        "good": {"color": "#000000"},
        "hexagon": {"shape": "hexagon"},
        "typo": {"colour": "#FFFFFF"},
        "negative": {"radius": -4},
        "badColor": {"color": "red"},
        "notAnObject": 7
    })");
    EXPECT_EQ(book.size(), 1);
    EXPECT_NE(book.Find("good"), nullptr);
    for (const char* name : {"hexagon", "typo", "negative", "badColor", "notAnObject"}) {
        EXPECT_EQ(book.Find(name), nullptr) << name;
        // The quotes are part of the search, so a name counts only where the log prints it as
        // 'name'.
        EXPECT_TRUE(logs.Mentions(std::string("'") + name + "'")) << name;
    }
    // Five bad entries give exactly five lines, so none is reported twice and "good" is not
    // reported at all.
    EXPECT_EQ(logs.lines.size(), 5u);
}

// Part coordinates are fractions of the sprite, from 0 to 1, and the order of the list is kept.
TEST(SpriteBook, APicturesPartsAreReadInOrderInTheSpritesOwnUnits) {
    LogCapture logs;
    const SpriteBook book = SpriteBook::Parse(R"({
        "gourd": {"color": "#FFF8E1", "parts": [
            {"circle": [0.25, 0.5, 0.5, 0.5], "color": "#7CB342"},
            {"roundedBox": [0.4, 0, 0.2, 0.3], "radius": 0.5},
            {"polygon": [0.5, 0, 1, 0.2, 0.6, 0.3], "color": "#43A047"}
        ]}
    })");
    EXPECT_TRUE(logs.lines.empty());
    const SpriteStyle* gourd = book.Find("gourd");
    ASSERT_NE(gourd, nullptr);
    ASSERT_EQ(gourd->parts.size(), 3u);
    EXPECT_EQ(gourd->parts[0].shape, Shape::Circle);
    EXPECT_EQ(gourd->parts[0].rect, (Rect{0.25f, 0.5f, 0.5f, 0.5f}));
    EXPECT_NEAR(gourd->parts[0].color.g, 0xB3 / 255.0f, 1e-6);
    EXPECT_EQ(gourd->parts[1].shape, Shape::RoundedBox);
    EXPECT_FLOAT_EQ(gourd->parts[1].radius, 0.5f);
    EXPECT_EQ(gourd->parts[1].color, (Color{1, 1, 1, 1})) << "white unless given";
    EXPECT_TRUE(gourd->parts[1].polygon.empty());
    // A polygon is a flat list of x, y pairs: six numbers make three corners, and corner 1 is the
    // second pair, (1, 0.2).
    ASSERT_EQ(gourd->parts[2].polygon.size(), 3u);
    EXPECT_EQ(gourd->parts[2].polygon[1], (Vector2{1, 0.2f}));
}

// One bad part drops the whole picture, so no sprite is drawn half finished. The warning has to
// name both the entry and the part's index.
TEST(SpriteBook, AnEntryWithABadPartIsLeftOutNamingThePart) {
    struct Case {
        const char* part;
        const char* why;
    };
    for (const Case& c : {
             Case{R"({"circle": [0, 0, 1]})", "a rectangle of three numbers"},
             Case{R"({"box": [0, 0, 1.5, 1]})", "beyond the sprite"},
             Case{R"({"box": [0, -0.1, 1, 1]})", "before the sprite"},
             Case{R"({"polygon": [0, 0, 1, 1]})", "a polygon of two corners"},
             Case{R"({"polygon": [0, 0, 1, 1, 0.5]})", "half a corner"},
             Case{R"({"color": "#FFFFFF"})", "no shape"},
             Case{R"({"box": [0, 0, 1, 1], "circle": [0, 0, 1, 1]})", "two shapes"},
             Case{R"({"box": [0, 0, 1, 1], "colour": "#FFFFFF"})", "an unknown key"},
             Case{R"({"box": [0, 0, 1, 1], "radius": -1})", "a negative radius"},
             Case{R"({"box": "all"})", "not numbers"},
             Case{R"(7)", "not an object"},
         }) {
        LogCapture logs;
        // A valid box goes first, so the part under test has index 1, counted from zero. The last
        // case, for example, becomes {"pic": {"parts": [{"box": [0, 0, 1, 1]}, 7]}}.
        const std::string text =
            std::string(R"({"pic": {"parts": [{"box": [0, 0, 1, 1]}, )") + c.part + "]}}";
        const SpriteBook book = SpriteBook::Parse(text);
        EXPECT_EQ(book.Find("pic"), nullptr) << c.why;
        EXPECT_TRUE(logs.Mentions("'pic'") && logs.Mentions("part 1")) << c.why;
    }
    LogCapture logs;
    EXPECT_EQ(SpriteBook::Parse(R"({"pic": {"parts": {"box": [0, 0, 1, 1]}}})").Find("pic"),
              nullptr)
        << "parts are a list";
}

TEST(SpriteBook, TextThatIsNotAnObjectGivesAnEmptyBookAndALogLine) {
    // Three ways to fail: no text, valid JSON of the wrong kind, and JSON that breaks off. Each
    // gives one line and a usable book of size 0.
    for (const char* text : {"", "[1, 2]", "{\"a\": "}) {
        LogCapture logs;
        EXPECT_EQ(SpriteBook::Parse(text).size(), 0) << text;
        EXPECT_EQ(logs.lines.size(), 1u) << text;
    }
}

// Addresses are compared, not values: every miss must return the one shared placeholder, and a hit
// must return the book's own entry.
TEST(SpriteBook, AnUnknownNameDrawsAsThePlaceholderLoggedOncePerName) {
    LogCapture logs;
    SpriteBook book = SpriteBook::Parse(R"({"white": {"color": "#FFFFFF"}})");
    EXPECT_EQ(&book.StyleFor("lobby_bg"), &SpriteBook::Placeholder());
    EXPECT_EQ(&book.StyleFor("lobby_bg"), &SpriteBook::Placeholder());
    EXPECT_EQ(&book.StyleFor("avatar_frame"), &SpriteBook::Placeholder());
    EXPECT_EQ(&book.StyleFor("white"), book.Find("white"));
    // Three misses over two names give two lines, so a sprite missing on every frame does not
    // flood the log.
    ASSERT_EQ(logs.lines.size(), 2u);
    EXPECT_TRUE(logs.Mentions("'lobby_bg'"));
    EXPECT_TRUE(logs.Mentions("'avatar_frame'"));
}

TEST(SpriteBook, TheShippedSpritesFileIsClean) {
    LogCapture logs;
    const SpriteBook book = SpriteBook::Load();
    // Shows the first warning when the check fails; the empty test keeps the index valid.
    EXPECT_TRUE(logs.lines.empty()) << (logs.lines.empty() ? "" : logs.lines[0]);
    for (const char* name : {"white", "black", "button", "panel_bg", "placeholder"})
        EXPECT_NE(book.Find(name), nullptr) << name;
}

TEST(SpriteBook, AreasKeepTheirOwnSpritesBesideTheirTemplates) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path root =
        fs::temp_directory_path() / ("sprites_test_" + std::to_string(::getpid()));
    fs::create_directories(root / "Game" / "Board");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before Load reads it.
    const auto write = [](const fs::path& file, const char* text) { std::ofstream(file) << text; };
    write(root / "sprites.json", R"({"white": {"color": "#FFFFFF"}})");
    write(root / "Game" / "Board" / "sprites.json",
          R"({"dice_1": {"color": "#FF0000"}, "white": {"color": "#000000"}})");
    // The root is shared by the whole process. It is put back, and the folder removed, before the
    // first ASSERT, because a failed ASSERT returns at once and would skip the cleanup.
    const fs::path before = Resources::Root();
    Resources::SetRoot(root);
    LogCapture logs;
    const SpriteBook book = SpriteBook::Load();
    Resources::SetRoot(before);
    fs::remove_all(root);

    ASSERT_NE(book.Find("dice_1"), nullptr);
    ASSERT_NE(book.Find("white"), nullptr);
    // Both files name "white". The root's #FFFFFF wins over the area's #000000, and the second one
    // is logged as a duplicate.
    EXPECT_EQ(book.Find("white")->color, (Color{1, 1, 1, 1})) << "the first entry is kept";
    EXPECT_TRUE(logs.Mentions("'white' is named before"));
}

// Ids run through four suits of thirteen, in the order ♥ ♦ ♠ ♣, with the ace first. So 36 is 2 *
// 13 + 10: the third suit, and the eleventh rank, J. The first two suits are red.
TEST(CardFace, RankAndSuitComeFromTheId) {
    struct Case {
        const char* name;
        const char* rank;
        const char* suit;
        bool red;
    };
    for (const Case& c : {Case{"card_0", "A", "♥", true}, Case{"card_9", "10", "♥", true},
                          Case{"card_12", "K", "♥", true}, Case{"card_13", "A", "♦", true},
                          Case{"card_25", "K", "♦", true}, Case{"card_26", "A", "♠", false},
                          Case{"card_36", "J", "♠", false}, Case{"card_50", "Q", "♣", false},
                          Case{"card_51", "K", "♣", false}}) {
        const auto face = CardFace::FromSpriteName(c.name);
        ASSERT_TRUE(face) << c.name;
        EXPECT_FALSE(face->back) << c.name;
        EXPECT_EQ(face->rank, c.rank) << c.name;
        EXPECT_EQ(face->suit, c.suit) << c.name;
        EXPECT_EQ(face->red, c.red) << c.name;
    }
    // 52 follows the last real card, 51, and stands for the back.
    const auto back = CardFace::FromSpriteName("card_52");
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->back);
    // Only a plain number from 0 to 52 after "card_" is accepted. A leading zero, a sign, a
    // missing number or a larger one gives no face, and neither does a name of another form.
    for (const char* other :
         {"card_53", "card_", "card_x", "card_07", "card_-1", "card_100", "card", "white"})
        EXPECT_FALSE(CardFace::FromSpriteName(other)) << other;
}
