// What the roads through the real program with a real game plug-in share:
// triggering an action as the user would, expecting the next dialog to be
// one of the plug-in's, the games' data folder the program named, and the
// check that nothing of the plug-in outlived its call.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <functional>
#include <string>

#include "app/MainForm.h"
#include "model/PluginBinding.h"
#include "platform/Application.h"
#include "platform/DynLib.h"
#include "platform/Messages.h"
#include "plugin-api/PluginApi.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestSupport.h"

namespace vorntest {

inline void TriggerAction(TvornForm& f, const char* name) {
    QAction* action = f.Action(name);
    ASSERT_NE(action, nullptr) << name;
    ASSERT_TRUE(action->isEnabled()) << name;
    action->trigger();
}

// The next dialog is the plug-in's, of that class; while it runs, the
// plug-in's picture resource is there.
inline void ThenPlugInDialog(TDialogScript& script, const char* className, const char* picture,
                             std::function<void(QDialog&)> step) {
    script.Then<QDialog>([className, picture, step](QDialog& dialog) {
        EXPECT_EQ(QString::fromLatin1(dialog.metaObject()->className()), QString::fromLatin1(className));
        EXPECT_TRUE(QFile::exists(QString::fromLatin1(picture)));
        step(dialog);
    });
}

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
