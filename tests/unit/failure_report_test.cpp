// The failure table as the programs write it: a message with a detail is
// its row's fixed part, the detail and one line feed; a composed line is
// written as composed; each returns its row's status.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "environment_value.h"
#include "failure_report.h"

namespace {

struct WrittenCase {
    const char *name;
    Failure reason;
    const char *detail; // null: reportFailure; else reportFailureDetail
    std::string err;
    int status;
};

TEST(FailureReport, WritesTheRowAndReturnsItsStatus)
{
    const WrittenCase cases[] = {
        {"fixed message", FAILURE_LINE_TOO_LONG, nullptr, "command line too long\n", 27},
        {"fixed, shared status", FAILURE_OUTPUT_IS_INPUT, nullptr,
         "output file is the input file\n", 2},
        {"program not started", FAILURE_NOT_STARTED, "C:\\t\\x.exe", "unable to run C:\\t\\x.exe\n",
         9009},
        {"not started, said by nothing", FAILURE_NOT_STARTED_QUIET, nullptr, "", 9009},
        {"batch child not started", FAILURE_BATCH_NOT_STARTED, nullptr,
         "unable to run Zylterm.exe\n", 3},
        {"empty detail", FAILURE_NOT_STARTED, "", "unable to run \n", 9009},
        {"version mismatch", FAILURE_VERSION_MISMATCH, nullptr,
         "Error: ZYL.DLL version does not match\n", 1},
    };
    for (const WrittenCase &c : cases) {
        testing::internal::CaptureStderr();
        int status = c.detail ? reportFailureDetail(c.reason, c.detail) : reportFailure(c.reason);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err) << c.name;
        EXPECT_EQ(status, c.status) << c.name;
    }
}

TEST(FailureReport, WritesAComposedLineAsComposed)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(reportFailureLine(FAILURE_NOT_RUN, "command not run: why\n", 0), 1);
    EXPECT_EQ(reportFailureLine(FAILURE_SITE_FILE_INVALID, "\n   report", 1), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "command not run: why\n\n   report\n");
}

// The composers build on their rows: the message a value too long gets
// names the limit the check applies.
TEST(FailureReport, TheComposedMessagesUseTheirRows)
{
    char message[256];
    size_t length = formatValueTooLongMessage(message, sizeof message, "NAME=v", 4);
    EXPECT_EQ(length, strlen(message));
    EXPECT_EQ(std::string(message), "Variable 'NAME' not set: its value has " +
                                        std::to_string(ENVIRONMENT_VALUE_MAX + 1) +
                                        " characters or more");
}

} // namespace
