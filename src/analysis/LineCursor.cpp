#include "analysis/LineCursor.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace vinta {
namespace {

using TRaw = TLineCursor::TBlock;

void ClassifyPlain(const char* p, std::size_t count, TRaw* out)
{
    for (std::size_t b = 0; b < count; ++b, p += 64) {
        std::uint64_t cr = 0, lf = 0, blanks = 0;
        for (int i = 0; i < 64; ++i) {
            const auto c = static_cast<unsigned char>(p[i]);
            cr |= std::uint64_t{c == '\r'} << i;
            lf |= std::uint64_t{c == '\n'} << i;
            blanks |= std::uint64_t{c <= 0x20} << i;
        }
        out[b] = {cr, lf, blanks};
    }
}

#if defined(__SSE2__)
void ClassifySse2(const char* p, std::size_t count, TRaw* out)
{
    for (std::size_t b = 0; b < count; ++b, p += 64) {
        std::uint64_t cr = 0, lf = 0, blanks = 0;
        for (int k = 0; k < 4; ++k) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
            const __m128i isCr = _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\r'));
            const __m128i isLf = _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\n'));
            // A byte is blank where taking 0x20 from it, stopping at 0, leaves 0.
            const __m128i isBlank = _mm_cmpeq_epi8(_mm_subs_epu8(chunk, _mm_set1_epi8(0x20)), _mm_setzero_si128());
            cr |= std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(isCr))} << (16 * k);
            lf |= std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(isLf))} << (16 * k);
            blanks |= std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(isBlank))} << (16 * k);
        }
        out[b] = {cr, lf, blanks};
    }
}
#endif

#if defined(__x86_64__)
[[gnu::target("avx2")]] void ClassifyAvx2(const char* p, std::size_t count, TRaw* out)
{
    for (std::size_t b = 0; b < count; ++b, p += 64) {
        std::uint64_t cr = 0, lf = 0, blanks = 0;
        for (int k = 0; k < 2; ++k) {
            const __m256i chunk = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * k));
            const __m256i isCr = _mm256_cmpeq_epi8(chunk, _mm256_set1_epi8('\r'));
            const __m256i isLf = _mm256_cmpeq_epi8(chunk, _mm256_set1_epi8('\n'));
            const __m256i isBlank =
                _mm256_cmpeq_epi8(_mm256_subs_epu8(chunk, _mm256_set1_epi8(0x20)), _mm256_setzero_si256());
            cr |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(isCr))} << (32 * k);
            lf |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(isLf))} << (32 * k);
            blanks |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(isBlank))} << (32 * k);
        }
        out[b] = {cr, lf, blanks};
    }
}

[[gnu::target("avx512f,avx512bw")]] void ClassifyAvx512(const char* p, std::size_t count, TRaw* out)
{
    for (std::size_t b = 0; b < count; ++b, p += 64) {
        const __m512i chunk = _mm512_loadu_si512(p);
        out[b] = {_mm512_cmpeq_epi8_mask(chunk, _mm512_set1_epi8('\r')),
                  _mm512_cmpeq_epi8_mask(chunk, _mm512_set1_epi8('\n')),
                  _mm512_cmple_epu8_mask(chunk, _mm512_set1_epi8(0x20))};
    }
}
#endif

using TClassify = void (*)(const char*, std::size_t, TRaw*);

TClassify ChooseClassify()
{
#if defined(__x86_64__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512bw"))
        return ClassifyAvx512;
    if (__builtin_cpu_supports("avx2"))
        return ClassifyAvx2;
#endif
#if defined(__SSE2__)
    return ClassifySse2;
#else
    return ClassifyPlain;
#endif
}

} // namespace

TLineCursor::TLineCursor(const TTextLines& lines, std::size_t lineStart)
    : text_(lines.Text().data()), size_(lines.Text().size()), start_(lineStart)
{
    Refill(lineStart / 64, kFirstBlocks, lineStart);
}

bool TLineCursor::Advance()
{
    for (;;) {
        // Every line end before the blocks not yet looked at has been taken.
        const std::size_t unseen = first_ + blocks_;
        if (unseen * 64 >= size_)
            return false;
        const std::size_t lineBlock = start_ / 64;
        const std::size_t count = std::min(2 * blocks_, kBlocks);
        Refill(unseen - lineBlock < count ? lineBlock : unseen, count, start_);
        if (count_ > 0)
            return true;
    }
}

#if defined(__x86_64__) && !defined(__clang__)
// Counting bits is one instruction on processors of the last decade, a call on the oldest.
[[gnu::target_clones("arch=x86-64-v3", "default")]]
#endif
void TLineCursor::Refill(std::size_t block, std::size_t blocks, std::size_t from)
{
    // The blocks kept and the one after them: a CR at the end of one block and an LF at the
    // start of the next make one line break.
    static const TClassify classify = ChooseClassify();
    TRaw* const raw = looked_;
    const std::size_t count = blocks + 1;
    const std::size_t start = block * 64;
    const std::size_t whole = start < size_ ? std::min((size_ - start) / 64, count) : 0;
    classify(text_ + start, whole, raw);
    if (whole < count) {
        // The last bytes of the text, short of a whole block, in a copy padded with zero bytes,
        // which are blanks and end no line; nothing past the text is read.
        alignas(64) char padded[64] = {};
        const std::size_t tail = start + whole * 64;
        if (tail < size_)
            std::memcpy(padded, text_ + tail, size_ - tail);
        ClassifyPlain(padded, 1, raw + whole);
        // Blocks past the text: blanks that end no line, whatever an earlier look left there.
        std::fill(raw + whole + 1, raw + count, TRaw{});
    }
    first_ = block;
    base_ = block * 64;
    blocks_ = blocks;
    count_ = next_ = 0;
    // Only line ends at or after `from` are listed; it lies before the first block's end.
    std::uint64_t keep = from <= start ? ~std::uint64_t{0} : ~((std::uint64_t{1} << (from - start)) - 1);
    for (std::size_t b = 0; b < blocks; ++b) {
        const TRaw& here = raw[b];
        const TRaw& after = raw[b + 1];
        // A break ends at an LF, and at a CR that no LF follows: a CR LF pair is one break.
        std::uint64_t ends = (here.lf | (here.cr & ~(here.lf >> 1 | after.lf << 63))) & keep;
        keep = ~std::uint64_t{0};
        // Two places written whether there are so many or not, so that a block with up to two
        // breaks, as most have, takes no branch; more take the loop.
        const auto n = static_cast<std::size_t>(__builtin_popcountll(ends));
        std::uint16_t* out = ends_ + count_;
        for (int k = 0; k < 2; ++k) {
            out[k] = static_cast<std::uint16_t>(b * 64 + static_cast<unsigned>(__builtin_ctzll(ends | std::uint64_t{1} << 63)));
            ends &= ends - 1;
        }
        for (std::size_t k = 2; k < n; ++k) {
            out[k] = static_cast<std::uint16_t>(b * 64 + static_cast<unsigned>(__builtin_ctzll(ends)));
            ends &= ends - 1;
        }
        count_ += n;
    }
}

} // namespace vinta
