#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/change_spans.h"

namespace zw {

struct PenPosition {
    std::int64_t X = 0;
    std::int64_t Y = 0;
    bool operator==(const PenPosition&) const = default;
};

enum class ListingFont { Normal, Deleted, Added };

struct TextColor {
    std::uint8_t Red = 0, Green = 0, Blue = 0;
    bool operator==(const TextColor&) const = default;
};

inline constexpr TextColor Black{0, 0, 0};
inline constexpr TextColor DeletedRed{128, 0, 0};
inline constexpr TextColor AddedGreen{0, 128, 0};
// The light backgrounds of the changed characters of a deleted and an added line.
inline constexpr TextColor DeletedHighlight{255, 196, 196};
inline constexpr TextColor AddedHighlight{190, 238, 190};

// What is drawn with a listed text besides its characters.
struct TextMarks {
    std::span<const CharSpan> Changed;  // characters drawn on the Background, in the text
    TextColor Background;
    bool Marker = false;  // the text's first cell (its leading blank) shows the marker
};

// Where listing lines are measured and drawn. Text output starts at the pen and leaves
// the pen after the text, so a row is drawn piece by piece.
class ListingDevice {
public:
    virtual ~ListingDevice() = default;
    virtual PenPosition Pen() const = 0;
    virtual void MoveTo(PenPosition pen) = 0;
    virtual void SelectFont(ListingFont font) = 0;
    virtual void SetTextColor(TextColor color) = 0;
    virtual void DrawText(std::string_view text) = 0;
    // Marks for the text that the next DrawText puts at the pen; a device that cannot show
    // them leaves them out.
    virtual void MarkText([[maybe_unused]] const TextMarks& marks) {}
    // The height of the text " " in the font selected now: the distance between rows.
    virtual std::int64_t BlankHeight() const = 0;
};

// A device that only measures: every font has the same fixed cell size. The match pass
// lays out with it, and the command line and the tests use it.
class MeasuringDevice final : public ListingDevice {
public:
    explicit MeasuringDevice(std::int64_t rowHeight, std::int64_t charWidth = 8)
        : rowHeight_(rowHeight), charWidth_(charWidth) {}

    PenPosition Pen() const override { return pen_; }
    void MoveTo(PenPosition pen) override { pen_ = pen; }
    void SelectFont(ListingFont font) override { font_ = font; }
    void SetTextColor(TextColor color) override { color_ = color; }
    void DrawText(std::string_view text) override {
        pen_.X += charWidth_ * static_cast<std::int64_t>(text.size());
    }
    std::int64_t BlankHeight() const override { return rowHeight_; }

    ListingFont Font() const { return font_; }
    TextColor Color() const { return color_; }

private:
    std::int64_t rowHeight_;
    std::int64_t charWidth_;
    PenPosition pen_;
    ListingFont font_ = ListingFont::Normal;
    TextColor color_ = Black;
};

}  // namespace zw
