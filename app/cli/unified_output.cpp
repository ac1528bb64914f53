#include "app/cli/unified_output.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>

namespace zw {
namespace {

constexpr std::string_view NoNewline = "\n\\ No newline at end of file\n";

// A hunk header's range: "start,count", "start" alone for one line, and for no line the
// number of the line before the empty range.
std::string Range(LineIndex first, std::int64_t count) {
    if (count == 1) return std::to_string(first + 1);
    return std::to_string(count == 0 ? first : first + 1) + "," + std::to_string(count);
}

}  // namespace

std::string DiffHeaderText(std::string_view name, const std::string& statPath) {
    struct stat status {};
    timespec time{};
    if (::stat(statPath.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
        time = status.st_mtim;
    } else {
        ::clock_gettime(CLOCK_REALTIME, &time);
    }
    std::tm local{};
    ::localtime_r(&time.tv_sec, &local);
    char seconds[32];
    char zone[8];
    char nanoseconds[16];
    std::strftime(seconds, sizeof seconds, "%Y-%m-%d %H:%M:%S", &local);
    std::strftime(zone, sizeof zone, "%z", &local);
    std::snprintf(nanoseconds, sizeof nanoseconds, ".%09ld ", time.tv_nsec);
    return std::string(name) + "\t" + seconds + nanoseconds + zone;
}

std::string UnifiedOutput::Start(const UnifiedFile& oldFile, const UnifiedFile& newFile) {
    for (auto [side, file] : {std::pair{&old_, &oldFile}, std::pair{&new_, &newFile}}) {
        side->File = *file;
        for (RawLines* lines : {&side->Scan, &side->Copy}) {
            if (std::string problem = lines->Open(file->Path); !problem.empty()) {
                return file->Name + ": " + problem;
            }
        }
    }
    return {};
}

void UnifiedOutput::Store(const ListingLine& record) {
    const bool numbered = record.OldNumber != NoLineNumber || record.NewNumber != NoLineNumber;
    if (!error_.empty() || !numbered) return;
    const bool added = record.Kind == ListingKind::NewOnly;
    Side& side = added ? new_ : old_;
    // A short listing leaves out the inner lines of a common run.
    const LineIndex line = IndexOf(added ? record.NewNumber : record.OldNumber);
    if (line < side.Done) return Fail(side, "the listing does not match the file");
    EqualLines(line - side.Done);
    if (record.Kind != ListingKind::Common) {
        OneSided(side);
    } else if (new_.Done != IndexOf(record.NewNumber)) {
        Fail(new_, "the listing does not match the file");
    } else {
        EqualPair();
    }
}

std::string UnifiedOutput::Finish() {
    // Only bytes that the comparison does not take for a line can follow the listing: a
    // last lone 0x1A byte.
    while (error_.empty() && !old_.Scan.AtEnd() && !new_.Scan.AtEnd()) EqualPair();
    while (error_.empty() && !old_.Scan.AtEnd()) OneSided(old_);
    while (error_.empty() && !new_.Scan.AtEnd()) OneSided(new_);
    for (const Side* side : {&old_, &new_}) {
        if (!side->Scan.Error().empty()) Fail(*side, side->Scan.Error());
    }
    if (error_.empty() && open_) CloseHunk();
    return error_;
}

UnifiedOutput::Place UnifiedOutput::Here() const {
    return {old_.Scan.Offset(), new_.Scan.Offset(), old_.Done, new_.Done};
}

// The next line of the side; a file that ends before the listing does has changed.
bool UnifiedOutput::ReadScan(Side& side, std::string_view& line) {
    if (side.Scan.Next(line)) {
        ++side.Done;
        return true;
    }
    Fail(side, side.Scan.Error().empty() ? "changed while being compared" : side.Scan.Error());
    return false;
}

void UnifiedOutput::EqualLines(LineIndex count) {
    for (LineIndex i = 0; i < count && error_.empty(); ++i) EqualPair();
}

// A pair the listing takes as common: context when the bytes agree, else a change.
void UnifiedOutput::EqualPair() {
    const Place at = Here();
    std::string_view oldLine;
    std::string_view newLine;
    if (!ReadScan(old_, oldLine) || !ReadScan(new_, newLine)) return;
    if (oldLine == newLine) {
        NoteEqual(at);
    } else {
        NoteChange(at, 1, 1);
    }
}

void UnifiedOutput::OneSided(Side& side) {
    const Place at = Here();
    std::string_view line;
    if (!ReadScan(side, line)) return;
    const bool deleted = &side == &old_;
    NoteChange(at, deleted ? 1 : 0, deleted ? 0 : 1);
}

// A common pair can end the open hunk: once more than twice the context follows its last
// change, no later change can share its context, as in diff.
void UnifiedOutput::NoteEqual(const Place& at) {
    if (context_ > 0) {
        if (static_cast<std::int64_t>(recent_.size()) == context_) recent_.pop_front();
        recent_.push_back(at);
    }
    if (open_ && ++pieces_.back().EqualAfter > 2 * context_) CloseHunk();
}

void UnifiedOutput::NoteChange(const Place& at, std::int64_t deleted, std::int64_t added) {
    if (!open_) {
        hunkStart_ = recent_.empty() ? at : recent_.front();
        leading_ = static_cast<std::int64_t>(recent_.size());
        pieces_.assign(1, Piece{});
        open_ = true;
    } else if (pieces_.back().EqualAfter != 0) {
        pieces_.push_back(Piece{});
    }
    recent_.clear();
    pieces_.back().Deleted += deleted;
    pieces_.back().Added += added;
}

void UnifiedOutput::CloseHunk() {
    open_ = false;
    pieces_.back().EqualAfter = std::min(pieces_.back().EqualAfter, context_);
    WriteHunkHeader();
    old_.Copy.Seek(hunkStart_.OldOffset);
    new_.Copy.Seek(hunkStart_.NewOffset);
    CopyContext(leading_);
    for (const Piece& piece : pieces_) {
        CopyLines('-', old_, piece.Deleted);
        CopyLines('+', new_, piece.Added);
        CopyContext(piece.EqualAfter);
    }
}

void UnifiedOutput::WriteHunkHeader() {
    if (!wroteHunk_) {
        out_.Write("--- " + old_.File.Header + "\n+++ " + new_.File.Header + "\n");
        wroteHunk_ = true;
    }
    std::int64_t oldCount = leading_;
    std::int64_t newCount = leading_;
    for (const Piece& piece : pieces_) {
        oldCount += piece.Deleted + piece.EqualAfter;
        newCount += piece.Added + piece.EqualAfter;
    }
    out_.Write("@@ -" + Range(hunkStart_.OldLine, oldCount) + " +" +
               Range(hunkStart_.NewLine, newCount) + " @@\n");
}

void UnifiedOutput::CopyLines(char mark, Side& side, std::int64_t count) {
    std::string_view line;
    for (std::int64_t i = 0; i < count && error_.empty(); ++i) {
        if (!side.Copy.Next(line)) return Fail(side, "changed while being compared");
        WriteLine(mark, line);
    }
}

// Common lines: written from the Old file, passed over in the New one.
void UnifiedOutput::CopyContext(std::int64_t count) {
    std::string_view line;
    for (std::int64_t i = 0; i < count && error_.empty(); ++i) {
        if (!new_.Copy.Next(line)) return Fail(new_, "changed while being compared");
        if (!old_.Copy.Next(line)) return Fail(old_, "changed while being compared");
        WriteLine(' ', line);
    }
}

void UnifiedOutput::WriteLine(char mark, std::string_view line) {
    out_.Put(mark);
    out_.Write(line);
    if (line.empty() || line.back() != '\n') out_.Write(NoNewline);
}

void UnifiedOutput::Fail(const Side& side, const std::string& problem) {
    if (error_.empty()) error_ = side.File.Name + ": " + problem;
}

}  // namespace zw
