/*
 * Checks how web addresses are accepted and handed to the system opener. The fixture swaps the log
 * sink for one that collects lines and builds browsers with an injected launcher, so a test
 * follows an address from OpenUrl through the address check to the argument list without starting
 * a program. Separate tests call the address check and the real launcher directly, drive the fake,
 * and swap the process-wide current browser, which has to be put back before the test ends.
 */
#include "platform/services/Browser.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/scene/Log.h"

namespace {

using platform::LogLevel;
using platform::services::Browser;
using platform::services::DesktopBrowser;
using platform::services::FakeBrowser;

class DesktopBrowserTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The sink captures this fixture, so TearDown has to put the old one back before the
        // fixture is destroyed.
        oldSink = platform::log::SetSink(
            [this](LogLevel, std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override { platform::log::SetSink(std::move(oldSink)); }

    // A browser whose launcher records and answers `result` instead of starting anything.
    DesktopBrowser Recording(int result) {
        // The launcher's answer is an errno-style code: 0 makes OpenUrl succeed, and ENOENT or
        // EACCES makes it fail. It writes into the fixture, so the browser must not outlive the
        // test.
        return DesktopBrowser([this, result](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return result;
        });
    }
    bool Logged(std::string_view part) const {
        for (const auto& line : logLines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::vector<std::string>> launched;
    std::vector<std::string> logLines;
    platform::log::Sink oldSink;
};

TEST(DesktopBrowserAddress, OnlyPlainWebAddressesPass) {
    // The scheme matches in any letter case, and shell characters such as ; and | do not
    // disqualify an address.
    const std::vector<std::string> accepted{
        "http://example.test",
        "https://www.facebook.com/some.fanpage",
        "HTTPS://Example.Test/a?b=c&d=%20#top",
        "https://x.test/path;$(id)`id`|x&y>z",
    };
    // Near misses: no scheme or another one, one slash, an empty host, a leading dash or space,
    // and whitespace or a NUL inside. The explicit length 23 (21 characters of address, the NUL
    // and x) keeps the string from ending at the NUL.
    const std::vector<std::string> refused{
        "",
        "example.test",
        "ftp://example.test/file",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "mailto:someone@example.test",
        "http:/example.test",
        "http://",
        "https:///path",
        "-https://example.test",
        " https://example.test",
        "https://example.test/a b",
        "https://example.test/\n--help",
        std::string("https://example.test/\0x", 23),
        "httpx://example.test",
    };
    for (const auto& url : accepted) EXPECT_TRUE(DesktopBrowser::IsWebAddress(url)) << url;
    for (const auto& url : refused) EXPECT_FALSE(DesktopBrowser::IsWebAddress(url)) << url;
}

TEST_F(DesktopBrowserTest, AWebAddressGoesToXdgOpenAsOneArgument) {
    DesktopBrowser browser = Recording(0);
    // Shell characters mean nothing here: they stay inside the one argument.
    const std::string shellish = "https://example.test/page?q=a;b|d&$(id)";
    EXPECT_TRUE(browser.OpenUrl(shellish));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", shellish}));
}

TEST_F(DesktopBrowserTest, OtherAddressesAreRefusedLoggedAndNeverLaunched) {
    // The launcher would report success, so a false answer can come only from the address check.
    DesktopBrowser browser = Recording(0);
    EXPECT_FALSE(browser.OpenUrl("file:///etc/passwd"));
    EXPECT_FALSE(browser.OpenUrl("javascript:alert(1)"));
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(Logged("refused"));
}

TEST_F(DesktopBrowserTest, AMissingXdgOpenIsLoggedAndReported) {
    DesktopBrowser browser = Recording(ENOENT);
    EXPECT_FALSE(browser.OpenUrl("https://example.test"));
    EXPECT_TRUE(Logged("xdg-open is not installed"));

    // Without the clear, lines from the ENOENT case would still be there when the EACCES case is
    // checked.
    logLines.clear();
    DesktopBrowser denied = Recording(EACCES);
    EXPECT_FALSE(denied.OpenUrl("https://example.test"));
    EXPECT_TRUE(Logged("cannot start xdg-open"));
}

TEST(DesktopBrowserLaunch, AProgramNotOnThePathFailsWithEnoent) {
    EXPECT_EQ(DesktopBrowser::LaunchDetached({"casino-no-such-program-7d1f", "https://x.test"}),
              ENOENT);
    // An empty argument list names no program to run and is answered with EINVAL.
    EXPECT_EQ(DesktopBrowser::LaunchDetached({}), EINVAL);
}

TEST(FakeBrowser, RecordsAndAnswersAsTold) {
    FakeBrowser fake;
    EXPECT_TRUE(fake.OpenUrl("https://a.test"));
    fake.answer = false;
    // A call answered with false is still recorded in opened.
    EXPECT_FALSE(fake.OpenUrl("ftp://b.test"));
    EXPECT_EQ(fake.opened, (std::vector<std::string>{"https://a.test", "ftp://b.test"}));
}

TEST(BrowserCurrent, IsTheDesktopBrowserUntilATestSetsAnother) {
    EXPECT_NE(dynamic_cast<DesktopBrowser*>(&Browser::Current()), nullptr);
    auto fake = std::make_unique<FakeBrowser>();
    auto* raw = fake.get();
    Browser::SetCurrent(std::move(fake));
    EXPECT_EQ(&Browser::Current(), raw);
    // Null brings the desktop browser back and keeps the fake from leaking into later tests; raw
    // must not be used after this.
    Browser::SetCurrent(nullptr);
    EXPECT_NE(dynamic_cast<DesktopBrowser*>(&Browser::Current()), nullptr);
}

}  // namespace
