// The two ways a child joins its job: at its creation, and (where the
// creation attribute is refused) created suspended, assigned and resumed.
// Either way it is in the job when it runs, the job ends it when closed
// unreleased, and a released job leaves it running.
#include <gtest/gtest.h>

#include <string>

#include "child_job.h"
#include "harness.h"

using namespace zyltest;

namespace {

class ChildJob : public ::testing::TestWithParam<JoinMoment> {
protected:
    // The recorder, waiting long enough that only the job can end it.
    HANDLE start(HANDLE *job)
    {
        std::string line = quoteArgument(builtProgram("zylrecorder"));
        SetEnvironmentVariableA("ZYL_STANDIN_SLEEP_MS", "120000");
        SetEnvironmentVariableA("ZYL_STANDIN_LOG", "NUL");
        ChildStart request = {};
        request.commandLine = &line[0];
        PROCESS_INFORMATION child = {};
        bool started =
            startTiedChildJoining(GetParam(), &request, &child, job) == START_RUNNING;
        SetEnvironmentVariableA("ZYL_STANDIN_SLEEP_MS", NULL);
        SetEnvironmentVariableA("ZYL_STANDIN_LOG", NULL);
        if (!started)
            return NULL;
        CloseHandle(child.hThread);
        return child.hProcess;
    }
};

TEST_P(ChildJob, AJobClosedUnreleasedEndsTheChild)
{
    HANDLE job = NULL;
    HANDLE child = start(&job);
    ASSERT_NE(child, nullptr);
    ASSERT_NE(job, nullptr);
    BOOL inJob = FALSE;
    EXPECT_TRUE(IsProcessInJob(child, job, &inJob));
    EXPECT_TRUE(inJob);
    CloseHandle(job);
    EXPECT_EQ(WaitForSingleObject(child, 10000), WAIT_OBJECT_0);
    CloseHandle(child);
}

TEST_P(ChildJob, AReleasedJobLeavesTheChildRunning)
{
    HANDLE job = NULL;
    HANDLE child = start(&job);
    ASSERT_NE(child, nullptr);
    releaseJob(job);
    EXPECT_EQ(WaitForSingleObject(child, 500), (DWORD)WAIT_TIMEOUT);
    TerminateProcess(child, 1);
    CloseHandle(child);
}

TEST_P(ChildJob, AProgramThatCannotBeCreatedLeavesNoJob)
{
    std::string line = "\"no such program here.exe\"";
    ChildStart request = {};
    request.commandLine = &line[0];
    PROCESS_INFORMATION child = {};
    HANDLE job = (HANDLE)1;
    EXPECT_EQ(startTiedChildJoining(GetParam(), &request, &child, &job), START_NOT_CREATED);
    EXPECT_EQ(job, nullptr);
}

// An output that cannot be emptied (here a handle without write access):
// the child is created, ended before it runs anything, and the file keeps
// what it held.
TEST_P(ChildJob, AnOutputThatCannotBeEmptiedEndsTheChildBeforeItRuns)
{
    Tree tree = makeTree("not emptied");
    const std::string file = tree.root + "\\out.txt";
    const std::string log = tree.root + "\\ran.json";
    writeFile(file, "kept");
    HANDLE readOnly = CreateFileW(widen(file).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, NULL);
    ASSERT_NE(readOnly, INVALID_HANDLE_VALUE);
    std::string line = quoteArgument(builtProgram("zylrecorder"));
    SetEnvironmentVariableW(L"ZYL_STANDIN_LOG", widen(log).c_str());
    ChildStart request = {};
    request.commandLine = &line[0];
    request.emptyFirst = readOnly;
    PROCESS_INFORMATION child = {};
    HANDLE job = (HANDLE)1;
    StartOutcome outcome = startTiedChildJoining(GetParam(), &request, &child, &job);
    SetEnvironmentVariableW(L"ZYL_STANDIN_LOG", NULL);
    CloseHandle(readOnly);
    EXPECT_EQ(outcome, START_NOT_EMPTIED);
    EXPECT_EQ(job, nullptr);
    EXPECT_EQ(GetFileAttributesW(widen(log).c_str()), INVALID_FILE_ATTRIBUTES)
        << "the recorder ran";
    EXPECT_EQ(readFile(file), "kept");
}

// A standard handle of ours that is not inheritable still reaches the child
// (as a copy of its own), and ours stays non-inheritable.
TEST_P(ChildJob, AHandleThatIsNotInheritableIsHandedOverAsACopy)
{
    HANDLE readEnd = NULL, writeEnd = NULL;
    ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, NULL, 0));
    std::string line = quoteArgument(builtProgram("zylrecorder"));
    SetEnvironmentVariableA("ZYL_STANDIN_LOG", "NUL");
    SetEnvironmentVariableA("ZYL_STANDIN_STDOUT", "through the copy");
    ChildStart request = {};
    request.commandLine = &line[0];
    request.output = writeEnd;
    request.error = writeEnd;
    PROCESS_INFORMATION child = {};
    HANDLE job = NULL;
    StartOutcome outcome = startTiedChildJoining(GetParam(), &request, &child, &job);
    SetEnvironmentVariableA("ZYL_STANDIN_LOG", NULL);
    SetEnvironmentVariableA("ZYL_STANDIN_STDOUT", NULL);
    ASSERT_EQ(outcome, START_RUNNING);
    DWORD flags = 0;
    EXPECT_TRUE(GetHandleInformation(writeEnd, &flags));
    EXPECT_EQ(flags & HANDLE_FLAG_INHERIT, 0u);
    CloseHandle(writeEnd);
    std::string text;
    char buffer[256];
    DWORD got = 0;
    // Ends when the child, the only other writer, has ended.
    while (ReadFile(readEnd, buffer, sizeof buffer, &got, NULL) && got > 0)
        text.append(buffer, got);
    EXPECT_EQ(text, "through the copy");
    WaitForSingleObject(child.hProcess, INFINITE);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    releaseJob(job);
    CloseHandle(readEnd);
}

std::string momentName(const ::testing::TestParamInfo<JoinMoment> &moment)
{
    return moment.param == JOIN_AT_CREATION ? "AtCreation" : "AfterCreation";
}

INSTANTIATE_TEST_SUITE_P(Moments, ChildJob,
                         ::testing::Values(JOIN_AT_CREATION, JOIN_AFTER_CREATION), momentName);

} // namespace
