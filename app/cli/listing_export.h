#pragma once

#include <string>

#include "engine/listing.h"
#include "engine/settings.h"

namespace zw {

// The forms a listing kept by the windows can be saved in, each as the command line writes it.
enum class ExportFormat {
    Html,     // as --html
    Unified,  // as --unified, with three lines of context
    Text,     // as --print without colours
};

// One file of a saved comparison.
struct ExportedFile {
    std::string Name;  // as the windows show it: its label, or its path
    std::string Path;  // where its bytes are read from (for a unified diff)
    bool Labelled = false;
};

// What is saved, and where.
struct ExportRequest {
    const Listing& Source;
    const Settings& Options;
    ExportFormat Format = ExportFormat::Html;
    ExportedFile Old;
    ExportedFile New;
    std::string Target;  // the file written
};

// Writes the listing to the target file in the format asked for. Returns an empty text, or
// what went wrong ("name: problem").
std::string ExportListing(const ExportRequest& request);

}  // namespace zw
