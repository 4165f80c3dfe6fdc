#include "tables/TextIndex.h"

#include "base/Text1250.h"

#include <climits>
#include <cstring>

namespace vinta {

std::uint32_t TTextIndex::Fold(std::string_view text, char* out)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t n = text.size();
    std::uint64_t h = 0x9E3779B97F4A7C15ULL;
    // Eight bytes at a time through the case table, into the output and into one word of the hash.
    const auto word = [&out](const unsigned char* bytes, std::size_t count) {
        std::uint64_t w = 0;
        for (std::size_t k = 0; k < count; ++k) {
            const unsigned char upper = detail::kUpper1250[bytes[k]];
            out[k] = static_cast<char>(upper);
            w |= std::uint64_t{upper} << (8 * k);
        }
        out += count;
        return w;
    };
    for (; n >= 8; p += 8, n -= 8)
        h = Mix(h, word(p, 8));
    if (n > 0)
        h = Mix(h, word(p, n));
    return Finish(h, text.size());
}

// The table.

std::string_view TTextIndex::TTable::TextAt(std::uint64_t offset) const
{
    return {texts_.data() + offset + 8, Load64(texts_.data() + offset)};
}

void TTextIndex::TTable::Put(std::size_t slot, std::uint32_t hash, int record, std::string_view text)
{
    const std::uint64_t length = text.size();
    const std::uint64_t offset = texts_.size();
    texts_.append(reinterpret_cast<const char*>(&length), sizeof length);
    texts_.append(text);
    slots_[slot] = {hash, record, offset};
    ++size_;
}

void TTextIndex::TTable::Insert(const TSlot& entry)
{
    std::size_t i = entry.hash & mask_;
    while (slots_[i].record >= 0)
        i = (i + 1) & mask_;
    slots_[i] = entry;
    ++size_;
}

void TTextIndex::TTable::Reserve()
{
    if ((size_ + 1) * spread_ > slots_.size())
        Rebuild(slots_.empty() ? 16 : slots_.size() * 2, INT_MAX);
}

void TTextIndex::TTable::Rebuild(std::size_t capacity, int recordLimit)
{
    std::vector<TSlot> old(capacity);
    old.swap(slots_);
    std::string oldTexts;
    oldTexts.swap(texts_);
    mask_ = capacity - 1;
    size_ = 0;
    deadBytes_ = 0;
    for (const TSlot& slot : old) {
        if (slot.record < 0 || slot.record >= recordLimit)
            continue;
        const std::string_view text(oldTexts.data() + slot.offset + 8, Load64(oldTexts.data() + slot.offset));
        TSlot moved = slot;
        moved.offset = texts_.size();
        const std::uint64_t length = text.size();
        texts_.append(reinterpret_cast<const char*>(&length), sizeof length);
        texts_.append(text);
        Insert(moved);
    }
}

bool TTextIndex::TTable::Erase(int record, std::uint32_t hash)
{
    if (slots_.empty())
        return false;
    std::size_t hole = hash & mask_;
    for (;; hole = (hole + 1) & mask_) {
        if (slots_[hole].record < 0)
            return false;
        if (slots_[hole].record == record && slots_[hole].hash == hash)
            break;
    }
    deadBytes_ += 8 + TextAt(slots_[hole].offset).size();
    // Shift back the entries after the hole that would no longer be found past it, so that
    // probing needs no markers of removed entries.
    for (std::size_t next = (hole + 1) & mask_; slots_[next].record >= 0; next = (next + 1) & mask_) {
        const std::size_t home = slots_[next].hash & mask_;
        // The entry may move to the hole unless its home lies cyclically in (hole, next].
        const bool homeAfterHole = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
        if (!homeAfterHole) {
            slots_[hole] = slots_[next];
            hole = next;
        }
    }
    slots_[hole] = TSlot{};
    --size_;
    // Texts of rewritten cells pile up; pack them once they outweigh the live ones.
    if (deadBytes_ > 4096 && deadBytes_ * 2 > texts_.size())
        Rebuild(slots_.size(), INT_MAX);
    return true;
}

// The index.

std::string_view TTextIndex::Folded(std::string_view text, std::uint32_t& hash) const
{
    if (scratch_.size() < text.size())
        scratch_.resize(text.size());
    hash = Fold(text, scratch_.data());
    return {scratch_.data(), text.size()};
}

int TTextIndex::FindFolded(std::string_view text, std::uint32_t rawHash) const
{
    if (keys_.Empty())
        return -1;
    std::uint32_t hash = 0;
    const std::string_view folded = Folded(text, hash);
    const int record = keys_.At(keys_.Probe(folded, hash)).record;
    if (record >= 0)
        Remember(text, rawHash, record);
    return record;
}

void TTextIndex::Remember(std::string_view text, std::uint32_t rawHash, int record) const
{
    // A text of every case mix of its letters would be a new spelling each time: past a few
    // spellings a key, start afresh rather than grow.
    if (spellings_.Size() >= 4 * keys_.Size() + 64)
        spellings_.Clear();
    spellings_.Reserve();
    spellings_.Put(spellings_.Probe(text, rawHash), rawHash, record, text);
}

void TTextIndex::Add(int record, std::string_view text)
{
    keys_.Reserve();
    std::uint32_t hash = 0;
    const std::string_view folded = Folded(text, hash);
    const std::size_t slot = keys_.Probe(folded, hash);
    TSlot& entry = keys_.At(slot);
    if (entry.record < 0) {
        keys_.Put(slot, hash, record, folded);
    } else if (entry.record > record) {
        // An earlier record now holds the text: what the spellings say of it is stale.
        entry.record = record;
        spellings_.Clear();
    }
}

bool TTextIndex::Remove(int record, std::string_view text)
{
    std::uint32_t hash = 0;
    Folded(text, hash);
    if (!keys_.Erase(record, hash))
        return false;
    spellings_.Clear();
    return true;
}

void TTextIndex::DropFrom(int count)
{
    spellings_.Clear();
    if (count == 0)
        keys_.Clear();
    else if (!keys_.Empty())
        keys_.Rebuild(keys_.Capacity(), count);
}

} // namespace vinta
