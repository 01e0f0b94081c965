#include "core/files/StandardStreams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace plaxon {

void openMissingStandardStreams() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // open() takes the lowest free descriptor, which is this one.
        const int opened = ::open("/dev/null", O_RDWR | O_NOCTTY);
        if (opened > STDERR_FILENO)
            ::close(opened);
    }
}

}  // namespace plaxon
