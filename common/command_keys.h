#pragma once

#include <string_view>

#include "common/command_ids.h"

namespace zw {

// The key of each command that has one, in QKeySequence's portable text. The frame binds it,
// the menus show it beside the command and the toolbar's tooltips name it, so all three
// always agree.
struct CommandKey {
    int Id;
    std::string_view Keys;
};

// Shift turns a difference key into its match counterpart; Ctrl+Shift with Home and End
// leaves Home, End and their Ctrl forms to scrolling.
inline constexpr CommandKey CommandKeys[] = {
    {CM_NEXTDIFF, "Ctrl+N"},
    {CM_PREVDIFF, "Ctrl+P"},
    {CM_FIRSTDIFF, "Ctrl+Shift+Home"},
    {CM_LASTDIFF, "Ctrl+Shift+End"},
    {CM_NEXTMATCH, "Ctrl+Shift+N"},
    {CM_PREVMATCH, "Ctrl+Shift+P"},
    {CM_HELPCONTENTS, "F1"},
    {CM_COPY, "Ctrl+C"},
    {CM_COPYNUMBERED, "Ctrl+Shift+C"},
    {CM_SELECTALL, "Ctrl+A"},
    {CM_RELOAD, "F5"},
    {CM_GOTOLINE, "Ctrl+G"},
    {CM_FIND, "Ctrl+F"},
    {CM_FINDNEXT, "F3"},
    {CM_FINDPREV, "Shift+F3"},
};

// The key of command id, or an empty text when it has none.
constexpr std::string_view KeyOf(int id) {
    for (const CommandKey& key : CommandKeys) {
        if (key.Id == id) return key.Keys;
    }
    return {};
}

}  // namespace zw
