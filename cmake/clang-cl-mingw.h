// Included first in every source of the clang-cl check. MinGW-w64's headers take __declspec
// for supported only where it is a macro, as GCC makes it; libstdc++ wants its strict mode.
#define __declspec(x) __declspec(x)
#define __STRICT_ANSI__ 1
