// Saving and loading a record of 100 fields through the store, beside the same record through
// RapidJSON and a bare write-temporary-and-rename of the same bytes. The summary after the runs
// gives the ratios (goals: a save at most 1.25x the bare write and rename, serialisation at most
// 3x RapidJSON).
//
// The same save pair on tmpfs: fsync costs nothing there, so that ratio is the store's own CPU cost
// against the bare write's, which the durable pair hides behind the disk's flush.
//
// A frame of 100 earns: the wallet record (the same 100 fields, beside two other keys in its
// file) saved 100 times in one frame, as the store did it before its cache (each save rereads,
// reparses and rewrites the whole file), written through with the cache, and written behind
// (the engine's store: one write at the end of the frame). The figures are per frame; divide by
// 100 for a save.
//
// A frame of N changed files (1, 2 and 10, each holding the record and a counter): the engine's
// store flushing them as one commit at the end of the frame, beside the same files written one
// after another by AtomicFile, as the store flushed before its frame commit. The second argument
// 1 runs them on tmpfs, where the flushes cost nothing and the figures are the CPU work alone;
// on the disk the flushes dominate and drift with whatever else the machine writes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/JsonConvert.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/SaveStore.h"

namespace bench_storage {

// Measures what saving, loading and serialising one 100-field record costs, each time beside a
// simpler way of doing the same work. The filled record goes through the store, through nlohmann
// and through hand-written RapidJSON code, and its stored bytes feed the bare file writes and
// reads. The benchmarks share one scratch folder per file system, so they keep apart by file name.
// The reporter collects one time per benchmark while they run, and main then divides pairs of
// those times, looking them up by function name and arguments, so renaming a benchmark means
// changing main too.
struct Wide {
    int f00 = 0;
    float f01 = 0;
    bool f02 = false;
    std::string f03;
    int f04 = 0;
    float f05 = 0;
    bool f06 = false;
    std::string f07;
    int f08 = 0;
    float f09 = 0;
    bool f10 = false;
    std::string f11;
    int f12 = 0;
    float f13 = 0;
    bool f14 = false;
    std::string f15;
    int f16 = 0;
    float f17 = 0;
    bool f18 = false;
    std::string f19;
    int f20 = 0;
    float f21 = 0;
    bool f22 = false;
    std::string f23;
    int f24 = 0;
    float f25 = 0;
    bool f26 = false;
    std::string f27;
    int f28 = 0;
    float f29 = 0;
    bool f30 = false;
    std::string f31;
    int f32 = 0;
    float f33 = 0;
    bool f34 = false;
    std::string f35;
    int f36 = 0;
    float f37 = 0;
    bool f38 = false;
    std::string f39;
    int f40 = 0;
    float f41 = 0;
    bool f42 = false;
    std::string f43;
    int f44 = 0;
    float f45 = 0;
    bool f46 = false;
    std::string f47;
    int f48 = 0;
    float f49 = 0;
    bool f50 = false;
    std::string f51;
    int f52 = 0;
    float f53 = 0;
    bool f54 = false;
    std::string f55;
    int f56 = 0;
    float f57 = 0;
    bool f58 = false;
    std::string f59;
    int f60 = 0;
    float f61 = 0;
    bool f62 = false;
    std::string f63;
    int f64 = 0;
    float f65 = 0;
    bool f66 = false;
    std::string f67;
    int f68 = 0;
    float f69 = 0;
    bool f70 = false;
    std::string f71;
    int f72 = 0;
    float f73 = 0;
    bool f74 = false;
    std::string f75;
    int f76 = 0;
    float f77 = 0;
    bool f78 = false;
    std::string f79;
    int f80 = 0;
    float f81 = 0;
    bool f82 = false;
    std::string f83;
    int f84 = 0;
    float f85 = 0;
    bool f86 = false;
    std::string f87;
    int f88 = 0;
    float f89 = 0;
    bool f90 = false;
    std::string f91;
    int f92 = 0;
    float f93 = 0;
    bool f94 = false;
    std::string f95;
    int f96 = 0;
    float f97 = 0;
    bool f98 = false;
    std::string f99;
};
// The RapidJSON writer and reader below spell out the same 100 names by hand. A field added,
// dropped or renamed here has to change there and in the filling function as well, or the two
// libraries no longer do equal work and their ratio means nothing.
ZS_JSON_RECORD(Wide, ZS_FIELD(f00), ZS_FIELD(f01), ZS_FIELD(f02), ZS_FIELD(f03), ZS_FIELD(f04), ZS_FIELD(f05),
               ZS_FIELD(f06), ZS_FIELD(f07), ZS_FIELD(f08), ZS_FIELD(f09), ZS_FIELD(f10), ZS_FIELD(f11), ZS_FIELD(f12),
               ZS_FIELD(f13), ZS_FIELD(f14), ZS_FIELD(f15), ZS_FIELD(f16), ZS_FIELD(f17), ZS_FIELD(f18), ZS_FIELD(f19),
               ZS_FIELD(f20), ZS_FIELD(f21), ZS_FIELD(f22), ZS_FIELD(f23), ZS_FIELD(f24), ZS_FIELD(f25), ZS_FIELD(f26),
               ZS_FIELD(f27), ZS_FIELD(f28), ZS_FIELD(f29), ZS_FIELD(f30), ZS_FIELD(f31), ZS_FIELD(f32), ZS_FIELD(f33),
               ZS_FIELD(f34), ZS_FIELD(f35), ZS_FIELD(f36), ZS_FIELD(f37), ZS_FIELD(f38), ZS_FIELD(f39), ZS_FIELD(f40),
               ZS_FIELD(f41), ZS_FIELD(f42), ZS_FIELD(f43), ZS_FIELD(f44), ZS_FIELD(f45), ZS_FIELD(f46), ZS_FIELD(f47),
               ZS_FIELD(f48), ZS_FIELD(f49), ZS_FIELD(f50), ZS_FIELD(f51), ZS_FIELD(f52), ZS_FIELD(f53), ZS_FIELD(f54),
               ZS_FIELD(f55), ZS_FIELD(f56), ZS_FIELD(f57), ZS_FIELD(f58), ZS_FIELD(f59), ZS_FIELD(f60), ZS_FIELD(f61),
               ZS_FIELD(f62), ZS_FIELD(f63), ZS_FIELD(f64), ZS_FIELD(f65), ZS_FIELD(f66), ZS_FIELD(f67), ZS_FIELD(f68),
               ZS_FIELD(f69), ZS_FIELD(f70), ZS_FIELD(f71), ZS_FIELD(f72), ZS_FIELD(f73), ZS_FIELD(f74), ZS_FIELD(f75),
               ZS_FIELD(f76), ZS_FIELD(f77), ZS_FIELD(f78), ZS_FIELD(f79), ZS_FIELD(f80), ZS_FIELD(f81), ZS_FIELD(f82),
               ZS_FIELD(f83), ZS_FIELD(f84), ZS_FIELD(f85), ZS_FIELD(f86), ZS_FIELD(f87), ZS_FIELD(f88), ZS_FIELD(f89),
               ZS_FIELD(f90), ZS_FIELD(f91), ZS_FIELD(f92), ZS_FIELD(f93), ZS_FIELD(f94), ZS_FIELD(f95), ZS_FIELD(f96),
               ZS_FIELD(f97), ZS_FIELD(f98), ZS_FIELD(f99))

Wide Filled() {
    // The values follow the field number i, with the type repeating every four fields. Integers
    // are 1 + 37 * i, so f04 is 149; floats are i + 0.25, so f05 is 5.25; booleans are true when i
    // % 8 is 2, so f02 is true and f06 false; strings are the word value and the number. The
    // quarters are exact in binary, so they print short and survive the trip through text
    // unchanged.
    Wide r;
    r.f00 = 1;
    r.f01 = 1.25f;
    r.f02 = true;
    r.f03 = "value 3";
    r.f04 = 149;
    r.f05 = 5.25f;
    r.f06 = false;
    r.f07 = "value 7";
    r.f08 = 297;
    r.f09 = 9.25f;
    r.f10 = true;
    r.f11 = "value 11";
    r.f12 = 445;
    r.f13 = 13.25f;
    r.f14 = false;
    r.f15 = "value 15";
    r.f16 = 593;
    r.f17 = 17.25f;
    r.f18 = true;
    r.f19 = "value 19";
    r.f20 = 741;
    r.f21 = 21.25f;
    r.f22 = false;
    r.f23 = "value 23";
    r.f24 = 889;
    r.f25 = 25.25f;
    r.f26 = true;
    r.f27 = "value 27";
    r.f28 = 1037;
    r.f29 = 29.25f;
    r.f30 = false;
    r.f31 = "value 31";
    r.f32 = 1185;
    r.f33 = 33.25f;
    r.f34 = true;
    r.f35 = "value 35";
    r.f36 = 1333;
    r.f37 = 37.25f;
    r.f38 = false;
    r.f39 = "value 39";
    r.f40 = 1481;
    r.f41 = 41.25f;
    r.f42 = true;
    r.f43 = "value 43";
    r.f44 = 1629;
    r.f45 = 45.25f;
    r.f46 = false;
    r.f47 = "value 47";
    r.f48 = 1777;
    r.f49 = 49.25f;
    r.f50 = true;
    r.f51 = "value 51";
    r.f52 = 1925;
    r.f53 = 53.25f;
    r.f54 = false;
    r.f55 = "value 55";
    r.f56 = 2073;
    r.f57 = 57.25f;
    r.f58 = true;
    r.f59 = "value 59";
    r.f60 = 2221;
    r.f61 = 61.25f;
    r.f62 = false;
    r.f63 = "value 63";
    r.f64 = 2369;
    r.f65 = 65.25f;
    r.f66 = true;
    r.f67 = "value 67";
    r.f68 = 2517;
    r.f69 = 69.25f;
    r.f70 = false;
    r.f71 = "value 71";
    r.f72 = 2665;
    r.f73 = 73.25f;
    r.f74 = true;
    r.f75 = "value 75";
    r.f76 = 2813;
    r.f77 = 77.25f;
    r.f78 = false;
    r.f79 = "value 79";
    r.f80 = 2961;
    r.f81 = 81.25f;
    r.f82 = true;
    r.f83 = "value 83";
    r.f84 = 3109;
    r.f85 = 85.25f;
    r.f86 = false;
    r.f87 = "value 87";
    r.f88 = 3257;
    r.f89 = 89.25f;
    r.f90 = true;
    r.f91 = "value 91";
    r.f92 = 3405;
    r.f93 = 93.25f;
    r.f94 = false;
    r.f95 = "value 95";
    r.f96 = 3553;
    r.f97 = 97.25f;
    r.f98 = true;
    r.f99 = "value 99";
    return r;
}

// Streams the record straight into a text buffer without building a document tree first, which
// makes it the fast side of the serialising ratio. The keys go out in field order, and the floats
// are widened to double, which changes none of the values used here.
std::string RapidJsonWrite(const Wide& r) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("f00");
    w.Int(r.f00);
    w.Key("f01");
    w.Double(r.f01);
    w.Key("f02");
    w.Bool(r.f02);
    w.Key("f03");
    // The length is passed along with the pointer, so the writer need not search for the end of
    // the string. The same holds for the other string fields.
    w.String(r.f03.data(), static_cast<rapidjson::SizeType>(r.f03.size()));
    w.Key("f04");
    w.Int(r.f04);
    w.Key("f05");
    w.Double(r.f05);
    w.Key("f06");
    w.Bool(r.f06);
    w.Key("f07");
    w.String(r.f07.data(), static_cast<rapidjson::SizeType>(r.f07.size()));
    w.Key("f08");
    w.Int(r.f08);
    w.Key("f09");
    w.Double(r.f09);
    w.Key("f10");
    w.Bool(r.f10);
    w.Key("f11");
    w.String(r.f11.data(), static_cast<rapidjson::SizeType>(r.f11.size()));
    w.Key("f12");
    w.Int(r.f12);
    w.Key("f13");
    w.Double(r.f13);
    w.Key("f14");
    w.Bool(r.f14);
    w.Key("f15");
    w.String(r.f15.data(), static_cast<rapidjson::SizeType>(r.f15.size()));
    w.Key("f16");
    w.Int(r.f16);
    w.Key("f17");
    w.Double(r.f17);
    w.Key("f18");
    w.Bool(r.f18);
    w.Key("f19");
    w.String(r.f19.data(), static_cast<rapidjson::SizeType>(r.f19.size()));
    w.Key("f20");
    w.Int(r.f20);
    w.Key("f21");
    w.Double(r.f21);
    w.Key("f22");
    w.Bool(r.f22);
    w.Key("f23");
    w.String(r.f23.data(), static_cast<rapidjson::SizeType>(r.f23.size()));
    w.Key("f24");
    w.Int(r.f24);
    w.Key("f25");
    w.Double(r.f25);
    w.Key("f26");
    w.Bool(r.f26);
    w.Key("f27");
    w.String(r.f27.data(), static_cast<rapidjson::SizeType>(r.f27.size()));
    w.Key("f28");
    w.Int(r.f28);
    w.Key("f29");
    w.Double(r.f29);
    w.Key("f30");
    w.Bool(r.f30);
    w.Key("f31");
    w.String(r.f31.data(), static_cast<rapidjson::SizeType>(r.f31.size()));
    w.Key("f32");
    w.Int(r.f32);
    w.Key("f33");
    w.Double(r.f33);
    w.Key("f34");
    w.Bool(r.f34);
    w.Key("f35");
    w.String(r.f35.data(), static_cast<rapidjson::SizeType>(r.f35.size()));
    w.Key("f36");
    w.Int(r.f36);
    w.Key("f37");
    w.Double(r.f37);
    w.Key("f38");
    w.Bool(r.f38);
    w.Key("f39");
    w.String(r.f39.data(), static_cast<rapidjson::SizeType>(r.f39.size()));
    w.Key("f40");
    w.Int(r.f40);
    w.Key("f41");
    w.Double(r.f41);
    w.Key("f42");
    w.Bool(r.f42);
    w.Key("f43");
    w.String(r.f43.data(), static_cast<rapidjson::SizeType>(r.f43.size()));
    w.Key("f44");
    w.Int(r.f44);
    w.Key("f45");
    w.Double(r.f45);
    w.Key("f46");
    w.Bool(r.f46);
    w.Key("f47");
    w.String(r.f47.data(), static_cast<rapidjson::SizeType>(r.f47.size()));
    w.Key("f48");
    w.Int(r.f48);
    w.Key("f49");
    w.Double(r.f49);
    w.Key("f50");
    w.Bool(r.f50);
    w.Key("f51");
    w.String(r.f51.data(), static_cast<rapidjson::SizeType>(r.f51.size()));
    w.Key("f52");
    w.Int(r.f52);
    w.Key("f53");
    w.Double(r.f53);
    w.Key("f54");
    w.Bool(r.f54);
    w.Key("f55");
    w.String(r.f55.data(), static_cast<rapidjson::SizeType>(r.f55.size()));
    w.Key("f56");
    w.Int(r.f56);
    w.Key("f57");
    w.Double(r.f57);
    w.Key("f58");
    w.Bool(r.f58);
    w.Key("f59");
    w.String(r.f59.data(), static_cast<rapidjson::SizeType>(r.f59.size()));
    w.Key("f60");
    w.Int(r.f60);
    w.Key("f61");
    w.Double(r.f61);
    w.Key("f62");
    w.Bool(r.f62);
    w.Key("f63");
    w.String(r.f63.data(), static_cast<rapidjson::SizeType>(r.f63.size()));
    w.Key("f64");
    w.Int(r.f64);
    w.Key("f65");
    w.Double(r.f65);
    w.Key("f66");
    w.Bool(r.f66);
    w.Key("f67");
    w.String(r.f67.data(), static_cast<rapidjson::SizeType>(r.f67.size()));
    w.Key("f68");
    w.Int(r.f68);
    w.Key("f69");
    w.Double(r.f69);
    w.Key("f70");
    w.Bool(r.f70);
    w.Key("f71");
    w.String(r.f71.data(), static_cast<rapidjson::SizeType>(r.f71.size()));
    w.Key("f72");
    w.Int(r.f72);
    w.Key("f73");
    w.Double(r.f73);
    w.Key("f74");
    w.Bool(r.f74);
    w.Key("f75");
    w.String(r.f75.data(), static_cast<rapidjson::SizeType>(r.f75.size()));
    w.Key("f76");
    w.Int(r.f76);
    w.Key("f77");
    w.Double(r.f77);
    w.Key("f78");
    w.Bool(r.f78);
    w.Key("f79");
    w.String(r.f79.data(), static_cast<rapidjson::SizeType>(r.f79.size()));
    w.Key("f80");
    w.Int(r.f80);
    w.Key("f81");
    w.Double(r.f81);
    w.Key("f82");
    w.Bool(r.f82);
    w.Key("f83");
    w.String(r.f83.data(), static_cast<rapidjson::SizeType>(r.f83.size()));
    w.Key("f84");
    w.Int(r.f84);
    w.Key("f85");
    w.Double(r.f85);
    w.Key("f86");
    w.Bool(r.f86);
    w.Key("f87");
    w.String(r.f87.data(), static_cast<rapidjson::SizeType>(r.f87.size()));
    w.Key("f88");
    w.Int(r.f88);
    w.Key("f89");
    w.Double(r.f89);
    w.Key("f90");
    w.Bool(r.f90);
    w.Key("f91");
    w.String(r.f91.data(), static_cast<rapidjson::SizeType>(r.f91.size()));
    w.Key("f92");
    w.Int(r.f92);
    w.Key("f93");
    w.Double(r.f93);
    w.Key("f94");
    w.Bool(r.f94);
    w.Key("f95");
    w.String(r.f95.data(), static_cast<rapidjson::SizeType>(r.f95.size()));
    w.Key("f96");
    w.Int(r.f96);
    w.Key("f97");
    w.Double(r.f97);
    w.Key("f98");
    w.Bool(r.f98);
    w.Key("f99");
    w.String(r.f99.data(), static_cast<rapidjson::SizeType>(r.f99.size()));
    w.EndObject();
    // The copy into a string is part of the timed work, which puts it on a par with dump, as that
    // returns a string of its own too.
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Expects text holding all 100 fields with the right types, such as RapidJsonWrite makes; neither
// the parse result nor the presence of a member is checked. By default RapidJSON finds a member by
// walking the object from its start, so reading the fields in order takes about 1 + 2 + ... + 100
// = 5050 name comparisons, and that is part of the measured time.
Wide RapidJsonRead(const std::string& text) {
    rapidjson::Document d;
    d.Parse(text.data(), text.size());
    Wide r;
    r.f00 = d["f00"].GetInt();
    r.f01 = d["f01"].GetFloat();
    r.f02 = d["f02"].GetBool();
    // The document owns the characters that GetString points to and dies with this function, so
    // the record has to take its own copy, as the assignment to a std::string does.
    r.f03 = d["f03"].GetString();
    r.f04 = d["f04"].GetInt();
    r.f05 = d["f05"].GetFloat();
    r.f06 = d["f06"].GetBool();
    r.f07 = d["f07"].GetString();
    r.f08 = d["f08"].GetInt();
    r.f09 = d["f09"].GetFloat();
    r.f10 = d["f10"].GetBool();
    r.f11 = d["f11"].GetString();
    r.f12 = d["f12"].GetInt();
    r.f13 = d["f13"].GetFloat();
    r.f14 = d["f14"].GetBool();
    r.f15 = d["f15"].GetString();
    r.f16 = d["f16"].GetInt();
    r.f17 = d["f17"].GetFloat();
    r.f18 = d["f18"].GetBool();
    r.f19 = d["f19"].GetString();
    r.f20 = d["f20"].GetInt();
    r.f21 = d["f21"].GetFloat();
    r.f22 = d["f22"].GetBool();
    r.f23 = d["f23"].GetString();
    r.f24 = d["f24"].GetInt();
    r.f25 = d["f25"].GetFloat();
    r.f26 = d["f26"].GetBool();
    r.f27 = d["f27"].GetString();
    r.f28 = d["f28"].GetInt();
    r.f29 = d["f29"].GetFloat();
    r.f30 = d["f30"].GetBool();
    r.f31 = d["f31"].GetString();
    r.f32 = d["f32"].GetInt();
    r.f33 = d["f33"].GetFloat();
    r.f34 = d["f34"].GetBool();
    r.f35 = d["f35"].GetString();
    r.f36 = d["f36"].GetInt();
    r.f37 = d["f37"].GetFloat();
    r.f38 = d["f38"].GetBool();
    r.f39 = d["f39"].GetString();
    r.f40 = d["f40"].GetInt();
    r.f41 = d["f41"].GetFloat();
    r.f42 = d["f42"].GetBool();
    r.f43 = d["f43"].GetString();
    r.f44 = d["f44"].GetInt();
    r.f45 = d["f45"].GetFloat();
    r.f46 = d["f46"].GetBool();
    r.f47 = d["f47"].GetString();
    r.f48 = d["f48"].GetInt();
    r.f49 = d["f49"].GetFloat();
    r.f50 = d["f50"].GetBool();
    r.f51 = d["f51"].GetString();
    r.f52 = d["f52"].GetInt();
    r.f53 = d["f53"].GetFloat();
    r.f54 = d["f54"].GetBool();
    r.f55 = d["f55"].GetString();
    r.f56 = d["f56"].GetInt();
    r.f57 = d["f57"].GetFloat();
    r.f58 = d["f58"].GetBool();
    r.f59 = d["f59"].GetString();
    r.f60 = d["f60"].GetInt();
    r.f61 = d["f61"].GetFloat();
    r.f62 = d["f62"].GetBool();
    r.f63 = d["f63"].GetString();
    r.f64 = d["f64"].GetInt();
    r.f65 = d["f65"].GetFloat();
    r.f66 = d["f66"].GetBool();
    r.f67 = d["f67"].GetString();
    r.f68 = d["f68"].GetInt();
    r.f69 = d["f69"].GetFloat();
    r.f70 = d["f70"].GetBool();
    r.f71 = d["f71"].GetString();
    r.f72 = d["f72"].GetInt();
    r.f73 = d["f73"].GetFloat();
    r.f74 = d["f74"].GetBool();
    r.f75 = d["f75"].GetString();
    r.f76 = d["f76"].GetInt();
    r.f77 = d["f77"].GetFloat();
    r.f78 = d["f78"].GetBool();
    r.f79 = d["f79"].GetString();
    r.f80 = d["f80"].GetInt();
    r.f81 = d["f81"].GetFloat();
    r.f82 = d["f82"].GetBool();
    r.f83 = d["f83"].GetString();
    r.f84 = d["f84"].GetInt();
    r.f85 = d["f85"].GetFloat();
    r.f86 = d["f86"].GetBool();
    r.f87 = d["f87"].GetString();
    r.f88 = d["f88"].GetInt();
    r.f89 = d["f89"].GetFloat();
    r.f90 = d["f90"].GetBool();
    r.f91 = d["f91"].GetString();
    r.f92 = d["f92"].GetInt();
    r.f93 = d["f93"].GetFloat();
    r.f94 = d["f94"].GetBool();
    r.f95 = d["f95"].GetString();
    r.f96 = d["f96"].GetInt();
    r.f97 = d["f97"].GetFloat();
    r.f98 = d["f98"].GetBool();
    r.f99 = d["f99"].GetString();
    return r;
}

// A scratch folder for the whole run, removed at exit.
class Folder {
public:
    // The process id in the name keeps two runs started at the same time from writing into each
    // other's folder. The base can be replaced so that the same class also serves the folder in
    // memory.
    explicit Folder(const std::filesystem::path& base = std::filesystem::temp_directory_path())
        : _path(base / ("zs-storage-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(_path);
    }
    // Removal takes an error code instead of throwing, because an exception leaving a destructor
    // would end the program. A folder that cannot be removed is simply left behind.
    ~Folder() {
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    // The reference is good only as long as the folder object lives; both folders used here are
    // function statics, so their paths can be held until the program exits.
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

// The folder is made on the first call and removed when statics are destroyed after main. Every
// benchmark on the disk gets this same folder, so a new one needs a file name that no other uses,
// unless it prepares the file anew as the wallet benchmarks do.
Folder& Scratch() {
    static Folder folder;
    return folder;
}

// The least a durable whole-file write can do: temporary file, flush, rename, flush the folder.
bool BareWriteAndRename(const std::filesystem::path& target, std::string_view bytes) {
    // The temporary file sits beside the target, for example Bare.tmp next to Bare, because rename
    // cannot move a file from one file system to another.
    std::filesystem::path temp = target;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // A short write counts as a failure, and the flush is tried only after a full write. Flushing
    // before the rename matters: otherwise a crash could leave the new name on a file whose
    // contents never reached the disk.
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
    // The close comes first in the expression so that the descriptor is released even when the
    // write or the flush has failed. With the operands swapped, a failure would skip it.
    ok = ::close(fd) == 0 && ok;
    // The rename happens only when all bytes are down, so after a failed write the target still
    // holds its former contents.
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    // The new name is an entry in the folder, and flushing the file does not cover it, so the
    // folder is flushed too. This step runs whatever came before and does not enter the result.
    int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return ok;
}

// The bytes the store writes for the record under one key.
std::string StoreBytes() {
    // The sample has a file of its own, so making it leaves the files of the timed benchmarks
    // alone. Callers do this before their loop, which keeps the serialising out of the bare
    // figures.
    engine::SaveStore store(Scratch().path());
    store.Save("record", Filled(), "Sample");
    return store.LoadRawString("Sample");
}

// Times one whole save per iteration: the record is turned into JSON and the file is written. Its
// partner BareWrite writes ready-made bytes of the same record, so the ratio of the two shows what
// the store adds to the plain file work.
void StoreSave(benchmark::State& state) {
    engine::SaveStore store(Scratch().path());
    Wide record = Filled();
    // Saving once before the loop means that every timed save replaces an existing file, including
    // the first.
    store.Save("record", record, "Store");
    for (auto _ : state) {
        // Changing a field gives each save new contents, so no iteration can be answered by
        // noticing that nothing has changed.
        record.f00 += 1;
        if (!store.Save("record", record, "Store")) state.SkipWithError("save failed");
    }
}

// Writes the same bytes on every iteration, with nothing serialised inside the loop. They come
// from the store itself, so both sides of the ratio put a document of nearly the same size on the
// disk.
void BareWrite(benchmark::State& state) {
    const std::string bytes = StoreBytes();
    const auto target = Scratch().path() / "Bare";
    for (auto _ : state) {
        if (!BareWriteAndRename(target, bytes)) state.SkipWithError("write failed");
    }
}

// A folder in memory (tmpfs), or none where /dev/shm is not one.
const std::filesystem::path* MemoryScratch() {
    // The probe runs once and its answer is kept. Checking the file system type, and not just that
    // the path exists, matters because an ordinary folder at that place would bring real flush
    // costs into figures meant to be CPU work alone.
    static const bool inMemory = [] {
        // The word struct is needed here, since statfs is also the name of the function called on
        // the next line.
        struct statfs info {};
        return ::statfs("/dev/shm", &info) == 0 && info.f_type == TMPFS_MAGIC;
    }();
    if (!inMemory) return nullptr;
    // Reached only after the probe has succeeded, so nothing is created on a machine without tmpfs
    // there. Being static, the folder outlives each benchmark that holds the returned pointer.
    static Folder folder("/dev/shm");
    return &folder.path();
}

void StoreSaveInMemory(benchmark::State& state) {
    const std::filesystem::path* root = MemoryScratch();
    // Without the memory folder the run is marked as skipped and the function returns before its
    // loop, so no disk time can pass for a tmpfs figure.
    if (!root) return state.SkipWithError("/dev/shm is not tmpfs");
    engine::SaveStore store(*root);
    Wide record = Filled();
    store.Save("record", record, "Store");
    for (auto _ : state) {
        record.f00 += 1;
        if (!store.Save("record", record, "Store")) state.SkipWithError("save failed");
    }
}

void BareWriteInMemory(benchmark::State& state) {
    const std::filesystem::path* root = MemoryScratch();
    if (!root) return state.SkipWithError("/dev/shm is not tmpfs");
    // The sample is still made in the ordinary scratch folder. That happens before timing starts,
    // so the disk has no part in the result.
    const std::string bytes = StoreBytes();
    const auto target = *root / "Bare";
    for (auto _ : state) {
        if (!BareWriteAndRename(target, bytes)) state.SkipWithError("write failed");
    }
}

// The store that saved the record is also the one that loads it, so this is the cost of a load in
// a running program, not of the first load after a start. The default record passed as the
// fallback is built on each iteration and belongs to the figure.
void StoreLoad(benchmark::State& state) {
    engine::SaveStore store(Scratch().path());
    store.Save("record", Filled(), "Loaded");
    for (auto _ : state) benchmark::DoNotOptimize(store.Load("record", "Loaded", Wide{}));
}

// Reads the file and stops there, with no parsing and no conversion to a record. It gives the
// plain file cost against which StoreLoad is set.
void BareRead(benchmark::State& state) {
    const auto path = Scratch().path() / "Read";
    BareWriteAndRename(path, StoreBytes());
    for (auto _ : state) benchmark::DoNotOptimize(engine::AtomicFile::Read(path));
}

// Both steps are timed: the record is first converted to a JSON tree and the tree is then dumped
// to text. RapidJsonWrite has no tree to build, so the ratio includes the price of that
// intermediate form.
void NlohmannSerialise(benchmark::State& state) {
    const Wide record = Filled();
    for (auto _ : state) benchmark::DoNotOptimize(engine::Json(record).dump());
}

void RapidJsonSerialise(benchmark::State& state) {
    const Wide record = Filled();
    for (auto _ : state) benchmark::DoNotOptimize(RapidJsonWrite(record));
}

// Covers parsing the text into a tree and converting the tree back to a record, the same two
// stages that RapidJsonRead goes through.
void NlohmannParse(benchmark::State& state) {
    const std::string text = engine::Json(Filled()).dump();
    for (auto _ : state) benchmark::DoNotOptimize(engine::Json::parse(text).get<Wide>());
}

void RapidJsonParse(benchmark::State& state) {
    // Each parser gets the text its own library wrote. Both texts carry the same keys and values,
    // so the work is comparable.
    const std::string text = RapidJsonWrite(Filled());
    for (auto _ : state) benchmark::DoNotOptimize(RapidJsonRead(text));
}

// The wallet's file as it stands during play: the record beside two small keys.
void PrepareWalletFile(engine::SaveStore& store, const Wide& record) {
    // All three keys go to one file, so any rewrite of the record must carry the other two along.
    // The benchmarks that use this file call this first, which puts the record back to its
    // starting values whatever ran before.
    store.Save("stamp", 1, "Wallet");
    store.Save("flags", std::vector<int>{1, 2, 3}, "Wallet");
    store.Save("record", record, "Wallet");
}

// What a save cost before the cache: read, parse, set the key, dump, write through.
bool UncachedSave(const std::filesystem::path& path, const Wide& record) {
    // Needs the file to be there already: when it cannot be read or does not parse, the function
    // returns false and writes nothing, so a damaged file is not replaced by one holding the
    // record alone.
    auto bytes = engine::AtomicFile::Read(path);
    auto document = bytes ? engine::TryParseJson(*bytes) : std::nullopt;
    if (!document) return false;
    // The record is wrapped in an object that holds a type name and the value, and assigning that
    // object replaces just this key. The stamp and the flags stay in the document as they were
    // read.
    engine::Json entry = engine::Json::object();
    entry["__type"] = "Wide";
    entry["value"] = record;
    (*document)["record"] = std::move(entry);
    // The whole document is dumped again, although one key changed. Together with the read and the
    // parse above, this is what each of the 100 saves in a frame pays.
    return engine::AtomicFile::Write(path, document->dump());
}

// The store serves only to create the file, and the loop then works on the file directly. One
// iteration is a full frame of 100 saves, so the reported time is per frame.
void FrameOf100EarnsUncached(benchmark::State& state) {
    engine::SaveStore store(Scratch().path());
    Wide record = Filled();
    PrepareWalletFile(store, record);
    // This path has to name the very file that the store wrote, so the scratch folder and the name
    // Wallet must agree with PrepareWalletFile.
    const auto path = Scratch().path() / "Wallet";
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            record.f00 += 1;
            if (!UncachedSave(path, record)) state.SkipWithError("save failed");
        }
    }
}

// Write-behind is not switched on here, so each of the 100 saves in a frame goes through to the
// file. What it spares compared with UncachedSave is reading and parsing the file again.
void FrameOf100EarnsWrittenThrough(benchmark::State& state) {
    engine::SaveStore store(Scratch().path());
    Wide record = Filled();
    PrepareWalletFile(store, record);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            record.f00 += 1;
            if (!store.Save("record", record, "Wallet")) state.SkipWithError("save failed");
        }
    }
}

void FrameOf100EarnsWrittenBehind(benchmark::State& state) {
    engine::SaveStore store(Scratch().path());
    Wide record = Filled();
    PrepareWalletFile(store, record);
    // Switched on only after the wallet file is prepared, so the preparation is written in the
    // ordinary way and the first timed flush has just the frame's own saves to write.
    store.SetWriteBehind(true);
    int writes = 0;
    // Counts writes and returns true on each call, as the first gives 1 > 0, so the hook never
    // answers no to a rename. It is set after the preparation, which keeps those writes out of the
    // count.
    store.SetBeforeRenameHook([&] { return ++writes > 0; });
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            record.f00 += 1;
            if (!store.Save("record", record, "Wallet")) state.SkipWithError("save failed");
        }
        // The flush belongs inside the timed loop: the saves before it only leave work pending,
        // and without it the frame would look almost free.
        if (!store.Flush()) state.SkipWithError("flush failed");  // the end of the frame
    }
    // The library divides this counter by the number of iterations. If 50 frames cause 50 renames
    // it shows 1, and a higher figure would mean that the saves of a frame are not being merged.
    state.counters["writes_per_frame"] = benchmark::Counter(writes, benchmark::Counter::kAvgIterations);
}

// Numbers the names from zero, so a count of 2 gives Frame0 and Frame1. The runs with 1, 2 and 10
// files therefore share their first files, and each run saves the record into them again before it
// starts.
std::vector<std::string> FrameFileNames(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("Frame" + std::to_string(i));
    return names;
}

// The durable scratch folder, or the tmpfs one for a second argument of 1.
const std::filesystem::path* FrameFolder(benchmark::State& state) {
    // The first argument is the number of files and the second the place. A null result means that
    // the run has already been marked as skipped, and the caller has only to return.
    if (state.range(1) == 0) return &Scratch().path();
    const std::filesystem::path* root = MemoryScratch();
    if (!root) state.SkipWithError("/dev/shm is not tmpfs");
    return root;
}

void FrameOfChangedFiles(benchmark::State& state) {
    const std::filesystem::path* folder = FrameFolder(state);
    if (!folder) return;
    engine::SaveStore store(*folder);
    const Wide record = Filled();
    const auto names = FrameFileNames(static_cast<int>(state.range(0)));
    // The large record is saved before write-behind is on, so that it is in each file from the
    // start. Inside the loop only the small frame key is saved.
    for (const auto& name : names) store.Save("record", record, name);
    store.SetWriteBehind(true);
    int frame = 0;
    for (auto _ : state) {
        // The number grows with every iteration, so each file has really changed when the flush
        // comes.
        ++frame;
        for (const auto& name : names) store.Save("frame", frame, name);
        if (!store.Flush()) state.SkipWithError("flush failed");  // the end of the frame
    }
}

// The anchor: each file's document dumped and written on its own, as the frame's flush did before.
void FrameOfChangedFilesOneByOne(benchmark::State& state) {
    const std::filesystem::path* folder = FrameFolder(state);
    if (!folder) return;
    const auto names = FrameFileNames(static_cast<int>(state.range(0)));
    // The documents stay in memory for the whole run. An iteration therefore pays for setting one
    // key, dumping and writing, but never for reading a file back.
    std::vector<engine::Json> documents(names.size(), engine::Json::object());
    // nlohmann turns a braced list of pairs that each begin with a string into an object, so this
    // gives the same type and value wrapping that UncachedSave builds step by step.
    for (auto& document : documents) document["record"] = {{"__type", "Wide"}, {"value", Filled()}};
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < names.size(); ++i) {
            documents[i]["frame"] = {{"__type", "int"}, {"value", frame}};
            // The prefix gives names such as BareFrame0, so these files do not collide with those
            // that FrameOfChangedFiles leaves in the same folder. Each write is complete before
            // the next begins, so the flush costs add up with the number of files.
            if (!engine::AtomicFile::Write(*folder / ("Bare" + names[i]), documents[i].dump()))
                state.SkipWithError("write failed");
        }
    }
}

// The product of the two lists gives six runs, with arguments from 1/0 to 10/1. The loops at the
// end of main repeat these values as text, so a count added here appears among the ratios only
// when it is added there as well.
BENCHMARK(FrameOfChangedFiles)->ArgsProduct({{1, 2, 10}, {0, 1}})->Unit(benchmark::kMicrosecond);
// Takes the same arguments as the line above, because a ratio needs both sides to have run with
// equal ones.
BENCHMARK(FrameOfChangedFilesOneByOne)->ArgsProduct({{1, 2, 10}, {0, 1}})->Unit(benchmark::kMicrosecond);
// The recorded times are expressed in each benchmark's own unit, and a ratio divides them as they
// are. Both benchmarks of a pair must therefore use the same unit: microseconds against
// milliseconds would be wrong by a factor of 1000.
BENCHMARK(FrameOf100EarnsUncached)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameOf100EarnsWrittenThrough)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameOf100EarnsWrittenBehind)->Unit(benchmark::kMicrosecond);
BENCHMARK(StoreSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(StoreSaveInMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareWriteInMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(StoreLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(NlohmannSerialise)->Unit(benchmark::kMicrosecond);
BENCHMARK(RapidJsonSerialise)->Unit(benchmark::kMicrosecond);
BENCHMARK(NlohmannParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(RapidJsonParse)->Unit(benchmark::kMicrosecond);

// Remembers each benchmark's time per operation (the median over repetitions) for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // The library calls this with groups of results as they become ready. The times are noted
    // first, and the base class then prints its usual table.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            std::string key = run.run_name.function_name;
            // Builds keys such as StoreSave or, with arguments, FrameOfChangedFiles/2/1. The names
            // that main asks for have to be spelled in just this way.
            if (!run.run_name.args.empty()) key += "/" + run.run_name.args;
            // A median always replaces what is stored, while a single run is kept only when
            // nothing is there yet. So with repetitions turned down to 1, when there is no median,
            // the ratios still have a time to work with.
            if (median || (run.run_type == Run::RT_Iteration && !times.count(key)))
                times[key] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints a divided by b, so a figure above 1 means that the first one is slower. A goal of
    // zero stands for no goal. With a goal of 1.25, a ratio of 1.30 is printed with the word
    // missed after it, and 1.25 itself still meets it.
    void PrintRatio(const char* label, const std::string& a, const std::string& b, double goal = 0) const {
        auto x = times.find(a), y = times.find(b);
        // A benchmark that was filtered out on the command line has no entry, and its ratio is
        // left out without a message. The test on the divisor also covers a time of zero.
        if (x == times.end() || y == times.end() || y->second <= 0) return;
        double ratio = x->second / y->second;
        if (goal > 0) {
            std::printf("%-46s %6.2fx  (goal %.2fx%s)\n", label, ratio, goal, ratio <= goal ? "" : ", missed");
        } else {
            std::printf("%-46s %6.2fx\n", label, ratio);
        }
    }

private:
    // Filled while the benchmarks run and read only afterwards, so ratios must not be printed
    // before the run has ended.
    std::map<std::string, double> times;
};

}  // namespace bench_storage

// Repetitions in random interleaving by default: on a busy machine the ratios of the medians
// are steadier than those of single runs. Flags given on the command line come later and win.
int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    // The flags are writable arrays because the argument list holds plain char pointers, which a
    // string literal cannot become. They live as long as main, and so does the list that points to
    // them.
    char repetitions[] = "--benchmark_repetitions=10";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_report_aggregates_only=true";
    // They go in right behind the program name, which must stay first, and ahead of whatever the
    // user typed.
    args.insert(args.begin() + 1, {repetitions, interleaving, aggregates});
    int count = static_cast<int>(args.size());
    // Initialize takes out the flags it knows and lowers the count to match, so what remains after
    // the program name is unknown. The next line reports that and stops before any benchmark has
    // run.
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    bench_storage::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios of the median time per operation:\n");
    reporter.PrintRatio("store save / bare write and rename", "StoreSave", "BareWrite", 1.25);
    reporter.PrintRatio("on tmpfs (CPU only): store save / bare write", "StoreSaveInMemory", "BareWriteInMemory");
    reporter.PrintRatio("serialise: nlohmann ordered_json / RapidJSON", "NlohmannSerialise", "RapidJsonSerialise", 3.0);
    reporter.PrintRatio("store load / bare read", "StoreLoad", "BareRead");
    reporter.PrintRatio("parse: nlohmann ordered_json / RapidJSON", "NlohmannParse", "RapidJsonParse");
    reporter.PrintRatio("100 earns: before the cache / written behind", "FrameOf100EarnsUncached",
                        "FrameOf100EarnsWrittenBehind");
    reporter.PrintRatio("100 earns: written through / written behind", "FrameOf100EarnsWrittenThrough",
                        "FrameOf100EarnsWrittenBehind");
    // The outer value is the place, 0 for the disk and 1 for tmpfs, and the inner one the number
    // of files. They are kept as text since they are only pasted into labels and keys.
    for (const char* where : {"0", "1"})
        for (const char* files : {"1", "2", "10"}) {
            const std::string label = std::string("frame of ") + files + " files" +
                                      (where[0] == '1' ? " on tmpfs" : "") + ": committed / one by one";
            // The number of files comes before the place, as in the registered arguments: 2 files
            // on tmpfs give /2/1. In the other order the lookup would find nothing and the line
            // would be missing.
            const std::string run = std::string("/") + files + "/" + where;
            reporter.PrintRatio(label.c_str(), "FrameOfChangedFiles" + run, "FrameOfChangedFilesOneByOne" + run);
        }
    benchmark::Shutdown();
    // A missed goal shows only in the printed line and does not change the exit code, so a script
    // has to read the output to notice it.
    return 0;
}
