// The pure work of the environment file reader. Platform-free.
#ifndef ZYL_SUPPORT_ENVIRON_PARSE_H
#define ZYL_SUPPORT_ENVIRON_PARSE_H

#endif
