#pragma once

#include <core/value.h>

#include <limits>

namespace ivra::firebase {

// One field of every kind a document holds, with the edges of each (NaN aside: it equals nothing).
inline ValueMap everyKindDocument()
{
    return {
        { "null", nullptr },
        { "bool", true },
        { "int", qint64(3) },
        { "double", 3.0 },
        { "negativeZero", -0.0 },
        { "big", std::numeric_limits<qint64>::min() },
        { "tiny", 5e-324 },
        { "infinity", -std::numeric_limits<double>::infinity() },
        { "text", QStringLiteral("é 😀 \"quoted\" \n") },
        { "bytes", QByteArray("\0\xff\x01", 3) },
        { "time", Timestamp { 1'767'603'600'123'457 } },
        { "before1970", Timestamp { -1'000'001 } },
        { "point", GeoPoint { -33.8688, 151.2093 } },
        { "ref", DocumentReference { "users/U1/recording/R1" } },
        { "nested", ValueList { ValueMap { { "a", ValueList { 1, 2.5 } } }, ValueMap {}, ValueList {} } },
        { "looksTagged", ValueMap { { "$t", 5 } } },
        { "dollarKeys", ValueMap { { "$t", 5 }, { "$r", "x" } } },
    };
}

// That document as the first schema stored it (JSON text), written by that version's encoder.
inline const char kEveryKindJson[]
    = R"({"null":null,"bool":true,"int":3,"double":3.0,"negativeZero":-0.0,"big":-9223372036854775808,)"
      R"("tiny":5e-324,"infinity":{"$d":"-Infinity"},"text":"é 😀 \"quoted\" \n","bytes":{"$b":"AP8B"},)"
      R"("time":{"$t":1767603600123457},"before1970":{"$t":-1000001},"point":{"$g":[-33.8688,151.2093]},)"
      R"("ref":{"$r":"users/U1/recording/R1"},"nested":[{"a":[1,2.5]},{},[]],"looksTagged":{"$m":{"$t":5}},)"
      R"("dollarKeys":{"$t":5,"$r":"x"}})";

} // namespace ivra::firebase
