// What the road tests through the real program share: triggering a main
// window action that must be enabled, scripting the next dialog of a
// plug-in by its class, a control of a dialog by its object name, and an
// amount as the member list and the credits compare it.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QFile>
#include <functional>
#include <stdexcept>
#include <string>

#include "app/MainForm.h"
#include "tests/support/DialogScript.h"
#include "tests/support/OpsTestSupport.h"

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
T* Child(QDialog& dialog, const char* name) {
    T* child = dialog.findChild<T*>(QString::fromLatin1(name));
    if (!child) throw std::runtime_error(std::string("no control ") + name);
    return child;
}

inline Currency Credit(const vorn::TSyndicate& s, int32_t number) { return MemberNumbered(s, number).GetCredit(); }

}  // namespace vorntest
