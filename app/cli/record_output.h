#pragma once

#include <cstdint>

#include "app/cli/output_stream.h"
#include "engine/block_marker.h"
#include "engine/listing.h"

namespace zw {

// Writes each record as one JSON object on a line of its own:
// {"kind":"common","flags":1,"old":1,"new":1,"row":0,"text":" A\n"}
// The flags are the record's, with MarkedLine added for a line that carries the marker. A
// paired line with changed characters also gets "spans":[[start,end],...] before its text:
// each the characters [start, end) of the text that changed, counted as the text's code
// points.
// When labels are given (-L), a first record names the files (see WriteLabelsRecord).
// The text keeps every byte: valid UTF-8 is written as it is, any other byte as the code
// point of the same value (0xFE becomes \u00fe).
class RecordOutput final : public MarkedSink {
public:
    RecordOutput(OutputStream& out, std::int64_t rowHeight) : out_(out), rowHeight_(rowHeight) {}
    void Store(const ListingRecord& record, const LineMarks& marks) override;

private:
    OutputStream& out_;
    std::int64_t rowHeight_;
};

// The record that names the files, before the listing's records when labels are given:
// {"labels":{"old":"OLD","new":"NEW"}}, each the label, or the file as named on the
// command line for a side without one; written as the "text" values are.
void WriteLabelsRecord(OutputStream& out, std::string_view oldName, std::string_view newName);

// Writes text to out as the contents of a JSON string, piece by piece, so that a line of
// any length needs no copy of its own.
void WriteJsonText(OutputStream& out, std::string_view text);

}  // namespace zw
