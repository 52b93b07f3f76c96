// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/recovery/recovery_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "backends/desktop/recovery/recovery_folders.h"
#include "tests/unit/desktop/files/temp_dir.h"
#include "tests/unit/test_names.h"

namespace desktop {
namespace {

// The tests run RecoveryFiles on real folders below a temporary one and check both its answers and
// what lies on disk. An item is a layer file plus a note, the same name with ".for", that holds
// the path of the data folder it belongs to; a store offers the items of its own data folder. A
// keep tries the state folder first, then the private folder, then a fresh folder beside the
// private one. Two tables of cases cover what an earlier run may have left behind and what may
// already stand at the private folder's path.
constexpr const char* kName = "List-3-7c.png";

std::vector<uint8_t> bytes(const std::string& s) {
  return {s.begin(), s.end()};
}

unsigned mode_of(const std::filesystem::path& p) {
  // lstat reports on a link itself, not on its target. The mask keeps the sticky and set-id bits,
  // so 01700 does not pass for 0700.
  struct stat st {};
  EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

// A data folder, a state folder and a private folder, all in a fresh temporary folder.
struct Folders {
  // The temporary folder must stay the first member: the paths after it are built from it, in
  // order of declaration. None of the three folders is created here.
  TempDir dir;
  std::filesystem::path data = dir / "data", state = dir / "state/tessera/recovery",
                        priv = dir / "tmp-recovery";
  // Each call gives a new store on the same paths, so a second call can stand for a later run of
  // the program.
  RecoveryFiles store() const { return RecoveryFiles(data, state, priv); }
  // The state folder cannot be made: a file stands where its parent should be.
  void block_state() const {
    // A regular file cannot have children, so making state/tessera/recovery fails, even for root.
    // Deleting that file is enough to unblock the folder again.
    std::filesystem::create_directories(dir / "state");
    write_text(dir / "state/tessera", "not a folder");
  }
};

TEST(RecoveryFiles, KeepsReadsReplacesAndRemovesAnItem) {
  Folders f;
  RecoveryFiles store = f.store();
  EXPECT_TRUE(store.names().empty()) << "nothing kept yet, no folder yet";
  auto kept = store.keep(kName, bytes("first layer"));
  ASSERT_TRUE(kept) << kept.error().message;
  // keep() returns the folder the item went to, which is how the tests tell the state folder from
  // the fallbacks.
  EXPECT_EQ(*kept, f.state.string());
  ASSERT_TRUE(store.keep(kName, bytes("second")));
  EXPECT_EQ(store.names(), std::vector<std::string>{kName});
  EXPECT_EQ(store.read(kName), bytes("second"));
  // The whole folder is compared, so a leftover temporary file or a second copy from the replacing
  // keep would show up here.
  EXPECT_EQ(entries(f.state), (std::vector<std::string>{kName, std::string(kName) + ".for"}));

  ASSERT_TRUE(store.remove(kName));
  EXPECT_TRUE(store.names().empty());
  EXPECT_FALSE(store.read(kName));
  EXPECT_TRUE(entries(f.state).empty());
  EXPECT_TRUE(store.remove(kName)) << "removing what is not there is fine";
}

TEST(RecoveryFiles, ItemsBelongToTheDataFolderTheyWereKeptFor) {
  Folders f;
  RecoveryFiles mine = f.store();
  // Both stores share the state and private folders and differ only in the data folder, so the
  // note alone decides whose item it is.
  RecoveryFiles other(f.dir / "other-data", f.state, f.priv);
  ASSERT_TRUE(mine.keep(kName, bytes("mine")));
  EXPECT_TRUE(other.names().empty());
  EXPECT_FALSE(other.read(kName));
  ASSERT_TRUE(other.remove(kName));
  EXPECT_EQ(mine.read(kName), bytes("mine")) << "another data folder's remove left it alone";
  // The same folder named another way is the same data folder.
  RecoveryFiles same(f.dir / "data/../data/", f.state, f.priv);
  // The test never creates the data folder, so "data/../data/" has to match "data" without the
  // folder being there, trailing slash included.
  EXPECT_EQ(same.names(), std::vector<std::string>{kName});
}

// What a folder of kept work may hold after a killed run or a damaged disk, what is offered to
// the default data folder and to another one, and what a start's tidy() leaves.
struct NoteCase {
  const char* what;
  // Fills the state folder before any store is built on it.
  void (*make)(const Folders& f);
  // Whether names() is non-empty for a store of f.data, which is also the default data folder, and
  // for a store of the folder "other".
  bool offered_to_default, offered_to_other;
  // Compared as a whole vector, so the names must stand in the order entries() returns them.
  std::vector<std::string> left;  // in the state folder after tidy()
  friend void PrintTo(const NoteCase& c, std::ostream* os) { *os << c.what; }
};

const std::string kNote = std::string(kName) + ".for";

// Writes the layer straight to disk, past the store, so no note comes with it.
void layer(const Folders& f) {
  std::filesystem::create_directories(f.state);
  write_text(f.state / kName, "layer");
}
// The text is written as given. Cases that want a well-formed note add the newline themselves.
void note(const Folders& f, const std::string& text) {
  std::filesystem::create_directories(f.state);
  write_text(f.state / kNote, text);
}

class KeptNotes : public ::testing::TestWithParam<NoteCase> {};

TEST_P(KeptNotes, AWholeLayerIsOfferedSomewhereAndNothingIsLost) {
  const NoteCase& c = GetParam();
  Folders f;
  const std::filesystem::path other_data = f.dir / "other";
  c.make(f);
  // The fourth argument is the default data folder, the same for both stores. Only for this store
  // is it also its own data folder, so this is the one that must be offered layers without a
  // usable note.
  RecoveryFiles as_default(f.data, f.state, f.priv, f.data);
  RecoveryFiles as_other(other_data, f.state, f.priv, f.data);
  EXPECT_EQ(!as_default.names().empty(), c.offered_to_default);
  EXPECT_EQ(!as_other.names().empty(), c.offered_to_other);
  as_default.tidy();
  EXPECT_EQ(entries(f.state), c.left);
  // Tidying may rename or delete notes, but it must not change which work is offered.
  EXPECT_EQ(!as_default.names().empty(), c.offered_to_default) << "the same after tidy()";
  if (c.offered_to_default) {
    EXPECT_EQ(as_default.read(kName), bytes("layer"));
  }
}

// A layer with a missing or unusable note is offered to the default data folder, so that it is not
// lost. tidy() moves an unusable note to ".for.unreadable" and leaves the layer under its name. A
// note without its layer is deleted if it names the tidying store's data folder and kept if it
// names another.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeptNotes,
    ::testing::Values(
        NoteCase{"layer and note of the data folder",
                 [](const Folders& f) {
                   layer(f);
                   note(f, f.data.string() + "\n");
                 },
                 true,
                 false,
                 {kName, kNote}},
        NoteCase{"layer and note of another folder",
                 [](const Folders& f) {
                   layer(f);
                   // The same path as other_data in the test body, so the second store is the one
                   // that gets the layer.
                   note(f, (f.dir / "other").string() + "\n");
                 },
                 false,
                 true,
                 {kName, kNote}},
        NoteCase{"layer without a note", layer, true, false, {kName}},
        NoteCase{"layer with a note of no path",
                 [](const Folders& f) {
                   layer(f);
                   // The hex escape ends before the g, which is no hex digit, so the note starts
                   // with the single byte 0x89.
                   note(f, "\x89garbage");
                 },
                 true,
                 false,
                 {kName, kNote + ".unreadable"}},
        NoteCase{"layer with an empty note",
                 [](const Folders& f) {
                   layer(f);
                   // The note exists but is empty, so it is set aside, unlike the case with no
                   // note, where there is nothing to rename.
                   note(f, "");
                 },
                 true,
                 false,
                 {kName, kNote + ".unreadable"}},
        NoteCase{"layer with a note of two lines",
                 [](const Folders& f) {
                   layer(f);
                   // The first line is the right folder, yet the second line makes the whole note
                   // unusable; the first line is not taken on its own.
                   note(f, f.data.string() + "\n/x\n");
                 },
                 true,
                 false,
                 {kName, kNote + ".unreadable"}},
        NoteCase{"layer with a folder for its note",
                 [](const Folders& f) {
                   layer(f);
                   // A folder cannot be read as a note, but it can be renamed like one.
                   std::filesystem::create_directories(f.state / kNote);
                 },
                 true,
                 false,
                 {kName, kNote + ".unreadable"}},
        NoteCase{"note of the data folder without its layer",
                 [](const Folders& f) { note(f, f.data.string() + "\n"); },
                 false,
                 false,
                 {}},
        NoteCase{"note of another folder without its layer",
                 [](const Folders& f) { note(f, (f.dir / "other").string() + "\n"); },
                 false,
                 false,
                 {kNote}},
        NoteCase{"the temporary files of a killed keep",
                 [](const Folders& f) {
                   // The note is there but the layer exists only as a partial temporary file, so
                   // nothing is offered and tidy() clears the note and both temporary files.
                   note(f, f.data.string() + "\n");
                   write_text(f.state / ("." + std::string(kName) + ".tmp.4194303.0.0"), "lay");
                   write_text(f.state / ("." + kNote + ".tmp.4194303.1.0"), "/x");
                 },
                 false,
                 false,
                 {}},
        NoteCase{"items set aside before",
                 [](const Folders& f) {
                   // Names with a set-aside suffix are not offered, though these files hold a
                   // whole layer, and tidy() must leave them where they are.
                   std::filesystem::create_directories(f.state);
                   write_text(f.state / (std::string(kName) + ".older"), "layer");
                   write_text(f.state / (std::string(kName) + ".unreadable.2"), "layer");
                 },
                 false,
                 false,
                 {std::string(kName) + ".older", std::string(kName) + ".unreadable.2"}}),
    [](const auto& info) { return test::case_name(info.index, info.param.what); });

TEST(RecoveryFiles, AKeepMovesAnotherFoldersItemOfTheSameNameAsideNotOver) {
  Folders f;
  RecoveryFiles mine = f.store();
  RecoveryFiles other(f.dir / "other", f.state, f.priv);
  ASSERT_TRUE(other.keep(kName, bytes("theirs")));
  // Both stores use one name in one folder. The second keep must rename the first layer to
  // ".displaced" before taking its place.
  ASSERT_TRUE(mine.keep(kName, bytes("mine")));
  EXPECT_EQ(mine.read(kName), bytes("mine"));
  EXPECT_EQ(read_text(f.state / (std::string(kName) + ".displaced")), "theirs");
  EXPECT_TRUE(other.names().empty());
  // A single note remains, and it belongs to the new layer. The displaced layer has none, which
  // goes with its owner no longer being offered it.
  EXPECT_EQ(entries(f.state), (std::vector<std::string>{kName, std::string(kName) + ".displaced",
                                                        std::string(kName) + ".for"}));
}

TEST(RecoveryFiles, WhenTheStateFolderCannotBeWrittenItemsGoToThePrivateFolder) {
  Folders f;
  f.block_state();
  RecoveryFiles store = f.store();
  auto kept = store.keep(kName, bytes("layer"));
  ASSERT_TRUE(kept) << kept.error().message;
  EXPECT_EQ(*kept, f.priv.string());
  EXPECT_EQ(mode_of(f.priv), 0700u);
  EXPECT_EQ(store.names(), std::vector<std::string>{kName});
  EXPECT_EQ(store.read(kName), bytes("layer"));

  // Once the state folder works again, a new keep goes there and leaves one copy.
  std::filesystem::remove(f.dir / "state/tessera");
  ASSERT_TRUE(store.keep(kName, bytes("newer")));
  // The older copy must be gone from the private folder, or two layers would exist under one name.
  EXPECT_TRUE(entries(f.priv).empty());
  EXPECT_EQ(store.read(kName), bytes("newer"));
}

TEST(RecoveryFiles, WhenNoFolderCanBeWrittenTheKeepFailsSayingWhy) {
  Folders f;
  f.block_state();
  // With a regular file as their parent, neither tmp-recovery nor a fresh folder beside it can be
  // made, so all three places fail.
  write_text(f.dir / "blocked", "a file where the private folder's parent should be");
  RecoveryFiles store(f.data, f.state, f.dir / "blocked/tmp-recovery");
  auto kept = store.keep(kName, bytes("layer"));
  ASSERT_FALSE(kept);
  EXPECT_NE(kept.error().message.find("blocked/tmp-recovery"), std::string::npos)
      << kept.error().message;
  EXPECT_NE(kept.error().message.find("state"), std::string::npos) << kept.error().message;
  // The check for "blocked/tmp-recovery" would also match this longer name; only the suffix shows
  // that the fresh folder was tried.
  EXPECT_NE(kept.error().message.find("blocked/tmp-recovery-XXXXXX"), std::string::npos)
      << "the fresh folder was tried too: " << kept.error().message;
}

// The private folder lies in a folder that everyone can write: anything already there that is
// not this user's own folder with mode 0700 is refused, left as it is, and never read.
struct PrivateCase {
  const char* what;
  // Makes what is at `dir` before the store comes; false when this machine cannot (not root).
  bool (*make)(const std::filesystem::path& dir, const std::filesystem::path& elsewhere);
  const char* refusal;  // nullptr: the folder is fine
  friend void PrintTo(const PrivateCase& c, std::ostream* os) { *os << c.what; }
};

class PrivateFolder : public ::testing::TestWithParam<PrivateCase> {};

TEST_P(PrivateFolder, IsUsedOnlyWhenItIsThisUsersOwnWithMode0700) {
  const PrivateCase& c = GetParam();
  Folders f;
  std::filesystem::create_directories(f.dir / "elsewhere");
  // The folder "elsewhere" has to exist before make runs, since the link case points to it.
  if (!c.make(f.priv, f.dir / "elsewhere")) GTEST_SKIP() << "needs root to make: " << c.what;
  // Makes the folder if it is missing and otherwise checks what is there, so the missing case also
  // ends with a folder of mode 0700.
  auto opened = open_private_dir(f.priv);
  if (!c.refusal) {
    ASSERT_TRUE(opened) << opened.error().message;
    EXPECT_TRUE(std::filesystem::is_directory(f.priv));
    EXPECT_EQ(mode_of(f.priv), 0700u);
    return;
  }
  ASSERT_FALSE(opened);
  EXPECT_NE(opened.error().message.find(c.refusal), std::string::npos) << opened.error().message;
  EXPECT_FALSE(is_private_dir(f.priv));

  // A store that needs the folder refuses it too: nothing is written into it or read from it.
  f.block_state();
  std::error_code ec;
  // is_directory follows links, so the link case counts as a folder and the planted files land in
  // its target. The error code keeps a failed lookup from throwing.
  const bool was_folder = std::filesystem::is_directory(f.priv, ec);
  if (was_folder) {
    // The planted layer gets a matching note on purpose. In an accepted folder it would be offered
    // to this store, so the empty names() below proves that the folder was refused.
    write_text(f.priv / kName, "planted");
    write_text(f.priv / (std::string(kName) + ".for"), f.data.string() + "\n");
  }
  RecoveryFiles store = f.store();
  EXPECT_TRUE(store.names().empty());
  EXPECT_FALSE(store.read(kName));
  // The painting goes to a fresh folder beside it that only this user has, named where it went.
  auto kept = store.keep(kName, bytes("layer"));
  ASSERT_TRUE(kept) << kept.error().message;
  const std::filesystem::path fresh = *kept;
  EXPECT_EQ(fresh.parent_path(), f.priv.parent_path());
  // The name is the private folder's own plus a hyphen and a suffix, so it starts with
  // "tmp-recovery-". A later run can find it by that prefix.
  EXPECT_TRUE(fresh.filename().string().starts_with(f.priv.filename().string() + "-")) << fresh;
  EXPECT_EQ(mode_of(fresh), 0700u);
  EXPECT_EQ(store.read(kName), bytes("layer"));
  if (was_folder) {
    EXPECT_EQ(read_text(f.priv / kName), "planted");
  }
  // A later run finds it there, and a second keep goes to the same fresh folder.
  RecoveryFiles later = f.store();
  // This store was told nothing about the fresh folder; it has to discover it beside the refused
  // one.
  EXPECT_EQ(later.names(), std::vector<std::string>{kName});
  ASSERT_TRUE(later.keep(kName, bytes("newer")));
  // Exactly one fresh folder may exist. Without reuse, each keep would leave another behind.
  EXPECT_EQ(fresh_private_dirs(f.priv), std::vector<std::filesystem::path>{fresh});
  EXPECT_EQ(later.read(kName), bytes("newer"));
}

bool make_nothing(const std::filesystem::path&, const std::filesystem::path&) {
  return true;
}
bool make_private(const std::filesystem::path& dir, const std::filesystem::path&) {
  return ::mkdir(dir.c_str(), 0700) == 0;
}
bool make_open_to_others(const std::filesystem::path& dir, const std::filesystem::path&) {
  // mkdir takes the umask off its mode: with umask 077, asking for 0755 would give 0700 and test
  // the wrong case. chmod sets the mode exactly.
  return ::mkdir(dir.c_str(), 0700) == 0 && ::chmod(dir.c_str(), 0755) == 0;
}
bool make_sticky(const std::filesystem::path& dir, const std::filesystem::path&) {
  // The permission bits are right and only the sticky bit is extra, so the check has to compare
  // the full mode.
  return ::mkdir(dir.c_str(), 0700) == 0 && ::chmod(dir.c_str(), 01700) == 0;
}
bool make_file(const std::filesystem::path& dir, const std::filesystem::path&) {
  write_text(dir, "x");
  return true;
}
bool make_link(const std::filesystem::path& dir, const std::filesystem::path& elsewhere) {
  // The target gets mode 0700, so that it would pass by itself and being a link is the only ground
  // for refusal.
  return ::chmod(elsewhere.c_str(), 0700) == 0 && ::symlink(elsewhere.c_str(), dir.c_str()) == 0;
}
bool make_someone_elses(const std::filesystem::path& dir, const std::filesystem::path&) {
  // Giving a folder to another user needs root. Returning false makes the test skip this case.
  if (::geteuid() != 0) return false;
  return ::mkdir(dir.c_str(), 0700) == 0 && ::chown(dir.c_str(), 65534, 65534) == 0;
}

INSTANTIATE_TEST_SUITE_P(
    Checks, PrivateFolder,
    ::testing::Values(PrivateCase{"missing: made with mode 0700", make_nothing, nullptr},
                      PrivateCase{"ours with mode 0700", make_private, nullptr},
                      PrivateCase{"ours with mode 0755", make_open_to_others, "others may use it"},
                      PrivateCase{"ours with the sticky bit", make_sticky, "others may use it"},
                      PrivateCase{"a regular file", make_file, "not a folder"},
                      PrivateCase{"a link to our own folder", make_link, "not a folder"},
                      PrivateCase{"another user's folder", make_someone_elses, "another user"}),
    [](const auto& info) { return test::case_name(info.index, info.param.what); });

TEST(RecoveryFiles, UnreadableItemsAreSetAsideNumberedAndNeverOverwritten) {
  Folders f;
  RecoveryFiles store = f.store();
  const std::string aside = std::string(kName) + ".unreadable";
  // An empty file, then a folder in its place: both unreadable.
  ASSERT_TRUE(store.keep(kName, bytes("good")));
  write_text(f.state / kName, "");
  // A failed read has a side effect: it renames the item to ".unreadable", which is why names() is
  // empty right after.
  EXPECT_FALSE(store.read(kName));
  EXPECT_TRUE(store.names().empty()) << "set aside, no longer offered";
  EXPECT_EQ(read_text(f.state / aside), "");

  ASSERT_TRUE(store.keep(kName, bytes("good")));
  std::filesystem::remove(f.state / kName);
  std::filesystem::create_directory(f.state / kName);
  EXPECT_FALSE(store.read(kName));
  // The plain ".unreadable" name is taken by the empty file, so the folder, moved whole, becomes
  // number 2.
  EXPECT_TRUE(std::filesystem::is_directory(f.state / (aside + ".2")));

  // Bytes that read but that the app cannot use, set aside on request.
  ASSERT_TRUE(store.keep(kName, bytes("not a picture")));
  // The store cannot tell that these bytes are no picture, so the caller sets the item aside
  // itself. The first two names are taken, which makes this number 3.
  ASSERT_TRUE(store.set_aside(kName, engine::RecoveryStore::kUnreadable));
  EXPECT_EQ(read_text(f.state / (aside + ".3")), "not a picture");
  EXPECT_EQ(read_text(f.state / aside), "") << "the first one set aside is still there";
  EXPECT_TRUE(store.names().empty());
  // No ".for" is left: the notes went when their layers were set aside.
  EXPECT_EQ(entries(f.state), (std::vector<std::string>{aside, aside + ".2", aside + ".3"}));
}

TEST(RecoveryFiles, NamesThatCouldLeaveTheFolderAreRefused) {
  Folders f;
  RecoveryFiles store = f.store();
  // Covers an empty name, leading dots, slashes, a space and a line break. keep() and read() must
  // each refuse such a name themselves, without relying on the caller to ask valid_name() first.
  for (const char* name : {"", ".hidden", "../escape", "a/b", "name with space", "..", "x\ny"}) {
    EXPECT_FALSE(RecoveryFiles::valid_name(name)) << name;
    EXPECT_FALSE(store.keep(name, bytes("layer"))) << name;
    EXPECT_FALSE(store.read(name)) << name;
  }
  // Not even the state folder exists, so the name is refused before any folder is made.
  EXPECT_FALSE(std::filesystem::exists(f.state)) << "nothing was written anywhere";
  // From the private folder, dir/tmp-recovery, the name "../escape" would end up exactly here.
  EXPECT_FALSE(std::filesystem::exists(f.dir / "escape"));
  EXPECT_TRUE(RecoveryFiles::valid_name("Camera-12c.png"));
}

}  // namespace
}  // namespace desktop
