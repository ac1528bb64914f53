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
    "tr.o td.t{color:#800000;text-decoration:line-through}"
    "tr.a td.t{color:#008000}"
    "tr.gap td{color:#888}"
    ".x{color:#555;border:1px solid #aaa;font-size:.8em}"
    "@media print{body{margin:0}thead{display:table-header-group}"
    "tr{break-inside:avoid}ol.index{columns:4}"
    "tr.a td.t{text-decoration:underline;font-weight:bold}"
    "*{print-color-adjust:exact;-webkit-print-color-adjust:exact}}";

// The mark shown for a control byte: its Control Pictures symbol (U+2400 on), or for DEL U+2421.
std::string ControlPicture(unsigned char c) {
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
    if (summary.Differences.empty()) return;
    out.Write("<ol class=\"index\">\n");
    for (std::size_t i = 0; i < summary.Differences.size(); ++i) {
        const ReportSummary::Difference& d = summary.Differences[i];
        std::string where;
        if (d.Old != NoLineNumber) where = "Old " + std::to_string(d.Old);
        if (d.New != NoLineNumber) where += (where.empty() ? "New " : ", New ") + Number(d.New);
        out.Write("<li><a href=\"#d" + std::to_string(i + 1) + "\">" + where + "</a></li>\n");
    }
    out.Write("</ol>\n");
}

std::string Totals(const ReportSummary& summary) {
    if (summary.Differences.empty()) return "The files are identical.";
    const auto count = [](std::int64_t n, const char* what) {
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
        if (!inDifference_) Differences.emplace_back();
        Difference& difference = Differences.back();
        if (difference.Old == NoLineNumber) difference.Old = record.OldNumber;
        if (difference.New == NoLineNumber) difference.New = record.NewNumber;
    }
    inDifference_ = !common;
    if (record.Kind == ListingKind::OldOnly && record.OldNumber != NoLineNumber) ++Deleted;
    if (record.Kind == ListingKind::NewOnly && record.NewNumber != NoLineNumber) ++Added;
}

HtmlOutput::HtmlOutput(OutputStream& out, const ReportHeading& heading,
                       const ReportSummary& summary)
    : out_(out) {
    WriteHeading(out, heading);
    out.Write("<p class=\"totals\">" + Totals(summary) + "</p>\n");
    WriteIndex(out, summary);
    out.Write(
        "<table class=\"listing\">\n<thead><tr><th>Old</th><th>New</th><th class=\"t\"></th>"
        "</tr></thead>\n<tbody>\n");
}

void HtmlOutput::Store(const ListingLine& record) {
    const bool numbered = record.OldNumber != NoLineNumber || record.NewNumber != NoLineNumber;
    const bool common = record.Kind == ListingKind::Common;
    if (!common && !inDifference_) ++differences_;
    anchorDue_ = anchorDue_ || (!common && !inDifference_);
    inDifference_ = !common;
    if (!common && !numbered) return;  // a padding row only aligns two windows
    if (!numbered) {
        out_.Write(
            "<tr class=\"gap\"><td class=\"n\">\xE2\x8B\xAE</td><td class=\"n\">\xE2\x8B\xAE"
            "</td><td class=\"t\"></td></tr>\n");
        return;
    }
    if (anchorDue_) {
        out_.Write("<tr id=\"d" + std::to_string(differences_) + "\"");
        anchorDue_ = false;
    } else {
        out_.Write("<tr");
    }
    WriteRowStart(record);
    WriteLineText(record);
    out_.Write("</td></tr>\n");
}

void HtmlOutput::Finish() { out_.Write("</tbody>\n</table>\n</body>\n</html>\n"); }

void HtmlOutput::WriteRowStart(const ListingLine& record) {
    static const char* const Classes[] = {"", " class=\"o\"", " class=\"a\""};
    out_.Write(Classes[static_cast<int>(record.Kind)]);
    out_.Write("><td class=\"n\">" + Number(record.OldNumber) + "</td><td class=\"n\">" +
               Number(record.NewNumber) + "</td><td class=\"t\">");
}

// The line as the composite window shows it (of a pair that matched only under the options,
// the New line), without the leading blank and the line end.
void HtmlOutput::WriteLineText(const ListingLine& record) {
    std::string_view text = record.NewText();
    if (text.starts_with(' ')) text.remove_prefix(1);
    if (text.ends_with('\n')) text.remove_suffix(1);
    WriteHtmlText(out_, text);
}

void WriteHtmlText(OutputStream& stream, std::string_view text) {
    constexpr std::size_t Piece = std::size_t{1} << 16;
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (out.size() >= Piece) {
            stream.Write(out);
            out.clear();
        }
        i += AppendHtmlCharacter(out, text, i);
    }
    stream.Write(out);
}

}  // namespace zw
