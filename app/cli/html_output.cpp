/*
 * Turns listing records into one HTML report. WriteHeading, Totals and WriteIndex write the top of
 * the report from a ReportHeading and from a ReportSummary that has already seen the whole
 * listing. HtmlOutput then writes one table row per record, in a composite or a side-by-side
 * layout. All file text, and the names, date and options, go through WriteMarkedText and
 * AppendHtmlCharacter, which escape them and wrap changed characters in spans. HtmlOutput::Store
 * counts differences by the same rule as ReportSummary::Store, so the row ids d1, d2, ... match
 * the index links.
 */
#include "app/cli/html_output.h"

#include <ctime>

#include "engine/utf8.h"

namespace zw {
namespace {

// Deleted lines keep the listing's dark red and strike-out, added lines its dark green; on
// paper added lines are also underlined and bold, so both read without colour.
constexpr std::string_view Style =
    "body{font-family:sans-serif;margin:1em;color:#000;background:#fff}"
    "h1{font-size:1.3em}h1 span{font-weight:normal}"
    "p.meta{color:#333}"
    "ol.index{columns:14em;font-size:.9em;margin:0 0 1em 0}"
    "table.listing{border-collapse:collapse;font-family:monospace}"
    "table.listing th{text-align:right;border-bottom:1px solid #888;padding:0 .4em}"
    "table.listing th.t{text-align:left}"
    "table.listing td{padding:0 .4em;vertical-align:top}"
    "td.n{text-align:right;color:#555;border-right:1px solid #ddd}"
    "td.t{white-space:pre-wrap;overflow-wrap:anywhere}"
    "table.two td.t{width:50%}"
    "td.o{color:#800000;text-decoration:line-through}"
    "td.a{color:#008000}"
    "td.o .c{background:#ffc8c8}td.a .c{background:#c8f0c8}"
    "tr.gap td{color:#888}"
    ".x{color:#555;border:1px solid #aaa;font-size:.8em}"
    "@media print{body{margin:0}thead{display:table-header-group}"
    "tr{break-inside:avoid}ol.index{columns:4}"
    "td.a{text-decoration:underline;font-weight:bold}td .c{outline:1px dotted}"
    "*{print-color-adjust:exact;-webkit-print-color-adjust:exact}}";

// The mark shown for a control byte: its Control Pictures symbol (U+2400 on), or for DEL U+2421.
std::string ControlPicture(unsigned char c) {
    // U+2400 to U+2421 lie within U+2000 to U+2FFF, so each takes three UTF-8 bytes with lead
    // 0xE2; the other two bytes carry bits 6 to 11 and bits 0 to 5. For c = 0x01, code 0x2401
    // gives 0xE2 0x90 0x81.
    const char32_t code = c == 0x7F ? 0x2421 : 0x2400 + c;
    std::string utf8 = "\xE2";
    utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    utf8 += static_cast<char>(0x80 | (code & 0x3F));
    return "<span class=\"x\">" + utf8 + "</span>";
}

// Appends the character at text[at] as HTML and returns the bytes it took.
std::size_t AppendHtmlCharacter(std::string& out, std::string_view text, std::size_t at) {
    static const char Hex[] = "0123456789ABCDEF";
    const auto c = static_cast<unsigned char>(text[at]);
    // A byte from 0x80 up is either copied with the rest of its UTF-8 sequence, which counts as
    // one character, or, when Utf8SequenceLength gives 0, shown alone as a mark such as \xC3 that
    // takes one byte.
    if (c >= 0x80) {
        const std::size_t length = Utf8SequenceLength(text, at);
        if (length != 0) {
            out.append(text, at, length);
            return length;
        }
        out += "<span class=\"x\">\\x";
        out += Hex[c >> 4];
        out += Hex[c & 15];
        out += "</span>";
        return 1;
    }
    switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            // Tab is kept as it is, for the cell's pre-wrap white space to show; other bytes below
            // 0x20, and DEL, become Control Pictures marks.
            if ((c < 0x20 && c != '\t') || c == 0x7F) {
                out += ControlPicture(c);
            } else {
                out += static_cast<char>(c);
            }
    }
    return 1;
}

std::string Number(LineNumber number) {
    return number == NoLineNumber ? std::string() : std::to_string(number);
}

void WriteIndex(OutputStream& out, const ReportSummary& summary) {
    // Without differences no list is written, not even an empty one.
    if (summary.Differences.empty()) return;
    out.Write("<ol class=\"index\">\n");
    for (std::size_t i = 0; i < summary.Differences.size(); ++i) {
        const ReportSummary::Difference& d = summary.Differences[i];
        std::string where;
        if (d.Old != NoLineNumber) where = "Old " + std::to_string(d.Old);
        // Only sides with a number are named: Old 12 alone gives "Old 12", New 5 alone gives "New
        // 5", and both give "Old 12, New 5".
        if (d.New != NoLineNumber) where += (where.empty() ? "New " : ", New ") + Number(d.New);
        // Links count from d1, the same numbers OpenRow gives the first row of each difference.
        out.Write("<li><a href=\"#d" + std::to_string(i + 1) + "\">" + where + "</a></li>\n");
    }
    out.Write("</ol>\n");
}

std::string Totals(const ReportSummary& summary) {
    if (summary.Differences.empty()) return "The files are identical.";
    const auto count = [](std::int64_t n, const char* what) {
        // Every count but 1, zero included, takes the plural: "0 lines", "1 line", "2 lines".
        return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
    };
    return count(static_cast<std::int64_t>(summary.Differences.size()), "difference") + ": " +
           count(summary.Deleted, "line") + " deleted, " + count(summary.Added, "line") + " added.";
}

void WriteHeading(OutputStream& out, const ReportHeading& heading) {
    out.Write("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n");
    // Should a browser ever meet markup that escaped the escaping, it still loads and runs
    // nothing.
    out.Write(
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
        "style-src 'unsafe-inline'\">\n<title>");
    WriteHtmlText(out, heading.OldName);
    out.Write(" \xE2\x86\x92 ");
    WriteHtmlText(out, heading.NewName);
    out.Write(" \xE2\x80\x93 Zwilline</title>\n<style>");
    out.Write(Style);
    out.Write("</style>\n</head>\n<body>\n<h1><span>Old:</span> ");
    WriteHtmlText(out, heading.OldName);
    out.Write("<br><span>New:</span> ");
    WriteHtmlText(out, heading.NewName);
    out.Write("</h1>\n<p class=\"meta\">Compared ");
    WriteHtmlText(out, heading.Date);
    out.Write(" by Zwilline. Options: ");
    WriteHtmlText(out, heading.Options);
    out.Write(".</p>\n");
}

// Writes text as WriteHtmlText does, each span of changed characters (counted from `first`
// for the text's first character) inside a span of class "c".
void WriteMarkedText(OutputStream& stream, std::string_view text,
                     const std::vector<CharSpan>& changed, std::int64_t first) {
    // Output is gathered in a string and handed to the stream about every 64 KiB, so a very long
    // line never becomes one huge string.
    constexpr std::size_t Piece = std::size_t{1} << 16;
    std::string out;
    auto span = changed.begin();
    bool open = false;
    std::int64_t character = first;
    for (std::size_t i = 0; i < text.size(); ++character) {
        if (out.size() >= Piece) {
            stream.Write(out);
            out.clear();
        }
        while (!open && span != changed.end() && span->End <= character) ++span;
        if (!open && span != changed.end() && span->Start <= character) {
            out += "<span class=\"c\">";
            open = true;
        }
        // One call takes one character, a whole UTF-8 sequence or one byte, so character counts
        // characters, not bytes.
        i += AppendHtmlCharacter(out, text, i);
        // A span closes after its last character: with first 1, text "abcd" and one span {Start 2,
        // End 4}, the span opens before b and closes after c.
        if (open && span->End <= character + 1) {
            out += "</span>";
            open = false;
            ++span;
        }
    }
    // A span that reaches past the end of the text is still closed.
    if (open) out += "</span>";
    stream.Write(out);
}

}  // namespace

std::string OptionsInWords(const Settings& settings) {
    const auto onOff = [](int value) { return value != 0 ? "on" : "off"; };
    return std::string("ignore case ") + onOff(settings.IgnoreCase) + ", ignore spaces " +
           onOff(settings.IgnoreWSpace) + (settings.FullList ? ", full list" : ", short list") +
           ", tab size " + std::to_string(settings.TabSize) + ", min sync " +
           std::to_string(settings.MinSync) + ", look-ahead " +
           std::to_string(LookAheadCount(settings)) + " lines";
}

std::string ReportDateNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M %z", &local);
    return text;
}

void ReportSummary::Store(const ListingLine& record) {
    const bool common = record.Kind == ListingKind::Common;
    if (!common) {
        // A difference begins at the first record that is not common after a common one, or at the
        // listing's very first record.
        if (!inDifference_) Differences.emplace_back();
        Difference& difference = Differences.back();
        // Each side keeps the first number it gets in the run; a record with no number on that
        // side leaves it to a later record.
        if (difference.Old == NoLineNumber) difference.Old = record.OldNumber;
        if (difference.New == NoLineNumber) difference.New = record.NewNumber;
    }
    inDifference_ = !common;
    // Records with no number on their own side are padding and not counted. For deleted 7, deleted
    // 8, added 7, where the deleted records carry no New number, Deleted grows by 2, Added by 1,
    // and the Difference holds Old 7 and New 7.
    if (record.Kind == ListingKind::OldOnly && record.OldNumber != NoLineNumber) ++Deleted;
    if (record.Kind == ListingKind::NewOnly && record.NewNumber != NoLineNumber) ++Added;
}

HtmlOutput::HtmlOutput(OutputStream& out, const ReportHeading& heading,
                       const ReportSummary& summary, HtmlLayout layout)
    : out_(out), layout_(layout) {
    // The summary must already hold the whole listing, because its totals and index are written
    // here before any row.
    WriteHeading(out, heading);
    out.Write("<p class=\"totals\">" + Totals(summary) + "</p>\n");
    WriteIndex(out, summary);
    out.Write(layout == HtmlLayout::Composite
                  ? "<table class=\"listing\">\n<thead><tr><th>Old</th><th>New</th>"
                    "<th class=\"t\"></th></tr></thead>\n<tbody>\n"
                  : "<table class=\"listing two\">\n<thead><tr><th>Old</th><th class=\"t\"></th>"
                    "<th>New</th><th class=\"t\"></th></tr></thead>\n<tbody>\n");
}

void HtmlOutput::Store(const ListingRecord& record, const LineMarks& marks) {
    const bool common = record.Kind == ListingKind::Common;
    if (!common && !inDifference_) ++differences_;
    // The anchor stays due until a row is actually written, so when a difference's first records
    // write no row, it lands on the first row that is written.
    anchorDue_ = anchorDue_ || (!common && !inDifference_);
    inDifference_ = !common;
    // Deleted lines still waiting are written before the common row that ends their difference.
    if (common) FlushPending();
    // A common record with no numbers is the short listing's mark for the common lines it leaves
    // out.
    if (common && !Numbered(record)) {
        WriteGapRow();
    } else if (layout_ == HtmlLayout::Composite) {
        // In the composite layout, unnumbered records of a difference are padding and write
        // nothing.
        if (Numbered(record)) WriteCompositeRow(record, marks.Changed);
    } else if (common) {
        WritePair(&record, &record);
    } else if (record.Kind == ListingKind::OldOnly) {
        // Side by side, a deleted line is kept as an owned copy with its marks, to be written
        // beside a later added line, or alone at the next common record or at Finish.
        CopyRecord(record, pending_.emplace_back().Record);
        pending_.back().Changed = marks.Changed;
    } else if (pending_.empty()) {
        // Added lines take the waiting deleted lines oldest first: for deleted 4, 5 and added 4,
        // the rows are 4 beside 4, then 5 beside an empty New side.
        WritePair(nullptr, &record, {}, marks.Changed);
    } else {
        const ListingRecord oldSide = ViewOf(pending_.front().Record);
        WritePair(&oldSide, &record, pending_.front().Changed, marks.Changed);
        pending_.pop_front();
    }
}

void HtmlOutput::Finish() {
    // Deleted lines at the end of the listing have no common record after them to flush them.
    FlushPending();
    out_.Write("</tbody>\n</table>\n</body>\n</html>\n");
}

bool HtmlOutput::Numbered(const ListingRecord& record) {
    return record.OldNumber != NoLineNumber || record.NewNumber != NoLineNumber;
}

// Deleted lines that no added line was paired with stand beside an empty New side.
void HtmlOutput::FlushPending() {
    for (const PendingLine& line : pending_) {
        const ListingRecord oldSide = ViewOf(line.Record);
        WritePair(&oldSide, nullptr, line.Changed);
    }
    pending_.clear();
}

// The row that stands for the common lines a short listing leaves out.
void HtmlOutput::WriteGapRow() {
    const std::string dots = "<td class=\"n\">\xE2\x8B\xAE</td>";
    const std::string text = "<td class=\"t\"></td>";
    out_.Write("<tr class=\"gap\">" +
               (layout_ == HtmlLayout::Composite ? dots + dots + text : dots + text + dots + text) +
               "</tr>\n");
}

// Starts a row, with the anchor of the difference it begins, if any.
void HtmlOutput::OpenRow(std::string_view classes) {
    out_.Write("<tr");
    if (anchorDue_) out_.Write(" id=\"d" + std::to_string(differences_) + "\"");
    anchorDue_ = false;
    if (!classes.empty()) out_.Write(" class=\"" + std::string(classes) + "\"");
    out_.Put('>');
}

void HtmlOutput::WriteCompositeRow(const ListingRecord& record, const Changes& changed) {
    static const std::string_view Classes[] = {"", "o", "a"};
    // Indexed by the kind's value, so it relies on common, deleted and added being 0, 1 and 2; the
    // classes match the style's td.o and td.a.
    const std::string_view kind = Classes[static_cast<int>(record.Kind)];
    OpenRow(kind);
    out_.Write("<td class=\"n\">" + Number(record.OldNumber) + "</td><td class=\"n\">" +
               Number(record.NewNumber) + "</td>");
    WriteTextCell(kind, record.NewText(), changed);
    out_.Write("</tr>\n");
}

// One row of two columns: the Old side's record (a common pair or a deleted line) and the
// New side's (the same pair or an added line); either may be missing or a padding row.
void HtmlOutput::WritePair(const ListingRecord* oldSide, const ListingRecord* newSide,
                           const Changes& oldChanged, const Changes& newChanged) {
    const bool deleted =
        oldSide != nullptr && oldSide->Kind == ListingKind::OldOnly && Numbered(*oldSide);
    const bool added =
        newSide != nullptr && newSide->Kind == ListingKind::NewOnly && Numbered(*newSide);
    const bool common = oldSide != nullptr && oldSide->Kind == ListingKind::Common;
    // When neither side shows a numbered line, as with two padding records, no row is written and
    // a due anchor waits for the next row.
    if (!deleted && !added && !common) return;
    OpenRow(deleted && added ? "o a" : deleted ? "o" : added ? "a" : "");
    // A side with nothing to show gets 0, which counts as no number, so its number cell stays
    // empty.
    out_.Write("<td class=\"n\">" + Number(deleted || common ? oldSide->OldNumber : 0) + "</td>");
    if (deleted || common) {
        WriteTextCell(deleted ? "o" : "", oldSide->OldText(), oldChanged);
    } else {
        out_.Write("<td class=\"t\"></td>");
    }
    out_.Write("<td class=\"n\">" + Number(added || common ? newSide->NewNumber : 0) + "</td>");
    if (added || common) {
        WriteTextCell(added ? "a" : "", newSide->NewText(), newChanged);
    } else {
        out_.Write("<td class=\"t\"></td>");
    }
    out_.Write("</tr>\n");
}

// The cell of one line's text (kind: "o" deleted, "a" added, or empty), without the leading
// blank and the line end of the listing.
void HtmlOutput::WriteTextCell(std::string_view kind, std::string_view text,
                               const Changes& changed) {
    out_.Write(kind.empty() ? "<td class=\"t\">" : "<td class=\"t " + std::string(kind) + "\">");
    // The changed characters are counted in the record's text, from its leading blank.
    std::int64_t first = 0;
    // The changed spans count the record's leading blank as character 0, so once it is dropped the
    // first shown character is 1: for " abc\n" the cell shows abc, and a span {1, 2} marks the a.
    if (text.starts_with(' ')) {
        text.remove_prefix(1);
        first = 1;
    }
    if (text.ends_with('\n')) text.remove_suffix(1);
    WriteMarkedText(out_, text, changed, first);
    out_.Write("</td>");
}

void WriteHtmlText(OutputStream& stream, std::string_view text) {
    // With no spans nothing is marked, so the start of the count does not matter.
    WriteMarkedText(stream, text, {}, 0);
}

}  // namespace zw
