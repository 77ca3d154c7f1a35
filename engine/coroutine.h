#pragma once
// The coroutine types, from <coroutine> where the standard library has it. The libc++ of the
// WebAssembly compiler (clang 14) has them only under std::experimental; the compiler takes
// those for the same language feature, so they are named into std here.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
