#pragma once
#include <filesystem>

#include <sys/types.h>

namespace Engine {

// Files in the data folder are opened without following a link at their own name: a link planted
// there must not redirect our reads or writes to a file elsewhere.
class NoFollowFile {
public:
    // open(2) with O_NOFOLLOW and O_CLOEXEC added to flags. Returns the descriptor, or -1 with errno
    // set as open sets it (ELOOP when the name is a link); the caller decides what an error means.
    static int Open(const std::filesystem::path& file, int flags, mode_t mode = 0644);
};

} // namespace Engine
