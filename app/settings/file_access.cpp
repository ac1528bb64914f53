#include "file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

namespace zw {

namespace {

// The kernel's own limit on links followed in one lookup.
constexpr int kMaxLinkHops = 40;

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd_; }
    // Closes now and reports the result, which for a written file is the last chance to see
    // a delayed write error.
    bool Close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool ReadAll(int fd, std::string& text) {
    char buffer[16 * 1024];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t put = ::write(fd, text.data(), text.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

std::string DirectoryOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Follows symbolic links from path to the file they finally name, which need not exist yet.
std::optional<std::string> FinalTarget(std::string path) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0) {
            if (errno == ENOENT) return path;
            return std::nullopt;
        }
        if (!S_ISLNK(info.st_mode)) return path;
        std::string link(static_cast<std::size_t>(info.st_size) + 1, '\0');
        ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
        if (length < 0 || static_cast<std::size_t>(length) >= link.size()) return std::nullopt;
        link.resize(static_cast<std::size_t>(length));
        path = link.starts_with('/') ? link : DirectoryOf(path) + link;
    }
    return std::nullopt;
}

// Writable by its mode bits and, for an unprivileged user, by its owner and group too.
bool MayReplace(const std::string& path, const struct stat& info) {
    return S_ISREG(info.st_mode) && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
           ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// Writes text to a fresh file at temp with the given mode (none: the default for new files).
bool WriteTemporary(const std::string& temp, std::string_view text, std::optional<mode_t> mode) {
    // A temporary file left by an interrupted save is stale: remove it rather than fail.
    ::unlink(temp.c_str());
    FileDescriptor file(
        ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (file.Get() < 0) return false;
    bool written = WriteAll(file.Get(), text) && (!mode || ::fchmod(file.Get(), *mode) == 0) &&
                   ::fsync(file.Get()) == 0;
    return file.Close() && written;
}

}  // namespace

ReadStatus ReadRegularFile(const std::string& path, std::string& text) {
    // Non-blocking, so that opening a FIFO cannot hang before the type check refuses it.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0)
        return (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::Missing : ReadStatus::Failed;
    struct stat info;
    if (::fstat(file.Get(), &info) != 0) return ReadStatus::Failed;
    if (!S_ISREG(info.st_mode)) return ReadStatus::NotRegular;
    std::string content;
    if (!ReadAll(file.Get(), content)) return ReadStatus::Failed;
    text = std::move(content);
    return ReadStatus::Read;
}

bool ReplaceFile(const std::string& path, std::string_view text) {
    std::optional<std::string> target = FinalTarget(path);
    if (!target) return false;
    std::optional<mode_t> mode;
    struct stat info;
    if (::stat(target->c_str(), &info) == 0) {
        if (!MayReplace(*target, info)) return false;
        mode = info.st_mode & 07777;
    } else if (errno != ENOENT) {
        return false;
    }
    std::string temp = *target + ".tmp";
    if (WriteTemporary(temp, text, mode) && ::rename(temp.c_str(), target->c_str()) == 0)
        return true;
    ::unlink(temp.c_str());
    return false;
}

bool MakeParentDirectories(const std::string& path) {
    const std::string directory = DirectoryOf(path);
    for (std::size_t slash = directory.find('/', 1); slash != std::string::npos;
         slash = directory.find('/', slash + 1)) {
        const std::string part = directory.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat info;
    return directory.empty() || (::stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode));
}

}  // namespace zw
