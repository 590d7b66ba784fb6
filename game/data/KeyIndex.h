#pragma once
// A table's keys to their rows' list positions. Built once from the rows in order and then only
// read: the entries lie in one list in row order (that is the order of a walk over the index),
// found through a second list of slots that is never more than half full. Two allocations for a
// whole table, where a node-based map makes one per row.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

template <class K> class KeyIndex {
public:
    using key_type = K;
    using mapped_type = int;
    using value_type = std::pair<K, int>;
    using const_iterator = const value_type*;
    using iterator = const_iterator;

    void reserve(size_t n) {
        entries_.reserve(n);
        if (2 * n > slots_.size()) Rehash(2 * n);
    }

    // Adds key at position unless the index has it; gives the entry and whether it was added.
    std::pair<const_iterator, bool> emplace(K key, int position) {
        if (2 * (entries_.size() + 1) > slots_.size()) Rehash(2 * (entries_.size() + 1));
        size_t at = Slot(key);
        for (; slots_[at] != 0; at = (at + 1) & mask_) {
            const value_type& e = entries_[slots_[at] - 1];
            if (e.first == key) return {&e, false};
        }
        entries_.emplace_back(std::move(key), position);
        slots_[at] = static_cast<uint32_t>(entries_.size());
        return {&entries_.back(), true};
    }

    const_iterator find(const K& key) const {
        if (slots_.empty()) return end();
        for (size_t at = Slot(key); slots_[at] != 0; at = (at + 1) & mask_) {
            const value_type& e = entries_[slots_[at] - 1];
            if (e.first == key) return &e;
        }
        return end();
    }
    size_t count(const K& key) const { return find(key) != end() ? 1 : 0; }
    bool contains(const K& key) const { return find(key) != end(); }
    const int& at(const K& key) const {
        const_iterator it = find(key);
        if (it == end()) throw std::out_of_range("KeyIndex::at: no such key");
        return it->second;
    }

    const_iterator begin() const { return entries_.data(); }
    const_iterator end() const { return entries_.data() + entries_.size(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        entries_.clear();
        slots_.assign(slots_.size(), 0);
    }

private:
    static size_t Hash(const K& key) {
        if constexpr (std::is_integral_v<K> || std::is_enum_v<K>) {
            // Keys are often close numbers (1001000, 1001001, ...): spread them over the bits.
            return static_cast<size_t>(
                (static_cast<uint64_t>(static_cast<uint32_t>(key)) * 0x9E3779B97F4A7C15ull) >> 32);
        } else {
            // Keys are short names: eight bytes a step, the last few one by one.
            const std::string_view s = key;
            uint64_t h = 0x9E3779B97F4A7C15ull ^ s.size();
            size_t i = 0;
            for (; s.size() - i >= 8; i += 8) {
                uint64_t word;
                std::memcpy(&word, s.data() + i, 8);
                h = (h ^ word) * 0xFF51AFD7ED558CCDull;
            }
            uint64_t rest = 0;
            for (; i < s.size(); ++i)
                rest = (rest << 8) | static_cast<unsigned char>(s[i]);
            h = (h ^ rest) * 0xBF58476D1CE4E5B9ull;
            return static_cast<size_t>(h ^ (h >> 31));
        }
    }
    size_t Slot(const K& key) const { return Hash(key) & mask_; }

    void Rehash(size_t least) {
        slots_.assign(std::bit_ceil(least < 8 ? size_t{8} : least), 0);
        mask_ = slots_.size() - 1;
        for (size_t i = 0; i < entries_.size(); ++i) {
            size_t at = Slot(entries_[i].first);
            while (slots_[at] != 0)
                at = (at + 1) & mask_;
            slots_[at] = static_cast<uint32_t>(i + 1);
        }
    }

    std::vector<value_type> entries_;
    std::vector<uint32_t> slots_; // entry position + 1; 0 is empty
    size_t mask_ = 0;
};
