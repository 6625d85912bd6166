// The template file dialog of the draw games' composing tests: it
// answers the names given in turn (an empty name or none left: cancelled)
// with the file type given, and keeps every request it was asked; the
// template folder of the games folder, and a text file written. Header only.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <deque>
#include <string>
#include <vector>

#include "plugins/drawgame/LineEditorParts.h"

namespace vorntest {

class TTemplateFiles {
public:
    ~TTemplateFiles() { vorn::plugin::SetTemplateFileDialog(nullptr); }

    // The next file dialogs answer these names, as text lists or templates.
    void ChooseFiles(std::deque<std::string> names, bool textList = false) {
        chosen_ = std::move(names);
        vorn::plugin::SetTemplateFileDialog([this, textList](vorn::plugin::TTemplateFileRequest& request) {
            requests_.push_back(request);
            if (chosen_.empty()) return false;
            const std::string name = chosen_.front();
            chosen_.pop_front();
            if (name.empty()) return false;
            request.FileName = AnsiString::FromUtf8(name);
            request.TextList = textList;
            return true;
        });
    }
    // The folder (made when missing) in the games folder, with a slash.
    static std::string Folder(const AnsiString& gamesFolder, const char* name) {
        const std::string folder = gamesFolder.ToUtf8() + name + "/";
        QDir().mkpath(QString::fromStdString(folder));
        return folder;
    }
    static void WriteText(const std::string& path, const char* text) {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    std::vector<vorn::plugin::TTemplateFileRequest> requests_;

private:
    std::deque<std::string> chosen_;
};

}  // namespace vorntest
