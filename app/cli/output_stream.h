#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace zw {

// Buffered output to a C stream that remembers the first write error, so that a full disk
// or a closed standard output ends the command with a failure instead of a silent success.
class OutputStream {
public:
    explicit OutputStream(std::FILE* file) : file_(file) { buffer_.reserve(Capacity); }
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;

    void Write(std::string_view text) {
        if (text.size() >= Capacity) {
            WriteThrough(text);
            return;
        }
        buffer_.append(text);
        if (buffer_.size() >= Capacity) Flush();
    }
    void Put(char c) {
        buffer_ += c;
        if (buffer_.size() >= Capacity) Flush();
    }
    // Writes out what is buffered; false once any write has failed.
    bool Flush();
    // The error of the first failed write, or 0.
    int Error() const { return error_; }

private:
    // Writes a large text without copying it into the buffer.
    void WriteThrough(std::string_view text);

    static constexpr std::size_t Capacity = std::size_t{1} << 16;
    std::FILE* file_;
    std::string buffer_;
    int error_ = 0;
};

}  // namespace zw
