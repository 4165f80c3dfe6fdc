#pragma once
// Walks the lines of a department block one after another. The text ahead is looked at in runs
// of 64-byte blocks, each block once, with the widest vector instructions the processor has:
// where lines end, where a CR LF pair stands and which bytes are blank, as bit masks, and the
// line ends are listed in order. Lines are then taken off that list, so that reaching the next
// line does not wait on the work done with this one, and a short line's non-blank bytes come
// from the masks of blanks without looking at the line again.
#include "analysis/TextLines.h"

#include <cstddef>
#include <cstdint>

namespace vinta {

class TLineCursor {
public:
    // One line: where it starts and ends (the last byte of its break, so that the CR of a CR LF
    // pair, a blank, stays in the line; or the end of the text) and where the next line starts
    // (the size where there is none); for a line of fewer than 64 bytes, bit i of nonBlank is
    // set where byte start + i lies above 0x20.
    struct TLine {
        std::size_t start = 0;
        std::size_t end = 0;
        std::size_t next = 0;
        bool isShort = false;
        std::uint64_t nonBlank = 0;
    };

    // Stands on the line that starts at lineStart, a line start below the text's size.
    TLineCursor(const TTextLines& lines, std::size_t lineStart);

    // The line the cursor stands on; the cursor moves on to the next. Only while Position() is
    // below the text's size.
    TLine Take()
    {
        TLine line;
        line.start = start_;
        if (next_ == count_ && !Advance()) [[unlikely]] {
            line.end = line.next = size_;
        } else {
            // The line's last byte is its break's; the CR of a CR LF pair, a blank, stays in it.
            line.end = base_ + ends_[next_++];
            line.next = line.end + 1;
        }
        start_ = line.next;
        const std::size_t length = line.end - line.start;
        // Past the blocks looked at where the line starts before them.
        const std::size_t offset = line.start - base_;
        line.isShort = length < 64 && offset < kBlocks * 64;
        if (line.isShort) {
            const std::size_t at = offset / 64;
            const auto rel = static_cast<unsigned>(offset % 64);
            // The 64 bits from rel on of the two blocks' masks, in one double shift.
            __extension__ using TPair = unsigned __int128;
            const TPair pair = static_cast<TPair>(looked_[at + 1].blanks) << 64 | looked_[at].blanks;
            const auto blanks = static_cast<std::uint64_t>(pair >> rel);
            line.nonBlank = ~blanks & ((std::uint64_t{1} << length) - 1);
        }
        return line;
    }

    std::size_t Position() const { return start_; }

    // What is found in a block of 64 bytes: bit i set where byte i is a CR, an LF, a blank.
    struct TBlock {
        std::uint64_t cr = 0;
        std::uint64_t lf = 0;
        std::uint64_t blanks = ~std::uint64_t{0};
    };

private:
    // Blocks looked at in one run: few at first, as a short report needs no more, doubling up
    // to 2 KB of text as the report goes on.
    static constexpr std::size_t kBlocks = 32;
    static constexpr std::size_t kFirstBlocks = 4;

    // Looks further for the end of the line at start_, from the line's own block where the
    // blocks looked at then reach further than before, so that its blanks stay at hand; false
    // where the text ends before any line end.
    bool Advance();
    // Looks at `count` blocks from `block` on and lists their line ends at or after `from`;
    // bytes outside the text count as blanks that end no line.
    void Refill(std::size_t block, std::size_t count, std::size_t from);

    const char* text_;
    std::size_t size_;
    std::size_t start_;   // the line the cursor stands on
    std::size_t first_ = 0; // the first block looked at
    std::size_t base_ = 0;  // where it starts
    std::size_t blocks_ = 0; // how many
    // The blocks looked at and the one after them.
    TBlock looked_[kBlocks + 1];
    // The line ends of the blocks looked at, in order, as places within them; ends_[next_] is the
    // end of the line at start_.
    std::uint16_t ends_[kBlocks * 64 + 8];
    std::size_t count_ = 0;
    std::size_t next_ = 0;
};

} // namespace vinta
