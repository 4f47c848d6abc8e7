// Every row of the command table as the tests expect it, written once: the
// program each command starts, the line its fixed words make ({H} is the
// home), and the argument vector that line gives. Both the composer's table
// and the staged tree's runs check against it.
#ifndef ZYL_TESTS_COMMAND_ROWS_H
#define ZYL_TESTS_COMMAND_ROWS_H

#include <string>
#include <vector>

// Holds the expected command rows as plain data and gives tests two ways in: the whole table for
// checks over every row, or a single row looked up by its word. A row states its expectation
// twice, as the line's text and as the argument vector that text splits into, so a change to one
// needs the same change to the other. Both forms carry {H} where the home belongs, and a test
// fills it in before it compares. The table is built on first use and never changed, so the rows
// handed out stay valid.
struct CommandRowCase {
    const char *word;
    const char *program;           // what the recorder is staged as
    std::string body;              // the line that reaches it; {H} is the home
    std::vector<std::string> argv; // without argv[0]
    bool nextArg;                  // arguments glued as nextArg"arg"
    bool glueToLast;               // ... onto the last fixed word
};

// Works on its own copy of the text, so the shared table keeps its marks. With the home C:\Z,
// "{H}/share/Zyl/REMOVE.Zyl" becomes "C:\Z/share/Zyl/REMOVE.Zyl". The home must not contain {H}
// itself: each search starts again at the front and would find the mark it had just put in.
inline std::string fillHome(std::string text, const std::string &home)
{
    for (size_t at; (at = text.find("{H}")) != std::string::npos;)
        text.replace(at, 3, home);
    return text;
}

// The quotes belong to the line, so a home with a space in it still gives one word. The argument
// vectors below leave this word out, because it is argv[0].
inline const std::string frontEndProgram = "\"{H}/bin/x64/Zylterm.exe\"";

inline const std::vector<CommandRowCase> &commandRowCases()
{
    // A body whose arguments are glued as nextArg"arg" ends in a space, so the first argument
    // starts a word of its own after --args. Zyld2txt has no such space: its last fixed word runs
    // straight into the arguments, and f.Zyld gives the single word
    // nextArg-tnextArgtxtnextArgf.Zyld. Rows with nextArg false end without a space because there
    // the separator brings it.
    static const std::vector<CommandRowCase> table = {
        {"INSTALL", "Zylterm.exe",
         frontEndProgram + " -e workshop:::.install_packages() ZYL_DEFAULT_PACKAGES= LC_COLLATE=C --no-restore --no-echo --args ",
         {"-e", "workshop:::.install_packages()", "ZYL_DEFAULT_PACKAGES=", "LC_COLLATE=C", "--no-restore", "--no-echo", "--args"},
         true, false},
        {"REMOVE", "Zylterm.exe",
         frontEndProgram + " -f \"{H}/share/Zyl/REMOVE.Zyl\" ZYL_DEFAULT_PACKAGES=NULL --no-restore --no-echo --args",
         {"-f", "{H}/share/Zyl/REMOVE.Zyl", "ZYL_DEFAULT_PACKAGES=NULL", "--no-restore", "--no-echo", "--args"},
         false, false},
        {"build", "Zylterm.exe",
         frontEndProgram + " -e workshop:::.build_packages() ZYL_DEFAULT_PACKAGES= LC_COLLATE=C --no-restore --no-echo --args ",
         {"-e", "workshop:::.build_packages()", "ZYL_DEFAULT_PACKAGES=", "LC_COLLATE=C", "--no-restore", "--no-echo", "--args"},
         true, false},
        {"check", "Zylterm.exe",
         frontEndProgram + " -e workshop:::.check_packages() ZYL_DEFAULT_PACKAGES= LC_COLLATE=C --no-restore --no-echo --args ",
         {"-e", "workshop:::.check_packages()", "ZYL_DEFAULT_PACKAGES=", "LC_COLLATE=C", "--no-restore", "--no-echo", "--args"},
         true, false},
        {"Zylprof", "Zylterm.exe",
         frontEndProgram + " -e workshop:::.Zylprof() ZYL_DEFAULT_PACKAGES=sundries LC_COLLATE=C --vanilla --no-echo --args ",
         {"-e", "workshop:::.Zylprof()", "ZYL_DEFAULT_PACKAGES=sundries", "LC_COLLATE=C", "--vanilla", "--no-echo", "--args"},
         true, false},
        {"texify", "texify.exe",
         "texify.exe -I \"{H}/share/texmf/tex/latex\" -I \"{H}/share/texmf/bibtex/bst\"",
         {"-I", "{H}/share/texmf/tex/latex", "-I", "{H}/share/texmf/bibtex/bst"}, false, false},
        {"SHLIB", "Zylterm.exe",
         frontEndProgram + " -e workshop:::.SHLIB() ZYL_DEFAULT_PACKAGES=NULL --no-restore --no-echo --no-site-file --no-init-file --args",
         {"-e", "workshop:::.SHLIB()", "ZYL_DEFAULT_PACKAGES=NULL", "--no-restore", "--no-echo", "--no-site-file", "--no-init-file", "--args"},
         false, false},
        {"Zyldiff", "Zylterm.exe",
         frontEndProgram + " -e workshop:::.Zyldiff() ZYL_DEFAULT_PACKAGES=NULL --vanilla --no-echo --args ",
         {"-e", "workshop:::.Zyldiff()", "ZYL_DEFAULT_PACKAGES=NULL", "--vanilla", "--no-echo", "--args"},
         true, false},
        {"Zyldconv", "Zylterm.exe",
         frontEndProgram + " -e workshop:::.Zyldconv() ZYL_DEFAULT_PACKAGES= LC_COLLATE=C --vanilla --no-echo --args ",
         {"-e", "workshop:::.Zyldconv()", "ZYL_DEFAULT_PACKAGES=", "LC_COLLATE=C", "--vanilla", "--no-echo", "--args"},
         true, false},
        {"Zyld2txt", "Zylterm.exe",
         frontEndProgram + " -e workshop:::.Zyldconv() ZYL_DEFAULT_PACKAGES= LC_COLLATE=C --vanilla --no-echo --args nextArg-tnextArgtxt",
         {"-e", "workshop:::.Zyldconv()", "ZYL_DEFAULT_PACKAGES=", "LC_COLLATE=C", "--vanilla", "--no-echo", "--args", "nextArg-tnextArgtxt"},
         true, true},
        {"Zyld2pdf", "Zylterm.exe",
         frontEndProgram + " -e workshop:::..Zyld2pdf() ZYL_DEFAULT_PACKAGES= LC_ALL=C --vanilla --no-echo --args ",
         {"-e", "workshop:::..Zyld2pdf()", "ZYL_DEFAULT_PACKAGES=", "LC_ALL=C", "--vanilla", "--no-echo", "--args"},
         true, false},
        {"Dezavo", "Zylterm.exe", frontEndProgram + " --no-restore --no-echo -e sundries:::.Dezavo() --args ",
         {"--no-restore", "--no-echo", "-e", "sundries:::.Dezavo()", "--args"}, true, false},
        {"Rurevor", "Zylterm.exe", frontEndProgram + " --vanilla --no-echo -e sundries:::.Rurevor() --args ",
         {"--vanilla", "--no-echo", "-e", "sundries:::.Rurevor()", "--args"}, true, false},
        {"config", "sh.exe", "sh \"{H}/bin/config.sh\"", {"{H}/bin/config.sh"}, false, false},
        {"open", "open.exe", "\"{H}/bin/x64/open.exe\"", {}, false, false},
    };
    return table;
}

// The row for `word`; null for a word no row names.
inline const CommandRowCase *commandRowCase(const std::string &word)
{
    // The comparison is by exact case, so "install" does not find the INSTALL row.
    for (const CommandRowCase &row : commandRowCases())
        if (word == row.word)
            return &row;
    // BATCH ends here too, since the table has no row for it; callers check for null before they
    // use the row.
    return nullptr;
}

#endif
