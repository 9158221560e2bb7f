// The label rules that need no database: the label entry a service takes, the order-send request
// and the reading of its reply, and a file printed by a print command that runs without a shell.

#include "platform/ShellPrint.h"
#include "terminal/TerminalLabels.h"
#include "tests/support/QtAppEnvironment.h"
#include "tests/support/QtPrint.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// AddGlobalTestEnvironment takes ownership of the environment; the pointer is kept only so that
// the registration runs during static initialization, before any test in this file.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new QtAppEnvironment(true));

using namespace TerminalLabels;

// The settings hold comma-separated service:form:printer entries. The cases show that the first
// entry for a service wins: 04 picks LR5370, not the later LR5371. The form class is "Tf" put
// before the form code. The printer keeps everything after the second colon, colons included. "4"
// and "05" both reach the 04 entry, and the blank entry is passed over.
TEST(LabelRules, TheFirstEntryOfTheServiceWinsAnd05ReadsThe04Entry) {
    const QString settings =
        QStringLiteral("06:LR5375:K Printer, ,04:LR5370:Zebra EMS-1:203dpi,04:LR5371:Laser");
    struct Case {
        const char* service;
        bool matched;
        const char* formClass;
        const char* printer;
    };
    const std::vector<Case> cases = {
        {"04", true, "TfLR5370", "Zebra EMS-1:203dpi"}, // printer names come back whole
        {"05", true, "TfLR5370", "Zebra EMS-1:203dpi"},
        {"4", true, "TfLR5370", "Zebra EMS-1:203dpi"},
        {"06", true, "TfLR5375", "K Printer"},
        {"01", false, "TfOLD", "old printer"}, // no match keeps the last one
        {"", false, "TfOLD", "old printer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.service);
        // The choice starts filled with TfOLD and "old printer", so an unmatched service proves
        // that MatchLabelEntry returns false and leaves both fields as they were.
        LabelChoice choice{QStringLiteral("TfOLD"), QStringLiteral("old printer")};
        EXPECT_EQ(MatchLabelEntry(settings, QLatin1String(c.service), choice), c.matched);
        EXPECT_EQ(choice.formClass, QLatin1String(c.formClass));
        EXPECT_EQ(choice.printer, QLatin1String(c.printer));
    }
}

// A trailing slash on the base is not doubled (case 2 gives "kse.example/api"). Blanks become '+',
// while &, =, #, + and % become percent escapes. Non-ASCII text is percent-encoded as its UTF-8
// bytes.
TEST(LabelRules, TheOrderSendRequestKeepsPlusForBlanksAndEncodesTheRest) {
    struct Case {
        const char* base;
        QString number;
        const char* encoded;
    };
    const std::vector<Case> cases = {
        {"http://kse.example", QStringLiteral("SG1234"),
         "http://kse.example/api/kse/kseordersend.asp?duncde=SG1234"},
        {"https://kse.example/", QStringLiteral("SG 12 34"),
         "https://kse.example/api/kse/kseordersend.asp?duncde=SG+12+34"},
        {"http://kse.example", QStringLiteral("A&b=c#d+e%f"),
         "http://kse.example/api/kse/kseordersend.asp?duncde=A%26b%3Dc%23d%2Be%25f"},
        {"http://kse.example", QStringLiteral("한1"),
         "http://kse.example/api/kse/kseordersend.asp?duncde=%ED%95%9C1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number.toStdString());
        // toEncoded compares the exact bytes that would be sent, so '+' versus "%20" and the case
        // of escapes both count.
        EXPECT_EQ(OrderSendRequest(QLatin1String(c.base), c.number).toEncoded(),
                  QByteArray(c.encoded));
    }
}

// A reply is split on commas and its pieces are trimmed. A first piece of TRUE in any case
// accepts, with the second piece as the local number and the third as the PDF address. On FALSE,
// the message is the third piece followed by a fixed suffix. An empty or all-blank reply yields
// kApiRefused with empty fields.
TEST(LabelRules, RepliesAreReadByTheirNonBlankPieces) {
    struct Case {
        const char* reply;
        bool accepted;
        QString message;
        const char* localNumber;
        const char* pdfUrl;
    };
    const std::vector<Case> cases = {
        {"TRUE,SGW1,http://x/a.pdf", true, {}, "SGW1", "http://x/a.pdf"},
        {" true , SGW2 , http://x/b.pdf \r\n", true, {}, "SGW2", "http://x/b.pdf"},
        {"FALSE,E1,주소 없음", false,
         QStringLiteral("주소 없음: api 결과실패 응답입니다. 전산 담당자에게 문의 주세요. "), "",
         ""},
        {"", false, kApiRefused, "", ""},
        {" , ,", false, kApiRefused, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        const OrderSendAnswer a = ReadOrderSendAnswer(QByteArray(c.reply));
        EXPECT_EQ(a.accepted, c.accepted);
        EXPECT_EQ(a.message, c.message);
        EXPECT_EQ(a.localNumber, QLatin1String(c.localNumber));
        EXPECT_EQ(a.pdfUrl, QLatin1String(c.pdfUrl));
    }
    // A blank field moves the address forward: too few pieces is a failed label step.
    for (const char* shortReply : {"TRUE,,http://x/a.pdf", "TRUE", "FALSE,E1"})
        EXPECT_THROW(ReadOrderSendAnswer(QByteArray(shortReply)), std::out_of_range) << shortReply;
}

// Only an http or https address may be fetched. Each address here (file, ftp, empty, unparsable)
// must give a non-empty error text, and the target path must not appear afterwards.
TEST(LabelRules, OnlyHttpAddressesAreFetched) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("temp/downloaded_file.pdf"));
    for (const char* address : {"file:///etc/hostname", "ftp://x/a.pdf", "", "not a url"}) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(DownloadLabelPdf(QLatin1String(address), path, 1000).isEmpty());
    }
    EXPECT_FALSE(QFile::exists(path));
}

// The lookup accepts the type with or without a leading dot and in any case, and it trims the
// verb. ShellPrintCommand reads the "print" verb, while an empty verb reaches the separate default
// registration. A blank or unknown type gives an empty command.
TEST(ShellPrint, CommandsAreFoundByTypeAndTheFileIsOneArgument) {
    ShellPrint::RegisterVerbCommand(QStringLiteral(".pdf"), QStringLiteral("VelRulesPdf"),
                                    QStringLiteral("print"), QStringLiteral("cp %1 /x"));
    ShellPrint::RegisterVerbCommand(QStringLiteral("pdf"), QStringLiteral("VelRulesPdf"), QString(),
                                    QStringLiteral("viewer \"%1\""));
    EXPECT_EQ(ShellPrint::ShellPrintCommand(QStringLiteral("pdf")), QStringLiteral("cp %1 /x"));
    EXPECT_EQ(ShellPrint::ShellVerbCommand(QStringLiteral(".PDF"), QStringLiteral(" print ")),
              QStringLiteral("cp %1 /x"));
    EXPECT_EQ(ShellPrint::ShellVerbCommand(QStringLiteral("pdf"), QString()),
              QStringLiteral("viewer \"%1\""));
    EXPECT_EQ(ShellPrint::ShellPrintCommand(QStringLiteral(" ")), QString());
    EXPECT_EQ(ShellPrint::ShellPrintCommand(QStringLiteral("xyz")), QString());

    struct Case {
        const char* command;
        const char* path;
        const char* line;
    };
    // WithFile puts the path where %1 is. An unquoted %1 gets quotes when the path has a blank.
    // Quotes written around %1 are dropped when the path needs none. Text after %1 is kept
    // exactly, and a command without %1 yields an empty line.
    const std::vector<Case> cases = {
        {"cp %1 /out", "/tmp/a b/label.pdf", "cp \"/tmp/a b/label.pdf\" /out"},
        {"\"/opt/My Viewer/print\" /p \"%1\"", "/tmp/x.pdf",
         "\"/opt/My Viewer/print\" /p /tmp/x.pdf"},
        {"print %1;rm -rf /", "/tmp/x.pdf", "print /tmp/x.pdf;rm -rf /"},
        {"lpr", "/tmp/x.pdf", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(ShellPrint::WithFile(QLatin1String(c.command), QLatin1String(c.path)),
                  QLatin1String(c.line));
    }
}

// The source name holds blanks, quotes and a semicolon, so the copy only succeeds if the whole
// name reaches cp as one argument.
TEST(ShellPrint, TheFilePrintsWithItsCommandAndBlanksOrQuotesInItsNameStayInIt) {
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("a b \"label\"; x.pdf"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // "%PDF-1.4 label" is 8 + 1 + 5 = 14 bytes, the size the copy is awaited at below.
    file.write("%PDF-1.4 label");
    file.close();
    const QString copy = dir.filePath(QStringLiteral("printed.pdf"));
    ShellPrint::RegisterVerbCommand(QStringLiteral("pdf"), QStringLiteral("VelRulesPdf"),
                                    QStringLiteral("print"),
                                    QStringLiteral("cp %1 \"") + copy + QLatin1Char('"'));
    // An empty return means success. The copy may finish after PrintUsingShell returns, so the
    // size is polled for up to 10 s.
    EXPECT_EQ(ShellPrint::PrintUsingShell(source), QString());
    QTRY_VERIFY_WITH_TIMEOUT(QFile(copy).size() == 14, 10000);

    // RunAndWait returns the process exit code: "false" exits with 1, and a program that cannot
    // start gives -1.
    EXPECT_EQ(ShellPrint::RunAndWait(QStringLiteral("false"), true, 10000), 1);
    EXPECT_EQ(ShellPrint::RunAndWait(QStringLiteral("/nonexistent/printer-tool %1"), true, 1000),
              -1);
    EXPECT_FALSE(
        ShellPrint::PrintUsingShell(dir.filePath(QStringLiteral("missing.pdf"))).isEmpty());
    // Registering again replaces the pdf print command. "lpr" has no %1, so WithFile gives an
    // empty line and printing reports an error.
    ShellPrint::RegisterVerbCommand(QStringLiteral("pdf"), QStringLiteral("VelRulesPdf"),
                                    QStringLiteral("print"), QStringLiteral("lpr"));
    EXPECT_FALSE(ShellPrint::PrintUsingShell(source).isEmpty());
}

} // namespace
