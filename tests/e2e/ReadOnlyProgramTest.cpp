// The program installed where it may not write: a copy of the built program
// folder made read-only. The user's syndicates, reports and games' data go to
// the user's data folder ($XDG_DATA_HOME/vorn/); the program folder is never
// touched. As root, file permissions are made to bind for the test.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextEdit>
#include <filesystem>
#include <map>
#include <string>

#include "app/MainForm.h"
#include "app/MemberAddUnit.h"
#include "app/MemberStringsFrame.h"
#include "app/SaveReport.h"
#include "app/SynCreateUnit.h"
#include "app/SyndicateReportUnit.h"
#include "model/Syndicate.h"
#include "platform/Application.h"
#include "platform/Messages.h"
#include "platform/Registry.h"
#include "plugin-api/PluginApi.h"
#include "tests/support/DialogScript.h"
#include "tests/support/PermissionsBind.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Every entry below a folder with its size and modification time.
using TreeSnapshot = std::map<std::string, std::pair<uintmax_t, fs::file_time_type>>;

TreeSnapshot Snapshot(const std::string& folder) {
    TreeSnapshot tree;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const uintmax_t size = entry.is_regular_file() ? entry.file_size() : 0;
        tree[entry.path().string()] = {size, entry.last_write_time()};
    }
    tree[folder] = {0, fs::last_write_time(folder)};
    return tree;
}

void SetModes(const std::string& folder, bool writable) {
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        ::chmod(entry.path().c_str(), writable ? 0755 : 0555);
    ::chmod(folder.c_str(), writable ? 0755 : 0555);
}

// A copy of the built program folder (program, libraries, mail library and
// plug-ins), made read-only; writable again when it goes, so it can be removed.
class TReadOnlyProgram {
public:
    TReadOnlyProgram() {
        const std::string runtime = vorntest::RuntimeDir();
        fs::create_directories(Folder() + "Games");
        for (const auto& entry : fs::directory_iterator(runtime))
            if (entry.is_regular_file()) fs::copy_file(entry.path(), Folder() + entry.path().filename().string());
        for (const auto& entry : fs::directory_iterator(runtime + "/Games"))
            if (entry.is_regular_file()) fs::copy_file(entry.path(), Folder() + "Games/" + entry.path().filename().string());
        SetModes(dir_.Path(), false);
    }
    ~TReadOnlyProgram() { SetModes(dir_.Path(), true); }
    TReadOnlyProgram(const TReadOnlyProgram&) = delete;
    TReadOnlyProgram& operator=(const TReadOnlyProgram&) = delete;

    std::string Folder() const { return dir_.Path() + "/"; }
    const std::string& Path() const { return dir_.Path(); }

private:
    vorntest::TempDir dir_;
};

class ReadOnlyProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application()->SetExeName(AnsiString::FromUtf8(program.Folder() + "Vorn"));
        before = Snapshot(program.Path());
    }
    void TearDown() override {
        vornsave::SetSaveDialogSeam({});
        Application()->SetExeName(AnsiString());
        EXPECT_EQ(Snapshot(program.Path()), before) << "the program folder was changed";
    }

    static void Trigger(TvornForm& f, const char* name) {
        QAction* action = f.Action(name);
        ASSERT_NE(action, nullptr) << name;
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
        vorntest::Settle();
    }

    // The user's data folder as the test main set it up for this process.
    static std::string DataFolder() { return std::string(std::getenv("XDG_DATA_HOME")) + "/vorn/"; }

    TReadOnlyProgram program;
    TreeSnapshot before;
};

}  // namespace

TEST_F(ReadOnlyProgramTest, SyndicatesAndReportsLiveInTheUsersDataFolder) {
    vorntest::TPermissionsBind permissions;
    ASSERT_TRUE(permissions.Binding());
    const std::string probe = program.Folder() + "Games/probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) ::close(fd);
    ASSERT_LT(fd, 0) << "the copy must be read-only";
    ScriptedMessages messages;
    auto f = std::make_unique<TvornForm>();
    vorntest::Settle();

    // Plug-ins come from the program's Games/, their data go to the user's.
    ASSERT_FALSE(f->Games.empty());
    bool cashFound = false;
    for (const auto& game : f->Games) {
        const std::string file = game.GetFileName().ToUtf8();
        EXPECT_EQ(file.rfind(program.Folder() + "Games/", 0), 0u) << file;
        cashFound = cashFound || file == program.Folder() + "Games/Cash.dll";
    }
    EXPECT_TRUE(cashFound);
    auto* host = reinterpret_cast<HOSTINFO*>(Application()->Tag);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(*host->GamesFolder, AnsiString::FromUtf8(DataFolder() + "Games/"));
    EXPECT_TRUE(fs::is_directory(DataFolder() + "Games"));
    EXPECT_EQ(f->SyndicateFolder, AnsiString::FromUtf8(DataFolder() + "Syndicates/"));

    // A new syndicate with one member, saved twice (the second save keeps a backup).
    vorntest::TDialogScript script;
    script.Then<TSyndicateCreateForm>([](TSyndicateCreateForm& d) {
        d.SyndicateNameEdit->setText("Club");
        d.FirstNameEdit->setText("Jo");
        d.SurnameEdit->setText("Bloggs");
        d.MembershipNumberEdit->setText("100");
        d.NextButton->click();
    });
    script.Then<TMemberAddForm>([](TMemberAddForm& d) {
        d.MemberStrFrame->NameEdit->setText("Ann");
        d.MemberStrFrame->SurnameEdit->setText("Lee");
        d.OKButton->click();
    });
    Trigger(*f, "FileNewSynAction");
    ASSERT_TRUE(script.Problems().isEmpty()) << script.Problems().join("; ").toStdString();
    ASSERT_NE(f->Syndicate, nullptr);
    Trigger(*f, "FileSaveSynAction");
    f->Syndicate->AddHistory("a second save");
    f->UpdateActionStates();
    Trigger(*f, "FileSaveSynAction");
    EXPECT_TRUE(messages.shown.empty()) << messages.Texts()[0].ToUtf8();
    EXPECT_FALSE(f->Syndicate->IsModified());
    EXPECT_TRUE(fs::exists(DataFolder() + "Syndicates/Club.syn"));
    EXPECT_TRUE(fs::exists(DataFolder() + "Syndicates/Club.bu1"));

    // Closed and opened again from the syndicate list.
    Trigger(*f, "FileCloseSynAction");
    ASSERT_EQ(f->Syndicate, nullptr);
    ASSERT_EQ(f->SyndicateComboBox->findText("Club"), 0);
    f->SyndicateComboBox->setCurrentIndex(0);
    f->SyndicateComboBoxClick();
    ASSERT_NE(f->Syndicate, nullptr);
    EXPECT_EQ(f->Syndicate->GetMemberCount(), 1);
    EXPECT_EQ(f->Syndicate->GetMember(0).GetFullName(), AnsiString("Ann Lee"));

    // A report saved as text, from the user's Reports/ folder.
    AnsiString offeredFolder;
    vornsave::SetSaveDialogSeam([&](const vornsave::TSaveDialogRequest& request, vornsave::TSaveDialogChoice& choice) {
        offeredFolder = request.InitialDir;
        choice.FileName = request.InitialDir + "Club report";
        choice.FilterIndex = 1;
        return true;
    });
    script.Then<TSyndicateReportForm>([](TSyndicateReportForm& d) {
        d.SaveCheckBox->click();
        d.OKButton->click();
    });
    Trigger(*f, "SyndicateReportAction");
    EXPECT_TRUE(script.Problems().isEmpty()) << script.Problems().join("; ").toStdString();
    EXPECT_EQ(offeredFolder, AnsiString::FromUtf8(DataFolder() + "Reports/"));
    EXPECT_TRUE(fs::exists(DataFolder() + "Reports/Club report.txt"));
    EXPECT_TRUE(messages.shown.empty()) << messages.Texts()[0].ToUtf8();

    messages.Answer(mrNo);
    f.reset();
}

// The real program started from the read-only folder: it makes the user's
// folders, runs, and ends cleanly, writing nothing beside itself.
TEST_F(ReadOnlyProgramTest, TheRealProgramStartsAndEndsWithoutWritingBesideItself) {
    vorntest::TempDir home;
    for (const char* sub : {"data", "config", "runtime"}) fs::create_directories(home.File(sub));
    ::chmod(home.File("runtime").c_str(), 0700);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", QString::fromStdString(home.Path()));
    env.insert("XDG_DATA_HOME", QString::fromStdString(home.File("data")));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(home.File("config")));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(home.File("runtime")));
    env.remove("VORN_SETTINGS_FILE");
    env.remove("LD_LIBRARY_PATH");  // its own libraries, beside it
    QString exe = QString::fromStdString(program.Folder() + "Vorn");
    QStringList args;
    // Root writes past permissions: started without that power.
    const QString setpriv = QStandardPaths::findExecutable("setpriv");
    if (::geteuid() == 0) {
        ASSERT_FALSE(setpriv.isEmpty()) << "setpriv (util-linux) is needed to run the program as root without its "
                                           "power over file permissions";
        args = {"--bounding-set", "-dac_override,-dac_read_search,-fowner", exe};
        exe = setpriv;
    }
    QProcess vorn;
    vorn.setProcessEnvironment(env);
    vorn.setWorkingDirectory(QString::fromStdString(home.Path()));
    vorn.setProcessChannelMode(QProcess::ForwardedChannels);
    vorn.start(exe, args);
    ASSERT_TRUE(vorn.waitForStarted(10000));
    const std::string data = home.File("data") + "/vorn/";
    const bool made = vorntest::WaitFor(
        [&] { return fs::is_directory(data + "Syndicates") && fs::is_directory(data + "Games"); }, 60000);
    // The program listens for other copies once it watches for the end of
    // the session: only then is a SIGTERM the session's end.
    const auto listening = [&] {
        for (const auto& entry : fs::directory_iterator(home.File("runtime")))
            if (fs::is_socket(entry.status())) return true;
        return false;
    };
    EXPECT_TRUE(vorntest::WaitFor(listening, 60000));
    // Let the first activation run before the session ends.
    vorntest::WaitFor([] { return false; }, 500);
    ::kill(static_cast<pid_t>(vorn.processId()), SIGTERM);
    ASSERT_TRUE(vorn.waitForFinished(30000));
    EXPECT_TRUE(made);
    EXPECT_EQ(vorn.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(vorn.exitCode(), 0);
    // The settings of the session went to the user's settings file.
    const std::vector<std::string> settings = vorntest::ReadLines(home.File("config") + "/vorn/registry");
    EXPECT_NE(std::find(settings.begin(), settings.end(), "[Software\\Halvane Soft\\Vorn\\1.0]"), settings.end());
}
