#pragma once

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/progress.h"

namespace zw {

// What identifies the content of an open file: if any of it changes between two reads,
// the file was changed in between. The change time is there because the modification time
// alone can be set back (touch -d) or be too coarse to tell two writes apart, while no
// user can set the change time.
struct FileIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::int64_t Size = 0;
    std::int64_t ModifiedNs = 0;
    std::int64_t ChangedNs = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file that path names now; all zero when there is none.
FileIdentity IdentityAt(const std::string& path);

enum class ReadResult { Line, End, Error, Cancelled };

// One compared file, read line by line from its start as often as needed. Lines are
// delivered whole, whatever their length and whatever bytes they hold (NUL included):
// - every line ends with a line feed; an unterminated last line gets one appended;
// - the first 0x1A byte of a line becomes 0xFE, later ones stay;
// - a lone 0x1A after the last line feed is the end of the text, not a line.
// Only regular files are accepted, so a FIFO cannot block and a device cannot feed
// endless input. A delivered line is followed in memory by LinePadding readable bytes.
// A line too long for the read buffer is read into a string of its own, sized once from
// where the line ends, so that it is held once and can be handed over (TakeLongLine).
class LineSource {
public:
    LineSource() = default;
    LineSource(const LineSource&) = delete;
    LineSource& operator=(const LineSource&) = delete;
    ~LineSource();

    // Opens path for reading. On failure returns false and ErrorText() says why.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }

    // Starts reading again from the first line (the first after the skipped head).
    bool Rewind();
    // Leaves out the first `offset` bytes, which end with a line feed or are none: from now
    // on the file's lines are those after them, until the next Open. Rewinds.
    bool SkipHead(std::int64_t offset);
    std::int64_t SkippedBytes() const { return headBytes_; }
    // Reads up to `size` bytes from `offset` on, as stored and without disturbing the
    // reading of lines: the bytes read, fewer only at the end of the file, or -1 after
    // setting ErrorText().
    std::int64_t ReadBytes(std::int64_t offset, char* bytes, std::size_t size);
    // The next line, valid until the next call; on End there is no line, on Error
    // ErrorText() says what went wrong. A long line is read in pieces with progress checked
    // between them: Cancelled when it says so, and the source must then be rewound.
    ReadResult ReadLine(std::string_view& line, ProgressCheck* progress = nullptr) {
        // Inline for the usual line: one whose line feed was seen and that holds no 0x1A.
        if (lineFeeds_ != 0) {
            const std::size_t lineEnd =
                scanAt_ + static_cast<std::size_t>(std::countr_zero(lineFeeds_)) + 1;
            if (lineEnd <= endOfText_) {
                lineFeeds_ &= lineFeeds_ - 1;
                line = std::string_view(buffer_.get() + begin_, lineEnd - begin_);
                begin_ = lineEnd;
                return ReadResult::Line;
            }
        }
        return ReadAnyLine(line, progress);
    }
    // When line is the long line delivered last, hands its bytes over instead of them being
    // copied: text becomes a blank followed by the line, and line is no longer valid. False,
    // with text untouched, for any other line.
    bool TakeLongLine(std::string_view line, std::string& text);

    // The identity of the open file as it is now.
    FileIdentity Identity() const;
    // How far reading has come into the file, in bytes: the lines delivered and the read-ahead.
    std::int64_t BytesRead() const;
    const std::string& ErrorText() const { return error_; }
    // Records that the file no longer matches what was read of it before.
    void ReportChanged() { error_ = "changed while being compared"; }
    // Records a problem found by the reader's user.
    void ReportProblem(std::string problem) { error_ = std::move(problem); }

private:
    ReadResult ReadAnyLine(std::string_view& line, ProgressCheck* progress);
    bool Fill();
    bool Fail(const std::string& what, int error);
    ReadResult Deliver(std::size_t length, std::string_view& line);
    ReadResult ReadLongLine(std::string_view& line, ProgressCheck* progress);
    ReadResult MeasureRestOfLine(std::size_t& rest, bool& terminated, ProgressCheck* progress);
    ReadResult AppendRestOfLine(std::size_t count, ProgressCheck* progress);
    std::size_t FindEndOfText(std::size_t from) const;
    void ScanFrom(std::size_t at);

    int fd_ = -1;
    std::string path_;
    std::string error_;
    struct Free {
        void operator()(char* bytes) const { std::free(bytes); }
    };
    // Grown without clearing (every byte is written by read() before it is looked at) and
    // with realloc, so that a huge line's buffer is moved, not copied.
    std::unique_ptr<char, Free> buffer_;
    std::size_t capacity_ = 0;
    std::size_t begin_ = 0;      // first byte not yet delivered
    std::size_t end_ = 0;        // one past the last byte read into the buffer
    std::size_t endOfText_ = 0;  // the first 0x1A byte at or after begin_, or end_ when none
    // The line feeds not yet delivered are those of lineFeeds_ (bit i: the byte at scanAt_ + i)
    // and those of the bytes from scanAt_ + 64 to end_.
    std::size_t scanAt_ = 0;
    std::uint64_t lineFeeds_ = 0;
    bool atEof_ = false;
    // A blank, the line delivered last when it did not fit the buffer, and LinePadding
    // bytes; empty otherwise.
    std::string longLine_;
    std::int64_t headBytes_ = 0;  // the bytes before the first line delivered
};

}  // namespace zw
