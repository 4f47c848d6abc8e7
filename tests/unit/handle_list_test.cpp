// Which standard handles a child's list of inherited handles holds: each
// real handle once, in order; none null, no console pseudo-handle.
#include <gtest/gtest.h>

#include <stdint.h>

#include <vector>

#include "handle_list.h"

namespace {

void *h(uintptr_t value)
{
    return (void *)value;
}

TEST(HandleList, HoldsEachRealHandleOnce)
{
    struct Case {
        const char *what;
        std::vector<void *> given;
        std::vector<void *> listed;
    };
    const Case cases[] = {
        {"three distinct", {h(0x40), h(0x44), h(0x48)}, {h(0x40), h(0x44), h(0x48)}},
        {"output and error the same file", {h(0x40), h(0x4c), h(0x4c)}, {h(0x40), h(0x4c)}},
        {"all one handle", {h(0x40), h(0x40), h(0x40)}, {h(0x40)}},
        {"input and error the same", {h(0x40), h(0x44), h(0x40)}, {h(0x40), h(0x44)}},
        {"no input", {nullptr, h(0x44), h(0x48)}, {h(0x44), h(0x48)}},
        {"none at all", {nullptr, nullptr, nullptr}, {}},
        {"console pseudo-handles", {h(0x3), h(0x7), h(0xb)}, {}},
        {"a pseudo-handle beside a file", {h(0x3), h(0x50), h(0x50)}, {h(0x50)}},
    };
    for (const Case &c : cases) {
        void *list[STANDARD_HANDLE_COUNT] = {};
        int count = collectInheritedHandles(c.given.data(), (int)c.given.size(), list);
        EXPECT_EQ(std::vector<void *>(list, list + count), c.listed) << c.what;
    }
}

TEST(HandleList, TellsConsolePseudoHandlesByTheirLowBits)
{
    const std::pair<uintptr_t, int> cases[] = {
        {0x3, 1}, {0x7, 1}, {0xf, 1}, {0x4, 0}, {0x40, 0}, {0x1, 0}, {0x2, 0}, {0, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isConsolePseudoHandle(h(c.first)), c.second) << c.first;
}

} // namespace
