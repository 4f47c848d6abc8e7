// Where Zyl's command word stands, and what the options before CMD set.
// Platform-free.
#ifndef ZYL_CMDFRONT_ZYL_OPTIONS_H
#define ZYL_CMDFRONT_ZYL_OPTIONS_H

// The start index of Zyl: 0 without arguments, 1 for a sole leading -h or
// --help, the position after the first "CMD", else 0. `optionCount` gets the
// number of elements from 1 on that stand before CMD and are to be examined
// with optionAssignments (0 when none are).
int zylStartIndex(int argc, char **argv, int *optionCount);

// The assignments ("NAME=\r") one element before CMD asks for, in order,
// ending with a null; an element that is no such option gives the empty list.
const char *const *optionAssignments(const char *element);

#endif
