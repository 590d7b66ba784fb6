#pragma once
// Every field of a record that has a Visit (the run state, the settings), written out as one
// line of text: two records are equal for the game exactly when their lines are, and a failing
// comparison shows where they differ.
#include <string>
#include <type_traits>

namespace kelm::test {

class RecordText {
public:
    template <class N, class T> void operator()(const N& name, T& value) {
        out_ += name;
        out_ += '=';
        Put(value);
        out_ += ' ';
    }
    std::string Take() { return std::move(out_); }

private:
    template <class T> void Put(T& value) {
        if constexpr (std::is_enum_v<T>) {
            out_ += std::to_string(static_cast<long long>(value));
        } else if constexpr (std::is_arithmetic_v<T>) {
            out_ += std::to_string(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            out_ += '"' + value + '"';
        } else if constexpr (requires { value.begin(); }) {
            out_ += '[';
            for (auto& element : value) {
                Put(element);
                out_ += ',';
            }
            out_ += ']';
        } else {
            out_ += '{';
            value.Visit(*this);
            out_ += '}';
        }
    }
    std::string out_;
};

template <class Record> std::string ToText(Record record) {
    RecordText text;
    record.Visit(text);
    return text.Take();
}

} // namespace kelm::test
