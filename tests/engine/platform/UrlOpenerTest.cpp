/*
 * Checks which targets UrlOpener::Open hands to the launcher and in what form. The fixture builds
 * a small assets tree plus a file outside it, and swaps the launcher for one that records its
 * argument and returns a preset result. Web addresses should arrive unchanged, pages in the assets
 * as absolute paths, and refused targets not at all, with a log entry instead.
 */
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

#include "platform/UrlOpener.hpp"

#include <gtest/gtest.h>

#include <fstream>

using TestSupport::LogCapture;
using TestSupport::TempFolder;

using Engine::UrlOpener;

namespace {

/// Captures what would be launched, and puts the real launcher back afterwards.
class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(_assets / "Pages" / "Help");
        std::ofstream(_assets / "Pages" / "terms.html") << "<html></html>";
        std::ofstream(_assets / "Pages" / "Help" / "faq.html") << "<html></html>";
        std::ofstream(_outside / "secret.html") << "secret";
        // The lambda holds this fixture's address, so it must not stay installed after the fixture
        // is gone; TearDown sees to that.
        _previous = UrlOpener::SetLauncher([this](const std::string& target) {
            _launched.push_back(target);
            return _launchResult;
        });
    }
    void TearDown() override { UrlOpener::SetLauncher(_previous); }

    TestSupport::TempFolder _outside;
    TestSupport::TempFolder _root;
    // Built from _root, which therefore has to be declared before it: members are initialised in
    // declaration order.
    std::filesystem::path _assets = _root / "assets";
    std::vector<std::string> _launched;
    // What the recording launcher answers; a test sets it to false to play a launch that failed.
    bool _launchResult = true;
    UrlOpener::Launcher _previous;
};

} // namespace

TEST_F(UrlOpenerTest, WebAddressesArePassedThroughUnchanged) {
    TestSupport::LogCapture capture;
    for (const char* url :
         {"https://example.com/privacy?lang=ko#top", "http://example.com", "HTTPS://EXAMPLE.COM/"}) {
        _launched.clear();
        EXPECT_TRUE(UrlOpener::Open(url, _assets)) << url;
        EXPECT_EQ(_launched, std::vector<std::string>{url});
    }
}

TEST_F(UrlOpenerTest, PagesInTheAssetsOpenByTheirAbsolutePath) {
    TestSupport::LogCapture capture;
    EXPECT_TRUE(UrlOpener::Open("Pages/Help/faq.html", _assets));
    ASSERT_EQ(_launched.size(), 1u);
    EXPECT_TRUE(std::filesystem::path(_launched[0]).is_absolute());
    // Compares the files, not the spelling of their paths, so a path with links resolved on the
    // way still matches.
    EXPECT_TRUE(std::filesystem::equivalent(_launched[0], _assets / "Pages" / "Help" / "faq.html"));
}

TEST_F(UrlOpenerTest, EverythingElseIsRefusedWithAWarning) {
    // The link's name lies in the assets but its file does not, so checking the path's text alone
    // would let it through.
    std::filesystem::create_symlink(_outside / "secret.html", _assets / "Pages" / "link.html");
    // The embedded NUL needs the explicit length of 22, or the string would end at 20 characters.
    // The absolute path and the one starting with ".." both lead to a page that exists in the
    // assets, yet are refused for their form. "Pages" exists but is a folder.
    const std::string refused[] = {
        "",
        "https://",
        "https://example.com/a b",
        "https://example.com/\nrm -rf",
        "https://example.com/\x7f",
        std::string("https://example.com/\0x", 22),
        "ftp://example.com/file",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "mailto:someone@example.com",
        "-h",
        "/etc/passwd",
        (_assets / "Pages" / "terms.html").string(),
        "../assets/Pages/terms.html",
        "Pages/../../secret.html",
        "Pages\\terms.html",
        "Pages/missing.html",
        "Pages",
        "Pages/link.html",
    };
    for (const std::string& url : refused) {
        // A new capture for each target, so an earlier refusal's log entry cannot satisfy the
        // check for this one.
        TestSupport::LogCapture capture;
        EXPECT_FALSE(UrlOpener::Open(url, _assets)) << url;
        EXPECT_FALSE(capture.Lines.empty()) << "refusal of '" << url << "' should be logged";
    }
    EXPECT_TRUE(_launched.empty());
}

TEST_F(UrlOpenerTest, LauncherFailureIsReportedAsFalse) {
    TestSupport::LogCapture capture;
    _launchResult = false;
    EXPECT_FALSE(UrlOpener::Open("https://example.com", _assets));
    // The launcher is called once and its failure is not retried.
    EXPECT_EQ(_launched.size(), 1u);
    EXPECT_TRUE(capture.Has(Engine::LogLevel::Warning, "https://example.com"));
}
