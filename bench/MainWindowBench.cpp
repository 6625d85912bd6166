// The main window at the size of a large syndicate, offscreen on its real
// widgets: playing a gamble (through the player selection and the test game
// plug-in) and cancelling it, crediting and editing a member, rebuilding the
// member list and updating the actions' states. Each figure is one whole
// action as the manager waits for it.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/MainForm.h"
#include "app/MemberCreditUnit.h"
#include "app/MemberEditUnit.h"
#include "app/MemberPlaySelUnit.h"
#include "app/MemberStringsFrame.h"
#include "app/SynSubsAmountUnit.h"
#include "model/Syndicate.h"
#include "platform/Application.h"
#include "platform/Currency.h"
#include "platform/Locale.h"
#include "platform/Registry.h"

namespace {

// Where the run keeps its program folder (with the test plug-in in Games/),
// its settings and the plug-in's configuration.
QTemporaryDir* g_folder = nullptr;

std::string FolderPath(const char* name) { return g_folder->filePath(QString::fromLatin1(name)).toStdString(); }

// The test plug-in's answers: the gamble's name and its cost.
void ConfigurePlugin(const std::string& gambleName) {
    std::ofstream out(FolderPath("plugin.cfg"), std::ios::trunc);
    out << "gambleName=" << gambleName << "\n"
        << "cost=" << 1000000 << "\n";  // 100.00
}

// Answers the modal dialogs of the actions as a manager would, once each is
// shown: Next in the player selection, one pound in the member credit, two
// pounds of subs, a new phone number in the member edit. Anything else is cancelled and counted.
class TDialogAnswers : public QObject {
public:
    int Unexpected = 0;
    int Edits = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || !dialog->isModal()) return false;
        QTimer::singleShot(0, dialog, [this, dialog] { Answer(dialog); });
        return false;
    }

private:
    void Answer(QDialog* dialog) {
        if (auto* play = dynamic_cast<TMemberPlaySelForm*>(dialog)) {
            play->NextButton->click();
        } else if (auto* credit = dynamic_cast<TMemberCreditForm*>(dialog)) {
            credit->CreditEdit->setText("1.00");
            credit->OkButton->click();
        } else if (auto* subs = dynamic_cast<TSubsPaymentForm*>(dialog)) {
            subs->CreditEdit->setText("2.00");
            subs->OkButton->click();
        } else if (auto* edit = dynamic_cast<TMemberEditForm*>(dialog)) {
            edit->MemberStrFrame->PhoneEdit->setText(QString::number(++Edits));
            edit->ApplyButton->click();
        } else {
            ++Unexpected;
            dialog->reject();
        }
    }
};

TDialogAnswers* g_answers = nullptr;

// The window with a syndicate of `members` active members, each with plenty
// of credit, and the test game selected.
std::unique_ptr<TvornForm> WindowWithSyndicate(int members) {
    auto form = std::make_unique<TvornForm>();
    QApplication::processEvents();
    auto syndicate = std::make_unique<vorn::TSyndicate>("Club", "Max", "Moor", 1, "Be fair.");
    for (int i = 0; i < members; ++i) {
        const int32_t number = syndicate->GetNextMemberNumber();
        vorn::TMember member(number, TDateTime(45000.0), "Name" + IntToStr(number), "Surname" + IntToStr(i % 97),
                             Currency::FromUnits(100000), "", "", "", "", "", "", "", "");
        syndicate->AddMember(member);
        syndicate->RaiseNextMemberNumber();
    }
    form->Syndicate = syndicate.release();
    form->RefreshSyndicateViews();
    form->GameListBox->setCurrentRow(0);
    QApplication::processEvents();
    return form;
}

void SelectOneMember(TvornForm& form, int row) { form.SelectMembers({row}); }

int Members(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

// The window for the benchmark's number of members; null, with the error
// given, when it could not be set up.
std::unique_ptr<TvornForm> WindowFor(benchmark::State& state) {
    const int members = Members(state);
    auto form = WindowWithSyndicate(members);
    if (form->Syndicate->GetMemberCount() != members || form->MemberListView->topLevelItemCount() != members) {
        state.SkipWithError("the syndicate was not shown");
        return nullptr;
    }
    if (form->Games.empty()) {
        state.SkipWithError("no test game plug-in in the games folder");
        return nullptr;
    }
    return form;
}

// The member's credit grew by the amount once an iteration.
void CheckCredited(benchmark::State& state, const TvornForm& form, int index, Currency before, Currency each) {
    const Currency now = form.Syndicate->GetMember(static_cast<unsigned>(index)).GetCredit();
    if (now != before + each * static_cast<int64_t>(state.iterations())) state.SkipWithError("not credited");
}

void EndCheck(benchmark::State& state) {
    if (g_answers->Unexpected != 0) state.SkipWithError("an unexpected dialog was shown");
}

void PlayGamble(benchmark::State& state) {
    auto form = WindowFor(state);
    if (!form) return;
    int played = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ConfigurePlugin("Gamble " + std::to_string(played));
        state.ResumeTiming();
        form->Action("GamePlayAction")->trigger();
        ++played;
    }
    if (form->Syndicate->GetGambleCount() != played) state.SkipWithError("a play did not make its gamble");
    EndCheck(state);
}
BENCHMARK(PlayGamble)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(10);

void CancelGamble(benchmark::State& state) {
    auto form = WindowFor(state);
    if (!form) return;
    for (auto _ : state) {
        state.PauseTiming();
        ConfigurePlugin("Gamble");
        form->Action("GamePlayAction")->trigger();
        form->SelectGamble(0);
        state.ResumeTiming();
        form->Action("GambleCancelConfirmAction")->trigger();
    }
    if (form->Syndicate->GetGambleCount() != 0) state.SkipWithError("a gamble was not cancelled");
    EndCheck(state);
}
BENCHMARK(CancelGamble)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(10);

void CreditMember(benchmark::State& state) {
    auto form = WindowFor(state);
    if (!form) return;
    const int index = Members(state) / 2;
    SelectOneMember(*form, index);
    const Currency before = form->Syndicate->GetMember(static_cast<unsigned>(index)).GetCredit();
    for (auto _ : state) form->Action("SyndicateMemberCreditAction")->trigger();
    CheckCredited(state, *form, index, before, Currency::FromUnits(1));
    EndCheck(state);
}
BENCHMARK(CreditMember)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(20);

void EditMember(benchmark::State& state) {
    auto form = WindowFor(state);
    if (!form) return;
    const int index = Members(state) / 3;
    SelectOneMember(*form, index);
    for (auto _ : state) form->Action("SyndicateMemberEditAction")->trigger();
    if (form->Syndicate->GetMember(static_cast<unsigned>(index)).GetPhone() != IntToStr(g_answers->Edits))
        state.SkipWithError("the member was not edited");
    EndCheck(state);
}
BENCHMARK(EditMember)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(20);

void PaySubs(benchmark::State& state) {
    auto form = WindowFor(state);
    if (!form) return;
    const Currency before = form->Syndicate->GetMember(0).GetCredit();
    for (auto _ : state) form->Action("SyndicatePaySubsAction")->trigger();
    CheckCredited(state, *form, 0, before, Currency::FromUnits(2));
    EndCheck(state);
}
BENCHMARK(PaySubs)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(10);

// A click on the Credit column: every row shows another member afterwards.
void SortMembersByCredit(benchmark::State& state) {
    auto form = WindowFor(state);
    if (!form) return;
    for (int i = 0; i < Members(state); i += 3)
        form->Syndicate->GetMember(static_cast<unsigned>(i)).AddCredit(Currency::FromUnits(i));
    for (auto _ : state) form->MemberListViewColumnClick(4);
    EndCheck(state);
}
BENCHMARK(SortMembersByCredit)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(10);

// Opening the syndicate's file in a window that shows it already.
void OpenSyndicateFile(benchmark::State& state) {
    auto form = WindowFor(state);
    if (!form) return;
    const AnsiString path = AnsiString::FromUtf8(FolderPath("Vorn/Syndicates") + "/Club.syn");
    form->Syndicate->SaveToFile(path);
    for (auto _ : state) {
        if (form->OpenSyndicateFile(path) != prGoOn) state.SkipWithError("the file did not open");
    }
    EndCheck(state);
}
BENCHMARK(OpenSyndicateFile)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(10);

void RefreshMemberList(benchmark::State& state) {
    auto form = WindowFor(state);
    if (!form) return;
    SelectOneMember(*form, 7);
    for (auto _ : state) form->RefreshMemberList();
    EndCheck(state);
}
BENCHMARK(RefreshMemberList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(20);

void UpdateActionStates(benchmark::State& state) {
    auto form = WindowFor(state);
    if (!form) return;
    SelectOneMember(*form, Members(state) - 1);
    for (auto _ : state) form->UpdateActionStates();
    if (!form->Action("SyndicateMemberEditAction")->isEnabled()) state.SkipWithError("the selection was lost");
    EndCheck(state);
}
BENCHMARK(UpdateActionStates)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

int main(int argc, char** argv) {
    // A run of its own: settings, data and the program folder in a temporary
    // folder, never the user's.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QTemporaryDir folder;
    if (!folder.isValid()) return 1;
    g_folder = &folder;
    for (const char* sub : {"home", "config", "data", "cache", "runtime", "Vorn/Games", "Vorn/Syndicates"})
        std::filesystem::create_directories(FolderPath(sub));
    std::filesystem::permissions(FolderPath("runtime"), std::filesystem::perms::owner_all);
    setenv("HOME", FolderPath("home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", FolderPath("config").c_str(), 1);
    setenv("XDG_DATA_HOME", FolderPath("data").c_str(), 1);
    setenv("XDG_CACHE_HOME", FolderPath("cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", FolderPath("runtime").c_str(), 1);
    setenv("VORN_TESTPLUGIN_LOG", "", 1);
    setenv("VORN_TESTPLUGIN_CONFIG", FolderPath("plugin.cfg").c_str(), 1);
    std::filesystem::copy_file(VORN_TEST_PLUGIN_DIR "/Test.dll", FolderPath("Vorn/Games/Test.dll"));

    QApplication app(argc, argv);
    vlocale::SetOverride(AnsiString("\xA3"), 2);
    vregistry::SetStoreFile(AnsiString::FromUtf8(FolderPath("config") + "/registry"));
    Application()->SetExeName(AnsiString::FromUtf8(FolderPath("Vorn/Vorn")));
    ConfigurePlugin("Gamble");
    TDialogAnswers answers;
    g_answers = &answers;
    app.installEventFilter(&answers);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    app.removeEventFilter(&answers);
    return 0;
}
