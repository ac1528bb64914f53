#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "app/cli/listing_export.h"
#include "app/frame_window.h"
#include "common/session_state.h"
#include "engine/settings.h"
#include "matchwin/listing_rows.h"

namespace zw {

class CommandDialogs;
struct MatchSession;
struct PrintJob;

// The commands that pass a comparison on: Save Listing As (an HTML report, a unified diff or
// the text of --print), Print and Print Preview of the active window's listing. Binds them
// into the frame's command table.
class TShareCommands : public QObject {
    Q_OBJECT
public:
    TShareCommands(TMatchFrameWindow& frame, Settings& settings, SessionState& state,
                   MatchSession& session, CommandDialogs& dialogs);
    ~TShareCommands() override;

    void SaveListingAs();
    void Print();
    void PrintPreview();

    // Saves the listing shown to path in the format; on failure tells the user and returns
    // false.
    bool SaveListing(const QString& path, ExportFormat format);
    // The side the active match window shows; Composite when none is active.
    MatchSide ActiveSide() const;

private:
    ExportedFile Exported(bool old) const;
    PrintJob Job() const;

    TMatchFrameWindow& Frame;
    QPointer<TMatchFrameWindow> FrameAlive;
    Settings& Options;
    SessionState& State;
    MatchSession& Session;
    CommandDialogs& Dialogs;
};

}  // namespace zw
