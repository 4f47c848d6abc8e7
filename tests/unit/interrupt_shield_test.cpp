// Which console events the shield takes from the front end.
#include <gtest/gtest.h>

#include <windows.h>

#include "interrupt_shield.h"

namespace {

TEST(InterruptShield, HandlesCtrlCAndCtrlBreakOnly)
{
    EXPECT_TRUE(interruptShield(CTRL_C_EVENT));
    EXPECT_TRUE(interruptShield(CTRL_BREAK_EVENT));
    EXPECT_FALSE(interruptShield(CTRL_CLOSE_EVENT));
    EXPECT_FALSE(interruptShield(CTRL_LOGOFF_EVENT));
    EXPECT_FALSE(interruptShield(CTRL_SHUTDOWN_EVENT));
}

} // namespace
