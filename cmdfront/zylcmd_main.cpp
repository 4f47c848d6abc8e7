// Zylcmd: the utility commands; the first argument is the command word.
#include <stdlib.h>

#include "frontend.h"

int main(int argc, char **argv)
{
    beginTrace();
    exit(dispatchCommand(1, argc, argv));
}
