/*
 * Walks the backup wizard from the games over the folder to the options, and compares what lands
 * in the Backups folder with the caches it was made from. The fixture opens the wizard, steps
 * through it and copies either frame by frame or to the end; finished disks are taken apart with
 * ReadPack and ReadChunks. The failure cases change a cache, the program or the folder at a chosen
 * moment, since an earlier change would meet the wizard's own checks first.
 */
#include <sys/resource.h>

#include <csignal>
#include <map>
#include <random>
#include <set>

#include "TovekUI/games/backup/BackupPage.h"
#include "TovekUI/games/backup/BackupWizard.h"
#include "TovekUI/games/library/GamesDialog.h"
#include "TovekUI/shell/startup/TovekStartup.h"
#include "skarl2/controls/buttons/CheckButton.h"
#include "skarl2/controls/indicators/ProgressBar.h"
#include "skarl2/controls/pickers/DirectorySelectDialog.h"
#include "skarl2/controls/text/ComboBox.h"
#include "tests/TovekUI/games/backup/BackupReader.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/client/ClientTest.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using namespace skarl2;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr std::size_t kMiB = 1024 * 1024;
constexpr int kOddGame = 500;

// The generator keeps its default seed, so each call yields the same bytes. Such data hardly
// shrinks under compression, so its size on disk can be relied on.
std::string RandomBytes(std::size_t count) {
  std::mt19937 random;
  std::string bytes(count, '\0');
  std::ranges::generate(bytes, random);
  return bytes;
}

class BackupWizardTest : public ClientTest {
 protected:
  BackupWizardTest() : ClientTest(Fonts::kReal) {
    AddGame(kOddGame, "Rock&Roll: v1.6/b", R"("megabytes" "1")");
  }

  void SetUp() override {
    ClientTest::SetUp();
    Install(sample::kFreeGame);
  }

  // Looked up anew at each call, as the wizard closes on a failure. Throwing gives the case a
  // message in place of a null dereference.
  static CBackupWizard& Wizard() {
    auto* wizard = ShownWindow<CBackupWizard>();
    if (!wizard) throw std::runtime_error("the wizard does not show");
    return *wizard;
  }
  static std::string PageName() { return std::string(Wizard().GetCurrentSubPanel()->GetName()); }
  static void Next() { Click(Wizard(), "NextButton"); }
  static void Open(int appId = sample::kFreeGame) {
    GetTovekStartup().OpenBackupWizard(appId);
    Settle();
  }
  static void OpenAtOptions(int appId = sample::kFreeGame) {
    Open(appId);
    Next();
    Next();
  }
  // Counts check boxes only, from 0, since the list may hold other panels too. An item past the
  // end throws from at().
  static void Toggle(int item) {
    std::vector<Panel*> boxes = FindControl(Wizard(), "AppChecklist").GetChildren();
    std::erase_if(boxes, [](Panel* child) { return !dynamic_cast<CheckButton*>(child); });
    Click(*boxes.at(item), Point{8, 8});
  }
  static void ChooseFolder(std::string_view folder) {
    Wizard().PostMessage(Wizard().GetCurrentSubPanel(),
                         MakeKeyValues("DirectorySelected", "dir", folder));
    Settle();
  }
  // Overwrites the size stored with the selected choice, so that little data already fills several
  // disks. It has to come before the copying starts.
  static void UseDisksOf(int megabytes) {
    Find<ComboBox>(Wizard(), "SizeCombo").GetActiveItemUserData()->SetInt("size", megabytes);
  }
  // From the options page, with frames counted by the caller: each one writes a chunk.
  static void StartCopying(int frames) {
    Wizard().OnNextButton();
    while (frames-- > 0)
      GetSkarl()->RunFrame();
  }
  // A finished backup stops at the last page, a failed one closes the wizard. The window is tested
  // first because PageName throws once it is gone.
  static void RunToEnd() {
    ASSERT_TRUE(WaitUntil(
        [] { return !ShownWindow<CBackupWizard>() || PageName() == backup_page::kCompletion; }));
  }

  static fs::path CacheFile(int cacheId) {
    return GetTovekDoc().FindAppRecord(cacheId)->GetCacheFilePath();
  }
  static fs::path GameCache(int appId = sample::kFreeGame) {
    return CacheFile(Game(appId).GetPrimaryCacheId());
  }
  static std::set<std::string> BackupFiles() {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator("Backups"))
      names.insert(entry.path().filename());
    return names;
  }

  // Call it once copying has begun. A failure has to close the wizard, explain itself in a box and
  // remove the backup's own files; filesLeft names those that came from elsewhere.
  static void ExpectFailure(std::string_view token, std::string_view file,
                            const std::set<std::string>& filesLeft = {}) {
    RunToEnd();
    EXPECT_EQ(ShownWindow<CBackupWizard>(), nullptr);
    EXPECT_EQ(AnswerBox(), TextOf(token, file));
    EXPECT_EQ(BackupFiles(), filesLeft);
    EXPECT_FALSE(fs::exists("backupinfo.txt"));
  }
};

TEST_F(BackupWizardTest, LeadsFromTheLibraryToAFinishedBackup) {
  Install(sample::kModHost);
  Library().PostMessage(&Library(), MakeKeyValues("BackupGame", "gameID", sample::kFreeGame));
  Settle();
  ExpectComplete(Wizard(), "backup-1-games");
  EXPECT_THAT(ShownText(Wizard()), HasSubstr("12 MB"));
  Next();
  ExpectComplete(Wizard(), "backup-2-folder");
  Next();
  ExpectComplete(Wizard(), "backup-3-options");
  EXPECT_EQ(Wizard().GetCurrentSubPanel()->GetControlString("DisksLabel"), "1");

  // The clock moves between the second and the third frame, so the page has 3 seconds of elapsed
  // time to estimate from.
  StartCopying(2);
  Automation().AdvanceClock(3000);
  GetSkarl()->RunFrame();
  SaveScreenshot(Wizard(), "backup-4-copy");
  EXPECT_THAT(ShownText(Wizard()), HasSubstr("9 seconds"));
  EXPECT_FLOAT_EQ(Find<ProgressBar>(Wizard(), "TotalProgress").GetProgress(), 2.0f / 12);
  // While copying runs, the disk has a temporary name, so an unfinished file does not look like a
  // backup.
  EXPECT_THAT(BackupFiles(), ElementsAre("~backuptemp_disk1.tmp"));

  RunToEnd();
  ExpectComplete(Wizard(), "backup-5-done");
  EXPECT_THAT(BackupFiles(), ElementsAre("TovekBackup Lantern Tide.exe"));
  Click(Wizard(), "OpenFolderButton");
  ASSERT_EQ(openedOutside.size(), 1u);
  EXPECT_TRUE(fs::equivalent(openedOutside[0], "Backups"));
  EXPECT_EQ(ShownBox(), nullptr);
  desktopOpens = false;
  Click(Wizard(), "OpenFolderButton");
  ASSERT_TRUE(ShownBox());
  SaveScreenshot(*ShownBox(), "backup-folder-not-opened");
  EXPECT_EQ(AnswerBox(), TextOf("#Skarl_NothingOpened_Info", openedOutside[1]));
  Click(Wizard(), "FinishButton");
  EXPECT_THAT(ShownWindows(), IsEmpty());
  EXPECT_THAT(BackupFiles(), ElementsAre("TovekBackup Lantern Tide.exe"));
}

TEST_F(BackupWizardTest, SeveralDisksGiveBackEveryCacheExactly) {
  Install(sample::kModHost);
  Install(kOddGame);
  Open();
  Toggle(1);
  Toggle(2);
  Next();
  Next();
  Fill(Wizard(), "ArchiveName", "v1.6");
  UseDisksOf(3);
  std::map<std::string, std::string> caches;
  // Written after the options page has come up and before copying starts. The lengths are 4 full
  // chunks and one of 402,848 bytes, exactly 2 full chunks, nothing at all, and a single byte.
  for (const auto& [path, content] :
       std::map<fs::path, std::string>{{GameCache(), RandomBytes(4 * kMiB + 402'848)},
                                       {GameCache(sample::kModHost), std::string(2 * kMiB, 'a')},
                                       {GameCache(kOddGame), ""},
                                       {CacheFile(sample::kSharedSounds), "1"}}) {
    WriteFile(path, content);
    caches[path.filename()] = content;
  }
  Next();
  RunToEnd();
  ASSERT_THAT(BackupFiles(), ElementsAre("v1.6 disk 1.exe", "v1.6 disk 2.dat", "v1.6 disk 3.dat"));

  std::map<std::string, std::string> rebuilt;
  // A cache may go on from one disk to the next, so the disks must be read in order. The sorted
  // names give that order for up to nine disks.
  for (const std::string& disk : BackupFiles()) {
    EXPECT_LE(fs::file_size("Backups/" + disk), 3 * kMiB);
    for (const PackEntry& entry : ReadPack("Backups/" + disk).entries) {
      if (!entry.name.ends_with(".tvc")) continue;
      // This creates the item even if no chunk follows, so the empty cache takes part in the
      // comparison below.
      std::string& content = rebuilt[entry.name];
      for (const std::string& chunk : ReadChunks(entry.data)) {
        // What was gathered before this chunk must be whole MiB, so only the last chunk of a cache
        // may be short. After four chunks the size is 4,194,304; the fifth adds 402,848, and a
        // sixth would fail here.
        EXPECT_TRUE(content.size() % kMiB == 0 && !chunk.empty() && chunk.size() <= kMiB);
        content += chunk;
      }
    }
  }
  EXPECT_TRUE(rebuilt == caches);

  const fs::path program = ClientFolder() / "Tovek/cached/tovekbackup.exe";
  const PackContent first = ReadPack("Backups/v1.6 disk 1.exe");
  // The backup's pack begins where the program's own pack began and so takes its place. The first
  // entry still holds the program whole, with that pack.
  EXPECT_EQ(first.basePosition, ReadPack(program).basePosition);
  EXPECT_EQ(first.entries[0].name, "tovekbackup_internal.exe");
  EXPECT_EQ(first.entries[0].data, ReadFile(program));
  EXPECT_EQ(first.entries[1].name, "backupinfo.txt");
  KeyValues manifest("");
  manifest.LoadFromText(first.entries[1].data);
  EXPECT_EQ(manifest.GetName(), "Backup");
  EXPECT_EQ(manifest.GetString("apps/70"), "Ember Hollow");
  // The sum is in megabytes and comes from the sizes known for the games, not from the 6,694,305
  // bytes written above.
  EXPECT_EQ(manifest.GetInt("totalsize"), 10 + 12 + 1 + 2);  // The shared cache counts once.
  for (const auto& [name, content] : caches)
    EXPECT_EQ(manifest.GetString("files/" + name), std::to_string(content.size()));
  EXPECT_FALSE(fs::exists("backupinfo.txt"));
}

TEST_F(BackupWizardTest, TheManifestHasTheTrueSizeOfAVeryLargeCache) {
  OpenAtOptions();
  // The file grows without data being written. Its size needs more than 32 bits; cut to them it
  // would read 705032704. One frame is enough, because the manifest goes onto the first disk ahead
  // of the caches.
  fs::resize_file(GameCache(), 5'000'000'000);
  StartCopying(1);
  EXPECT_THAT(ReadFile("Backups/~backuptemp_disk1.tmp"), HasSubstr("\"5000000000\""));
}

TEST_F(BackupWizardTest, ListsCompleteGamesAndNeedsOneOfThem) {
  engine.BeginInstall(sample::kModHost);
  Install(kOddGame);
  Open(sample::kModHost);
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_BackupRequiresFullCache_Info", "Ember Hollow"));

  GetTovekStartup().DispatchURL("tovek://backup/999");
  Open();  // Only activates the wizard.
  EXPECT_EQ(ShownWindows().size(), 1u);
  EXPECT_THAT(ShownText(Wizard()), HasSubstr("Rock&Roll"));
  EXPECT_THAT(ShownText(Wizard()), Not(HasSubstr("Ember Hollow")));
  EXPECT_FALSE(FindControl(Wizard(), "NextButton").IsEnabled());
  PressKey(KeyCode::kTab);
  PressKey(KeyCode::kSpace);
  EXPECT_THAT(ShownText(Wizard()), HasSubstr("\n1 MB"));
  Next();
  Next();
  // The wizard was not opened for a game it knows, so it suggests the plain name although one game
  // is ticked.
  EXPECT_EQ(Find<TextEntry>(Wizard(), "ArchiveName").GetText(), "TovekBackup");
}

TEST_F(BackupWizardTest, RefusesTheRootAndAFolderWithoutRoom) {
  Open();
  Next();
  Click(Wizard(), "BrowseButton");
  ASSERT_NE(ShownWindow<DirectorySelectDialog>(), nullptr);
  Panel& picker = *ShownWindow<DirectorySelectDialog>();
  Click(FindControl(picker, "DirTree"), Point{28, 8});
  Click(picker, "SelectButton");
  Next();
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_CannotBackupToRootDirectory"));

  // This file system exists but reports no free space.
  ChooseFolder("/proc/");
  Next();
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_CannotBackupNoEnoughDiskSpace"));

  ChooseFolder(HomeFolder().string() + "/");
  Next();
  Next();
  RunToEnd();
  EXPECT_TRUE(fs::exists(HomeFolder() / "TovekBackup Lantern Tide.exe"));
}

TEST_F(BackupWizardTest, TheEstimateOfDisksFollowsTheirSize) {
  engine.Replace(TovekGetAppCacheSize, [](int32_t appId, int32_t* size, EngineError* error) {
    const EngineCallHandle call = TovekGetAppCacheSize(appId, size, error);
    *size = 1100;
    return call;
  });
  Refresh();
  Open();
  Wizard().ActivateNextSubPanel(Wizard().GetSubPanelByName(backup_page::kOptions));
  Settle();
  // 1100 MB take three disks of the size selected at first and fit on one disk of the second
  // choice, so the label has to follow the box.
  EXPECT_EQ(Wizard().GetCurrentSubPanel()->GetControlString("DisksLabel"), "3");
  Find<ComboBox>(Wizard(), "SizeCombo").ActivateItem(1);
  Settle();
  EXPECT_EQ(Wizard().GetCurrentSubPanel()->GetControlString("DisksLabel"), "1");
}

TEST_F(BackupWizardTest, NamesStayInTheFolderAndNeverMeetAnEarlierBackup) {
  Install(kOddGame);
  OpenAtOptions(kOddGame);
  EXPECT_EQ(Find<TextEntry>(Wizard(), "ArchiveName").GetText(), "TovekBackup Rock&Roll v1.6b");
  Fill(Wizard(), "ArchiveName", " /");
  Next();
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_BadBackupName_Info"));

  Fill(Wizard(), "ArchiveName", "../v1.6");
  // A name is taken if a backup on one disk has it, if only the capitals differ, or if the disk
  // number is one that this backup would not reach. Each file then moves to v1.exe, which merely
  // resembles the name, so the last attempt goes through.
  for (const std::string taken : {"v1.6.exe", "V1.6 disk 1.exe", "v1.6 disk 7.dat"}) {
    WriteFile("Backups/" + taken, "mine");
    Next();
    EXPECT_EQ(AnswerBox(), TextOf("#Tovek_BackupFileAlreadyExists_Info")) << taken;
    fs::rename("Backups/" + taken, "Backups/v1.exe");
  }
  Next();
  RunToEnd();
  EXPECT_THAT(BackupFiles(), ElementsAre("v1.6.exe", "v1.exe"));
}

TEST_F(BackupWizardTest, CancellingOrQuittingLeavesNoFiles) {
  using Stop = void (WizardPanel::*)();
  // The second way deletes the window without the cancel handler, so the cleaning up must not
  // depend on the button.
  for (const Stop stop : {&WizardPanel::OnCancelButton, Stop{&Panel::MarkForDeletion}}) {
    OpenAtOptions();
    UseDisksOf(1);
    StartCopying(3);
    EXPECT_GT(BackupFiles().size(), 1u);
    (Wizard().*stop)();
    Settle();
    EXPECT_THAT(ShownWindows(), IsEmpty());
    EXPECT_THAT(BackupFiles(), IsEmpty());
  }
}

TEST_F(BackupWizardTest, AFullDiskFailsTheBackup) {
  OpenAtOptions();
  WriteFile(GameCache(), RandomBytes(3 * kMiB));
  // The cache is written before this limit applies, or it could not reach 3 MiB itself. The one
  // disk then needs more than the 2 MiB allowed.
  const FileSizeLimit limit(2 * kMiB);
  Next();
  ExpectFailure("#Tovek_BackupFailed_Write", "TovekBackup Lantern Tide");
}

TEST_F(BackupWizardTest, AMissingCacheFailsTheBackup) {
  OpenAtOptions();
  // Removed only after the wizard has listed the game as complete, so it is the copying that finds
  // out.
  fs::remove(GameCache());
  Next();
  ExpectFailure("#Tovek_BackupFailed_Read", GameCache().filename().string());
}

TEST_F(BackupWizardTest, ACacheThatShrinksMeanwhileFailsTheBackup) {
  OpenAtOptions();
  StartCopying(4);
  // The manifest already names the old size, which the file can no longer supply.
  fs::resize_file(GameCache(), 1);
  ExpectFailure("#Tovek_BackupFailed_Read", GameCache().filename().string());
}

TEST_F(BackupWizardTest, ARestoreProgramWithoutAPackFailsTheBackup) {
  WriteFile("Tovek/cached/tovekbackup.exe", "no pack follows");
  OpenAtOptions();
  Next();
  ExpectFailure("#Tovek_BackupFailed_Program", "tovek/cached/tovekbackup.exe");
}

TEST_F(BackupWizardTest, ANameTakenMeanwhileFailsTheBackupAndKeepsThatFile) {
  const std::string taken = "TovekBackup Lantern Tide disk 2.dat";
  OpenAtOptions();
  UseDisksOf(1);
  StartCopying(1);
  // The name is still free when the options page checks it, and taken when the second disk is to
  // get it. The backup must then remove its own files, whatever they are called by now, and leave
  // this one.
  WriteFile("Backups/" + taken, "mine");
  ExpectFailure("#Tovek_BackupFailed_Rename", taken, {taken});
  EXPECT_EQ(ReadFile("Backups/" + taken), "mine");
}

}  // namespace
}  // namespace test
