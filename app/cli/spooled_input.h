#pragma once

#include <string>
#include <vector>

namespace zw {

// What the reader is to open for an input named on the command line.
struct PreparedInput {
    std::string Path;     // the input itself, or its copy; empty when Error is set
    bool Copied = false;  // Path is a private copy of the input
    std::string Error;    // why the input could not be copied
};

// Copies of the inputs that can be read only once: standard input ("-"), pipes such as
// bash's <(command) or /dev/fd/N, FIFOs and character devices. The comparison reads each
// file twice (once for its keys, once for the listing) and its reader takes regular files
// only, so such an input is copied whole into a private temporary file (mode 0600, in
// $TMPDIR or /tmp), which lives as long as this object.
class SpooledInputs {
public:
    SpooledInputs() = default;
    SpooledInputs(const SpooledInputs&) = delete;
    SpooledInputs& operator=(const SpooledInputs&) = delete;
    // Removes the copies.
    ~SpooledInputs();

    // A regular file, a directory, a block device or a name that cannot be looked up is
    // handed on as it is, for the reader to open or to refuse with its own message.
    // Standard input can be named once only.
    PreparedInput Prepare(const std::string& name);

private:
    PreparedInput CopyFrom(int fd);

    std::vector<std::string> copies_;
    bool standardInputTaken_ = false;
};

}  // namespace zw
