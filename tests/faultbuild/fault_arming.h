// What ZYL_FAULT arms: one call of one program, ended there or failed.
// Platform-free.
#ifndef ZYL_TESTS_FAULT_ARMING_H
#define ZYL_TESTS_FAULT_ARMING_H

enum FaultAction { FAULT_KILL, FAULT_FAIL };

struct FaultArming {
    char program[32];
    int depth;          // -1: any instance of the program
    char call[64];
    int n;              // the n-th call of `call` in that process, from 1
    FaultAction action;
    int hasError;       // `error` given; else the call's default
    unsigned long error;
};

// Reads "<program>[@<depth>]:<call>:<n>:kill", "...:fail" or
// "...:fail:<error>" (error in decimal, or hex after 0x); 0 on anything else.
int parseFaultArming(const char *text, FaultArming *arming);

// Whether the arming names the n-th call of `call` in `program` at `depth`.
int faultArmingNames(const FaultArming *arming, const char *program, int depth, const char *call,
                   int n);

#endif
