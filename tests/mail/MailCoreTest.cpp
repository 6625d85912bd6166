// The transport-free mail core: which addresses are accepted, how names,
// subjects and bodies are put into a message, and what the desktop's mail
// client is handed.
#include <gtest/gtest.h>

#include <QTimeZone>
#include <string>
#include <vector>

#include "mail/MailCore.h"
#include "tests/support/MimeDecode.h"

using namespace vmail;

// Each accepted form must pass IsSafeAddress and each refused one must fail, so a change to the
// check that lets any of them through breaks this test.
TEST(MailAddressTest, AcceptsPlainAddressesAndRefusesInjection) {
    const char* accepted[] = {
        "ann@example.org", "a.b+c@sub-domain.example.co.uk", "o'neil@example.ie", "x@localhost",
        "first_last=1@example.org", "A.B@EXAMPLE.ORG",
    };
    for (const char* a : accepted) EXPECT_TRUE(IsSafeAddress(a)) << a;

    // 65 characters, one more than the 64 the mail standards allow for the part before the at
    // sign.
    const std::string longLocal(65, 'a');
    const std::string refused[] = {
        "", "ann", "@example.org", "ann@", "a@@example.org", "a@b@example.org",
        "ann@example.org\r\nBcc: evil@example.net",  // header injection
        "ann@example.org\n", "ann@example.org\r", "ann @example.org", " ann@example.org",
        "<ann@example.org>", "Ann <ann@example.org>", "\"ann\"@example.org",
        "ann@example.org,bob@example.org", "ann@example.org;bob@example.org",
        "ann@example.org?bcc=evil@example.net",  // mailto: query injection
        "ann@example.org&attach=/etc/passwd", "a%0ABcc:x@example.org", "ann#x@example.org",
        "ann@example.org#x", "-oQ/tmp/x@example.org",  // read as an option by the hand-over
        ".ann@example.org", "ann.@example.org", "a..b@example.org", "ann@-example.org", "ann@example-.org",
        "ann@example..org", "ann@.example.org", "ann@example.org.", "ann@exa_mple.org", "ann@[127.0.0.1]",
        "jos\xC3\xA9@example.org", "jos\xE9@example.org", "a:b@example.org", "a\\b@example.org",
        "a(b)@example.org", longLocal + "@example.org", std::string("ann\0x@example.org", 17),
    };
    for (const std::string& a : refused) EXPECT_FALSE(IsSafeAddress(a)) << a;
}

// An empty name gives the bare address; names with a comma or a dot are quoted; quotes and
// backslashes inside are escaped; CR and LF each become a blank; non-ASCII names and names that
// already look like an encoded word are base64-encoded, so a reader shows them exactly as typed.
TEST(MailAddressTest, MailboxesQuoteOrEncodeTheirNames) {
    struct Case {
        std::string name, expected;
    } cases[] = {
        {"", "ann@example.org"},
        {"Ann Smith", "Ann Smith <ann@example.org>"},
        {"Bob O'Neil", "Bob O'Neil <ann@example.org>"},
        {"Ann Smith plus 2 others.", "\"Ann Smith plus 2 others.\" <ann@example.org>"},
        {"Smith, Ann", "\"Smith, Ann\" <ann@example.org>"},
        {"Say \"hi\" \\ now", "\"Say \\\"hi\\\" \\\\ now\" <ann@example.org>"},
        {"Ann\r\nBcc: evil@example.net", "\"Ann  Bcc: evil@example.net\" <ann@example.org>"},
        {"Zo\xC3\xAB", "=?UTF-8?B?Wm/Dqw==?= <ann@example.org>"},
        {"=?UTF-8?B?SGk=?=", "=?UTF-8?B?PT9VVEYtOD9CP1NHaz0/PQ==?= <ann@example.org>"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatMailbox(c.name, "ann@example.org"), c.expected) << c.name;
}

// Thirty numbered words plus "end" make a subject long enough that EncodeUnstructured must fold
// it.
TEST(MailHeaderTest, SubjectsFoldOrEncodeAndNeverBreakTheHeader) {
    std::string ascii;
    for (int i = 0; i < 30; ++i) ascii += "word" + std::to_string(i) + " ";
    ascii += "end";
    std::string folded = EncodeUnstructured(ascii, 7);
    size_t start = 0, longest = 0;
    std::string unfolded;
    // The folded text is split at each newline: every continuation line must start with a blank,
    // and joining the lines without their newlines must give back the input, so folding only
    // inserts newlines before existing blanks.
    while (start <= folded.size()) {
        size_t end = folded.find('\n', start);
        std::string line = folded.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Nine is added to the first line only, so the limit of 78 still holds with a prefix of
        // that length in front of it.
        longest = std::max(longest, line.size() + (start == 0 ? 9 : 0));
        if (start > 0) {
            EXPECT_EQ(line[0], ' ');
        }
        unfolded += line;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    EXPECT_LE(longest, 78u);
    EXPECT_EQ(unfolded, ascii);

    std::string pounds;
    // Sixty copies of a three-byte piece, 180 bytes, which cannot be folded as plain text and must
    // be split into several encoded words.
    for (int i = 0; i < 60; ++i) pounds += "\xC2\xA3x";  // 180 bytes, non-ASCII
    std::string encoded = EncodeUnstructured(pounds, 7);
    EXPECT_EQ(vorntest::DecodeEncodedWords(encoded), pounds);
    for (size_t s = 0, e; s < encoded.size(); s = e + 1) {
        e = encoded.find('\n', s);
        if (e == std::string::npos) e = encoded.size();
        // Each line after splitting holds at most one leading blank and one encoded word, and an
        // encoded word is at most 75 characters.
        EXPECT_LE(e - s, 76u);  // one blank and an encoded word of at most 75
    }

    // A CR LF inside the subject becomes two blanks, never a line break, so no second header can
    // be started.
    EXPECT_EQ(EncodeUnstructured("Hello\r\nBcc: evil@example.net", 7), "Hello  Bcc: evil@example.net");
    // The input is split into two literals so that the b is not read as part of the hex escape;
    // the tab and blanks at the ends and the newline are trimmed, and the control byte becomes a
    // blank.
    EXPECT_EQ(CleanHeaderText("\t a\x01" "b \n"), "a b");
}

// Each case pins one rule: '=' is escaped, a blank or tab at the end of a line is escaped, bytes
// above 127 are escaped, blanks inside a line stay, and empty input stays empty.
TEST(MailBodyTest, QuotedPrintableKeepsLinesShortAndRoundTrips) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"a=b", "a=3Db"},
        {"trailing \nnext", "trailing=20\nnext"},
        {"tab\t", "tab=09"},
        {"\xC2\xA3" "5", "=C2=A35"},
        {"in the middle stays", "in the middle stays"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(QuotedPrintable(c.in), c.out) << c.in;

    // The long line forces soft line breaks, and the run of '=' signs, each three characters once
    // escaped, checks that no break falls inside an escape.
    std::string longLine(100, 'x');
    longLine += "\xC2\xA3";
    longLine += std::string(80, '=');
    longLine += "\nshort\n";
    std::string encoded = QuotedPrintable(longLine);
    for (size_t s = 0, e; s < encoded.size(); s = e + 1) {
        e = encoded.find('\n', s);
        if (e == std::string::npos) e = encoded.size();
        EXPECT_LE(e - s, 76u);
    }
    EXPECT_EQ(vorntest::DecodeQuotedPrintable(encoded), longLine);
    // CR LF, a lone CR and a lone LF all become one LF, so the final CR gives a last empty line.
    EXPECT_EQ(NormaliseLineBreaks("a\r\nb\rc\nd\r\n\r"), "a\nb\nc\nd\n\n");
}

// The third recipient's name carries a CR LF; the Cc header below shows it reduced to two blanks
// inside the quotes.
TEST(MailMessageTest, ComposedMessageHasTheHeadersAndBody) {
    Mail mail;
    mail.subject = "Report \xC2\xA3";
    mail.body = "Dear all,\n\tThe pot is \xC2\xA3" "12.";
    mail.recipients = {{Kind::To, "Ann Smith plus 2 others.", "ann@example.org"},
                       {Kind::Cc, "Bob", "bob@example.net"},
                       {Kind::Cc, "Eve\r\nBcc: evil@example.net", "eve@example.com"}};
    std::string text = ComposeMessage(mail, "manager@example.org", "Tue, 05 Mar 2024 18:04:09 +0100", "abc");
    vorntest::ParsedMessage m = vorntest::ParseMessage(text, "\n");
    std::vector<std::string> names;
    for (const auto& h : m.headers) names.push_back(h.first);
    EXPECT_EQ(names, (std::vector<std::string>{"From", "To", "Cc", "Subject", "Date", "Message-ID", "MIME-Version",
                                               "Content-Type", "Content-Transfer-Encoding"}));
    EXPECT_EQ(m.Header("From"), "manager@example.org");
    EXPECT_EQ(m.Header("To"), "\"Ann Smith plus 2 others.\" <ann@example.org>");
    EXPECT_EQ(m.Header("Cc"), "Bob <bob@example.net>, \"Eve  Bcc: evil@example.net\" <eve@example.com>");
    EXPECT_EQ(vorntest::DecodeEncodedWords(m.Header("Subject")), "Report \xC2\xA3");
    EXPECT_EQ(m.Header("Date"), "Tue, 05 Mar 2024 18:04:09 +0100");
    // The Message-ID is the given id followed by the domain of the sender's address.
    EXPECT_EQ(m.Header("Message-ID"), "<abc@example.org>");
    EXPECT_EQ(m.Header("Content-Type"), "text/plain; charset=UTF-8");
    EXPECT_EQ(m.Header("Content-Transfer-Encoding"), "quoted-printable");
    // The encoded body decodes to the body with one newline added at its end.
    EXPECT_EQ(vorntest::DecodeQuotedPrintable(m.body), mail.body + "\n");
    // Lines of the composed message end in LF alone; no CR appears anywhere.
    EXPECT_EQ(text.find('\r'), std::string::npos);

    // Only copies: no To header at all.
    mail.recipients.erase(mail.recipients.begin());
    // Once only Cc recipients are left, ComposeMessage writes no To header at all.
    EXPECT_EQ(vorntest::ParseMessage(ComposeMessage(mail, "m@example.org", "d", "i"), "\n").Count("To"), 0);
}

TEST(MailMessageTest, DatesAreEnglishWithTheOffset) {
    EXPECT_EQ(Rfc5322Date(QDateTime(QDate(2024, 3, 5), QTime(18, 4, 9), QTimeZone(3600))),
              "Tue, 05 Mar 2024 18:04:09 +0100");
    // A negative offset of three and a half hours is written as -0330: sign, two hour digits, two
    // minute digits.
    EXPECT_EQ(Rfc5322Date(QDateTime(QDate(2023, 12, 31), QTime(0, 0, 0), QTimeZone(-(3 * 3600 + 1800)))),
              "Sun, 31 Dec 2023 00:00:00 -0330");
}

TEST(MailMessageTest, MailClientArgumentsPutCopiesFirstAndTheMainAddressLast) {
    Mail mail;
    mail.subject = "Gamble report \xC2\xA3";
    mail.body = "Line\n--cc evil@example.net";
    mail.recipients = {{Kind::To, "Ann", "ann@example.org"},
                       {Kind::Cc, "Bob", "bob@example.net"},
                       {Kind::Cc, "", "cy@example.com"}};
    // Each copy gets its own --cc pair, and the body goes as one argument after --body, so the
    // "--cc" inside it stays text and is not read as an option.
    EXPECT_EQ(MailClientArguments(mail),
              (QStringList{"--utf8", "--cc", "bob@example.net", "--cc", "cy@example.com", "--subject",
                           QString::fromUtf8("Gamble report \xC2\xA3"), "--body", "Line\n--cc evil@example.net",
                           "ann@example.org"}));
    mail.recipients.push_back({Kind::To, "Di", "di@example.org"});
    // Several main addresses end up in the last argument, joined by a comma with no blank.
    EXPECT_EQ(MailClientArguments(mail).last(), "ann@example.org,di@example.org");
}

TEST(MailMessageTest, MessageRecordsAreCheckedAndConverted) {
    // The literals are split so that the 5 is not read as part of the hex escape.
    char subject[] = "Pot \xA3" "5\r\nBcc: x@example.org";
    char body[] = "a\r\nb\rc";
    char n1[] = "Zo\xEB", a1[] = " zoe@example.org ", n2[] = "Bob", a2[] = "bob@example.net?cc=evil@example.com";
    TMapiRecipient recips[2] = {{0, MAPI_TO, n1, a1, 0, nullptr}, {0, MAPI_CC, n2, a2, 0, nullptr}};
    TMapiMessage message{};
    message.Subject = subject;
    message.NoteText = body;
    message.Recips = recips;
    // Only the first recipient is read, so the unsafe second address has no effect yet.
    message.RecipCount = 1;
    Mail mail;
    std::string refused;
    ASSERT_EQ(MailFromMessage(&message, mail, &refused), MAPI_OK);
    // The single high byte comes back as a two-byte UTF-8 sequence, and the CR LF becomes two
    // blanks.
    EXPECT_EQ(mail.subject, "Pot \xC2\xA3" "5  Bcc: x@example.org");
    EXPECT_EQ(mail.body, "a\nb\nc");
    ASSERT_EQ(mail.recipients.size(), 1u);
    EXPECT_EQ(mail.recipients[0].name, "Zo\xC3\xAB");
    // The blanks around the address are trimmed.
    EXPECT_EQ(mail.recipients[0].address, "zoe@example.org");

    message.RecipCount = 2;
    // The second address carries a query, so it is refused and handed back through refused exactly
    // as given.
    EXPECT_EQ(MailFromMessage(&message, mail, &refused), MAPI_ERR_BAD_RECIPIENT);
    EXPECT_EQ(refused, a2);
    message.RecipCount = 0;
    EXPECT_EQ(MailFromMessage(&message, mail, &refused), MAPI_ERR_NO_RECIPIENTS);
    // A recipient of the originator class is neither To nor Cc and makes the call fail with a bad
    // argument.
    recips[0].RecipClass = MAPI_ORIG;
    message.RecipCount = 1;
    EXPECT_EQ(MailFromMessage(&message, mail, &refused), MAPI_ERR_BAD_ARGUMENT);
    EXPECT_EQ(MailFromMessage(nullptr, mail, &refused), MAPI_ERR_BAD_ARGUMENT);
    message.Recips = nullptr;
    EXPECT_EQ(MailFromMessage(&message, mail, &refused), MAPI_ERR_BAD_ARGUMENT);
}

TEST(MailAddressBookTest, TypedAddressListsAreParsed) {
    struct Case {
        std::string text;
        bool ok;
        std::vector<std::pair<std::string, std::string>> boxes;
    } cases[] = {
        {"", true, {}},
        {" ; ", true, {}},
        {"ann@example.org", true, {{"ann@example.org", "ann@example.org"}}},
        {"Ann Smith <ann@example.org>; bob@example.net",
         true,
         {{"Ann Smith", "ann@example.org"}, {"bob@example.net", "bob@example.net"}}},
        {"\"Smith, Ann\" <ann@example.org>, Cy <cy@example.com>\nDi <di@example.org>",
         true,
         {{"Smith, Ann", "ann@example.org"}, {"Cy", "cy@example.com"}, {"Di", "di@example.org"}}},
        {"\"Say \\\"hi\\\"\" <ann@example.org>", true, {{"Say \"hi\"", "ann@example.org"}}},
        {"Ann <ann@example.org", false, {}},
        {"Ann <ann@example.org> x", false, {}},
        {"\"Ann <ann@example.org>", false, {}},
        {"Ann <ann@example.org?bcc=evil@example.net>", false, {}},
        {"good@example.org; not an address", false, {}},
        {"Ann <ann@example.org,evil@example.net>", false, {}},
    };
    // Every case starts with empty boxes, so the expected empty list on failure shows that nothing
    // is kept, not even the good address parsed before the bad one.
    for (const Case& c : cases) {
        std::vector<Mailbox> boxes;
        std::string bad;
        EXPECT_EQ(ParseAddressList(c.text, boxes, &bad), c.ok) << c.text;
        std::vector<std::pair<std::string, std::string>> got;
        for (const Mailbox& b : boxes) got.emplace_back(b.name, b.address);
        EXPECT_EQ(got, c.boxes) << c.text;
        if (!c.ok) {
            // A failed parse must report the text it refused.
            EXPECT_FALSE(bad.empty()) << c.text;
        }
    }
}
