/*
 * Makes, in the working directory, a FIFO, a directory and a Unix socket named as .mdb files, and
 * names /dev/null as a device path.
 */
#include "tests/importer/support/SpecialFiles.h"

#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace kovatest {
std::string makeFifo() {
    // mkfifo fails when fifo.mdb already exists, so a leftover from an earlier run throws here.
    if (mkfifo("fifo.mdb", 0644) != 0) throw std::runtime_error("cannot make fifo.mdb");
    return "fifo.mdb";
}

std::string makeDirectory() {
    std::filesystem::create_directory("directory.mdb");
    return "directory.mdb";
}

std::string deviceFile() { return "/dev/null"; }

std::string makeSocket() {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, "socket.mdb");
    // Binding is what creates socket.mdb on disk. The file stays after the descriptor is closed.
    const bool isBound = fd >= 0 && bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) close(fd);
    if (!isBound) throw std::runtime_error("cannot make socket.mdb");
    return "socket.mdb";
}
}  // namespace kovatest
