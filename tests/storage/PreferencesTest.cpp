#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "platform/core/GameObject.h"  // completes the types TestEngine.h links to
#include "../core/TestEngine.h"
#include "TempFolder.h"
#include "platform/storage/FilePreferences.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/storage/Preferences.h"

namespace mt {
namespace {

// A missing file reads as empty text, since the stream fails to open and nothing is copied; the
// kill test relies on this.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream is closed at the end of the statement, so the text is on file before the
// caller goes on.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// Directory order is unspecified, so the names are sorted to make comparisons with a fixed list
// stable.
std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Each test gets its own fixture object and so its own empty folder.
class PreferencesFileTest : public ::testing::Test {
protected:
    // Runs before the folder member is destroyed, so the file backend is replaced while its folder
    // still exists.
    void TearDown() override { Preferences::UseMemory(); }
    void Open() { Preferences::Use(std::make_unique<FilePreferences>(folder.path())); }
    std::string PrefsPath() const { return folder.File(FilePreferences::kFileName); }

    test::TempFolder folder;
};

TEST_F(PreferencesFileTest, ValuesOfEachKindSurviveASaveAndAFreshLoad) {
    Open();
    Preferences::SetInt("Level Number Modulas", 12);
    Preferences::SetFloat("volume", 0.25f);
    Preferences::SetString("_IS_GAME_SOUND_ON", "True");
    ASSERT_TRUE(Preferences::Save());

    // Dropping the file backend first makes the later reads prove what is on disk; the HasKey
    // check shows that nothing lingers in memory.
    Preferences::UseMemory();
    EXPECT_FALSE(Preferences::HasKey("Level Number Modulas"));
    Open();
    EXPECT_EQ(Preferences::GetInt("Level Number Modulas", 1), 12);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("volume"), 0.25f);
    EXPECT_EQ(Preferences::GetString("_IS_GAME_SOUND_ON"), "True");
    // A value of another kind reads as the caller's default.
    EXPECT_EQ(Preferences::GetInt("_IS_GAME_SOUND_ON", 7), 7);
    EXPECT_EQ(Preferences::GetString("Level Number Modulas", "none"), "none");
    // Only the preference file is left: no temporary files.
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"preferences.json"});
}

TEST_F(PreferencesFileTest, UnusableFileIsReportedOnceSetAsideAndPlayStartsFromDefaults) {
    struct Case {
        const char* name;
        std::string content;
        const char* reason;
    };
    // The numbers sit just past different limits: 99999999999 exceeds the 32-bit maximum
    // 2147483647, 4294967297 is 2^32 + 1 and would wrap to 1, 1e39 exceeds the largest float
    // (about 3.4e38) but fits a double, and 1e400 exceeds even a double. The last case expects the
    // key's control characters in escaped form in the log.
    const Case cases[] = {
        {"torn", "{\"Level Number Modulas\": 4", "not valid JSON"},
        {"empty", "", "not valid JSON"},
        {"array", "[1, 2]", "not a JSON object"},
        {"bad field", "{\"Level Number Modulas\": [4]}", "\"Level Number Modulas\" is neither a number nor a text"},
        {"huge", "{\"Level Number Modulas\": 99999999999}", "\"Level Number Modulas\" is out of the integer range"},
        {"wraps", "{\"Level Number Modulas\": 4294967297}", "\"Level Number Modulas\" is out of the integer range"},
        {"float overflow", "{\"volume\": 1e39}", "\"volume\" is out of the range of a stored number"},
        {"unreadable number", "{\"volume\": 1e400}", "holds a number too large to read"},
        {"nested", "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}", "nested deeper than 8"},
        {"key with controls", "{\"a\\u001b[2J\\n\": [1]}", "\"a\\u001b[2J\\n\" is neither a number nor a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, and each leaves a saved file and a set-aside one behind;
        // without this the entry count below would be wrong.
        for (const auto& e : FolderEntries(folder.path())) std::filesystem::remove(folder.File(e));
        WriteFile(PrefsPath(), c.content);

        test::LogCapture log;
        Open();
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, LogLevel::Error);
        EXPECT_NE(log.lines[0].text.find(PrefsPath()), std::string::npos) << log.lines[0].text;
        EXPECT_NE(log.lines[0].text.find(c.reason), std::string::npos) << log.lines[0].text;
        EXPECT_EQ(Preferences::GetInt("Level Number Modulas", 1), 1);

        // The bad file is kept beside, untouched, and a save starts a new one.
        const auto entries = FolderEntries(folder.path());
        ASSERT_EQ(entries.size(), 1u);
        // A search pinned to position 0 that returns 0 is a starts-with test; the rest of the name
        // is left open.
        EXPECT_EQ(entries[0].rfind("preferences.json.bad-", 0), 0u) << entries[0];
        EXPECT_EQ(ReadFile(folder.File(entries[0])), c.content);
        Preferences::SetInt("Level Number Modulas", 2);
        ASSERT_TRUE(Preferences::Save());
        // Another start must read the new file without complaint, so the log still holds just the
        // line from the first Open.
        Open();
        EXPECT_EQ(Preferences::GetInt("Level Number Modulas", 1), 2);
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

TEST_F(PreferencesFileTest, UnreadableFileIsSetAside) {
    std::filesystem::create_directory(PrefsPath());  // reading a folder fails
    test::LogCapture log;
    Open();
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_NE(log.lines[0].text.find("cannot be read"), std::string::npos) << log.lines[0].text;
    // The save can only leave a regular file here if the directory was moved out of the way.
    Preferences::SetString("k", "v");
    EXPECT_TRUE(Preferences::Save());
    EXPECT_TRUE(std::filesystem::is_regular_file(PrefsPath()));
}

// What a careless or hostile hand may leave where the file belongs: each is reported with one
// line, set aside, and the start neither hangs nor reads without end.
TEST_F(PreferencesFileTest, SpecialFilesInPlaceOfThePreferencesAreSetAside) {
    struct Case {
        const char* name;
        // The assertion inside a maker ends that lambda, not the test, and needs it to return
        // void.
        std::function<void(const std::string&)> make;
        const char* reason;
    };
    // A read of /dev/zero has no end, so the kind of file must be found out before its content is
    // read. The large file holds 2 << 20 = 2097152 letters, twice the limit.
    const Case cases[] = {
        {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is a FIFO (named pipe)"},
        {"endless device", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "is a character device"},
        {"too large", [](const std::string& p) { WriteFile(p, "{\"a\": \"" + std::string(2 << 20, 'x') + "\"}"); },
         "is larger than the 1048576-byte limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& e : FolderEntries(folder.path())) std::filesystem::remove(folder.File(e));
        c.make(PrefsPath());
        test::LogCapture log;
        Open();  // returns at once: a FIFO with no writer would otherwise block for ever
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_NE(log.lines[0].text.find(c.reason), std::string::npos) << log.lines[0].text;
        Preferences::SetInt("a", 3);
        EXPECT_TRUE(Preferences::Save());
        // symlink_status doesn't follow links, so this checks that the save replaced the link
        // itself.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(PrefsPath())));
        EXPECT_EQ(FolderEntries(folder.path()).size(), 2u);  // the new file and the one set aside
    }
}

// Two games on one folder: the second reads the progress but never writes over the first's,
// and says so once. When the first ends the folder is free again.
TEST_F(PreferencesFileTest, SecondGameOnTheFolderDoesNotOverwriteTheFirst) {
    WriteFile(PrefsPath(), "{\"Level Number Modulas\": 4}");
    // Held outside Preferences, so that two backends live on one folder at once. It must read
    // before Open, which makes the one in Preferences the latecomer.
    auto first = std::make_unique<FilePreferences>(folder.path());
    ASSERT_EQ(first->Read().state, StoredText::State::Present);  // the first game is running

    test::LogCapture log;
    Open();
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_NE(log.lines[0].text.find("another copy of the game is using " + folder.path()), std::string::npos)
        << log.lines[0].text;
    EXPECT_EQ(Preferences::GetInt("Level Number Modulas"), 4);
    Preferences::SetInt("Level Number Modulas", 5);
    EXPECT_FALSE(Preferences::Save());
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    std::string error;
    // The first game can still write, and the file shows its 6, not the 5 refused to the second.
    ASSERT_TRUE(first->Write("{\"Level Number Modulas\": 6}", error)) << error;
    EXPECT_EQ(ReadFile(PrefsPath()), "{\"Level Number Modulas\": 6}");

    // Destroying the first backend gives the folder up. The new Open then loads 6 from disk; the
    // unsaved 5 is gone with the old backend.
    first.reset();
    Open();
    EXPECT_EQ(Preferences::GetInt("Level Number Modulas"), 6);
    Preferences::SetInt("Level Number Modulas", 7);
    EXPECT_TRUE(Preferences::Save());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

// A folder that takes no writes (read-only, removed, full) gives one line for the run, not one
// per save; play goes on, and the values are saved once the folder takes them again.
TEST_F(PreferencesFileTest, FailingSavesAreReportedOnceForTheRun) {
    Open();
    std::filesystem::remove_all(folder.path());
    test::LogCapture log;
    for (int i = 0; i < 5; ++i) {
        Preferences::SetInt("a", i);
        EXPECT_FALSE(Preferences::Save());
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    std::filesystem::create_directory(folder.path());
    EXPECT_TRUE(Preferences::Save());
    EXPECT_EQ(ReadFile(PrefsPath()), "{\"a\":4}\n");
}

// The leftover is removed by opening alone; no save takes place, and the good file beside it is
// still read.
TEST_F(PreferencesFileTest, TemporariesOfAnInterruptedSaveAreCleared) {
    WriteFile(PrefsPath(), "{\"a\": 1}");
    WriteFile(folder.File(".preferences.json.Ab12Cd"), "{\"a\":");
    Open();
    EXPECT_EQ(Preferences::GetInt("a"), 1);
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"preferences.json"});
}

TEST_F(PreferencesFileTest, FailedSaveIsReportedAndKeepsTheValues) {
    Open();
    Preferences::SetInt("a", 5);
    std::filesystem::remove_all(folder.path());
    test::LogCapture log;
    EXPECT_FALSE(Preferences::Save());
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_NE(log.lines[0].text.find("preferences not saved"), std::string::npos);
    EXPECT_EQ(Preferences::GetInt("a"), 5);
    std::filesystem::create_directory(folder.path());
    EXPECT_TRUE(Preferences::Save());
    EXPECT_EQ(ReadFile(PrefsPath()), "{\"a\":5}\n");
}

// A file the reader takes is never written back larger than it was (many keys of another build,
// written with spaces), and a store that would not fit under the reader's limit is not saved:
// the stored file stays as it was, and the progress in it.
TEST_F(PreferencesFileTest, SavesStayWithinWhatTheReaderTakes) {
    std::string spaced = "{\n  \"Level Number Modulas\": 5";
    for (int i = 0; spaced.size() < FilePreferences::kMaxBytes - 100; ++i)
        spaced += ",\n  \"unknown key " + std::to_string(i) + "\": " + std::to_string(i);
    spaced += "\n}\n";
    WriteFile(PrefsPath(), spaced);
    Open();
    Preferences::SetInt("Level Number Non Modulas", 6);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_LT(ReadFile(PrefsPath()).size(), spaced.size());
    Open();
    EXPECT_EQ(Preferences::GetInt("Level Number Modulas"), 5);
    EXPECT_EQ(Preferences::GetInt("Level Number Non Modulas"), 6);

    // {"a":"xx...x"} and its line end: 9 bytes besides the text.
    Preferences::DeleteAll();
    Preferences::SetString("a", std::string(Preferences::kMaxDocumentBytes - 9, 'x'));
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(ReadFile(PrefsPath()).size(), Preferences::kMaxDocumentBytes);
    Open();
    EXPECT_EQ(Preferences::GetString("a").size(), Preferences::kMaxDocumentBytes - 9);
    Preferences::SetString("a", std::string(Preferences::kMaxDocumentBytes - 8, 'x'));
    test::LogCapture log;
    EXPECT_FALSE(Preferences::Save());
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_NE(log.lines[0].text.find("over the 1048576-byte limit"), std::string::npos) << log.lines[0].text;
    EXPECT_EQ(ReadFile(PrefsPath()).size(), Preferences::kMaxDocumentBytes);
}

// A process saves in a loop and is killed at a random moment, again and again. The file must
// always parse and hold the last value whose save finished or the one being saved. 150 kills
// here; make soak sets MT_KILL_ROUNDS for a longer run.
TEST_F(PreferencesFileTest, KilledWhileSavingLeavesTheOldOrTheNewValue) {
    std::mt19937 random(1234);
    const std::string padding(20000, 'x');  // makes each save take several writes
    const char* roundsSetting = std::getenv("MT_KILL_ROUNDS");
    const int rounds = roundsSetting ? std::max(1, std::atoi(roundsSetting)) : 150;
    int stored = 0;
    for (int round = 0; round < rounds; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(pipeFds[0]);
            Log::SetConsoleEnabled(false);
            Preferences::Use(std::make_unique<FilePreferences>(folder.path()));
            int value = Preferences::GetInt("counter", 0);
            if (::write(pipeFds[1], &value, sizeof value) != sizeof value) ::_exit(2);
            for (;;) {
                ++value;
                Preferences::SetInt("counter", value);
                Preferences::SetString("text", std::to_string(value) + padding);
                if (!Preferences::Save()) ::_exit(3);
                if (::write(pipeFds[1], &value, sizeof value) != sizeof value) ::_exit(2);
            }
        }
        ::close(pipeFds[1]);
        // The kill comes after a chosen number of finished saves (none, one or two), a random
        // moment into the next: how many saves finish never depends on how fast the machine is.
        std::vector<int> reported;
        int v = 0;
        const int finishedBeforeKill = std::uniform_int_distribution<int>(0, 2)(random);
        for (int i = 0; i <= finishedBeforeKill && ::read(pipeFds[0], &v, sizeof v) == sizeof v; ++i) reported.push_back(v);
        ::usleep(std::uniform_int_distribution<int>(0, 3000)(random));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the saving process ended by itself";
        while (::read(pipeFds[0], &v, sizeof v) == sizeof v) reported.push_back(v);
        ::close(pipeFds[0]);

        Preferences::Values values;
        std::string reason;
        const std::string text = ReadFile(PrefsPath());
        if (stored == 0 && text.empty()) continue;  // killed before the very first save
        ASSERT_TRUE(Preferences::Decode(text, values, reason)) << "round " << round << ": " << reason;
        const int onDisk = std::get<int>(values.at("counter"));
        const int saved = reported.empty() ? stored : reported.back();
        const bool savingNext = !reported.empty();
        EXPECT_TRUE(onDisk == saved || (savingNext && onDisk == saved + 1))
            << "round " << round << ": file holds " << onDisk << ", last finished save " << saved;
        EXPECT_EQ(std::get<std::string>(values.at("text")), std::to_string(onDisk) + padding);
        stored = onDisk;
    }
    RecordProperty("finished_saves", stored);
    RecordProperty("kills", rounds);
    std::printf("kill test: %d kills, %d saves finished\n", rounds, stored);
    EXPECT_GT(stored, 0);
}

TEST(PreferencesMemoryTest, DeletedKeysAndClearedStoreReadAsDefaults) {
    auto memory = std::make_unique<MemoryPreferences>("{\"a\": 1, \"b\": \"x\"}");
    // Preferences owns the backend after the move; this pointer is good only until UseMemory
    // replaces it, so text() is read before that.
    MemoryPreferences* backend = memory.get();
    Preferences::Use(std::move(memory));
    EXPECT_EQ(Preferences::GetInt("a"), 1);
    Preferences::DeleteKey("a");
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(Preferences::GetString("b"), "x");
    Preferences::DeleteAll();
    EXPECT_EQ(Preferences::GetString("b", "d"), "d");
    Preferences::Save();
    EXPECT_EQ(backend->text(), "{}\n");
    Preferences::UseMemory();
}

}  // namespace
}  // namespace mt
