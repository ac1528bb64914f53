#include "engine/line_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <new>

#include "engine/line_feeds.h"
#include "engine/line_key.h"

namespace zw {
namespace {

// Small enough for the cache that keys what was just read.
constexpr std::size_t InitialBufferSize = std::size_t{1} << 17;
// Readable bytes behind the buffer: for a line's key and for a look at 64 bytes at once.
constexpr std::size_t BufferPadding = std::max<std::size_t>(LinePadding, 64);
constexpr char EndOfText = 0x1A;
constexpr char EndOfTextMark = static_cast<char>(0xFE);

}  // namespace

LineSource::~LineSource() { Close(); }

bool LineSource::Open(const std::string& path) {
    Close();
    path_ = path;
    error_.clear();
    headBytes_ = 0;
    // O_NONBLOCK keeps a FIFO without a writer from blocking the open; it is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Fail("", errno);
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        return Fail("", error);
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return Fail(S_ISDIR(status.st_mode) ? "is a directory" : "is not a regular file", 0);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
    if (capacity_ == 0) {
        buffer_.reset(static_cast<char*>(std::malloc(InitialBufferSize + BufferPadding)));
        if (!buffer_) throw std::bad_alloc();
        capacity_ = InitialBufferSize;
    }
    return Rewind();
}

void LineSource::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    begin_ = end_ = endOfText_ = scanAt_ = 0;
    lineFeeds_ = 0;
    atEof_ = false;
}

bool LineSource::Rewind() {
    begin_ = end_ = endOfText_ = scanAt_ = 0;
    lineFeeds_ = 0;
    atEof_ = false;
    if (fd_ < 0) return Fail("is not open", 0);
    if (::lseek(fd_, headBytes_, SEEK_SET) != headBytes_) {
        return Fail("cannot be read from its start", errno);
    }
    error_.clear();
    return true;
}

bool LineSource::SkipHead(std::int64_t offset) {
    headBytes_ = offset;
    return Rewind();
}

std::int64_t LineSource::ReadBytes(std::int64_t offset, char* bytes, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t count =
            ::pread(fd_, bytes + done, size - done, static_cast<off_t>(offset) + done);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            Fail("could not be read", errno);
            return -1;
        }
        done += static_cast<std::size_t>(count);
    }
    return static_cast<std::int64_t>(done);
}

ReadResult LineSource::ReadAnyLine(std::string_view& line) {
    if (fd_ < 0) return ReadResult::End;
    for (;;) {
        if (lineFeeds_ != 0) {
            const std::size_t lineFeed =
                scanAt_ + static_cast<std::size_t>(std::countr_zero(lineFeeds_));
            lineFeeds_ &= lineFeeds_ - 1;
            return Deliver(lineFeed + 1 - begin_, line);
        }
        if (scanAt_ + 64 < end_) {
            ScanFrom(scanAt_ + 64);
            continue;
        }
        if (atEof_) {
            if (begin_ == end_) return ReadResult::End;
            if (end_ - begin_ == 1 && buffer_.get()[begin_] == EndOfText) {
                begin_ = end_;
                return ReadResult::End;
            }
            const bool noEndOfText = endOfText_ == end_;
            buffer_.get()[end_++] = '\n';  // Fill always leaves room for this byte
            if (noEndOfText) endOfText_ = end_;
            return Deliver(end_ - begin_, line);
        }
        if (!Fill()) return ReadResult::Error;
    }
}

namespace {

std::int64_t Nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

FileIdentity IdentityOf(const struct stat& status) {
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
            static_cast<std::int64_t>(status.st_size), Nanoseconds(status.st_mtim),
            Nanoseconds(status.st_ctim)};
}

}  // namespace

FileIdentity IdentityAt(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return {};
    return IdentityOf(status);
}

FileIdentity LineSource::Identity() const {
    struct stat status {};
    if (fd_ < 0 || ::fstat(fd_, &status) != 0) return {};
    return IdentityOf(status);
}

std::int64_t LineSource::BytesRead() const {
    if (fd_ < 0) return 0;
    const off_t at = ::lseek(fd_, 0, SEEK_CUR);
    return at < 0 ? 0 : static_cast<std::int64_t>(at);
}

// Reads more of the file behind the bytes not yet delivered, keeping one byte spare for
// the line feed of an unterminated last line. It is called only when every line feed read
// so far has been delivered, so what is kept is the start of one line, and the line feeds
// are looked for from the bytes read on.
bool LineSource::Fill() {
    if (begin_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
        end_ -= begin_;
        endOfText_ -= begin_;
        begin_ = 0;
    }
    if (end_ + 1 >= capacity_) {
        char* larger =
            static_cast<char*>(std::realloc(buffer_.get(), 2 * capacity_ + BufferPadding));
        if (larger == nullptr) throw std::bad_alloc();
        static_cast<void>(buffer_.release());
        buffer_.reset(larger);
        capacity_ *= 2;
    }
    for (;;) {
        const ssize_t count = ::read(fd_, buffer_.get() + end_, capacity_ - 1 - end_);
        if (count > 0) {
            const std::size_t oldEnd = end_;
            end_ += static_cast<std::size_t>(count);
            if (endOfText_ == oldEnd) endOfText_ = FindEndOfText(oldEnd);
            ScanFrom(oldEnd);
            return true;
        }
        if (count == 0) {
            atEof_ = true;
            ScanFrom(end_);
            return true;
        }
        if (errno != EINTR) return Fail("could not be read", errno);
    }
}

// Hands out the next `length` bytes as a line, marking its first 0x1A. The buffer is
// scanned for 0x1A once as it is filled, so lines without one cost nothing here.
ReadResult LineSource::Deliver(std::size_t length, std::string_view& line) {
    const std::size_t lineEnd = begin_ + length;
    if (endOfText_ < lineEnd) {
        buffer_.get()[endOfText_] = EndOfTextMark;
        endOfText_ = FindEndOfText(lineEnd);
    }
    line = std::string_view(buffer_.get() + begin_, length);
    begin_ = lineEnd;
    return ReadResult::Line;
}

// Notes the line feeds of the 64 bytes from `at` on that were read.
void LineSource::ScanFrom(std::size_t at) {
    scanAt_ = at;
    lineFeeds_ = at < end_ ? LineFeedMask(buffer_.get() + at) : 0;
    if (end_ - at < 64) lineFeeds_ &= (std::uint64_t{1} << (end_ - at)) - 1;
}

std::size_t LineSource::FindEndOfText(std::size_t from) const {
    const void* found = std::memchr(buffer_.get() + from, EndOfText, end_ - from);
    return found == nullptr ? end_ : static_cast<const char*>(found) - buffer_.get();
}

bool LineSource::Fail(const std::string& what, int error) {
    error_ = what;
    if (error != 0) {
        if (!error_.empty()) error_ += ": ";
        error_ += std::strerror(error);
    }
    return false;
}

}  // namespace zw
