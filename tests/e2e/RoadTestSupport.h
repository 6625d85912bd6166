// What the roads through the real program with a real game plug-in share:
// triggering a main window action that must be enabled, scripting the next
// dialog of a plug-in by its class, a control of a dialog by its object
// name, the games' data folder the program named, an amount as the credits
// compare it, and the check that nothing of the plug-in outlived its call.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "model/Gamble.h"
#include "model/PluginBinding.h"
#include "platform/Application.h"
#include "platform/DynLib.h"
#include "platform/Messages.h"
#include "plugin-api/PluginApi.h"
#include "quillet/Quillet.h"
#include "tests/plugins/support/StreamBytes.h"
#include "tests/support/DialogScript.h"
#include "tests/support/OpsTestSupport.h"
#include "tests/support/TestSupport.h"

namespace vorntest {

inline void Trigger(TvornForm& f, const char* name) {
    QAction* action = f.Action(name);
    ASSERT_NE(action, nullptr) << name;
    ASSERT_TRUE(action->isEnabled()) << name;
    action->trigger();
}

// The next dialog is one of the plug-in's, of that class; while the plug-in
// runs, its picture (a Qt resource path) is there.
inline void ThenPlugInDialog(TDialogScript& script, const char* className, const char* picture,
                             std::function<void(QDialog&)> step) {
    script.Then<QDialog>([className, picture, step](QDialog& dialog) {
        EXPECT_EQ(QString::fromLatin1(dialog.metaObject()->className()), QString::fromLatin1(className));
        EXPECT_TRUE(QFile::exists(QString::fromLatin1(picture)));
        step(dialog);
    });
}

template <typename T>
T* Child(QDialog& dialog, const QString& name) {
    T* child = dialog.findChild<T*>(name);
    if (!child) throw std::runtime_error("no control " + name.toStdString());
    return child;
}

template <typename T>
T* Child(QDialog& dialog, const char* name) {
    return Child<T>(dialog, QString::fromLatin1(name));
}

// A data blob of a gamble holding the bytes, to hand to a TGamble.
inline vorn::GAMBLEDATA* GambleDataOf(const std::vector<uint8_t>& bytes) {
    TMemoryStream stream = StreamOf(bytes);
    auto* data = new vorn::GAMBLEDATA{};
    EXPECT_TRUE(ConvertWholeStreamToGambleDataMemAlloc(data, &stream));
    return data;
}

// The bytes of the gamble's data blob.
inline std::vector<uint8_t> BlobBytes(const vorn::TGamble& gamble) {
    const vorn::GAMBLEDATA* data = gamble.GetData();
    const auto* bytes = static_cast<const uint8_t*>(data->Data);
    return std::vector<uint8_t>(bytes, bytes + data->Size);
}

inline Currency Credit(const vorn::TSyndicate& s, int32_t number) { return MemberNumbered(s, number).GetCredit(); }

// The games' data folder, as the program hands it to the plug-ins.
inline std::string GamesDataFolder() {
    const auto* host = reinterpret_cast<const HOSTINFO*>(Application()->Tag);
    return host && host->GamesFolder ? host->GamesFolder->ToUtf8() : std::string();
}

// The plug-in unloaded, no call in progress, nothing queued for it, no
// dialog open, its pictures gone, no message shown, the script done.
inline void ExpectPlugInGone(const AnsiString& library, const char* picture, const ScriptedMessages& messages,
                             const TDialogScript& script) {
    EXPECT_FALSE(IsLibraryLoaded(library));
    EXPECT_EQ(vorn::PluginCallDepth(), 0);
    Settle();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(QFile::exists(QString::fromLatin1(picture)));
    EXPECT_TRUE(messages.shown.empty()) << messages.Texts().front().ToUtf8();
    EXPECT_TRUE(script.Problems().isEmpty()) << script.Problems().join("; ").toStdString();
    EXPECT_EQ(script.Remaining(), 0);
}

}  // namespace vorntest
