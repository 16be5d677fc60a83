/*
 * Adds its flags to the caller's; O_CLOEXEC closes the descriptor when another program is
 * executed.
 */
#include "platform/NoFollowFile.hpp"

#include <fcntl.h>

namespace Engine {

int NoFollowFile::Open(const std::filesystem::path& file, int flags, mode_t mode) {
    return ::open(file.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
}

} // namespace Engine
