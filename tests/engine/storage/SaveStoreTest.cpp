/*
 * Saves values through one SaveStore in a temporary folder, then checks them through the raw text,
 * or through a second store on the same root, which holds nothing the first one has in memory. The
 * fixture supplies both stores, and LogCapture counts the log lines, so a test can tell a quiet
 * default from a reported failure. Failures are provoked by hand-made text, refused names and a
 * hook that stops a write just before its rename. The last tests need no fixture: one stores the
 * engine's math types, the other reaches the store through SaveSystem and a live Engine.
 */
#include "engine/storage/SaveStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/storage/JsonConvert.h"
#include "tests/engine/storage/StoreTypes.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using storage_test::Character;
using storage_test::Kind;
using storage_test::SampleCharacter;
using storage_test::Vec3;

class SaveStoreTest : public ::testing::Test {
protected:
    // The store sits one level below the temporary folder, so a test can start with no root on
    // disk and can put files beside the store to see that they stay untouched.
    std::filesystem::path root() const { return _folder.path() / "store"; }
    // A store opened afresh, so what it reads comes from the disk.
    SaveStore Reopened() const { return SaveStore(root()); }

    // Must stay declared before store: members are built in declaration order, and the initialiser
    // of store calls root(), which reads _folder. Destruction runs the other way, so the store
    // goes before its folder does.
    testing::TempFolder _folder;
    SaveStore store{root()};
};

// The second store is a by-value argument, so it is opened before the save and has to find a file
// written after that. otherDefault must differ from value, or a load that fell back to the default
// would pass as a round trip. An ASSERT here leaves only this helper, so the calling test goes on
// to its next type.
template <typename T>
void ExpectRoundTrip(SaveStore& store, SaveStore reopened, const std::string& key, const T& value,
                     const T& otherDefault) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(store.Save(key, value, "RoundTrip"));
    EXPECT_EQ(reopened.Load(key, "RoundTrip", otherDefault), value);
}

TEST_F(SaveStoreTest, EveryTypeRoundTripsThroughTheDisk) {
    LogCapture log;
    ExpectRoundTrip(store, Reopened(), "int", -42, 0);
    // 2^40 does not fit in 32 bits, so a value narrowed to int anywhere on the way would come back
    // different. The template argument is spelled out because the plain 0 would deduce int for the
    // same T.
    ExpectRoundTrip<int64_t>(store, Reopened(), "long", int64_t{1} << 40, 0);
    // 0.1 has no exact binary form, so exact equality holds only if enough digits are written to
    // restore the same float; the next line asks the same of a double.
    ExpectRoundTrip(store, Reopened(), "float", 0.1f, 0.0f);
    ExpectRoundTrip(store, Reopened(), "double", 0.1, 0.0);
    ExpectRoundTrip(store, Reopened(), "bool", true, false);
    ExpectRoundTrip<std::string>(store, Reopened(), "string", "caf\xC3\xA9 \"quoted\"\n", "");
    ExpectRoundTrip<std::vector<int>>(store, Reopened(), "vector", {3, 1, 2}, {});
    ExpectRoundTrip<std::list<std::string>>(store, Reopened(), "list", {"a", "b"}, {});
    ExpectRoundTrip<std::map<std::string, int>>(store, Reopened(), "map", {{"money", 10}, {"ticket", 2}}, {});
    ExpectRoundTrip<std::unordered_map<std::string, float>>(store, Reopened(), "umap", {{"x", 1.5f}}, {});
    ExpectRoundTrip(store, Reopened(), "enum", Kind::Diamond, Kind::None);
    ExpectRoundTrip(store, Reopened(), "vector3", Vec3{1, -2.5f, 3}, Vec3{});
    ExpectRoundTrip(store, Reopened(), "record", SampleCharacter(), Character{});
    ExpectRoundTrip<std::map<std::string, Character>>(store, Reopened(), "records", {{"chef", SampleCharacter()}}, {});
    // All the values above share the file RoundTrip, so each save also had to keep the entries
    // before it, without one error logged.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(SaveStoreTest, FileIsOneDocumentOfTypedEntriesInFirstSavedOrder) {
    ASSERT_TRUE(store.Save("b", 1, "Doc"));
    ASSERT_TRUE(store.Save("a", Kind::Money, "Doc"));
    // Saving b again replaces its value in place: the entry stays ahead of a and reads 2, not 1.
    // The comparison is on exact text, so a change to the spacing, the type names or the order
    // fails here.
    ASSERT_TRUE(store.Save("b", 2, "Doc"));
    EXPECT_EQ(store.LoadRawString("Doc"), R"({"b":{"__type":"int","value":2},"a":{"__type":"Kind","value":"money"}})");
}

TEST_F(SaveStoreTest, KeyOnlyCallsUseTheDefaultFile) {
    EXPECT_FALSE(store.KeyExists("isMoneyCollected"));
    EXPECT_FALSE(store.Load("isMoneyCollected", false));
    ASSERT_TRUE(store.Save("isMoneyCollected", true));
    ASSERT_TRUE(store.Save("Factory_free_worker_count", 2));
    ASSERT_TRUE(store.Save("WallIndex", "three"));
    EXPECT_TRUE(store.KeyExists("isMoneyCollected"));
    EXPECT_TRUE(Reopened().Load("isMoneyCollected", false));
    EXPECT_EQ(Reopened().Load("Factory_free_worker_count", 0), 2);
    EXPECT_EQ(Reopened().Load("WallIndex", "none"), "three");
    // With a file name in the middle, the same entry is found through the three-argument form, so
    // the short calls are not a separate storage area.
    EXPECT_EQ(Reopened().Load("Factory_free_worker_count", SaveStore::kDefaultFile, 0), 2);
    EXPECT_EQ(store.GetFiles(), (std::vector<std::string>{std::string(SaveStore::kDefaultFile)}));
}

TEST_F(SaveStoreTest, ExistenceListingAndDeletion) {
    EXPECT_FALSE(store.FileExists("Prefs"));
    EXPECT_FALSE(store.KeyExists("sound", "Prefs"));
    EXPECT_TRUE(store.GetFiles().empty());  // the root does not even exist yet

    ASSERT_TRUE(store.Save("sound", true, "Prefs"));
    ASSERT_TRUE(store.Save("music", false, "Prefs"));
    ASSERT_TRUE(store.Save("money", 5, "V1_Inventory"));
    EXPECT_TRUE(store.FileExists("Prefs"));
    EXPECT_TRUE(store.KeyExists("sound", "Prefs"));
    EXPECT_FALSE(store.KeyExists("sound", "V1_Inventory"));
    // The names are compared in sorted order, whatever order the files were saved in.
    EXPECT_EQ(store.GetFiles(), (std::vector<std::string>{"Prefs", "V1_Inventory"}));

    EXPECT_TRUE(store.DeleteKey("sound", "Prefs"));
    // A second delete finds nothing to remove and returns false; DeleteFile below follows the same
    // rule.
    EXPECT_FALSE(store.DeleteKey("sound", "Prefs"));
    EXPECT_FALSE(Reopened().KeyExists("sound", "Prefs"));
    EXPECT_TRUE(Reopened().KeyExists("music", "Prefs"));

    EXPECT_TRUE(store.DeleteFile("Prefs"));
    EXPECT_FALSE(store.DeleteFile("Prefs"));
    EXPECT_FALSE(store.FileExists("Prefs"));
    EXPECT_EQ(store.GetFiles(), (std::vector<std::string>{"V1_Inventory"}));
}

TEST_F(SaveStoreTest, ListingLeavesOutTemporaryAndCorruptFiles) {
    ASSERT_TRUE(store.SaveRaw("{}", "Kept"));
    ASSERT_TRUE(store.SaveRaw("{}", "Other"));
    // What a crash mid-write or an earlier corrupt file leaves behind.
    std::filesystem::copy_file(root() / "Kept", root() / "Kept.tmp");
    std::filesystem::copy_file(root() / "Kept", root() / "Old.corrupt");
    // A directory inside the root is not a saved file, so the listing must pass over it as well.
    std::filesystem::create_directory(root() / "folder");
    EXPECT_EQ(store.GetFiles(), (std::vector<std::string>{"Kept", "Other"}));

    ASSERT_TRUE(store.Save("k", 1, "Kept"));  // a stale temporary file does not get in the way
    EXPECT_EQ(Reopened().Load("k", "Kept", 0), 1);
}

TEST_F(SaveStoreTest, RawTextKeepsKeysAsWrittenSoAMigrationCanRenameThem) {
    ASSERT_TRUE(store.Save("V0_Inventory", SampleCharacter(), "V0_Inventory"));
    std::string raw = store.LoadRawString("V0_Inventory");
    ASSERT_NE(raw.find("\"V0_Inventory\""), std::string::npos);

    // Each pass swaps 12 characters for 12 others and searches from the start again. The loop ends
    // because the new name does not contain the old one; a replacement that did would never
    // finish.
    for (size_t at; (at = raw.find("V0_Inventory")) != std::string::npos;) raw.replace(at, 12, "V1_Inventory");
    ASSERT_TRUE(store.SaveRaw(raw, "V1_Inventory"));
    EXPECT_EQ(Reopened().Load("V1_Inventory", "V1_Inventory", Character{}), SampleCharacter());
}

TEST_F(SaveStoreTest, CopyFileCopiesTheBytesOverTheTarget) {
    ASSERT_TRUE(store.Save("k", std::string("old"), "To"));
    ASSERT_TRUE(store.Save("k", std::string("new"), "From"));
    ASSERT_TRUE(store.CopyFile("From", "To"));
    EXPECT_EQ(store.LoadRawString("To"), store.LoadRawString("From"));
    // This store itself saved "old" under To, so reading "new" shows that a copy also replaces
    // whatever the store remembered of the target.
    EXPECT_EQ(store.Load("k", "To", "none"), "new");

    LogCapture log;
    // A missing source fails with one error and must leave the target as it was, not emptied.
    EXPECT_FALSE(store.CopyFile("Missing", "To"));
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_EQ(store.Load("k", "To", "none"), "new");
}

TEST_F(SaveStoreTest, MissingFileOrKeyGivesTheDefaultQuietly) {
    LogCapture log;
    ASSERT_TRUE(store.Save("present", 1, "File"));
    EXPECT_EQ(store.Load("absent", "File", 42), 42);
    EXPECT_EQ(store.Load("present", "NoSuchFile", 42), 42);
    EXPECT_EQ(store.Load("x", "NoSuchFile", SampleCharacter()), SampleCharacter());
    EXPECT_TRUE(log.entries().empty());

    // Reading raw text has no default to hand back, so a missing file gives an empty string and a
    // warning, unlike the silent loads above.
    EXPECT_EQ(store.LoadRawString("NoSuchFile"), "");
    EXPECT_EQ(log.Count("check FileExists first", LogLevel::Warning), 1);
}

TEST_F(SaveStoreTest, AValueThatDoesNotFitTheTypeGivesTheDefaultAndAnError) {
    ASSERT_TRUE(store.Save("flag", true, "File"));
    ASSERT_TRUE(store.Save("half", 1.5, "File"));
    ASSERT_TRUE(store.Save("kind", Kind::Money, "File"));
    std::string raw = store.LoadRawString("File");
    raw.pop_back();  // hand-edited entries: a bare value, a record of the wrong shape, an unknown name
    // The text begins with a comma because the document's closing brace was just removed, and its
    // own last brace closes the document again.
    raw += R"(,"bare":5,"rec":{"__type":"Vec3","value":{"x":"far"}},"badKind":{"__type":"Kind","value":"gold"}})";
    ASSERT_TRUE(store.SaveRaw(raw, "File"));

    // Pairs a key, which must appear in the error line, with a load that returns true when the
    // fallback came back.
    struct Case {
        const char* key;
        std::function<bool()> loadsDefault;
    };
    // The stored type counts, not just the value: 1.5 was saved as a double, and reading it as a
    // float gives the default 0.5 even though a float holds 1.5 exactly.
    const Case cases[] = {
        {"flag", [&] { return store.Load("flag", "File", 7) == 7; }},
        {"half", [&] { return store.Load("half", "File", 7) == 7; }},
        {"half", [&] { return store.Load("half", "File", 0.5f) == 0.5f; }},
        {"kind", [&] { return store.Load("kind", "File", std::string("d")) == "d"; }},
        {"bare", [&] { return store.Load("bare", "File", 7) == 7; }},
        // A record reads what fits: the bad member keeps the record's default.
        {"rec",
         [&] {
             // The result is all zeros, not the caller's nines: the entry does load as a Vec3, x
             // cannot take "far", and y and z are absent, so all three keep the struct's own
             // initial values.
             return store.Load("rec", "File", Vec3{9, 9, 9}) == Vec3{};
         }},
        {"badKind", [&] { return store.Load("badKind", "File", Kind::Diamond) == Kind::Diamond; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // A new capture for each case keeps the count at one; half appears twice in the table and
        // would otherwise add up.
        LogCapture log;
        EXPECT_TRUE(c.loadsDefault());
        EXPECT_EQ(log.Count(StrCat("key \"", c.key, "\" in file \"File\""), LogLevel::Error), 1);
    }
    EXPECT_EQ(store.Load("kind", "File", Kind::None), Kind::Money);  // the file itself is fine
}

// The new content goes to a .tmp file first and replaces the real file by a rename, so stopping in
// between must cost nothing. The hook runs at that point, and returning false abandons the write.
TEST_F(SaveStoreTest, AWriteThatFailsBeforeTheRenameLeavesTheOldFileIntact) {
    ASSERT_TRUE(store.Save("money", 100, "V1_Inventory"));
    ASSERT_TRUE(store.Save("ticket", 3, "V1_Inventory"));
    const std::string before = store.LoadRawString("V1_Inventory");
    bool temporaryWritten = false;
    store.SetBeforeRenameHook([&] {
        temporaryWritten = std::filesystem::exists(root() / "V1_Inventory.tmp");
        return false;
    });

    LogCapture log;
    EXPECT_FALSE(store.Save("money", 999, "V1_Inventory"));
    EXPECT_FALSE(store.DeleteKey("ticket", "V1_Inventory"));
    EXPECT_FALSE(store.SaveRaw("{}", "V1_Inventory"));
    EXPECT_TRUE(temporaryWritten);
    // Save, DeleteKey and SaveRaw each rewrite the file, so each reaches the hook once and logs
    // one error.
    EXPECT_EQ(log.Count("stopped before the rename", LogLevel::Error), 3);

    EXPECT_EQ(store.LoadRawString("V1_Inventory"), before);
    EXPECT_EQ(Reopened().Load("money", "V1_Inventory", 0), 100);
    EXPECT_EQ(Reopened().Load("ticket", "V1_Inventory", 0), 3);
    EXPECT_EQ(store.GetFiles(), (std::vector<std::string>{"V1_Inventory"}));
    // An abandoned write also clears up its temporary file.
    EXPECT_FALSE(std::filesystem::exists(root() / "V1_Inventory.tmp"));

    // An empty hook lifts the block, and the same save then goes through.
    store.SetBeforeRenameHook({});
    EXPECT_TRUE(store.Save("money", 999, "V1_Inventory"));
    EXPECT_EQ(Reopened().Load("money", "V1_Inventory", 0), 999);
}

TEST_F(SaveStoreTest, ACorruptFileIsLoggedOnceMovedAsideAndReadAsEmpty) {
    // Text cut off partway, text that is not JSON, an empty file, and valid JSON that is an array
    // where an object is needed: all four are treated as corrupt.
    const std::string texts[] = {"{\"money\":{\"__type\":\"int\",\"val", "not json", "", "[1,2]"};
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(store.SaveRaw(text, "Save"));
        LogCapture log;
        // The first read reports the file and moves it aside, so the next two calls meet a missing
        // file and stay quiet. That is why three reads make one error.
        EXPECT_EQ(store.Load("money", "Save", 7), 7);
        EXPECT_FALSE(store.KeyExists("money", "Save"));
        EXPECT_EQ(store.Load("money", "Save", 7), 7);
        EXPECT_EQ(log.Count("does not parse", LogLevel::Error), 1);
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);

        EXPECT_FALSE(store.FileExists("Save"));
        std::ifstream aside(root() / "Save.corrupt", std::ios::binary);
        // The bytes set aside must equal the original text. Each round reuses the name Save, so a
        // later corrupt file also has to replace the earlier Save.corrupt.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), text);

        ASSERT_TRUE(store.Save("money", 5, "Save"));
        EXPECT_EQ(Reopened().Load("money", "Save", 7), 5);
        EXPECT_TRUE(TryParseJson(store.LoadRawString("Save")).has_value());
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    }
}

TEST_F(SaveStoreTest, NamesThatCouldLeaveTheFolderAreRefused) {
    // Something outside the store that a refused name could otherwise reach.
    ASSERT_TRUE(store.SaveRaw("{}", "Inside"));
    const auto outside = _folder.path() / "outside";
    std::ofstream(outside) << "keep";

    // Covers empty and dot names, both kinds of slash, an absolute path, an embedded NUL and the
    // two suffixes the store keeps for itself. The NUL case passes its length, since a plain
    // literal would stop at "a", an ordinary name.
    const std::string badFiles[] = {"",
                                    ".",
                                    "..",
                                    "../outside",
                                    "a/b",
                                    outside.string(),
                                    "..\\outside",
                                    std::string("a\0b", 3),
                                    "Inside.tmp",
                                    "Inside.corrupt"};
    for (const auto& name : badFiles) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_FALSE(store.Save("k", 1, name));
        EXPECT_EQ(store.Load("k", name, 7), 7);
        EXPECT_FALSE(store.KeyExists("k", name));
        EXPECT_FALSE(store.FileExists(name));
        EXPECT_FALSE(store.SaveRaw("{}", name));
        EXPECT_EQ(store.LoadRawString(name), "");
        EXPECT_FALSE(store.CopyFile("Inside", name));
        EXPECT_FALSE(store.CopyFile(name, "Inside"));
        EXPECT_FALSE(store.DeleteFile(name));
        EXPECT_FALSE(store.DeleteKey("k", name));
        // Ten calls, ten refusals: each entry point has to check the name itself, and CopyFile has
        // to check both source and target.
        EXPECT_EQ(log.Count("is refused", LogLevel::Error), 10);
    }
    // Keys follow similar rules even though they are only names inside a document. The four calls
    // below log one error each, and that error must quote the key.
    for (const std::string key : {"", "..", "../outside", "a/b", "/abs", "a\\b"}) {
        SCOPED_TRACE(key);
        LogCapture log;
        EXPECT_FALSE(store.Save(key, 1, "Inside"));
        EXPECT_EQ(store.Load(key, "Inside", 7), 7);
        EXPECT_FALSE(store.KeyExists(key, "Inside"));
        EXPECT_FALSE(store.DeleteKey(key, "Inside"));
        EXPECT_EQ(log.Count("key \"" + key + "\" is refused", LogLevel::Error), 4);
    }
    EXPECT_TRUE(std::filesystem::exists(outside));
    // Inside was the valid partner in the copies and the file for the bad keys, so unchanged text
    // shows that no refused call wrote to it.
    EXPECT_EQ(store.LoadRawString("Inside"), "{}");
    EXPECT_EQ(store.GetFiles(), (std::vector<std::string>{"Inside"}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(_folder.path()), {}), 2);  // store/, outside
}

}  // namespace
}  // namespace engine

#include "engine/storage/MathJson.h"

namespace {

TEST(MathJson, VectorsAndColoursRoundTripThroughTheStore) {
    engine::testing::TempFolder folder;
    engine::SaveStore store(folder.path().string());
    ASSERT_TRUE(store.Save("spawn", engine::Vector3(1.5f, -2, 3), "level"));
    ASSERT_TRUE(store.Save("tint", engine::Color(0.1f, 0.2f, 0.3f, 0.4f), "level"));
    // The defaults differ from the saved values, so a failed load cannot pass for a round trip.
    EXPECT_EQ(store.Load("spawn", "level", engine::Vector3::zero), engine::Vector3(1.5f, -2, 3));
    EXPECT_EQ(store.Load("tint", "level", engine::Color::white), engine::Color(0.1f, 0.2f, 0.3f, 0.4f));
}

}  // namespace

#include "engine/core/Engine.h"
#include "engine/storage/SaveSystem.h"

namespace {

// The first engine must be gone before the second is built, hence the inner scope. No frame is
// stepped, so the wallet file checked at the end had to reach the disk by the time the first
// engine was destroyed. The second engine reads 0 because its own folder has no wallet.
TEST(SaveSystem, EachEngineSavesUnderItsOwnDataPath) {
    engine::testing::TempFolder a, b;
    {
        engine::Engine first(engine::EngineSettings{a.path().string()});
        ASSERT_TRUE(engine::SaveSystem::Store().Save("coins", 5, "wallet"));
    }
    engine::Engine second(engine::EngineSettings{b.path().string()});
    EXPECT_EQ(engine::SaveSystem::Store().Load("coins", "wallet", 0), 0);
    EXPECT_TRUE(std::filesystem::exists(a.path() / "wallet"));
}

}  // namespace
