// An argument vector as a program's main receives it, over strings the
// vector owns: argv()[argc()] is null. Not copied: the pointers point into
// its own strings.
#ifndef ZYL_TESTS_ARGUMENT_VECTOR_H
#define ZYL_TESTS_ARGUMENT_VECTOR_H

#include <string>
#include <vector>

struct ArgumentVector {
    std::vector<std::string> words;
    std::vector<char *> pointers;

    // `head`, then `tail`.
    explicit ArgumentVector(std::vector<std::string> head,
                            const std::vector<std::string> &tail = {})
        : words(std::move(head))
    {
        words.insert(words.end(), tail.begin(), tail.end());
        for (std::string &word : words)
            pointers.push_back(&word[0]);
        pointers.push_back(nullptr);
    }
    ArgumentVector(const ArgumentVector &) = delete;
    ArgumentVector &operator=(const ArgumentVector &) = delete;

    int argc() const { return (int)words.size(); }
    char **argv() { return pointers.data(); }
};

#endif
