#pragma once
// The first record of every text of one column, the texts compared once both are upper-cased by
// the Windows-1250 rules. Two open-addressing tables of hashes and record numbers:
// - the keys: each upper-cased text that some record holds, with its first record; a look-up
//   upper-cases and hashes the text in one pass through the case table, probes, and compares
//   bytes only where a hash matches;
// - the spellings: texts as they were looked up and found, byte for byte, with the record they
//   gave. A device prints a department in few spellings, so most look-ups hash the raw bytes
//   a word at a time and compare them once, without upper-casing anything.
// The spellings are forgotten whenever a key's first record changes, and never outnumber the
// keys by more than a few times, so memory grows with the keys only. Nothing is allocated per
// look-up once the tables and the scratch space are large enough.
#include "base/InRange.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace vinta {

class TTextIndex {
public:
    // The first record holding the text, or -1.
    int Find(std::string_view text) const
    {
        const std::size_t n = text.size();
        if (InRange(n, 8, 32)) {
            // The common size: the words read for the hash serve the comparison too.
            std::uint64_t w[4];
            ShortWords(text.data(), n, w);
            const std::uint32_t hash = ShortHash(w, n);
            if (!spellings_.Empty())
                if (const int record = spellings_.FindShort(w, n, hash); record >= 0)
                    return record;
            return FindFolded(text, hash);
        }
        const std::uint32_t rawHash = RawHash(text);
        if (!spellings_.Empty()) {
            const TSlot& known = spellings_.At(spellings_.Probe(text, rawHash));
            if (known.record >= 0)
                return known.record;
        }
        return FindFolded(text, rawHash);
    }

    // Record now holds the text: it becomes the text's first record unless an earlier one does.
    void Add(int record, std::string_view text);

    // Forgets record where it is the first of the text it held; returns whether it was, so
    // that the caller can hand the text on to its next record.
    bool Remove(int record, std::string_view text);

    // Forgets every record at or past count.
    void DropFrom(int count);

    // Writes the upper-cased text to out (text.size() bytes) and returns its hash.
    static std::uint32_t Fold(std::string_view text, char* out);
    // The hash of the text's bytes as they are. Names of 8 to 32 bytes, the common ones, are
    // four words multiplied side by side, so that the look-up waits on one multiplication.
    static std::uint32_t RawHash(std::string_view text)
    {
        const char* p = text.data();
        const std::size_t n = text.size();
        std::uint64_t h = 0;
        if (InRange(n, 8, 32)) {
            std::uint64_t w[4];
            ShortWords(p, n, w);
            return ShortHash(w, n);
        } else {
            h = 0x7F4A7C159E3779B9ULL;
            if (n > 32) {
                // Whole words, the last overlapping the one before rather than reading past the end.
                for (std::size_t i = 0; i + 8 < n; i += 8)
                    h = Mix(h, Load64(p + i));
                h = Mix(h, Load64(p + n - 8));
            } else {
                std::uint64_t w = 0;
                for (std::size_t k = 0; k < n; ++k)
                    w |= std::uint64_t{static_cast<unsigned char>(p[k])} << (8 * k);
                h = Mix(h, w);
            }
            h = Mix(h, n);
        }
        return static_cast<std::uint32_t>(h ^ (h >> 32));
    }

private:
    static std::uint64_t Load64(const char* p)
    {
        std::uint64_t v = 0;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    static std::uint64_t Mix(std::uint64_t h, std::uint64_t word)
    {
        h = (h ^ word) * 0xBF58476D1CE4E5B9ULL;
        return h ^ (h >> 29);
    }
    static std::uint32_t Finish(std::uint64_t h, std::size_t size)
    {
        h = (h ^ size) * 0x94D049BB133111EBULL;
        h ^= h >> 31;
        h *= 0xBF58476D1CE4E5B9ULL;
        return static_cast<std::uint32_t>(h >> 32);
    }
    static std::uint64_t Rotate(std::uint64_t v, int bits) { return v << bits | v >> (64 - bits); }
    // The hash of a text of 8 to 32 bytes from its four words, multiplied side by side so that
    // the look-up waits on one multiplication.
    static std::uint32_t ShortHash(const std::uint64_t (&w)[4], std::size_t n)
    {
        std::uint64_t h = ((w[0] * 0xBF58476D1CE4E5B9ULL) ^ Rotate(w[1] * 0x94D049BB133111EBULL, 21)) +
                          ((w[2] * 0x8CB92BA72F3D8DD7ULL) ^ Rotate(w[3] * 0xE7037ED1A0B428DBULL, 43));
        h ^= n;
        return static_cast<std::uint32_t>(h ^ (h >> 32));
    }
    // The four words that cover a text of 8 to 32 bytes, read at 0, 8 and 16 bytes before the
    // end, and 8 before the end, overlapping where the text is short: no branch on the size,
    // so that names of mixed lengths cost no mispredicted jump.
    static void ShortWords(const char* p, std::size_t n, std::uint64_t (&w)[4])
    {
        const std::size_t second = n < 16 ? n - 8 : 8;
        const std::size_t third = n < 16 ? 0 : n - 16;
        w[0] = Load64(p);
        w[1] = Load64(p + second);
        w[2] = Load64(p + third);
        w[3] = Load64(p + n - 8);
    }
    // Whether two texts of the same size hold the same bytes, a word at a time.
    static bool SameBytes(const char* a, const char* b, std::size_t size)
    {
        if (InRange(size, 8, 32)) {
            std::uint64_t x[4], y[4];
            ShortWords(a, size, x);
            ShortWords(b, size, y);
            return ((x[0] ^ y[0]) | (x[1] ^ y[1]) | (x[2] ^ y[2]) | (x[3] ^ y[3])) == 0;
        }
        if (size < 8) {
            for (std::size_t i = 0; i < size; ++i)
                if (a[i] != b[i])
                    return false;
            return true;
        }
        for (std::size_t i = 0; i + 8 < size; i += 8)
            if (Load64(a + i) != Load64(b + i))
                return false;
        return Load64(a + size - 8) == Load64(b + size - 8);
    }

    struct TSlot {
        std::uint32_t hash = 0;
        std::int32_t record = -1; // -1: empty
        std::uint64_t offset = 0; // of the text in its block: an 8-byte length, then the bytes
    };

    // An open-addressing table of texts kept one after another in one block.
    class TTable {
    public:
        // spread: at least this many slots an entry.
        explicit TTable(std::size_t spread = 2) : spread_(spread) {}
        bool Empty() const { return slots_.empty(); }
        std::size_t Size() const { return size_; }
        std::size_t Capacity() const { return slots_.size(); }
        // The slot holding the text, or the empty slot where it would go.
        std::size_t Probe(std::string_view text, std::uint32_t hash) const
        {
            for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
                const TSlot& slot = slots_[i];
                if (slot.hash == hash && slot.record >= 0) {
                    const char* stored = texts_.data() + slot.offset;
                    if (Load64(stored) == text.size() && SameBytes(stored + 8, text.data(), text.size()))
                        return i;
                }
                if (slot.record < 0)
                    return i;
            }
        }
        // The record of a text of 8 to 32 bytes given by its four words, or -1.
        int FindShort(const std::uint64_t (&w)[4], std::size_t n, std::uint32_t hash) const
        {
            for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
                const TSlot& slot = slots_[i];
                if (slot.record < 0)
                    return -1;
                const char* stored = texts_.data() + slot.offset;
                if (slot.hash == hash && Load64(stored) == n) {
                    std::uint64_t x[4];
                    ShortWords(stored + 8, n, x);
                    if (((x[0] ^ w[0]) | (x[1] ^ w[1]) | (x[2] ^ w[2]) | (x[3] ^ w[3])) == 0)
                        return slot.record;
                }
            }
        }
        TSlot& At(std::size_t slot) { return slots_[slot]; }
        const TSlot& At(std::size_t slot) const { return slots_[slot]; }
        void Put(std::size_t slot, std::uint32_t hash, int record, std::string_view text);
        // Makes room for one more entry; doubles the table where it would be fuller than its spread allows.
        void Reserve();
        bool Erase(int record, std::uint32_t hash);
        // Keeps the entries of the records below the limit, with their texts packed anew.
        void Rebuild(std::size_t capacity, int recordLimit);
        void Clear() { *this = TTable(spread_); }

    private:
        std::string_view TextAt(std::uint64_t offset) const;
        void Insert(const TSlot& entry);

        std::size_t spread_;
        std::vector<TSlot> slots_; // a power of two in size, at most 1 / spread_ full
        std::size_t mask_ = 0;
        std::size_t size_ = 0;
        std::string texts_;
        std::size_t deadBytes_ = 0; // of texts no slot names any more
    };

    int FindFolded(std::string_view text, std::uint32_t rawHash) const;
    std::string_view Folded(std::string_view text, std::uint32_t& hash) const;
    // Keeps a spelling that was found, while the spellings stay few beside the keys.
    void Remember(std::string_view text, std::uint32_t rawHash, int record) const;

    TTable keys_;
    // Every look-up probes the spellings: kept at most a quarter full, so that a look-up seldom
    // meets another text's slot before its own.
    mutable TTable spellings_{4};
    mutable std::vector<char> scratch_;
};

} // namespace vinta
