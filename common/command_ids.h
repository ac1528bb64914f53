/*
 * Gives every command an integer id of its own; the values must stay pairwise distinct, because
 * KeyOf in the key table returns the keys of the first entry whose id matches.
 */
#pragma once

namespace zw {

// Command identifiers. Menu items, accelerators and toolbar buttons all issue these, and the
// frame's command table dispatches on them.
inline constexpr int CM_ABOUT = 103;
inline constexpr int CM_CLOSEBOTH = 201;
inline constexpr int CM_OPENOLD = 202;
inline constexpr int CM_OPENNEW = 203;
inline constexpr int CM_MATCHFILES = 205;
inline constexpr int CM_HELPCONTENTS = 206;
inline constexpr int CM_NEXTDIFF = 207;
inline constexpr int CM_NEXTMATCH = 208;
inline constexpr int CM_PREVDIFF = 209;
inline constexpr int CM_PREVMATCH = 210;
inline constexpr int CM_TILEHORIZONTAL = 211;
inline constexpr int CM_CONFIGURE = 212;
inline constexpr int CM_FIRSTDIFF = 213;
inline constexpr int CM_LASTDIFF = 214;
inline constexpr int CM_COPY = 215;
inline constexpr int CM_COPYNUMBERED = 216;
inline constexpr int CM_SELECTALL = 217;
inline constexpr int CM_RELOAD = 218;
inline constexpr int CM_GOTOLINE = 219;
inline constexpr int CM_FIND = 220;
inline constexpr int CM_FINDNEXT = 221;
inline constexpr int CM_FINDPREV = 222;
inline constexpr int CM_CLEARRECENT = 223;
inline constexpr int CM_SAVELISTING = 230;
inline constexpr int CM_PRINT = 231;
inline constexpr int CM_PRINTPREVIEW = 232;
// The window-arrangement commands and Exit take a separate block from 24335 to 24340, far above
// the 2xx ids of the file, navigation, copy, search and print commands.
inline constexpr int CM_ARRANGEICONS = 24335;
inline constexpr int CM_TILECHILDREN = 24336;
inline constexpr int CM_CASCADECHILDREN = 24337;
inline constexpr int CM_CLOSECHILDREN = 24338;
inline constexpr int CM_EXIT = 24340;

}  // namespace zw
