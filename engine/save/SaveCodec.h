#pragma once
// The binary form of saved records: fields in the order a record's Visit lists them,
// little-endian, with a count before every string, vector and array, and every record led by its
// own version. The reader bounds every count and length by what is left of the file and fails
// (never throws, never over-allocates) on anything that does not fit.
//
// A record is at version 1 unless it says otherwise. One that grows (a field added, dropped or
// changed) raises its version and keeps its former self as SavePrevious, with the upgrade from it;
// files written before read as the former record and are upgraded on load:
//
//   struct Hero1 { int hp = 0; template <class V> void Visit(V& v) { v("hp", hp); } };
//   struct Hero {
//       static constexpr uint32_t SaveVersion = 2;
//       using SavePrevious = Hero1;
//       static Hero SaveUpgrade(Hero1&& old) { return {old.hp, 1}; }
//       int hp = 0;
//       int level = 1;
//       template <class V> void Visit(V& v) { v("hp", hp); v("level", level); }
//   };
//
// Files of the first format (SaveReader::Legacy) carry no record versions: every record in them
// is at version 1.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsArray : std::false_type {};
template <class T, size_t N> struct IsArray<std::array<T, N>> : std::true_type {};

class SaveWriter;
class SaveReader;

template <class T>
concept SaveRecord = requires(T& t, SaveWriter& w, SaveReader& r) {
    t.Visit(w);
    t.Visit(r);
};

template <class T> constexpr uint32_t SaveVersionOf() {
    if constexpr (requires { T::SaveVersion; }) {
        return T::SaveVersion;
    } else {
        return 1;
    }
}

template <class T>
concept SaveGrown = requires {
    typename T::SavePrevious;
};

// A record past version 1 says what it grew from and how to upgrade it, one version at a time.
template <class T> constexpr bool SaveChainIsWhole() {
    if constexpr (SaveVersionOf<T>() == 1) {
        return !SaveGrown<T>;
    } else if constexpr (SaveGrown<T>) {
        using P = typename T::SavePrevious;
        return SaveVersionOf<P>() + 1 == SaveVersionOf<T>() &&
               std::is_same_v<decltype(T::SaveUpgrade(std::declval<P&&>())), T> && SaveChainIsWhole<P>();
    } else {
        return false;
    }
}

class SaveWriter {
public:
    std::string& Bytes() { return bytes_; }

    template <class T> void operator()(const char*, const T& value) { Write(value); }

    template <class T> void Write(const T& v) {
        if constexpr (std::is_same_v<T, bool>) {
            Put<uint8_t>(v ? 1 : 0);
        } else if constexpr (std::is_enum_v<T>) {
            Put<uint64_t>(static_cast<uint64_t>(static_cast<int64_t>(v)));
        } else if constexpr (std::is_integral_v<T>) {
            if constexpr (sizeof(T) <= 4) {
                Put<uint32_t>(static_cast<uint32_t>(v));
            } else {
                Put<uint64_t>(static_cast<uint64_t>(v));
            }
        } else if constexpr (std::is_same_v<T, float>) {
            Put<uint32_t>(std::bit_cast<uint32_t>(v));
        } else if constexpr (std::is_same_v<T, double>) {
            Put<uint64_t>(std::bit_cast<uint64_t>(v));
        } else if constexpr (std::is_same_v<T, std::string>) {
            Put<uint32_t>(static_cast<uint32_t>(v.size()));
            bytes_.append(v);
        } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
            Put<uint32_t>(static_cast<uint32_t>(v.size()));
            for (const auto& e : v)
                Write(static_cast<const typename T::value_type&>(e));
        } else if constexpr (SaveRecord<T>) {
            static_assert(SaveChainIsWhole<T>(),
                          "a record past version 1 needs SavePrevious at the version before and SaveUpgrade");
            Put<uint32_t>(SaveVersionOf<T>());
            const_cast<T&>(v).Visit(*this); // Visit only reads through a writer
        } else {
            static_assert(sizeof(T) == 0, "this field kind cannot be saved");
        }
    }

private:
    template <class U> void Put(U value) {
        for (size_t i = 0; i < sizeof(U); ++i)
            bytes_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
    std::string bytes_;
};

// Counts the fewest bytes a value of a kind can take in a file of either format, to bound element
// counts. A record takes the least of its versions.
template <bool Legacy> class SaveSizer {
public:
    size_t total = 0;
    template <class T> void operator()(const char*, const T&) { total += MinSize<T>(); }
    template <class T> static size_t MinSize() {
        if constexpr (std::is_same_v<T, bool>) {
            return 1;
        } else if constexpr (std::is_enum_v<T>) {
            return 8;
        } else if constexpr (std::is_integral_v<T>) {
            return sizeof(T) <= 4 ? 4 : 8;
        } else if constexpr (std::is_same_v<T, float>) {
            return 4;
        } else if constexpr (std::is_same_v<T, double>) {
            return 8;
        } else if constexpr (std::is_same_v<T, std::string> || IsVector<T>::value) {
            return 4;
        } else if constexpr (IsArray<T>::value) {
            return 4 + std::tuple_size_v<T> * MinSize<typename T::value_type>();
        } else {
            static const size_t size = (Legacy ? 0 : 4) + FieldsSize<T>();
            return size;
        }
    }

private:
    template <class T> static size_t FieldsSize() {
        SaveSizer sizer;
        T probe{};
        probe.Visit(sizer);
        if constexpr (SaveGrown<T>) {
            return std::min(sizer.total, FieldsSize<typename T::SavePrevious>());
        } else {
            return sizer.total;
        }
    }
};

class SaveReader {
public:
    // Longest string and largest element count accepted, whatever the file says.
    static constexpr uint32_t kMaxLength = 16u << 20;
    static constexpr uint32_t kMaxCount = 1u << 22;

    // Legacy: a file of the first format, whose records carry no versions.
    SaveReader(const char* data, size_t size, bool legacy = false)
        : at_(data), left_(size), legacy_(legacy) {}
    bool Ok() const { return ok_; }
    bool AtEnd() const { return left_ == 0; }

    template <class T> void operator()(const char*, T& value) { Read(value); }

    template <class T> void Read(T& v) {
        if (!ok_) return;
        if constexpr (std::is_same_v<T, bool>) {
            uint8_t b = 0;
            if (Get(b) && b > 1) ok_ = false;
            v = b == 1;
        } else if constexpr (std::is_enum_v<T>) {
            // Only a value the writer could have written: one that fits the enum's own type, so
            // a file that loads saves again to the same bytes.
            uint64_t raw = 0;
            if (!Get(raw)) return;
            using U = std::underlying_type_t<T>;
            const auto value = static_cast<U>(static_cast<int64_t>(raw));
            if (static_cast<uint64_t>(static_cast<int64_t>(value)) != raw) {
                ok_ = false;
                return;
            }
            v = static_cast<T>(value);
        } else if constexpr (std::is_integral_v<T>) {
            if constexpr (sizeof(T) <= 4) {
                uint32_t raw = 0;
                if (Get(raw)) v = static_cast<T>(raw);
            } else {
                uint64_t raw = 0;
                if (Get(raw)) v = static_cast<T>(raw);
            }
        } else if constexpr (std::is_same_v<T, float>) {
            uint32_t raw = 0;
            if (Get(raw)) v = std::bit_cast<float>(raw);
        } else if constexpr (std::is_same_v<T, double>) {
            uint64_t raw = 0;
            if (Get(raw)) v = std::bit_cast<double>(raw);
        } else if constexpr (std::is_same_v<T, std::string>) {
            uint32_t n = 0;
            if (!Get(n)) return;
            if (n > kMaxLength || n > left_) {
                ok_ = false;
                return;
            }
            v.assign(at_, n);
            Skip(n);
        } else if constexpr (IsVector<T>::value) {
            using E = typename T::value_type;
            uint32_t n = 0;
            const size_t least = legacy_ ? SaveSizer<true>::MinSize<E>() : SaveSizer<false>::MinSize<E>();
            if (!Count(n, least)) return;
            v.clear();
            v.resize(n);
            for (uint32_t i = 0; i < n && ok_; ++i) {
                if constexpr (std::is_same_v<E, bool>) {
                    bool b = false;
                    Read(b);
                    v[i] = b;
                } else {
                    Read(v[i]);
                }
            }
        } else if constexpr (IsArray<T>::value) {
            uint32_t n = 0;
            if (!Get(n)) return;
            if (n != v.size()) {
                ok_ = false;
                return;
            }
            for (auto& e : v)
                Read(e);
        } else if constexpr (SaveRecord<T>) {
            uint32_t version = 1;
            if (!legacy_ && !Get(version)) return;
            ReadVersion(v, version);
        } else {
            static_assert(sizeof(T) == 0, "this field kind cannot be loaded");
        }
    }

private:
    // A record as written at the given version: its own fields, or its former self's upgraded.
    // A version this game does not know (0, or newer than the record) fails.
    template <class T> void ReadVersion(T& v, uint32_t version) {
        if (version == SaveVersionOf<T>()) {
            v.Visit(*this);
            return;
        }
        if constexpr (SaveGrown<T>) {
            if (version < SaveVersionOf<T>()) {
                typename T::SavePrevious old{};
                ReadVersion(old, version);
                if (ok_) v = T::SaveUpgrade(std::move(old));
                return;
            }
        }
        ok_ = false;
    }

    template <class U> bool Get(U& out) {
        if (left_ < sizeof(U)) {
            ok_ = false;
            return false;
        }
        U value = 0;
        for (size_t i = 0; i < sizeof(U); ++i)
            value |= static_cast<U>(static_cast<uint8_t>(at_[i])) << (8 * i);
        out = value;
        Skip(sizeof(U));
        return true;
    }
    bool Count(uint32_t& n, size_t minElementSize) {
        if (!Get(n)) return false;
        if (n > kMaxCount || (minElementSize > 0 && n > left_ / minElementSize)) {
            ok_ = false;
            return false;
        }
        return true;
    }
    void Skip(size_t n) {
        at_ += n;
        left_ -= n;
    }

    const char* at_;
    size_t left_;
    bool legacy_ = false;
    bool ok_ = true;
};

} // namespace engine
