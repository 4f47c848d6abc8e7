// Assignments held to the end of the file: the environment afterwards is the
// one that assigning line by line gives, with one assignment per variable.
// Portable: built natively (sanitized) and for Windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "environ_cases.h"
#include "environ_pending.h"
#include "memory_host.h"

namespace {

void presetCaseEnvironment(MemoryHost &memory)
{
    for (const EnvironVariable &v : environCaseVariables)
        memory.environment[v.name] = v.value;
}

MemoryRun readHeld(MemoryHost &memory, const std::string &input)
{
    memory.input = input;
    memory.position = 0;
    memory.atEnd = false;
    EnvironPending pending;
    startEnvironPending(&pending, &memory.host);
    MemoryRun run;
    run.status = readEnvironLines(&pending.host, "zylenviron", &run.report);
    flushEnvironPending(&pending);
    return run;
}

TEST(EnvironPending, EachLineOfTheTableEndsAsLineByLine)
{
    std::string whole;
    for (const EnvironCase &c : environCases) {
        MemoryHost direct, held;
        presetCaseEnvironment(direct);
        presetCaseEnvironment(held);
        if (c.preset)
            direct.environment[c.name] = held.environment[c.name] = c.preset;
        readFromMemory(direct, std::string(c.line) + "\n");
        readHeld(held, std::string(c.line) + "\n");
        EXPECT_EQ(held.environment, direct.environment) << c.line;
        whole += std::string(c.line) + "\n";
    }
    // All of them in one file, later lines seeing earlier ones.
    MemoryHost direct, held;
    presetCaseEnvironment(direct);
    presetCaseEnvironment(held);
    MemoryRun directRun = readFromMemory(direct, whole);
    MemoryRun heldRun = readHeld(held, whole);
    EXPECT_EQ(held.environment, direct.environment);
    EXPECT_EQ(std::string(heldRun.report.text), std::string(directRun.report.text));
}

TEST(EnvironPending, AssignsEachVariableOnceInTheOrderOfFirstAssignment)
{
    MemoryHost held;
    readHeld(held, "A=1\nB=${A}2\nA=3\nC=${A}${B}\nQ=x\nQ=''\nR=${Q-unset}\n");
    EXPECT_EQ(held.assignments, (std::vector<std::string>{"A=3", "B=12", "C=312", "Q=", "R=unset"}));
    EXPECT_EQ(held.environment.count("Q"), 0u);
    EXPECT_EQ(held.environment["R"], "unset");
}

TEST(EnvironPending, NamesDifferingInCaseAreOneVariable)
{
    MemoryHost held;
    readHeld(held, "Path=a\nPATH=${path}b\n");
    EXPECT_EQ(held.assignments, (std::vector<std::string>{"PATH=ab"}));
}

TEST(EnvironPending, ARefusedVariableIsReportedOnce)
{
    MemoryHost held;
    held.refused.insert("BAD");
    readHeld(held, "BAD=1\nOK=2\nBAD=3\n");
    EXPECT_EQ(held.errorLines,
              (std::vector<std::string>{"Problem in setting variable 'BAD' in Zylenviron"}));
    EXPECT_EQ(held.environment["OK"], "2");
}

TEST(EnvironPending, ManyNamesGrowTheTable)
{
    std::string file;
    for (int i = 0; i < 5000; i++)
        file += "V" + std::to_string(i) + "=${V" + std::to_string(i ? i - 1 : 0) + "-}x\n";
    MemoryHost direct, held;
    readFromMemory(direct, file);
    readHeld(held, file);
    EXPECT_EQ(held.environment, direct.environment);
    EXPECT_EQ(held.assignments.size(), 5000u);
    EXPECT_EQ(held.environment["V4999"], std::string(5000, 'x'));
}

} // namespace
