/*
 * Walks the bytes once: a control byte, or one where Utf8SequenceLength gives 0, becomes \xNN and
 * the walk steps one byte on; otherwise the whole sequence is copied, so tab shows as \x09.
 */
#include "dialogs/display_name.h"

#include "engine/utf8.h"

namespace zw {

QString DisplayName(const std::string& bytes) {
    QString shown;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const unsigned char c = static_cast<unsigned char>(bytes[at]);
        const std::size_t length = Utf8SequenceLength(bytes, at);
        if (length == 0 || c < 0x20 || c == 0x7F) {
            shown += QStringLiteral("\\x") +
                     QString::number(c, 16).rightJustified(2, QLatin1Char('0')).toUpper();
            ++at;
        } else {
            shown += QString::fromUtf8(bytes.data() + at, static_cast<qsizetype>(length));
            at += length;
        }
    }
    return shown;
}

}  // namespace zw
