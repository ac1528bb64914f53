#pragma once

#include <cstddef>
#include <string_view>

namespace zw {

// The compared files are raw bytes; the screen, the file dialog and the JSON records all treat
// a well-formed UTF-8 sequence as one character, and decide which sequences are well-formed
// here, by Unicode's Table 3-7: no overlong forms, no surrogates, nothing above U+10FFFF.
// A sequence cut short by the end of the bytes is not well-formed.

// One character of a byte string.
struct Utf8Character {
    char32_t Code = 0;       // the code point; 0 when Length is 0
    std::size_t Length = 0;  // bytes of the sequence (1 to 4); 0 when the byte at the
                             // position starts no well-formed sequence, or there is none
};

// The character whose sequence starts at bytes[at].
Utf8Character DecodeUtf8(std::string_view bytes, std::size_t at);

// The length of the well-formed sequence at bytes[at] (1 for ASCII), or 0 when that byte
// starts none.
std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t at);

}  // namespace zw
