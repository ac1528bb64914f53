#include "engine/line_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <new>
#include <utility>

#include "engine/line_feeds.h"
#include "engine/line_key.h"

namespace zw {
namespace {

// Small enough for the cache that keys what was just read.
constexpr std::size_t InitialBufferSize = std::size_t{1} << 17;
// Readable bytes behind the buffer: for a line's key and for a look at 64 bytes at once.
constexpr std::size_t BufferPadding = std::max<std::size_t>(LinePadding, 64);
// The read buffer grows no further: a longer line gets a string of its own.
constexpr std::size_t LongestBufferSize = std::size_t{4} << 20;
// How much of a long line is looked at at a time, between progress checks.
constexpr std::size_t LongLineStep = std::size_t{1} << 20;

bool CancelledBy(ProgressCheck* progress) {
    return progress != nullptr && progress->CheckCancel() == Cancelled;
}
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
    longLine_ = std::string();
}

bool LineSource::Rewind() {
    begin_ = end_ = endOfText_ = scanAt_ = 0;
    lineFeeds_ = 0;
    atEof_ = false;
    longLine_ = std::string();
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

ReadResult LineSource::ReadAnyLine(std::string_view& line, ProgressCheck* progress) {
    if (fd_ < 0) return ReadResult::End;
    if (!longLine_.empty()) longLine_ = std::string();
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
        if (end_ - begin_ + 1 >= capacity_ && capacity_ >= LongestBufferSize) {
            return ReadLongLine(line, progress);
        }
        if (!Fill()) return ReadResult::Error;
    }
}

bool LineSource::TakeLongLine(std::string_view line, std::string& text) {
    if (longLine_.empty() || line.data() != longLine_.data() + 1 ||
        longLine_.size() != 1 + line.size() + LinePadding) {
        return false;
    }
    longLine_.resize(1 + line.size());
    text = std::move(longLine_);
    longLine_ = std::string();
    return true;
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

// Reads the line whose start fills the buffer into longLine_ and empties the buffer. The
// rest of the line is looked at first, so that the string is sized once: growing it
// would hold the line twice while it is copied.
ReadResult LineSource::ReadLongLine(std::string_view& line, ProgressCheck* progress) {
    std::size_t rest = 0;
    bool terminated = false;
    if (const ReadResult r = MeasureRestOfLine(rest, terminated, progress); r != ReadResult::Line) {
        return r;
    }
    const std::size_t length = end_ - begin_ + rest + (terminated ? 0 : 1);
    longLine_.reserve(1 + length + LinePadding);
    longLine_.assign(1, ' ');
    longLine_.append(buffer_.get() + begin_, end_ - begin_);
    begin_ = end_ = endOfText_ = scanAt_ = 0;
    lineFeeds_ = 0;
    if (const ReadResult r = AppendRestOfLine(rest, progress); r != ReadResult::Line) {
        longLine_ = std::string();
        return r;
    }
    if (!terminated) longLine_ += '\n';
    longLine_.append(LinePadding, '\0');
    char* bytes = longLine_.data() + 1;
    if (void* found = std::memchr(bytes, EndOfText, length)) {
        *static_cast<char*>(found) = EndOfTextMark;
    }
    line = std::string_view(bytes, length);
    return ReadResult::Line;
}

// How many bytes from the read position on belong to the line being read: up to its line
// feed, or to the end of the file when it has none.
ReadResult LineSource::MeasureRestOfLine(std::size_t& rest, bool& terminated,
                                         ProgressCheck* progress) {
    const off_t from = ::lseek(fd_, 0, SEEK_CUR);
    if (from < 0) {
        Fail("could not be read", errno);
        return ReadResult::Error;
    }
    std::string piece(LongLineStep, '\0');
    rest = 0;
    for (;;) {
        if (CancelledBy(progress)) return ReadResult::Cancelled;
        const ssize_t count =
            ::pread(fd_, piece.data(), piece.size(), from + static_cast<off_t>(rest));
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            Fail("could not be read", errno);
            return ReadResult::Error;
        }
        terminated = count > 0;
        const void* found = std::memchr(piece.data(), '\n', static_cast<std::size_t>(count));
        if (count == 0 || found != nullptr) {
            if (found != nullptr) {
                rest +=
                    static_cast<std::size_t>(static_cast<const char*>(found) - piece.data()) + 1;
            }
            return ReadResult::Line;
        }
        rest += static_cast<std::size_t>(count);
    }
}

// Reads count bytes onto longLine_, a buffer at a time; a file that ends sooner changed since
// its line was measured.
ReadResult LineSource::AppendRestOfLine(std::size_t count, ProgressCheck* progress) {
    while (count > 0) {
        if (CancelledBy(progress)) return ReadResult::Cancelled;
        const ssize_t got = ::read(fd_, buffer_.get(), std::min(count, capacity_));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            Fail("could not be read", errno);
            return ReadResult::Error;
        }
        if (got == 0) {
            ReportChanged();
            return ReadResult::Error;
        }
        longLine_.append(buffer_.get(), static_cast<std::size_t>(got));
        count -= static_cast<std::size_t>(got);
    }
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
