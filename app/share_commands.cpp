/*
 * Binds Save Listing As, Print and Print Preview into the frame's command table and carries them
 * out on the current MatchSession. Saving asks for a path and a format, refuses a unified diff
 * when either compared file changed after its keys were computed, and passes an ExportRequest to
 * ExportListing. Printing builds a PrintJob from the listing, the active window's side, the file
 * names, the options and the session state. It hands that job to PrintListing, either directly or
 * through the preview dialog. The destructor unbinds the commands if the frame still exists.
 */
#include "app/share_commands.h"

#include <QFile>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "app/command_dialogs.h"
#include "app/frame_window.h"
#include "app/listing_print.h"
#include "app/match_session.h"
#include "common/command_ids.h"
#include "matchwin/match_window.h"

namespace zw {
namespace {

// These are the commands bound in the constructor; the destructor rebinds each one to an empty
// action.
constexpr int ShareCommandIds[] = {CM_SAVELISTING, CM_PRINT, CM_PRINTPREVIEW};

// The save dialog's choices, in the order shown.
const struct {
    const char* Filter;
    ExportFormat Format;
} SaveFormats[] = {
    {"HTML report (*.html *.htm)", ExportFormat::Html},
    {"Unified diff (*.diff *.patch)", ExportFormat::Unified},
    {"Plain text (*.txt)", ExportFormat::Text},
};

// Whether the file at path is still the one whose keys were computed: a unified diff copies
// its lines from there.
bool StillAsCompared(const std::string& path, const FileIdentity& keyed) {
    return IdentityAt(path) == keyed;
}

}  // namespace

// FrameAlive is a QPointer, so it becomes null once the frame object is destroyed.
TShareCommands::TShareCommands(TMatchFrameWindow& frame, Settings& settings, SessionState& state,
                               MatchSession& session, CommandDialogs& dialogs)
    : Frame(frame),
      FrameAlive(&frame),
      Options(settings),
      State(state),
      Session(session),
      Dialogs(dialogs) {
    // These lambdas capture this, so they must be replaced before this object is destroyed.
    Frame.Commands().Bind(CM_SAVELISTING, [this] { SaveListingAs(); });
    Frame.Commands().Bind(CM_PRINT, [this] { Print(); });
    Frame.Commands().Bind(CM_PRINTPREVIEW, [this] { PrintPreview(); });
}

TShareCommands::~TShareCommands() {
    // Once the frame has been destroyed, FrameAlive is null and Frame must not be touched.
    if (!FrameAlive) return;
    for (int id : ShareCommandIds) Frame.Commands().Bind(id, [] {});
}

void TShareCommands::SaveListingAs() {
    QStringList filters;
    for (const auto& format : SaveFormats) filters << QString::fromLatin1(format.Filter);
    QString chosenFilter = filters.front();
    const QString path =
        QFileDialog::getSaveFileName(&Frame, tr("Save Listing As"), QString(),
                                     filters.join(QStringLiteral(";;")), &chosenFilter);
    if (path.isEmpty()) return;
    // indexOf gives -1 for a filter text not in the list; clamping it to 0 makes HTML the format
    // then.
    SaveListing(path, SaveFormats[std::max<qsizetype>(0, filters.indexOf(chosenFilter))].Format);
}

bool TShareCommands::SaveListing(const QString& path, ExportFormat format) {
    // A unified diff copies lines from the files themselves, so both must still match the
    // identities their keys were computed from.
    if (format == ExportFormat::Unified &&
        (!StillAsCompared(Session.OldPath, Session.MatchEngine.OldTable.KeyedIdentity) ||
         !StillAsCompared(Session.NewPath, Session.MatchEngine.NewTable.KeyedIdentity))) {
        Dialogs.Tell(
            tr("A file changed since it was compared; run Match Files again before "
               "saving a unified diff."));
        return false;
    }
    const ExportRequest request{
        Session.MatchListing, Options,         format,
        Exported(true),       Exported(false), QFile::encodeName(path).toStdString()};
    const std::string problem = ExportListing(request);
    if (problem.empty()) return true;
    Dialogs.Tell(tr("The listing could not be saved: %1").arg(QFile::decodeName(problem.c_str())));
    return false;
}

MatchSide TShareCommands::ActiveSide() const {
    const QMdiSubWindow* active = Frame.MdiClient()->activeSubWindow();
    const auto* window =
        active != nullptr ? qobject_cast<TMatchWindow*>(active->widget()) : nullptr;
    // The side comes only from a TMatchWindow in the active subwindow; any other widget, or no
    // active subwindow, gives Composite.
    return window != nullptr ? window->Side : MatchSide::Composite;
}

void TShareCommands::Print() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, &Frame);
    if (dialog.exec() != QDialog::Accepted) return;
    PrintListing(printer, Job());
}

void TShareCommands::PrintPreview() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, &Frame);
    const PrintJob job = Job();
    // job is captured by reference and lives until exec returns; each paintRequested signal prints
    // the same job again.
    connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
            [&job](QPrinter* target) { PrintListing(*target, job); });
    preview.exec();
}

ExportedFile TShareCommands::Exported(bool old) const {
    const std::string& label = old ? Session.OldLabel : Session.NewLabel;
    const std::string& path = old ? Session.OldPath : Session.NewPath;
    // A file with a label is shown by its label, otherwise by its path; the last member records
    // whether a label was given.
    return {label.empty() ? path : label, path, !label.empty()};
}

PrintJob TShareCommands::Job() const {
    const ExportedFile oldFile = Exported(true);
    const ExportedFile newFile = Exported(false);
    return {Session.MatchListing,
            ActiveSide(),
            QFile::decodeName(oldFile.Name.c_str()),
            QFile::decodeName(newFile.Name.c_str()),
            Options,
            State};
}

}  // namespace zw
