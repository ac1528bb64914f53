/*
 * Turns each input named on the command line into a path that can be read more than once. Standard
 * input, FIFOs, character devices and sockets are copied into mkstemp files under TMPDIR or /tmp,
 * and every copy's path is recorded so the destructor unlinks it. Prepare decides what to copy,
 * CopyFrom makes the file, and CopyAll moves the bytes across in 64 KiB reads through WriteAll.
 */
#include "app/cli/spooled_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace zw {
namespace {

// An empty TMPDIR counts as unset.
std::string TemporaryDirectory() {
    const char* directory = std::getenv("TMPDIR");
    return directory != nullptr && *directory != '\0' ? directory : "/tmp";
}

// Whether the name is an input that cannot be read twice.
bool ReadableOnce(const std::string& name) {
    struct stat status {};
    // A name stat cannot look up is handed on, so the reader reports it with its own message.
    if (::stat(name.c_str(), &status) != 0) return false;
    return S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode) || S_ISSOCK(status.st_mode);
}

bool WriteAll(int fd, const char* bytes, std::size_t size) {
    // write may take only part of the bytes, so the loop goes on until all are written; a zero
    // count ends it as a failure.
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Copies what `from` gives up to its end; empty, or the reason it failed.
std::string CopyAll(int from, int to, const std::string& directory) {
    std::vector<char> buffer(std::size_t{1} << 16);
    for (;;) {
        const ssize_t count = ::read(from, buffer.data(), buffer.size());
        // A read count of zero is the end of the input.
        if (count == 0) return {};
        if (count < 0) {
            if (errno == EINTR) continue;
            return std::string("could not be read: ") + std::strerror(errno);
        }
        if (!WriteAll(to, buffer.data(), static_cast<std::size_t>(count))) {
            // When errno gives no reason, EIO is reported instead.
            const int error = errno != 0 ? errno : EIO;
            return "could not be copied to " + directory + ": " + std::strerror(error);
        }
    }
}

PreparedInput Failed(std::string why) {
    PreparedInput input;
    input.Error = std::move(why);
    return input;
}

PreparedInput Named(std::string path, bool copied) {
    PreparedInput input;
    input.Path = std::move(path);
    input.Copied = copied;
    return input;
}

}  // namespace

SpooledInputs::~SpooledInputs() {
    for (const std::string& copy : copies_) ::unlink(copy.c_str());
}

PreparedInput SpooledInputs::Prepare(const std::string& name) {
    if (name == "-") {
        // Standard input is consumed by its first copy, so a second "-" fails.
        if (standardInputTaken_) return Failed("standard input can be read only once");
        standardInputTaken_ = true;
        return CopyFrom(STDIN_FILENO);
    }
    if (!ReadableOnce(name)) return Named(name, false);
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Failed(std::strerror(errno));
    // The descriptor is closed whether the copy succeeded or not.
    PreparedInput copied = CopyFrom(fd);
    ::close(fd);
    return copied;
}

PreparedInput SpooledInputs::CopyFrom(int fd) {
    const std::string directory = TemporaryDirectory();
    std::string path = directory + "/zwilline-XXXXXX";
    // mkstemp makes the file with mode 0600, so no other user can read the copy.
    const int copy = ::mkstemp(path.data());
    if (copy < 0) {
        return Failed("could not be copied to " + directory + ": " + std::strerror(errno));
    }
    // Recorded before copying, so the destructor also unlinks a partial copy.
    copies_.push_back(path);
    std::string error = CopyAll(fd, copy, directory);
    // A close error is reported only when copying met none, so the first problem wins.
    if (::close(copy) != 0 && error.empty()) {
        error = "could not be copied to " + directory + ": " + std::strerror(errno);
    }
    if (!error.empty()) return Failed(error);
    return Named(path, true);
}

}  // namespace zw
