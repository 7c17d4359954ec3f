/*
 * Checks how sprite styles are read from JSON and how card sprite names turn into faces. Text goes
 * through SpriteBook::Parse, or files under the resource root through Load, and the resulting book
 * is asked by name with Find, which gives null for a missing entry, or StyleFor, which falls back
 * to a placeholder. Bad input shows up as log lines rather than as a failed call, so most tests
 * hold a LogCapture while the book is built and count or search its lines.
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

// Collects warnings and errors for as long as it lives, then puts the earlier sink back. The sink
// keeps a pointer to this object, so it must not be copied or moved. The list of lines is declared
// first, so it exists before the sink can be called.
struct LogCapture {
    std::vector<std::string> lines;
    log::Sink previous = log::SetSink([this](LogLevel level, std::string_view text) {
        if (level >= LogLevel::Warning) lines.emplace_back(text);
    });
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
    // Three entries from four keys: the one that starts with an underscore is a comment and not
    // stored.
    EXPECT_EQ(book.size(), 3);
    const SpriteStyle* btn = book.Find("btn");
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->shape, Shape::RoundedBox);
    // Two hex digits map to 0..1 by dividing by 255: 0x33 is 51, so 0.2. The array form of a
    // colour, used for the outline, is already in 0..1.
    EXPECT_FLOAT_EQ(btn->color.r, 0x33 / 255.0f);
    EXPECT_FLOAT_EQ(btn->cornerRadius, 10);
    EXPECT_EQ(btn->outlineColor, (Color{1, 0, 0, 0.5f}));
    EXPECT_FLOAT_EQ(btn->outlineWidth, 3);
    EXPECT_EQ(btn->glyph, "✕");
    // The optional fourth pair is the alpha: 0x80 is 128.
    EXPECT_NEAR(btn->glyphColor.a, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(btn->glyphSize, 18);
    EXPECT_FLOAT_EQ(book.Find("ring")->outlineWidth, 2);  // an outline has a border by default
    EXPECT_EQ(book.Find("dot")->shape, Shape::Circle);
    EXPECT_EQ(book.Find("_about"), nullptr);
}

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
    // One bad value drops the whole entry, not just its key, while the good neighbour stays.
    EXPECT_EQ(book.size(), 1);
    EXPECT_NE(book.Find("good"), nullptr);
    for (const char* name : {"hexagon", "typo", "negative", "badColor", "notAnObject"}) {
        EXPECT_EQ(book.Find(name), nullptr) << name;
        EXPECT_TRUE(logs.Mentions(std::string("'") + name + "'")) << name;
    }
    EXPECT_EQ(logs.lines.size(), 5u);
}

TEST(SpriteBook, TextThatIsNotAnObjectGivesAnEmptyBookAndALogLine) {
    // An empty text, valid JSON of the wrong kind, and an object that breaks off.
    for (const char* text : {"", "[1, 2]", "{\"a\": "}) {
        LogCapture logs;
        EXPECT_EQ(SpriteBook::Parse(text).size(), 0) << text;
        EXPECT_EQ(logs.lines.size(), 1u) << text;
    }
}

TEST(SpriteBook, AnUnknownNameDrawsAsThePlaceholderLoggedOncePerName) {
    LogCapture logs;
    SpriteBook book = SpriteBook::Parse(R"({"white": {"color": "#FFFFFF"}})");
    // Addresses are compared: every unknown name gets the one shared placeholder object, not a
    // copy of it.
    EXPECT_EQ(&book.StyleFor("lobby_bg"), &SpriteBook::Placeholder());
    EXPECT_EQ(&book.StyleFor("lobby_bg"), &SpriteBook::Placeholder());
    EXPECT_EQ(&book.StyleFor("avatar_frame"), &SpriteBook::Placeholder());
    EXPECT_EQ(&book.StyleFor("white"), book.Find("white"));
    // Three lookups of unknown names but two lines, as the second lookup of the same name is
    // silent.
    ASSERT_EQ(logs.lines.size(), 2u);
    EXPECT_TRUE(logs.Mentions("'lobby_bg'"));
    EXPECT_TRUE(logs.Mentions("'avatar_frame'"));
}

TEST(SpriteBook, TheShippedSpritesFileIsClean) {
    LogCapture logs;
    const SpriteBook book = SpriteBook::Load();
    // The first line is shown on failure, and the check for an empty list keeps the message from
    // reading past its end.
    EXPECT_TRUE(logs.lines.empty()) << (logs.lines.empty() ? "" : logs.lines[0]);
    for (const char* name : {"white", "black", "button", "panel_bg", "placeholder"})
        EXPECT_NE(book.Find(name), nullptr) << name;
}

TEST(SpriteBook, AreasKeepTheirOwnSpritesBesideTheirTemplates) {
    namespace fs = std::filesystem;
    const fs::path root =
        fs::temp_directory_path() / ("sprites_test_" + std::to_string(::getpid()));
    fs::create_directories(root / "Game" / "Board");
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before Load reads it.
    const auto write = [](const fs::path& file, const char* text) { std::ofstream(file) << text; };
    write(root / "sprites.json", R"({"white": {"color": "#FFFFFF"}})");
    write(root / "Game" / "Board" / "sprites.json",
          R"({"dice_1": {"color": "#FF0000"}, "white": {"color": "#000000"}})");
    // The root is shared by the whole process. It is put back straight after the load, before any
    // assertion can leave the test.
    const fs::path before = Resources::Root();
    Resources::SetRoot(root);
    LogCapture logs;
    const SpriteBook book = SpriteBook::Load();
    Resources::SetRoot(before);
    fs::remove_all(root);

    ASSERT_NE(book.Find("dice_1"), nullptr);
    ASSERT_NE(book.Find("white"), nullptr);
    // Both files name "white". The white of the root's file wins over the black of the Board
    // folder, and the clash is logged.
    EXPECT_EQ(book.Find("white")->color, (Color{1, 1, 1, 1})) << "the first entry is kept";
    EXPECT_TRUE(logs.Mentions("'white' is named before"));
}

// The id counts 13 ranks for each suit, in the order hearts, diamonds, spades, clubs. So 36 = 2 *
// 13 + 10 is a spade of rank index 10, the jack, and 50 = 3 * 13 + 11 is the queen of clubs.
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
    const auto back = CardFace::FromSpriteName("card_52");
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->back);
    // Only 0 to 52 in plain decimal counts: 53, 100 and -1 are out of range, and "07" is refused
    // for its leading zero although 7 is a card.
    for (const char* other :
         {"card_53", "card_", "card_x", "card_07", "card_-1", "card_100", "card", "white"})
        EXPECT_FALSE(CardFace::FromSpriteName(other)) << other;
}
