// What the benchmarks of a game plug-in share: the program's side (a games
// folder holding a copy of the built library, a settings store, the host
// record on the application object, a fixed clock), and the loops over the
// plug-in as the program calls it: the bare load and free of its library,
// and one GetGameStatus call (load, look the export up, call it, free the
// library) per iteration.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/AnsiString.h"
#include "platform/Application.h"
#include "platform/DynLib.h"
#include "platform/Messages.h"
#include "platform/Registry.h"
#include "plugin-api/PluginApi.h"

namespace pluginbench {

struct TPluginHost {
    // libraryName: the built plug-in in the runtime folder's Games/.
    TPluginHost(const char* runtimeFolder, const char* libraryName, double now)
        : path(folder.path().toStdString() + "/") {
        vclock::SetFixedNow(TDateTime(now));
        vregistry::SetStoreFile(AnsiString::FromUtf8(path + "registry"));
        library = AnsiString::FromUtf8(path + libraryName);
        std::filesystem::copy_file(std::string(runtimeFolder) + "/Games/" + libraryName, library.ToUtf8());
        gamesFolder = AnsiString::FromUtf8(path);
        host.GamesFolder = &gamesFolder;
        host.RegistryKey = &registryKey;
        Application()->Tag = reinterpret_cast<intptr_t>(&host);
    }
    TPluginHost(const TPluginHost&) = delete;
    TPluginHost& operator=(const TPluginHost&) = delete;

    // Writes a file of the games folder.
    void Write(const char* name, const std::vector<uint8_t>& bytes) const {
        std::ofstream(path + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    QTemporaryDir folder;
    std::string path;
    AnsiString library;
    AnsiString gamesFolder;
    AnsiString registryKey = "Software\\Halvane Soft\\Vorn";
    HOSTINFO host;
};

inline void BareLoadAndFree(benchmark::State& state, const AnsiString& library) {
    for (auto _ : state) {
        TLibraryHandle handle(library);
        if (!handle) state.SkipWithError("the library does not load");
    }
}

// Answers the status of the last call.
inline BYTE GameStatusCalls(benchmark::State& state, const AnsiString& library) {
    BYTE status = 0xFF;
    for (auto _ : state) {
        TLibraryHandle handle(library);
        auto fn = handle.Proc<GetGameStatusFn>(ExportName::GetGameStatus);
        if (!fn || !fn(&status)) state.SkipWithError("the status query failed");
    }
    return status;
}

// The main of a plug-in benchmark: an offscreen application, message
// boxes answered by their script, then the benchmarks given on the command line.
inline int RunBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ScriptedMessages messages;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace pluginbench
