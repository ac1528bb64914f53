/*
 * Saves a listing kept by the windows to a file by replaying its records into the sink of the
 * chosen format. HTML replays the listing twice: first into a ReportSummary for the totals and
 * index, then through a BlockMarker that finds changed characters, into HtmlOutput. Failures to
 * open, write or close come back as "target: message", and the first one found is kept.
 */
#include "app/cli/listing_export.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/cli/html_output.h"
#include "app/cli/output_stream.h"
#include "app/cli/print_output.h"
#include "app/cli/unified_output.h"
#include "engine/block_marker.h"

namespace zw {
namespace {

constexpr std::int64_t UnifiedContext = 3;

void Replay(const Listing& listing, ListingSink& sink) {
    sink.StartListing(listing.LargestLineNumber);
    ListingLine line;  // reused, so its text keeps its room
    for (std::size_t i = 0; i < listing.Size(); ++i) {
        CopyRecord(listing.Line(i), line);
        sink.Store(line);
    }
    sink.EndListing();
}

void WriteHtml(const ExportRequest& request, OutputStream& out) {
    ReportSummary summary;
    Replay(request.Source, summary);
    const ReportHeading heading{request.Old.Name, request.New.Name, ReportDateNow(),
                                OptionsInWords(request.Options)};
    HtmlOutput html(
        out, heading, summary,
        request.Options.Composite != 0 ? HtmlLayout::Composite : HtmlLayout::SideBySide);
    BlockMarker marked(html, true);
    Replay(request.Source, marked);
    html.Finish();
}

UnifiedFile Unified(const ExportedFile& file) {
    // A labelled file's header shows its label as it is; otherwise DiffHeaderText builds the
    // header from its name and path.
    return {file.Name, file.Path, file.Labelled ? file.Name : DiffHeaderText(file.Name, file.Path)};
}

std::string WriteUnified(const ExportRequest& request, OutputStream& out) {
    UnifiedOutput unified(out, UnifiedContext);
    // A problem reported by Start ends the export before any record is replayed.
    if (std::string problem = unified.Start(Unified(request.Old), Unified(request.New));
        !problem.empty()) {
        return problem;
    }
    Replay(request.Source, unified);
    return unified.Finish();
}

void WriteText(const ExportRequest& request, OutputStream& out) {
    // The header naming both files is written only when either of them has a label.
    if (request.Old.Labelled || request.New.Labelled) {
        WritePrintHeader(out, request.Old.Name, request.New.Name);
    }
    TerminalDevice device(out, false, false);
    PrintOutput print(request.Options, device);
    // Plain text shows no changed characters, so they are not looked for.
    BlockMarker marked(print, false);
    Replay(request.Source, marked);
}

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::string ExportListing(const ExportRequest& request) {
    std::unique_ptr<std::FILE, CloseFile> file(std::fopen(request.Target.c_str(), "wb"));
    if (!file) return request.Target + ": " + std::strerror(errno);
    std::string problem;
    {
        OutputStream out(file.get());
        switch (request.Format) {
            case ExportFormat::Html:
                WriteHtml(request, out);
                break;
            case ExportFormat::Unified:
                problem = WriteUnified(request, out);
                break;
            case ExportFormat::Text:
                WriteText(request, out);
                break;
        }
        // A problem the format reported is kept over a later write error.
        if (!out.Flush() && problem.empty()) {
            problem = request.Target + ": " + std::strerror(out.Error());
        }
    }
    // release hands the file over, so CloseFile does not close it a second time; fclose can still
    // fail while writing out the C library's own buffer.
    if (std::fclose(file.release()) != 0 && problem.empty()) {
        problem = request.Target + ": " + std::strerror(errno);
    }
    return problem;
}

}  // namespace zw
