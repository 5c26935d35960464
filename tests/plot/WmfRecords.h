#pragma once
// Reading back a placeable metafile in tests: its words and its records, walked by their sizes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace WmfRecords {

inline uint16_t Word(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b.at(at)) | static_cast<unsigned char>(b.at(at + 1)) << 8);
}
inline uint32_t Dword(const std::string& b, size_t at) { return Word(b, at) | static_cast<uint32_t>(Word(b, at + 2)) << 16; }

struct Rec {
    uint16_t function;
    std::vector<uint16_t> params;
};

// The records of a metafile, walked by their sizes from the header to the end record.
inline std::vector<Rec> Records(const std::string& b) {
    std::vector<Rec> out;
    size_t at = 22 + 18;
    while (at + 6 <= b.size()) {
        uint32_t words = Dword(b, at);
        Rec r{Word(b, at + 4), {}};
        for (uint32_t i = 3; i < words; ++i) r.params.push_back(Word(b, at + 2 * i));
        out.push_back(r);
        at += 2 * static_cast<size_t>(words);
        if (r.function == 0) break;
    }
    EXPECT_EQ(at, b.size()) << "the end record must close the file";
    return out;
}

}  // namespace WmfRecords
