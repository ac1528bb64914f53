#include "app/cli/common_head.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/print_output.h"
#include "engine/line_feeds.h"
#include "engine/listing_writer.h"

namespace zw {
namespace {

constexpr std::size_t ChunkSize = std::size_t{1} << 18;
constexpr std::size_t OutputPiece = std::size_t{1} << 16;
constexpr char EndOfText = 0x1A;
constexpr char EndOfTextMark = static_cast<char>(0xFE);

// How many bytes at the start of a and b are equal, of the first `size`.
std::size_t EqualPrefix(const char* a, const char* b, std::size_t size) {
    constexpr std::size_t Block = 4096;
    std::size_t at = 0;
    while (at + Block <= size && std::memcmp(a + at, b + at, Block) == 0) at += Block;
    return static_cast<std::size_t>(std::mismatch(a + at, a + size, b + at).first - a);
}

// Puts the lines of the head on the output, numbering them from 1.
class HeadPrinter {
public:
    HeadPrinter(std::size_t columnWidth, std::int8_t tabSize, OutputStream& out)
        : tabSize_(tabSize), out_(out) {
        column_.SetWidth(columnWidth);
        pending_.reserve(2 * OutputPiece);
    }
    ~HeadPrinter() { out_.Write(pending_); }
    HeadPrinter(const HeadPrinter&) = delete;
    HeadPrinter& operator=(const HeadPrinter&) = delete;

    // Puts every line that ends in the bytes; the start of the unfinished line after them.
    const char* PutLines(const char* bytes, std::size_t size) {
        // The next tab and 0x1A are looked for once per chunk, not once per line.
        const char* const end = bytes + size;
        const char* tab = Find(bytes, end, '\t');
        const char* endOfText = Find(bytes, end, EndOfText);
        const char* begin = bytes;
        ForEachLineFeed(bytes, size, [&](std::size_t at) {
            const char* lineFeed = bytes + at;
            const bool plain = tab > lineFeed && endOfText > lineFeed;
            PutLine({begin, lineFeed + 1}, plain);
            begin = lineFeed + 1;
            if (tab < begin) tab = Find(begin, end, '\t');
            if (endOfText < begin) endOfText = Find(begin, end, EndOfText);
        });
        return begin;
    }

private:
    static const char* Find(const char* from, const char* end, char c) {
        const void* found = std::memchr(from, c, static_cast<std::size_t>(end - from));
        return found == nullptr ? end : static_cast<const char*>(found);
    }

    // One line with its line feed; plain when it holds no tab and no 0x1A.
    void PutLine(std::string_view line, bool plain) {
        const std::string_view column = column_.Show(++number_);
        pending_.append(column);
        pending_.append(column);
        std::string_view text = line;
        if (plain) {
            pending_ += ' ';
        } else {
            text = AsRecorded(line);
        }
        text.remove_suffix(text.size() > 1 && text[text.size() - 2] == '\r' ? 2 : 1);
        pending_.append(text);
        pending_ += '\n';
        if (pending_.size() >= OutputPiece) {
            out_.Write(pending_);
            pending_.clear();
        }
    }

    // The text a listing record holds for the line: a blank, the line with its first 0x1A
    // marked as the reader marks it, tabs expanded.
    std::string_view AsRecorded(std::string_view line) {
        recorded_.assign(1, ' ');
        recorded_.append(line);
        if (const std::size_t mark = recorded_.find(EndOfText); mark != std::string::npos) {
            recorded_[mark] = EndOfTextMark;
        }
        ExpandTabs(recorded_, 1, tabSize_);
        return recorded_;
    }

    NumberColumn column_;
    LineNumber number_ = NoLineNumber;  // of the line put last
    std::int8_t tabSize_;
    OutputStream& out_;
    std::string pending_;   // output not yet handed on
    std::string recorded_;  // a line with tabs or 0x1A as its record holds it
};

}  // namespace

bool FindCommonHead(LineSource& oldSource, LineSource& newSource, CommonHead& head) {
    head = {.Old = oldSource.Identity(), .New = newSource.Identity()};
    std::vector<char> oldBytes(ChunkSize);
    std::vector<char> newBytes(ChunkSize);
    std::int64_t common = 0;         // the common lines found so far
    std::int64_t end = 0;            // where the last of them ends
    std::int64_t lastLineStart = 0;  // where the last of them starts
    for (std::int64_t at = 0;; at += static_cast<std::int64_t>(ChunkSize)) {
        const std::int64_t oldCount = oldSource.ReadBytes(at, oldBytes.data(), ChunkSize);
        const std::int64_t newCount = newSource.ReadBytes(at, newBytes.data(), ChunkSize);
        if (oldCount < 0 || newCount < 0) return false;
        const std::size_t equal =
            EqualPrefix(oldBytes.data(), newBytes.data(),
                        static_cast<std::size_t>(std::min(oldCount, newCount)));
        const char* bytes = oldBytes.data();
        const std::int64_t lines = std::count(bytes, bytes + equal, '\n');
        if (lines > 0) {
            const char* last = static_cast<const char*>(::memrchr(bytes, '\n', equal));
            const void* before = lines > 1 ? ::memrchr(bytes, '\n', last - bytes) : nullptr;
            lastLineStart =
                before == nullptr ? end : at + (static_cast<const char*>(before) - bytes) + 1;
            end = at + (last - bytes) + 1;
            common += lines;
        }
        if (equal < ChunkSize) break;
    }
    head.Bytes = lastLineStart;
    head.Lines = std::max<std::int64_t>(0, common - 1);
    return true;
}

bool PrintCommonHead(LineSource& source, const CommonHead& head, std::size_t columnWidth,
                     std::int8_t tabSize, OutputStream& out) {
    HeadPrinter printer(columnWidth, tabSize, out);
    std::vector<char> buffer(ChunkSize);
    std::size_t kept = 0;  // the start of a line, read before
    for (std::int64_t at = 0; at < head.Bytes;) {
        if (kept == buffer.size()) buffer.resize(2 * buffer.size());
        const std::size_t wanted =
            static_cast<std::size_t>(std::min<std::int64_t>(buffer.size() - kept, head.Bytes - at));
        const std::int64_t count = source.ReadBytes(at, buffer.data() + kept, wanted);
        if (count < 0) return false;
        if (count == 0) {
            source.ReportChanged();
            return false;
        }
        at += count;
        const std::size_t filled = kept + static_cast<std::size_t>(count);
        const char* rest = printer.PutLines(buffer.data(), filled);
        kept = filled - static_cast<std::size_t>(rest - buffer.data());
        std::memmove(buffer.data(), rest, kept);
    }
    return true;
}

}  // namespace zw
