/*
 * Reads a file's lines into one buffer with pread at tracked file offsets, so Seek can return to
 * any line start without reopening. Next scans for line feeds and calls Fill to slide the
 * undelivered bytes to the front and read more; Offset is the buffer's file position plus begin_.
 */
#include "app/cli/raw_lines.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zw {
namespace {

// 256 KiB to start; Fill doubles it whenever one unfinished line fills it.
constexpr std::size_t InitialBufferSize = std::size_t{1} << 18;

}  // namespace

RawLines::~RawLines() {
    if (fd_ >= 0) ::close(fd_);
}

std::string RawLines::Open(const std::string& path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return std::strerror(errno);
    buffer_.resize(InitialBufferSize);
    Seek(0);
    return {};
}

// A place in the bytes already read is found there; most hunks start shortly after the end
// of the one before.
void RawLines::Seek(std::int64_t offset) {
    // An offset inside the bytes held, up to end_, only moves begin_; any other clears the buffer,
    // and the next Next reads from there.
    if (offset >= bufferAt_ && offset <= bufferAt_ + static_cast<std::int64_t>(end_)) {
        begin_ = static_cast<std::size_t>(offset - bufferAt_);
        return;
    }
    bufferAt_ = offset;
    begin_ = end_ = 0;
    atEnd_ = false;
}

bool RawLines::Next(std::string_view& line) {
    for (std::size_t searched = begin_;;) {
        const void* feed = std::memchr(buffer_.data() + searched, '\n', end_ - searched);
        // At the end of the file, bytes left without a line feed form the last line.
        if (feed != nullptr || (atEnd_ && begin_ < end_)) {
            const std::size_t stop =
                feed != nullptr ? static_cast<const char*>(feed) - buffer_.data() + 1 : end_;
            line = std::string_view(buffer_.data() + begin_, stop - begin_);
            begin_ = stop;
            return true;
        }
        if (atEnd_ || !error_.empty()) return false;
        // Fill moves the undelivered bytes to index 0, so the bytes already searched end here and
        // are not scanned again.
        searched = end_ - begin_;
        if (!Fill()) return false;
    }
}

bool RawLines::AtEnd() {
    if (begin_ == end_ && !atEnd_ && error_.empty()) Fill();
    return begin_ == end_;
}

// Moves the undelivered bytes to the front and reads more behind them, growing the buffer
// when one line fills it.
bool RawLines::Fill() {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    bufferAt_ += static_cast<std::int64_t>(begin_);
    end_ -= begin_;
    begin_ = 0;
    const std::int64_t fileAt = bufferAt_ + static_cast<std::int64_t>(end_);
    if (end_ == buffer_.size()) buffer_.resize(2 * buffer_.size());
    for (;;) {
        // pread reads at fileAt without using the descriptor's own position; a zero count marks
        // the end of the file, and EINTR retries.
        const ssize_t count = ::pread(fd_, buffer_.data() + end_, buffer_.size() - end_, fileAt);
        if (count >= 0) {
            end_ += static_cast<std::size_t>(count);
            atEnd_ = count == 0;
            return true;
        }
        if (errno != EINTR) {
            error_ = std::string("could not be read: ") + std::strerror(errno);
            return false;
        }
    }
}

}  // namespace zw
