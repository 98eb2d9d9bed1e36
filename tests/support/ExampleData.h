#pragma once
// The example data sets under examples/ as the tests read them: a file's
// path, and its values read as plain numbers by a reader of the tests' own
// (the program's data-file reader is not the oracle of its own fixtures).
// Needs no Qt: the GoogleTests and the Qt tests both use it.

#include <cstddef>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace kv::testdata {

// The path of examples/<file> in the source tree.
inline std::string ExamplePath(const char* file) {
    return std::string(KV_SOURCE_DIR) + "/examples/" + file;
}

// The first `limit` numbers of examples/<file>, separated by blanks, line
// ends or commas; fewer when the file holds fewer, none when it cannot be read.
inline std::vector<double> ExampleValues(const char* file,
                                         std::size_t limit = std::numeric_limits<std::size_t>::max()) {
    std::ifstream in(ExamplePath(file));
    std::vector<double> v;
    std::string token;
    while (v.size() < limit && in >> token) {
        for (char& ch : token)
            if (ch == ',') ch = ' ';
        std::istringstream parts(token);
        double x = 0;
        while (v.size() < limit && parts >> x)
            v.push_back(x);
    }
    return v;
}

} // namespace kv::testdata
