// The desktop's picker answers with the file it was given; the fake answers as scripted.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/services/ImagePicker.h"

using namespace platform::services;

namespace {

// Collects what a picker answers. Both callbacks capture this object, so it must stay in place
// until every answer, including a held one, has run. A string left empty means its callback has
// not delivered anything.
struct Answers {
    std::string picked;
    std::string failure;
    ImagePicker::CompleteCallback complete() {
        return [this](const std::string& p) { picked = p; };
    }
    ImagePicker::FailureCallback failed() {
        return [this](const std::string& m) { failure = m; };
    }
};

TEST(DesktopImagePicker, AnswersTheGivenFileOrAnError) {
    // The process id keeps test programs running at once out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("picker-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "face.png";
    std::ofstream(file) << "bytes";

    // picked is the path expected back, empty when none is due; fails says whether a failure
    // message must arrive.
    struct Case {
        std::string given;
        std::string picked;
        bool fails;
    };
    const Case cases[] = {
        {file.string(), file.string(), false},
        {"", "", true},
        {(dir / "missing.png").string(), "", true},
        {dir.string(), "", true},  // a folder is no picture
    };
    for (const auto& c : cases) {
        // Fresh for each case, so an answer from the previous one cannot satisfy the checks.
        Answers a;
        DesktopImagePicker(c.given).Show("Select Avatar Image", "avatar_upload.jpg", 2048,
                                         a.complete(), a.failed());
        EXPECT_EQ(a.picked, c.picked) << c.given;
        EXPECT_EQ(!a.failure.empty(), c.fails) << c.given;
    }
    Answers none;
    // A picker built without a file reports the fixed kNoFile message.
    DesktopImagePicker().Show("t", "o", 1, none.complete(), none.failed());
    EXPECT_EQ(none.failure, DesktopImagePicker::kNoFile);
    std::filesystem::remove_all(dir);
}

TEST(FakeImagePicker, RecordsEachShowAndAnswersAsScripted) {
    FakeImagePicker fake;
    fake.pickedPath = "/p.png";
    Answers a;
    // While answers are held, Show records the call but runs no callback until AnswerHeld.
    fake.holdAnswers = true;
    fake.Show("title", "out.jpg", 2048, a.complete(), a.failed());
    EXPECT_EQ(a.picked, "") << "held";
    fake.AnswerHeld();
    EXPECT_EQ(a.picked, "/p.png");
    fake.holdAnswers = false;
    fake.answer = FakeImagePicker::Answer::Failed;
    fake.Show("t2", "o2", 1, a.complete(), a.failed());
    EXPECT_EQ(a.failure, "picker failed");
    Answers closed;
    fake.answer = FakeImagePicker::Answer::Closed;
    fake.Show("t3", "o3", 2, closed.complete(), closed.failed());
    // Closing the picker runs neither callback with a text, so a caller hears of no pick and no
    // failure.
    EXPECT_TRUE(closed.picked.empty() && closed.failure.empty());
    ASSERT_EQ(fake.shown.size(), 3u);
    EXPECT_EQ(fake.shown[0].title, "title");
    EXPECT_EQ(fake.shown[0].outputFileName, "out.jpg");
    EXPECT_EQ(fake.shown[0].maxSize, 2048);
}

}  // namespace
