/*
 * Turns the program's command line into the argument list a window start compares or hands to a
 * running copy, and reads such a list back into a file pair. StartArguments parses the options,
 * prepares both files through spooled, which may copy an input, and writes a label and an absolute
 * path for each side. RequestedFiles turns the list back into file-system bytes and parses it with
 * the same ParseCliOptions.
 */
#include "app/start_arguments.h"

#include <QDir>
#include <QFile>

#include "app/cli/cli_options.h"
#include "app/cli/spooled_input.h"

namespace zw {
namespace {

// encodeName and decodeName convert between QString and file-system bytes, so a path survives the
// trip through the handed list.
std::string LocalText(const QString& text) { return QFile::encodeName(text).toStdString(); }

QString ArgumentText(const std::string& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

// The label of a side: the one given, else for a copy the input it was made of.
std::string LabelFor(const CliOptions& options, std::size_t side, const PreparedInput& input) {
    if (side < options.Labels.size()) return options.Labels[side];
    if (!input.Copied) return {};
    const std::string& name = options.Files[side];
    return name == "-" ? "standard input" : name;
}

}  // namespace

std::string StartArguments(const std::vector<std::string>& args, SpooledInputs& spooled,
                           QStringList& handed) {
    CliOptions options;
    if (std::string error = ParseCliOptions(args, options); !error.empty()) return error;
    handed.clear();
    if (options.Files.empty()) return {};
    QStringList labels;
    QStringList files;
    // Indexes Files[0] and Files[1], so a non-empty Files must hold two names here.
    for (std::size_t side = 0; side < 2; ++side) {
        const PreparedInput input = spooled.Prepare(options.Files[side]);
        if (!input.Error.empty()) return options.Files[side] + ": " + input.Error;
        // Each side gets a --label, empty when none applies, so the list always starts with two
        // labels.
        labels << QStringLiteral("--label=") + ArgumentText(LabelFor(options, side, input));
        files << QDir::current().absoluteFilePath(ArgumentText(input.Path));
    }
    handed = labels + QStringList{QStringLiteral("--")} + files;
    return {};
}

std::optional<FilePair> RequestedFiles(const QStringList& arguments) {
    std::vector<std::string> args;
    for (const QString& argument : arguments) args.push_back(LocalText(argument));
    CliOptions options;
    if (!ParseCliOptions(args, options).empty() || options.Files.size() != 2) return std::nullopt;
    // Plain OLD NEW gives no labels; resizing to two makes them empty, so the titles show the
    // names.
    options.Labels.resize(2);
    return FilePair{options.Files[0], options.Files[1], options.Labels[0], options.Labels[1]};
}

}  // namespace zw
