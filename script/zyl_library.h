// The interpreter library (Zyl.dll) and the application library
// (Zylgraphapp.dll), bound at load time through import libraries made from
// Zyl.def and Zylgraphapp.def. The variables are the library's own, used in
// place.
#ifndef ZYL_SCRIPT_ZYL_LIBRARY_H
#define ZYL_SCRIPT_ZYL_LIBRARY_H

#ifdef ZYL_LIBRARY_EXPORTS
#define ZYL_LIBRARY_DATA extern
#else
#define ZYL_LIBRARY_DATA extern __declspec(dllimport)
#endif

extern "C" {

ZYL_LIBRARY_DATA int CharacterMode;      // 1: run by the console front end
ZYL_LIBRARY_DATA int Zyl_Interactive;    // non-zero: interactive run
ZYL_LIBRARY_DATA int Zyl_HistorySize;
ZYL_LIBRARY_DATA int Zyl_RestoreHistory; // non-zero: load the history
ZYL_LIBRARY_DATA char *Zyl_HistoryFile;

// Non-zero when the descriptor belongs to a redirection terminal.
int Zyl_is_redirection_tty(int descriptor);
const char *getDLLVersion(void);
void Zyl_gl_tab_set(void);
void cmdlineoptions(int argc, char **argv);
void readconsolecfg(void);
void gl_hist_init(int size, int beep);
void gl_loadhistory(const char *file);
void saveConsoleTitle(void);
void Zylf_mainloop(void);

void GA_initapp(int argc, char **argv);
}

#endif
