/*
 * Builds members and whole syndicates for the report tests from spec structs, and turns rich-edit
 * contents into strings. MakeSyndicate writes a syndicate file image into a memory stream field by
 * field and reads it back through the TSyndicate stream constructor. Gambles marked played are not
 * written into the stream; they are inserted afterwards with the clock fixed at their creation
 * time. Walk passes every text fragment and paragraph break with its font marks to a sink; Styled
 * and Plain are two such sinks.
 */
#include "tests/support/ReportTestSupport.h"

#include <QFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include "model/Storable.h"
#include "tests/support/ModelTestSupport.h"
#include "platform/RichEdit.h"
#include "platform/StringList.h"
#include "platform/Streams.h"

namespace vorntest {

vorn::TMember MakeMember(const MemberSpec& spec) {
    vorn::TMember member(spec.number, TDateTime(spec.joined), spec.name, spec.surname, spec.credit, spec.phone,
                         spec.mobile, spec.email, "", "", "", "", "");
    // The play count is raised once per play, so plays = 0 leaves it at its initial value.
    for (int i = 0; i < spec.plays; ++i) member.IncPlayCount();
    if (spec.status == Status::Suspended) member.SetSuspended(true);
    if (spec.status == Status::Leaving) member.SetLeaving(true);
    return member;
}

namespace {

// The field order must match what the syndicate reader expects for a stored gamble. A shift here
// misreads every later field.
void WriteGamble(TMemoryStream& s, const GambleSpec& g) {
    s.WriteUInt8(vorn::RecordVersion);
    s.WriteString(g.plugin);
    s.WriteString(g.name);
    s.WriteUInt32(static_cast<uint32_t>(g.players.size()));
    for (int32_t p : g.players) s.WriteInt32(p);
    s.WriteCurrency(g.stake);
    s.WriteCurrency(g.fromCashSum);
    s.WriteDateTime(TDateTime(g.created));
    s.WriteDateTime(TDateTime(g.purchaseTime));
    s.WriteDateTime(TDateTime(g.purchaseConfirmed));
    s.WriteUInt8(g.status);
    s.WriteUInt8(g.caps);
    s.WriteInt32(0);  // no plug-in data
}

}  // namespace

std::unique_ptr<vorn::TSyndicate> MakeSyndicate(const SyndicateSpec& spec) {
    TMemoryStream s;
    s.WriteString(vorn::SyndicateFileId);
    s.WriteUInt8(vorn::RecordVersion);
    // Fields follow the syndicate reader's order exactly, so inserting or dropping a write here
    // shifts everything after it.
    s.WriteZeros(20);
    s.WriteDateTime(TDateTime(45000.5));
    TStringList history;
    for (const AnsiString& line : spec.history) history.Add(line);
    s.WriteString(history.Text());
    s.WriteString(spec.name);
    s.WriteString(spec.managerFirstName);
    s.WriteString(spec.managerSurname);
    s.WriteString(spec.agreement);
    s.WriteCurrency(spec.cashSum);
    int32_t next = 1;
    // The next member number is one above the highest spec number and at least 1: members 100 and
    // 105 give 106, and no members give 1.
    for (const MemberSpec& m : spec.members) next = std::max(next, m.number + 1);
    s.WriteInt32(next);
    s.WriteDateTime(TDateTime(45000.5));
    s.WriteUInt8(2);  // member order: by number
    s.WriteUInt8(1);
    s.WriteBool(true);
    s.WriteBool(true);
    s.WriteUInt32(static_cast<uint32_t>(spec.members.size()));
    for (const MemberSpec& m : spec.members) MakeMember(m).Write(&s);
    std::vector<const GambleSpec*> played;
    // Unplayed gambles are counted and written in spec order; played ones are set aside for
    // InsertGamble.
    uint32_t stored = 0;
    for (const GambleSpec& g : spec.gambles) {
        if (g.played)
            played.push_back(&g);
        else
            ++stored;
    }
    s.WriteUInt32(stored);
    for (const GambleSpec& g : spec.gambles)
        if (!g.played) WriteGamble(s, g);
    s.SetPosition(0);
    auto syndicate = std::make_unique<vorn::TSyndicate>(&s);
    for (const GambleSpec* g : played) {
        // The gamble takes the fixed clock as its creation time. The clock is then set back to
        // ReportNow() for whatever runs next.
        vclock::SetFixedNow(TDateTime(g->created));
        syndicate->InsertGamble(vorn::TGamble(g->plugin, g->name, g->players, g->stake, g->fromCashSum,
                                              new vorn::GAMBLEDATA{}, g->status, g->caps));
        vclock::SetFixedNow(ReportNow());
    }
    return syndicate;
}

void InstallTestPlugin(TProgramFolder& folder) { folder.Install("Test", "Test.dll"); }

namespace {

std::string Marks(const QTextCharFormat& format, const QFont& base) {
    // resolve fills unset properties from the document's default font, so the marks show the
    // effective size: 10 point bold gives "{10B}".
    const QFont font = format.font().resolve(base);
    std::string marks = "{" + std::to_string(font.pointSize());
    if (font.bold()) marks += "B";
    if (font.underline()) marks += "U";
    return marks + "}";
}

template <class Sink>
void Walk(const TRichEdit& edit, Sink sink) {
    const QTextDocument* doc = edit.Document();
    const QFont base = doc->defaultFont();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            sink(Marks(fragment.charFormat(), base), AnsiString::FromQString(fragment.text()).str());
        }
        // A paragraph break's format is kept as the next block's.
        if (block.next().isValid()) sink(Marks(block.next().charFormat(), base), std::string("\r\n"));
    }
}

}  // namespace

std::string Styled(const TRichEdit& edit) {
    std::string out, current;
    Walk(edit, [&](const std::string& marks, const std::string& text) {
        // Marks are written only when they change, so two fragments at 10 point followed by a bold
        // one give "{10}ab{10B}c".
        if (marks != current) {
            out += marks;
            current = marks;
        }
        out += text;
    });
    return out;
}

std::string Plain(const TRichEdit& edit) {
    std::string out;
    Walk(edit, [&](const std::string&, const std::string& text) { out += text; });
    return out;
}


}  // namespace vorntest
