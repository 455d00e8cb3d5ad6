#pragma once
// The C++20 coroutine library types. The page build's C++ library (libc++ 13) has them only under
// <experimental/coroutine>, in std::experimental; there they are named into std, so the routines read
// the same on both builds.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
