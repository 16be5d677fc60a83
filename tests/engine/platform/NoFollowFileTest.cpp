/*
 * Checks which files NoFollowFile::Open accepts and which errno it leaves when it refuses. A table
 * of names and open flags runs against one temporary folder holding a real file, a link to it and
 * a link to nothing. Afterwards the folder is inspected, since a refused open must also have had
 * no effect on a link's target.
 */
#include "platform/NoFollowFile.hpp"
#include "support/SaveFolder.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

using Engine::NoFollowFile;
using TestSupport::TempFolder;

namespace {

// Owns the descriptor for one loop pass and closes it on destruction, so cases do not pile up open
// files.
struct Opened {
    int fd = -1;
    int error = 0;
    ~Opened() {
        if (fd >= 0) ::close(fd);
    }
};

Opened Open(const std::filesystem::path& file, int flags) {
    Opened opened;
    opened.fd = NoFollowFile::Open(file, flags);
    // errno is read straight after the failed open, before another library call can overwrite it;
    // on success it is meaningless and recorded as 0.
    opened.error = opened.fd < 0 ? errno : 0;
    return opened;
}

} // namespace

TEST(NoFollowFile, OpensFilesButNeverThroughALinkAtTheirName) {
    TempFolder folder;
    const auto target = folder / "elsewhere.txt";
    std::ofstream(target) << "keep";
    std::filesystem::create_symlink(target, folder / "planted.txt");
    std::filesystem::create_symlink(folder / "nowhere.txt", folder / "dangling.txt");

    struct Case {
        const char* name;
        int flags;
        int error; // 0: opens
    } cases[] = {
        {"elsewhere.txt", O_RDONLY, 0},
        {"fresh.txt", O_WRONLY | O_CREAT | O_EXCL, 0},
        {"missing.txt", O_RDONLY, ENOENT},
        {"planted.txt", O_RDONLY, ELOOP},
        {"planted.txt", O_WRONLY | O_APPEND | O_CREAT, ELOOP},
        {"planted.txt", O_RDWR | O_CREAT, ELOOP},
        {"dangling.txt", O_WRONLY | O_CREAT, ELOOP},
    };
    // No case passes O_NOFOLLOW or O_CLOEXEC, so both ELOOP and the close-on-exec flag must come
    // from NoFollowFile::Open itself.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " flags " + std::to_string(c.flags));
        const Opened opened = Open(folder / c.name, c.flags);
        EXPECT_EQ(opened.error, c.error);
        EXPECT_EQ(opened.fd >= 0, c.error == 0);
        if (opened.fd >= 0) {
            EXPECT_NE(::fcntl(opened.fd, F_GETFD) & FD_CLOEXEC, 0) << "leaks into children";
        }
    }
    // Nothing went through the links: the target is as it was, the dangling one points nowhere still.
    EXPECT_EQ(TestSupport::SaveFolder::ReadFile(target), "keep");
    // Following the dangling link with O_CREAT would have created this file.
    EXPECT_FALSE(std::filesystem::exists(folder / "nowhere.txt"));
    EXPECT_TRUE(std::filesystem::exists(folder / "fresh.txt"));
}
