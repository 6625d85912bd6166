// Arbitrary bytes as a gamble's blob, read by the exports of a built
// plug-in as the program calls them: the blob made into a gamble record
// through Quillet, the library's exports looked up by name and called one
// after the other, each call one whole life of the module. The first byte
// chooses the plug-in (Lotto, Euro Millions, Thunderball, Cash); the rest is
// the blob. Every window an export opens is cancelled as soon as it shows;
// every question is answered with its first answer.
//
// The plug-ins are loaded once for the run (a plain load, which gives each
// export call its own module life), so that the sanitizers and the coverage
// see their code whole.
//
// A blob the plug-in's own reader refuses makes GetGambleStatus answer
// false and is never changed by any export; one it reads makes
// GetGambleStatus answer true, and stays readable whatever an export does
// with it.
#include <dlfcn.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "fuzz/HistoryFuzzSupport.h"
#include "platform/RichEdit.h"
#include "platform/Streams.h"
#include "plugin-api/PluginApi.h"
#include "plugins/cash/Cashgambleclasses.h"
#include "plugins/lotto/LottoEntry.h"
#include "plugins/twopool/Entries.h"
#include "quillet/Quillet.h"
#include "tests/plugins/support/LottoHistoryBytes.h"
#include "tests/plugins/support/TwoPoolGames.h"

namespace {

using historyfuzz::Require;

// Saturday 1 June 2024 at noon: every game holds years of draws.
constexpr double kNow = 45444.5;

// A plug-in, loaded once, and the reader of its blobs (false: refused).
struct TPlugin {
    const char* File;
    std::function<bool(TStream*)> Reads;
    void* Handle = nullptr;
};

template <typename Read>
std::function<bool(TStream*)> Reader(Read read) {
    return [read](TStream* stream) {
        try {
            read(stream);
            return true;
        } catch (const Exception&) {
            return false;
        }
    };
}

std::vector<TPlugin>& Plugins() {
    static std::vector<TPlugin> plugins = {
        {"Lotto.dll", Reader([](TStream* s) { lotto::TEntry entry(s); })},
        {"Euro.dll", Reader([](TStream* s) { twopool::TEntry entry(euro::EuroGame(), s); })},
        {"Kestrel.dll", Reader([](TStream* s) { twopool::TEntry entry(kestrel::KestrelGame(), s); })},
        {"Cash.dll", Reader([](TStream* s) { cashG::TWager wager(s); })},
    };
    return plugins;
}

// Cancels every modal window as soon as it shows. The timer runs only
// inside a window's own event loop.
void StartClosingWindows() {
    static QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else if (modal)
            modal->close();
    });
    timer.start();
}

// The games' histories: results for the last weeks of each.
void WriteHistories(const std::string& folder) {
    std::map<int32_t, lottotest::TLottoResult> lotto;
    for (int32_t n = 2940; n <= 2967; ++n) lotto[n] = {{3, 11, 19, 27, 36, static_cast<uint8_t>(37 + n % 10)}, 1};
    const std::vector<uint8_t> lottoBytes = lottotest::LottoHistory(2967, lotto);
    historyfuzz::WriteFile(folder + "Lotto.hist", lottoBytes.data(), lottoBytes.size());
    for (const twopooltest::TGameCase& game : twopooltest::AllGames()) {
        const twopool::TGameDef& def = game.Def();
        const int32_t held = def.History.CurrentDrawCount();
        std::map<int32_t, twopooltest::TResult> results;
        for (int32_t n = held > 20 ? held - 20 : 1; n <= held; ++n) {
            twopooltest::TResult result = {1, 2, 3, 4, static_cast<uint8_t>(5 + n % 20)};
            for (int i = 1; i <= def.Pools.SecondCount; ++i) result.push_back(static_cast<uint8_t>(i));
            results[n] = result;
        }
        const std::vector<uint8_t> bytes = twopooltest::HistoryBytes(def, held, results);
        historyfuzz::WriteFile(folder + def.History.Format.FileName, bytes.data(), bytes.size());
    }
}

// The record's bytes as they stand.
std::vector<uint8_t> Bytes(const vorn::GAMBLEDATA& record) {
    if (!record.Data || record.Size <= 0) return {};
    const auto* data = static_cast<const uint8_t*>(record.Data);
    return std::vector<uint8_t>(data, data + record.Size);
}

bool Readable(const TPlugin& plugin, const std::vector<uint8_t>& bytes) {
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    stream.SetPosition(0);
    return plugin.Reads(&stream);
}

// Calls the export, when the plug-in has it, over the record: a blob the
// plug-in refuses stays as it was, one it reads stays readable.
template <typename Fn, typename Call>
void Check(const TPlugin& plugin, vorn::GAMBLEDATA& record, const char* name, Call&& call) {
    const auto fn = reinterpret_cast<Fn>(::dlsym(plugin.Handle, name));
    if (!fn) return;
    const std::vector<uint8_t> before = Bytes(record);
    const bool readable = Readable(plugin, before);
    call(fn);
    const std::vector<uint8_t> after = Bytes(record);
    if (!readable)
        Require(after == before);
    else
        Require(Readable(plugin, after));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(*argc, *argv);
    static historyfuzz::TFolder folder("exports-XXXXXX", kNow);
    WriteHistories(folder.path);
    for (TPlugin& plugin : Plugins()) {
        const std::string path = std::string(VORN_GAMES_DIR) + "/" + plugin.File;
        plugin.Handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!plugin.Handle) {
            std::fprintf(stderr, "cannot load %s: %s\n", path.c_str(), ::dlerror());
            std::abort();
        }
    }
    StartClosingWindows();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const TPlugin& plugin = Plugins()[data[0] % Plugins().size()];
    TMemoryStream blob;
    blob.WriteBuffer(data + 1, static_cast<int64_t>(size - 1));
    blob.SetPosition(0);
    vorn::GAMBLEDATA record{};
    if (!ConvertWholeStreamToGambleDataMemAlloc(&record, &blob)) return 0;
    const bool readable = Readable(plugin, Bytes(record));

    BYTE caps = 0, status = 0, gameStatus = 0, updated = 0, changed = 0, statusChanged = 0;
    Check<GetGambleCapsFn>(plugin, record, ExportName::GetGambleCaps, [&](auto fn) { fn(&caps, &record); });
    Check<GetGambleStatusFn>(plugin, record, ExportName::GetGambleStatus,
                             [&](auto fn) { Require((fn(&status, &record) != 0) == readable); });
    Check<DisplayGambleFn>(plugin, record, ExportName::DisplayGamble,
                           [&](auto fn) { fn(&record, &status, &gameStatus, &updated, &statusChanged, &changed); });
    Check<PurchaseFn>(plugin, record, ExportName::Purchase, [&](auto fn) {
        TDateTime purchased;
        fn(&status, &record, &purchased);
    });
    Check<CollectWinningsFn>(plugin, record, ExportName::CollectWinnings, [&](auto fn) {
        Currency amount;
        fn(&record, '$', &updated, &changed, &amount, &gameStatus, &status);
    });
    Check<CreateGambleReportFn>(plugin, record, ExportName::CreateGambleReport, [&](auto fn) {
        TRichEdit report;
        fn(&record, &report);
    });
    Check<PrintTicketsFn>(plugin, record, ExportName::PrintTickets, [&](auto fn) {
        AnsiString name = "Fuzz";
        fn(&name, &record);
    });
    Check<CreateTemplateFromGambleFn>(plugin, record, ExportName::CreateTemplateFromGamble,
                                      [&](auto fn) { fn(&record); });
    Check<ResetGambleHasProducedFinalReportFlagFn>(plugin, record, ExportName::ResetGambleHasProducedFinalReportFlag,
                                                   [&](auto fn) { fn(&record); });
    FreeGambleDataMem(&record);
    return 0;
}
