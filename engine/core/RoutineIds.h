#pragma once
// The scheduler slots of one component's routines. Most components run a handful at most, so the
// first few are kept inline: a pooled view's first routine allocates nothing. Past them the list
// moves to the heap once and stays there (with its room) for the component's life.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::detail {

class RoutineIds {
public:
    static constexpr size_t kInline = 4;

    bool empty() const { return size() == 0; }
    size_t size() const { return onHeap_ ? heap_.size() : count_; }
    uint32_t* begin() { return data(); }
    uint32_t* end() { return data() + size(); }
    const uint32_t* begin() const { return data(); }
    const uint32_t* end() const { return data() + size(); }
    uint32_t& operator[](size_t i) { return data()[i]; }
    uint32_t& back() { return data()[size() - 1]; }

    void push_back(uint32_t id) {
        if (onHeap_) {
            heap_.push_back(id);
        } else if (count_ < kInline) {
            inline_[count_++] = id;
        } else {
            heap_.reserve(2 * kInline);
            heap_.assign(inline_, inline_ + count_);
            heap_.push_back(id);
            onHeap_ = true;
        }
    }
    // How many ids fit before the list next grows.
    size_t capacity() const { return onHeap_ ? heap_.capacity() : kInline; }
    // Room for n ids, moving to the heap now if n is past the inline ones.
    void reserve(size_t n) {
        if (n <= capacity()) return;
        heap_.reserve(n);
        if (!onHeap_) {
            heap_.assign(inline_, inline_ + count_);
            onHeap_ = true;
        }
    }
    void pop_back() {
        if (onHeap_)
            heap_.pop_back();
        else
            --count_;
    }
    void clear() {
        heap_.clear();
        count_ = 0;
    }

private:
    uint32_t* data() { return onHeap_ ? heap_.data() : inline_; }
    const uint32_t* data() const { return onHeap_ ? heap_.data() : inline_; }

    uint32_t inline_[kInline] = {};
    uint32_t count_ = 0; // used while inline
    bool onHeap_ = false;
    std::vector<uint32_t> heap_;
};

} // namespace engine::detail
