#pragma once
// The SDF export read back the way the parameter-file translator reads it: items separated by
// commas or line ends, a quoted item without its quotes, an empty line one empty item; then
// run type, date, model name, track width, the "Average Data" codes, 85 header names, case rows
// of 87 values up to the empty line, and the left and right blocks.
#include <cstdlib>
#include <string>
#include <vector>

struct TranslatorView {
    std::string runType, date, modelName, averageData;
    float trackWidth = 0;
    int caseCount = 0;
    std::vector<std::string> header;                      // block 1 header
    std::vector<std::vector<std::vector<float>>> table;  // [block 0..2][case][column 0..86]
    std::string dateStamp;                                // yyyymmddhhmmss
    bool ok = false;
};

inline std::vector<std::string> TranslatorItems(const std::string& text) {
    std::vector<std::string> items;
    size_t i = 0;
    while (i < text.size()) {
        std::string item;
        if (text[i] == '"') {
            size_t end = text.find('"', i + 1);
            item = text.substr(i + 1, end - i - 1);
            i = end + 1;
        }
        while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') item += text[i++];
        items.push_back(item);
        if (i < text.size() && text[i] == ',') {
            ++i;
            if (i >= text.size() || text[i] == '\r' || text[i] == '\n') items.push_back("");
            continue;
        }
        if (i < text.size() && text[i] == '\r') ++i;
        if (i < text.size() && text[i] == '\n') ++i;
        // An empty line is one empty item.
        while (i < text.size() && (text[i] == '\r' || text[i] == '\n')) {
            items.push_back("");
            if (text[i] == '\r') ++i;
            if (i < text.size() && text[i] == '\n') ++i;
        }
    }
    return items;
}

inline TranslatorView ReadAsTranslator(const std::string& text) {
    TranslatorView v;
    const std::vector<std::string> items = TranslatorItems(text);
    size_t at = 0;
    auto next = [&]() -> std::string { return at < items.size() ? items[at++] : std::string("\x01"); };
    v.runType = next();
    v.date = next();
    v.modelName = next();
    v.trackWidth = std::strtof(next().c_str(), nullptr);
    v.averageData = next();
    for (int k = 0; k < 85; ++k) v.header.push_back(next());
    // Count the case rows up to the empty item after block 1.
    const size_t firstRow = at;
    for (;;) {
        const std::string item = next();
        if (item.empty() || item == "\x01") break;
        ++v.caseCount;
        at += 86;
    }
    at = firstRow;
    v.table.assign(3, {});
    auto block = [&](int b) {
        for (int c = 0; c < v.caseCount; ++c) {
            std::vector<float> row;
            for (int j = 0; j < 87; ++j) row.push_back(std::strtof(next().c_str(), nullptr));
            v.table[static_cast<size_t>(b)].push_back(row);
        }
    };
    block(0);
    at += 2 + 85;  // the empty item, the title, the header
    block(1);
    at += 1 + 85;  // the title, the header
    block(2);
    const std::string& d = v.date;
    if (d.size() >= 20)
        v.dateStamp = d.substr(1, 4) + d.substr(6, 2) + d.substr(9, 2) + d.substr(12, 2) + d.substr(15, 2) + d.substr(18, 2);
    v.ok = at <= items.size();
    return v;
}
