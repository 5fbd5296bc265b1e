#pragma once

#include <string>

#include "Bench/Support/EventRollupReply.h"

// The kinds of document the JSON readers are compared on, generated deterministically.
namespace BenchSupport {

// About 7.5 MB shaped like a climate or deforestation reply: nested objects and arrays, short
// names, numbers as numbers and as numeric strings.
inline std::string RollupDocument() { return MakeEventRollupReply(1000, 6); }

// About 6 MB: one array of small flat records, as a list endpoint sends them.
inline std::string SmallRecordsDocument() {
    static const char* const Kinds[] = {"request", "report", "dispatch", "delivery"};
    std::string out = "[";
    for (int i = 0; i < 60000; ++i) {
        if (i > 0) out += ",";
        out += "{\"id\":" + std::to_string(100000 + i) + ",\"name\":\"record " + std::to_string(i) +
               "\",\"kind\":\"" + Kinds[i % 4] + "\",\"active\":" + (i % 3 ? "true" : "false") +
               ",\"score\":" + std::to_string(i % 1000 - 500) + "." + std::to_string(i % 100) +
               ",\"ratio\":" + std::to_string(i % 7) + "e-" + std::to_string(i % 5) +
               ",\"tags\":[\"t" + std::to_string(i % 10) + "\",\"t" + std::to_string(i % 13) +
               "\"],\"parent\":null}";
    }
    out += "]";
    return out;
}

// About 6 MB of text: long strings mixing ASCII runs, raw UTF-8 (two-, three- and four-byte
// sequences), and escapes of every kind including \u escapes and surrogate pairs.
inline std::string StringHeavyDocument() {
    static const char* const Pieces[] = {
        "The quick brown fox jumps over the lazy dog near the river bank. ",
        "Café crème brûlée, naïve façade. ",
        "\\\"quoted\\\" text with a back\\\\slash and a tab\\t and a new line\\n. ",
        "東京と大阪の天気 ",
        "escaped \\u00e9\\u00e8 \\u4e2d\\u6587 and a pair \\ud83d\\ude00 ",
        "emoji 😀🌍 in the middle of plain words ",
        "path \\/api\\/v1\\/reports and plain ASCII words again and again. ",
    };
    std::string out = "[\n";
    for (int i = 0; i < 9000; ++i) {
        if (i > 0) out += ",\n";
        out += "  {\"title\": \"Report ";
        out += std::to_string(i);
        out += " \\u2014 Übersicht\", \"body\": \"";
        for (int k = 0; k < 9; ++k) out += Pieces[(i + k * 3) % 7];
        out += "\", \"author\": \"José María ";
        out += std::to_string(i % 97);
        out += "\", \"lang\": \"";
        out += i % 2 ? "fr" : "ja";
        out += "\"}";
    }
    out += "\n]\n";
    return out;
}

// About 7.6 MB of text as servers write it that escape what is not ASCII: Cyrillic, CJK, accented
// Latin and emoji (surrogate pairs) as unicode escapes, between short ASCII runs, and some raw UTF-8.
inline std::string EscapeHeavyDocument() {
    static const char* const Pieces[] = {
        "\\u041c\\u043e\\u0441\\u043a\\u0432\\u0430 \\u0438 \\u041a\\u0438\\u0435\\u0432 ",
        "\\u6771\\u4eac\\u3068\\u5927\\u962a\\u306e\\u5929\\u6c17 ",
        "\\ud83d\\ude00\\ud83c\\udf0d\\ud83d\\ude80\\ud83c\\udde9\\ud83c\\uddea ",
        "Caf\\u00e9 cr\\u00e8me br\\u00fbl\\u00e9e ",
        "raw \u00dcbersicht \u6771\u4eac \U0001F600 ",
    };
    std::string out = "[";
    for (int i = 0; out.size() < 7600000; ++i) {
        if (i > 0) out += ",";
        out += "{\"id\":\"r" + std::to_string(i) + "\",\"body\":\"";
        for (int k = 0; k < 12; ++k) out += Pieces[(i + k) % 5];
        out += "\"}";
    }
    out += "]";
    return out;
}

}  // namespace BenchSupport
