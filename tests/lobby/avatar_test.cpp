// The avatar change: the profile's avatar button opens the picker, the picked picture is
// shrunk to 100 x 100, uploaded as a JPEG to the loopback endpoint and, on "success",
// adopted and announced to the game server, whose "change_avatar" reloads the pictures.
// The picked file and the user name are outside input: neither may do more than that.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/UtilsFunction.h"
#include "core/WebRequests.h"
#include "lobby/Tarvel.h"
#include "platform/services/ImagePicker.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Texture.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/support/HttpServer.h"
#include "tests/support/PngBytes.h"

using namespace lobby_test;
using platform::services::FakeImagePicker;
using platform::ui::Picture;

namespace {

// Sits below 4.10, the board OpenProfile waits for, so a tap on it has to come after OpenProfile.
constexpr const char* kChangeAvatarButton = "4.10.9";

// An RGBA picture, left `redColumns` red, the rest blue, as PNG bytes.
std::string StripedPng(int width, int height, int redColumns) {
    // Rows run from the top and pixels from the left, four bytes a pixel. StripedPng(300, 120, 90)
    // makes columns 0 to 89 red and 90 to 299 blue in each of the 120 rows.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool red = x < redColumns;
            rgba.insert(rgba.end(), {uint8_t(red ? 255 : 0), 0, uint8_t(red ? 0 : 255), 255});
        }
    return testing_support::PngBytes(width, height, rgba);
}

// A PNG header announcing a size, with no pixels behind it.
std::string PngHeader(uint32_t width, uint32_t height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    // The length is spelled out because the bytes begin with zeros: built from the bare literal,
    // the string would end at the first one and come out empty. The leading four bytes are the
    // chunk length, 13: two sizes of four bytes each and the five bytes that follow them.
    png += std::string("\0\0\0\x0dIHDR", 8);
    // PNG stores sizes high byte first, hence the shifts 24, 16, 8, 0. A side of 7000 is 0x1B58
    // and becomes 00 00 1B 58.
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>(v >> shift & 0xFF);
    // Eight bits a channel, colour type 6 (RGBA), then zero for compression, filter and
    // interlacing. The count of 5 keeps those zeros in the string.
    png += std::string("\x08\x06\0\0\0", 5);
    png += std::string(4, '\0');  // CRC
    return png;
}

// Puts a scripted picker in front of the client and a loopback server behind it, so a test sets
// the picker's answer, taps the button and then compares what the server got with what the client
// adopted and sent. The server's request count runs on through a whole test, so waits in a loop
// name a running total.
class AvatarChange : public LobbyFixture {
  protected:
    // The order matters: the server must be started before Url() is asked for its address, the
    // fake picker is in place before the lobby comes up, and Tarvel::Instance can be pointed at
    // the loopback only once the lobby exists.
    void SetUp() override {
        LobbyFixture::SetUp();
        ASSERT_TRUE(http.Start());
        http.SetRoute("/upload_avatar.php", test::HttpServer::Route("success"));
        // The process id and the test's name keep the folders apart when several test processes
        // run at once or one process runs several tests.
        folder = std::filesystem::temp_directory_path() /
                 ("avatar-test-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        auto fake = std::make_unique<FakeImagePicker>();
        // Taken before the move, which leaves `fake` empty. The fixture does not own the picker;
        // the pointer is there to script answers and read back what was shown.
        picker = fake.get();
        platform::services::ImagePicker::SetCurrent(std::move(fake));
        // A static that outlives the test. The tests that expect no change compare it with the
        // empty string, so a link left by an earlier test would fail them.
        Config::__AVATAR_LINK__.clear();
        ASSERT_NO_FATAL_FAILURE(EnterLobbyWithInfo());
        ASSERT_TRUE(Tarvel::Instance) << "the lobby carries no avatar pipeline";
        Tarvel::Instance->uploadUrl = http.Url("/upload_avatar.php");
        Tarvel::Instance->avatarBaseUrl = http.Url("/UploadAvatar/");
    }
    // The base fixture goes first, so the picker and the folder outlast whatever it takes down.
    // `picker` must not be used once SetCurrent(nullptr) has run.
    void TearDown() override {
        LobbyFixture::TearDown();
        platform::services::ImagePicker::SetCurrent(nullptr);
        std::filesystem::remove_all(folder);
    }

    std::string WriteFile(const std::string& name, const std::string& bytes) {
        const auto path = folder / name;
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before its path is handed out. Binary mode keeps the picture's bytes from being
        // translated as line ends.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    // Opens the profile board, whose avatar button is the way in.
    void OpenProfile() {
        ParamObject statistic;
        statistic.PutUtfString("user_name", Config::__USER_NAME__);
        statistic.PutUtfString("nick_name", "Minh Anh");
        statistic.PutUtfString("avatar", "");
        statistic.PutParamArray("statistic", ParamArray{});
        // Queued before the tap, since the tap is what makes the client ask for the statistic. The
        // wait for full alpha then lets the board finish fading in before a test taps anything on
        // it.
        peer.QueueAnswer("lobby.get_user_statistic", {"get_user_statistic", statistic, false});
        Tap(LobbyController::kAvatarButton);
        ASSERT_TRUE(Pump([&] {
            return UtilsFunction::Instance().GetAlphaByTranfrom(L("4.10")->transform()) >= 1;
        })) << "the profile board did not open";
    }
    // Picks the file through the avatar button.
    void PickThroughTheButton(const std::string& path) {
        // The answer and the path are set before the button is tapped, because that tap opens the
        // picker.
        picker->answer = FakeImagePicker::Answer::Picked;
        picker->pickedPath = path;
        ASSERT_NO_FATAL_FAILURE(OpenProfile());
        Tap(kChangeAvatarButton);
    }
    // Frames until the upload is answered and nothing of the client is in flight.
    bool UploadAnswered(size_t requests) {
        return Pump([&] {
            // Neither half is enough alone: the server counts a request while the client may still
            // wait for its reply, and nothing is active before the upload starts either.
            return http.RequestCount() >= requests &&
                   WebRequests::Instance().http().ActiveCount() == 0;
        });
    }
    // Frames until the pipeline surely ran: the file is read and the upload, if any,
    // would be in flight or answered by now.
    void SettleWithoutUpload() {
        // That nothing happens cannot be waited for, so a fixed number of frames passes first. The
        // request count is compared with zero, not with an earlier value, so this suits only tests
        // that have uploaded nothing so far.
        client->Frames(5);
        EXPECT_EQ(WebRequests::Instance().http().ActiveCount(), 0u) << "an upload started";
        EXPECT_EQ(http.RequestCount(), 0u) << "an upload was sent";
    }
    // Null when the object is missing, has no Texture or has no picture yet; a check for null does
    // not tell these apart.
    static std::shared_ptr<const Picture> TexturePicture(const char* path) {
        GameObject* o = L(path);
        auto* texture = o ? o->GetComponent<platform::ui::Texture>() : nullptr;
        return texture ? texture->picture() : nullptr;
    }

    test::HttpServer http;
    std::filesystem::path folder;
    FakeImagePicker* picker = nullptr;
};

// The stages build on one another: the uploaded bytes are later served back as the public picture,
// and the refusal comes before the yes, while the top bar still has no picture that could hide a
// wrong reload.
TEST_F(AvatarChange, UploadsTheStretchedPictureAndReloadsTheLobbyOnTheServersYes) {
    ASSERT_NO_FATAL_FAILURE(PickThroughTheButton(WriteFile("wide.png", StripedPng(300, 120, 90))));
    ASSERT_EQ(picker->shown.size(), 1u);
    EXPECT_EQ(picker->shown[0].title, "Select Avatar Image");
    EXPECT_EQ(picker->shown[0].outputFileName, "avatar_upload.jpg");
    EXPECT_EQ(picker->shown[0].maxSize, 2048);

    ASSERT_TRUE(UploadAnswered(1)) << "nothing was uploaded";
    const auto upload = http.Requests().front();
    EXPECT_EQ(upload.method, "POST");
    EXPECT_EQ(upload.path, "/upload_avatar.php");
    ASSERT_EQ(upload.parts.size(), 1u);
    const test::HttpServer::Part& part = upload.parts[0];
    EXPECT_EQ(part.name, "image");
    EXPECT_EQ(part.fileName, "VidaVor_alice01.jpg");
    EXPECT_EQ(part.contentType, "image/jpg");
    ASSERT_GE(part.content.size(), 2u);
    // FF D8 is the marker a JPEG starts with.
    EXPECT_EQ(part.content.substr(0, 2), "\xFF\xD8") << "not a JPEG";
    // JPEG is lossy, so the upload is decoded and probed at a few points instead of being compared
    // byte for byte.
    const auto sent = Picture::Decode(part.content);
    ASSERT_NE(sent, nullptr);
    ASSERT_EQ(sent->width(), 100);
    ASSERT_EQ(sent->height(), 100);
    // Stretched, not cropped: the red third of the width stays a third.
    auto redAt = [&](int x, int y) {
        // Reads the red byte of an RGBA pixel: (25, 5) is at (5 * 100 + 25) * 4 = 2100. The
        // threshold of 128 leaves room for what the compression changes.
        return sent->pixels()[static_cast<size_t>((y * 100 + x) * 4)] > 128;
    };
    // Stretched, 90 of 300 red columns become 30 of 100, so 5 and 25 are red and 40, 70 and 95 are
    // not. A square cut from the middle would span source columns 90 to 209 and hold no red; one
    // cut from the left would be red up to column 75, and (40, 50) would give it away. Rows 5 and
    // 95 would show bars above and below a picture fitted by its width.
    EXPECT_TRUE(redAt(5, 50) && redAt(25, 5) && redAt(25, 95));
    EXPECT_FALSE(redAt(40, 50) || redAt(95, 5) || redAt(70, 95));

    const std::string address = http.Url("/UploadAvatar/VidaVor_alice01.jpg");
    // Already adopted although no change_avatar answer has been delivered: the upload's "success"
    // decides this, not the game server.
    EXPECT_EQ(Config::__AVATAR_LINK__, address);
    ASSERT_TRUE(WaitSent("lobby.change_avatar"));
    const auto request = Sent("lobby.change_avatar").back();
    // Comparing the whole key list makes an extra parameter fail the test too.
    EXPECT_EQ(request.Params().Keys(), std::vector<std::string>{"avatar"});
    EXPECT_EQ(request.Params().GetUtfString("avatar"), address);
    EXPECT_EQ(request.Room(), std::nullopt) << "sent to the zone";

    // The picture is public where the address says; the server's yes reloads it into the
    // top bar and the profile.
    http.SetRoute("/UploadAvatar/VidaVor_alice01.jpg",
                  test::HttpServer::Route(part.content).WithType("image/jpeg"));
    // A refusal leaves the pictures and keeps the new address.
    ClearToast();
    // The public route is already in place, so a reload wrongly started by the refusal would have
    // a picture to find.
    ASSERT_TRUE(Deliver("change_avatar", ParamObject().PutBool("is_success", false)));
    client->Frames(3);
    ExpectNoToast();
    EXPECT_EQ(TexturePicture(LobbyController::kAvatarPicture), nullptr);
    EXPECT_EQ(Config::__AVATAR_LINK__, address);

    ASSERT_TRUE(Deliver("change_avatar", ParamObject().PutBool("is_success", true)));
    ExpectToast("Thay đổi avatar thành công!", 3);
    ASSERT_TRUE(Pump([&] {
        return TexturePicture(LobbyController::kAvatarPicture) &&
               TexturePicture(LobbyController::kProfileAvatar);
    })) << "the lobby's pictures were not reloaded";
    // A width of 100 fits the served upload, which was shrunk from a file 300 wide.
    EXPECT_EQ(TexturePicture(LobbyController::kAvatarPicture)->width(), 100);
}

TEST_F(AvatarChange, TheEndpointsErrorTextIsShownAndTransportErrorsShowNothing) {
    struct Case {
        const char* what;
        int status;
        const char* body;
        bool reachable;
        const char* toast;  // null: none
    };
    // The match with "success" is exact: with a newline behind it, it counts as an error text and
    // is shown as it came. An HTTP error keeps its body to itself. The refused connection has to
    // stay last, because it repoints uploadUrl and nothing in the loop sets it back.
    const Case cases[] = {
        {"an error text", 200, "Ảnh quá lớn", true, "Ảnh quá lớn"},
        {"an empty answer", 200, "", true, ""},
        {"success with a newline", 200, "success\n", true, "success\n"},
        {"an HTTP error", 500, "boom", true, nullptr},
        {"a refused connection", 200, "", false, nullptr},
    };
    const std::string file = WriteFile("square.png", StripedPng(40, 40, 20));
    ASSERT_NO_FATAL_FAILURE(OpenProfile());
    size_t requests = 0;
    for (const auto& c : cases) {
        http.SetRoute("/upload_avatar.php", test::HttpServer::Route(c.body, c.status));
        if (!c.reachable)
            Tarvel::Instance->uploadUrl =
                "http://127.0.0.1:" + std::to_string(test::HttpServer::UnusedPort()) +
                "/upload_avatar.php";
        // Without this, a toast left by the case before could end the wait below too early.
        ClearToast();
        picker->pickedPath = file;
        Tap(kChangeAvatarButton);
        // The server never sees the refused connection, so the expected total stays as it was for
        // that case.
        if (c.reachable) ++requests;
        // Null and the empty text both come down to no toast.
        const bool toastExpected = c.toast && *c.toast;
        // The toast is part of the wait because it may appear some frames after the request has
        // finished.
        ASSERT_TRUE(Pump([&] {
            return http.RequestCount() == requests &&
                   WebRequests::Instance().http().ActiveCount() == 0 &&
                   (!toastExpected || toast().mIsShow);
        })) << c.what;
        if (toastExpected) {
            ExpectToast(c.toast, 5);
        } else {
            client->Frames(3);
            ExpectNoToast();
        }
        EXPECT_EQ(Config::__AVATAR_LINK__, "") << c.what;
        EXPECT_TRUE(Sent("lobby.change_avatar").empty()) << c.what;
    }
}

TEST_F(AvatarChange, TheUserNameNeverLeavesItsFileNameOrAddress) {
    struct Case {
        const char* userName;
        const char* fileName;
    };
    // Letters, digits and the underscore pass; the other bytes here become a dash and two
    // upper-case hex digits. The dash is escaped as well, as 2D, which keeps "a b" (a-20b) and
    // "a-20b" (a-2D20b) apart. Escaping goes by UTF-8 byte, so one accented letter gives two
    // groups, such as C6 B0.
    const Case cases[] = {
        {"alice_01", "VidaVor_alice_01.jpg"},
        {"../../etc/passwd", "VidaVor_-2E-2E-2F-2E-2E-2Fetc-2Fpasswd.jpg"},
        {"a/b", "VidaVor_a-2Fb.jpg"},
        {"a b", "VidaVor_a-20b.jpg"},
        {"a-20b", "VidaVor_a-2D20b.jpg"},
        {"Phương", "VidaVor_Ph-C6-B0-C6-A1ng.jpg"},
        {"x?y#z%", "VidaVor_x-3Fy-23z-25.jpg"},
    };
    const std::string file = WriteFile("square.png", StripedPng(10, 10, 5));
    ASSERT_NO_FATAL_FAILURE(OpenProfile());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(Tarvel::UploadFileName(c.userName), c.fileName);
        // Changed while the profile is already open, so the upload's name must come from the
        // current user name and not from what the board was opened with.
        Config::__USER_NAME__ = c.userName;
        picker->pickedPath = file;
        Tap(kChangeAvatarButton);
        // One upload a case, counted from the start of the test. No change_avatar answer is
        // delivered in this loop, so no picture reload should add to the count, and back() is this
        // case's upload.
        ASSERT_TRUE(UploadAnswered(i + 1)) << c.userName;
        ASSERT_TRUE(WaitSent("lobby.change_avatar", i + 1)) << c.userName;
        const auto upload = http.Requests().back();
        ASSERT_EQ(upload.parts.size(), 1u);
        EXPECT_EQ(upload.parts[0].fileName, c.fileName);
        const std::string address =
            Sent("lobby.change_avatar").back().Params().GetUtfString("avatar");
        EXPECT_EQ(address, http.Url("/UploadAvatar/") + c.fileName);
    }
}

TEST_F(AvatarChange, AnUnfitPickOrNoPickChangesNothing) {
    struct Case {
        const char* what;
        FakeImagePicker::Answer answer;
        std::string path;
    };
    const std::string big = (folder / "huge.png").string();
    {
        // A real PNG of 8 x 8 at the front, then grown with zeros to one byte over the limit, so
        // its size is what rules it out. The stream is closed by the end of its statement, before
        // the file is resized.
        std::ofstream(big, std::ios::binary) << StripedPng(8, 8, 4);
        std::filesystem::resize_file(big, Tarvel::kMaxFileBytes + 1);
    }
    const std::string png = StripedPng(40, 40, 20);
    // The files are all written while this list is built, so their names must differ. The wide
    // header announces few pixels, which leaves its side as the reason to refuse it. The other one
    // announces 7000 x 7000 = 49,000,000 pixels, 196,000,000 bytes as RGBA, from a file of 33
    // bytes.
    const std::vector<Case> cases = {
        {"the picker closed", FakeImagePicker::Answer::Closed, ""},
        {"the picker failed", FakeImagePicker::Answer::Failed, ""},
        {"a missing file", FakeImagePicker::Answer::Picked, (folder / "none.png").string()},
        {"a text file", FakeImagePicker::Answer::Picked,
         WriteFile("note.png", "not a picture at all")},
        {"a truncated PNG", FakeImagePicker::Answer::Picked,
         WriteFile("cut.png", png.substr(0, png.size() / 2))},
        {"a PNG announcing a huge width", FakeImagePicker::Answer::Picked,
         WriteFile("wide.png", PngHeader(Tarvel::kMaxSide + 1, 10))},
        {"a PNG announcing too many pixels", FakeImagePicker::Answer::Picked,
         WriteFile("many.png", PngHeader(7000, 7000))},
        {"a file over the size limit", FakeImagePicker::Answer::Picked, big},
        {"an empty file", FakeImagePicker::Answer::Picked, WriteFile("empty.png", "")},
    };
    ASSERT_NO_FATAL_FAILURE(OpenProfile());
    for (const auto& c : cases) {
        picker->answer = c.answer;
        picker->pickedPath = c.path;
        ClearToast();
        Tap(kChangeAvatarButton);
        SettleWithoutUpload();
        ExpectNoToast();
        EXPECT_EQ(Config::__AVATAR_LINK__, "") << c.what;
    }
    // One picker for each tap: a closed, failed or unfit pick does not block the button for the
    // next case.
    EXPECT_EQ(picker->shown.size(), cases.size());
    EXPECT_TRUE(Sent("lobby.change_avatar").empty());
}

TEST(AvatarResize, EveryTargetPixelTakesTheSourcePixelUnderItsCentre) {
    struct Case {
        int sw, sh;
        std::vector<uint8_t> source;  // one byte a pixel, as the red channel
        int w, h;
        std::vector<uint8_t> expected;
    };
    // The source column is (x + 0.5) * sw / w rounded down, and rows go the same way. From 4 to 2
    // the centres fall on 1 and 3, giving the values 2 and 4 with no averaging; from 2 to 4 they
    // fall on 0.25, 0.75, 1.25 and 1.75, giving 1, 1, 2, 2. From 3 x 2 to a single pixel it is
    // column 1 of row 1, the value 5.
    const Case cases[] = {
        {4, 1, {1, 2, 3, 4}, 2, 1, {2, 4}},
        {2, 1, {1, 2}, 4, 1, {1, 1, 2, 2}},
        {1, 1, {7}, 3, 2, {7, 7, 7, 7, 7, 7}},
        {3, 2, {1, 2, 3, 4, 5, 6}, 1, 1, {5}},
        {2, 2, {1, 2, 3, 4}, 2, 4, {1, 2, 1, 2, 3, 4, 3, 4}},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> rgba;
        for (uint8_t v : c.source) rgba.insert(rgba.end(), {v, 0, 0, 255});
        const auto out = Tarvel::Resize(Picture(c.sw, c.sh, rgba), c.w, c.h);
        ASSERT_NE(out, nullptr);
        ASSERT_EQ(out->width(), c.w);
        ASSERT_EQ(out->height(), c.h);
        std::vector<uint8_t> reds;
        // Steps over whole pixels and keeps the red bytes, the channel that carries the case's
        // values.
        for (size_t i = 0; i < out->pixels().size(); i += 4) reds.push_back(out->pixels()[i]);
        EXPECT_EQ(reds, c.expected) << c.sw << "x" << c.sh << " to " << c.w << "x" << c.h;
    }
    // An empty source has no pixel to take, so the result is null and not a blank picture.
    EXPECT_EQ(Tarvel::Resize(Picture(0, 0, {}), 100, 100), nullptr);
}

}  // namespace
