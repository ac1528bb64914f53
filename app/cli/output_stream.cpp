/*
 * Writes the buffer, or a large text directly, to the C stream. After the first failure error_
 * stays set and later writes are dropped; a short write that leaves errno at 0 is recorded as EIO.
 */
#include "app/cli/output_stream.h"

#include <cerrno>

namespace zw {

void OutputStream::WriteThrough(std::string_view text) {
    Flush();
    if (error_ != 0) return;
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
        error_ = errno != 0 ? errno : EIO;
    }
}

bool OutputStream::Flush() {
    if (error_ == 0 && !buffer_.empty()) {
        errno = 0;
        if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) {
            error_ = errno != 0 ? errno : EIO;
        }
    }
    buffer_.clear();
    if (error_ == 0 && std::fflush(file_) != 0) error_ = errno != 0 ? errno : EIO;
    return error_ == 0;
}

}  // namespace zw
