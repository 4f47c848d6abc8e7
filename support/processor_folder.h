// Whether the command processor would run in the current folder at all.
#ifndef ZYL_SUPPORT_PROCESSOR_FOLDER_H
#define ZYL_SUPPORT_PROCESSOR_FOLDER_H

// Whether the processor, started now, would refuse the current folder: it
// is a network folder and the processor's DisableUNCCheck is not set (the
// REG_DWORD of `Software\Microsoft\Command Processor`, the user's where it
// is there, else the machine's; nonzero is set). The processor would then
// say so and run the line in the Windows folder instead.
int processorRefusesCurrentFolder(void);

#endif
