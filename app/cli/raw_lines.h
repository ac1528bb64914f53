#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zw {

// The lines of a file exactly as stored: every byte kept, a line ending after its line feed,
// and a last line without one delivered as it is. The comparison's reader normalises lines
// (an appended line feed, a marked 0x1A); a patch must carry the bytes themselves. Any byte
// offset at the start of a line can be returned to, so one file can be read at two places.
class RawLines {
public:
    RawLines() = default;
    RawLines(const RawLines&) = delete;
    RawLines& operator=(const RawLines&) = delete;
    ~RawLines();

    // Opens path; returns an empty text, or why it could not be opened.
    std::string Open(const std::string& path);
    // Reads on from `offset`, which must be the start of a line.
    void Seek(std::int64_t offset);
    // The offset of the next line.
    std::int64_t Offset() const { return bufferAt_ + static_cast<std::int64_t>(begin_); }
    // The next line, valid until the next call. False at the end of the file or on an error
    // (Error() then says which).
    bool Next(std::string_view& line);
    // Whether no line follows (also after an error).
    bool AtEnd();
    const std::string& Error() const { return error_; }

private:
    bool Fill();

    int fd_ = -1;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;      // first byte of the buffer not yet delivered
    std::size_t end_ = 0;        // one past the last byte read into the buffer
    std::int64_t bufferAt_ = 0;  // file offset of buffer_[0]
    bool atEnd_ = false;         // nothing follows end_ in the file
    std::string error_;
};

}  // namespace zw
