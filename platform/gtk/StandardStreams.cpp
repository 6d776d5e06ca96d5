#include "StandardStreams.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform::backend {

void OpenStandardStreams(int, char**, char**) {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lower ones are open by now, so this lands on `fd` itself.
        if (open("/dev/null", O_RDWR) != fd)
            _exit(1);
    }
}

} // namespace platform::backend
