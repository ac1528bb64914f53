#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/output_stream.h"
#include "app/cli/raw_lines.h"
#include "engine/line_position.h"
#include "engine/listing.h"

namespace zw {

// One compared file as a unified diff names and copies it.
struct UnifiedFile {
    std::string Name;    // as given, for messages
    std::string Path;    // the file to copy lines from (a copy for standard input)
    std::string Header;  // what follows "--- " or "+++ " (see DiffHeaderText)
};

// The header text of a file as diff -u writes it: the name, a tab, and the modification time
// of the file at statPath ("2024-05-01 09:30:00.123456789 +0200"); the time now when that is
// not a regular file, as for a pipe.
std::string DiffHeaderText(std::string_view name, const std::string& statPath);

// Writes the listing as a unified diff that rebuilds the New file from the Old one byte for
// byte. The listing decides which lines are deleted, added and common; the lines themselves
// are copied from the files, so line ends, NUL bytes and a missing final line feed survive,
// and a common pair whose bytes differ (matched under ignore-case or ignore-space, or one
// line lacking the final line feed) becomes a deletion and an addition. Hunks are written
// as they close, so memory holds line counts and offsets, never the files' text.
class UnifiedOutput final : public ListingSink {
public:
    UnifiedOutput(OutputStream& out, std::int64_t context) : out_(out), context_(context) {}

    // Opens both files; returns an empty text, or "name: problem".
    std::string Start(const UnifiedFile& oldFile, const UnifiedFile& newFile);
    void Store(const ListingLine& record) override;
    // Takes in what follows the listing's last lines in the files and writes the last hunk.
    // Returns an empty text, or "name: problem" for the first problem met.
    std::string Finish();
    // Whether a hunk was written: the files' bytes differ.
    bool WroteHunk() const { return wroteHunk_; }

private:
    // One file: where its lines are classified, where they are copied from, and its header.
    struct Side {
        RawLines Scan;
        RawLines Copy;
        LineIndex Done = 0;  // lines classified so far
        UnifiedFile File;
    };
    // Where a hunk may start: the first line shown of each file, as offset and index.
    struct Place {
        std::int64_t OldOffset = 0;
        std::int64_t NewOffset = 0;
        LineIndex OldLine = 0;
        LineIndex NewLine = 0;
    };
    // A stretch of a hunk: deleted and added lines, then common lines.
    struct Piece {
        std::int64_t Deleted = 0;
        std::int64_t Added = 0;
        std::int64_t EqualAfter = 0;
    };

    Place Here() const;
    bool ReadScan(Side& side, std::string_view& line);
    void EqualLines(LineIndex count);
    void EqualPair();
    void OneSided(Side& side);
    void NoteEqual(const Place& at);
    void NoteChange(const Place& at, std::int64_t deleted, std::int64_t added);
    void CloseHunk();
    void WriteHunkHeader();
    void CopyLines(char mark, Side& side, std::int64_t count);
    void CopyContext(std::int64_t count);
    void WriteLine(char mark, std::string_view line);
    void Fail(const Side& side, const std::string& problem);

    OutputStream& out_;
    std::int64_t context_;
    Side old_;
    Side new_;
    std::string error_;
    bool wroteHunk_ = false;
    bool open_ = false;         // a hunk is being gathered
    Place hunkStart_;           // where the open hunk starts
    std::int64_t leading_ = 0;  // common lines before the open hunk's first change
    std::vector<Piece> pieces_;
    std::deque<Place> recent_;  // the last common pairs, at most context_: a next hunk's start
};

}  // namespace zw
