// TMatchWindow: selecting whole rows with the mouse and Select All, and copying them.

#include <QClipboard>
#include <QGuiApplication>

#include "common/command_ids.h"
#include "matchwin/match_window.h"

namespace zw {

bool TMatchWindow::HandleSelectionCommand(int id) {
    if (id != CM_SELECTALL && id != CM_COPY && id != CM_COPYNUMBERED) return false;
    if (!Context.State.MatchShown() || !Context.State.ListingDone) return true;
    if (!Rows.BuiltFor(Context.MatchListing)) BuildRowIndexes();
    if (id == CM_SELECTALL) {
        RowSelection all;
        all.SelectAll(Rows.Count());
        Select(all);
    } else {
        CopySelection(id == CM_COPY ? RowTextForm::Plain : RowTextForm::Numbered);
    }
    return true;
}

// The listing row at viewport height y, kept within the listing's rows; -1 when it has none.
Row TMatchWindow::RowAt(int y) const {
    const Row offset = y < 0 ? -1 - (-1 - y) / Geometry.YUnit : y / Geometry.YUnit;
    return std::clamp<Row>(Geometry.YPos + offset, 0, Rows.Count() - 1);
}

// A click selects its row; with extend (Shift, or the button held while the pointer moves)
// the selection runs from its anchor to that row.
void TMatchWindow::SelectAt(int y, bool extend) {
    if (!Context.State.MatchShown() || !Context.State.ListingDone) return;
    if (!Rows.BuiltFor(Context.MatchListing)) BuildRowIndexes();
    if (Rows.Count() == 0) return;
    RowSelection selection = Selected;
    if (extend) {
        selection.ExtendTo(RowAt(y));
    } else {
        selection.Start(RowAt(y));
    }
    Select(selection);
}

void TMatchWindow::Select(const RowSelection& selection) {
    ReceiveSelection(selection);
    for (TMatchWindow* other : Followers()) other->ReceiveSelection(selection);
}

void TMatchWindow::ReceiveSelection(const RowSelection& selection) {
    if (selection == Selected) return;
    Selected = selection;
    viewport()->update();
}

void TMatchWindow::CopySelection(RowTextForm form) const {
    if (Selected.Empty()) return;
    const std::string text = RowsText(Context.MatchListing, Rows, Side, Selected.First(),
                                      Selected.Last(), form, Context.Options);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

}  // namespace zw
