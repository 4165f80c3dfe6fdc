#pragma once
// The amount of an amount line read without a loop where its text has a form devices print:
// the text is checked in one look at the sixteen bytes that end with it, and its digits are
// read a word at a time. Each reader gives exactly what StrToAmount gives for the same text
// with the separator "."; it declines any other text, which StrToAmount then reads.
//
// Both take the line's first byte and the mask of the text: bit i set where byte i of the line
// is a non-blank byte of the amount, which stands from byte 37 of the line on and within its
// first 63. Only bytes from the line's byte 22 to the text's last are read. Inline, as the
// department lines call them once a line.
#include "base/InRange.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vinta {

#if defined(__SSE2__)
namespace detail {

inline std::uint64_t Load64(const char* p)
{
    std::uint64_t v = 0;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Where an amount's text stands in the line, from its mask (not empty): its last byte, its
// first byte (a sign or not), and where it starts after a sign.
struct TAmountPlace {
    std::size_t last;
    char sign;
    std::size_t start;
};

[[gnu::always_inline]] inline TAmountPlace AmountPlace(const char* line, std::uint64_t mask)
{
    const auto first = static_cast<std::size_t>(std::countr_zero(mask));
    const char sign = line[first];
    return {static_cast<std::size_t>(63 - std::countl_zero(mask)), sign, first + (sign == '-' || sign == '+')};
}

// Bit i set where byte i of the sixteen is a decimal digit.
[[gnu::always_inline]] inline unsigned DigitBits(const __m128i chunk)
{
    const __m128i fromZero = _mm_sub_epi8(chunk, _mm_set1_epi8('0'));
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(fromZero, _mm_set1_epi8(9)), fromZero)));
}

// The value of eight digits, the first in the lowest byte, any byte before them zero: pairs,
// then fours, then the eight.
inline std::uint64_t EightDigitsValue(std::uint64_t v)
{
    v = ((v & 0x0F0F0F0F0F0F0F0FULL) * 2561) >> 8;
    v = ((v & 0x00FF00FF00FF00FFULL) * 6553601) >> 16;
    return ((v & 0x0000FFFF0000FFFFULL) * 42949672960001ULL) >> 32;
}

} // namespace detail

// The amount as devices print it: an optional sign, one to eight digits, "." and two digits,
// read with three multiplications. False for any other text.
[[gnu::always_inline]] inline bool GlancedCentsAmount(const char* line, std::uint64_t mask, std::int64_t& units)
{
    if (std::endian::native != std::endian::little || mask == 0)
        return false;
    const auto [last, sign, start] = detail::AmountPlace(line, mask);
    // Places within the sixteen: the digits before the dot from `from` to 12, the dot at 13, the
    // decimals at 14 and 15; last is 37 or more.
    const std::size_t from = start + 15 - last;
    const auto digits = detail::DigitBits(_mm_loadu_si128(reinterpret_cast<const __m128i*>(line + last - 15)));
    const unsigned need = (0xFFFFu << (from & 15)) & 0xDFFFu;
    if (!InRange(from, 5, 12) || (digits & need) != need || line[last - 2] != '.')
        return false;
    const std::uint64_t whole = detail::Load64(line + last - 10) & (~std::uint64_t{0} << (8 * (from - 5)));
    const auto tenths = static_cast<std::uint64_t>(line[last - 1] & 0x0F);
    const auto hundredths = static_cast<std::uint64_t>(line[last] & 0x0F);
    const auto value =
        static_cast<std::int64_t>(detail::EightDigitsValue(whole) * 10000 + tenths * 1000 + hundredths * 100);
    units = sign == '-' ? -value : value;
    return true;
}

// The amount where its text is plain: an optional sign, one to eight digits, and optionally "."
// and up to four digits, which StrToAmount takes exactly as written. False for any other text.
[[gnu::always_inline]] inline bool GlancedPlainAmount(const char* line, std::uint64_t mask, std::int64_t& units)
{
    if (mask == 0)
        return false;
    const auto [last, sign, start] = detail::AmountPlace(line, mask);
    const std::size_t length = last + 1 - start;
    if (!InRange(length, 1, 16))
        return false;
    // The sixteen bytes that end with the text's last; the text fills the top `length` of them.
    const char* const chunkAt = line + last - 15;
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chunkAt));
    const unsigned digits = detail::DigitBits(chunk);
    const auto dots = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('.'))));
    const unsigned text = (0xFFFFu << (16 - length)) & 0xFFFFu;
    const unsigned dot = text & dots;
    if (((text & ~(digits | dot)) | (dot & (dot - 1))) != 0)
        return false;
    // Places within the sixteen: the digits before the dot (or the end), and those after it.
    const auto dotAt = static_cast<std::size_t>(std::countr_zero(dot | 0x10000u));
    const std::size_t fractionDigits = 15 - dotAt + (dot == 0);
    const std::size_t wholeDigits = dotAt - (16 - length);
    if (!InRange(wholeDigits, 1, 8) || fractionDigits > 4)
        return false;
    // The eight bytes that end with the last whole digit, those before the digits made zero;
    // then the digits paired, the pairs paired and the fours joined, each step on all at once.
    const std::uint64_t digitBytes = ~std::uint64_t{0} << (64 - 8 * wholeDigits);
    std::uint64_t w = (detail::Load64(chunkAt + dotAt - 8) & digitBytes) - (0x3030303030303030ULL & digitBytes);
    w = w * 10 + (w >> 8);
    w = (((w & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
         (((w >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >> 32;
    // The fraction's digits, first in the lowest byte, the missing places zero: four places of
    // ten-thousandths, paired and joined the same way.
    std::uint32_t tail = 0;
    std::memcpy(&tail, line + last - 3, sizeof tail);
    const std::uint64_t keep = (std::uint64_t{1} << (8 * fractionDigits)) - 1;
    std::uint64_t f = (std::uint64_t{tail} >> (32 - 8 * fractionDigits) & keep) - (0x30303030ULL & keep);
    f = f * 10 + (f >> 8);
    const std::uint64_t fraction = (f & 0xFF) * 100 + (f >> 16 & 0xFF);
    const auto value = static_cast<std::int64_t>(w * 10000 + fraction);
    units = sign == '-' ? -value : value;
    return true;
}

#else

// Without the vector instructions every amount goes to StrToAmount.
inline bool GlancedCentsAmount(const char*, std::uint64_t, std::int64_t&) { return false; }
inline bool GlancedPlainAmount(const char*, std::uint64_t, std::int64_t&) { return false; }

#endif

} // namespace vinta
