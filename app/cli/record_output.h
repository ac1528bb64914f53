#pragma once

#include <cstdint>

#include "app/cli/output_stream.h"
#include "engine/listing.h"

namespace zw {

// Writes each record as one JSON object on a line of its own:
// {"kind":"common","flags":1,"old":1,"new":1,"row":0,"text":" A\n"}
// The text keeps every byte: valid UTF-8 is written as it is, any other byte as the code
// point of the same value (0xFE becomes \u00fe).
class RecordOutput final : public ListingSink {
public:
    RecordOutput(OutputStream& out, std::int64_t rowHeight) : out_(out), rowHeight_(rowHeight) {}
    void Store(const ListingLine& record) override;

private:
    OutputStream& out_;
    std::int64_t rowHeight_;
};

// Writes text to out as the contents of a JSON string, piece by piece, so that a line of
// any length needs no copy of its own.
void WriteJsonText(OutputStream& out, std::string_view text);

}  // namespace zw
