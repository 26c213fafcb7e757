/*
 * Checks a typed value that is kept as text in the preferences under a key: its default, reading,
 * repair of bad text, writing and change event. Each test installs a fresh in-memory backend,
 * builds storages over it and compares three views: the value read, the text that reached the
 * backend, and the captured log lines. Some tests put text in place before building the storage,
 * because the constructor already reads and repairs what it finds.
 */
#include "services/PlayerStorage.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"  // completes the types TestEngine.h links to
#include "../core/TestEngine.h"
#include "platform/storage/MemoryPreferences.h"

namespace {

using mt::LogLevel;
using mt::Preferences;

// The log texts are compared whole: this prefix, then the type and the stored text, as in
// "bool->value:maybe".
constexpr const char* kParseError = "Could not parse data! additional info msg: ";
constexpr const char* kConvertError = "Could not convert data into string! additional info msg: ";

// Owns the log capture and a plain pointer to the backend. The preferences are global, so they are
// replaced before and after each test to keep stored keys from reaching the next one.
class PlayerStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto memory = std::make_unique<mt::MemoryPreferences>();
        // The pointer is taken before the move; afterwards the preferences own the backend, and it
        // may be used only while they keep it.
        backend = memory.get();
        Preferences::Use(std::move(memory));
    }
    void TearDown() override { Preferences::UseMemory(); }
    // What was last saved to the backend, read back as a document.
    std::string Saved(const std::string& key) const {
        Preferences::Values values;
        std::string reason;
        // Decoding the backend's own text, not asking Preferences, shows what was really saved.
        // The markers "<unsaved>" and "<absent>" tell an unreadable document from a missing key.
        if (!Preferences::Decode(backend->text(), values, reason)) return "<unsaved>";
        const auto it = values.find(key);
        // std::get throws if the value is not a string, so this also requires that numbers and
        // bools are stored as text.
        return it == values.end() ? "<absent>" : std::get<std::string>(it->second);
    }

    mt::MemoryPreferences* backend = nullptr;
    mt::test::LogCapture log;
};

// Building the storage is enough to write the default when the key is missing; no SetValue or
// Value call comes before the first check.
TEST_F(PlayerStorageTest, FirstStartStoresAndSavesTheDefault) {
    PlayerStorage<bool> sound("_IS_GAME_SOUND_ON", true);
    EXPECT_EQ(Saved("_IS_GAME_SOUND_ON"), "True");
    EXPECT_TRUE(sound.Value());
    PlayerStorage<bool> music("_IS_GAME_MUSIC_ON", false);
    EXPECT_EQ(Saved("_IS_GAME_MUSIC_ON"), "False");
    EXPECT_FALSE(music.Value());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PlayerStorageTest, StoredBoolTextIsReadAndKeptAsItWas) {
    struct Case {
        const char* stored;
        bool value;
    };
    // Case and surrounding white space do not matter when reading, and the stored text is not
    // rewritten in a tidier form.
    const Case cases[] = {{"False", false}, {"True", true}, {"false", false}, {"  TRUE ", true}, {"\tfAlSe\n", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Preferences::SetString("_IS_GAME_SOUND_ON", c.stored);
        // The default is the opposite of the expected value, so a storage that fell back to it
        // would fail.
        PlayerStorage<bool> sound("_IS_GAME_SOUND_ON", !c.value);
        EXPECT_EQ(sound.Value(), c.value);
        EXPECT_EQ(Saved("_IS_GAME_SOUND_ON"), c.stored);
    }
    EXPECT_TRUE(log.lines.empty());
}

// Bad stored text is reported once and repaired with the value it reads as; it would otherwise
// log again at every read (every sound played) for as long as it stays stored.
TEST_F(PlayerStorageTest, UnparsableTextIsReportedOnceAndRepaired) {
    Preferences::SetString("_IS_GAME_SOUND_ON", "maybe");
    PlayerStorage<bool> sound("_IS_GAME_SOUND_ON", true);
    // The error comes from the constructor, before any Value call.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    EXPECT_EQ(log.lines[0].text, std::string(kParseError) + "bool->value:maybe");
    // Bad text reads as false, not as the default of true given above, and that false is what gets
    // stored.
    EXPECT_EQ(Saved("_IS_GAME_SOUND_ON"), "False");
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(sound.Value());
    EXPECT_EQ(log.lines.size(), 1u);

    sound.SetValue(true);
    EXPECT_EQ(Saved("_IS_GAME_SOUND_ON"), "True");
    EXPECT_TRUE(sound.Value());
    EXPECT_EQ(log.lines.size(), 1u);
}

// The first read finds no text, logs one error, answers false rather than the constructor's true,
// and stores "False". The second read finds that repaired text and so stays silent.
TEST_F(PlayerStorageTest, KeyRemovedBehindItsBackReadsAsFalseAndIsStoredAgain) {
    PlayerStorage<bool> sound("_IS_GAME_SOUND_ON", true);
    Preferences::DeleteKey("_IS_GAME_SOUND_ON");
    EXPECT_FALSE(sound.Value());
    EXPECT_FALSE(sound.Value());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, std::string(kParseError) + "bool->value:");
    EXPECT_EQ(Saved("_IS_GAME_SOUND_ON"), "False");
}

TEST_F(PlayerStorageTest, EveryWriteStoresSavesAndFiresWithTheNewValue) {
    PlayerStorage<bool> sound("_IS_GAME_SOUND_ON", true);
    std::vector<bool> heard;
    sound.OnUpdateData().Add([&](bool v) { heard.push_back(v); });  // before the first write
    // Counted after the constructor has stored the default, so the difference below belongs to
    // SetValue alone.
    const int writesBefore = backend->writeCount();
    sound.SetValue(true);  // same as stored: still written, saved and announced
    EXPECT_EQ(backend->writeCount(), writesBefore + 1);
    sound.SetValue(false);
    EXPECT_EQ(Saved("_IS_GAME_SOUND_ON"), "False");
    // Two writes give two calls in order, the first with an unchanged value. The default stored by
    // the constructor was not announced to this listener, which was added later.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    // Reads are never served from memory.
    Preferences::SetString("_IS_GAME_SOUND_ON", "True");
    EXPECT_TRUE(sound.Value());
}

TEST_F(PlayerStorageTest, NumbersAndTextsRoundTripThroughTheirTextForms) {
    PlayerStorage<int> i("i", -42);
    // 2 to the power 40 does not fit in 32 bits, so a narrower conversion on either way would
    // show.
    PlayerStorage<int64_t> l("l", int64_t{1} << 40);
    PlayerStorage<float> f("f", 0.1f);
    PlayerStorage<float> whole("whole", 1500000.0f);
    PlayerStorage<double> d("d", 2.5);
    PlayerStorage<std::string> s("s", std::string());
    EXPECT_EQ(Saved("i"), "-42");
    EXPECT_EQ(Saved("l"), "1099511627776");
    // Floats are written with no more digits than needed and, as the next line shows, without an
    // exponent for 1500000.
    EXPECT_EQ(Saved("f"), "0.1");
    EXPECT_EQ(Saved("whole"), "1500000");
    EXPECT_EQ(Saved("d"), "2.5");
    EXPECT_EQ(Saved("s"), "");
    EXPECT_EQ(i.Value(), -42);
    EXPECT_EQ(l.Value(), int64_t{1} << 40);
    EXPECT_EQ(f.Value(), 0.1f);
    EXPECT_EQ(d.Value(), 2.5);
    EXPECT_EQ(s.Value(), "");
    f.SetValue(1.0f / 3.0f);
    // Exact equality is meant: the text must carry enough digits to give back the same float.
    EXPECT_EQ(f.Value(), 1.0f / 3.0f);
    s.SetValue(" kept as is ");
    EXPECT_EQ(s.Value(), " kept as is ");
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PlayerStorageTest, BadNumbersLogWithTheirTypeAndReadAsZero) {
    struct Case {
        const char* stored;
        const char* line;
    };
    // Trailing characters, a leading plus, no digits and a number above the int maximum of
    // 2147483647 are all errors. The last is not clamped: it reads as 0 like the others.
    const Case intCases[] = {{"12a", "int->value:12a"},
                             {"+5", "int->value:+5"},
                             {"", "int->value:"},
                             {"99999999999", "int->value:99999999999"}};
    for (const Case& c : intCases) {
        SCOPED_TRACE(c.stored);
        // Cleared for each case, so the count of one below covers a single construction and read.
        log.lines.clear();
        Preferences::SetString("n", c.stored);
        PlayerStorage<int> n("n", 3);
        EXPECT_EQ(n.Value(), 0);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].text, std::string(kParseError) + c.line);
        // The repair stores the zero that was read, not the default of 3.
        EXPECT_EQ(Saved("n"), "0");
    }
    log.lines.clear();
    for (const char* key : {"f", "d", "l"}) Preferences::SetString(key, "1.5.2");
    PlayerStorage<float> f("f", 1.0f);
    PlayerStorage<double> d("d", 1.0);
    PlayerStorage<int64_t> l("l", 1);
    // One error for each storage, in the order they were built; the 64-bit integer is called
    // "long" in its message.
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[0].text, std::string(kParseError) + "float->value:1.5.2");
    EXPECT_EQ(log.lines[1].text, std::string(kParseError) + "double->value:1.5.2");
    EXPECT_EQ(log.lines[2].text, std::string(kParseError) + "long->value:1.5.2");
    EXPECT_EQ(f.Value(), 0.0f);
}

TEST_F(PlayerStorageTest, UnsupportedTypeIsReportedBothWays) {
    struct Point {
        int x = 7;
    };
    PlayerStorage<Point> p("p", Point{});
    // The constructor first fails to turn the default into text and stores an empty one, then
    // fails to parse that, hence one error each way. Neither message names the type.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].text, std::string(kConvertError) + "Invalid or unsupported type!");
    EXPECT_EQ(log.lines[1].text, std::string(kParseError) + "Invalid or unsupported type!");
    EXPECT_EQ(Saved("p"), "");
    // A default-made Point holds 7, so an unreadable value still comes back as a usable object.
    EXPECT_EQ(p.Value().x, 7);
    p.SetValue(Point{9});
    EXPECT_EQ(log.lines.back().text, std::string(kConvertError) + "Invalid or unsupported type!");
}

}  // namespace
