#pragma once
// A broken table or a lookup of a key that a table lacks. While the data holder is built, the
// message names the table, the row, the column and the cell, so start-up can show it and stop.
#include <stdexcept>
#include <string>

class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
